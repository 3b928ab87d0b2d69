#pragma once

#include "engine/camrig/VirtualCamera.h"
#include "engine/core/Manager.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Signal.h"
#include "engine/math/Vec3.h"

namespace game {

class EffectController;
class VistarigFollowOffsetController;

/// The hub of one level's run: its four flags, its signals, the delayed start, ending event
/// and end, the outcome, the distance to the finish, and the camera's end-of-run view.
///
/// Other components subscribe to its signals before the first frame; the order of the
/// subscriptions it makes itself is fixed (see OnCreate and OnStart), because it decides, for
/// example, that the outcome handlers run in the middle of the end handlers.
class GameManager : public engine::Manager<GameManager> {
public:
    // Settings.
    int FrameRate = 300;
    float StartTime = 0.0f;
    bool IsGameStartWithTap = false;
    float EndTime = 0.0f;
    engine::Ref<engine::SceneObject> GameEndPosition;
    engine::Ref<engine::SceneObject> GameEndLookPosition;
    engine::Vec3 GameEndCameraPosition;
    float GameEndCameraFieldOfView = 0.0f;
    engine::Ref<engine::VirtualCamera> vistarigVirtualCamera;
    float StatusChangeTime = 0.0f;
    engine::Ref<EffectController> YouWinEffect;

    // Run state.
    engine::Ref<engine::SceneObject> Main;
    float MaxDistanceForGameEnd = 0.0f;
    bool IsGameStarted = false;
    bool IsGameWon = false;
    bool IsGameEnded = false;
    bool IsGameEndingEventStarted = false;

    // Signals.
    engine::Signal OnGameStarted;
    engine::Signal OnGameEnded;
    engine::Signal OnGameEndedInvoked;
    engine::Signal OnGameEndingEventStarted;
    engine::Signal OnGameEndingEventCompleted;
    engine::Signal OnGameWin;
    engine::Signal OnGameWinSet;
    engine::Signal OnGameLose;
    engine::Signal OnMainCharacterSet;

    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;

    /// Start request: at once when StartTime is 0 or less, else StartGame after StartTime.
    /// Ignored once started or ended, and while a start is pending.
    void StartGameInvoker();
    void StartGame();
    /// End request, honoured in every state: raises OnGameEndedInvoked, then ends at once
    /// when EndTime is 0 or less, else (re)schedules EndGame after EndTime.
    void EndGameInvoker();
    void EndGame();
    void StartGameEndingEvent();
    /// Schedules the ending event's completion after StatusChangeTime (never when negative).
    void EndGameEndingEventInvoker();
    void EndGameEndingEvent();

    void SetIsGameWon(bool isGameWon);
    void SetIsGameWonAsWin();
    void SetIsGameWonAsLose();
    void SetIsGameStartedTrue() { IsGameStarted = true; }
    void SetIsGameStartedFalse() { IsGameStarted = false; }

    /// Straight-line distance from Main to GameEndPosition; 0 when either is missing.
    float GetDistanceOfHowMuchLeft() const;
    /// Share of the way covered since the start, 0..1 (1 before the start).
    float GetDistanceLeftRatio() const;
    void SetMainCharacter(engine::Ref<engine::SceneObject> mainCharacter);

    void SetGameEndLookPosition();
    void SetGameEndCameraPosition();
    void SetGameEndCameraFieldOfview();

private:
    void SetIsGameEndedTrue() { IsGameEnded = true; }
    void SetIsGameEndingEventStartedTrue() { IsGameEndingEventStarted = true; }
    void WinGame();
    void LoseGame();
    void SetMaxDistance();
    VistarigFollowOffsetController* FollowOffsetController();

    engine::Ref<VistarigFollowOffsetController> VistarigFollowOffsetController_;
};

}  // namespace game
