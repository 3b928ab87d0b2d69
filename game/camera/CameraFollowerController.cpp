/*
 * Hands the camera object over from its follower to a tween when the game-end signal fires.
 */
#include "game/camera/CameraFollowerController.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/LevelManager.h"

namespace game {

void CameraFollowerController::OnStart() {
    Follower = Owner().GetComponent<ObjectFollower>();
    if (GameManager* manager = GameManager::Instance.Get()) {
        manager->OnGameEnded.Subscribe(this, &CameraFollowerController::GoToGameEndPosition);
    }
}

void CameraFollowerController::GoToGameEndPosition() {
    // The follower goes off first, because left on it would keep placing the object while the
    // tween moves it. This happens even when no end position is set and no glide follows.
    if (Follower) Follower->SetEnabled(false);
    GameManager* manager = GameManager::Instance.Get();
    if (!manager || !manager->GameEndPosition) return;
    engine::Vec3 end = manager->GameEndPosition->Position();
    if (LevelManager* levels = LevelManager::Instance.Get()) end = end + levels->GameEndingOffset;
    if (auto* tweens = GetEngine().GetSystem<engine::Tweens>()) {
        tweens->MoveTo(Owner(), end, kGlideSeconds);
    }
}

}  // namespace game
