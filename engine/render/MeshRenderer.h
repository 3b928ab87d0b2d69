#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssetCodecs.h"

namespace engine {

struct Mat4;
class MeshFilter;
class TypeRegistry;

/// Draws the mesh of the MeshFilter on the same object with a list of materials: the first
/// entry is the base, every later entry a layer drawn over the same mesh, alpha blended, in
/// list order.
///
/// Shared and own materials: the list holds shared materials (scene assets, other renderers'
/// materials). `GetMaterial()` / `GetMaterials()` replace the entries they return by this
/// renderer's own instances (clones) the first time, and return the same instances from then
/// on, so tinting them changes this renderer only. The `GetShared...` readers never copy.
/// Whether an entry is this renderer's own depends only on where it came from: an instance this
/// renderer made (or was given through `SetMaterial`) stays its own while anything holds it,
/// so putting it back with any setter does not copy it again. A material that another renderer
/// made is shared for this one.
///
/// Scene setting: `"materials"`, a list of "materials" asset names. Instantiating an object
/// shares the original's list with the clone, which counts every entry as shared.
class MeshRenderer : public Component {
public:
    /// Registers "MeshRenderer" with its "materials" setting.
    static void Register(TypeRegistry& registry);

    /// The base material as this renderer's own instance (made on the first read); nullptr
    /// when the list is empty or starts with no material.
    std::shared_ptr<Material> GetMaterial();
    /// Makes `material` the base (the list grows to one entry when empty); it counts as this
    /// renderer's own, so the next `GetMaterial()` returns it as it is.
    void SetMaterial(std::shared_ptr<Material> material);
    /// Every entry as this renderer's own instance (each made on its first read).
    std::vector<std::shared_ptr<Material>> GetMaterials();
    /// Replaces the whole list. Entries this renderer made stay its own; others are copied on
    /// the next `GetMaterials()`.
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);

    /// The base material as it is drawn, without copying; nullptr when the list is empty.
    std::shared_ptr<Material> GetSharedMaterial() const;
    /// Makes `material` the base without taking it as own (the list grows to one entry when
    /// empty).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// The list as it is drawn, without copying. Entries may be null (drawn as nothing).
    const std::vector<std::shared_ptr<Material>>& GetSharedMaterials() const { return materials_; }
    /// Replaces the list (the same as `SetMaterials`).
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    /// Whether `material` is one of the instances this renderer made.
    bool IsOwnInstance(const std::shared_ptr<Material>& material) const;

    /// The world-space box around the mesh of the MeshFilter on this object, through the
    /// object's current pose; a zero-size box at the object's position without a mesh.
    Bounds GetBounds() const;
    /// The same through `localToWorld`, which the caller has just taken from the object's
    /// LocalToWorld() (a matrix from before the object moved gives the box from before).
    Bounds GetBounds(const Mat4& localToWorld) const;

    /// GetBounds(localToWorld) along world y alone, the same numbers bit for bit (a box's axes
    /// are worked out independently): `top` is its Max().y and `height` its Size().y. For code
    /// that needs only the box's height every physics step.
    struct VerticalExtent {
        float top = 0.0f;
        float height = 0.0f;
    };
    VerticalExtent GetVerticalExtent(const Mat4& localToWorld) const;
    /// The same with the object's first MeshFilter (or nullptr for none) handed in by a caller
    /// that keeps it, instead of looked up.
    VerticalExtent GetVerticalExtent(const Mat4& localToWorld, const MeshFilter* filter) const;

    /// `materials`: every entry as drawn, `{"name", "own", "color", "texture"}` (see
    /// RenderState.h); reading it makes no instance.
    void WriteState(nlohmann::json& state) const override;

private:
    std::shared_ptr<Material> OwnInstanceOf(std::size_t index);
    /// GetBounds through `localToWorld`, or through the object's own matrix for nullptr.
    Bounds WorldBounds(const Mat4* localToWorld) const;

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<std::weak_ptr<Material>> ownInstances_;
};

}  // namespace engine
