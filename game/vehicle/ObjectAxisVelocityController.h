#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "game/support/Enums.h"

namespace game {

/// Moves the car sideways while a finger is held away from where its touch began: a joystick
/// anchored at the touch-down point. The side of the finger on `Axis` picks the direction; with
/// `AdjustableSpeed` the drag distance picks the step. The object's local coordinate on `Axis`
/// moves by one step per frame (not scaled by frame time) within `MinLimit`..`MaxLimit`, while
/// the front wheels turn toward the move and `DampingTransform` tilts into it; when the car does
/// not move they ease back to straight, a quarter of the gap per call.
///
/// Subscribes before the first frame to the input hub (`ClickEventsController::Instance`) and to
/// `GameManager::Instance`; removes itself when an end of the run is requested. Switching it off
/// stops only its physics step: the hub keeps driving `Move`.
///
/// Careful: the limit test comes before the step, so one step may carry the car past a limit by
/// less than a step; the step is not clipped.
class ObjectAxisVelocityController : public engine::Component {
public:
    // Settings.
    Enums::Axises Axis = Enums::Axises::X;
    float MinLimit = 0.0f;
    float MaxLimit = 0.0f;
    /// Local units per frame; the step at zero drag distance with AdjustableSpeed.
    float Speed = 0.0f;
    /// Dead zone in pixels along Axis around the anchor, inclusive at its edges.
    float MoveOffset = 0.0f;
    bool AdjustableSpeed = false;
    float MaxSpeed = 0.0f;
    /// Drag distance in pixels that reaches MaxSpeed; 0 or less means MaxSpeed at any drag.
    float MaxDragDistanceForMaxSpeed = 0.0f;
    /// Degrees about the wheels' local up axis while moving.
    float WheelAngle = 0.0f;
    /// May be empty; dead entries are skipped.
    std::vector<engine::Ref<engine::SceneObject>> FrontWheels;
    /// The body that tilts into the move; without it the tilt is skipped.
    engine::Ref<engine::SceneObject> DampingTransform;
    engine::Vec3 RightDamping;
    engine::Vec3 LeftDamping;
    /// Least drag distance in pixels for the tilt.
    float DampingLimit = 0.0f;

    // Run-time state.
    engine::Quat DampTarget;
    /// The anchor of the drag: a copy of the hub's initial position, in pixels.
    engine::Vec3 InitialPosition;
    /// The step of the latest move; holds its scene value until the first move.
    float CurrentSpeed = 0.0f;
    float SpeedDifference = 0.0f;
    float MinSpeed = 0.0f;

    void OnStart() override;
    void OnPhysicsStep() override;

    /// One frame of sideways control; driven by the hub's OnClickHold.
    void Move();
    /// Finger held outside the dead zone while the run goes on. Refreshes InitialPosition.
    bool ShouldMove();
    /// Finger at or beyond the anchor toward larger values on Axis.
    bool ShouldGoRight() const;
    bool ShouldGoLeft() const { return !ShouldGoRight(); }
    /// Local coordinate on Axis strictly below MaxLimit.
    bool IsInRightLimit() const;
    /// Local coordinate on Axis strictly above MinLimit.
    bool IsInLeftLimit() const;
    /// Works out CurrentSpeed from the drag distance and moves one step.
    void SetVelocity(bool isRight);
    /// Eases the body toward the right or left tilt (only while moving beyond DampingLimit),
    /// else toward level.
    void SetDampingPosition(std::optional<bool> isRight = std::nullopt);
    bool IsInDampingLimit() const;
    /// Where CurrentSpeed lies between MinSpeed and MaxSpeed, 0..1; 1 without AdjustableSpeed,
    /// 0 when the two are equal (no range to lie in).
    float GetSpeedRatio() const;
    void SetWheelAngle(bool isRight);
    /// Eases every front wheel toward a turn of `angle` degrees.
    void SetWheelAngles(float angle);
    void SetWheelAngleZero() { SetWheelAngles(0.0f); }
    /// Unless the run has ended: the anchor becomes the hub's initial position.
    void SetInitialPositionAsInitialPosition();
    /// Unless the run has ended: the anchor becomes the hub's hold position (until the next
    /// ShouldMove copies the initial position back).
    void SetInitialPositionAsHoldPosition();
    /// Removes this component; its handlers and physics step stop acting at once.
    void DestroyThis();

protected:
    /// Length of hub hold position - anchor, both screen coordinates counted.
    float DragDistance() const;
    /// True once DestroyThis ran: the component is gone for the game though it lives to the end
    /// of the frame.
    bool IsRemoved() const { return IsDestroyPending(); }

private:
    /// The wheels' target turn for the last angle asked for.
    struct WheelTarget {
        float angle = 0.0f;
        engine::Quat turn;
    };
    std::optional<WheelTarget> wheelTarget_;
};

}  // namespace game
