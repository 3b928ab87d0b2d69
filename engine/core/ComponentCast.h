#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

class Component;

/// What dynamic_cast<T*> gives for one concrete class: whether its objects are T, and how far
/// from the start of the Component the T sits. Within complete objects of one class that
/// distance never changes, so it is worked out once per class and reused.
class CastMemo {
public:
    using Cast = void* (*)(Component*);

    /// `component`, whose class is `concrete`, as the type `cast` converts to, or nullptr:
    /// exactly what `cast` returns.
    void* Apply(const std::type_info* concrete, Component* component, Cast cast) {
        Slot& slot = slots_[SlotOf(concrete)];
        if (slot.concrete != concrete) {  // unseen, or pushed out by another class
            void* typed = cast(component);
            slot.concrete = concrete;
            slot.offset = typed ? static_cast<char*>(typed) - reinterpret_cast<char*>(component)
                                : kNoMatch;
            return typed;
        }
        if (slot.offset == kNoMatch) return nullptr;
        return reinterpret_cast<char*>(component) + slot.offset;
    }

private:
    static constexpr std::ptrdiff_t kNoMatch = PTRDIFF_MIN;
    static constexpr std::size_t kSlots = 64;  // a power of two
    struct Slot {
        const std::type_info* concrete = nullptr;
        std::ptrdiff_t offset = kNoMatch;
    };
    static std::size_t SlotOf(const std::type_info* concrete) {
        auto bits = reinterpret_cast<std::uintptr_t>(concrete);
        return ((bits >> 4) ^ (bits >> 10)) & (kSlots - 1);
    }

    Slot slots_[kSlots];
};

/// dynamic_cast<T*>(component) for the engine's look-ups by type, which run every frame:
/// the answer for each concrete class is remembered (per thread), so asking again costs a
/// typeid and a table read instead of a walk over the class hierarchy. `component` (a
/// Component, const or not) must be non-null.
template <class T, class From>
auto CastComponent(From* component) -> std::conditional_t<std::is_const_v<From>, const T, T>* {
    thread_local CastMemo memo;
    auto* base = const_cast<std::remove_const_t<From>*>(component);
    return static_cast<T*>(memo.Apply(&typeid(*base), base, [](Component* from) -> void* {
        return dynamic_cast<T*>(from);
    }));
}

}  // namespace engine
