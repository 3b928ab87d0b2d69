/*
 * Finds a resource object by name, preferring entries already listed over the templates of the
 * given scene.
 */
#include "game/support/ResourceData.h"

#include "engine/core/Scene.h"

namespace game {

std::optional<std::vector<engine::Ref<engine::SceneObject>>> ResourceData::LoadedResources;

engine::Ref<engine::SceneObject> ResourceData::GetResource(std::string_view id, std::string_view path,
                                                           const engine::Scene& scene) {
    if (!LoadedResources) LoadedResources.emplace();
    for (const auto& resource : *LoadedResources) {
        if (resource && resource->Name() == id) return resource;
    }
    engine::SceneObject* stored = scene.FindById(path);
    // An object found by id that is no template is passed over, and the name search still runs.
    if (stored && stored->IsTemplate()) return stored;
    return scene.FindTemplateByName(path);
}

}  // namespace game
