/*
 * Loads scenes from JSON with an assets block and checks the textures, meshes and materials that
 * result, or the load error when something in the scene is wrong. The fixture owns a test world
 * and a temporary folder where the loader looks for texture files, so a test writes its files
 * before it calls Load. Good scenes are inspected through the filter and renderer of object "o".
 * Broken assets run through a parameterized table that pairs each block with part of the expected
 * message.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "RenderChecks.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoadError.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Png.h"
#include "engine/scene/SceneLoader.h"
#include "engine/services/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using engine::Material;
using engine::Texture2D;
using render_test::Bytes;

/// A scene of one object whose MeshRenderer names `material`, with the given assets.
std::string SceneWithAssets(const std::string& assets, const std::string& material = "M") {
    // The assets text is pasted in as raw JSON, so it has to be a complete object, while the
    // material name goes between quotes. The renderer names M even when the assets define no such
    // material; the bad-asset cases still expect the error to point into the assets.
    return R"({ "format": 1, "assets": )" + assets +
           R"(, "objects": [ { "id": "o", "components": [ { "type": "MeshFilter", "mesh": "cube" },
               { "type": "MeshRenderer", "materials": [")" +
           material + R"("] } ] } ] })";
}

class RenderAssetTest : public ::testing::Test {
protected:
    void Load(const std::string& json) {
        engine::SceneLoader loader(engine::TypeRegistry::Global(), folder_.Path().string());
        // The last argument of LoadText is only a label for the text. It comes back at the front
        // of error messages, where the bad-asset test looks for it.
        world_.Engine().SwitchToScene(loader.LoadText(world_.Engine(), json, "assets.json"));
    }
    std::shared_ptr<Material> LoadedMaterial() {
        // Reads the shared material because GetMaterial would give the renderer an instance of its
        // own, and the tests want to see the loaded asset.
        return world_.Get<engine::MeshRenderer>("o").GetSharedMaterial();
    }
    void WritePng(const std::string& name, const Texture2D& texture) {
        std::vector<std::uint8_t> bytes = engine::Png::Encode(texture);
        // Binary mode matters because PNG data contains newline bytes that a text stream may
        // translate. The temporary stream closes at the end of this statement, so the file is
        // complete before a following Load reads it.
        std::ofstream(folder_.Path() / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    }

    testing_support::TestWorld world_;
    TempFolder folder_;
};

TEST_F(RenderAssetTest, MaterialNamesATextureFromAPngFile) {
    // The size is not square and the marked pixel is in the top right corner, so swapped axes or
    // flipped rows would leave (1, 2) clear. A vertical flip, for example, would move the mark to
    // (1, 0).
    Texture2D image(2, 3);
    image.SetPixel(1, 2, Bytes(10, 20, 30));
    WritePng("paint.png", image);
    Load(SceneWithAssets(R"({
        "textures": { "Paint": { "file": "paint.png", "wrap": "clamp" } },
        "materials": { "M": { "color": [0, 1, 0, 0.5], "texture": "Paint", "blend": "alpha" } } })"));
    std::shared_ptr<Material> material = LoadedMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->Name(), "M");
    EXPECT_EQ(material->Color(), engine::Rgba(0, 1, 0, 0.5f));
    EXPECT_EQ(material->GetBlendMode(), engine::BlendMode::Alpha);
    const std::shared_ptr<Texture2D>& texture = material->MainTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Name(), "Paint");
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_EQ(texture->Height(), 3);
    EXPECT_EQ(texture->GetPixel(1, 2), Bytes(10, 20, 30));  // row order kept through the file
    EXPECT_EQ(texture->GetWrapMode(), engine::WrapMode::Clamp);
}

TEST_F(RenderAssetTest, SolidTexturesAndScaledMeshes) {
    Load(R"({ "format": 1,
      "assets": { "textures": { "Red": { "color": [1, 0, 0, 1], "size": [4, 2] } },
                  "meshes": { "Slab": { "primitive": "cube", "scale": [2, 0.5, -3] } },
                  "materials": { "M": { "texture": "Red" } } },
      "objects": [ { "id": "o", "components": [ { "type": "MeshFilter", "mesh": "Slab" },
                                               { "type": "MeshRenderer", "materials": ["M"] } ] } ] })");
    const auto& texture = LoadedMaterial()->MainTexture();
    EXPECT_EQ(texture->Width(), 4);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->GetPixel(3, 1), Bytes(255, 0, 0));
    // The material gives no color, so it falls back to white and leaves the texture untinted.
    EXPECT_EQ(LoadedMaterial()->Color(), engine::Rgba::White());

    const auto& mesh = world_.Get<engine::MeshFilter>("o").GetSharedMesh();
    EXPECT_EQ(mesh->Name(), "Slab");
    // The scale on z is -3, yet the size must come out as 3: bounds have to be rebuilt as a
    // minimum and maximum after mirroring.
    EXPECT_TRUE(render_test::Near(mesh->GetBounds().Size(), {2, 0.5f, 3}, 1e-5f));
    // The mirroring scale must keep triangles facing out: each face's winding agrees with
    // the normals of its corners.
    const auto& v = mesh->Vertices();
    const auto& n = mesh->Normals();
    const auto& t = mesh->Triangles();
    // Each group of three indices is one triangle. The cross product of two edges points to the
    // side the winding faces, and a positive dot product puts the normal on that same side.
    // Scaling by one negative factor reverses the winding, so the index order has to be reversed
    // as well to pass.
    for (std::size_t i = 0; i < t.size(); i += 3) {
        engine::Vec3 face = engine::Vec3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        ASSERT_GT(engine::Vec3::Dot(face, n[t[i]]), 0.0f) << "triangle " << i / 3;
    }
}

struct BadAsset {
    const char* name;
    const char* assets;
    const char* expected;  // part of the message
};

// GoogleTest finds this function by argument-dependent lookup and uses it to print the parameter,
// which would otherwise appear as raw bytes.
void PrintTo(const BadAsset& value, std::ostream* out) {
    *out << value.name;
}

class BadRenderAssetTest : public RenderAssetTest, public ::testing::WithParamInterface<BadAsset> {
protected:
    // The file must exist so that the NotPng case gets past opening and fails in decoding. The
    // MissingFile case relies on nothing.png never being written.
    void SetUp() override { folder_.Write("junk.png", "not an image"); }
};

TEST_P(BadRenderAssetTest, FailsWithPathAndProblem) {
    try {
        Load(SceneWithAssets(GetParam().assets));
        // Reached only if Load returns normally. An exception of another type is not caught here
        // and fails the test too.
        FAIL() << "expected a load error";
    } catch (const engine::SceneLoadError& error) {
        std::string message = error.what();
        EXPECT_NE(message.find("assets.json: assets."), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
    }
}

// Each expected text pins which rule fires. The file a.png is never written, so "either" shows
// that the file and color conflict is reported rather than a missing file. A width of 4097 is one
// past the limit, and 1e300 does not fit an int, so the range has to be checked before the number
// is converted.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRenderAssetTest,
    ::testing::Values(
        BadAsset{"MissingFile", R"({"textures": {"T": "nothing.png"}})", "cannot open"},
        BadAsset{"NotPng", R"({"textures": {"T": "junk.png"}})", "not a readable PNG"},
        BadAsset{"ParentFolder", R"({"textures": {"T": "../secret.png"}})", "\"..\""},
        BadAsset{"AbsolutePath", R"({"textures": {"T": {"file": "/etc/passwd"}}})", "relative"},
        BadAsset{"FileAndColor", R"({"textures": {"T": {"file": "a.png", "color": [1, 1, 1]}}})",
                 "either"},
        BadAsset{"ZeroSize", R"({"textures": {"T": {"size": [0, 4]}}})", "\"size\""},
        // 91 bytes of JSON once asked for 5 GB; scene textures are at most 4096 a side.
        BadAsset{"HugeSize", R"({"textures": {"T": {"size": [16384, 16384]}}})", "from 1 to 4096"},
        BadAsset{"JustTooWide", R"({"textures": {"T": {"size": [4097, 1]}}})", "from 1 to 4096"},
        BadAsset{"SizeBeyondInt", R"({"textures": {"T": {"size": [1e300, 1]}}})", "from 1 to 4096"},
        BadAsset{"BadWrap", R"({"textures": {"T": {"wrap": "mirror"}}})", "\"wrap\""},
        BadAsset{"UnknownPrimitive", R"({"meshes": {"X": "teapot"}})", "unknown primitive"},
        BadAsset{"ZeroScale", R"({"meshes": {"X": {"primitive": "cube", "scale": [1, 0, 1]}}})",
                 "zero"},
        BadAsset{"UnknownTexture", R"({"materials": {"M": {"texture": "Nope"}}})", "Nope"},
        BadAsset{"BadBlend", R"({"materials": {"M": {"blend": "add"}}})", "\"blend\""},
        BadAsset{"MisspeltKey", R"({"materials": {"M": {"colour": [1, 0, 0]}}})", "colour"},
        BadAsset{"MaterialNotObject", R"({"materials": {"M": "red"}})", "description"}));

TEST_F(RenderAssetTest, UnknownMaterialOrMeshNameIsALoadError) {
    // The assets are valid here; only the name the renderer asks for is absent. The second scene
    // has no assets at all, and its mesh name is no built-in primitive either.
    EXPECT_THROW(Load(SceneWithAssets(R"({"materials": {"M": {}}})", "Missing")),
                 engine::SceneLoadError);
    EXPECT_THROW(Load(R"({ "format": 1, "objects": [ { "id": "o",
                  "components": [ { "type": "MeshFilter", "mesh": "teapot" } ] } ] })"),
                 engine::SceneLoadError);
}

}  // namespace
