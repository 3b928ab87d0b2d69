#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <type_traits>

#include "engine/core/EngineObject.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;
class Engine;
class Scene;
class SceneObject;
class Routine;
class TypeInfo;
struct Time;

/// The per-frame hooks a component type may have, as bits: the scene visits a component only in
/// the loops of the hooks its type overrides.
enum FrameHooks : std::uint8_t {
    kFrameHook = 1,
    kPhysicsStepHook = 2,
    kLateFrameHook = 4,
    kEveryFrameHook = kFrameHook | kPhysicsStepHook | kLateFrameHook,
};

/// Behaviour attached to a scene object for that object's whole life.
///
/// Lifecycle (every hook is optional):
/// - `OnCreate` runs once, when the object is first active in the hierarchy (at scene load,
///   at activation, or at once inside `Instantiate` / `AddComponent` on an active object).
///   At scene load every component's `OnCreate` runs before any `OnStart`.
/// - `OnStart` runs once, at the start of the first frame in which the component is enabled and
///   its object active, before its first `OnFrame` or `OnPhysicsStep`.
/// - `OnFrame`, `OnPhysicsStep`, `OnLateFrame` run only while enabled and active.
/// - `OnTriggerEnter` reaches every component of an active object, enabled or not, unless the
///   component is pending destruction (so a trigger that removed itself acts once).
/// - `OnEnable` / `OnDisable` follow the enabled flag and the object's activity.
/// - `OnDestroy` runs when the component (or its object, or its scene) is destroyed, which
///   happens at the end of the frame of the `Destroy` call.
class Component : public EngineObject {
public:
    Component() = default;
    ~Component() override;

    /// The object this component belongs to.
    SceneObject& Owner() const { return *owner_; }
    Scene& GetScene() const;
    Engine& GetEngine() const;
    const Time& GetTime() const;
    /// The registered type, or nullptr for a type that was never registered.
    const TypeInfo* Type() const { return type_; }

    bool IsEnabled() const { return enabled_; }
    /// Switches the frame and physics-step hooks on or off; subscriptions are untouched.
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    /// The per-frame hooks (FrameHooks bits) the scene calls this component for.
    std::uint8_t Hooks() const { return hooks_; }
    /// When its creation ran, as a number that grows with every component any scene creates:
    /// a later creation has a larger one. 0 before creation.
    std::uint64_t CreationOrder() const { return creationOrder_; }
    /// True from the `Destroy` call on (the component is still alive until the frame ends).
    bool IsDestroyPending() const { return destroyPending_; }

    // Lifecycle hooks.
    virtual void OnCreate() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnLateFrame() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    /// Adds this component's read-only run-time values (values a scene file cannot set) to
    /// `state`, for `simulate --dump-objects` and tests. Must change nothing, not even
    /// lazily made copies of meshes or materials.
    virtual void WriteState(nlohmann::json& state) const;

    // Named calls: the operation registered under `name` for this component's type, run by the
    // scheduler of a later frame (never inside the caller's own work, even with delay 0).
    void Invoke(std::string_view name, float delay);
    void InvokeRepeating(std::string_view name, float delay, float period);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    /// Starts a timed routine owned by this component; it runs at once up to its first wait.
    /// It stops when the component is destroyed or its object is deactivated.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    /// Looks up a component on the owner (see SceneObject::GetComponent).
    template <class T>
    T* GetComponent() const;

    /// The per-frame hooks type T overrides (or inherits from a base that does), as FrameHooks
    /// bits. Known at compile time: a type that does not override OnFrame is never visited by
    /// the frame loop.
    template <class T>
    static constexpr std::uint8_t HooksOf();

    /// How the frame loops call a component's per-frame hooks: one function per hook.
    struct HookCalls {
        void (*frame)(Component&);
        void (*physicsStep)(Component&);
        void (*lateFrame)(Component&);
    };
    /// The hook calls of this component: straight to its type's own hooks when it was made as
    /// exactly that type (AddComponent<T>, the registry), else through the virtual hooks.
    const HookCalls& Calls() const { return *hookCalls_; }

private:
    friend class SceneObject;
    friend class Scene;
    friend class TypeRegistry;

    /// Schedules the operation `name` after `delay`; a period above 0 repeats it.
    void ScheduleNamedCall(std::string_view name, float delay, float period);
    /// Works out hookReady_ again; called wherever one of its parts changes.
    void RefreshHookReady();
    /// For a component made as exactly T (std::make_unique<T>): its hooks and their calls.
    template <class T>
    void TakeHooksOf();
    /// Calls that name T's hooks directly, skipping the virtual call: only for objects whose
    /// type is exactly T (a class derived from T may override them again).
    template <class T>
    static const HookCalls& DirectCallsOf();
    static const HookCalls kVirtualCalls;

    SceneObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    std::uint64_t creationOrder_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledHookSent_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool destroyPending_ = false;
    // The hooks this component's type has; every hook when the type is not known (a component
    // made outside AddComponent<T> and the registry), so nothing is ever skipped wrongly.
    std::uint8_t hooks_ = kEveryFrameHook;
    // started_, enabled_ and the owner active in the hierarchy, in one flag: what the frame,
    // late-frame and physics-step loops check for every component they visit.
    bool hookReady_ = false;
    const HookCalls* hookCalls_ = &kVirtualCalls;
};

inline const Component::HookCalls Component::kVirtualCalls{
    [](Component& component) { component.OnFrame(); },
    [](Component& component) { component.OnPhysicsStep(); },
    [](Component& component) { component.OnLateFrame(); },
};

template <class T>
const Component::HookCalls& Component::DirectCallsOf() {
    static constexpr HookCalls calls{
        [](Component& component) { static_cast<T&>(component).T::OnFrame(); },
        [](Component& component) { static_cast<T&>(component).T::OnPhysicsStep(); },
        [](Component& component) { static_cast<T&>(component).T::OnLateFrame(); },
    };
    return calls;
}

template <class T>
void Component::TakeHooksOf() {
    hooks_ = HooksOf<T>();
    hookCalls_ = &DirectCallsOf<T>();
}

template <class T>
constexpr std::uint8_t Component::HooksOf() {
    static_assert(std::is_base_of_v<Component, T>);
    // `&T::OnFrame` names Component's own hook unless T or a base between overrides it.
    std::uint8_t hooks = 0;
    if (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) hooks |= kFrameHook;
    if (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>) {
        hooks |= kPhysicsStepHook;
    }
    if (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>) hooks |= kLateFrameHook;
    return hooks;
}

}  // namespace engine

// Component::GetComponent is defined with SceneObject; including it here means code that only
// includes Component.h can still use it.
#include "engine/core/SceneObject.h"
