/*
 * Plays clips on two audio sources, doing nothing when the source or the clip is missing. PlayWow
 * draws a random clip and hands it to PlayOneShot, so it falls under the same check.
 */
#include "game/presentation/SoundManager.h"

#include "engine/core/SceneObject.h"
#include "game/support/Support.h"

namespace game {

void SoundManager::OnCreate() {
    Manager<SoundManager>::OnCreate();
    OneShot = Owner().GetComponent<engine::AudioSource>();
}

void SoundManager::PlayWow() {
    if (Wow.empty()) return;
    PlayOneShot(Support::GetRandomAudioClip(Wow));
}

void SoundManager::PlayOneShot(std::shared_ptr<engine::AudioClip> clip) {
    if (OneShot && clip) OneShot->PlayOneShot(std::move(clip));
}

void SoundManager::PlayCoinSounds(std::shared_ptr<engine::AudioClip> clip) {
    if (CoinSounds && clip) CoinSounds->PlayOneShot(std::move(clip));
}

}  // namespace game
