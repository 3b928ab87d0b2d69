/*
 * Makes the game-flow components known to the engine's type registry by name.
 * RegisterGameflowTypes is the one entry point; for each component it chains the settings, signals
 * and operations that can be reached by string, binding each string to a member pointer. The
 * compiler checks the pointer but not the string: renaming a member stops the build here, while a
 * mistyped string builds and registers the wrong name. A member left out of the chain still works
 * from C++ but has no name in the registry.
 */
#include "game/gameflow/GameflowTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/behaviours/EffectController.h"
#include "game/behaviours/ObjectRotator.h"
#include "game/gameflow/Car.h"
#include "game/gameflow/GameEnder.h"
#include "game/gameflow/GameEndingEventStarter.h"
#include "game/gameflow/GameManager.h"
#include "game/gameflow/GameStatusManager.h"
#include "game/gameflow/LevelManager.h"
#include "game/gameflow/Obstacle.h"
#include "game/gameflow/ScoreManager.h"

namespace game {

namespace {

// Binds the five moments of GameStatusManager, each with a list to switch off, a list to switch on
// and one method for either. Field SceneObjectsToActivateOnWin belongs to operation
// ActivateObjectsOnWin, and the others pair up the same way. A further moment needs two fields and
// two operations here as well as in the class.
void RegisterGameStatusManager(engine::TypeRegistry& registry) {
    using M = GameStatusManager;
    // The lists and methods differ by a word or two, and members of the same kind share one type,
    // so a string paired with the wrong neighbour would still compile. Compare both halves of a
    // line when editing.
    registry.Add<M>("GameStatusManager")
        .Field("SceneObjectsToDeactivateOnSceneStarted", &M::SceneObjectsToDeactivateOnSceneStarted)
        .Field("SceneObjectsToActivateOnSceneStarted", &M::SceneObjectsToActivateOnSceneStarted)
        .Field("SceneObjectsToDeactivateOnStart", &M::SceneObjectsToDeactivateOnStart)
        .Field("SceneObjectsToActivateOnStart", &M::SceneObjectsToActivateOnStart)
        .Field("SceneObjectsToDeactivateOnEnd", &M::SceneObjectsToDeactivateOnEnd)
        .Field("SceneObjectsToActivateOnEnd", &M::SceneObjectsToActivateOnEnd)
        .Field("SceneObjectsToDeactivateOnWin", &M::SceneObjectsToDeactivateOnWin)
        .Field("SceneObjectsToActivateOnWin", &M::SceneObjectsToActivateOnWin)
        .Field("SceneObjectsToDeactivateOnLose", &M::SceneObjectsToDeactivateOnLose)
        .Field("SceneObjectsToActivateOnLose", &M::SceneObjectsToActivateOnLose)
        .Operation("DeactivateObjectsOnSceneStarted", &M::DeactivateObjectsOnSceneStarted)
        .Operation("ActivateObjectsOnSceneStarted", &M::ActivateObjectsOnSceneStarted)
        .Operation("DeactivateObjectsOnStart", &M::DeactivateObjectsOnStart)
        .Operation("ActivateObjectsOnStart", &M::ActivateObjectsOnStart)
        .Operation("DeactivateObjectsOnEnd", &M::DeactivateObjectsOnEnd)
        .Operation("ActivateObjectsOnEnd", &M::ActivateObjectsOnEnd)
        .Operation("DeactivateObjectsOnWin", &M::DeactivateObjectsOnWin)
        .Operation("ActivateObjectsOnWin", &M::ActivateObjectsOnWin)
        .Operation("DeactivateObjectsOnLose", &M::DeactivateObjectsOnLose)
        .Operation("ActivateObjectsOnLose", &M::ActivateObjectsOnLose);
}

}  // namespace

// Adds to the registry it is given and keeps nothing itself. A new game-flow component needs its
// own Add here before it can be found by name.
void RegisterGameflowTypes(engine::TypeRegistry& registry) {
    // The strings follow the members letter for letter, including the small first letter of
    // vistarigVirtualCamera and the small v in SetGameEndCameraFieldOfview, although the matching
    // field is spelled GameEndCameraFieldOfView. Changing the case of a string changes the
    // registered name.
    registry.Add<GameManager>("GameManager")
        .Field("FrameRate", &GameManager::FrameRate)
        .Field("StartTime", &GameManager::StartTime)
        .Field("IsGameStartWithTap", &GameManager::IsGameStartWithTap)
        .Field("EndTime", &GameManager::EndTime)
        .Field("GameEndPosition", &GameManager::GameEndPosition)
        .Field("GameEndLookPosition", &GameManager::GameEndLookPosition)
        .Field("GameEndCameraPosition", &GameManager::GameEndCameraPosition)
        .Field("GameEndCameraFieldOfView", &GameManager::GameEndCameraFieldOfView)
        .Field("vistarigVirtualCamera", &GameManager::vistarigVirtualCamera)
        .Field("StatusChangeTime", &GameManager::StatusChangeTime)
        .Field("YouWinEffect", &GameManager::YouWinEffect)
        .Signal("OnGameStarted", &GameManager::OnGameStarted)
        .Signal("OnGameEnded", &GameManager::OnGameEnded)
        .Signal("OnGameEndedInvoked", &GameManager::OnGameEndedInvoked)
        .Signal("OnGameEndingEventStarted", &GameManager::OnGameEndingEventStarted)
        .Signal("OnGameEndingEventCompleted", &GameManager::OnGameEndingEventCompleted)
        .Signal("OnGameWin", &GameManager::OnGameWin)
        .Signal("OnGameWinSet", &GameManager::OnGameWinSet)
        .Signal("OnGameLose", &GameManager::OnGameLose)
        .Signal("OnMainCharacterSet", &GameManager::OnMainCharacterSet)
        .Operation("StartGameInvoker", &GameManager::StartGameInvoker)
        .Operation("StartGame", &GameManager::StartGame)
        .Operation("EndGameInvoker", &GameManager::EndGameInvoker)
        .Operation("EndGame", &GameManager::EndGame)
        .Operation("StartGameEndingEvent", &GameManager::StartGameEndingEvent)
        .Operation("EndGameEndingEventInvoker", &GameManager::EndGameEndingEventInvoker)
        .Operation("EndGameEndingEvent", &GameManager::EndGameEndingEvent)
        .Operation("SetIsGameWon", &GameManager::SetIsGameWon)
        .Operation("SetIsGameWonAsWin", &GameManager::SetIsGameWonAsWin)
        .Operation("SetIsGameWonAsLose", &GameManager::SetIsGameWonAsLose)
        .Operation("SetIsGameStartedTrue", &GameManager::SetIsGameStartedTrue)
        .Operation("SetIsGameStartedFalse", &GameManager::SetIsGameStartedFalse)
        .Operation("SetMainCharacter", &GameManager::SetMainCharacter)
        .Operation("SetGameEndLookPosition", &GameManager::SetGameEndLookPosition)
        .Operation("SetGameEndCameraPosition", &GameManager::SetGameEndCameraPosition)
        .Operation("SetGameEndCameraFieldOfview", &GameManager::SetGameEndCameraFieldOfview);
    // Die is also what Obstacle calls on contact, so an invocation by name and a collision go
    // through the same method.
    registry.Add<Car>("Car")
        .Field("Rotator", &Car::Rotator)
        .Signal("OnDie", &Car::OnDie)
        .Operation("Die", &Car::Die)
        .Operation("StartRotating", &Car::StartRotating);
    registry.Add<GameEnder>("GameEnder")
        .Field("EndPoint", &GameEnder::EndPoint)
        .Field("GoToEndPointTime", &GameEnder::GoToEndPointTime);
    // Nothing is chained here or for Obstacle below: these two have a registered type name but no
    // settings, signals or operations.
    registry.Add<GameEndingEventStarter>("GameEndingEventStarter");
    registry.Add<Obstacle>("Obstacle");
    RegisterGameStatusManager(registry);
    // The three operations are the public ways to load a scene. They end in LoadLevel, which is
    // private and takes a number, so through these names a caller can only reach the current, the
    // next or the saved level.
    registry.Add<LevelManager>("LevelManager")
        .Field("NextScene", &LevelManager::NextScene)
        .Field("CurrentScene", &LevelManager::CurrentScene)
        .Field("StartFromLastLeftLevel", &LevelManager::StartFromLastLeftLevel)
        .Field("GameEndingOffset", &LevelManager::GameEndingOffset)
        .Operation("RestartLevel", &LevelManager::RestartLevel)
        .Operation("NextLevel", &LevelManager::NextLevel)
        .Operation("OpenLastLeftLevel", &LevelManager::OpenLastLeftLevel);
    // Score is not registered as a field. By name it can only be changed through the operations,
    // which raise OnScoreChanged; a direct write would leave the displayed text behind the value.
    registry.Add<ScoreManager>("ScoreManager")
        .Signal("OnScoreChanged", &ScoreManager::OnScoreChanged)
        .Signal("OnScoreIncreased", &ScoreManager::OnScoreIncreased)
        .Operation("ResetScore", &ScoreManager::ResetScore)
        .Operation("SetScore", &ScoreManager::SetScore)
        .Operation("IncreaseScore", &ScoreManager::IncreaseScore);
}

}  // namespace game
