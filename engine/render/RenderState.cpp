/*
 * Summarizes textures, materials and meshes as JSON. A null pointer becomes JSON null, and a
 * material nests the description of its main texture. Pixels are reduced to their most frequent
 * colours and meshes to a vertex count and bounds, which keeps the result small.
 */
#include "engine/render/RenderState.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

nlohmann::json Array(Vec3 v) { return FieldCodec<Vec3>::Write(v); }

nlohmann::json Array(Rgba c) { return FieldCodec<Rgba>::Write(c); }

// Red lands in the top byte, alpha in the lowest: 255, 128, 0, 255 packs to 0xFF8000FF. Widening
// before the shift keeps 255 << 24 from overflowing a signed int.
std::uint32_t PackPixel(const std::uint8_t* rgba) {
    return (std::uint32_t{rgba[0]} << 24) | (std::uint32_t{rgba[1]} << 16) |
           (std::uint32_t{rgba[2]} << 8) | std::uint32_t{rgba[3]};
}

Rgba UnpackPixel(std::uint32_t packed) {
    return {Texture2D::FromByte(static_cast<std::uint8_t>(packed >> 24)),
            Texture2D::FromByte(static_cast<std::uint8_t>(packed >> 16)),
            Texture2D::FromByte(static_cast<std::uint8_t>(packed >> 8)),
            Texture2D::FromByte(static_cast<std::uint8_t>(packed))};
}

// Counts exact RGBA values, so colours differing only in alpha are separate entries. Every pixel
// is visited on each call.
nlohmann::json MostFrequentColors(const Texture2D& texture) {
    const std::vector<std::uint8_t>& bytes = texture.RawData();
    std::unordered_map<std::uint32_t, int> counts;
    for (std::size_t offset = 0; offset + 4 <= bytes.size(); offset += 4) {
        ++counts[PackPixel(&bytes[offset])];
    }
    std::vector<std::pair<std::uint32_t, int>> sorted(counts.begin(), counts.end());
    // Equal counts fall back to the packed value, because the hash map's order is unspecified and
    // the report would otherwise vary.
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    // Cut only after sorting, so the rarest colours are the ones dropped.
    if (sorted.size() > kReportedTextureColors) sorted.resize(kReportedTextureColors);
    nlohmann::json colors = nlohmann::json::array();
    for (const auto& [packed, count] : sorted) {
        colors.push_back({{"color", Array(UnpackPixel(packed))}, {"count", count}});
    }
    return colors;
}

}  // namespace

// "own" is derived from the texture itself here, whereas materials and meshes take it from the
// caller.
nlohmann::json DescribeTexture(const Texture2D* texture) {
    if (!texture) return nullptr;
    return {{"name", texture->Name()},
            {"own", !texture->IsSceneAsset()},
            {"size", nlohmann::json::array({texture->Width(), texture->Height()})},
            {"colors", MostFrequentColors(*texture)}};
}

nlohmann::json DescribeMaterial(const Material* material, bool own) {
    if (!material) return nullptr;
    return {{"name", material->Name()},
            {"own", own},
            {"color", Array(material->Color())},
            {"texture", DescribeTexture(material->MainTexture().get())}};
}

// `own` is passed through unchanged.
nlohmann::json DescribeMesh(const Mesh* mesh, bool own) {
    if (!mesh) return nullptr;
    const Bounds& bounds = mesh->GetBounds();
    return {{"name", mesh->Name()},
            {"own", own},
            {"vertexCount", mesh->Vertices().size()},
            {"bounds", {{"center", Array(bounds.center)}, {"size", Array(bounds.Size())}}}};
}

}  // namespace engine
