/*
 * Turns JSON field values into floats, whole numbers, scene object references and components.
 * Input that does not fit is refused with a FieldError whose message says what was wrong, never
 * clamped or replaced by a default. References are resolved through the read context, and
 * component type names through the global type registry.
 */
#include "engine/core/FieldCodec.h"

#include "engine/core/TypeRegistry.h"

namespace engine::detail {

// Reads as double first so the range can be checked before narrowing: 1e39 is a valid double but
// exceeds the largest float, about 3.4e38, and is refused.
float ReadFloat(const Json& value) {
    if (!value.is_number()) throw FieldError("expected a number, got " + JsonTypeName(value));
    double number = value.get<double>();
    if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
        throw FieldError("number out of range: " + Excerpt(value));
    }
    return static_cast<float>(number);
}

int ReadWhole(const Json& value) {
    constexpr auto kMin = std::numeric_limits<int>::min();
    constexpr auto kMax = std::numeric_limits<int>::max();
    // Must come before the signed test, which also accepts unsigned values: 18446744073709551615
    // read as a signed 64-bit number would become -1 and pass the range check.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(kMax)) {
            throw FieldError("number out of the 32-bit range: " + Excerpt(value));
        }
        return static_cast<int>(value.get<std::uint64_t>());
    }
    if (value.is_number_integer()) {
        auto wide = value.get<std::int64_t>();
        if (wide < kMin || wide > kMax) {
            throw FieldError("number out of the 32-bit range: " + Excerpt(value));
        }
        return static_cast<int>(wide);
    }
    if (value.is_number_float()) {
        double number = value.get<double>();
        // A float without a fraction is accepted, so 3.0 reads as 3 while 2.5 is refused. NaN also
        // fails here, as it never equals itself.
        if (std::floor(number) != number) {
            throw FieldError("expected a whole number, got " + Excerpt(value));
        }
        // Checked before the cast, because converting an out-of-range double to int is undefined
        // behaviour. Infinity passes the whole-number test and is stopped here.
        if (!(number >= kMin && number <= kMax)) {
            throw FieldError("number out of the 32-bit range: " + Excerpt(value));
        }
        return static_cast<int>(number);
    }
    throw FieldError("expected a whole number, got " + Excerpt(value));
}

// Returns nullptr only for a JSON null; an id that matches nothing throws. When "component" is
// allowed, its value is not read here, so picking the component is left to the caller.
SceneObject* ReadObjectReference(const Json& value, FieldReadContext& context,
                                 bool mayNameComponent) {
    if (value.is_null()) return nullptr;
    if (!value.is_object()) {
        throw FieldError("expected a reference {\"ref\": id} or null, got " + Excerpt(value));
    }
    // Refusing unknown keys makes a misspelling such as "reff" an error that names the key.
    for (const auto& item : value.items()) {
        const std::string& key = item.key();
        bool known = key == "ref" || key == "template" || (mayNameComponent && key == "component");
        if (!known) {
            throw FieldError("unknown key " + Quoted(key) + " in a reference (expected \"ref\"" +
                             (mayNameComponent ? ", \"template\" or \"component\")"
                                               : " or \"template\")"));
        }
    }
    if (value.contains("ref") && value.contains("template")) {
        throw FieldError("a reference has either \"ref\" or \"template\", not both");
    }
    if (value.contains("ref")) {
        if (!value["ref"].is_string()) throw FieldError("\"ref\" must be a string id");
        const std::string& id = value["ref"].get_ref<const std::string&>();
        SceneObject* object = context.FindObject(id);
        if (!object) throw FieldError("dangling reference: no object with id " + Quoted(id));
        return object;
    }
    if (value.contains("template")) {
        if (!value["template"].is_string()) throw FieldError("\"template\" must be a string id");
        const std::string& id = value["template"].get_ref<const std::string&>();
        SceneObject* object = context.FindTemplate(id);
        if (!object) throw FieldError("dangling reference: no template with id " + Quoted(id));
        return object;
    }
    // Reached by an empty object, or by one that holds only "component".
    throw FieldError("a reference needs \"ref\" or \"template\", got " + Excerpt(value));
}

// An unregistered type name throws, while an object without a matching component gives nullptr.
// With several matches the first in the object's component order wins, and components with no
// registered type are passed over.
Component* FindComponentByTypeName(const SceneObject& object, const std::string& typeName) {
    const TypeInfo* wanted = TypeRegistry::Global().Find(typeName);
    if (!wanted) throw FieldError("unknown component type " + Quoted(typeName));
    for (const auto& component : object.Components()) {
        if (component->Type() && component->Type()->IsA(*wanted)) return component.get();
    }
    return nullptr;
}

}  // namespace engine::detail
