#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/physics/Rigidbody.h"
#include "game/vehicle/Wheel.h"

namespace game {

class ClickEventsController;

/// Steers the physics car while a finger is held away from where its touch began: the front
/// wheel colliders turn toward the finger's side by an angle that grows with the drag, and the
/// rigid body gets at least a side velocity that grows with it too. The drag is measured in the
/// world, between the points under the touch-down and held positions (the input hub's
/// GetInitialWorldPosition and GetHoldWorldPosition), over all three axes, so a diagonal drag
/// counts its vertical part. Steering stops at XMinLimit / XMaxLimit of the car's world x
/// (strict), and with RotationLimitIsActive the heading is held within +-RotationLimit.
/// Release sets the wheels straight.
///
/// Subscribes before the first frame to the hub's OnClickHold (Move) and OnClickUp
/// (SetSteerAngleToZero); without a hub it never steers.
///
/// Degenerate settings: a MaxDragDistanceForMaxSpeed of 0 or less gives the maximum steer
/// angle and side velocity at every drag instead of 0 / 0; GetSpeedRatio is 0 when the steer
/// range is empty.
class SteerController : public engine::Component {
public:
    // Settings.
    float XMinLimit = 0.0f;
    float XMaxLimit = 0.0f;
    /// Dead zone in world units on x, inclusive at its edges.
    float MoveOffset = 0.0f;
    /// Degrees; the editor offers 10..75.
    float MaxSteerAngle = 0.0f;
    /// Degrees; the editor offers 0..75.
    float MinSteerAngle = 0.0f;
    float MaxDragDistanceForMaxSpeed = 0.0f;
    /// The steered wheels.
    std::vector<Wheel> FrontWheels;
    /// World units per second; 0 or less switches the side push off.
    float MaxSideVelocity = 0.0f;
    float MinSideVelocity = 0.0f;
    bool RotationLimitIsActive = false;
    /// Degrees; the editor offers 10..45.
    float RotationLimit = 0.0f;

    // Run-time state.
    /// Magnitude of the latest non-zero steer angle.
    float CurrentSteerAngle = 0.0f;
    float SteerDifference = 0.0f;
    /// Latest signed side velocity, negative to the left.
    float SideVelocity = 0.0f;
    float SideVelocityDifference = 0.0f;
    engine::Ref<engine::Rigidbody> rigidbody;

    /// Raised each time the wheels are set straight.
    engine::Signal OnSteerAngleZero;
    /// Raised each time a non-zero steer angle is set.
    engine::Signal OnSteerAngleNotZero;

    void OnStart() override;
    void WriteState(nlohmann::json& state) const override;

    /// One frame of steering; driven by the hub's OnClickHold.
    void Move();
    /// Finger held outside the dead zone while the run goes on.
    bool ShouldMove() const;
    /// World x under the held position >= world x under the touch-down position.
    bool ShouldGoRight() const;
    bool ShouldGoLeft() const { return !ShouldGoRight(); }
    /// Car's world x strictly below XMaxLimit.
    bool IsInRightLimit() const;
    /// Car's world x strictly above XMinLimit.
    bool IsInLeftLimit() const;
    /// The steer angle for the drag, to the right or left.
    void SetSteerAngle(bool isRight);
    /// Every front wheel collider's steer angle = `value`.
    void SetSteerAngle(float value);
    /// Straight wheels, then OnSteerAngleZero.
    void SetSteerAngleToZero();
    /// Raises the body's world x velocity to the side velocity for the drag, on the finger's
    /// side only; a car already moving faster that way keeps its speed.
    void SetAdditionalSideVelocity(bool isRight);
    /// Where CurrentSteerAngle lies between the two limits, 0..1.
    float GetSpeedRatio() const;

private:
    /// The world points under the held and the touch-down positions, each cast at most once
    /// while `shared` is set: Move sets it for the stretch in which nothing can move the
    /// camera or the scene (up to the first signal it raises that has listeners).
    struct FingerPoints {
        bool shared = false;
        std::optional<engine::Vec3> hold;
        std::optional<engine::Vec3> initial;
    };

    engine::Vec3 HoldWorldPosition(const ClickEventsController& hub) const;
    engine::Vec3 InitialWorldPosition(const ClickEventsController& hub) const;
    /// Length of hold world point - initial world point.
    float DragDistance() const;
    /// `low` + drag share * `difference`, `high` beyond the maximum drag.
    float ForDrag(float low, float high, float difference) const;
    void ApplyHeadingLimit();

    mutable FingerPoints finger_;
};

}  // namespace game
