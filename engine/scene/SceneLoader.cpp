#include "engine/scene/SceneLoader.h"

#include <set>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoadError.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/DiskFileAccess.h"
#include "engine/scene/SceneNames.h"

namespace engine {
namespace {

constexpr int kFormat = 1;
constexpr int kMaxIncludeDepth = 16;
// Deeper hierarchies are almost certainly a broken or hostile file; the limit keeps every
// recursive walk of the hierarchy far from the end of the stack.
constexpr int kMaxHierarchyDepth = 128;

/// One parsed scene file and the name it is reported under.
struct Document {
    std::string file;
    Json json;
};

/// Settings of one component, read once every object exists.
struct PendingFields {
    Component* component;
    const TypeInfo* type;
    const Json* entry;
    const Document* document;
    std::string path;
};

[[noreturn]] void Fail(const Document& document, const std::string& path,
                       const std::string& problem) {
    std::string where = path.empty() ? std::string() : path + ": ";
    throw SceneLoadError(document.file + ": " + where + problem);
}

std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

std::string Index(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

void CheckKeys(const Document& document, const std::string& path, const Json& object,
               const std::set<std::string>& allowed) {
    for (const auto& [key, value] : object.items()) {
        if (!allowed.count(key)) Fail(document, Join(path, key), "unknown field \"" + key + "\"");
    }
}

/// Does the work of one load; it is the reference context of the settings it reads.
class LoadJob : public FieldReadContext {
public:
    LoadJob(TypeRegistry& registry, const FileAccess& files, Scene& scene)
        : registry_(registry), files_(files), scene_(scene) {}

    void Run(Document main) {
        Collect(std::move(main), 0);
        for (const auto& document : documents_) ReadPhysics(*document);
        for (const auto& document : documents_) ReadAssets(*document);
        for (const auto& document : documents_) BuildSection(*document, "templates", true);
        readingTemplates_ = true;
        ReadPendingFields();
        readingTemplates_ = false;
        for (const auto& document : documents_) BuildSection(*document, "objects", false);
        ReadPendingFields();
        for (SceneObject* root : roots_) scene_.StageRoot(*root);
    }

    SceneObject* FindObject(std::string_view id) override {
        auto& ids = readingTemplates_ ? templates_ : objects_;
        auto found = ids.find(std::string(id));
        return found == ids.end() ? nullptr : found->second;
    }
    SceneObject* FindTemplate(std::string_view id) override {
        auto found = templates_.find(std::string(id));
        return found == templates_.end() ? nullptr : found->second;
    }
    std::shared_ptr<void> FindAsset(std::string_view kind, std::string_view name) override {
        return scene_.FindAsset(kind, name);
    }

    static Json Parse(const std::string& file, const std::string& text) {
        try {
            return Json::parse(text);
        } catch (const Json::parse_error& error) {
            throw SceneLoadError(file + ": bad JSON: " + error.what());
        }
    }

private:
    void Collect(Document document, int depth) {
        const Json& json = document.json;
        if (!json.is_object()) Fail(document, "", "a scene file must be a JSON object");
        CheckKeys(document, "", json, {"format", "physics", "include", "assets", "templates", "objects"});
        if (json.contains("format") && json["format"] != kFormat) {
            Fail(document, "format", "unsupported format " + json["format"].dump() + " (expected 1)");
        }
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
        if (!IsValidIncludePath(relative)) {
            Fail(from, path, "include \"" + relative + "\" must be a relative .json path inside "
                             "the levels folder");
        }
        if (depth >= kMaxIncludeDepth || including_.count(relative)) {
            Fail(from, path, "include \"" + relative + "\" includes itself");
        }
        if (included_.count(relative)) return;  // already part of this scene
        std::string text;
        try {
            text = files_.ReadText(relative);
        } catch (const FileAccessError& error) {
            if (error.Kind() == FileErrorKind::Missing) {
                Fail(from, path, "cannot open included file \"" + relative + "\"");
            }
            Fail(from, path, "include \"" + relative + "\" " + error.Reason());
        }
        std::string file = files_.DisplayName(relative);
        including_.insert(relative);
        included_.insert(relative);
        Collect(Document{file, Parse(file, text)}, depth + 1);
        including_.erase(relative);
    }

    void ReadPhysics(const Document& document) {
        if (!document.json.contains("physics")) return;
        const Json& physics = document.json["physics"];
        if (!physics.is_object()) Fail(document, "physics", "expected an object");
        CheckKeys(document, "physics", physics, {"fixedDeltaTime", "gravity"});
        ReadValue(document, "physics.fixedDeltaTime", physics, "fixedDeltaTime",
                  scene_.Physics().fixedDeltaTime);
        if (scene_.Physics().fixedDeltaTime <= 0.0f) {
            Fail(document, "physics.fixedDeltaTime", "must be greater than 0");
        }
        ReadValue(document, "physics.gravity", physics, "gravity", scene_.Physics().gravity);
    }

    void ReadAssets(const Document& document) {
        if (!document.json.contains("assets")) return;
        const Json& assets = document.json["assets"];
        if (!assets.is_object()) Fail(document, "assets", "expected an object of asset kinds");
        for (const auto& [kind, entries] : assets.items()) {
            if (!registry_.FindAssetReader(kind)) {
                Fail(document, Join("assets", kind), "unknown asset kind \"" + kind + "\"");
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
            for (const auto& [name, description] : assets[kind].items()) {
                std::string path = Join(Join("assets", kind), name);
                if (scene_.FindAsset(kind, name)) Fail(document, path, "duplicate asset name");
                try {
                    std::shared_ptr<void> asset = reader(name, description, context);
                    if (!asset) Fail(document, path, "asset could not be read");
                    scene_.AddAsset(kind, name, std::move(asset));
                } catch (const FieldError& error) {
                    Fail(document, path, error.what());
                }
            }
        }
    }

    void BuildSection(const Document& document, const char* section, bool isTemplate) {
        if (!document.json.contains(section)) return;
        const Json& list = document.json[section];
        if (!list.is_array()) Fail(document, section, "expected an array of objects");
        for (std::size_t i = 0; i < list.size(); ++i) {
            SceneObject* built =
                BuildObject(document, list[i], Index(section, i), nullptr, isTemplate, 1);
            if (!isTemplate) roots_.push_back(built);
        }
    }

    SceneObject* BuildObject(const Document& document, const Json& description,
                             const std::string& path, SceneObject* parent, bool isTemplate,
                             int depth) {
        if (!description.is_object()) Fail(document, path, "expected an object description");
        if (depth > kMaxHierarchyDepth) {
            Fail(document, path, "objects are nested deeper than " +
                                     std::to_string(kMaxHierarchyDepth) + " levels");
        }
        bool placed = description.contains("from");
        CheckKeys(document, path, description,
                  {"id", "from", "name", "active", "tag", "layer", "position", "rotation", "scale",
                   "components", "children"});

        SceneObject* object = placed ? PlaceTemplate(document, description, path, isTemplate)
                                     : NewObject(isTemplate);
        if (parent) object->SetParent(parent, false);
        RegisterId(document, description, path, *object, isTemplate);
        ReadObjectSettings(document, description, path, *object, placed);

        if (description.contains("components")) {
            const Json& components = description["components"];
            std::string listPath = Join(path, "components");
            if (!components.is_array()) Fail(document, listPath, "expected an array");
            for (std::size_t i = 0; i < components.size(); ++i) {
                AddComponent(document, components[i], Index(listPath, i), *object);
            }
        }
        if (description.contains("children")) {
            const Json& children = description["children"];
            std::string listPath = Join(path, "children");
            if (!children.is_array()) Fail(document, listPath, "expected an array");
            for (std::size_t i = 0; i < children.size(); ++i) {
                BuildObject(document, children[i], Index(listPath, i), object, isTemplate,
                            depth + 1);
            }
        }
        return object;
    }

    SceneObject* NewObject(bool isTemplate) {
        return isTemplate ? scene_.CreateTemplate("Object") : scene_.CreateDetached("Object");
    }

    SceneObject* PlaceTemplate(const Document& document, const Json& description,
                               const std::string& path, bool isTemplate) {
        std::string fromPath = Join(path, "from");
        if (isTemplate) Fail(document, fromPath, "templates cannot be placed from templates");
        if (!description["from"].is_string()) Fail(document, fromPath, "expected a template id");
        std::string id = description["from"].get<std::string>();
        SceneObject* original = FindTemplate(id);
        if (!original) Fail(document, fromPath, "dangling reference: no template with id \"" + id + "\"");
        return scene_.CloneDetached(*original);
    }

    void RegisterId(const Document& document, const Json& description, const std::string& path,
                    SceneObject& object, bool isTemplate) {
        if (!description.contains("id")) return;
        std::string idPath = Join(path, "id");
        if (!description["id"].is_string()) Fail(document, idPath, "expected a string");
        std::string id = description["id"].get<std::string>();
        if (id.empty()) Fail(document, idPath, "ids must not be empty");
        if (objects_.count(id) || templates_.count(id)) {
            Fail(document, idPath, "duplicate id \"" + id + "\"");
        }
        (isTemplate ? templates_ : objects_)[id] = &object;
        object.SetFileId(id);
        object.SetName(id);
    }

    template <class V>
    void ReadValue(const Document& document, const std::string& path, const Json& owner,
                   const char* key, V& out) {
        if (!owner.contains(key)) return;
        try {
            FieldCodec<V>::Read(out, owner[key], *this);
        } catch (const FieldError& error) {
            Fail(document, path, error.what());
        }
    }

    void ReadObjectSettings(const Document& document, const Json& description,
                            const std::string& path, SceneObject& object, bool placed) {
        std::string name = object.Name();
        ReadValue(document, Join(path, "name"), description, "name", name);
        object.SetName(name);
        bool active = object.ActiveSelf();
        ReadValue(document, Join(path, "active"), description, "active", active);
        object.SetActive(active);
        std::string tag = object.Tag();
        ReadValue(document, Join(path, "tag"), description, "tag", tag);
        object.SetTag(tag);
        int layer = object.Layer();
        ReadValue(document, Join(path, "layer"), description, "layer", layer);
        if (layer < 0 || layer > 31) Fail(document, Join(path, "layer"), "layers are 0 to 31");
        object.SetLayer(layer);
        Vec3 position = object.LocalPosition();
        ReadValue(document, Join(path, "position"), description, "position", position);
        object.SetLocalPosition(position);
        if (description.contains("rotation")) {
            Quat rotation;
            ReadValue(document, Join(path, "rotation"), description, "rotation", rotation);
            object.SetLocalRotation(rotation);
        }
        Vec3 scale = object.LocalScale();
        ReadValue(document, Join(path, "scale"), description, "scale", scale);
        object.SetLocalScale(scale);
        (void)placed;
    }

    void AddComponent(const Document& document, const Json& entry, const std::string& path,
                      SceneObject& object) {
        if (!entry.is_object()) Fail(document, path, "expected a component {\"type\": ...}");
        if (!entry.contains("type") || !entry["type"].is_string()) {
            Fail(document, Join(path, "type"), "a component needs a \"type\" name");
        }
        std::string typeName = entry["type"].get<std::string>();
        const TypeInfo* type = registry_.Find(typeName);
        if (!type) Fail(document, Join(path, "type"), "unknown component type \"" + typeName + "\"");
        if (type->IsAbstract()) {
            Fail(document, Join(path, "type"), "component type \"" + typeName + "\" is abstract");
        }
        for (const auto& [key, value] : entry.items()) {
            if (key == "type" || key == "enabled") continue;
            if (!type->FindField(key)) {
                Fail(document, Join(path, key), "unknown field \"" + key + "\" of " + typeName);
            }
        }
        std::unique_ptr<Component> component = type->Create();
        registry_.Attach(*component);
        if (entry.contains("enabled")) {
            if (!entry["enabled"].is_boolean()) Fail(document, Join(path, "enabled"), "expected true or false");
            component->SetEnabled(entry["enabled"].get<bool>());
        }
        Component* added = object.AddComponent(std::move(component));
        pending_.push_back(PendingFields{added, type, &entry, &document, path});
    }

    void ReadPendingFields() {
        std::vector<PendingFields> pending = std::move(pending_);
        pending_.clear();
        for (const PendingFields& item : pending) {
            for (const auto& [key, value] : item.entry->items()) {
                if (key == "type" || key == "enabled") continue;
                const FieldInfo* field = item.type->FindField(key);
                try {
                    field->read(*item.component, value, *this);
                } catch (const FieldError& error) {
                    Fail(*item.document, Join(item.path, key), error.what());
                }
            }
        }
    }

    TypeRegistry& registry_;
    const FileAccess& files_;
    Scene& scene_;
    std::vector<std::unique_ptr<Document>> documents_;
    std::set<std::string> including_;
    std::set<std::string> included_;
    std::unordered_map<std::string, SceneObject*> objects_;
    std::unordered_map<std::string, SceneObject*> templates_;
    std::vector<SceneObject*> roots_;
    std::vector<PendingFields> pending_;
    bool readingTemplates_ = false;
};

}  // namespace

SceneLoader::SceneLoader(TypeRegistry& registry, std::shared_ptr<const FileAccess> files)
    : registry_(&registry), files_(std::move(files)) {}

SceneLoader::SceneLoader(TypeRegistry& registry, std::string directory)
    : SceneLoader(registry, std::make_shared<DiskFileAccess>(std::move(directory))) {}

bool SceneLoader::HasFile(const std::string& name) const {
    return IsValidSceneName(name) && files_->Exists(name + ".json");
}

std::unique_ptr<Scene> SceneLoader::LoadFile(Engine& engine, const std::string& name) const {
    if (!IsValidSceneName(name)) {
        throw SceneLoadError("scene name \"" + name +
                             "\" is not allowed: use letters, digits, '_' and '-' only");
    }
    std::string relative = name + ".json";
    std::string file = files_->DisplayName(relative);
    std::string text;
    try {
        text = files_->ReadText(relative);
    } catch (const FileAccessError& error) {
        if (error.Kind() == FileErrorKind::Missing) throw SceneLoadError(file + ": no such scene file");
        throw SceneLoadError(error.what());
    }
    auto scene = std::make_unique<Scene>(engine, name);
    LoadJob job(*registry_, *files_, *scene);
    job.Run(Document{file, LoadJob::Parse(file, text)});
    return scene;
}

std::unique_ptr<Scene> SceneLoader::LoadText(Engine& engine, const std::string& text,
                                             const std::string& label) const {
    auto scene = std::make_unique<Scene>(engine, label);
    LoadJob job(*registry_, *files_, *scene);
    job.Run(Document{label, LoadJob::Parse(label, text)});
    return scene;
}

}  // namespace engine
