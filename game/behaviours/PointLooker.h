#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/behaviours/Point.h"
#include "game/camera/CameraFollowerController.h"

namespace game {

/// A trigger volume that turns the first `Point` (the car) and, separately, the first camera
/// follower that enter it to the world rotation `Rotation` (euler degrees) over one second.
/// Each of the two is turned at most once; later entries are ignored.
class PointLooker : public engine::Component {
public:
    static constexpr float kTurnSeconds = 1.0f;

    engine::Vec3 Rotation;

    void OnTriggerEnter(engine::Collider& other) override;
    void WriteState(nlohmann::json& state) const override;

private:
    void Turn(engine::SceneObject& object);

    engine::Ref<Point> point;
    engine::Ref<CameraFollowerController> cameraFollowerController;
};

}  // namespace game
