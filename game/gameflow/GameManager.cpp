/*
 * Drives a level from the start request to its outcome by raising signals that its own methods and
 * other components handle. An end request raises OnGameEndedInvoked, then OnGameEnded after
 * EndTime, and from there WinGame or LoseGame raises the result. The ending event is a longer way
 * to the same end: its completion, due after StatusChangeTime, calls EndGameInvoker. Handlers run
 * in the order they were subscribed, so OnCreate's come before OnStart's.
 */
#include "game/gameflow/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/services/Haptics.h"
#include "game/camera/VistarigFollowOffsetController.h"
#include "game/gameflow/GameManagerWiring.h"
#include "game/support/Support.h"

namespace game {

void GameManager::OnCreate() {
    RegisterInstance();
    OnGameStarted.Subscribe(this, &GameManager::SetIsGameStartedTrue);
    // The flags change before WinGame and LoseGame run, so handlers of the result signals already
    // see the run as ended and no longer started.
    OnGameEnded.Subscribe(this, &GameManager::SetIsGameStartedFalse);
    OnGameEnded.Subscribe(this, &GameManager::SetIsGameEndedTrue);
    OnGameEnded.Subscribe(this, &GameManager::WinGame);
    OnGameEnded.Subscribe(this, &GameManager::LoseGame);
    OnGameEnded.Subscribe(this, &GameManager::SetGameEndCameraPosition);
    OnGameEnded.Subscribe(this, &GameManager::SetGameEndCameraFieldOfview);
    WireWinEffect(*this);
}

void GameManager::OnStart() {
    // The order below is the contract other components rely on.
    WireTapStart(*this);                                            // 1
    engine::Haptics::Current().Cancel();                            // 2
    // Subscribed ahead of the status lists, so the full distance is measured before their start
    // handlers run.
    OnGameStarted.Subscribe(this, &GameManager::SetMaxDistance);    // 3
    WireStatusListsOnStart(*this);                                  // 3-6
    WireResultScreens(*this);                                       // 7
    OnGameEndingEventStarted.Subscribe(this, &GameManager::SetGameEndLookPosition);  // 8
    OnGameEndingEventStarted.Subscribe(this, &GameManager::SetIsGameEndingEventStartedTrue);
    OnGameEndingEventStarted.Subscribe(this, &GameManager::EndGameEndingEventInvoker);
    // GameEnder raises the completion without a start, so the flag is set here as well.
    OnGameEndingEventCompleted.Subscribe(this, &GameManager::SetIsGameEndingEventStartedTrue);  // 9
    OnGameEndingEventCompleted.Subscribe(this, &GameManager::EndGameInvoker);
    OnGameWin.Subscribe(this, &GameManager::SetGameEndLookPosition);  // 10
    GetEngine().GetTime().targetFrameRate = FrameRate;              // 11
    WireScoreText(*this);                                           // 12
    ResetScore();                                                   // 13
    WireAnalytics(*this);                                           // 14
}

void GameManager::OnPhysicsStep() { DisplayDistanceBar(*this); }

void GameManager::StartGameInvoker() {
    if (IsGameStarted || IsGameEnded) return;
    if (StartTime <= 0.0f) {
        OnGameStarted.Raise();
        return;
    }
    // A repeated request does not push the start back: with StartTime 1, taps at 0 s and 0.5 s
    // still start the run at 1 s.
    if (IsInvoking("StartGame")) return;
    Invoke("StartGame", StartTime);
}

void GameManager::StartGame() {
    // StartGame is public, so the run may have been started directly while the delayed call was
    // pending.
    if (IsGameStarted) return;
    OnGameStarted.Raise();
}

void GameManager::EndGameInvoker() {
    OnGameEndedInvoked.Raise();
    if (EndTime <= 0.0f) {
        OnGameEnded.Raise();
        return;
    }
    // A new request restarts the wait, unlike the start: with EndTime 2, requests at 0 s and 0.5 s
    // end the run once, at 2.5 s.
    CancelInvoke("EndGame");
    Invoke("EndGame", EndTime);
}

void GameManager::EndGame() { OnGameEnded.Raise(); }

void GameManager::StartGameEndingEvent() { OnGameEndingEventStarted.Raise(); }

void GameManager::EndGameEndingEventInvoker() {
    // With a negative time the event stays open until something else raises its completion.
    if (StatusChangeTime < 0.0f) return;
    CancelInvoke("EndGameEndingEvent");
    Invoke("EndGameEndingEvent", StatusChangeTime);
}

void GameManager::EndGameEndingEvent() { OnGameEndingEventCompleted.Raise(); }

void GameManager::SetIsGameWon(bool isGameWon) {
    IsGameWon = isGameWon;
    // A loss changes only the flag; there is no signal for it until OnGameEnded leads to LoseGame.
    if (isGameWon) OnGameWinSet.Raise();
}

void GameManager::SetIsGameWonAsWin() {
    IsGameWon = true;
    OnGameWinSet.Raise();
}

void GameManager::SetIsGameWonAsLose() { IsGameWon = false; }

// WinGame and LoseGame both handle OnGameEnded and test the flag at that moment, so changes made
// during the EndTime delay still count.
void GameManager::WinGame() {
    if (IsGameWon) OnGameWin.Raise();
}

void GameManager::LoseGame() {
    if (!IsGameWon) OnGameLose.Raise();
}

float GameManager::GetDistanceOfHowMuchLeft() const {
    if (!Main || !GameEndPosition) return 0.0f;
    return Support::GetDistanceBetweenTwoVectors(Main->Position(), GameEndPosition->Position());
}

void GameManager::SetMaxDistance() { MaxDistanceForGameEnd = GetDistanceOfHowMuchLeft(); }

// With 100 units at the start and 25 left, a quarter remains and the result is 0.75.
float GameManager::GetDistanceLeftRatio() const {
    return 1.0f - Support::GetRatio(GetDistanceOfHowMuchLeft(), MaxDistanceForGameEnd);
}

void GameManager::SetMainCharacter(engine::Ref<engine::SceneObject> mainCharacter) {
    Main = mainCharacter;
    OnMainCharacterSet.Raise();
}

// Looks the controller up on the camera's object at first use and keeps it. When none is found the
// result is null, and the next call searches again.
VistarigFollowOffsetController* GameManager::FollowOffsetController() {
    if (!VistarigFollowOffsetController_ && vistarigVirtualCamera) {
        VistarigFollowOffsetController_ =
            vistarigVirtualCamera->Owner().GetComponent<VistarigFollowOffsetController>();
    }
    return VistarigFollowOffsetController_.Get();
}

void GameManager::SetGameEndLookPosition() {
    if (vistarigVirtualCamera && GameEndLookPosition) {
        vistarigVirtualCamera->lookAt = GameEndLookPosition;
    }
}

void GameManager::SetGameEndCameraPosition() {
    if (!vistarigVirtualCamera) return;
    if (VistarigFollowOffsetController* controller = FollowOffsetController()) {
        controller->SetNewOffset(GameEndCameraPosition);
    }
}

void GameManager::SetGameEndCameraFieldOfview() {
    if (!vistarigVirtualCamera) return;
    VistarigFollowOffsetController* controller = FollowOffsetController();
    // A setting of 0 or less leaves the field of view as it is.
    if (controller && GameEndCameraFieldOfView > 0.0f) {
        controller->SetTargetFieldOfView(GameEndCameraFieldOfView);
    }
}

}  // namespace game
