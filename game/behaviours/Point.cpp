#include "game/behaviours/Point.h"

#include <nlohmann/json.hpp>

namespace game {

void Point::OnCreate() {
    FirstChildren.clear();
    for (engine::SceneObject* child : Owner().Children()) FirstChildren.emplace_back(child);
}

void Point::SetFirstChildrenParent(engine::Ref<engine::SceneObject> parent) {
    // A copy: re-parenting under this object would otherwise not change the list, but a
    // caller passing one of the children must not see it shift under the loop either.
    std::vector<engine::Ref<engine::SceneObject>> children = FirstChildren;
    for (const engine::Ref<engine::SceneObject>& child : children) {
        if (child) child->SetParent(parent.Get(), true);
    }
}

void Point::SetFirstChildrenParentasThis() { SetFirstChildrenParent(&Owner()); }

void Point::WriteState(nlohmann::json& state) const {
    nlohmann::json children = nlohmann::json::array();
    for (const auto& child : FirstChildren) children.push_back(child ? nlohmann::json(child->FileId()) : nullptr);
    state["FirstChildren"] = std::move(children);
}

}  // namespace game
