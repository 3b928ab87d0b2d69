#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

/// Base of per-scene managers: the first live one created registers as `Instance`.
/// A destroyed manager leaves `Instance` empty, so the managers of the next scene register.
///
/// Derived classes that override OnCreate must call `Manager<T>::OnCreate()` first.
template <class T>
class Manager : public Component {
public:
    static inline Ref<T> Instance;

    void OnCreate() override { RegisterInstance(); }

protected:
    /// Registers this manager when no live one is registered.
    void RegisterInstance() {
        if (!Instance) Instance = static_cast<T*>(this);
    }
};

}  // namespace engine
