#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/EngineObject.h"

namespace engine {

/// An ordered list of parameterless callbacks.
///
/// - Subscribing appends; unsubscribing removes the last equal entry.
/// - Raising calls the entries as they stood when the raise began, in order; changes made by
///   the handlers take effect from the next raise. Raises are synchronous and may nest.
/// - Entries are equal when they name the same target and the same member operation, so
///   `Unsubscribe(this, &X::Op)` undoes `Subscribe(this, &X::Op)`.
/// - A handler whose target (a scene object or component) has been destroyed is skipped. The
///   target's liveness comes from the object itself, whatever type the pointer or the member
///   operation names: a component subscribed through an interface base it implements is
///   skipped once destroyed too.
class Signal {
public:
    Signal() = default;
    explicit Signal(std::string name) : name_(std::move(name)) {}
    // A signal belongs to its owner; copying a component's settings never copies subscribers.
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    /// Appends `target->*operation` to the list.
    template <class T, class U>
        requires std::is_base_of_v<U, T>
    void Subscribe(T* target, void (U::*operation)()) {
        Entry entry = MakeEntry<U>(target, operation);
        entry.liveness = LivenessOf(target);
        Mutable().push_back(std::move(entry));
    }
    /// Removes the last entry equal to `target->*operation`; does nothing when there is none.
    template <class T, class U>
        requires std::is_base_of_v<U, T>
    void Unsubscribe(T* target, void (U::*operation)()) {
        RemoveLast(MakeEntry<U>(target, operation));
    }
    /// Appends a free callback. `key` identifies it for `Unsubscribe(key)`; with no key it can
    /// only be removed by `Clear`.
    void Subscribe(std::function<void()> callback, const void* key = nullptr);
    void Unsubscribe(const void* key);

    /// Calls a snapshot of the list, in order.
    void Raise();

    void Clear() { entries_ = std::make_shared<Entries>(); }
    std::size_t Count() const { return entries_ ? entries_->size() : 0; }
    bool Empty() const { return Count() == 0; }

    /// The name under which tracing reports raises ("GameManager.OnGameStarted").
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// The engine object (usually the component) the signal is a member of, or nullptr.
    /// Set with the name when a component is attached; tracing reports its object.
    const EngineObject* Owner() const { return owner_; }
    void SetOwner(const EngineObject* owner) { owner_ = owner; }

    /// Called before every raise of every named signal; used by `simulate --trace`.
    /// Pass an empty function to stop tracing.
    static void SetTraceHook(std::function<void(const Signal&)> hook);

private:
    using Thunk = void (*)(void* target, const unsigned char* operation);
    static constexpr std::size_t kOperationBytes = 2 * sizeof(void*);

    struct Entry {
        std::shared_ptr<Liveness> liveness;  // empty for targets that are not engine objects
        void* target = nullptr;
        Thunk thunk = nullptr;
        unsigned char operation[kOperationBytes] = {};
        const void* key = nullptr;
        std::shared_ptr<std::function<void()>> callback;

        bool SameAs(const Entry& other) const {
            if (callback || other.callback) return false;
            return target == other.target && thunk == other.thunk &&
                   std::memcmp(operation, other.operation, kOperationBytes) == 0;
        }
    };
    using Entries = std::vector<Entry>;

    template <class T>
    static Entry MakeEntry(T* target, void (T::*operation)()) {
        using Operation = void (T::*)();
        static_assert(sizeof(Operation) <= kOperationBytes);
        Entry entry;
        entry.target = target;
        std::memcpy(entry.operation, &operation, sizeof(Operation));
        entry.thunk = [](void* rawTarget, const unsigned char* bytes) {
            Operation op;
            std::memcpy(&op, bytes, sizeof(Operation));
            (static_cast<T*>(rawTarget)->*op)();
        };
        return entry;
    }

    /// The liveness record of the engine object `target` is part of, or none when it is not
    /// one. Works through any base: a pointer to an interface finds the component behind it.
    template <class T>
    static std::shared_ptr<Liveness> LivenessOf(T* target) {
        if (!target) return nullptr;
        if constexpr (std::is_base_of_v<EngineObject, T>) {
            return static_cast<const EngineObject*>(target)->GetLiveness();
        } else if constexpr (std::is_polymorphic_v<T>) {
            auto* object = dynamic_cast<const EngineObject*>(target);
            return object ? object->GetLiveness() : nullptr;
        } else {
            return nullptr;
        }
    }

    /// The list to change: copied first when a raise is holding the current one.
    Entries& Mutable();
    void RemoveLast(const Entry& probe);

    std::shared_ptr<Entries> entries_;
    std::string name_;
    // A member signal never outlives its owner, so a plain pointer is safe.
    const EngineObject* owner_ = nullptr;
};

}  // namespace engine
