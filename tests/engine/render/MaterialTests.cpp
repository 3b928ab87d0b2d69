/*
 * Checks a Material's defaults, its change counter and how a clone separates from its source. The
 * setters feed the version, and Clone copies the settings while both materials point to one
 * texture.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Material.h"

namespace {

using engine::BlendMode;
using engine::Material;
using engine::Rgba;
using engine::Texture2D;

TEST(MaterialTest, NewMaterialIsOpaqueWhiteWithoutTexture) {
    Material material("Body");
    EXPECT_EQ(material.Name(), "Body");
    EXPECT_EQ(material.Color(), Rgba::White());
    EXPECT_EQ(material.MainTexture(), nullptr);
    EXPECT_EQ(material.GetBlendMode(), BlendMode::Opaque);
}

TEST(MaterialTest, EveryChangeBumpsTheVersion) {
    Material material;
    auto texture = std::make_shared<Texture2D>(1, 1);
    // Read after construction, so that only the four setter calls below count, one step each. A
    // setter that bumped twice would fail as well.
    auto version = material.Version();
    material.SetColor({1, 0, 0, 1});
    material.SetMainTexture(texture);
    material.SetBlendMode(BlendMode::Alpha);
    material.SetName("Sticker");
    EXPECT_EQ(material.Version(), version + 4);
}

// A clone is the per-renderer instance: its settings are its own, its texture is shared.
TEST(MaterialTest, CloneOwnsItsSettingsAndSharesTheTexture) {
    auto texture = std::make_shared<Texture2D>(1, 1);
    Material shared("Paint");
    shared.SetColor({0, 1, 0, 1});
    shared.SetMainTexture(texture);
    shared.SetBlendMode(BlendMode::Alpha);

    std::shared_ptr<Material> instance = shared.Clone();
    EXPECT_EQ(instance->Name(), "Paint");
    EXPECT_EQ(instance->Color(), Rgba(0, 1, 0, 1));
    EXPECT_EQ(instance->MainTexture(), texture);
    EXPECT_EQ(instance->GetBlendMode(), BlendMode::Alpha);

    // Changes the clone after the copy; the source must keep its green color, and clearing the
    // clone's texture drops only the clone's own pointer.
    instance->SetColor({0, 0, 1, 1});
    instance->SetMainTexture(nullptr);
    EXPECT_EQ(shared.Color(), Rgba(0, 1, 0, 1));
    EXPECT_EQ(shared.MainTexture(), texture);
}

}  // namespace
