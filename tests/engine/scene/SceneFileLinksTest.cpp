/*
 * Proves that symbolic links cannot lead the scene loader out of its levels folder, while links
 * that stay inside it still work. The fixture builds a temporary tree with a levels folder and a
 * sibling folder beside it, and roots the loader at the first. Scenes are then loaded by bare
 * name, without the .json ending, and a refusal is judged by the text of the SceneLoadError.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneLoadError.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Png.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneLoader.h"
#include "engine/services/TempFolder.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

/// A levels folder whose links point at a scene, an include, a texture outside it and at
/// /etc/passwd, all of which would load if links were followed out.
class SceneFileLinksTest : public ::testing::Test {
protected:
    SceneFileLinksTest() {
        const fs::path& base = folder_.Path();
        fs::create_directories(base / "levels");
        fs::create_directories(base / "outside");
        folder_.Write("outside/secret.json", R"({"format": 1, "objects": [{"id": "stolen"}]})");
        folder_.Write("levels/real.json", R"({"format": 1, "objects": [{"id": "kept"}]})");
        // The include path holds no ".." and reads as a path inside levels; it is the link named
        // shared that takes it out.
        folder_.Write("levels/with-include.json",
                      R"({"format": 1, "include": ["shared/secret.json"], "objects": []})");
        folder_.Write("levels/with-texture.json",
                      R"({"format": 1, "assets": {"textures": {"T": "picture.png"}}, "objects": []})");
        std::vector<std::uint8_t> png = engine::Png::Encode(engine::Texture2D(2, 2));
        // The stream is a temporary, so the picture is flushed and closed when this statement
        // ends.
        std::ofstream(base / "outside" / "picture.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<long>(png.size()));
        // A relative link target resolves from the folder holding the link, so this reaches
        // base/outside whatever the working folder is.
        fs::create_symlink("../outside/secret.json", base / "levels" / "linkout.json");
        fs::create_symlink("/etc/passwd", base / "levels" / "passwd.json");
        fs::create_symlink("../outside", base / "levels" / "shared");
        fs::create_symlink("../outside/picture.png", base / "levels" / "picture.png");
        fs::create_symlink("real.json", base / "levels" / "alias.json");
    }

    /// The load error of scene `name`, or "" when it loaded.
    std::string LoadError(const std::string& name) {
        try {
            loader_.LoadFile(world_.Engine(), name);
            return "";
        } catch (const engine::SceneLoadError& error) {
            return error.what();
        }
    }

    // Members are built in declaration order and loader_ reads folder_.Path(), so folder_ has to
    // stay above it.
    TempFolder folder_;
    testing_support::TestWorld world_;
    engine::SceneLoader loader_{engine::TypeRegistry::Global(), (folder_.Path() / "levels").string()};
};

TEST_F(SceneFileLinksTest, SceneFilesIncludesAndTexturesMayNotLeaveTheLevelsFolder) {
    const char* scenes[] = {"linkout", "passwd", "with-include", "with-texture"};
    for (const char* name : scenes) {
        SCOPED_TRACE(name);
        std::string error = LoadError(name);
        // A scene that loaded gives "", which lacks the word and so fails here too.
        EXPECT_NE(error.find("outside"), std::string::npos) << error;
        // Nothing of the file behind the link shows: no JSON parse of it, no byte of it.
        EXPECT_EQ(error.find("bad JSON"), std::string::npos) << error;
        EXPECT_EQ(error.find("stolen"), std::string::npos) << error;
        // The passwd file normally lists the root account, so this word would betray its contents.
        EXPECT_EQ(error.find("root"), std::string::npos) << error;
    }
}

TEST_F(SceneFileLinksTest, ALinkThatStaysInsideLoads) {
    std::unique_ptr<engine::Scene> scene = loader_.LoadFile(world_.Engine(), "alias");
    EXPECT_NE(scene->FindById("kept"), nullptr);
}

}  // namespace
