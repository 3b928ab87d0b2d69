#include "game/customization/ColorController.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/render/RenderState.h"
#include "game/customization/ColorManager.h"

namespace game {
namespace {

// Far beyond any texture, small enough that the line arithmetic below cannot overflow.
constexpr float kCoordinateLimit = 1.0e6f;

/// A float coordinate as a whole pixel: the fraction dropped towards zero, non-finite values
/// as 0 and huge ones held at a limit, so no setting can make the pixel index undefined.
int ToPixel(float coordinate) {
    if (!std::isfinite(coordinate)) return 0;
    return static_cast<int>(std::clamp(coordinate, -kCoordinateLimit, kCoordinateLimit));
}

}  // namespace

void ColorController::OnStart() {
    if (!renderer) renderer = GetComponent<engine::MeshRenderer>();
    InitializeMesh();
}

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

void ColorController::AttachBaseMaterial() {
    if (IsBaseMaterialAttached || !renderer) return;
    ColorManager* manager = ColorManager::Instance.Get();
    if (!manager || !manager->BaseMaterial) return;
    renderer->SetSharedMaterial(manager->BaseMaterial);
    InitializeMesh();
    IsBaseMaterialAttached = true;
}

void ColorController::StartColorTexture(engine::Rgba color, bool KeepYStable) {
    StartRoutine(ColorTexture(color, KeepYStable));
}

void ColorController::ReinitializeKeepingLook() {
    const engine::Texture2D before = *tex;
    tex->Reinitialize(kPaintedSize, kPaintedSize);
    if (before.Width() <= 0 || before.Height() <= 0) return;
    for (int y = 0; y < kPaintedSize; ++y) {
        for (int x = 0; x < kPaintedSize; ++x) {
            tex->SetPixel(x, y,
                          before.GetPixel(x * before.Width() / kPaintedSize,
                                          y * before.Height() / kPaintedSize));
        }
    }
}

engine::Texture2D& ColorController::DrawForYRange(engine::Texture2D& texture, int x, int start,
                                                  int end, engine::Rgba color) {
    for (int y = start; y <= end; ++y) texture.SetPixel(x, y, color);
    return texture;
}

engine::Texture2D& ColorController::DrawForXRange(engine::Texture2D& texture, int y, int start,
                                                  int end, engine::Rgba color) {
    for (int x = start; x <= end; ++x) texture.SetPixel(x, y, color);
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
    int first = KeepYStable ? ToPixel(TexStart.x) : ToPixel(TexStart.y);
    int line = KeepYStable ? ToPixel(TexEnd.x) : ToPixel(TexEnd.y);
    while (line >= first) {
        // The area is read afresh for every line: a later coloring may have moved it.
        if (tex && KeepYStable) {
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
