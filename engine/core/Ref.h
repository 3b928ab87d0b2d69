#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/EngineObject.h"

namespace engine {

/// A weak handle to a scene object or component: the only way to hold another object.
/// It compares equal to nullptr (and is false) once its target has been destroyed; destruction
/// happens at the end of the frame in which `Destroy` was called, so until then it still reads
/// as alive.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : liveness_(target ? target->GetLiveness() : nullptr), target_(target) {}
    Ref(T& target) : Ref(&target) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The target, or nullptr once it has been destroyed.
    T* Get() const { return liveness_ && liveness_->target ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(const T* other) const { return Get() == other; }

    void Reset() { *this = Ref(); }

private:
    std::shared_ptr<Liveness> liveness_;
    T* target_ = nullptr;
};

}  // namespace engine
