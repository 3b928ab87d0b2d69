/*
 * Ownership is a pointer comparison: the drawn mesh is the filter's own while `ownMesh_` points to
 * it.
 */
#include "engine/render/MeshFilter.h"

#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderState.h"

namespace engine {

void MeshFilter::Register(TypeRegistry& registry) {
    registry.Add<MeshFilter>("MeshFilter").Field("mesh", &MeshFilter::sharedMesh_);
}

std::shared_ptr<Mesh> MeshFilter::GetMesh() {
    if (!sharedMesh_) return nullptr;
    // An empty or expired `ownMesh_` locks to null, so it differs and a copy is made.
    if (ownMesh_.lock() != sharedMesh_) {
        sharedMesh_ = sharedMesh_->Clone();
        ownMesh_ = sharedMesh_;
    }
    return sharedMesh_;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    sharedMesh_ = std::move(mesh);
    ownMesh_ = sharedMesh_;
}

void MeshFilter::WriteState(nlohmann::json& state) const {
    state["mesh"] = DescribeMesh(sharedMesh_.get(), HasOwnMesh());
}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    sharedMesh_ = std::move(mesh);
    // Without this, re-sharing a mesh the filter owned would make GetMesh() skip the copy.
    ownMesh_.reset();
}

}  // namespace engine
