#pragma once

#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/math/Vec3.h"
#include "engine/render/ScreenGeometry.h"

namespace engine {

class Scene;
class TypeRegistry;

/// A perspective camera on its object: it looks along the object's forward (+z) with the
/// object's up on screen. The screen size comes from the engine (Engine::GetScreen()).
///
/// The object's scale plays no part; the lens values are used as set, so keep
/// 0 < fieldOfView < 180 and 0 < nearClipPlane < farClipPlane.
class Camera : public Component {
public:
    /// The tag that marks the main camera's object.
    static constexpr const char* kMainCameraTag = "MainCamera";

    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    /// Registers "Camera" with its three settings. Registering again adds nothing.
    static void Register(TypeRegistry& registry);

    /// The first enabled camera, in creation order, on an active object tagged "MainCamera";
    /// nullptr when there is none. Looked up anew on every call (cameras come and go), so
    /// keep the result for the current frame only.
    static Camera* Main(const Scene& scene);

    /// The camera's pose and lens as they are now, with the engine's screen size.
    ScreenGeometry Geometry() const;
    /// The ray through screen point `pixel` (x, y in pixels from the bottom-left; z plays no
    /// part): it starts on the near plane under that point and runs away from the camera.
    Ray ScreenPointToRay(Vec3 pixel) const;
    /// The screen point of `world`: x, y in pixels from the bottom-left, z its distance in
    /// front of the camera in world units (negative behind it, where x and y are mirrored).
    Vec3 WorldToScreenPoint(Vec3 world) const;
};

}  // namespace engine
