/*
 * Resolves operation names on components, both when a binding is loaded and when it is called.
 * Read checks the JSON shape, then the target, then the operation against the target's type, and
 * reports a failure by throwing FieldError. Call looks the name up again through the same helper,
 * but logs a missing operation instead of throwing.
 */
#include "engine/ui/UiBinding.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

const OperationInfo* FindOperation(const Component& target, const std::string& name) {
    return target.Type() ? target.Type()->FindOperation(name) : nullptr;
}

std::string TypeNameOf(const Component& component) {
    return component.Type() ? component.Type()->Name() : std::string("an unregistered type");
}

void CheckKeys(const Json& value) {
    for (const auto& [key, item] : value.items()) {
        if (key != "target" && key != "operation" && key != "argument") {
            throw FieldError("unknown key " + Quoted(key) +
                             " in a binding (expected target, operation, argument)");
        }
    }
}

void CheckOperation(const UiBinding& binding) {
    // Without a target there is no type to look in, so the operation name and argument stay
    // unchecked.
    if (!binding.Target) return;
    const OperationInfo* operation = FindOperation(*binding.Target, binding.Operation);
    if (!operation) {
        throw FieldError(TypeNameOf(*binding.Target) + " has no operation \"" + binding.Operation +
                         "\"");
    }
    // A JSON null counts as no argument, so "argument": null fails for an operation that takes
    // one.
    bool hasArgument = !binding.Argument.is_null();
    if (operation->argumentCount == 1 && !hasArgument) {
        throw FieldError("operation \"" + binding.Operation + "\" needs an \"argument\"");
    }
    if (operation->argumentCount == 0 && hasArgument) {
        throw FieldError("operation \"" + binding.Operation + "\" takes no argument");
    }
}

}  // namespace

bool UiBinding::Call() const {
    Component* target = Target.Get();
    if (!target) return false;
    const OperationInfo* operation = FindOperation(*target, Operation);
    if (!operation) {
        Log::Warning("UI binding: " + TypeNameOf(*target) + " has no operation \"" + Operation +
                     "\"");
        return false;
    }
    try {
        operation->call(*target, Argument, nullptr);
    } catch (const FieldError& error) {
        // A bad argument still returns true, since the operation was found; exceptions of other
        // types pass on to the caller.
        Log::Error("UI binding: bad argument for \"" + Operation + "\": " + error.what());
    }
    return true;
}

void FieldCodec<UiBinding>::Read(UiBinding& out, const Json& value, FieldReadContext& context) {
    if (!value.is_object()) {
        throw FieldError("expected a binding {\"target\": ..., \"operation\": ...}, got " +
                         Excerpt(value));
    }
    CheckKeys(value);
    UiBinding binding;
    // A missing key reads like an explicit null. The contains check must come first, as operator[]
    // on a const Json may not be given an absent key.
    const Json& target = value.contains("target") ? value["target"] : Json();
    if (!target.is_null() && !(target.is_object() && target.contains("component"))) {
        throw FieldError("a binding's target needs {\"ref\": id, \"component\": type}");
    }
    FieldCodec<Ref<Component>>::Read(binding.Target, target, context);
    if (!value.contains("operation") || !value["operation"].is_string()) {
        throw FieldError("a binding needs an \"operation\" name");
    }
    binding.Operation = value["operation"].get<std::string>();
    if (value.contains("argument")) binding.Argument = value["argument"];
    CheckOperation(binding);
    // Filled in only after the checks, so a throw leaves `out` unchanged.
    out = std::move(binding);
}

void FieldCodec<UiBinding>::Copy(UiBinding& out, const UiBinding& in,
                                 const FieldCopyContext& copies) {
    // The target alone needs the copy context; the other two are plain values.
    FieldCodec<Ref<Component>>::Copy(out.Target, in.Target, copies);
    out.Operation = in.Operation;
    out.Argument = in.Argument;
}

Json FieldCodec<UiBinding>::Write(const UiBinding& in) {
    Json target = nullptr;
    if (in.Target) {
        target = Json{{"ref", in.Target->Owner().FileId()}, {"component", TypeNameOf(*in.Target)}};
    }
    Json out{{"target", target}, {"operation", in.Operation}};
    // Left out when null, which Read turns back into a null Argument.
    if (!in.Argument.is_null()) out["argument"] = in.Argument;
    return out;
}

}  // namespace engine
