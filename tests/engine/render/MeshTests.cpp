#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "RenderChecks.h"
#include "engine/render/Mesh.h"

namespace {

using engine::Mesh;
using engine::Vec2;
using engine::Vec3;
using render_test::Near;

constexpr float kPi = std::numbers::pi_v<float>;

struct PrimitiveCase {
    const char* name;
    Vec3 min;
    Vec3 max;
};

const PrimitiveCase kPrimitives[] = {
    {"cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"cylinder", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
    {"capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
    {"plane", {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
    {"cone", {-0.5f, 0.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
};

/// Every primitive but the plane is closed; volumes of the ideal shapes.
const std::pair<const char*, float> kClosedVolumes[] = {
    {"cube", 1.0f},
    {"sphere", 4.0f / 3.0f * kPi * 0.125f},
    {"cylinder", kPi * 0.25f * 2.0f},
    {"capsule", kPi * 0.25f + 4.0f / 3.0f * kPi * 0.125f},
    {"cone", kPi * 0.25f / 3.0f},
};

void PrintTo(const PrimitiveCase& primitive, std::ostream* out) {
    *out << primitive.name;
}

class PrimitiveTest : public testing::TestWithParam<PrimitiveCase> {};

/// Positions welded on a fine grid, so that seam copies of one point count as one.
std::tuple<long, long, long> Weld(Vec3 p) {
    auto key = [](float value) { return std::lround(value * 10000.0f); };
    return {key(p.x), key(p.y), key(p.z)};
}

TEST_P(PrimitiveTest, IsValidWithUnitNormalsAndUvsInRange) {
    auto mesh = Mesh::Primitive(GetParam().name);
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->IsValid());
    ASSERT_FALSE(mesh->Triangles().empty());
    ASSERT_EQ(mesh->Normals().size(), mesh->Vertices().size());
    ASSERT_EQ(mesh->Uvs().size(), mesh->Vertices().size());
    for (std::size_t i = 0; i < mesh->Vertices().size(); ++i) {
        EXPECT_NEAR(mesh->Normals()[i].Length(), 1.0f, 1e-5f) << "vertex " << i;
        Vec2 uv = mesh->Uvs()[i];
        EXPECT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1) << "vertex " << i;
    }
}

TEST_P(PrimitiveTest, BoundsMatchTheShape) {
    auto mesh = Mesh::Primitive(GetParam().name);
    EXPECT_TRUE(Near(mesh->GetBounds().Min(), GetParam().min, 1e-5f));
    EXPECT_TRUE(Near(mesh->GetBounds().Max(), GetParam().max, 1e-5f));
}

// Each triangle's winding must agree with its vertices' normals (both face outwards), and its
// texture must not be mirrored: in our +z-forward world, u-direction x v-direction points into
// the surface when the texture reads correctly from outside.
TEST_P(PrimitiveTest, TrianglesFaceOutwardsWithUnmirroredUvs) {
    auto mesh = Mesh::Primitive(GetParam().name);
    const auto& p = mesh->Vertices();
    const auto& n = mesh->Normals();
    const auto& uv = mesh->Uvs();
    const auto& t = mesh->Triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        std::uint32_t a = t[i], b = t[i + 1], c = t[i + 2];
        Vec3 e1 = p[b] - p[a];
        Vec3 e2 = p[c] - p[a];
        Vec3 face = Vec3::Cross(e1, e2);
        ASSERT_GT(face.Length(), 1e-6f) << "degenerate triangle " << i / 3;
        for (std::uint32_t v : {a, b, c}) {
            EXPECT_GT(Vec3::Dot(face.Normalized(), n[v]), 0.1f) << "triangle " << i / 3;
        }
        Vec2 d1 = uv[b] - uv[a];
        Vec2 d2 = uv[c] - uv[a];
        float det = d1.x * d2.y - d2.x * d1.y;
        ASSERT_NE(det, 0.0f) << "degenerate uvs on triangle " << i / 3;
        Vec3 uDirection = (e1 * d2.y - e2 * d1.y) / det;
        Vec3 vDirection = (e2 * d1.x - e1 * d2.x) / det;
        EXPECT_LT(Vec3::Dot(Vec3::Cross(uDirection, vDirection), face), 0.0f)
            << "mirrored texture on triangle " << i / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(Builtin, PrimitiveTest, testing::ValuesIn(kPrimitives),
                         [](const auto& info) { return std::string(info.param.name); });

// Closed: every edge, once seam copies are welded, is walked once each way. Outward facing
// then shows as a positive enclosed volume close to the ideal shape's.
TEST(MeshTest, ClosedPrimitivesEncloseTheirVolume) {
    for (const auto& [name, expectedVolume] : kClosedVolumes) {
        SCOPED_TRACE(name);
        auto mesh = Mesh::Primitive(name);
        const auto& p = mesh->Vertices();
        const auto& t = mesh->Triangles();
        std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
        float volume = 0.0f;
        for (std::size_t i = 0; i < t.size(); i += 3) {
            for (int k = 0; k < 3; ++k) {
                ++edges[{Weld(p[t[i + k]]), Weld(p[t[i + (k + 1) % 3]])}];
            }
            volume += Vec3::Dot(p[t[i]], Vec3::Cross(p[t[i + 1]], p[t[i + 2]])) / 6.0f;
        }
        for (const auto& [edge, count] : edges) {
            EXPECT_EQ(count, 1) << "edge walked twice the same way";
            auto reverse = edges.find({edge.second, edge.first});
            EXPECT_TRUE(reverse != edges.end() && reverse->second == 1) << "open edge";
        }
        EXPECT_NEAR(volume, expectedVolume, expectedVolume * 0.03f);
    }
}

TEST(MeshTest, PrimitiveLookupIsExactLowerCase) {
    const std::pair<const char*, const char*> known[] = {
        {"cube", "Cube"},       {"sphere", "Sphere"}, {"cylinder", "Cylinder"},
        {"capsule", "Capsule"}, {"plane", "Plane"},   {"cone", "Cone"},
    };
    for (const auto& [key, meshName] : known) {
        auto mesh = Mesh::Primitive(key);
        ASSERT_NE(mesh, nullptr) << key;
        EXPECT_EQ(mesh->Name(), meshName);
    }
    for (const char* unknown : {"Cube", "", "torus", "cube "}) {
        EXPECT_EQ(Mesh::Primitive(unknown), nullptr) << "'" << unknown << "'";
    }
    EXPECT_NE(Mesh::Cube(), Mesh::Cube()) << "each call builds its own mesh";
}

TEST(MeshTest, SettersRefuseInconsistentDataAndLeaveTheMeshAlone) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}));
    auto version = mesh.Version();

    EXPECT_FALSE(mesh.SetTriangles({0, 1, 3}));
    EXPECT_FALSE(mesh.SetTriangles({0, 1}));
    EXPECT_FALSE(mesh.SetNormals({{0, 0, 1}}));
    EXPECT_FALSE(mesh.SetUvs({{0, 0}, {1, 0}}));
    EXPECT_FALSE(mesh.SetColors({{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}}));
    EXPECT_EQ(mesh.Triangles(), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_TRUE(mesh.Normals().empty());
    EXPECT_EQ(mesh.Version(), version) << "refused data is no change";
    EXPECT_TRUE(mesh.IsValid());

    // Shrinking the vertices is allowed but leaves stale indices: the mesh says so.
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}});
    EXPECT_FALSE(mesh.IsValid());
    EXPECT_GT(mesh.Version(), version);
}

TEST(MeshTest, EveryChangeBumpsTheVersionAndSettingVerticesMovesTheBounds) {
    Mesh mesh;
    auto version = mesh.Version();
    auto expectBump = [&](const char* what) {
        EXPECT_GT(mesh.Version(), version) << what;
        version = mesh.Version();
    };
    mesh.SetVertices({{-1, 0, 2}, {3, 4, 2}, {0, -2, 5}});
    expectBump("vertices");
    EXPECT_TRUE(Near(mesh.GetBounds().Min(), {-1, -2, 2}, 0));
    EXPECT_TRUE(Near(mesh.GetBounds().Max(), {3, 4, 5}, 0));
    mesh.SetTriangles({0, 1, 2});
    expectBump("triangles");
    mesh.SetNormals({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
    expectBump("normals");
    mesh.SetUvs({{0, 0}, {1, 0}, {0, 1}});
    expectBump("uvs");
    mesh.SetColors({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    expectBump("colors");
    mesh.RecalculateNormals();
    expectBump("recalculated normals");
    mesh.SetName("Tri");
    expectBump("name");
    mesh.Clear();
    expectBump("clear");
    EXPECT_TRUE(Near(mesh.GetBounds().Size(), {0, 0, 0}, 0));
    EXPECT_EQ(mesh.Name(), "Tri");
    // Taking another mesh's data is a change too, even from one whose version is lower.
    Mesh fresh("fresh");
    fresh.SetVertices({{1, 1, 1}});
    ASSERT_LT(fresh.Version(), mesh.Version());
    mesh = fresh;
    expectBump("copy-assigned");
    EXPECT_EQ(mesh.Vertices(), fresh.Vertices());
    mesh = Mesh("moved");
    expectBump("move-assigned");
    EXPECT_EQ(mesh.Name(), "moved");
}

TEST(MeshTest, RecalculatedNormalsFollowTheWinding) {
    // The cube's faces have split vertices, so the smooth normals are exactly the face normals.
    auto cube = Mesh::Cube();
    std::vector<Vec3> built = cube->Normals();
    cube->SetNormals({});
    cube->RecalculateNormals();
    ASSERT_EQ(cube->Normals().size(), built.size());
    for (std::size_t i = 0; i < built.size(); ++i) {
        EXPECT_TRUE(Near(cube->Normals()[i], built[i], 1e-5f)) << "vertex " << i;
    }

    // Two triangles sharing an edge average; an unused vertex gets +y.
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {9, 9, 9}});
    mesh.SetTriangles({0, 1, 2, 0, 2, 3});  // faces +z and +x
    mesh.RecalculateNormals();
    float s = 1.0f / std::sqrt(2.0f);
    EXPECT_TRUE(Near(mesh.Normals()[0], {s, 0, s}, 1e-5f));
    EXPECT_TRUE(Near(mesh.Normals()[1], {0, 0, 1}, 1e-5f));
    EXPECT_TRUE(Near(mesh.Normals()[3], {1, 0, 0}, 1e-5f));
    EXPECT_TRUE(Near(mesh.Normals()[4], {0, 1, 0}, 0));
}

TEST(MeshTest, CloneIsIndependent) {
    auto original = Mesh::Cone();
    auto copy = original->Clone();
    copy->SetVertices({{0, 0, 0}});
    EXPECT_EQ(original->Vertices().size(), Mesh::Cone()->Vertices().size());
    EXPECT_EQ(copy->Name(), "Cone");
}

// The bounds are worked out four vertices at a time; they must be the plain loop's to the bit,
// also where lanes could disagree: +0 against -0 (the loop keeps the first it meets), NaN
// (skipped, except as the first vertex, whose NaN stays), and counts that leave a tail.
TEST(MeshTest, BoundsAreThoseOfThePlainLoopBitForBit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    auto plain = [](const std::vector<Vec3>& vertices) {
        Vec3 lo = vertices.front(), hi = lo;
        for (const Vec3& v : vertices) {
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
        }
        return engine::Bounds::FromMinMax(lo, hi);
    };
    auto bits = [](Vec3 v) {
        return std::array<std::uint32_t, 3>{std::bit_cast<std::uint32_t>(v.x),
                                            std::bit_cast<std::uint32_t>(v.y),
                                            std::bit_cast<std::uint32_t>(v.z)};
    };
    std::mt19937 random(3);
    std::uniform_real_distribution<float> coordinate(-5.0f, 5.0f);
    const float specials[] = {0.0f, -0.0f, 0.0f, -0.0f, nan, inf, -inf, 1.5f};
    for (int round = 0; round < 400; ++round) {
        std::vector<Vec3> vertices(1 + round % 13);
        // Every other round mostly special values, so that zeros of both signs tie.
        const unsigned specialShare = round % 2 == 0 ? 5 : 2;
        for (Vec3& v : vertices) {
            v = {coordinate(random), coordinate(random), coordinate(random)};
            for (float* axis : {&v.x, &v.y, &v.z}) {
                if (random() % specialShare == 0) *axis = specials[random() % std::size(specials)];
            }
        }
        engine::Mesh mesh;
        mesh.SetVertices(vertices);
        engine::Bounds expected = plain(vertices);
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(bits(mesh.GetBounds().center), bits(expected.center));
        ASSERT_EQ(bits(mesh.GetBounds().extents), bits(expected.extents));
        // The same values repeated and shuffled (as a hard-edged mesh splits its corners),
        // with the bounds found from the distinct values: still the plain loop's over the list.
        std::vector<Vec3> repeated = vertices;
        for (int extra = static_cast<int>(random() % 20); extra > 0; --extra) {
            repeated.push_back(vertices[random() % vertices.size()]);
        }
        std::shuffle(repeated.begin(), repeated.end(), random);
        engine::Bounds expectedRepeated = plain(repeated);
        std::vector<Vec3> swapped = repeated;
        mesh.SwapVertices(swapped, vertices.data(), vertices.size());
        ASSERT_EQ(bits(mesh.GetBounds().center), bits(expectedRepeated.center));
        ASSERT_EQ(bits(mesh.GetBounds().extents), bits(expectedRepeated.extents));
    }
}

}  // namespace
