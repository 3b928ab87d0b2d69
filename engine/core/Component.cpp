/*
 * Gives components their enabled state, calls by name after a delay, and routines. Timed work is
 * handed to the engine's scheduler and routine runner, which are reached through the owner and its
 * scene, so those calls need a component that has an owner. A named call is looked up when it is
 * scheduled, not when it runs, so a wrong name is reported at once.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Log.h"

#include <nlohmann/json.hpp>

namespace engine {

Component::~Component() = default;

Scene& Component::GetScene() const { return owner_->GetScene(); }
Engine& Component::GetEngine() const { return owner_->GetScene().GetEngine(); }
const Time& Component::GetTime() const { return GetEngine().GetTime(); }

void Component::RefreshHookReady() {
    // Cached result, so it must be refreshed whenever one of these inputs changes. Unlike
    // IsActiveAndEnabled, it also requires started_.
    hookReady_ = started_ && enabled_ && owner_ && owner_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Refreshed before the scene is told, so that code reacting to the change sees the new value.
    RefreshHookReady();
    if (owner_) owner_->GetScene().OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->ActiveInHierarchy();
}

namespace {

// Returns null after logging a warning when the type is unregistered, the name is unknown or the
// operation takes arguments.
const OperationInfo* FindInvokable(const Component& component, std::string_view name) {
    const TypeInfo* type = component.Type();
    const OperationInfo* operation = type ? type->FindOperation(name) : nullptr;
    if (!operation || operation->argumentCount != 0) {
        Log::Warning("Invoke: " + (type ? type->Name() : std::string("unregistered type")) +
                     " has no operation " + std::string(name) + " without arguments");
        return nullptr;
    }
    return operation;
}

}  // namespace

void Component::ScheduleNamedCall(std::string_view name, float delay, float period) {
    const OperationInfo* operation = FindInvokable(*this, name);
    if (!operation) return;
    Engine& engine = GetEngine();
    // The scheduler gets an absolute due time: a delay of 2 asked for at time 10 is due at 12.
    engine.Scheduler().Schedule(*this, *operation, engine.GetTime().time + delay, period,
                                engine.SchedulingFrame());
}

void Component::Invoke(std::string_view name, float delay) { ScheduleNamedCall(name, delay, 0.0f); }

// A negative period is replaced in the same way as 0.
void Component::InvokeRepeating(std::string_view name, float delay, float period) {
    // A period of 0 would repeat forever within one pass; run it once per frame instead.
    ScheduleNamedCall(name, delay, period > 0.0f ? period : 1e-6f);
}

void Component::CancelInvoke(std::string_view name) {
    // The overload without arguments passes an empty name to Cancel, so an empty name let through
    // here would act like that overload.
    if (name.empty()) return;
    GetEngine().Scheduler().Cancel(*this, name);
}

void Component::CancelInvoke() { GetEngine().Scheduler().Cancel(*this, {}); }

bool Component::IsInvoking(std::string_view name) const {
    return GetEngine().Scheduler().IsPending(*this, name);
}

void Component::StartRoutine(Routine routine) {
    // Only the object's activity counts: a disabled component on an active object can still start
    // a routine.
    if (!owner_ || !owner_->ActiveInHierarchy()) {
        Log::Warning("StartRoutine: the object is inactive; the routine does not run");
        return;
    }
    Engine& engine = GetEngine();
    engine.Routines().Start(*this, std::move(routine), engine.GetTime().time,
                            engine.SchedulingFrame());
}

void Component::StopAllRoutines() { GetEngine().Routines().StopAll(*this); }

void Component::WriteState(nlohmann::json&) const {}

}  // namespace engine
