/*
 * Turns a scene file and its includes into a Scene, or fails with one SceneLoadError that names
 * the file and the JSON path. A load first gathers all documents, then passes over them in turn:
 * physics, assets, templates and their component settings, placed objects and theirs, and last the
 * staging of the roots. Component settings are queued while objects are built and read afterwards,
 * so they can refer to objects that come later or from another file. The queue points into the
 * parsed documents and kept paths, which the load job therefore owns until it ends.
 */
#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <new>
#include <set>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoadError.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/DiskFileAccess.h"
#include "engine/scene/ReservedKeys.h"
#include "engine/scene/SceneNames.h"

namespace engine {
namespace {

constexpr int kFormat = 1;
// The main file has depth 0, so a file at depth 16 can be read but cannot include another one.
constexpr int kMaxIncludeDepth = 16;
// Deeper hierarchies are almost certainly a broken or hostile file; the limit keeps every
// recursive walk of the hierarchy far from the end of the stack.
constexpr int kMaxHierarchyDepth = 128;
// Error messages stay one readable line however long the keys and values of the file are.
constexpr std::size_t kMaxMessageLength = 1000;
constexpr std::size_t kMaxPathKeyLength = 40;
constexpr std::size_t kMaxPathLength = 300;
// Physics settings the engine can run: a step from 1 ms to 1 s, gravity up to about 100 g.
constexpr float kMinFixedDeltaTime = 0.001f;
constexpr float kMaxFixedDeltaTime = 1.0f;
constexpr float kMaxGravity = 1000.0f;
// Farther than this from the origin 32-bit positions lose centimetres, and physics breaks.
constexpr float kMaxCoordinate = 1.0e6f;
constexpr float kMaxScale = 1.0e6f;

/// One parsed scene file and the name it is reported under.
struct Document {
    // The display name for error messages, not the name the file is opened by.
    std::string file;
    Json json;
};

/// Where a value sits in its file ("objects[3].components[0].speed"), kept as a chain of steps
/// and spelled out only when an error names it: a load of thousands of objects builds no path
/// text while nothing goes wrong. A step points at its parent step, so the parent must outlive
/// it; keys point into the parsed file or at literals.
struct JsonPath {
    const JsonPath* parent = nullptr;
    std::string_view key;  // a key of an object, or, for an index step, empty
    std::size_t index = 0;
    bool isIndex = false;

    static JsonPath Key(const JsonPath* parent, std::string_view key) {
        return JsonPath{parent, key, 0, false};
    }
    static JsonPath Index(const JsonPath* parent, std::size_t index) {
        return JsonPath{parent, {}, index, true};
    }
    /// The path as error messages show it; keys come from the file, so each is escaped and
    /// bounded and the path stays one readable line.
    std::string Text() const {
        // Steps link only towards the root, so they are collected leaf first and printed in
        // reverse. An index adds its brackets without a dot, while a key gets a dot unless it
        // starts the text.
        std::vector<const JsonPath*> chain;
        for (const JsonPath* step = this; step; step = step->parent) chain.push_back(step);
        std::string text;
        for (auto step = chain.rbegin(); step != chain.rend(); ++step) {
            if ((*step)->isIndex) {
                text += "[" + std::to_string((*step)->index) + "]";
            } else {
                if (!text.empty()) text += ".";
                text += OneLine((*step)->key, kMaxPathKeyLength);
            }
        }
        return text;
    }
};

/// Settings of one component, read once every object exists.
struct PendingFields {
    // Borrowed: by the time this is queued, the component belongs to its scene object.
    Component* component;
    const TypeInfo* type;
    const Json* entry;
    const Document* document;
    const JsonPath* path;  // kept alive by the load job
};

/// A JSON path shortened in the middle when it is very long: its start and its end say most.
std::string ShortPath(const std::string& path) {
    if (path.size() <= kMaxPathLength) return path;
    // With the limit of 300, the first and the last 150 characters stay around the dots.
    std::size_t keep = kMaxPathLength / 2;
    return path.substr(0, keep) + "..." + path.substr(path.size() - keep);
}

// These two overloads let AtPath take a finished string or a chain of steps; the chain is spelled
// out only after an exception was caught.
const std::string& PathText(const std::string& path) {
    return path;
}
std::string PathText(const JsonPath& path) {
    return path.Text();
}

/// The one way a load fails: file, JSON path and problem, in one bounded line.
[[noreturn]] void Fail(const std::string& file, const std::string& path,
                       const std::string& problem) {
    // An empty path stands for the file as a whole, so the message goes straight from the file
    // name to the problem.
    std::string where = path.empty() ? std::string() : ShortPath(path) + ": ";
    throw SceneLoadError(OneLine(file + ": " + where + problem, kMaxMessageLength));
}

[[noreturn]] void Fail(const Document& document, const std::string& path,
                       const std::string& problem) {
    Fail(document.file, path, problem);
}

[[noreturn]] void Fail(const Document& document, const JsonPath& path, const std::string& problem) {
    Fail(document.file, path.Text(), problem);
}

/// Runs one step of reading `path`: any exception it raises becomes a load error there.
template <class Path, class Step>
void AtPath(const std::string& file, const Path& path, Step&& step) {
    try {
        step();
    } catch (const SceneLoadError&) {
        // Such an error already names its own place, often a deeper one than `path`, so it passes
        // through unwrapped.
        throw;
    } catch (const std::bad_alloc&) {
        // bad_alloc is itself a std::exception, so its handler has to stand before the general
        // one.
        Fail(file, PathText(path), "out of memory while reading this value");
    } catch (const std::exception& error) {
        Fail(file, PathText(path), error.what());
    }
}

/// Keys come from the file: escaped and bounded, so paths stay one readable line.
std::string Join(const std::string& path, const std::string& key) {
    std::string shown = OneLine(key, kMaxPathKeyLength);
    return path.empty() ? shown : path + "." + shown;
}

/// True when every axis of `v` lies within -limit..limit.
bool Within(Vec3 v, float limit) {
    // NaN fails every comparison and infinity exceeds the limit, so both are refused along with
    // values that are too large.
    return std::abs(v.x) <= limit && std::abs(v.y) <= limit && std::abs(v.z) <= limit;
}

// The string counterpart of JsonPath::Index: "include" and 2 give "include[2]".
std::string Index(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

template <std::size_t N>
bool IsOneOf(std::string_view key, const std::array<std::string_view, N>& allowed) {
    return std::find(allowed.begin(), allowed.end(), key) != allowed.end();
}

template <std::size_t N>
void CheckKeys(const Document& document, const std::string& path, const Json& object,
               const std::array<std::string_view, N>& allowed) {
    for (const auto& [key, value] : object.items()) {
        // A misspelt key stops the load instead of being ignored and leaving a default in place.
        if (!IsOneOf(key, allowed)) Fail(document, Join(path, key), "unknown field " + Quoted(key));
    }
}

template <std::size_t N>
void CheckKeys(const Document& document, const JsonPath& path, const Json& object,
               const std::array<std::string_view, N>& allowed) {
    for (const auto& [key, value] : object.items()) {
        if (!IsOneOf(key, allowed)) {
            // The temporary step lives until Fail has spelled it out and thrown, so it needs no
            // KeepPath.
            Fail(document, JsonPath::Key(&path, key), "unknown field " + Quoted(key));
        }
    }
}

// CheckKeys refuses whatever is not listed, so a new section or object setting needs an entry here
// besides the code that reads it.
constexpr std::array<std::string_view, 6> kFileKeys{"format", "physics",   "include",
                                                    "assets", "templates", "objects"};
constexpr std::array<std::string_view, 2> kPhysicsKeys{"fixedDeltaTime", "gravity"};
constexpr std::array<std::string_view, 11> kObjectKeys{
    "id",       "from",     "name",  "active",     "tag",     "layer",
    "position", "rotation", "scale", "components", "children"};

/// The member `key` of the JSON object `owner`, or nullptr: one look-up instead of a
/// `contains` and an `operator[]`.
const Json* Member(const Json& owner, const char* key) {
    // The pointer tells a missing key (nullptr) from a key that is there with the value null.
    auto found = owner.find(key);
    return found == owner.end() ? nullptr : &*found;
}

/// Does the work of one load; it is the reference context of the settings it reads.
class LoadJob : public FieldReadContext {
public:
    LoadJob(TypeRegistry& registry, const FileAccess& files, Scene& scene)
        : registry_(registry), files_(files), scene_(scene) {}

    void Run(Document main) {
        // The order of the passes matters. Assets come before anything whose settings may name
        // them, and template settings are read before the objects pass, so a template is complete
        // when PlaceTemplate clones it.
        Collect(std::move(main), 0);
        // Documents are visited with included files first, so where two files set the same physics
        // value, the including file is read later and wins.
        for (const auto& document : documents_) ReadPhysics(*document);
        for (const auto& document : documents_) ReadAssets(*document);
        for (const auto& document : documents_) BuildSection(*document, "templates", true);
        // While this is set, FindObject searches the templates, so an object reference inside a
        // template leads to a template and not to a placed object.
        readingTemplates_ = true;
        ReadPendingFields();
        readingTemplates_ = false;
        for (const auto& document : documents_) BuildSection(*document, "objects", false);
        ReadPendingFields();
        // Roots are handed over last, in document order, when their children and component
        // settings are in place.
        for (SceneObject* root : roots_) scene_.StageRoot(*root);
    }

    SceneObject* FindObject(std::string_view id) override {
        // Which table is searched depends on the pass that Run is in. An unknown id gives nullptr,
        // which leaves the error to the codec that asked.
        auto& ids = readingTemplates_ ? templates_ : objects_;
        auto found = ids.find(std::string(id));
        return found == ids.end() ? nullptr : found->second;
    }
    SceneObject* FindTemplate(std::string_view id) override {
        auto found = templates_.find(std::string(id));
        return found == templates_.end() ? nullptr : found->second;
    }
    std::shared_ptr<void> FindAsset(std::string_view kind, std::string_view name) override {
        // Filled by ReadAssets, which Run finishes before it builds a template or an object.
        return scene_.FindAsset(kind, name);
    }

    static Json Parse(const std::string& file, const std::string& text) {
        try {
            return ParseJsonText(text);
        } catch (const JsonTextError& error) {
            // Text that does not parse has no JSON path yet, so only the file is named.
            Fail(file, "", std::string("bad JSON: ") + error.what());
        }
    }

private:
    // Walks the includes depth first and adds the document itself last: if a includes b and b
    // includes c, documents_ ends up as c, b, a.
    void Collect(Document document, int depth) {
        const Json& json = document.json;
        if (!json.is_object()) Fail(document, "", "a scene file must be a JSON object");
        CheckKeys(document, "", json, kFileKeys);
        // A file without "format" is accepted as it is; only a differing value is refused.
        if (json.contains("format") && json["format"] != kFormat) {
            Fail(document, "format", "unsupported format " + Excerpt(json["format"]) + " (expected 1)");
        }
        // From here on `json` refers to a moved-from document, so the rest of the method uses
        // `kept`. The heap copy keeps its address when documents_ takes it over.
        auto owned = std::make_unique<Document>(std::move(document));
        const Document& kept = *owned;
        // Included files come before the file that includes them.
        if (kept.json.contains("include")) {
            const Json& includes = kept.json["include"];
            if (!includes.is_array()) Fail(kept, "include", "expected an array of file names");
            for (std::size_t i = 0; i < includes.size(); ++i) {
                IncludeFile(kept, includes[i], Index("include", i), depth);
            }
        }
        documents_.push_back(std::move(owned));
    }

    void IncludeFile(const Document& from, const Json& entry, const std::string& path, int depth) {
        if (!entry.is_string()) Fail(from, path, "expected a file name");
        std::string relative = entry.get<std::string>();
        // The checked name goes to the file access unchanged, so an include within an included
        // file is not resolved against that file's own folder.
        if (!IsValidIncludePath(relative)) {
            Fail(from, path, "include " + Quoted(relative) + " must be a relative .json path inside "
                             "the levels folder");
        }
        // including_ holds the files whose Collect is still running, so a hit means a cycle, such
        // as a includes b includes a. This test must come before the included_ one, which would
        // take the cycle for a plain repeat and skip it.
        if (depth >= kMaxIncludeDepth || including_.count(relative)) {
            Fail(from, path, "include " + Quoted(relative) + " includes itself");
        }
        if (included_.count(relative)) return;  // already part of this scene
        std::string text;
        try {
            text = files_.ReadText(relative);
        } catch (const FileAccessError& error) {
            if (error.Kind() == FileErrorKind::Missing) {
                Fail(from, path, "cannot open included file " + Quoted(relative));
            }
            Fail(from, path, "include " + Quoted(relative) + " " + error.Reason());
        }
        std::string file = files_.DisplayName(relative);
        // Both entries are made before Collect runs, since the includes nested in this file are
        // checked against them.
        including_.insert(relative);
        included_.insert(relative);
        Collect(Document{file, Parse(file, text)}, depth + 1);
        // The file may now be named again elsewhere, where included_ skips it. An exception from
        // Collect bypasses this line, but it also ends the whole load.
        including_.erase(relative);
    }

    void ReadPhysics(const Document& document) {
        if (!document.json.contains("physics")) return;
        const Json& physics = document.json["physics"];
        if (!physics.is_object()) Fail(document, "physics", "expected an object");
        CheckKeys(document, "physics", physics, kPhysicsKeys);
        // A reference into the scene, so ReadValue writes the setting directly. Without the key,
        // the value from an earlier document or the scene's default stays.
        float& step = scene_.Physics().fixedDeltaTime;
        ReadValue(document, std::string("physics"), physics, "fixedDeltaTime", step);
        // Written as a negated range so that NaN, which fails both comparisons, is refused as
        // well.
        if (!(step >= kMinFixedDeltaTime && step <= kMaxFixedDeltaTime)) {
            Fail(document, "physics.fixedDeltaTime",
                 "the physics step must be from 0.001 to 1 seconds, got " + Excerpt(physics["fixedDeltaTime"]));
        }
        Vec3& gravity = scene_.Physics().gravity;
        ReadValue(document, std::string("physics"), physics, "gravity", gravity);
        if (!Within(gravity, kMaxGravity)) {
            Fail(document, "physics.gravity", "each axis of gravity must lie within -1000 to 1000");
        }
    }

    void ReadAssets(const Document& document) {
        if (!document.json.contains("assets")) return;
        const Json& assets = document.json["assets"];
        if (!assets.is_object()) Fail(document, "assets", "expected an object of asset kinds");
        // The reading loop below walks the registered kinds and would pass over an unknown one in
        // silence, so the kinds in the file are checked first.
        for (const auto& [kind, entries] : assets.items()) {
            if (!registry_.FindAssetReader(kind)) {
                Fail(document, Join("assets", kind), "unknown asset kind " + Quoted(kind));
            }
            if (!entries.is_object()) Fail(document, Join("assets", kind), "expected an object");
        }
        // Kinds in registration order, so materials can name the textures read before them.
        TypeRegistry::AssetContext context{&files_, [this](std::string_view kind,
                                                              std::string_view name) {
                                               return scene_.FindAsset(kind, name);
                                           }};
        for (const std::string& kind : registry_.AssetKinds()) {
            if (!assets.contains(kind)) continue;
            const TypeRegistry::AssetReader& reader = *registry_.FindAssetReader(kind);
            for (const auto& item : assets[kind].items()) {
                const std::string& name = item.key();
                const Json& description = item.value();
                std::string path = Join(Join("assets", kind), name);
                // The scene already holds the assets of earlier documents, so a name is unique per
                // kind across all files and an including file cannot replace an included asset.
                if (scene_.FindAsset(kind, name)) Fail(document, path, "duplicate asset name");
                AtPath(document.file, path, [&] {
                    std::shared_ptr<void> asset = reader(name, description, context);
                    // FindAsset answers nullptr for "not there", so a null asset must not be
                    // stored under a name. The error thrown here passes through AtPath unchanged.
                    if (!asset) Fail(document, path, "asset could not be read");
                    scene_.AddAsset(kind, name, std::move(asset));
                });
            }
        }
    }

    void BuildSection(const Document& document, const char* section, bool isTemplate) {
        const Json* list = Member(document.json, section);
        if (!list) return;
        if (!list->is_array()) Fail(document, section, "expected an array of objects");
        // The step keeps a view of `section`, not a copy, which is why Run passes string literals.
        const JsonPath& sectionPath = KeepPath(JsonPath::Key(nullptr, section));
        for (std::size_t i = 0; i < list->size(); ++i) {
            // The index step is a temporary that lasts for this call; BuildObject copies it when
            // something has to point at it for longer.
            SceneObject* built = BuildObject(document, (*list)[i], JsonPath::Index(&sectionPath, i),
                                             nullptr, isTemplate, 1);
            // Templates are left out of roots_, so Run does not stage them; placed objects reach
            // them by id.
            if (!isTemplate) roots_.push_back(built);
        }
    }

    /// A copy of `path` that lives as long as the load job, for steps that pending reads and
    /// child objects still point at once the step that made them has returned.
    const JsonPath& KeepPath(JsonPath path) { return keptPaths_.emplace_back(path); }

    SceneObject* BuildObject(const Document& document, const Json& description,
                             const JsonPath& path, SceneObject* parent, bool isTemplate,
                             int depth) {
        if (!description.is_object()) Fail(document, path, "expected an object description");
        // Roots start at depth 1, so a chain of 128 objects passes and the 129th fails.
        if (depth > kMaxHierarchyDepth) {
            Fail(document, path, "objects are nested deeper than " +
                                     std::to_string(kMaxHierarchyDepth) + " levels");
        }
        const Json* from = Member(description, "from");
        CheckKeys(document, path, description, kObjectKeys);

        // The keys of the description are applied on top of the clone or the new object. Listed
        // components and children are added to what a clone already has; nothing here removes any.
        SceneObject* object =
            from ? PlaceTemplate(document, *from, path, isTemplate) : NewObject(isTemplate);
        // The position, rotation and scale read below are set as local values, relative to this
        // parent.
        if (parent) object->SetParent(parent, false);
        RegisterId(document, description, path, *object, isTemplate);
        ReadObjectSettings(document, description, path, *object);

        const Json* components = Member(description, "components");
        const Json* children = Member(description, "children");
        if (!components && !children) return object;
        // Component reads wait until every object exists, and children are built below this
        // call: both point at this object's path, so it is kept.
        const JsonPath& kept = KeepPath(path);
        if (components) {
            const JsonPath& listPath = KeepPath(JsonPath::Key(&kept, "components"));
            if (!components->is_array()) Fail(document, listPath, "expected an array");
            for (std::size_t i = 0; i < components->size(); ++i) {
                // Each component's step is kept because pending_ stores its address. A child's
                // step below can stay a temporary, as it only has to outlast the recursive call.
                AddComponent(document, (*components)[i], KeepPath(JsonPath::Index(&listPath, i)),
                             *object);
            }
        }
        if (children) {
            const JsonPath& listPath = KeepPath(JsonPath::Key(&kept, "children"));
            if (!children->is_array()) Fail(document, listPath, "expected an array");
            for (std::size_t i = 0; i < children->size(); ++i) {
                BuildObject(document, (*children)[i], JsonPath::Index(&listPath, i), object,
                            isTemplate, depth + 1);
            }
        }
        return object;
    }

    SceneObject* NewObject(bool isTemplate) {
        // The name "Object" lasts only when the description has neither an id nor a name.
        return isTemplate ? scene_.CreateTemplate("Object") : scene_.CreateDetached("Object");
    }

    SceneObject* PlaceTemplate(const Document& document, const Json& from, const JsonPath& path,
                               bool isTemplate) {
        JsonPath fromPath = JsonPath::Key(&path, "from");
        if (isTemplate) Fail(document, fromPath, "templates cannot be placed from templates");
        if (!from.is_string()) Fail(document, fromPath, "expected a template id");
        const std::string& id = from.get_ref<const std::string&>();
        // All template sections are built before the first object, so the id may come from any
        // file of the load, whatever the order of the files.
        SceneObject* original = FindTemplate(id);
        if (!original) Fail(document, fromPath, "dangling reference: no template with id " + Quoted(id));
        // Only the clone's root can get an id, through RegisterId; objects inside the clone are
        // not entered in objects_.
        return scene_.CloneDetached(*original);
    }

    void RegisterId(const Document& document, const Json& description, const JsonPath& path,
                    SceneObject& object, bool isTemplate) {
        const Json* idValue = Member(description, "id");
        if (!idValue) return;
        JsonPath idPath = JsonPath::Key(&path, "id");
        if (!idValue->is_string()) Fail(document, idPath, "expected a string");
        const std::string& id = idValue->get_ref<const std::string&>();
        if (id.empty()) Fail(document, idPath, "ids must not be empty");
        // Templates and objects share one set of ids across all files, even though they are stored
        // in two tables.
        if (objects_.count(id) || templates_.count(id)) {
            Fail(document, idPath, "duplicate id " + Quoted(id));
        }
        (isTemplate ? templates_ : objects_)[id] = &object;
        object.SetFileId(id);
        // The id doubles as the name. ReadObjectSettings runs after this and replaces it when the
        // description has a "name".
        object.SetName(id);
    }

    /// Reads `owner[key]` into `out` when the key is there; `path` is the owner's.
    template <class Path, class V>
    void ReadValue(const Document& document, const Path& path, const Json& owner, const char* key,
                   V& out) {
        const Json* value = Member(owner, key);
        // A missing key leaves `out` as it was, so callers fill it beforehand with the value that
        // should stay.
        if (!value) return;
        auto read = [&] { FieldCodec<V>::Read(out, *value, *this); };
        // Object settings come with a JsonPath, spelled out only on failure; ReadPhysics passes a
        // string, which is joined at once.
        if constexpr (std::is_same_v<Path, JsonPath>) {
            AtPath(document.file, JsonPath::Key(&path, key), read);
        } else {
            AtPath(document.file, Join(path, key), read);
        }
    }

    void ReadObjectSettings(const Document& document, const Json& description, const JsonPath& path,
                            SceneObject& object) {
        // The current value is the starting point throughout, so a clone keeps its template's
        // setting for each key the description leaves out.
        if (const Json* value = Member(description, "name")) {
            std::string name = object.Name();
            AtPath(document.file, JsonPath::Key(&path, "name"),
                   [&] { FieldCodec<std::string>::Read(name, *value, *this); });
            object.SetName(std::move(name));
        }
        bool active = object.ActiveSelf();
        ReadValue(document, path, description, "active", active);
        object.SetActive(active);
        if (const Json* value = Member(description, "tag")) {
            std::string tag = object.Tag();
            AtPath(document.file, JsonPath::Key(&path, "tag"),
                   [&] { FieldCodec<std::string>::Read(tag, *value, *this); });
            object.SetTag(std::move(tag));
        }
        int layer = object.Layer();
        ReadValue(document, path, description, "layer", layer);
        // Checked before SetLayer, so an index outside the 32 layers does not reach the object.
        if (layer < 0 || layer > 31)
            Fail(document, JsonPath::Key(&path, "layer"), "layers are 0 to 31");
        object.SetLayer(layer);
        Vec3 position = object.LocalPosition();
        ReadValue(document, path, description, "position", position);
        if (!Within(position, kMaxCoordinate)) {
            Fail(document, JsonPath::Key(&path, "position"),
                 "positions must lie within -1000000 to 1000000");
        }
        object.SetLocalPosition(position);
        // Unlike position and scale, the rotation starts from a default Quat and not from the
        // object's own, so setting it without the key would wipe the rotation of a clone.
        if (Member(description, "rotation")) {
            Quat rotation;
            ReadValue(document, path, description, "rotation", rotation);
            object.SetLocalRotation(rotation);
        }
        Vec3 scale = object.LocalScale();
        ReadValue(document, path, description, "scale", scale);
        if (!Within(scale, kMaxScale)) {
            Fail(document, JsonPath::Key(&path, "scale"),
                 "scales must lie within -1000000 to 1000000");
        }
        object.SetLocalScale(scale);
    }

    void AddComponent(const Document& document, const Json& entry, const JsonPath& path,
                      SceneObject& object) {
        if (!entry.is_object()) Fail(document, path, "expected a component {\"type\": ...}");
        const Json* typeValue = Member(entry, "type");
        if (!typeValue || !typeValue->is_string()) {
            Fail(document, JsonPath::Key(&path, "type"), "a component needs a \"type\" name");
        }
        const std::string& typeName = typeValue->get_ref<const std::string&>();
        const TypeInfo* type = registry_.Find(typeName);
        if (!type) {
            Fail(document, JsonPath::Key(&path, "type"),
                 "unknown component type " + Quoted(typeName));
        }
        if (type->IsAbstract()) {
            Fail(document, JsonPath::Key(&path, "type"),
                 "component type " + Quoted(typeName) + " is abstract");
        }
        // Field names are checked now, though the values are read later, so ReadPendingFields can
        // use the field it finds without a null test. The key "type_" is not reserved and stands
        // for the field "type".
        for (const auto& [key, value] : entry.items()) {
            if (IsReservedComponentKey(key)) continue;
            if (!type->FindField(FieldNameOfKey(key))) {
                Fail(document, JsonPath::Key(&path, key),
                     "unknown field " + Quoted(key) + " of " + typeName);
            }
        }
        std::unique_ptr<Component> component = type->Create();
        registry_.Attach(*component);
        if (const Json* enabled = Member(entry, "enabled")) {
            if (!enabled->is_boolean()) {
                Fail(document, JsonPath::Key(&path, "enabled"), "expected true or false");
            }
            // Set before the component joins its object, so the flag already holds when
            // AddComponent runs.
            component->SetEnabled(enabled->get<bool>());
        }
        Component* added = object.AddComponent(std::move(component));
        // Stores addresses only: `entry` lies in a document owned by the job, and `path` must come
        // from KeepPath, or the later read would follow a dangling pointer.
        pending_.push_back(PendingFields{added, type, &entry, &document, &path});
    }

    void ReadPendingFields() {
        // Run calls this once for templates and once for objects. Taking the list leaves pending_
        // empty, so the second call does not read the template settings again.
        std::vector<PendingFields> pending = std::move(pending_);
        pending_.clear();
        for (const PendingFields& item : pending) {
            for (const auto& member : item.entry->items()) {
                const std::string& key = member.key();
                const Json& value = member.value();
                if (IsReservedComponentKey(key)) continue;
                const FieldInfo* field = item.type->FindField(FieldNameOfKey(key));
                // The job passes itself as the context, so a codec that meets an id or an asset
                // name looks it up through FindObject, FindTemplate or FindAsset.
                AtPath(item.document->file, JsonPath::Key(item.path, key),
                       [&] { field->read(*item.component, value, *this); });
            }
        }
    }

    TypeRegistry& registry_;
    const FileAccess& files_;
    Scene& scene_;
    // Held by pointer so that a growing vector does not move the JSON that pending reads and path
    // keys point into.
    std::vector<std::unique_ptr<Document>> documents_;
    std::set<std::string> including_;
    // Every include read so far, finished or not; entries stay until the job ends.
    std::set<std::string> included_;
    // Borrowed pointers to objects made through scene_, entered only when the description has an
    // id.
    std::unordered_map<std::string, SceneObject*> objects_;
    std::unordered_map<std::string, SceneObject*> templates_;
    std::vector<SceneObject*> roots_;
    std::vector<PendingFields> pending_;
    std::deque<JsonPath> keptPaths_;  // stable addresses: steps point at their parents
    bool readingTemplates_ = false;
};

}  // namespace

// The registry is kept by address, so it has to outlive the loader; the file access is shared.
SceneLoader::SceneLoader(TypeRegistry& registry, std::shared_ptr<const FileAccess> files)
    : registry_(&registry), files_(std::move(files)) {}

SceneLoader::SceneLoader(TypeRegistry& registry, std::string directory)
    : SceneLoader(registry, std::make_shared<DiskFileAccess>(std::move(directory))) {}

bool SceneLoader::HasFile(const std::string& name) const {
    // A name that is not allowed gives false without a look at the files, where LoadFile throws.
    return IsValidSceneName(name) && files_->Exists(name + ".json");
}

std::unique_ptr<Scene> SceneLoader::LoadFile(Engine& engine, const std::string& name) const {
    if (!IsValidSceneName(name)) {
        throw SceneLoadError("scene name \"" + name +
                             "\" is not allowed: use letters, digits, '_' and '-' only");
    }
    std::string relative = name + ".json";
    // Asked for before the read, so that a failed read can name the file too.
    std::string file = files_->DisplayName(relative);
    std::string text;
    try {
        text = files_->ReadText(relative);
    } catch (const FileAccessError& error) {
        if (error.Kind() == FileErrorKind::Missing) throw SceneLoadError(file + ": no such scene file");
        throw SceneLoadError(error.what());
    }
    return Build(engine, name, file, text);
}

std::unique_ptr<Scene> SceneLoader::LoadText(Engine& engine, const std::string& text,
                                             const std::string& label) const {
    // The label serves both as the scene's name and as the file name in errors, and it is not held
    // to the rules for scene names. Includes in the text are still read through files_.
    return Build(engine, label, label, text);
}

std::unique_ptr<Scene> SceneLoader::Build(Engine& engine, const std::string& name,
                                          const std::string& file, const std::string& text) const {
    std::unique_ptr<Scene> scene;
    // Whatever goes wrong while reading (a reader's own exception, memory running out) is one
    // load error, and the half-built scene goes with it.
    AtPath(file, "", [&] {
        scene = std::make_unique<Scene>(engine, name);
        // The job and its parsed documents are gone when this step ends, so a field or asset
        // reader must copy what it wants to keep from the JSON.
        LoadJob job(*registry_, *files_, *scene);
        // Parsing happens inside AtPath too; its "bad JSON" error is already a load error and
        // comes through unchanged.
        job.Run(Document{file, LoadJob::Parse(file, text)});
    });
    return scene;
}

}  // namespace engine
