/*
 * Turns the main camera from the physics step while the availability flag is on, using the camera
 * object looked up once at creation.
 */
#include "game/camera/CameraLookAtThis.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/support/Support.h"
#include "engine/core/FieldCodec.h"

namespace game {

void CameraLookAtThis::OnCreate() {
    if (engine::Camera* camera = engine::Camera::Main(GetScene())) MainCamera = &camera->Owner();
    if (AvailableOnStart) SetIsAvailableTrue();
}

void CameraLookAtThis::OnPhysicsStep() {
    if (!isAvailable_ || !MainCamera) return;
    Target = Support::GetMovementDirectionForPoints(MainCamera->Position(), Owner().Position());
    TargetRot = engine::Quat::LookRotation(Target, engine::Vec3::Up());
    // This is a Lerp fraction: with a step of 0.02 s and the default 10, t is 0.2, so each step
    // covers about a fifth of the remaining turn.
    float t = GetTime().fixedDeltaTime * DegreesPerSecond;
    MainCamera->SetRotation(engine::Quat::Lerp(MainCamera->Rotation(), TargetRot, t));
}

void CameraLookAtThis::WriteState(nlohmann::json& state) const {
    state["IsAvailable"] = isAvailable_;
    state["Target"] = engine::FieldCodec<engine::Vec3>::Write(Target);
}

}  // namespace game
