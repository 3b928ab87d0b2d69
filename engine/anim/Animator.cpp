#include "engine/anim/Animator.h"

#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"

namespace engine {

void Animator::Register(TypeRegistry& registry) {
    registry.Add<Animator>("Animator").Operation("PlayState", &Animator::PlayState);
}

bool Animator::Play(std::string_view state, std::optional<int> layer) {
    if (!IsActiveAndEnabled()) return false;
    if (layer.value_or(0) == 0) current_ = std::string(state);
    return true;
}

std::string Animator::CurrentState(int layer) const { return layer == 0 ? current_ : std::string(); }

void Animator::WriteState(nlohmann::json& state) const {
    state["states"] = nlohmann::json::array({current_});
}

}  // namespace engine
