#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

/// Copies the yaw (world y angle) of `CopyFrom` into its own local rotation every frame,
/// keeping its own local x and z angles.
/// It acts in the late hook, after the frame's updates, so it copies where its source
/// ended this frame.
class RotationAxisCopier : public engine::Component {
public:
    engine::Ref<engine::SceneObject> CopyFrom;

    void OnLateFrame() override;
};

}  // namespace game
