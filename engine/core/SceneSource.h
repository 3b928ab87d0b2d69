#pragma once

#include <memory>
#include <string>

namespace engine {

class Engine;
class Scene;

/// Where scenes come from by name. The file-backed source lives in engine/scene.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    /// Builds the scene called `name` for `engine`, fully, or throws SceneLoadError.
    /// Nothing of a failed load reaches the engine.
    virtual std::unique_ptr<Scene> Load(Engine& engine, const std::string& name) = 0;
    /// True when a scene called `name` is there to be loaded (it may still fail to load).
    virtual bool Has(const std::string& name) const = 0;
};

}  // namespace engine
