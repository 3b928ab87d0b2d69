/*
 * Draws two-colour pattern textures and merges transformed meshes into one. For a texture, each
 * pixel is put to a yes-or-no test that picks the foreground or background colour; the shape tests
 * work in coordinates relative to the texture size, the band tests in whole pixels. Merging
 * appends every part's transformed vertices to shared arrays and shifts its triangle indices to
 * match. The functions keep no state between calls.
 */
#include "engine/render/ProceduralAssets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

/// Whether (px, py), in -1..1 across the texture, lies inside a five-pointed star.
bool InsideStar(float px, float py) {
    constexpr int kPoints = 5;
    constexpr float kOuter = 0.95f, kInner = 0.4f;
    float radius = std::sqrt(px * px + py * py);
    if (radius > kOuter) return false;
    float angle = std::atan2(px, py);  // 0 points up
    float sector = 2.0f * std::numbers::pi_v<float> / kPoints;
    // A sector is 72 degrees, so the remainder folds the angle to -36..36 around the nearest tip,
    // and the division maps its size to 0..1. The edge below is then 0.95 at a tip, about 0.56
    // halfway and 0.4 at a notch.
    float within = std::fabs(std::remainder(angle, sector)) / (sector / 2.0f);  // 0 at a tip
    // The edge runs straight from a tip (outer radius) to the notch (inner radius).
    float edge = kOuter * kInner / (kInner + (kOuter - kInner) * within);
    return radius <= edge;
}

bool InsideFlame(float u, float v) {
    // Three tongues whose height wavers across the width.
    float tongue = 0.5f + 0.5f * std::cos(u * 3.0f * 2.0f * std::numbers::pi_v<float>);
    // The cosine runs three full periods, so `tongue` is 1 at u = 0, 1/3, 2/3 and 1, and 0 midway
    // between. The flame reaches about 0.81 at u = 1/3, 0.35 at u = 0.5 and 0.625 at either side.
    float height = 0.35f + 0.55f * tongue * (1.0f - std::fabs(u - 0.5f));
    return v <= height;
}

// Requires `band` of at least 1, since it is a divisor. The half added to x and y samples pixel
// centres, which keeps the shapes symmetric.
bool Foreground(TexturePattern pattern, int x, int y, int width, int height, int band) {
    float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
    float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
    switch (pattern) {
        case TexturePattern::Stripes:
            return (x / band) % 2 == 1;
        case TexturePattern::Checker:
            return ((x / band) + (y / band)) % 2 == 1;
        case TexturePattern::Star:
            return InsideStar(u * 2.0f - 1.0f, v * 2.0f - 1.0f);
        case TexturePattern::Ring: {
            float dx = u * 2.0f - 1.0f, dy = v * 2.0f - 1.0f;
            float radius = std::sqrt(dx * dx + dy * dy);
            // Converts pixels to the -1..1 range, which spans 2 units: 4 pixels of a 64-wide
            // texture give 0.125, a ring from 0.825 to 0.95.
            float thickness = 2.0f * static_cast<float>(band) / static_cast<float>(width);
            return radius <= 0.95f && radius >= 0.95f - thickness;
        }
        case TexturePattern::Flame:
            return InsideFlame(u, v);
    }
    return false;
}

}  // namespace

// The match is exact and case-sensitive; on false, `pattern` keeps its earlier value.
bool ParseTexturePattern(const std::string& name, TexturePattern& pattern) {
    static const std::pair<const char*, TexturePattern> kNames[] = {
        {"stripes", TexturePattern::Stripes},
        {"checker", TexturePattern::Checker},
        {"star", TexturePattern::Star},
        {"ring", TexturePattern::Ring},
        {"flame", TexturePattern::Flame}};
    for (const auto& [text, value] : kNames) {
        if (name == text) {
            pattern = value;
            return true;
        }
    }
    return false;
}

Texture2D MakePatternTexture(TexturePattern pattern, int width, int height, Rgba background,
                             Rgba foreground, int band) {
    Texture2D texture(width, height);
    band = std::max(band, 1);
    for (int y = 0; y < texture.Height(); ++y) {
        for (int x = 0; x < texture.Width(); ++x) {
            bool drawn = Foreground(pattern, x, y, texture.Width(), texture.Height(), band);
            texture.SetPixel(x, y, drawn ? foreground : background);
        }
    }
    return texture;
}

std::shared_ptr<Mesh> CombineMeshParts(const std::vector<MeshPart>& parts) {
    std::vector<Vec3> vertices, normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> triangles;
    for (const MeshPart& part : parts) {
        if (!part.primitive) continue;
        const Mesh& mesh = *part.primitive;
        // Indices in a part count from its own first vertex. If earlier parts added 24 vertices,
        // its index 0 must become 24.
        auto base = static_cast<std::uint32_t>(vertices.size());
        // Normals scale by the reciprocals to stay perpendicular to stretched surfaces, so no
        // scale factor may be zero.
        Vec3 inverse{1.0f / part.scale.x, 1.0f / part.scale.y, 1.0f / part.scale.z};
        for (std::size_t i = 0; i < mesh.Vertices().size(); ++i) {
            vertices.push_back(part.rotation * Vec3::Scale(mesh.Vertices()[i], part.scale) +
                               part.position);
            // Missing normals and UVs get fillers, keeping all three arrays the same length.
            Vec3 normal = i < mesh.Normals().size() ? mesh.Normals()[i] : Vec3::Up();
            normals.push_back((part.rotation * Vec3::Scale(normal, inverse)).Normalized());
            uvs.push_back(i < mesh.Uvs().size() ? mesh.Uvs()[i] : Vec2{});
        }
        // An odd number of negative factors reverses the winding, so two corners are swapped back;
        // two negatives amount to a half turn and need no swap.
        bool mirrored = part.scale.x * part.scale.y * part.scale.z < 0.0f;
        const auto& source = mesh.Triangles();
        for (std::size_t i = 0; i + 2 < source.size(); i += 3) {
            triangles.push_back(base + source[i]);
            triangles.push_back(base + source[mirrored ? i + 2 : i + 1]);
            triangles.push_back(base + source[mirrored ? i + 1 : i + 2]);
        }
    }
    auto combined = std::make_shared<Mesh>();
    combined->SetVertices(std::move(vertices));
    combined->SetNormals(std::move(normals));
    combined->SetUvs(std::move(uvs));
    combined->SetTriangles(std::move(triangles));
    return combined;
}

}  // namespace engine
