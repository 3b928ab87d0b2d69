#include "engine/render/MeshFilter.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

void MeshFilter::Register(TypeRegistry& registry) {
    registry.Add<MeshFilter>("MeshFilter").Field("mesh", &MeshFilter::sharedMesh_);
}

std::shared_ptr<Mesh> MeshFilter::GetMesh() {
    if (!sharedMesh_) return nullptr;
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

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    sharedMesh_ = std::move(mesh);
    ownMesh_.reset();
}

}  // namespace engine
