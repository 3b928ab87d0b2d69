// The built-in primitives. Every face is wound counter-clockwise about its outward normal (see
// Mesh.h), and every texture is laid so that it reads upright and unmirrored from outside.

#include <cmath>
#include <numbers>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kRoundSegments = 24;  // around the y axis, for every round primitive
constexpr int kSphereRings = 16;
constexpr int kCapsuleRingsPerHalf = 8;

/// Collects vertices and triangles, then hands them to a mesh.
class MeshBuilder {
public:
    std::uint32_t AddVertex(Vec3 position, Vec3 normal, Vec2 uv) {
        vertices_.push_back(position);
        normals_.push_back(normal.Normalized());
        uvs_.push_back(uv);
        return static_cast<std::uint32_t>(vertices_.size() - 1);
    }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        triangles_.insert(triangles_.end(), {a, b, c});
    }
    /// Corners in order counter-clockwise about the outward normal.
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }
    std::shared_ptr<Mesh> Build(std::string name) {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        mesh->SetVertices(std::move(vertices_));
        mesh->SetNormals(std::move(normals_));
        mesh->SetUvs(std::move(uvs_));
        mesh->SetTriangles(std::move(triangles_));
        return mesh;
    }

private:
    std::vector<Vec3> vertices_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uvs_;
    std::vector<std::uint32_t> triangles_;
};

/// The point at angle `angle` on a circle of `radius` about the y axis. Angle 0 is +z and the
/// angle grows towards -x, so that u grows to the right as seen from outside.
Vec3 AroundY(float angle, float radius, float y) {
    return {-std::sin(angle) * radius, y, std::cos(angle) * radius};
}

/// One row of a surface of revolution, listed from bottom to top.
struct Ring {
    float radius;
    float y;
    float normalRadial;  // outward normal in the (radius, y) plane
    float normalY;
    float v;
    bool pole = false;  // a single point: one vertex per segment, set at the segment's middle
};

/// Sweeps `rings` once around the y axis. Rows repeat the first column at u = 1 for the seam;
/// pole rows hold one vertex per segment so the pole triangles get a sensible u and normal.
void AddLathe(MeshBuilder& builder, const std::vector<Ring>& rings, int segments) {
    std::vector<std::vector<std::uint32_t>> rows;
    for (const Ring& ring : rings) {
        std::vector<std::uint32_t> row;
        int columns = ring.pole ? segments : segments + 1;
        float offset = ring.pole ? 0.5f : 0.0f;
        for (int j = 0; j < columns; ++j) {
            float u = (static_cast<float>(j) + offset) / static_cast<float>(segments);
            float angle = u * kTwoPi;
            Vec3 position = AroundY(angle, ring.pole ? 0.0f : ring.radius, ring.y);
            Vec3 normal = AroundY(angle, ring.normalRadial, ring.normalY);
            row.push_back(builder.AddVertex(position, normal, {u, ring.v}));
        }
        rows.push_back(std::move(row));
    }
    for (std::size_t k = 0; k + 1 < rings.size(); ++k) {
        const auto& lower = rows[k];
        const auto& upper = rows[k + 1];
        bool lowerPole = rings[k].pole;
        bool upperPole = rings[k + 1].pole;
        for (int j = 0; j < segments; ++j) {
            if (lowerPole && upperPole) continue;
            if (lowerPole) {
                builder.AddTriangle(lower[j], upper[j], upper[j + 1]);
            } else if (upperPole) {
                builder.AddTriangle(lower[j], upper[j], lower[j + 1]);
            } else {
                builder.AddQuad(lower[j], upper[j], upper[j + 1], lower[j + 1]);
            }
        }
    }
}

/// A flat round cap facing +y (`facingUp`) or -y. Its texture reads as the cube's top and
/// bottom faces do: u along +x, v along +z on top and along -z underneath.
void AddDisc(MeshBuilder& builder, float y, float radius, bool facingUp, int segments) {
    Vec3 normal = facingUp ? Vec3::Up() : -Vec3::Up();
    float vSign = facingUp ? 1.0f : -1.0f;
    std::uint32_t centre = builder.AddVertex({0, y, 0}, normal, {0.5f, 0.5f});
    std::vector<std::uint32_t> rim;
    for (int j = 0; j < segments; ++j) {
        Vec3 p = AroundY(static_cast<float>(j) / static_cast<float>(segments) * kTwoPi, radius, y);
        Vec2 uv{0.5f + p.x / (2.0f * radius), 0.5f + vSign * p.z / (2.0f * radius)};
        rim.push_back(builder.AddVertex(p, normal, uv));
    }
    for (int j = 0; j < segments; ++j) {
        std::uint32_t here = rim[j];
        std::uint32_t next = rim[(j + 1) % segments];
        // The rim's angle turns clockwise about +y, so the top takes it backwards.
        if (facingUp) {
            builder.AddTriangle(centre, next, here);
        } else {
            builder.AddTriangle(centre, here, next);
        }
    }
}

/// Half a sphere's worth of rings between polar angles `from` and `to` (0 is the bottom pole),
/// centred at `centreY`, with v proportional to height over `totalHeight` from `bottomY`.
void AppendSphereRings(std::vector<Ring>& rings, float radius, float centreY, float from, float to,
                       int steps, float bottomY, float totalHeight) {
    for (int k = 0; k <= steps; ++k) {
        float theta = from + (to - from) * static_cast<float>(k) / static_cast<float>(steps);
        float y = centreY - radius * std::cos(theta);
        rings.push_back({radius * std::sin(theta), y, std::sin(theta), -std::cos(theta),
                         (y - bottomY) / totalHeight});
    }
}

/// A round body closed by a pole at each end of `rings`.
std::shared_ptr<Mesh> BuildPoleToPole(std::string name, std::vector<Ring> rings) {
    rings.front().pole = true;
    rings.back().pole = true;
    MeshBuilder builder;
    AddLathe(builder, rings, kRoundSegments);
    return builder.Build(std::move(name));
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Cube() {
    struct Face {
        Vec3 normal;
        Vec3 up;  // the texture's up direction on this face
    };
    const Face faces[] = {
        {{1, 0, 0}, {0, 1, 0}},   {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},
        {{0, -1, 0}, {0, 0, -1}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}},
    };
    MeshBuilder builder;
    for (const Face& face : faces) {
        // In our +z-forward world, right = normal x up reads unmirrored from outside.
        Vec3 right = Vec3::Cross(face.normal, face.up);
        auto corner = [&](float across, float along) {
            Vec3 p = (face.normal + right * across + face.up * along) * 0.5f;
            return builder.AddVertex(p, face.normal, {(across + 1) * 0.5f, (along + 1) * 0.5f});
        };
        std::uint32_t bottomLeft = corner(-1, -1);
        std::uint32_t topLeft = corner(-1, 1);
        std::uint32_t topRight = corner(1, 1);
        std::uint32_t bottomRight = corner(1, -1);
        builder.AddQuad(bottomLeft, topLeft, topRight, bottomRight);
    }
    return builder.Build("Cube");
}

std::shared_ptr<Mesh> Mesh::Sphere() {
    std::vector<Ring> rings;
    AppendSphereRings(rings, 0.5f, 0.0f, 0.0f, kPi, kSphereRings, -0.5f, 1.0f);
    return BuildPoleToPole("Sphere", std::move(rings));
}

std::shared_ptr<Mesh> Mesh::Cylinder() {
    MeshBuilder builder;
    AddLathe(builder, {{0.5f, -1.0f, 1, 0, 0.0f}, {0.5f, 1.0f, 1, 0, 1.0f}}, kRoundSegments);
    AddDisc(builder, 1.0f, 0.5f, true, kRoundSegments);
    AddDisc(builder, -1.0f, 0.5f, false, kRoundSegments);
    return builder.Build("Cylinder");
}

std::shared_ptr<Mesh> Mesh::Capsule() {
    // v follows height over the whole capsule so the texture is not squeezed on the ends.
    std::vector<Ring> rings;
    AppendSphereRings(rings, 0.5f, -0.5f, 0.0f, kPi / 2, kCapsuleRingsPerHalf, -1.0f, 2.0f);
    AppendSphereRings(rings, 0.5f, 0.5f, kPi / 2, kPi, kCapsuleRingsPerHalf, -1.0f, 2.0f);
    return BuildPoleToPole("Capsule", std::move(rings));
}

std::shared_ptr<Mesh> Mesh::Plane() {
    constexpr int kCells = 10;
    constexpr float kSize = 10.0f;
    MeshBuilder builder;
    auto index = [](int i, int j) { return static_cast<std::uint32_t>(j * (kCells + 1) + i); };
    for (int j = 0; j <= kCells; ++j) {
        for (int i = 0; i <= kCells; ++i) {
            float u = static_cast<float>(i) / kCells;
            float v = static_cast<float>(j) / kCells;
            builder.AddVertex({(u - 0.5f) * kSize, 0, (v - 0.5f) * kSize}, Vec3::Up(), {u, v});
        }
    }
    for (int j = 0; j < kCells; ++j) {
        for (int i = 0; i < kCells; ++i) {
            builder.AddQuad(index(i, j), index(i, j + 1), index(i + 1, j + 1), index(i + 1, j));
        }
    }
    return builder.Build("Plane");
}

std::shared_ptr<Mesh> Mesh::Cone() {
    // The side's normal is perpendicular to the slant from (r 0.5, y 0) to the tip (0, 1).
    float length = std::sqrt(1.0f + 0.25f);
    float normalRadial = 1.0f / length;
    float normalY = 0.5f / length;
    MeshBuilder builder;
    AddLathe(builder,
             {{0.5f, 0.0f, normalRadial, normalY, 0.0f},
              {0.0f, 1.0f, normalRadial, normalY, 1.0f, true}},
             kRoundSegments);
    AddDisc(builder, 0.0f, 0.5f, false, kRoundSegments);
    return builder.Build("Cone");
}

}  // namespace engine
