#include "game/behaviours/ObjectComeToThis.h"

namespace game {

void ObjectComeToThis::OnStart() {}
void ObjectComeToThis::OnPhysicsStep() {}
void ObjectComeToThis::SetIsAvailableTrue() {
    isAvailable_ = true;
    OnAvailable.Raise();
}
void ObjectComeToThis::SetIsAvailableFalse() { isAvailable_ = false; }
void ObjectComeToThis::SetIsAvailableTrueDelayed(float time) { (void)time; }
void ObjectComeToThis::SetObjectAsCamera() {}
void ObjectComeToThis::SetParentObject() {}
void ObjectComeToThis::SetFinalRotation() {}
void ObjectComeToThis::DestroyOther() {}
void ObjectComeToThis::DestroySelf() {}
void ObjectComeToThis::TransferFixedData() {}
void ObjectComeToThis::SetDistanceLimit() {}

}  // namespace game
