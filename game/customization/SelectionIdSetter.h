#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace game {

class ColorChanger;

/// A color gate's choice: before the first frame it registers the gate's paint color under
/// `SelectionId` (when the gate has a ColorChanger and `AddToSelectionId` is set); the car's
/// first contact chooses that id unless a gate chose before, and removes this component.
class SelectionIdSetter : public engine::Component {
public:
    std::int32_t SelectionId = 0;
    bool AddToSelectionId = true;
    /// The ColorChanger on this object, found before the first frame.
    engine::Ref<ColorChanger> Changer;

    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void AddSelection();
};

}  // namespace game
