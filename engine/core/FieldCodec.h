#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/FieldContext.h"
#include "engine/core/FieldError.h"
#include "engine/core/JsonText.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"
#include "engine/math/Rgba.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

/// Names and values of an enumeration, filled when it is registered; lets settings of that
/// type be written by member name in scene files.
template <class E>
struct EnumMembers {
    static inline std::string typeName;
    static inline std::vector<std::pair<std::string, int>> members;
};

/// How a setting of type T is read from a scene file, copied by instantiation and written out.
/// Specialised below for every type a setting may have.
template <class T, class Enable = void>
struct FieldCodec;

namespace detail {

inline std::string JsonTypeName(const Json& value) {
    return value.type_name();
}

/// A number that fits a 32-bit float; anything beyond its range is refused, so no setting
/// ever holds an infinity.
float ReadFloat(const Json& value);
/// A whole number in the range of int: JSON integers, or floats with no fraction such as 3.0
/// written by tools (3e9 is out of range, not a wrapped value).
int ReadWhole(const Json& value);

template <std::size_t N>
std::array<float, N> ReadFloats(const Json& value, const char* what) {
    if (!value.is_array() || value.size() != N) {
        throw FieldError(std::string("expected ") + what + " as an array of " + std::to_string(N) +
                         " numbers");
    }
    std::array<float, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = ReadFloat(value[i]);
    return out;
}

}  // namespace detail

template <>
struct FieldCodec<bool> {
    static const char* TypeName() { return "bool"; }
    static void Read(bool& out, const Json& value, FieldReadContext&) {
        if (!value.is_boolean()) throw FieldError("expected true or false, got " + Excerpt(value));
        out = value.get<bool>();
    }
    static void Copy(bool& out, const bool& in, const FieldCopyContext&) { out = in; }
    static Json Write(const bool& in) { return in; }
};

template <>
struct FieldCodec<int> {
    static const char* TypeName() { return "int"; }
    static void Read(int& out, const Json& value, FieldReadContext&) {
        out = detail::ReadWhole(value);
    }
    static void Copy(int& out, const int& in, const FieldCopyContext&) { out = in; }
    static Json Write(const int& in) { return in; }
};

template <>
struct FieldCodec<float> {
    static const char* TypeName() { return "float"; }
    static void Read(float& out, const Json& value, FieldReadContext&) {
        out = detail::ReadFloat(value);
    }
    static void Copy(float& out, const float& in, const FieldCopyContext&) { out = in; }
    static Json Write(const float& in) { return in; }
};

template <>
struct FieldCodec<std::string> {
    static const char* TypeName() { return "string"; }
    static void Read(std::string& out, const Json& value, FieldReadContext&) {
        if (!value.is_string()) throw FieldError("expected a string, got " + Excerpt(value));
        out = value.get<std::string>();
    }
    static void Copy(std::string& out, const std::string& in, const FieldCopyContext&) { out = in; }
    static Json Write(const std::string& in) { return in; }
};

template <>
struct FieldCodec<Vec2> {
    static const char* TypeName() { return "vec2"; }
    static void Read(Vec2& out, const Json& value, FieldReadContext&) {
        auto v = detail::ReadFloats<2>(value, "a 2D vector");
        out = {v[0], v[1]};
    }
    static void Copy(Vec2& out, const Vec2& in, const FieldCopyContext&) { out = in; }
    static Json Write(const Vec2& in) { return Json::array({in.x, in.y}); }
};

template <>
struct FieldCodec<Vec3> {
    static const char* TypeName() { return "vec3"; }
    static void Read(Vec3& out, const Json& value, FieldReadContext&) {
        auto v = detail::ReadFloats<3>(value, "a vector");
        out = {v[0], v[1], v[2]};
    }
    static void Copy(Vec3& out, const Vec3& in, const FieldCopyContext&) { out = in; }
    static Json Write(const Vec3& in) { return Json::array({in.x, in.y, in.z}); }
};

/// Rotations are written as euler angles in degrees.
template <>
struct FieldCodec<Quat> {
    static const char* TypeName() { return "rotation"; }
    static void Read(Quat& out, const Json& value, FieldReadContext&) {
        auto v = detail::ReadFloats<3>(value, "euler angles");
        out = Quat::Euler(v[0], v[1], v[2]);
    }
    static void Copy(Quat& out, const Quat& in, const FieldCopyContext&) { out = in; }
    static Json Write(const Quat& in) {
        Vec3 e = in.EulerAngles();
        return Json::array({e.x, e.y, e.z});
    }
};

/// Colors are [r, g, b, a] in 0..1; [r, g, b] means opaque.
template <>
struct FieldCodec<Rgba> {
    static const char* TypeName() { return "color"; }
    static void Read(Rgba& out, const Json& value, FieldReadContext&) {
        if (value.is_array() && value.size() == 3) {
            auto v = detail::ReadFloats<3>(value, "a color");
            out = {v[0], v[1], v[2], 1.0f};
            return;
        }
        auto v = detail::ReadFloats<4>(value, "a color [r, g, b, a]");
        out = {v[0], v[1], v[2], v[3]};
    }
    static void Copy(Rgba& out, const Rgba& in, const FieldCopyContext&) { out = in; }
    static Json Write(const Rgba& in) { return Json::array({in.r, in.g, in.b, in.a}); }
};

/// Enumerations by member name, or by number for values outside the named members.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static const char* TypeName() { return EnumMembers<E>::typeName.c_str(); }
    static void Read(E& out, const Json& value, FieldReadContext&) {
        if (value.is_string()) {
            for (const auto& [name, number] : EnumMembers<E>::members) {
                if (name == value.get<std::string>()) {
                    out = static_cast<E>(number);
                    return;
                }
            }
            throw FieldError("unknown member " + Excerpt(value) + " of " +
                             EnumMembers<E>::typeName);
        }
        if (value.is_number()) {
            out = static_cast<E>(detail::ReadWhole(value));
            return;
        }
        throw FieldError("expected a member name of " + EnumMembers<E>::typeName + ", got " +
                         Excerpt(value));
    }
    static void Copy(E& out, const E& in, const FieldCopyContext&) { out = in; }
    static Json Write(const E& in) {
        for (const auto& [name, number] : EnumMembers<E>::members) {
            if (number == static_cast<int>(in)) return name;
        }
        return static_cast<int>(in);
    }
};

namespace detail {

/// Reads {"ref": id} / {"template": id}: the object it names, or null for JSON null. Keys
/// other than those (and "component" when `mayNameComponent`) are refused.
SceneObject* ReadObjectReference(const Json& value, FieldReadContext& context,
                                 bool mayNameComponent);
/// The first component on `object` registered under `typeName` (or derived from it).
Component* FindComponentByTypeName(const SceneObject& object, const std::string& typeName);

}  // namespace detail

/// Object references: {"ref": "<id>"} for a scene object, {"template": "<id>"} for a template.
template <>
struct FieldCodec<Ref<SceneObject>> {
    static const char* TypeName() { return "object"; }
    static void Read(Ref<SceneObject>& out, const Json& value, FieldReadContext& context) {
        out = detail::ReadObjectReference(value, context, false);
    }
    static void Copy(Ref<SceneObject>& out, const Ref<SceneObject>& in,
                     const FieldCopyContext& copies) {
        EngineObject* copy = copies.CopyOf(in.Get());
        out = copy ? static_cast<SceneObject*>(copy) : in.Get();
    }
    static Json Write(const Ref<SceneObject>& in) {
        return in ? Json{{"ref", in->FileId()}} : Json(nullptr);
    }
};

/// Component references: {"ref": "<id>", "component": "<Type>"}; without "component" the first
/// component of the field's own type on that object.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static const char* TypeName() { return "component"; }
    static void Read(Ref<T>& out, const Json& value, FieldReadContext& context) {
        SceneObject* object = detail::ReadObjectReference(value, context, true);
        if (!object) {
            out = nullptr;
            return;
        }
        T* found = nullptr;
        std::string named = Quoted(object->FileId());
        if (value.contains("component")) {
            if (!value["component"].is_string()) throw FieldError("\"component\" must be a string");
            std::string typeName = value["component"].get<std::string>();
            found = dynamic_cast<T*>(detail::FindComponentByTypeName(*object, typeName));
            if (!found) {
                throw FieldError("object " + named + " has no component " + Quoted(typeName) +
                                 " of the needed type");
            }
        } else {
            found = object->GetComponent<T>();
            if (!found) throw FieldError("object " + named + " has no component of the needed type");
        }
        out = found;
    }
    static void Copy(Ref<T>& out, const Ref<T>& in, const FieldCopyContext& copies) {
        EngineObject* copy = copies.CopyOf(in.Get());
        out = copy ? dynamic_cast<T*>(copy) : in.Get();
    }
    static Json Write(const Ref<T>& in) {
        return in ? Json{{"ref", in->Owner().FileId()}} : Json(nullptr);
    }
};

/// Shared assets (meshes, materials, textures, clips) by name from the scene's "assets".
/// An asset type declares `static constexpr const char* kAssetKind = "materials";`.
template <class A>
struct FieldCodec<std::shared_ptr<A>, std::void_t<decltype(A::kAssetKind)>> {
    static const char* TypeName() { return A::kAssetKind; }
    static void Read(std::shared_ptr<A>& out, const Json& value, FieldReadContext& context) {
        if (value.is_null()) {
            out = nullptr;
            return;
        }
        if (!value.is_string()) throw FieldError("expected an asset name, got " + Excerpt(value));
        auto asset = context.FindAsset(A::kAssetKind, value.get<std::string>());
        if (!asset) {
            throw FieldError(std::string("no ") + A::kAssetKind + " asset named " + Excerpt(value));
        }
        out = std::static_pointer_cast<A>(asset);
    }
    static void Copy(std::shared_ptr<A>& out, const std::shared_ptr<A>& in,
                     const FieldCopyContext&) {
        out = in;
    }
    static Json Write(const std::shared_ptr<A>& in) {
        return in ? Json(in->Name()) : Json(nullptr);
    }
};

/// Lists: a JSON array of the element type.
template <class T>
struct FieldCodec<std::vector<T>> {
    static const char* TypeName() { return "list"; }
    static void Read(std::vector<T>& out, const Json& value, FieldReadContext& context) {
        if (value.is_null()) {
            out.clear();
            return;
        }
        if (!value.is_array()) throw FieldError("expected an array, got " + Excerpt(value));
        std::vector<T> items(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            try {
                FieldCodec<T>::Read(items[i], value[i], context);
            } catch (const FieldError& error) {
                throw FieldError("[" + std::to_string(i) + "]: " + error.what());
            }
        }
        out = std::move(items);
    }
    static void Copy(std::vector<T>& out, const std::vector<T>& in,
                     const FieldCopyContext& copies) {
        std::vector<T> items(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) FieldCodec<T>::Copy(items[i], in[i], copies);
        out = std::move(items);
    }
    static Json Write(const std::vector<T>& in) {
        Json items = Json::array();
        for (const T& item : in) items.push_back(FieldCodec<T>::Write(item));
        return items;
    }
};

/// One member of a plain record (see `FieldCodec` for records below): its name in scene files
/// and the member it reads and writes.
template <class R, class V>
struct RecordField {
    const char* name;
    V R::*member;
};
// Spelled out for compilers without deduction for aggregates (clang 14).
template <class R, class V>
RecordField(const char*, V R::*) -> RecordField<R, V>;

/// A plain record is a struct that lists its members for scene files:
///
///     struct SelectionColor {
///         int Id = 0;
///         Rgba color;
///         static constexpr const char* kRecordName = "SelectionColor";
///         static constexpr auto RecordFields() {
///             return std::make_tuple(RecordField{"Id", &SelectionColor::Id},
///                                    RecordField{"color", &SelectionColor::color});
///         }
///     };
///
/// It is then read from a JSON object keyed by those names, copied member by member (object
/// references inside it follow the copy like top-level ones) and written back the same way.
template <class T>
concept PlainRecord = requires {
    T::RecordFields();
    T::kRecordName;
};

/// Plain records: a JSON object of the record's members by name. A missing key keeps the
/// member's default; an unknown key or a wrong value is an error naming the member.
template <class T>
struct FieldCodec<T, std::enable_if_t<PlainRecord<T>>> {
    static const char* TypeName() { return T::kRecordName; }
    static void Read(T& out, const Json& value, FieldReadContext& context) {
        if (!value.is_object()) {
            throw FieldError(std::string("expected a ") + T::kRecordName + " object, got " +
                             Excerpt(value));
        }
        T record{};
        for (const auto& item : value.items()) {
            // Plain names, not a structured binding: clang 14 cannot capture those in lambdas.
            const std::string& key = item.key();
            const Json& entry = item.value();
            bool known = false;
            std::apply(
                [&](const auto&... fields) {
                    (ReadMember(record, fields, key, entry, context, known), ...);
                },
                T::RecordFields());
            if (!known) {
                throw FieldError("unknown member " + Quoted(key) + " of " + T::kRecordName);
            }
        }
        out = std::move(record);
    }
    static void Copy(T& out, const T& in, const FieldCopyContext& copies) {
        T record{};
        std::apply(
            [&](const auto&... fields) {
                ((FieldCodec<MemberType<decltype(fields)>>::Copy(record.*fields.member,
                                                                 in.*fields.member, copies)),
                 ...);
            },
            T::RecordFields());
        out = std::move(record);
    }
    static Json Write(const T& in) {
        Json out = Json::object();
        std::apply(
            [&](const auto&... fields) {
                ((out[fields.name] =
                      FieldCodec<MemberType<decltype(fields)>>::Write(in.*fields.member)),
                 ...);
            },
            T::RecordFields());
        return out;
    }

private:
    template <class F>
    struct MemberOf;
    template <class R, class V>
    struct MemberOf<RecordField<R, V>> {
        using type = V;
    };
    template <class F>
    using MemberType = typename MemberOf<std::remove_cvref_t<F>>::type;

    template <class F>
    static void ReadMember(T& record, const F& field, const std::string& key, const Json& entry,
                           FieldReadContext& context, bool& known) {
        if (known || key != field.name) return;
        known = true;
        try {
            FieldCodec<MemberType<F>>::Read(record.*field.member, entry, context);
        } catch (const FieldError& error) {
            throw FieldError(key + ": " + error.what());
        }
    }
};

}  // namespace engine
