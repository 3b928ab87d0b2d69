#include "game/vehicle/VehicleTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/vehicle/ObjectAxisVelocityController.h"
#include "game/vehicle/ObjectStraightVelocityController.h"
#include "game/vehicle/ObjectYRotatorWithXVelocity.h"
#include "game/vehicle/SpeedChanger.h"
#include "game/vehicle/SpeedController.h"
#include "game/vehicle/SpeedLimiter.h"

namespace game {

namespace {

// Operations that return a value, take an optional or take two arguments (ShouldMove,
// SetDampingPosition, SpeedController::SetSpeed...) cannot be bound by name and are left out.
// Run-time state is left out too, except CurrentSpeed, which holds its scene value until the
// first move.

void RegisterLateralDrag(engine::TypeRegistry& registry) {
    using Drag = ObjectAxisVelocityController;
    registry.Add<Drag>("ObjectAxisVelocityController")
        .Field("Axis", &Drag::Axis)
        .Field("MinLimit", &Drag::MinLimit)
        .Field("MaxLimit", &Drag::MaxLimit)
        .Field("Speed", &Drag::Speed)
        .Field("MoveOffset", &Drag::MoveOffset)
        .Field("AdjustableSpeed", &Drag::AdjustableSpeed)
        .Field("MaxSpeed", &Drag::MaxSpeed)
        .Field("MaxDragDistanceForMaxSpeed", &Drag::MaxDragDistanceForMaxSpeed)
        .Field("WheelAngle", &Drag::WheelAngle)
        .Field("FrontWheels", &Drag::FrontWheels)
        .Field("DampingTransform", &Drag::DampingTransform)
        .Field("RightDamping", &Drag::RightDamping)
        .Field("LeftDamping", &Drag::LeftDamping)
        .Field("DampingLimit", &Drag::DampingLimit)
        .Field("CurrentSpeed", &Drag::CurrentSpeed)
        .Operation("Move", &Drag::Move)
        .Operation("SetVelocity", &Drag::SetVelocity)
        .Operation("SetWheelAngle", &Drag::SetWheelAngle)
        .Operation("SetWheelAngles", &Drag::SetWheelAngles)
        .Operation("SetWheelAngleZero", &Drag::SetWheelAngleZero)
        .Operation("SetInitialPositionAsInitialPosition",
                   &Drag::SetInitialPositionAsInitialPosition)
        .Operation("SetInitialPositionAsHoldPosition", &Drag::SetInitialPositionAsHoldPosition)
        .Operation("DestroyThis", &Drag::DestroyThis);

    using Yaw = ObjectYRotatorWithXVelocity;
    registry.Add<Yaw, Drag>("ObjectYRotatorWithXVelocity")
        .Field("YRightRotation", &Yaw::YRightRotation)
        .Field("YLeftRotation", &Yaw::YLeftRotation)
        .Field("RotationSpeed", &Yaw::RotationSpeed)
        .Field("RotateBackSpeed", &Yaw::RotateBackSpeed)
        .Field("MaxRotationSpeed", &Yaw::MaxRotationSpeed)
        .Field("Lean", &Yaw::Lean)
        .Field("LeanBack", &Yaw::LeanBack)
        .Operation("SetIsAvailableTrue", &Yaw::SetIsAvailableTrue)
        .Operation("SetIsAvailableFalse", &Yaw::SetIsAvailableFalse);
}

void RegisterForwardMotion(engine::TypeRegistry& registry) {
    using Forward = ObjectStraightVelocityController;
    // SetIsAvailableTrue must stay registered: SetAvailableFalseForATime schedules it by name.
    registry.Add<Forward>("ObjectStraightVelocityController")
        .Field("Through", &Forward::Through)
        .Field("Speed", &Forward::Speed)
        .Operation("SetSpeed", &Forward::SetSpeed)
        .Operation("SetAvailableFalseForATime", &Forward::SetAvailableFalseForATime)
        .Operation("SetIsAvailableTrue", &Forward::SetIsAvailableTrue)
        .Operation("SetIsAvailableFalse", &Forward::SetIsAvailableFalse);

    registry.Add<SpeedChanger>("SpeedChanger")
        .Field("NewSpeed", &SpeedChanger::NewSpeed)
        .Field("NewSpeedValue", &SpeedChanger::NewSpeedValue);

    registry.Add<SpeedController>("SpeedController");

    registry.Add<SpeedLimiter>("SpeedLimiter")
        .Field("LimitAxis", &SpeedLimiter::LimitAxis)
        .Field("LimitSpeed", &SpeedLimiter::LimitSpeed);
}

}  // namespace

void RegisterVehicleTypes(engine::TypeRegistry& registry) {
    RegisterLateralDrag(registry);
    RegisterForwardMotion(registry);
}

}  // namespace game
