#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rgba.h"
#include "engine/render/MeshRenderer.h"

namespace game {

/// Paints a pick-up in the color of its selection id and adds its point when it is collected.
/// It shows SelectionManager's DefaultColor until the level starts, then the color registered
/// for `Id`, repainted at every choice of an id (the chosen id does not change which color).
class MaterialsSelectionColorIdSetter : public engine::Component {
public:
    std::int32_t Id = 0;
    /// The MeshRenderer on this object, found before the first frame.
    engine::Ref<engine::MeshRenderer> Renderer;

    void OnStart() override;

    /// One point for `Id` in SelectionManager.
    void IncreaseSelection();

private:
    void SetColorToId();
    void SetColorDefault();
    void SetColor(engine::Rgba color);
};

}  // namespace game
