/*
 * Snapshots the transform in OnCreate and hooks the restore to the game-end signal in OnStart, so
 * each raise writes the stored values back.
 */
#include "game/behaviours/SetTransformValuesAsInitialOnReset.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"
#include "game/gameflow/GameManager.h"

namespace game {

void SetTransformValuesAsInitialOnReset::OnCreate() {
    Pos = Owner().Position();
    Rot = Owner().EulerAngles();
    // Scale is taken locally, unlike the world position and rotation, to match the setter
    // SetAsInitial uses.
    Scale = Owner().LocalScale();
}

void SetTransformValuesAsInitialOnReset::OnStart() {
    if (GameManager* manager = GameManager::Instance.Get()) {
        manager->OnGameEnded.Subscribe(this, &SetTransformValuesAsInitialOnReset::SetAsInitial);
    }
}

void SetTransformValuesAsInitialOnReset::SetAsInitial() {
    Owner().SetPosition(Pos);
    Owner().SetRotation(engine::Quat::Euler(Rot));
    Owner().SetLocalScale(Scale);
}

}  // namespace game
