/*
 * Holds a renderer's material list, cloning shared entries only when someone asks for an instance
 * to change, and computes the mesh's world bounds. Reads of own materials go through
 * OwnInstanceOf, which swaps the clone into materials_, so shared readers see it from then on.
 * Ownership lives apart from the list in ownInstances_, whose weak pointers keep no material
 * alive. WorldBounds and GetVerticalExtent do the same arithmetic in two forms, so a change to one
 * needs the matching change in the other.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Float4.h"
#include "engine/math/Mat4.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderState.h"

namespace engine {

void MeshRenderer::Register(TypeRegistry& registry) {
    registry.Add<MeshRenderer>("MeshRenderer").Field("materials", &MeshRenderer::materials_);
}

bool MeshRenderer::IsOwnInstance(const std::shared_ptr<Material>& material) const {
    // An expired weak pointer locks to null, so without this check a null material would match any
    // dead entry below.
    if (!material) return false;
    return std::any_of(ownInstances_.begin(), ownInstances_.end(),
                       [&](const std::weak_ptr<Material>& own) { return own.lock() == material; });
}

std::shared_ptr<Material> MeshRenderer::OwnInstanceOf(std::size_t index) {
    // A reference, so the assignment below replaces the list's entry itself; `index` must be below
    // materials_.size().
    std::shared_ptr<Material>& entry = materials_[index];
    if (!entry || IsOwnInstance(entry)) return entry;
    // Forget instances nobody holds any more before adding one, so the list stays short.
    std::erase_if(ownInstances_, [](const std::weak_ptr<Material>& own) { return own.expired(); });
    entry = entry->Clone();
    ownInstances_.push_back(entry);
    return entry;
}

std::shared_ptr<Material> MeshRenderer::GetMaterial() {
    return materials_.empty() ? nullptr : OwnInstanceOf(0);
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    // Must come before the move below, which leaves `material` null. The ownership check keeps an
    // instance from being listed twice.
    if (material && !IsOwnInstance(material)) ownInstances_.push_back(material);
    SetSharedMaterial(std::move(material));
}

std::vector<std::shared_ptr<Material>> MeshRenderer::GetMaterials() {
    // Called for its effect on materials_. Each slot is cloned separately: a shared material
    // sitting in slots 0 and 1 ends up as two different instances.
    for (std::size_t i = 0; i < materials_.size(); ++i) OwnInstanceOf(i);
    return materials_;
}

void MeshRenderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    // ownInstances_ stays untouched, which is how an instance put back through here is still
    // recognised as own.
    materials_ = std::move(materials);
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    SetMaterials(std::move(materials));
}

std::shared_ptr<Material> MeshRenderer::GetSharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
    } else {
        materials_.front() = std::move(material);
    }
}

void MeshRenderer::WriteState(nlohmann::json& state) const {
    nlohmann::json materials = nlohmann::json::array();
    for (const std::shared_ptr<Material>& material : materials_) {
        materials.push_back(DescribeMaterial(material.get(), IsOwnInstance(material)));
    }
    state["materials"] = std::move(materials);
}

Bounds MeshRenderer::GetBounds() const {
    return WorldBounds(nullptr);
}

Bounds MeshRenderer::GetBounds(const Mat4& localToWorld) const {
    return WorldBounds(&localToWorld);
}

MeshRenderer::VerticalExtent MeshRenderer::GetVerticalExtent(const Mat4& localToWorld) const {
    return GetVerticalExtent(localToWorld, Owner().GetComponent<MeshFilter>());
}

MeshRenderer::VerticalExtent MeshRenderer::GetVerticalExtent(const Mat4& localToWorld,
                                                             const MeshFilter* filter) const {
    const SceneObject& object = Owner();
    // Adding +0 turns a y of -0 into +0, as centre plus a zero extent would.
    if (!filter || !filter->GetSharedMesh()) return {object.Position().y + 0.0f, 0.0f};
    const Bounds local = filter->GetSharedMesh()->GetBounds();
    Vec3 lo = local.Min(), hi = local.Max();
    // Mat4::TransformPoint's y and w (with its projective divide) for the eight corners of
    // WorldBounds, corner k in lane k % 4 of the half for z = (k & 4 ? hi : lo).z.
    const Mat4& m = localToWorld;
    // Lanes 0 to 3 hold (lo, lo), (hi, lo), (lo, hi) and (hi, hi), matching bits 1 and 2 of the
    // corner number in WorldBounds.
    const Float4 x{lo.x, hi.x, lo.x, hi.x}, y{lo.y, lo.y, hi.y, hi.y};
    auto cornersY = [&](float z) {
        Float4 world = Splat(m.At(1, 0)) * x + Splat(m.At(1, 1)) * y + Splat(m.At(1, 2)) * z +
                       Splat(m.At(1, 3));
        Float4 w = Splat(m.At(3, 0)) * x + Splat(m.At(3, 1)) * y + Splat(m.At(3, 2)) * z +
                   Splat(m.At(3, 3));
        Mask4 divide = (w != 0.0f) & (w != 1.0f);
        // The inner Select puts 1 in the lanes that are not divided, so a w of 0 never becomes a
        // divisor; the outer one keeps their undivided value.
        return Select(divide, world / Select(divide, w, Splat(1.0f)), world);
    };
    const Float4 corners[2] = {cornersY(lo.z), cornersY(hi.z)};
    // Bounds::Encapsulate on y: through the centre and half extent after every corner.
    float center = corners[0][0], extent = 0.0f;
    // Centre 2, extent 0 and a corner at 6 give low 2, high 6, so centre 4, extent 2. Centre and
    // extent are rounded at every step, so the corner order affects the last bits.
    auto encapsulate = [&center, &extent](float cornerY) {
        float low = std::min(center - extent, cornerY), high = std::max(center + extent, cornerY);
        center = (low + high) * 0.5f;
        extent = (high - low) * 0.5f;
    };
    // Written out, so that each corner comes straight from its lane.
    encapsulate(corners[0][1]);
    encapsulate(corners[0][2]);
    encapsulate(corners[0][3]);
    encapsulate(corners[1][0]);
    encapsulate(corners[1][1]);
    encapsulate(corners[1][2]);
    encapsulate(corners[1][3]);
    return {center + extent, extent * 2.0f};
}

Bounds MeshRenderer::WorldBounds(const Mat4* localToWorld) const {
    const SceneObject& object = Owner();
    const MeshFilter* filter = object.GetComponent<MeshFilter>();
    if (!filter || !filter->GetSharedMesh()) return {object.Position(), Vec3::Zero()};
    const Bounds local = filter->GetSharedMesh()->GetBounds();
    const Mat4 toWorld = localToWorld ? *localToWorld : object.LocalToWorld();
    Vec3 lo = local.Min(), hi = local.Max();
    // Starts as a point at corner 0, so that nothing but the corners shapes the box.
    Bounds world{toWorld.TransformPoint(lo), Vec3::Zero()};
    for (int corner = 1; corner < 8; ++corner) {
        // Each bit picks one axis: corner 5 (binary 101) is hi.x, lo.y, hi.z. All eight are needed
        // because a rotation can make any of them the outermost.
        Vec3 point{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        world.Encapsulate(toWorld.TransformPoint(point));
    }
    return world;
}

}  // namespace engine
