/*
 * Turns the object towards LookTo in physics steps, gated by one availability flag. Creation,
 * start, the steering signals and the game's end only flip that flag or clear the target; the step
 * reads both afresh.
 */
#include "game/behaviours/ObjectLookTo.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "game/gameflow/GameManager.h"
#include "game/support/Support.h"
#include "engine/core/FieldCodec.h"

namespace game {

void ObjectLookTo::OnCreate() {
    if (ActivateOnAwake) SetIsAvailableTrue();
}

void ObjectLookTo::OnStart() {
    if (Steer) {
        Steer->OnSteerAngleZero.Subscribe(this, &ObjectLookTo::SetIsAvailableTrue);
        Steer->OnSteerAngleNotZero.Subscribe(this, &ObjectLookTo::SetIsAvailableFalse);
    }
    InitialRotation = Owner().EulerAngles();
    if (ActivateOnStart) SetIsAvailableTrue();
    if (!DeactivateOnEndGameStarted) return;
    if (GameManager* manager = GameManager::Instance.Get()) {
        // Switched off before the target is cleared, so OnSet subscribers already find the
        // component unavailable.
        manager->OnGameEndedInvoked.Subscribe(this, &ObjectLookTo::SetIsAvailableFalse);
        manager->OnGameEndedInvoked.Subscribe(this, &ObjectLookTo::ClearLookTo);
    }
}

void ObjectLookTo::OnPhysicsStep() {
    if (!IsAvailableSetting || !LookTo) return;
    Target = Support::GetMovementDirectionForPoints(Owner().Position(), LookTo->Position());
    TargetRot = engine::Quat::LookRotation(Target, Upwards);
    // A fraction, not an angle: a step of 0.02 s at 10 gives 0.2, so the turn slows as it nears
    // the target. At 50 it reaches 1 and the turn completes in one step.
    float t = GetTime().fixedDeltaTime * DegreesPerSecond;
    Owner().SetRotation(engine::Quat::Lerp(Owner().Rotation(), TargetRot, t));
}

void ObjectLookTo::SetLookTo(engine::Ref<engine::SceneObject> lookTo) {
    LookTo = lookTo;
    OnSet.Raise();
}

void ObjectLookTo::WriteState(nlohmann::json& state) const {
    state["Target"] = engine::FieldCodec<engine::Vec3>::Write(Target);
    state["InitialRotation"] = engine::FieldCodec<engine::Vec3>::Write(InitialRotation);
}

}  // namespace game
