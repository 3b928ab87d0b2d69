#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Signal.h"
#include "engine/math/Vec3.h"
#include "game/support/ILocker.h"

namespace game {

class EffectController;

/// Sits on a destination and pulls `OtherObject` towards it while available: one step of
/// `Direction` scaled per axis by `Speed` every physics step (a distance per step, not per
/// second). When the moved object ends a step within `Offset` of the destination on every axis
/// it is placed exactly on it and `OnReachedFinalPosition` is raised.
///
/// The arrival reactions chosen by the settings are subscribed before the first frame, in this
/// order: stop and destroy-self (unless `AlwaysFollow`), hand-over to the next destination and
/// its start, the reach effect, re-parenting, final rotation, destroying the moved object.
/// Subscribers added during play run after them. Destruction takes effect at the end of the
/// frame, so every reaction of one arrival still sees both objects.
class ObjectComeToThis : public engine::Component, public ILocker {
public:
    // Settings and public state, in declaration order.
    engine::Ref<engine::SceneObject> OtherObject;
    engine::Ref<engine::SceneObject> ParentObjectWhenReached;
    /// Arrival tolerance on each axis, inclusive.
    float Offset = 0.5f;
    /// Per-axis distance of one physics step.
    engine::Vec3 Speed;
    /// Replaced before the first frame by the starting distance when
    /// SetInitialDistanceAsDistanceLimit is set; the motion does not read it.
    float DistanceLimit = 0.0f;
    bool SetInitialDistanceAsDistanceLimit = false;
    bool IsObjectCamera = false;
    bool MakeAvailableOnStart = false;
    bool ActivateOnGameStarted = false;
    bool DeactivateOnEndGameStarted = false;
    bool DestroyThisOnReached = false;
    bool DestroyOtherOnReached = false;
    engine::Ref<ObjectComeToThis> StartGoingToThisAfterReaching;
    /// Also hand Speed, Offset and DestroyThisOnReached on to the next destination.
    bool FixedDataForNextStop = false;
    /// Keep pulling (and raising OnReachedFinalPosition) after arrival.
    bool AlwaysFollow = false;
    bool SetFinalRotationOnReached = false;
    /// Local euler angles in degrees given to the moved object on arrival.
    engine::Vec3 FinalRotation;
    engine::Ref<EffectController> ReachEffect;

    /// Raised at every arrival, after the moved object sits exactly on this object.
    engine::Signal OnReachedFinalPosition;
    /// Raised whenever the component is made available.
    engine::Signal OnAvailable;

    void OnStart() override;
    void OnPhysicsStep() override;

    /// The object is pulled only while this is true.
    bool IsAvailable() const { return isAvailable_; }
    /// Sets IsAvailable, then raises OnAvailable. Setting OtherObject and calling this starts a
    /// flight on the next physics step.
    void SetIsAvailableTrue();
    void SetIsAvailableFalse();
    /// Schedules SetIsAvailableTrue after `time` seconds, replacing a pending one.
    void SetIsAvailableTrueDelayed(float time);
    /// The scene's main camera becomes OtherObject (left unchanged when there is none).
    void SetObjectAsCamera();

    // ILocker: a flag for other components; the motion never reads it.
    bool IsLocked() const override { return isLocked_; }
    void SetIsLocked(bool isLocked) { isLocked_ = isLocked; }
    void LockThis() override { isLocked_ = true; }
    void UnlockThis() override { isLocked_ = false; }

    /// Re-parents OtherObject under ParentObjectWhenReached, keeping its world pose.
    void SetParentObject();
    /// With SetFinalRotationOnReached: OtherObject's local rotation becomes FinalRotation.
    void SetFinalRotation();
    /// With DestroyOtherOnReached: destroys OtherObject at the end of the frame.
    void DestroyOther();

    /// The unit direction of the last step (zero when the two objects coincided).
    engine::Vec3 Direction() const { return direction_; }

private:
    void DestroySelf();
    void TransferFixedData();
    void SetDistanceLimit();

    engine::Vec3 direction_;
    bool isAvailable_ = false;
    std::int64_t firstMovingStep_ = 0;  // the first physics step that may move OtherObject
    bool isLocked_ = false;
};

}  // namespace game
