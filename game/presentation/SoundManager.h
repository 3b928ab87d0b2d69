#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Manager.h"
#include "engine/core/Ref.h"

namespace game {

/// Plays the game's short sounds on two audio sources: general one-shots (among them a
/// random cheer when a car part is picked up) and pick-up sounds such as coins. Sounds on
/// one source overlap; none stops another.
class SoundManager : public engine::Manager<SoundManager> {
public:
    /// Source of general one-shots. Replaced at creation by the audio source on the manager's
    /// own object, so a scene value is never used (none when the object has no source).
    engine::Ref<engine::AudioSource> OneShot;
    /// Setting: source of pick-up sounds.
    engine::Ref<engine::AudioSource> CoinSounds;
    /// Setting: cheers, one of which PlayWow picks at random.
    std::vector<std::shared_ptr<engine::AudioClip>> Wow;

    /// Registers as Instance, then takes the audio source of its own object as OneShot.
    void OnCreate() override;

    /// A cheer from Wow, each with equal chance, as a one-shot; nothing (and no draw) when
    /// Wow is empty.
    void PlayWow();
    /// Plays `clip` once on OneShot.
    void PlayOneShot(std::shared_ptr<engine::AudioClip> clip);
    /// Plays `clip` once on CoinSounds.
    void PlayCoinSounds(std::shared_ptr<engine::AudioClip> clip);
};

}  // namespace game
