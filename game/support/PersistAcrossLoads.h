#pragma once

#include "engine/core/Component.h"

namespace game {

/// Keeps its object (moved to the scene root) alive when another scene loads; managers on it
/// stay registered across levels.
class PersistAcrossLoads : public engine::Component {
public:
    void OnStart() override;
};

}  // namespace game
