#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace game {

/// Records its object's pose at creation and puts the object back into it at every end of the
/// game (GameManager.OnGameEnded; nothing without a GameManager). Other code may change the
/// recorded pose.
class SetTransformValuesAsInitialOnReset : public engine::Component {
public:
    /// World position.
    engine::Vec3 Pos;
    /// World rotation as euler angles in degrees.
    engine::Vec3 Rot;
    /// Local scale.
    engine::Vec3 Scale;

    void OnCreate() override;
    void OnStart() override;

    /// Applies Pos, then Rot, then Scale.
    void SetAsInitial();
};

}  // namespace game
