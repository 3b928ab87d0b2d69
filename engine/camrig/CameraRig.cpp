#include "engine/camrig/CameraRig.h"

#include "engine/camrig/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace engine {

CameraBody* VirtualCamera::Body() const { return Owner().GetComponent<CameraBody>(); }

VirtualCamera* CameraRig::ActiveCamera() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* candidate : engine_->GetScene().FindComponentsOfType<VirtualCamera>()) {
        if (!candidate->IsEnabled()) continue;
        if (!best || candidate->Priority > best->Priority) best = candidate;
    }
    return best;
}

void CameraRig::AfterLateFrame(float) {
    VirtualCamera* virtualCamera = ActiveCamera();
    if (!virtualCamera) return;
    SceneObject& rigObject = virtualCamera->Owner();
    if (SceneObject* follow = virtualCamera->Follow.Get()) {
        CameraBody* body = virtualCamera->Body();
        Vec3 offset = body ? body->FollowOffset : Vec3::Zero();
        rigObject.SetPosition(follow->Position() + offset);
    }
    if (SceneObject* target = virtualCamera->LookAt.Get()) {
        Vec3 direction = target->Position() - rigObject.Position();
        if (direction.Normalized() != Vec3::Zero()) rigObject.SetRotation(Quat::LookRotation(direction));
    }
    Camera* main = Camera::Main(engine_->GetScene());
    if (!main || &main->Owner() == &rigObject) return;
    main->Owner().SetPosition(rigObject.Position());
    main->Owner().SetRotation(rigObject.Rotation());
    main->fieldOfView = virtualCamera->FieldOfView;
}

}  // namespace engine
