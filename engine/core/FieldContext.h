#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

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
/// copied hierarchy point into the copy. A flat list sorted on the first look-up: a clone maps
/// everything first and looks up after, and most clones are a few objects, made by the
/// thousand while a scene loads.
class FieldCopyContext {
public:
    /// Mapping an original again replaces its copy.
    void Map(const EngineObject* original, EngineObject* copy) {
        copies_.push_back({original, copy});
        sorted_ = false;
    }
    /// The copy of `original`, or nullptr when it lies outside the copied hierarchy.
    EngineObject* CopyOf(const EngineObject* original) const {
        if (!sorted_) {
            // Stable, so among entries for one original the last mapped comes last.
            std::stable_sort(copies_.begin(), copies_.end(), [](const Entry& a, const Entry& b) {
                return std::less<const EngineObject*>()(a.first, b.first);
            });
            sorted_ = true;
        }
        auto after = std::upper_bound(copies_.begin(), copies_.end(), original,
                                      [](const EngineObject* key, const Entry& entry) {
                                          return std::less<const EngineObject*>()(key, entry.first);
                                      });
        if (after == copies_.begin() || std::prev(after)->first != original) return nullptr;
        return std::prev(after)->second;
    }

private:
    using Entry = std::pair<const EngineObject*, EngineObject*>;
    mutable std::vector<Entry> copies_;
    mutable bool sorted_ = true;
};

}  // namespace engine
