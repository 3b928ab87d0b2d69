#include "game/behaviours/GenerationObject.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"
#include "game/support/Support.h"

namespace game {

void GenerationObject::OnStart() {
    rigidbody_ = GetComponent<engine::Rigidbody>();
    generationForce_ = Support::GetRandomVector(MinGenerationForce, MaxGenerationForce);
    initialPosition_ = Owner().Position();
    CancelInvoke("GoBack");
    // The scheduler would run a period of 0 every frame, pinning the object to its start.
    if (GoBackTime > 0.0f) InvokeRepeating("GoBack", GoBackTime, GoBackTime);
    Throw();
    TurnRandomly();
}

void GenerationObject::GoBack() {
    Owner().SetPosition(initialPosition_);
    Throw();
    TurnRandomly();
}

void GenerationObject::Throw() {
    if (engine::Rigidbody* body = rigidbody_.Get()) {
        body->AddForce(generationForce_, engine::ForceMode::Impulse);
    }
}

void GenerationObject::TurnRandomly() {
    engine::Vec3 angles = Support::GetRandomVector({0, 0, 0}, {360, 360, 360});
    Owner().SetRotation(engine::Quat::Euler(angles));
}

}  // namespace game
