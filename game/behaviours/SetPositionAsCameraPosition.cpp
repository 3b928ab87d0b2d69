/*
 * Reads the main camera once at creation; without one the object stays put, yet the component is
 * still removed.
 */
#include "game/behaviours/SetPositionAsCameraPosition.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace game {

void SetPositionAsCameraPosition::OnCreate() {
    if (engine::Camera* camera = engine::Camera::Main(GetScene())) {
        Owner().SetPosition(camera->Owner().Position());
    }
    GetScene().Destroy(*this);
}

}  // namespace game
