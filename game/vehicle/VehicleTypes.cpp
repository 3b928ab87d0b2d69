/*
 * Binds the vehicle components' settings, operations and signals to string names, so that data
 * such as a scene file or a scripted call can reach C++ members by name. RegisterVehicleTypes is
 * the entry point and hands one registry to three helpers, split by the kind of motion they cover.
 * Each chain starts with a type and describes it through member pointers, so the bindings need no
 * component instance. The strings are the contract with the data: a member can be renamed while
 * its string stays, but a changed string no longer matches data written with the old one.
 */
#include "game/vehicle/VehicleTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/vehicle/CarEngine.h"
#include "game/vehicle/ObjectAxisVelocityController.h"
#include "game/vehicle/ObjectStraightVelocityController.h"
#include "game/vehicle/ObjectYRotatorWithXVelocity.h"
#include "game/vehicle/SpeedChanger.h"
#include "game/vehicle/SpeedController.h"
#include "game/vehicle/SpeedLimiter.h"
#include "game/vehicle/SteerController.h"
#include "game/vehicle/Suspansion.h"

namespace game {

namespace {

// Operations that return a value, take an optional or take two arguments (ShouldMove,
// SetDampingPosition, SpeedController::SetSpeed...) cannot be bound by name and are left out.
// Run-time state is left out too, except CurrentSpeed, which holds its scene value until the
// first move.

void RegisterLateralDrag(engine::TypeRegistry& registry) {
    using Drag = ObjectAxisVelocityController;
    // An operation bound here can be called through its string alone, so a search for C++ callers
    // is not enough to tell whether one can be removed or given another signature.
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
    // Drag is passed as a second type, and its settings are not listed again: this chain holds
    // just what Yaw adds. A new setting of the drag therefore belongs in the chain above.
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

    // Both values are plain settings with no operation beside them, so a scripted call has nothing
    // to invoke on this type.
    registry.Add<SpeedChanger>("SpeedChanger")
        .Field("NewSpeed", &SpeedChanger::NewSpeed)
        .Field("NewSpeedValue", &SpeedChanger::NewSpeedValue);

    // The bare name is still needed for the type to be known to the registry, even though it
    // exposes no setting, operation or signal here.
    registry.Add<SpeedController>("SpeedController");

    registry.Add<SpeedLimiter>("SpeedLimiter")
        .Field("LimitAxis", &SpeedLimiter::LimitAxis)
        .Field("LimitSpeed", &SpeedLimiter::LimitSpeed);
}

// The physics car. The two SetSteerAngle overloads and the operations that take a bool or
// return a value stay unbound; run-time values go to the report's state instead.
void RegisterPhysicsCar(engine::TypeRegistry& registry) {
    // FrontWheels is a list of Wheel records, which have their own FieldCodec in Wheel.h; that
    // codec throws on a key other than Collider or Object. SetSteerAngle could not be bound by its
    // plain name in any case, because a pointer to an overloaded member needs a cast to pick one.
    // Move and SetSteerAngleToZero are also the handlers of the input hub's hold and release
    // signals, so a call by name takes the same path as a touch.
    registry.Add<SteerController>("SteerController")
        .Field("XMinLimit", &SteerController::XMinLimit)
        .Field("XMaxLimit", &SteerController::XMaxLimit)
        .Field("MoveOffset", &SteerController::MoveOffset)
        .Field("MaxSteerAngle", &SteerController::MaxSteerAngle)
        .Field("MinSteerAngle", &SteerController::MinSteerAngle)
        .Field("MaxDragDistanceForMaxSpeed", &SteerController::MaxDragDistanceForMaxSpeed)
        .Field("FrontWheels", &SteerController::FrontWheels)
        .Field("MaxSideVelocity", &SteerController::MaxSideVelocity)
        .Field("MinSideVelocity", &SteerController::MinSideVelocity)
        .Field("RotationLimitIsActive", &SteerController::RotationLimitIsActive)
        .Field("RotationLimit", &SteerController::RotationLimit)
        .Operation("Move", &SteerController::Move)
        .Operation("SetSteerAngleToZero", &SteerController::SetSteerAngleToZero)
        .Signal("OnSteerAngleZero", &SteerController::OnSteerAngleZero)
        .Signal("OnSteerAngleNotZero", &SteerController::OnSteerAngleNotZero);

    // The strings follow the members' spelling letter for letter, BreakTorque included, although
    // the operation next to it is Brake.
    registry.Add<CarEngine>("CarEngine")
        .Field("Wheels", &CarEngine::Wheels)
        .Field("MotorTorque", &CarEngine::MotorTorque)
        .Field("BreakTorque", &CarEngine::BreakTorque)
        .Field("InitialVelocity", &CarEngine::InitialVelocity)
        .Operation("SetInitialVelocity", &CarEngine::SetInitialVelocity)
        .Operation("Move", &CarEngine::Move)
        .Operation("Brake", &CarEngine::Brake);

    // OnFrame reads these four anew each frame, so a changed value acts from the next frame on.
    // With a sprung mass of 2, the defaults 10 and 0.8 give a spring of 2 * 10^2 = 200 and a
    // damper of 1.6 * sqrt(200 * 2) = 32.
    registry.Add<Suspansion>("Suspansion")
        .Field("naturalFrequency", &Suspansion::naturalFrequency)
        .Field("dampingRatio", &Suspansion::dampingRatio)
        .Field("forceShift", &Suspansion::forceShift)
        .Field("setSuspensionDistance", &Suspansion::setSuspensionDistance);
}

}  // namespace

// Covers the physics car's steering, engine and suspension too, through the last of the three
// calls.
void RegisterVehicleTypes(engine::TypeRegistry& registry) {
    RegisterLateralDrag(registry);
    RegisterForwardMotion(registry);
    RegisterPhysicsCar(registry);
}

}  // namespace game
