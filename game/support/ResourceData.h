#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Scene;
}

namespace game {

/// A process-wide list of loaded template objects, searched by name before the game's
/// resources. Nothing in the game fills the list or calls GetResource; it is kept for tools.
class ResourceData {
public:
    /// Absent until the first GetResource creates it empty.
    static std::optional<std::vector<engine::Ref<engine::SceneObject>>> LoadedResources;

    /// The first live entry of LoadedResources named exactly `id` (ordinal, case-sensitive, clone
    /// marks not cleaned); else the template that the game's resources hold under `path`, which
    /// here are the templates of `scene` (matched by id, then by name); else nothing. The
    /// template found in the resources is not added to the list.
    static engine::Ref<engine::SceneObject> GetResource(std::string_view id, std::string_view path,
                                                        const engine::Scene& scene);
};

}  // namespace game
