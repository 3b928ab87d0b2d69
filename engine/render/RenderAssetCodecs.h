#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/FieldCodec.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// The scene-file asset kinds of the render types, as their readers are registered.
inline constexpr const char* kMeshAssetKind = "meshes";
inline constexpr const char* kMaterialAssetKind = "materials";
inline constexpr const char* kTextureAssetKind = "textures";

namespace detail {

/// Reads an asset name (or null) and looks it up; `fallback` may supply assets that need no
/// declaration (primitive meshes). Throws FieldError when nothing answers to the name.
template <class A>
void ReadRenderAsset(std::shared_ptr<A>& out, const Json& value, FieldReadContext& context,
                     const char* kind, std::shared_ptr<A> (*fallback)(std::string_view)) {
    if (value.is_null()) {
        out = nullptr;
        return;
    }
    if (!value.is_string()) throw FieldError("expected an asset name, got " + Excerpt(value));
    const std::string name = value.get<std::string>();
    if (auto asset = context.FindAsset(kind, name)) {
        out = std::static_pointer_cast<A>(asset);
        return;
    }
    if (fallback) {
        if (auto built = fallback(name)) {
            out = std::move(built);
            return;
        }
    }
    throw FieldError(std::string("no ") + kind + " asset named " + Excerpt(value) +
                     (fallback ? " and no primitive of that name" : ""));
}

/// Settings that hold a shared render asset: read by name, copied by sharing, written by name.
template <class A>
struct RenderAssetCodec {
    static void Copy(std::shared_ptr<A>& out, const std::shared_ptr<A>& in,
                     const FieldCopyContext&) {
        out = in;
    }
    static Json Write(const std::shared_ptr<A>& in) {
        return in ? Json(in->Name()) : Json(nullptr);
    }
};

}  // namespace detail

// Mesh, Material and Texture2D settings in scene files name an entry of the scene's "assets".
// Include this header wherever a component registers such a setting (MeshFilter.h and
// MeshRenderer.h already do); without it the registration does not compile.

/// A mesh setting: a "meshes" asset name, else a primitive name ("cube", "sphere", ...).
/// A primitive named directly is built for that one setting; declare a mesh asset to share one.
template <>
struct FieldCodec<std::shared_ptr<Mesh>> : detail::RenderAssetCodec<Mesh> {
    static const char* TypeName() { return kMeshAssetKind; }
    static void Read(std::shared_ptr<Mesh>& out, const Json& value, FieldReadContext& context) {
        detail::ReadRenderAsset<Mesh>(out, value, context, kMeshAssetKind, &Mesh::Primitive);
    }
};

/// A material setting: a "materials" asset name.
template <>
struct FieldCodec<std::shared_ptr<Material>> : detail::RenderAssetCodec<Material> {
    static const char* TypeName() { return kMaterialAssetKind; }
    static void Read(std::shared_ptr<Material>& out, const Json& value, FieldReadContext& context) {
        detail::ReadRenderAsset<Material>(out, value, context, kMaterialAssetKind, nullptr);
    }
};

/// A texture setting: a "textures" asset name.
template <>
struct FieldCodec<std::shared_ptr<Texture2D>> : detail::RenderAssetCodec<Texture2D> {
    static const char* TypeName() { return kTextureAssetKind; }
    static void Read(std::shared_ptr<Texture2D>& out, const Json& value,
                     FieldReadContext& context) {
        detail::ReadRenderAsset<Texture2D>(out, value, context, kTextureAssetKind, nullptr);
    }
};

}  // namespace engine
