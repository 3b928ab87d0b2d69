#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

/// Moves its object under another parent once, keeping its world pose: under `Parent` (the
/// scene root when empty) at creation, or, with `SetParentAsGameManager`, under the
/// GameManager's object before the first frame (left alone when there is no GameManager).
class SetParent : public engine::Component {
public:
    // Settings.
    engine::Ref<engine::SceneObject> Parent;
    bool SetParentAsGameManager = true;

    void OnCreate() override;
    void OnStart() override;
};

}  // namespace game
