#include "game/behaviours/Collectable.h"

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/behaviours/CoinCollectable.h"
#include "game/behaviours/EffectController.h"
#include "game/gameflow/Car.h"
#include "game/gameflow/ScoreManager.h"
#include "game/presentation/SoundManager.h"

namespace game {

void Collectable::OnCreate() {
    effect = GetComponent<EffectController>();
    if (effect) OnCollected.Subscribe(effect.Get(), &EffectController::StartGeneration);
    OnCollected.Subscribe(this, &Collectable::SetIsCollectedTrue);
    OnCollected.Subscribe(this, &Collectable::PlayCollectSound);
    if (DestroyOnCollection) OnCollected.Subscribe(this, &Collectable::DestroySelf);
}

void Collectable::Collect() {
    OnCollected.Raise();
}

void Collectable::DestroySelf() {
    GetScene().Destroy(Owner());
}

void Collectable::SetIsCollectedTrue() {
    IsCollected = true;
}

void Collectable::PlayCollectSound() {
    if (!CollectSound) return;
    if (SoundManager* sounds = SoundManager::Instance.Get()) sounds->PlayCoinSounds(CollectSound);
}

void Collectable::WriteState(nlohmann::json& state) const {
    state["IsCollected"] = IsCollected;
}

void CoinCollectable::OnTriggerEnter(engine::Collider& other) {
    if (other.Owner().GetComponent<Car>()) Collect();
}

void CoinCollectable::Collect() {
    if (ScoreManager* score = ScoreManager::Instance.Get()) score->IncreaseScore(Amount);
    Collectable::Collect();
}

}  // namespace game
