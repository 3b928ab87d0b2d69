/*
 * Describes the behaviour components to the type registry so that scene files and named calls can
 * reach them. RegisterBehavioursTypes runs a handful of file-local helpers, each covering a group
 * of related components. Every component gets one chain that begins with Add and its registered
 * name, then lists settings as fields, events as signals and callable methods as operations. The
 * helpers share nothing but the registry passed through them.
 */
#include "game/behaviours/BehavioursTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/behaviours/CoinCollectable.h"
#include "game/behaviours/Collectable.h"
#include "game/behaviours/ComeToThisStarter.h"
#include "game/behaviours/EffectController.h"
#include "game/behaviours/GenerationObject.h"
#include "game/behaviours/JellyMesh.h"
#include "game/behaviours/MeshGenerator.h"
#include "game/behaviours/ObjectComeToThis.h"
#include "game/behaviours/ObjectFloater.h"
#include "game/behaviours/ObjectFollower.h"
#include "game/behaviours/ObjectLookTo.h"
#include "game/behaviours/ObjectRotator.h"
#include "game/behaviours/Point.h"
#include "game/behaviours/PointLooker.h"
#include "game/behaviours/PointPositioner.h"
#include "game/behaviours/PositionCopier.h"
#include "game/behaviours/PositionLocker.h"
#include "game/behaviours/RotationAxisCopier.h"
#include "game/behaviours/SetParent.h"
#include "game/behaviours/SetPositionAsCameraPosition.h"
#include "game/behaviours/SetTransformValuesAsInitialOnReset.h"

namespace game {
namespace {

// A member left out of these chains still works from C++, but the registry has no name for it, so
// scene data cannot set or call it.
void RegisterSpawners(engine::TypeRegistry& registry) {
    // The cast picks the Generation overload that takes no arguments and returns nothing. With the
    // bare name of an overloaded method the compiler could not tell which one is meant.
    registry.Add<EffectController>("EffectController")
        .Field("Id", &EffectController::Id)
        .Field("Effect", &EffectController::Effect)
        .Field("DestroyTime", &EffectController::DestroyTime)
        .Field("InstantiateTo", &EffectController::InstantiateTo)
        .Field("InstantiationParent", &EffectController::InstantiationParent)
        .Field("SetInstantiationParentAsThis", &EffectController::SetInstantiationParentAsThis)
        .Signal("OnGenerated", &EffectController::OnGenerated)
        .Operation("Generation",
                   static_cast<void (EffectController::*)()>(&EffectController::Generation))
        .Operation("StartGeneration", &EffectController::StartGeneration)
        .Operation("SetIsGeneratedTrue", &EffectController::SetIsGeneratedTrue);

    // Some member names repeat those of EffectController, which is fine because each chain
    // describes its own type alone. Generation is passed without a cast here; giving MeshGenerator
    // a second overload of it would make the bare name ambiguous and call for the cast used above.
    registry.Add<MeshGenerator>("MeshGenerator")
        .Field("Template", &MeshGenerator::Template)
        .Field("GenerateOnAwake", &MeshGenerator::GenerateOnAwake)
        .Field("HowMany", &MeshGenerator::HowMany)
        .Field("GeneratePerSecond", &MeshGenerator::GeneratePerSecond)
        .Signal("OnGenerated", &MeshGenerator::OnGenerated)
        .Operation("Generation", &MeshGenerator::Generation)
        .Operation("SetIsGeneratedTrue", &MeshGenerator::SetIsGeneratedTrue);

    registry.Add<GenerationObject>("GenerationObject")
        .Field("GoBackTime", &GenerationObject::GoBackTime)
        .Field("MinGenerationForce", &GenerationObject::MinGenerationForce)
        .Field("MaxGenerationForce", &GenerationObject::MaxGenerationForce)
        .Operation("GoBack", &GenerationObject::GoBack);
}

// Collectable goes in before CoinCollectable, which names it as its base. Keep that order, so that
// the base is already known to the registry when the derived type is added.
void RegisterCollectables(engine::TypeRegistry& registry) {
    // CoinCollectable builds on this entry through its second template argument, so a member added
    // or renamed here affects coins as well as plain collectables. Amount is the exception, since
    // the coin registers its own.
    registry.Add<Collectable>("Collectable")
        .Field("Amount", &Collectable::Amount)
        .Field("DestroyOnCollection", &Collectable::DestroyOnCollection)
        .Field("LateCollectTime", &Collectable::LateCollectTime)
        .Field("CollectSound", &Collectable::CollectSound)
        .Signal("OnCollected", &Collectable::OnCollected)
        .Operation("Collect", &Collectable::Collect)
        .Operation("DestroySelf", &Collectable::DestroySelf);
    // The coin's own Amount hides the base's in scene files: the coin reads only its own.
    registry.Add<CoinCollectable, Collectable>("CoinCollectable")
        .Field("Amount", &CoinCollectable::Amount);
}

void RegisterFlyTo(engine::TypeRegistry& registry) {
    using C = ObjectComeToThis;
    // The alias just shortens the member pointers; the registered name is the string. Several
    // names here are close but separate: SetFinalRotationOnReached and FinalRotation are fields,
    // while SetFinalRotation is an operation, and ParentObjectWhenReached is a field while
    // SetParentObject is an operation. Scene data has to use the right one for the right purpose.
    registry.Add<C>("ObjectComeToThis")
        .Field("OtherObject", &C::OtherObject)
        .Field("ParentObjectWhenReached", &C::ParentObjectWhenReached)
        .Field("Offset", &C::Offset)
        .Field("Speed", &C::Speed)
        .Field("DistanceLimit", &C::DistanceLimit)
        .Field("SetInitialDistanceAsDistanceLimit", &C::SetInitialDistanceAsDistanceLimit)
        .Field("IsObjectCamera", &C::IsObjectCamera)
        .Field("MakeAvailableOnStart", &C::MakeAvailableOnStart)
        .Field("ActivateOnGameStarted", &C::ActivateOnGameStarted)
        .Field("DeactivateOnEndGameStarted", &C::DeactivateOnEndGameStarted)
        .Field("DestroyThisOnReached", &C::DestroyThisOnReached)
        .Field("DestroyOtherOnReached", &C::DestroyOtherOnReached)
        .Field("StartGoingToThisAfterReaching", &C::StartGoingToThisAfterReaching)
        .Field("FixedDataForNextStop", &C::FixedDataForNextStop)
        .Field("AlwaysFollow", &C::AlwaysFollow)
        .Field("SetFinalRotationOnReached", &C::SetFinalRotationOnReached)
        .Field("FinalRotation", &C::FinalRotation)
        .Field("ReachEffect", &C::ReachEffect)
        .Signal("OnReachedFinalPosition", &C::OnReachedFinalPosition)
        .Signal("OnAvailable", &C::OnAvailable)
        .Operation("SetIsAvailableTrue", &C::SetIsAvailableTrue)
        .Operation("SetIsAvailableFalse", &C::SetIsAvailableFalse)
        .Operation("SetIsAvailableTrueDelayed", &C::SetIsAvailableTrueDelayed)
        .Operation("SetObjectAsCamera", &C::SetObjectAsCamera)
        .Operation("LockThis", &C::LockThis)
        .Operation("UnlockThis", &C::UnlockThis)
        .Operation("SetParentObject", &C::SetParentObject)
        .Operation("SetFinalRotation", &C::SetFinalRotation)
        .Operation("DestroyOther", &C::DestroyOther);
}

// None of these chains names a base type, so no one of them relies on another having run first.
void RegisterDecorations(engine::TypeRegistry& registry) {
    registry.Add<ObjectRotator>("ObjectRotator")
        .Field("XEulerLimit", &ObjectRotator::XEulerLimit)
        .Field("IsLocal", &ObjectRotator::IsLocal)
        .Field("XRotationSpeed", &ObjectRotator::XRotationSpeed)
        .Field("YRotationSpeed", &ObjectRotator::YRotationSpeed)
        .Field("ZRotationSpeed", &ObjectRotator::ZRotationSpeed)
        .Field("XRotationAcc", &ObjectRotator::XRotationAcc)
        .Field("YRotationAcc", &ObjectRotator::YRotationAcc)
        .Field("ZRotationAcc", &ObjectRotator::ZRotationAcc)
        .Field("StopOnGameNotStarted", &ObjectRotator::StopOnGameNotStarted)
        .Operation("DestroyThis", &ObjectRotator::DestroyThis);

    // The strings follow the members' own spelling, which is why stiffness and damping start in
    // lower case, unlike Intensity and Mass. Changing them to match the rest would leave scene
    // files that use the present names without a field to set.
    registry.Add<JellyMesh>("JellyMesh")
        .Field("Intensity", &JellyMesh::Intensity)
        .Field("Mass", &JellyMesh::Mass)
        .Field("stiffness", &JellyMesh::stiffness)
        .Field("damping", &JellyMesh::damping);

    registry.Add<ObjectFloater>("ObjectFloater")
        .Field("FloatSpeed", &ObjectFloater::FloatSpeed)
        .Field("FloatDistance", &ObjectFloater::FloatDistance)
        .Field("IsGoingDown", &ObjectFloater::IsGoingDown)
        .Operation("SetSpeed", &ObjectFloater::SetSpeed);

    registry.Add<SetParent>("SetParent")
        .Field("Parent", &SetParent::Parent)
        .Field("SetParentAsGameManager", &SetParent::SetParentAsGameManager);

    using Reset = SetTransformValuesAsInitialOnReset;
    // There are no settings to register, just the one operation. The name is spelled out in full
    // because the alias Reset exists only inside this function and means nothing to scene files.
    registry.Add<Reset>("SetTransformValuesAsInitialOnReset")
        .Operation("SetAsInitial", &Reset::SetAsInitial);
}

void RegisterFollowers(engine::TypeRegistry& registry) {
    using F = ObjectFollower;
    // Each axis has the same four fields: a follow flag, a limit flag, a minimum and a maximum.
    // They are separate names, not one vector, so a setting added for one axis has to be written
    // out again for the other two.
    registry.Add<F>("ObjectFollower")
        .Field("FollowingObject", &F::FollowingObject)
        .Field("SetFollowingObjectAsCamera", &F::SetFollowingObjectAsCamera)
        .Field("FollowX", &F::FollowX)
        .Field("IsThereLimitX", &F::IsThereLimitX)
        .Field("MinX", &F::MinX)
        .Field("MaxX", &F::MaxX)
        .Field("FollowY", &F::FollowY)
        .Field("IsThereLimitY", &F::IsThereLimitY)
        .Field("MinY", &F::MinY)
        .Field("MaxY", &F::MaxY)
        .Field("FollowZ", &F::FollowZ)
        .Field("IsThereLimitZ", &F::IsThereLimitZ)
        .Field("MinZ", &F::MinZ)
        .Field("MaxZ", &F::MaxZ);

    using L = ObjectLookTo;
    // IsAvailable is the one name in these chains that differs from its member,
    // IsAvailableSetting. Scene files use the string, so bringing the two into line means keeping
    // the string and renaming the member, not the reverse. The operations SetIsAvailableTrue and
    // SetIsAvailableFalse are registered apart from this field.
    registry.Add<L>("ObjectLookTo")
        .Field("LookTo", &L::LookTo)
        .Field("Upwards", &L::Upwards)
        .Field("DegreesPerSecond", &L::DegreesPerSecond)
        .Field("ActivateOnAwake", &L::ActivateOnAwake)
        .Field("ActivateOnStart", &L::ActivateOnStart)
        .Field("DeactivateOnEndGameStarted", &L::DeactivateOnEndGameStarted)
        .Field("IsAvailable", &L::IsAvailableSetting)
        .Field("Steer", &L::Steer)
        .Signal("OnSet", &L::OnSet)
        .Operation("SetIsAvailableTrue", &L::SetIsAvailableTrue)
        .Operation("SetIsAvailableFalse", &L::SetIsAvailableFalse)
        .Operation("SetLookTo", &L::SetLookTo);

    registry.Add<PositionCopier>("PositionCopier").Field("Copying", &PositionCopier::Copying);
    registry.Add<PositionLocker>("PositionLocker").Field("Axis", &PositionLocker::Axis);
    registry.Add<RotationAxisCopier>("RotationAxisCopier")
        .Field("CopyFrom", &RotationAxisCopier::CopyFrom);
    // With no fields, signals or operations to list, the bare Add is still needed: it gives the
    // component the name by which a scene file can create it.
    registry.Add<SetPositionAsCameraPosition>("SetPositionAsCameraPosition");
}

void RegisterTrackPoints(engine::TypeRegistry& registry) {
    // Point offers operations but no fields. Their names share a long beginning and the second
    // ends in "asThis" with a small "a", so a named call should copy the string exactly as it
    // stands here.
    registry.Add<Point>("Point")
        .Operation("SetFirstChildrenParent", &Point::SetFirstChildrenParent)
        .Operation("SetFirstChildrenParentasThis", &Point::SetFirstChildrenParentasThis);
    registry.Add<PointLooker>("PointLooker").Field("Rotation", &PointLooker::Rotation);
    registry.Add<PointPositioner>("PointPositioner")
        .Field("Positioning", &PointPositioner::Positioning)
        .Field("Axises", &PointPositioner::Axises);
    // GoTo is set as data, while StartGoTo is called by name; mixing up the two strings would ask
    // for a field as if it were an operation.
    registry.Add<ComeToThisStarter>("ComeToThisStarter")
        .Field("GoTo", &ComeToThisStarter::GoTo)
        .Operation("StartGoTo", &ComeToThisStarter::StartGoTo)
        .Operation("DeactivatePhysicsMovements", &ComeToThisStarter::DeactivatePhysicsMovements);
}

}  // namespace

// The helpers are local to this file, so they take effect only through the calls here, and a new
// helper needs its own line or its types stay unregistered. The single base and derived pair is
// handled inside RegisterCollectables, so these calls do not depend on one another's order.
void RegisterBehavioursTypes(engine::TypeRegistry& registry) {
    RegisterSpawners(registry);
    RegisterFlyTo(registry);
    RegisterCollectables(registry);
    RegisterDecorations(registry);
    RegisterFollowers(registry);
    RegisterTrackPoints(registry);
}

}  // namespace game
