#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/behaviours/Point.h"
#include "game/support/Enums.h"

namespace game {

/// A trigger volume that snaps the listed axes of the first entering `Point`'s world position
/// to those of `Positioning` (this object when not set), once, then removes itself.
class PointPositioner : public engine::Component {
public:
    engine::Ref<engine::SceneObject> Positioning;
    std::vector<Enums::Axises> Axises;

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<Point> point;
};

}  // namespace game
