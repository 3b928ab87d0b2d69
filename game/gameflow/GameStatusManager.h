#pragma once

#include <vector>

#include "engine/core/Manager.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

/// Shows and hides scene objects at the five moments of a level's life (set-up, start, end,
/// win, loss) from lists the level designer fills in: one list to switch off and one to
/// switch on per moment.
///
/// It has no triggers of its own: LevelManager runs the set-up pair and GameManager's
/// subscriptions run the others. Each pair deactivates first, except at the end, where
/// activation comes first. Win and loss run from inside the end signal ahead of the end pair,
/// so an object switched on at a win and off at the end ends up off.
class GameStatusManager : public engine::Manager<GameStatusManager> {
public:
    using ObjectList = std::vector<engine::Ref<engine::SceneObject>>;

    // Settings; any list may be empty. Missing entries are skipped.
    ObjectList SceneObjectsToDeactivateOnSceneStarted;
    ObjectList SceneObjectsToActivateOnSceneStarted;
    ObjectList SceneObjectsToDeactivateOnStart;
    ObjectList SceneObjectsToActivateOnStart;
    ObjectList SceneObjectsToDeactivateOnEnd;
    ObjectList SceneObjectsToActivateOnEnd;
    ObjectList SceneObjectsToDeactivateOnWin;
    ObjectList SceneObjectsToActivateOnWin;
    ObjectList SceneObjectsToDeactivateOnLose;
    ObjectList SceneObjectsToActivateOnLose;

    void DeactivateObjectsOnSceneStarted();
    void ActivateObjectsOnSceneStarted();
    void DeactivateObjectsOnStart();
    void ActivateObjectsOnStart();
    void DeactivateObjectsOnEnd();
    void ActivateObjectsOnEnd();
    void DeactivateObjectsOnWin();
    void ActivateObjectsOnWin();
    void DeactivateObjectsOnLose();
    void ActivateObjectsOnLose();
};

}  // namespace game
