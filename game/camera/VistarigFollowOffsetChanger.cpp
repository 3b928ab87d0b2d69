#include "game/camera/VistarigFollowOffsetChanger.h"

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"

namespace game {

void VistarigFollowOffsetChanger::OnTriggerEnter(engine::Collider& other) {
    // Acts once: after the first contact it is on its way out, even while still alive.
    if (controller || IsDestroyPending()) return;
    controller = other.Owner().GetComponent<VistarigFollowOffsetController>();
    if (!controller) return;
    controller->SetNewOffset(Target, Speed);
    GetScene().Destroy(*this);
}

void VistarigFollowOffsetChanger::WriteState(nlohmann::json& state) const {
    state["controller"] = controller ? nlohmann::json{{"ref", controller->Owner().FileId()}}
                                     : nlohmann::json(nullptr);
}

}  // namespace game
