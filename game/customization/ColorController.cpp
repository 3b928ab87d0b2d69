/*
 * Sweeps a color over a texture one line at a time. OnStart gives the material its own copy of the
 * texture and keeps it in tex; AttachBaseMaterial may swap the material and repeat that step.
 * ColorTexture then resizes tex and draws a line, waits, and moves one line down. Colorings that
 * overlap share tex and TexEnd, so a later one resizes and repaints what an earlier one is still
 * working on.
 */
#include "game/customization/ColorController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <vector>

#include "engine/render/RenderState.h"
#include "game/customization/ColorManager.h"

namespace game {
namespace {

// Far beyond any texture, small enough that the line arithmetic below cannot overflow.
constexpr float kCoordinateLimit = 1.0e6f;

/// A float coordinate as a whole pixel: the fraction dropped towards zero, non-finite values
/// as 0 and huge ones held at a limit, so no setting can make the pixel index undefined.
int ToPixel(float coordinate) {
    // Tested separately because std::clamp lets NaN through, and casting NaN to int is undefined.
    // The cast turns 3.9 into 3 and -0.5 into 0.
    if (!std::isfinite(coordinate)) return 0;
    return static_cast<int>(std::clamp(coordinate, -kCoordinateLimit, kCoordinateLimit));
}

}  // namespace

void ColorController::OnStart() {
    if (!renderer) renderer = GetComponent<engine::MeshRenderer>();
    InitializeMesh();
}

// The texture is read back after the copying step, so tex is the private copy. Without a renderer,
// material or main texture it is null, and ColorTexture ends at once.
void ColorController::InitializeMesh() {
    AddTextureToColoringObject();
    std::shared_ptr<engine::Material> material = renderer ? renderer->GetMaterial() : nullptr;
    tex = material ? material->MainTexture() : nullptr;
}

void ColorController::AddTextureToColoringObject() {
    if (!renderer) return;
    std::shared_ptr<engine::Material> material = renderer->GetMaterial();
    if (!material || !material->MainTexture()) return;
    const engine::Texture2D& source = *material->MainTexture();
    auto copy = std::make_shared<engine::Texture2D>(source.Width(), source.Height());
    copy->SetName(source.Name());
    copy->SetWrapMode(source.GetWrapMode());
    copy->SetPixels(source.RawData());
    copy->Apply();
    material->SetMainTexture(std::move(copy));
}

// The flag is set only once the swap has been made, so a call that finds no manager or no base
// material can still succeed at a later gate.
void ColorController::AttachBaseMaterial() {
    if (IsBaseMaterialAttached || !renderer) return;
    ColorManager* manager = ColorManager::Instance.Get();
    if (!manager || !manager->BaseMaterial) return;
    renderer->SetSharedMaterial(manager->BaseMaterial);
    // Without this, tex would still be the old material's texture and the sweep would paint
    // something no longer drawn.
    InitializeMesh();
    IsBaseMaterialAttached = true;
}

void ColorController::StartColorTexture(engine::Rgba color, bool KeepYStable) {
    StartRoutine(ColorTexture(color, KeepYStable));
}

// Needs a non-null tex, which ColorTexture has checked. The old bytes are copied out first,
// because the texture is resized before they are read.
void ColorController::ReinitializeKeepingLook() {
    const std::vector<std::uint8_t> before = tex->RawData();
    const int width = tex->Width();
    const int height = tex->Height();
    tex->Reinitialize(kPaintedSize, kPaintedSize);
    if (width <= 0 || height <= 0) return;
    // Nearest pixel, bytes copied as they are; every sampled pixel lies inside the old texture.
    std::span<std::uint8_t> painted = tex->EditRawData();
    for (int y = 0; y < kPaintedSize; ++y) {
        // Multiplying before the integer division keeps the index in range: with a height of 100,
        // y = 31 gives 3100 / 32 = 96, and with a height of 8 it gives 7. A pixel is four bytes,
        // hence the factor below.
        std::size_t row = static_cast<std::size_t>(y * height / kPaintedSize) * width;
        for (int x = 0; x < kPaintedSize; ++x) {
            std::size_t from = (row + static_cast<std::size_t>(x * width / kPaintedSize)) * 4;
            std::size_t to = (static_cast<std::size_t>(y) * kPaintedSize + x) * 4;
            std::copy_n(before.begin() + static_cast<std::ptrdiff_t>(from), 4,
                        painted.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
}

engine::Texture2D& ColorController::DrawForYRange(engine::Texture2D& texture, int x, int start,
                                                  int end, engine::Rgba color) {
    engine::Texture2D::PixelBytes bytes = engine::Texture2D::ToBytes(color);
    for (int y = start; y <= end; ++y) texture.SetPixelBytes(x, y, bytes);
    return texture;
}

engine::Texture2D& ColorController::DrawForXRange(engine::Texture2D& texture, int y, int start,
                                                  int end, engine::Rgba color) {
    engine::Texture2D::PixelBytes bytes = engine::Texture2D::ToBytes(color);
    for (int x = start; x <= end; ++x) texture.SetPixelBytes(x, y, bytes);
    return texture;
}

engine::Routine ColorController::ColorTexture(engine::Rgba color, bool KeepYStable) {
    if (!tex) co_return;
    // Counts this coloring while its frame lives, also when it is stopped half way.
    struct Running {
        int& count;
        explicit Running(int& counter) : count(++counter) {}
        ~Running() { --count; }
    } running(runningColorings_);
    ReinitializeKeepingLook();
    TexEnd = TexStart +
             engine::Vec2{static_cast<float>(tex->Width()), static_cast<float>(tex->Height())};
    // The range of lines is fixed here for the whole routine. A TexStart of 0 runs from 32 down to
    // 0, and at the default ColorLinePerSec the 33 waits add up to 1.65 seconds; a start of 10.7
    // runs from 42 down to 10.
    int first = KeepYStable ? ToPixel(TexStart.x) : ToPixel(TexStart.y);
    int line = KeepYStable ? ToPixel(TexEnd.x) : ToPixel(TexEnd.y);
    while (line >= first) {
        // The area is read afresh for every line: a later coloring may have moved it.
        if (tex && KeepYStable) {
            // tex is tested for each line because AttachBaseMaterial can replace it during a wait.
            // Apply follows each line so that it shows before the next wait.
            DrawForYRange(*tex, line, ToPixel(TexStart.y), ToPixel(TexEnd.y), color).Apply();
        } else if (tex) {
            DrawForXRange(*tex, line, ToPixel(TexStart.x), ToPixel(TexEnd.x), color).Apply();
        }
        co_await engine::Wait(ColorLinePerSec);
        --line;
    }
    if (tex) tex->Apply();
}

void ColorController::WriteState(nlohmann::json& state) const {
    state["texture"] = engine::DescribeTexture(tex.get());
    state["TexEnd"] = nlohmann::json::array({TexEnd.x, TexEnd.y});
    state["colorings"] = runningColorings_;
}

}  // namespace game
