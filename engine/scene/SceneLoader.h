#pragma once

#include <memory>
#include <string>

#include "engine/core/SceneSource.h"
#include "engine/platform/FileAccess.h"

namespace engine {

class Engine;
class Scene;
class TypeRegistry;

/// Builds scenes from JSON scene files (format 1, see the README for the whole format).
///
/// A load is all or nothing: every problem (bad JSON, unknown component type or field, wrong
/// value type, dangling reference, duplicate id, bad include) throws SceneLoadError naming
/// the file, the JSON path and the problem, and nothing of the scene reaches the engine.
/// The returned scene holds its objects staged; Engine::SwitchToScene activates them.
class SceneLoader {
public:
    /// `files` is the levels folder: scene files are `<name>.json` in it, includes and asset
    /// files are named relative to it, and every one of them is read through it.
    SceneLoader(TypeRegistry& registry, std::shared_ptr<const FileAccess> files);
    /// The levels folder `directory` of the real file system ("" is the working folder).
    SceneLoader(TypeRegistry& registry, std::string directory);

    /// Loads `<name>.json` of the levels folder; the name must pass IsValidSceneName.
    std::unique_ptr<Scene> LoadFile(Engine& engine, const std::string& name) const;
    /// True when `name` passes IsValidSceneName and `<name>.json` is a file of the levels folder.
    bool HasFile(const std::string& name) const;
    /// Loads a scene from JSON text; `label` names it in error messages and becomes its name.
    std::unique_ptr<Scene> LoadText(Engine& engine, const std::string& text,
                                    const std::string& label) const;

    const FileAccess& Files() const { return *files_; }

private:
    TypeRegistry* registry_;
    std::shared_ptr<const FileAccess> files_;
};

/// The engine's scene source backed by a levels folder.
class FileSceneSource : public SceneSource {
public:
    FileSceneSource(TypeRegistry& registry, std::shared_ptr<const FileAccess> files)
        : loader_(registry, std::move(files)) {}
    FileSceneSource(TypeRegistry& registry, std::string directory)
        : loader_(registry, std::move(directory)) {}
    std::unique_ptr<Scene> Load(Engine& engine, const std::string& name) override {
        return loader_.LoadFile(engine, name);
    }
    bool Has(const std::string& name) const override { return loader_.HasFile(name); }
    const SceneLoader& Loader() const { return loader_; }

private:
    SceneLoader loader_;
};

}  // namespace engine
