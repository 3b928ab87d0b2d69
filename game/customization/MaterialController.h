#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {

/// Knows the car body's renderers and the base material each had at creation; material gates
/// (MaterialChanger) lay stickers over them as extra layers or swap their base.
///
/// Every operation raises OnMaterialAdded after it has changed the renderers.
class MaterialController : public engine::Component {
public:
    /// The body's renderers.
    std::vector<engine::Ref<engine::MeshRenderer>> Mesh;
    /// Per renderer of Mesh, its own first material instance as it was at creation.
    std::vector<std::shared_ptr<engine::Material>> InitialMaterial;
    engine::Signal OnMaterialAdded;

    void OnCreate() override;

    /// Every renderer draws its initial material alone (all layers removed).
    void SetInitialMaterialOnly();
    /// Every renderer gets `material` as one more layer; nothing without a material.
    void AddMaterialToMesh(std::shared_ptr<engine::Material> material);
    /// Every renderer's base becomes `material`, its layers stay; nothing without a material.
    void ChangeInitialMaterial(std::shared_ptr<engine::Material> material);

    /// `materials`: per renderer of Mesh, the names of the materials it draws, base first.
    void WriteState(nlohmann::json& state) const override;

private:
    void InitializeMeshes();
    void SetMaterials(std::shared_ptr<engine::Material> material, std::size_t Index,
                      bool SetMaterialsAsInitialMaterial, bool ChangeOnlyInitialMaterial);
};

}  // namespace game
