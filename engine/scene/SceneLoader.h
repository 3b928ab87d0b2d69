#pragma once

#include <memory>
#include <string>

#include "engine/core/SceneSource.h"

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
    /// `directory` is the levels folder: scene files are `<directory>/<name>.json`, includes
    /// and asset files are relative to it.
    SceneLoader(TypeRegistry& registry, std::string directory);

    /// Loads `<directory>/<name>.json`; the name must pass IsValidSceneName.
    std::unique_ptr<Scene> LoadFile(Engine& engine, const std::string& name) const;
    /// True when `name` passes IsValidSceneName and `<directory>/<name>.json` is a file.
    bool HasFile(const std::string& name) const;
    /// Loads a scene from JSON text; `label` names it in error messages and becomes its name.
    std::unique_ptr<Scene> LoadText(Engine& engine, const std::string& text,
                                    const std::string& label) const;

    const std::string& Directory() const { return directory_; }

private:
    TypeRegistry* registry_;
    std::string directory_;
};

/// The engine's scene source backed by a levels folder.
class FileSceneSource : public SceneSource {
public:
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
