/*
 * Pulls OtherObject to this object one physics step at a time and raises OnReachedFinalPosition on
 * arrival. The step itself knows nothing of the consequences: OnStart wires them to the signal,
 * and the order of subscription is the order they run in. Chained destinations each run their own
 * leg, receiving OtherObject from the one before.
 */
#include "game/behaviours/ObjectComeToThis.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "game/behaviours/EffectController.h"
#include "game/gameflow/GameManager.h"
#include "game/support/Support.h"

namespace game {

void ObjectComeToThis::OnStart() {
    // Gives the next destination its object before any arrival. The subscription below repeats
    // this on arrival, because OtherObject may change in between, as with the camera chosen
    // further down.
    TransferFixedData();
    if (!AlwaysFollow) {
        OnReachedFinalPosition.Subscribe(this, &ObjectComeToThis::SetIsAvailableFalse);
        OnReachedFinalPosition.Subscribe(this, &ObjectComeToThis::DestroySelf);
    }
    if (ObjectComeToThis* next = StartGoingToThisAfterReaching.Get()) {
        // Hand-over comes before the start, so the next component already holds the moved object
        // when it raises OnAvailable.
        OnReachedFinalPosition.Subscribe(this, &ObjectComeToThis::TransferFixedData);
        OnReachedFinalPosition.Subscribe(next, &ObjectComeToThis::SetIsAvailableTrue);
    }
    if (IsObjectCamera) SetObjectAsCamera();
    if (MakeAvailableOnStart) SetIsAvailableTrue();
    if (GameManager* manager = GameManager::Instance.Get()) {
        if (ActivateOnGameStarted) {
            manager->OnGameStarted.Subscribe(this, &ObjectComeToThis::SetIsAvailableTrue);
        }
        if (DeactivateOnEndGameStarted) {
            manager->OnGameEndedInvoked.Subscribe(this, &ObjectComeToThis::SetIsAvailableFalse);
        }
    }
    if (EffectController* effect = ReachEffect.Get()) {
        OnReachedFinalPosition.Subscribe(
            effect, static_cast<void (EffectController::*)()>(&EffectController::Generation));
    }
    OnReachedFinalPosition.Subscribe(this, &ObjectComeToThis::SetParentObject);
    // Runs after re-parenting because FinalRotation is local: the angles are then relative to the
    // new parent.
    OnReachedFinalPosition.Subscribe(this, &ObjectComeToThis::SetFinalRotation);
    OnReachedFinalPosition.Subscribe(this, &ObjectComeToThis::DestroyOther);
    // Measured after the camera choice, so with IsObjectCamera the distance is the camera's.
    SetDistanceLimit();
}

void ObjectComeToThis::OnPhysicsStep() {
    engine::SceneObject* other = OtherObject.Get();
    if (!isAvailable_ || !other) return;
    // Made available during this very step (by an arrival that came before this component's
    // turn): the flight starts on the next step, as it does when the arrival comes after.
    if (GetTime().physicsStepCount < firstMovingStep_) return;
    engine::Vec3 position = other->Position();
    engine::Vec3 target = Owner().Position();
    direction_ = Support::GetMovementDirectionForPoints(position, target);
    engine::Vec3 moved = position + Support::MultiplyVectorsEachComponent(direction_, Speed);
    other->SetPosition(moved);
    // With Offset 0.5, Speed 1 on x and the object 2 units away along x, the first step leaves 1
    // and the second leaves 0, an arrival. Along one axis, a step of at most twice Offset cannot
    // jump over this window.
    if (!Support::IsVectorMatchesWithPosition(target, moved, Offset, Offset, false)) return;
    other->SetPosition(target);
    OnReachedFinalPosition.Raise();
}

void ObjectComeToThis::SetIsAvailableTrue() {
    // Only a change from off to on sets the first step, so a repeated call does not hold up a
    // running flight. Called inside step 7 this stores 8; between steps, with the count at 7, it
    // stores 7.
    if (!isAvailable_) {
        // A flight starts on the next physics step: inside a step, that is the one after it.
        const engine::Time& time = GetTime();
        firstMovingStep_ = time.physicsStepCount + (time.inPhysicsStep ? 1 : 0);
    }
    isAvailable_ = true;
    OnAvailable.Raise();
}

void ObjectComeToThis::SetIsAvailableFalse() {
    isAvailable_ = false;
}

void ObjectComeToThis::SetIsAvailableTrueDelayed(float time) {
    // The last call wins, whichever delay is shorter. SetIsAvailableFalse does not cancel a
    // pending start.
    if (IsInvoking("SetIsAvailableTrue")) CancelInvoke("SetIsAvailableTrue");
    Invoke("SetIsAvailableTrue", time);
}

void ObjectComeToThis::SetObjectAsCamera() {
    if (engine::Camera* camera = engine::Camera::Main(GetScene())) OtherObject = &camera->Owner();
}

void ObjectComeToThis::SetParentObject() {
    if (!ParentObjectWhenReached || !OtherObject) return;
    OtherObject->SetParent(ParentObjectWhenReached.Get(), true);
}

void ObjectComeToThis::SetFinalRotation() {
    if (!SetFinalRotationOnReached || !OtherObject) return;
    OtherObject->SetLocalRotation(engine::Quat::Euler(FinalRotation));
}

void ObjectComeToThis::DestroyOther() {
    if (DestroyOtherOnReached && OtherObject) GetScene().Destroy(*OtherObject);
}

void ObjectComeToThis::DestroySelf() {
    if (DestroyThisOnReached) GetScene().Destroy(Owner());
}

void ObjectComeToThis::TransferFixedData() {
    ObjectComeToThis* next = StartGoingToThisAfterReaching.Get();
    if (!next) return;
    // Handed on even when null, and regardless of FixedDataForNextStop.
    next->OtherObject = OtherObject;
    if (!FixedDataForNextStop) return;
    next->Speed = Speed;
    next->Offset = Offset;
    next->DestroyThisOnReached = DestroyThisOnReached;
}

void ObjectComeToThis::SetDistanceLimit() {
    if (!SetInitialDistanceAsDistanceLimit || !OtherObject) return;
    DistanceLimit =
        Support::GetDistanceBetweenTwoVectors(Owner().Position(), OtherObject->Position());
}

}  // namespace game
