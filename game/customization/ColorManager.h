#pragma once

#include <memory>

#include "engine/core/Manager.h"
#include "engine/render/Material.h"

namespace game {

/// Per-scene manager that holds the one base material a paint target may take on before its
/// first coloring (see ColorController::IsBaseMaterialAttached).
class ColorManager : public engine::Manager<ColorManager> {
public:
    /// Optional; without it no paint target swaps its material.
    std::shared_ptr<engine::Material> BaseMaterial;
};

}  // namespace game
