#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderAssetCodecs.h"

namespace engine {

class TypeRegistry;

/// Holds the mesh that the MeshRenderer on the same object draws.
///
/// Shared and own meshes: the shared mesh may be used by many filters (a scene asset, a
/// primitive). `GetMesh()` gives this filter its own copy of the shared mesh the first time it
/// is called and returns that copy from then on, so editing it changes this filter only.
/// `GetSharedMesh()` never copies: editing what it returns changes every filter that shares it.
///
/// Scene setting: `"mesh"`, a "meshes" asset name or a primitive name (`"cube"`).
/// Instantiating an object shares the original's mesh (its own copy included) with the clone,
/// which counts it as shared and copies it on its first `GetMesh()`.
class MeshFilter : public Component {
public:
    /// Registers "MeshFilter" with its "mesh" setting.
    static void Register(TypeRegistry& registry);

    /// This filter's own mesh: a copy of the shared mesh made on the first call (nullptr when
    /// there is no mesh). The copy becomes the shared mesh of this filter as well.
    std::shared_ptr<Mesh> GetMesh();
    /// Makes `mesh` this filter's own mesh: later `GetMesh()` calls return it without copying.
    void SetMesh(std::shared_ptr<Mesh> mesh);

    /// The mesh as it is drawn, without copying. May be null.
    const std::shared_ptr<Mesh>& GetSharedMesh() const { return sharedMesh_; }
    /// Draws `mesh`, shared: the next `GetMesh()` makes a copy of it.
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    /// Whether the mesh drawn is this filter's own copy.
    bool HasOwnMesh() const { return sharedMesh_ && ownMesh_.lock() == sharedMesh_; }

    /// `mesh`: `{"name", "own", "vertexCount", "bounds"}` of the mesh as drawn (see
    /// RenderState.h), or null; reading it makes no copy.
    void WriteState(nlohmann::json& state) const override;

private:
    std::shared_ptr<Mesh> sharedMesh_;
    std::weak_ptr<Mesh> ownMesh_;  // the mesh this filter may edit without copying
};

}  // namespace engine
