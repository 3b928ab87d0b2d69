#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/render/MeshFilter.h"
#include "game/behaviours/JellyMesh.h"
#include "game/behaviours/JellyVertex.h"
#include "support/TestWorld.h"

namespace {

using engine::Vec3;
using game::JellyMesh;
using game::JellyVertex;
using Json = nlohmann::json;

TEST(JellyVertexTest, DampingDecidesWhetherAPointSwingsOrStays) {
    struct Case {
        const char* name;
        float damping;
        Vec3 start;
        bool settles;  // on the target exactly after 200 steps
    };
    const Case cases[] = {{"0.75 settles", 0.75f, {1, 0, 0}, true},
                          {"1 keeps swinging", 1.0f, {1, 0, 0}, false},
                          {"0 far away stays put", 0.0f, {1, 0, 0}, false},
                          {"0 close by snaps on", 0.0f, {0.0004f, 0, 0}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JellyVertex point(3, c.start);
        float farthest = 0.0f;
        for (int i = 0; i < 200; ++i) {
            point.Shake(Vec3::Zero(), 1.0f, 0.2f, c.damping);
            farthest = std::max(farthest, std::fabs(point.Position.x));
        }
        EXPECT_EQ(point.ID, 3);
        EXPECT_EQ(point.Position == Vec3::Zero(), c.settles);
        if (c.damping == 1.0f) {
            EXPECT_GT(farthest, 0.9f);  // still swinging at full width
        }
        if (c.damping == 0.0f && !c.settles) {
            EXPECT_EQ(point.Position, c.start);
        }
    }
}

/// A jelly sphere of diameter 1 standing on y = 0..1 at the origin.
std::string JellyScene(const Json& settings = Json::object(), const std::string& mesh = "sphere") {
    Json jelly = {{"type", "JellyMesh"}, {"stiffness", 0.2}};
    jelly.update(settings);
    Json object = {{"id", "jelly"},
                   {"position", {0, 0.5, 0}},
                   {"components", Json::array({Json{{"type", "MeshFilter"}, {"mesh", mesh}},
                                               Json{{"type", "MeshRenderer"}}, jelly})}};
    return Json{{"objects", Json::array({object})}}.dump();
}

class JellyMeshTest : public testing::Test {
protected:
    void Load(const Json& settings = Json::object(), const std::string& mesh = "sphere") {
        world.Load(JellyScene(settings, mesh));
        world.Step();
    }
    engine::SceneObject& Jelly() { return world.Object("jelly"); }
    const engine::Mesh& Drawn() {
        return *Jelly().GetComponent<engine::MeshFilter>()->GetSharedMesh();
    }
    /// Largest distance of a drawn vertex from its rest position.
    float MaxOffset() {
        Json state;
        Jelly().GetComponent<JellyMesh>()->WriteState(state);
        return state["maxOffset"].get<float>();
    }
    /// Local x offset of the drawn vertex from its rest, for the highest and the lowest vertex.
    std::pair<float, float> TopAndBottomOffsetX() {
        const auto& rest = *original;
        const auto& drawn = Drawn().Vertices();
        std::size_t top = 0, bottom = 0;
        for (std::size_t i = 0; i < rest.size(); ++i) {
            if (rest[i].y > rest[top].y) top = i;
            if (rest[i].y < rest[bottom].y) bottom = i;
        }
        return {drawn[top].x - rest[top].x, drawn[bottom].x - rest[bottom].x};
    }
    bool AllFinite() {
        for (Vec3 v : Drawn().Vertices()) {
            if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
        }
        return true;
    }

    testing_support::TestWorld world{0.02f};
    const std::vector<Vec3>* original = nullptr;
};

TEST_F(JellyMeshTest, DrawsItsOwnCopyAndAtRestMatchesTheOriginal) {
    std::shared_ptr<engine::Mesh> sphere = engine::Mesh::Sphere();
    Load();
    const auto& drawn = Drawn();
    EXPECT_TRUE(Jelly().GetComponent<engine::MeshFilter>()->GetMesh().get() == &drawn);
    ASSERT_EQ(drawn.Vertices().size(), sphere->Vertices().size());
    world.Step(60);
    for (std::size_t i = 0; i < drawn.Vertices().size(); ++i) {
        EXPECT_NEAR((drawn.Vertices()[i] - sphere->Vertices()[i]).Length(), 0.0f, 1e-5f);
    }
}

TEST_F(JellyMeshTest, TheTopTrailsAndSwingsBackWhileTheBaseStays) {
    std::shared_ptr<engine::Mesh> sphere = engine::Mesh::Sphere();
    original = &sphere->Vertices();
    Load();
    for (int i = 0; i < 10; ++i) {
        Jelly().Translate({0.05f, 0, 0});
        world.Step();
    }
    auto [top, bottom] = TopAndBottomOffsetX();
    EXPECT_LT(top, -0.02f);  // lags behind the move
    EXPECT_NEAR(bottom, 0.0f, 1e-5f);
    float farthestAhead = 0.0f;
    for (int i = 0; i < 30; ++i) {
        world.Step();
        farthestAhead = std::max(farthestAhead, TopAndBottomOffsetX().first);
        EXPECT_NEAR(TopAndBottomOffsetX().second, 0.0f, 1e-5f);
    }
    EXPECT_GT(farthestAhead, 0.005f);  // overshoots after the stop
    world.Step(200);
    EXPECT_LT(MaxOffset(), 1e-5f);
}

TEST_F(JellyMeshTest, DegenerateSettingsKeepTheMeshAtRest) {
    struct Case {
        const char* name;
        Json settings;
        std::string mesh;
    };
    const Case cases[] = {{"intensity 0", {{"Intensity", 0}}, "sphere"},
                          {"mass 0", {{"Mass", 0}}, "sphere"},
                          {"negative mass", {{"Mass", -2}}, "sphere"},
                          {"zero-height bounds", Json::object(), "plane"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.settings, c.mesh);
        for (int i = 0; i < 20; ++i) {
            Jelly().Translate({0.1f, 0, 0});
            world.Step();
            EXPECT_LT(MaxOffset(), 1e-5f);
        }
        EXPECT_TRUE(AllFinite());
    }
}

// The jelly keeps its object's MeshFilter for the box height; when that filter goes, the next
// one counts (a cube here, so the points keep swinging), and nothing reads the old one.
TEST_F(JellyMeshTest, ANewMeshFilterTakesOverTheBoxHeight) {
    Load();
    engine::MeshFilter* filter = Jelly().GetComponent<engine::MeshFilter>();
    Jelly().GetScene().Destroy(*filter);
    world.Step();  // destruction takes effect at the end of the frame
    Jelly().AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::Cube());
    for (int i = 0; i < 10; ++i) {
        Jelly().Translate({0.05f, 0, 0});
        world.Step();
    }
    EXPECT_GT(MaxOffset(), 0.01f);
    EXPECT_TRUE(AllFinite());
}

TEST_F(JellyMeshTest, AStiffnessFarTooHighNeverMakesNaN) {
    Load({{"stiffness", 1e30}, {"damping", 1}});
    for (int i = 0; i < 50; ++i) {
        Jelly().Translate({0.1f, 0, 0});
        world.Step();
        ASSERT_TRUE(AllFinite()) << "step " << i;
    }
}

// Vertices on the same rest position are drawn alike, wherever they sit in the mesh (in a full
// block of four points or in the part-filled last one). The vertices cycle through three rest
// positions, so each one's twins must match it bit for bit while it swings and settles, also
// while a far too stiff spring keeps throwing points back to rest.
TEST_F(JellyMeshTest, EveryPointStepsAlikeWhereverItSitsInTheMesh) {
    const Vec3 rests[] = {{-0.2f, 0.0f, 0.0f}, {0.3f, 0.5f, 0.1f}, {0.0f, -0.5f, 0.0f}};
    for (double stiffness : {0.2, 1e30}) {
        SCOPED_TRACE(stiffness);
        world.Load(JellyScene({{"stiffness", stiffness}}));
        auto mesh = std::make_shared<engine::Mesh>("twins");
        std::vector<Vec3> vertices;
        for (int i = 0; i < 7; ++i) vertices.push_back(rests[i % 3]);
        mesh->SetVertices(vertices);
        Jelly().GetComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        world.Step();
        // It swings for a while, then settles (points snap onto their targets one by one).
        for (int step = 0; step < 200; ++step) {
            if (step < 30) Jelly().Translate({step < 20 ? 0.05f : -0.03f, 0, 0.02f});
            world.Step();
            const auto& drawn = Drawn().Vertices();
            ASSERT_EQ(drawn.size(), 7u);
            for (std::size_t i = 3; i < drawn.size(); ++i) {
                ASSERT_EQ(drawn[i], drawn[i % 3]) << "vertex " << i << ", step " << step;
            }
        }
        if (stiffness < 1) {
            EXPECT_LT(MaxOffset(), 1e-5f);  // settled
        }
    }
}

// Vertices on the same spot share a spring point. Editing the original while it swings (same
// vertex count) must part a vertex from its twins, or keep two points apart that came to rest on
// the same spot with different swings; the vertices left alone go on exactly as in an unedited
// copy moving alongside. Two corners far out (the firm base, the top) hold the bounds, and with
// them every vertex's weight, the same in both copies.
TEST_F(JellyMeshTest, EditingTheOriginalPartsOrKeepsApartTheVerticesItMoves) {
    const Vec3 base{-0.5f, -0.5f, -0.5f}, top{0.5f, 0.5f, 0.5f};
    const Vec3 p{0.1f, 0.2f, 0.0f}, q{-0.1f, 0.1f, 0.1f}, s{0.0f, 0.0f, -0.1f};
    struct Case {
        const char* name;
        std::vector<Vec3> edited;  // from base p p p q top
        std::size_t moved;         // the vertex the edit moves
        Vec3 settlesOn;
    };
    const Case cases[] = {{"a twin moves away", {base, p, p, s, q, top}, 3, s},
                          {"a lone vertex joins others' spot", {base, p, p, p, p, top}, 4, p}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json scene = Json::parse(JellyScene());
        Json twin = scene["objects"][0];
        twin["id"] = "unedited";
        scene["objects"].push_back(twin);
        world.Load(scene.dump());
        std::shared_ptr<engine::Mesh> meshes[2];
        engine::SceneObject* objects[2] = {&Jelly(), &world.Object("unedited")};
        for (int k = 0; k < 2; ++k) {
            meshes[k] = std::make_shared<engine::Mesh>("six");
            meshes[k]->SetVertices({base, p, p, p, q, top});
            objects[k]->GetComponent<engine::MeshFilter>()->SetSharedMesh(meshes[k]);
        }
        world.Step();
        auto drawn = [&](int k) {
            return objects[k]->GetComponent<engine::MeshFilter>()->GetSharedMesh()->Vertices();
        };
        for (int step = 0; step < 300; ++step) {
            if (step < 30) {
                for (engine::SceneObject* object : objects) object->Translate({0.05f, 0, 0.02f});
            }
            if (step == 20) meshes[0]->SetVertices(c.edited);
            world.Step();
            std::vector<Vec3> edited = drawn(0), unedited = drawn(1);
            for (std::size_t i = 0; i < 6; ++i) {
                if (step < 20 || i != c.moved) {
                    ASSERT_EQ(edited[i], unedited[i]) << "vertex " << i << ", step " << step;
                }
            }
            if (step > 20 && step < 30) {
                EXPECT_NE(edited[c.moved], edited[1]) << "step " << step;  // its own swing
            }
        }
        EXPECT_LT((drawn(0)[c.moved] - c.settlesOn).Length(), 1e-5f);
    }
}

}  // namespace
