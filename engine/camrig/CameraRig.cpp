/*
 * Once per frame, picks the winning virtual camera, moves its object by its follow and look-at
 * targets, then copies that pose and the lens to the main camera. Without a winner nothing moves.
 */
#include "engine/camrig/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/camrig/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// The lens the main camera gets: within 1..179 degrees, where a perspective projection is
// defined; a non-finite lens leaves the camera's as it is.
float HandedLens(float lens, float current) {
    if (!std::isfinite(lens)) return current;
    return std::clamp(lens, 1.0f, 179.0f);
}

}  // namespace

CameraBody* VirtualCamera::Body() const { return Owner().GetComponent<CameraBody>(); }

VirtualCamera* CameraRig::ActiveCamera() const {
    VirtualCamera* best = nullptr;
    engine_->GetScene().ForEachComponentOfType<VirtualCamera>([&](VirtualCamera& candidate) {
        if (!candidate.IsActiveAndEnabled()) return;
        // The strict comparison keeps the earlier candidate when priorities are equal.
        if (!best || candidate.priority > best->priority) best = &candidate;
    });
    return best;
}

void CameraRig::AfterLateFrame(float) {
    VirtualCamera* virtualCamera = ActiveCamera();
    if (!virtualCamera) return;
    SceneObject& rigObject = virtualCamera->Owner();
    if (SceneObject* follow = virtualCamera->follow.Get()) {
        CameraBody* body = virtualCamera->Body();
        // Without a body the camera sits exactly on its follow target.
        Vec3 offset = body ? body->followOffset : Vec3::Zero();
        rigObject.SetPosition(follow->Position() + offset);
    }
    if (SceneObject* target = virtualCamera->lookAt.Get()) {
        // Uses the position just set above, so the aim matches this frame's follow move.
        Vec3 direction = target->Position() - rigObject.Position();
        // A target at the camera's own position gives no direction, so the old rotation stays.
        if (direction.Normalized() != Vec3::Zero()) rigObject.SetRotation(Quat::LookRotation(direction));
    }
    Camera* main = Camera::Main(engine_->GetScene());
    // A main camera on the rig object itself has already been moved; its lens is left alone.
    if (!main || &main->Owner() == &rigObject) return;
    main->Owner().SetPosition(rigObject.Position());
    main->Owner().SetRotation(rigObject.Rotation());
    main->fieldOfView = HandedLens(virtualCamera->fieldOfView, main->fieldOfView);
}

}  // namespace engine
