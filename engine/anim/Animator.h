#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class TypeRegistry;

/// An animation state machine on its object. This minimal form has no states of its own: it
/// accepts every request to play a state, remembers the state asked for and moves nothing
/// (a valid animator with no states). Requests to an inactive or disabled animator are ignored.
class Animator : public Component {
public:
    static void Register(TypeRegistry& registry);

    /// Plays the state called `state` (on `layer`, default 0). False when ignored.
    bool Play(std::string_view state, std::optional<int> layer = std::nullopt);
    /// `Play` without a layer, for bindings by name.
    void PlayState(std::string state) { Play(state); }
    /// The state last played on layer 0 (empty before any).
    std::string CurrentState(int layer = 0) const;

    /// `states`: the current state's name per layer.
    void WriteState(nlohmann::json& state) const override;

private:
    std::string current_;
};

}  // namespace engine
