#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rgba.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class Collider;
}

namespace game {

class ColorController;

/// A paint gate. At creation it tints its own particle effects in the paint color; the first
/// object to enter it that carries ColorControllers gets every one of them painted (each its
/// own routine), and then the gate is destroyed unless `DestroyOnColored` is off. The
/// paintings go on without the gate.
class ColorChanger : public engine::Component {
public:
    engine::Rgba ChangeColorTo = engine::Rgba::White();
    /// The gate's effects, tinted at creation; optional.
    std::vector<engine::Ref<engine::ParticleSystem>> ParticleSystem;
    /// True: paint columns (the band moves along x); false: rows (along y).
    bool KeepYColoringStable = false;
    bool DestroyOnColored = true;

    /// The controllers met at the first accepted contact; non-empty means the gate has acted.
    std::vector<engine::Ref<ColorController>> colorController;

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// Every particle system of `ParticleSystem` starts its particles in ChangeColorTo.
    void SetParticleSystemColors();

    /// `painted`: how many controllers the gate started.
    void WriteState(nlohmann::json& state) const override;
};

}  // namespace game
