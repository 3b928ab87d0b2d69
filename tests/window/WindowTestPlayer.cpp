// `ostrevant play` with one extra component for the window tests, TexturePainter, so a fixture
// scene can change a texture at known times and a capture can show whether it reached the GPU.
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Player.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderAssetCodecs.h"

namespace {

/// Paints every pixel of `Target` in `Color` at `PaintAt` seconds, and calls Apply() at
/// `ApplyAt` seconds: between the two the new pixels exist in memory only.
class TexturePainter : public engine::Component {
public:
    std::shared_ptr<engine::Texture2D> Target;
    engine::Rgba Color = engine::Rgba::White();
    float PaintAt = 1.0f;
    float ApplyAt = 2.0f;

    void OnFrame() override {
        if (!Target) return;
        double now = GetTime().time;
        if (!painted_ && now >= PaintAt) {
            Target->SetPixels(std::vector<engine::Rgba>(
                static_cast<std::size_t>(Target->Width()) * Target->Height(), Color));
            painted_ = true;
        }
        if (!applied_ && now >= ApplyAt) {
            Target->Apply();
            applied_ = true;
        }
    }

private:
    bool painted_ = false;
    bool applied_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    engine::TypeRegistry::Global()
        .Add<TexturePainter>("TexturePainter")
        .Field("Target", &TexturePainter::Target)
        .Field("Color", &TexturePainter::Color)
        .Field("PaintAt", &TexturePainter::PaintAt)
        .Field("ApplyAt", &TexturePainter::ApplyAt);
    try {
        app::CommandLine options = app::ParseCommandLine({argv + 1, argv + argc});
        return app::RunPlay(options, std::cout, std::cerr);
    } catch (const std::invalid_argument& bad) {
        std::cerr << "window_test_player: " << bad.what() << "\n";
        return 2;
    }
}
