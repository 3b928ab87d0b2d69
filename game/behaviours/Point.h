#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

/// Marks a moving object (the car) that track triggers act on, and remembers its direct
/// children at creation so they can later be put back under it or under another parent.
class Point : public engine::Component {
public:
    void OnCreate() override;
    void WriteState(nlohmann::json& state) const override;

    /// Re-parents every recorded child still alive, in order, under `parent` (the scene root
    /// when null), keeping each one's world pose.
    void SetFirstChildrenParent(engine::Ref<engine::SceneObject> parent);
    /// The same, under this point's own object.
    void SetFirstChildrenParentasThis();

    const std::vector<engine::Ref<engine::SceneObject>>& GetFirstChildren() const { return FirstChildren; }

private:
    std::vector<engine::Ref<engine::SceneObject>> FirstChildren;
};

}  // namespace game
