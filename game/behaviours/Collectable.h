#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"

namespace game {

class EffectController;

/// Base of the pick-ups. `Collect()` raises OnCollected, whose handlers are fixed at creation
/// from the settings then, in this order: the burst of the EffectController on this object (when
/// there is one), IsCollected set, the collect sound, and (with `DestroyOnCollection`) the
/// object's destruction at the end of the frame. Derived kinds do their own work first and then
/// call `Collectable::Collect()`.
class Collectable : public engine::Component {
public:
    /// An amount for derived kinds; the base never reads it.
    std::int32_t Amount = 1;
    bool DestroyOnCollection = true;
    /// Kept for level data; nothing reads it.
    float LateCollectTime = 0.0f;
    /// Played on the sound manager's coin channel when collected; optional.
    std::shared_ptr<engine::AudioClip> CollectSound;

    /// True from the first collection on; collecting never consults it.
    bool IsCollected = false;
    /// The EffectController on this object, found at creation.
    engine::Ref<EffectController> effect;
    engine::Signal OnCollected;

    void OnCreate() override;

    virtual void Collect();
    /// Destroys this pick-up's object at the end of the frame.
    void DestroySelf();

    /// `IsCollected`.
    void WriteState(nlohmann::json& state) const override;

private:
    void SetIsCollectedTrue();
    void PlayCollectSound();
};

}  // namespace game
