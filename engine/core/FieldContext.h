#pragma once

#include <memory>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace engine {

class EngineObject;
class SceneObject;

/// What a setting reader may ask of the scene being loaded. Implemented by the scene loader.
class FieldReadContext {
public:
    virtual ~FieldReadContext() = default;
    /// The object with this id in the scene file (or its includes); nullptr when none.
    virtual SceneObject* FindObject(std::string_view id) = 0;
    /// The template object with this id; nullptr when none.
    virtual SceneObject* FindTemplate(std::string_view id) = 0;
    /// The asset of this kind ("materials", "meshes", ...) and name; nullptr when none.
    virtual std::shared_ptr<void> FindAsset(std::string_view kind, std::string_view name) = 0;
};

/// Maps originals to copies while a hierarchy is instantiated, so that references inside the
/// copied hierarchy point into the copy.
class FieldCopyContext {
public:
    void Map(const EngineObject* original, EngineObject* copy) { copies_[original] = copy; }
    /// The copy of `original`, or nullptr when it lies outside the copied hierarchy.
    EngineObject* CopyOf(const EngineObject* original) const {
        auto found = copies_.find(original);
        return found == copies_.end() ? nullptr : found->second;
    }

private:
    std::unordered_map<const EngineObject*, EngineObject*> copies_;
};

}  // namespace engine
