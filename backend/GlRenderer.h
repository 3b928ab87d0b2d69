#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "backend/GlError.h"
#include "backend/Lighting.h"
#include "engine/core/EngineSystem.h"
#include "engine/render/ScreenCapture.h"

namespace engine {
class Engine;
}

namespace backend {

/// What the last frame drew, for reports and checks.
struct FrameStats {
    int meshDraws = 0;
    int particles = 0;
    int lines = 0;
    int uiQuads = 0;
};

/// The OpenGL ES 3 renderer, an engine system whose frame step 9 draws the finished frame into
/// the window's back buffer, and the engine's frame reader for screen capture.
///
/// A frame: clear to the sky color; from the main camera (Camera::Main, the engine's screen
/// size), the mesh renderers, then the particles, then the debug lines when the DebugLines
/// system is there and Visible; then the UiSystem's draw list over everything. After drawing it
/// fulfils the frame's capture requests. With no main camera only the sky and the UI show.
///
/// Create it with the window's context current and add it to the engine after the standard
/// systems (it takes the ScreenCapture system as it is attached); the engine must let go of it
/// before the window closes, since its GL objects live in the window's context. Throws GlError
/// when a shader does not build.
class GlRenderer : public engine::EngineSystem, public engine::FrameReader {
public:
    GlRenderer();
    ~GlRenderer() override;

    Lighting lighting;

    void Attach(engine::Engine& engine) override;
    void Render() override;
    /// The frame drawn by Render, until the window shows it (`FramePresented`).
    bool ReadFrame(engine::Texture2D& target) override;
    /// The back buffer has been swapped to the screen: its content is gone.
    void FramePresented() { frameDrawn_ = false; }

    const FrameStats& LastFrame() const { return stats_; }
    /// How many times a texture has been sent to the GPU so far.
    std::uint64_t TextureUploads() const;
    /// The GL driver's name for the device ("llvmpipe (LLVM 15.0.6, 256 bits)", ...).
    static std::string DeviceName();

private:
    struct Passes;  // the GL objects, kept out of this header

    void DrawWorld();

    engine::Engine* engine_ = nullptr;
    engine::ScreenCapture* capture_ = nullptr;
    std::unique_ptr<Passes> passes_;
    FrameStats stats_;
    int drawnWidth_ = 0;
    int drawnHeight_ = 0;
    bool frameDrawn_ = false;
};

}  // namespace backend
