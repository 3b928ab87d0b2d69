#include "game/presentation/AnimationStarter.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "game/gameflow/Car.h"
#include "game/presentation/AnimationController.h"

namespace game {

void AnimationStarter::OnTriggerEnter(engine::Collider& other) {
    if (Owner().IsDestroyPending()) return;
    if (!other.Owner().GetComponent<Car>()) return;
    // The scene always sets Animation; a missing one only skips the play.
    if (Animation) Animation->PlayAnimation(AnimationToStart, false);
    GetScene().Destroy(Owner());
}

}  // namespace game
