#include "engine/core/FieldCodec.h"

#include "engine/core/TypeRegistry.h"

namespace engine::detail {

SceneObject* ReadObjectReference(const Json& value, FieldReadContext& context) {
    if (value.is_null()) return nullptr;
    if (!value.is_object()) {
        throw FieldError("expected a reference {\"ref\": id} or null, got " + value.dump());
    }
    if (value.contains("ref")) {
        if (!value["ref"].is_string()) throw FieldError("\"ref\" must be a string id");
        std::string id = value["ref"].get<std::string>();
        SceneObject* object = context.FindObject(id);
        if (!object) throw FieldError("dangling reference: no object with id \"" + id + "\"");
        return object;
    }
    if (value.contains("template")) {
        if (!value["template"].is_string()) throw FieldError("\"template\" must be a string id");
        std::string id = value["template"].get<std::string>();
        SceneObject* object = context.FindTemplate(id);
        if (!object) throw FieldError("dangling reference: no template with id \"" + id + "\"");
        return object;
    }
    throw FieldError("a reference needs \"ref\" or \"template\", got " + value.dump());
}

Component* FindComponentByTypeName(const SceneObject& object, const std::string& typeName) {
    const TypeInfo* wanted = TypeRegistry::Global().Find(typeName);
    if (!wanted) throw FieldError("unknown component type " + typeName);
    for (const auto& component : object.Components()) {
        if (component->Type() && component->Type()->IsA(*wanted)) return component.get();
    }
    return nullptr;
}

}  // namespace engine::detail
