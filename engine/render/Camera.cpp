/*
 * Provides a camera whose lens settings are registered fields and whose pose is that of its scene
 * object. Geometry gathers both with the current screen size on each call, and the pixel and world
 * conversions run on that fresh value, so a moved camera or resized screen counts at once.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void Camera::Register(TypeRegistry& registry) {
    registry.Add<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane);
}

Camera* Camera::Main(const Scene& scene) {
    Camera* main = nullptr;
    scene.ForEachComponentOfType<Camera>([&](Camera& camera) {
        // The first match in iteration order wins; without one the result is null.
        if (!main && camera.IsEnabled() && camera.Owner().Tag() == kMainCameraTag) main = &camera;
    });
    return main;
}

ScreenGeometry Camera::Geometry() const {
    const Screen& screen = GetEngine().GetScreen();
    ScreenGeometry geometry;
    geometry.Position = Owner().Position();
    geometry.Rotation = Owner().Rotation();
    geometry.FieldOfView = fieldOfView;
    geometry.NearClipPlane = nearClipPlane;
    geometry.FarClipPlane = farClipPlane;
    geometry.ScreenWidth = static_cast<float>(screen.width);
    geometry.ScreenHeight = static_cast<float>(screen.height);
    return geometry;
}

Ray Camera::ScreenPointToRay(Vec3 pixel) const {
    // The z of the pixel is dropped.
    return Geometry().ScreenPointToRay({pixel.x, pixel.y});
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return Geometry().WorldToScreenPoint(world);
}

}  // namespace engine
