#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

class CameraBody;

/// A virtual camera of the camera rig: what the real camera should do. The rig (CameraRig)
/// moves this object and then the scene's main camera to it after every frame's late hooks.
///
/// - With `Follow` set, the camera sits at the follow target's position plus the follow offset
///   held by the `CameraBody` on the same object (world axes).
/// - With `LookAt` set, it aims at that object; otherwise it keeps its own rotation.
/// - `FieldOfView` is the lens: vertical degrees handed to the main camera.
/// The live virtual camera with the highest `Priority` wins; ties go to the first created.
class VirtualCamera : public Component {
public:
    Ref<SceneObject> Follow;
    Ref<SceneObject> LookAt;
    float FieldOfView = 60.0f;
    int Priority = 10;

    /// The body component that holds the follow offset, or nullptr.
    CameraBody* Body() const;
};

/// The body of a virtual camera: the follow offset from the follow target, in world axes.
class CameraBody : public Component {
public:
    Vec3 FollowOffset{0.0f, 5.0f, -10.0f};
};

}  // namespace engine
