/*
 * Publishes the animation controllers, the animation starter and the sound, analytics and
 * screenshot managers to the type registry. Derived controllers name AnimationController as their
 * base and list only what they add or replace.
 */
#include "game/presentation/PresentationTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/presentation/AnimationController.h"
#include "game/presentation/AnimationStarter.h"
#include "game/presentation/MarrowbyManager.h"
#include "game/presentation/ScreenShotManager.h"
#include "game/presentation/SoundManager.h"

namespace game {

void RegisterPresentationTypes(engine::TypeRegistry& registry) {
    // The name "PlayAnimation" is bound to PlayAnimationByName: PlayAnimation itself is
    // overloaded, so its plain address would be ambiguous, and its other parameters are not needed
    // in a call by name.
    registry.Add<AnimationController>("AnimationController")
        .Field("ApplyStartAnimation", &AnimationController::ApplyStartAnimation)
        .Field("StartAnimation", &AnimationController::StartAnimation)
        .Operation("PlayAnimation", &AnimationController::PlayAnimationByName)
        .Operation("PlayHideInvoker", &AnimationController::PlayHideInvoker)
        .Operation("PlayHide", &AnimationController::PlayHide);
    // HideTime is the one setting here. IsShown is left out because it is run-time state, changed
    // by the show and hide handlers.
    registry.Add<InfoAnimationController, AnimationController>("InfoAnimationController")
        .Field("HideTime", &InfoAnimationController::HideTime)
        .Operation("ShowOrPop", &InfoAnimationController::ShowOrPop)
        .Operation("Show", &InfoAnimationController::Show)
        .Operation("Pop", &InfoAnimationController::Pop)
        .Operation("Hide", &InfoAnimationController::Hide)
        .Operation("Hidden", &InfoAnimationController::Hidden)
        .Operation("StartHiding", &InfoAnimationController::StartHiding)
        .Operation("StopHiding", &InfoAnimationController::StopHiding);
    registry.Add<UIAnimationController, AnimationController>("UIAnimationController")
        .Operation("PlayPop", &UIAnimationController::PlayPop);
    // PlayHide is entered again under the base's name, this time bound to the cover's own method.
    registry.Add<CoverAnimationController, AnimationController>("CoverAnimationController")
        .Operation("PlayShow", &CoverAnimationController::PlayShow)
        .Operation("PlayHide", &CoverAnimationController::PlayHide);
    registry.Add<AnimationStarter>("AnimationStarter")
        .Field("AnimationToStart", &AnimationStarter::AnimationToStart)
        .Field("Animation", &AnimationStarter::Animation);
    // OneShot is listed, but SoundManager::OnCreate overwrites it with the source on its own
    // object; CoinSounds and Wow are not touched there.
    registry.Add<SoundManager>("SoundManager")
        .Field("OneShot", &SoundManager::OneShot)
        .Field("CoinSounds", &SoundManager::CoinSounds)
        .Field("Wow", &SoundManager::Wow)
        .Operation("PlayWow", &SoundManager::PlayWow)
        .Operation("PlayOneShot", &SoundManager::PlayOneShot)
        .Operation("PlayCoinSounds", &SoundManager::PlayCoinSounds);
    registry.Add<MarrowbyManager>("MarrowbyManager")
        .Field("LevelPrefix", &MarrowbyManager::LevelPrefix)
        .Field("Activate", &MarrowbyManager::Activate)
        .Operation("GameStarted", &MarrowbyManager::GameStarted)
        .Operation("GameWin", &MarrowbyManager::GameWin)
        .Operation("GameLost", &MarrowbyManager::GameLost);
    // Only the start is callable by name; SaveTexture needs a texture and is run by the capture
    // routine.
    registry.Add<ScreenShotManager>("ScreenShotManager")
        .Operation("StartRecordingFrame", &ScreenShotManager::StartRecordingFrame);
}

}  // namespace game
