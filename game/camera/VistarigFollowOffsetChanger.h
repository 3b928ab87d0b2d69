#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/camera/VistarigFollowOffsetController.h"

namespace game {

/// A camera gate: a trigger volume that gives the virtual camera a new follow offset (and
/// offset speed) when the camera's own collider passes through it. It acts once, for the first
/// collider whose object carries a `VistarigFollowOffsetController`, then removes itself (the
/// object stays). Other colliders leave it waiting.
class VistarigFollowOffsetChanger : public engine::Component {
public:
    // Settings.
    engine::Vec3 Target;
    float Speed = 1.0f;

    // Run-time state: the controller met at the first accepted contact.
    engine::Ref<VistarigFollowOffsetController> controller;

    void OnTriggerEnter(engine::Collider& other) override;
    void WriteState(nlohmann::json& state) const override;
};

}  // namespace game
