#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rgba.h"
#include "engine/render/Material.h"

namespace engine {
class Collider;
}

namespace game {

class AnimationController;
class MaterialController;

/// A material gate. The first object to enter it that carries a MaterialController gets the
/// gate's materials: with `ChangeInitialMaterial` the first one becomes the body's base (the
/// stickers stay); otherwise earlier stickers are cleared and every material is laid on as a
/// sticker, so a gate of n stickers raises OnMaterialAdded n + 1 times. The gate acts once.
class MaterialChanger : public engine::Component {
public:
    /// The gate's materials, in order.
    std::vector<std::shared_ptr<engine::Material>> AddingSticker;
    bool ChangeInitialMaterial = false;
    /// Tint the gate's (shared) materials at creation: every renderer that draws them shows it.
    bool SetMaterialColor = false;
    engine::Rgba MaterialColor = engine::Rgba::White();
    /// The gate's own animation; optional (without it the materials still change).
    engine::Ref<AnimationController> Animation;

    /// The controller met at the first accepted contact.
    engine::Ref<MaterialController> controller;

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void SetMaterialColors();
    /// Plays the gate's "Show", when it has an animation.
    void PlayShow();
    /// Hands the gate's materials to `controller`.
    void AddAllMaterialstoCar();
};

}  // namespace game
