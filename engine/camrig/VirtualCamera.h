#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

class CameraBody;

/// A virtual camera of the camera rig: what the real camera should do. The rig (CameraRig)
/// moves this object and then the scene's main camera to it after every frame's late hooks.
///
/// - With `follow` set, the camera sits at the follow target's position plus the follow offset
///   held by the `CameraBody` on the same object (world axes).
/// - With `lookAt` set, it aims at that object; otherwise it keeps its own rotation.
/// - `fieldOfView` is the lens: vertical degrees handed to the main camera, clamped there to
///   1..179 (the virtual camera keeps the value it was given).
/// The live (enabled, on an active object) virtual camera with the highest `priority` wins;
/// ties go to the first created. Scene files use these lowerCamelCase names, like every engine
/// component field.
class VirtualCamera : public Component {
public:
    Ref<SceneObject> follow;
    Ref<SceneObject> lookAt;
    float fieldOfView = 60.0f;
    int priority = 10;

    /// The body component that holds the follow offset, or nullptr.
    CameraBody* Body() const;
};

/// The body of a virtual camera: the follow offset from the follow target, in world axes.
class CameraBody : public Component {
public:
    Vec3 followOffset{0.0f, 5.0f, -10.0f};
};

}  // namespace engine
