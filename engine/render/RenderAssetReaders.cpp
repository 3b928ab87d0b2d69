/*
 * Turns the JSON descriptions of textures, meshes and materials into shared, named asset objects.
 * Each reader checks the JSON shape and keys first, then builds the object from a file, a colour
 * or a primitive, and applies the optional settings last. A bad description ends in a FieldError,
 * so no half-configured asset is returned. Materials find their texture by name through the
 * context, so that texture must already be obtainable there when the material is read.
 */
#include "engine/render/RenderAssetReaders.h"

#include <initializer_list>
#include <vector>

#include "engine/platform/FileAccess.h"
#include "engine/render/Png.h"
#include "engine/render/RenderAssetCodecs.h"

namespace engine {
namespace {

/// Context for plain values (colors, vectors): they name nothing.
struct NoReferences : FieldReadContext {
    SceneObject* FindObject(std::string_view) override { return nullptr; }
    SceneObject* FindTemplate(std::string_view) override { return nullptr; }
    std::shared_ptr<void> FindAsset(std::string_view, std::string_view) override { return nullptr; }
};

/// Refuses keys outside `allowed`, so a misspelt key is not silently ignored.
void CheckKeys(const Json& description, std::initializer_list<const char*> allowed) {
    for (const auto& [key, value] : description.items()) {
        bool known = false;
        for (const char* name : allowed) known = known || key == name;
        if (!known) throw FieldError("unknown key \"" + key + "\"");
    }
}

// `key` serves only the error message; the caller has already looked up the value.
std::string ReadString(const Json& value, const char* key) {
    if (!value.is_string()) throw FieldError(std::string("\"") + key + "\" must be a string");
    return value.get<std::string>();
}

// File errors are rethrown as FieldError, so callers deal with one exception type. A missing file
// gets its own wording, while other failures keep the text of the original error.
Texture2D LoadPng(const std::string& file, const FileAccess& files) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = files.ReadBytes(file);
    } catch (const FileAccessError& error) {
        if (error.Kind() == FileErrorKind::Missing) {
            throw FieldError("cannot open texture file \"" + files.DisplayName(file) + "\"");
        }
        throw FieldError(std::string("texture file ") + error.what());
    }
    // Called with the default side limit, so an image larger than Texture2D::kMaxSize also ends in
    // the error below.
    std::optional<Texture2D> decoded = Png::Decode(bytes);
    if (!decoded) throw FieldError("\"" + files.DisplayName(file) + "\" is not a readable PNG image");
    // Moving out of the optional avoids copying the whole pixel buffer.
    return std::move(*decoded);
}

// The range is tested on the 64-bit value before narrowing, so a huge number cannot wrap into a
// valid int. A float such as 2.0 is refused as well, because it is not stored as an integer.
int ReadSide(const Json& value) {
    if (!value.is_number_integer() || value.get<std::int64_t>() < 1 ||
        value.get<std::int64_t>() > Texture2D::kMaxSize) {
        throw FieldError("\"size\" must be two whole numbers from 1 to " +
                         std::to_string(Texture2D::kMaxSize));
    }
    return value.get<int>();
}

// Without any keys this yields a single white pixel. A size must give both sides, each checked by
// ReadSide.
Texture2D SolidTexture(const Json& description) {
    int width = 1, height = 1;
    if (description.contains("size")) {
        const Json& size = description["size"];
        if (!size.is_array() || size.size() != 2)
            throw FieldError("\"size\" must be [width, height]");
        width = ReadSide(size[0]);
        height = ReadSide(size[1]);
    }
    Rgba color = Rgba::White();
    NoReferences none;
    if (description.contains("color")) FieldCodec<Rgba>::Read(color, description["color"], none);
    Texture2D texture(width, height);
    // Casting the width first makes the multiplication run in size_t rather than int.
    texture.SetPixels(std::vector<Rgba>(static_cast<std::size_t>(width) * height, color));
    return texture;
}

WrapMode ReadWrap(const Json& value) {
    std::string wrap = ReadString(value, "wrap");
    if (wrap == "repeat") return WrapMode::Repeat;
    if (wrap == "clamp") return WrapMode::Clamp;
    throw FieldError("\"wrap\" must be \"repeat\" or \"clamp\", got \"" + wrap + "\"");
}

// Zero is refused because BakeScale divides by every factor. Negative factors pass and mirror the
// mesh.
Vec3 ReadScale(const Json& value) {
    NoReferences none;
    Vec3 scale;
    FieldCodec<Vec3>::Read(scale, value, none);
    if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) {
        throw FieldError("\"scale\" must not have a zero component");
    }
    return scale;
}

// Changes the mesh in place, so it must be given one that nobody else is using. With scale (2, 1,
// 1), a normal of (0.71, 0.71, 0) becomes about (0.45, 0.89, 0), leaning away from the stretched
// axis.
void BakeScale(Mesh& mesh, Vec3 scale) {
    std::vector<Vec3> vertices = mesh.Vertices();
    for (Vec3& vertex : vertices) vertex = Vec3::Scale(vertex, scale);
    // Normals go through the inverse transpose, which for a scale is one over each factor.
    std::vector<Vec3> normals = mesh.Normals();
    Vec3 inverse{1.0f / scale.x, 1.0f / scale.y, 1.0f / scale.z};
    for (Vec3& normal : normals) normal = Vec3::Scale(normal, inverse).Normalized();
    mesh.SetVertices(std::move(vertices));
    mesh.SetNormals(std::move(normals));
    // A mirroring scale turns every triangle inside out; turn them back.
    if (scale.x * scale.y * scale.z < 0.0f) {
        std::vector<std::uint32_t> triangles = mesh.Triangles();
        // Swapping the last two corners turns 0, 1, 2 into 0, 2, 1. A scale of (-1, -1, 1) has a
        // positive product and never gets here.
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            std::swap(triangles[i + 1], triangles[i + 2]);
        }
        mesh.SetTriangles(std::move(triangles));
    }
}

}  // namespace

// A plain string is shorthand for the object form with only "file". `context.files` is
// dereferenced only when a PNG is loaded, so a solid texture does not need it.
std::shared_ptr<Texture2D> RenderAssetReaders::ReadTexture(
    const std::string& name, const Json& description, const TypeRegistry::AssetContext& context) {
    Texture2D texture;
    if (description.is_string()) {
        texture = LoadPng(description.get<std::string>(), *context.files);
    } else if (description.is_object()) {
        CheckKeys(description, {"file", "color", "size", "wrap"});
        if (description.contains("file")) {
            // A file brings its own pixels and dimensions, so combining it with either key is
            // refused instead of letting one silently win.
            if (description.contains("color") || description.contains("size")) {
                throw FieldError("a texture is either a \"file\" or a \"color\" and \"size\"");
            }
            texture = LoadPng(ReadString(description["file"], "file"), *context.files);
        } else {
            texture = SolidTexture(description);
        }
        // Has to follow the loading above, which assigns a whole new texture and would overwrite a
        // wrap mode set earlier. The name below is set late for the same reason.
        if (description.contains("wrap")) texture.SetWrapMode(ReadWrap(description["wrap"]));
    } else {
        throw FieldError("expected a PNG file name or a texture description object");
    }
    texture.SetName(name);
    return std::make_shared<Texture2D>(std::move(texture));
}

std::shared_ptr<Mesh> RenderAssetReaders::ReadMesh(const std::string& name, const Json& description,
                                                   const TypeRegistry::AssetContext&) {
    std::string primitive;
    Vec3 scale = Vec3::One();
    if (description.is_string()) {
        primitive = description.get<std::string>();
    } else if (description.is_object()) {
        CheckKeys(description, {"primitive", "scale"});
        // Must precede the lookup: indexing a const JSON object with an absent key is undefined
        // behaviour, not an error.
        if (!description.contains("primitive")) throw FieldError("a mesh needs a \"primitive\"");
        primitive = ReadString(description["primitive"], "primitive");
        if (description.contains("scale")) scale = ReadScale(description["scale"]);
    } else {
        throw FieldError("expected a primitive name or a mesh description object");
    }
    // An unknown name gives null, which becomes a FieldError here. The name is checked only after
    // the scale, so a bad scale is reported first.
    std::shared_ptr<Mesh> mesh = Mesh::Primitive(primitive);
    if (!mesh) {
        throw FieldError("unknown primitive \"" + primitive +
                         "\" (cube, sphere, cylinder, capsule, plane, cone)");
    }
    // Skipping the unit scale saves copying and renormalizing data that would come out the same.
    if (!(scale == Vec3::One())) BakeScale(*mesh, scale);
    mesh->SetName(name);
    return mesh;
}

// Keys that are left out leave the new material's own defaults in place. Only the object form is
// accepted; there is no string shorthand.
std::shared_ptr<Material> RenderAssetReaders::ReadMaterial(
    const std::string& name, const Json& description, const TypeRegistry::AssetContext& context) {
    if (!description.is_object()) throw FieldError("expected a material description object");
    CheckKeys(description, {"color", "texture", "blend"});
    auto material = std::make_shared<Material>(name);
    NoReferences none;
    if (description.contains("color")) {
        Rgba color;
        FieldCodec<Rgba>::Read(color, description["color"], none);
        material->SetColor(color);
    }
    // An explicit null means no texture, just like leaving the key out. The other keys have no
    // such exception.
    if (description.contains("texture") && !description["texture"].is_null()) {
        std::string texture = ReadString(description["texture"], "texture");
        auto found = context.find(kTextureAssetKind, texture);
        if (!found) throw FieldError("no textures asset named \"" + texture + "\"");
        // The lookup returns an untyped pointer, so the cast relies on the "textures" kind holding
        // nothing but Texture2D objects. The material shares that texture rather than copying it.
        material->SetMainTexture(std::static_pointer_cast<Texture2D>(found));
    }
    if (description.contains("blend")) {
        std::string blend = ReadString(description["blend"], "blend");
        if (blend == "opaque") {
            material->SetBlendMode(BlendMode::Opaque);
        } else if (blend == "alpha") {
            material->SetBlendMode(BlendMode::Alpha);
        } else {
            throw FieldError("\"blend\" must be \"opaque\" or \"alpha\", got \"" + blend + "\"");
        }
    }
    return material;
}

}  // namespace engine
