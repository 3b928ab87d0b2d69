#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/behaviours/ObjectFollower.h"

namespace game {

/// Sits on a camera object that an `ObjectFollower` keeps behind the car. When the game ends
/// it switches the follower off and glides the object, in 0.25 s, to the finish point
/// (`GameManager.GameEndPosition`) plus the level's `LevelManager.GameEndingOffset`, both read
/// at that moment. Without a follower it still glides.
class CameraFollowerController : public engine::Component {
public:
    static constexpr float kGlideSeconds = 0.25f;

    engine::Ref<ObjectFollower> Follower;

    void OnStart() override;

private:
    void GoToGameEndPosition();
};

}  // namespace game
