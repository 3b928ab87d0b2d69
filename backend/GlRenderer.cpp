/*
 * Draws one frame from the engine's scene and UI and hands its pixels to screen capture on
 * request. Attach must run before Render, which reaches the engine through the pointer stored
 * there. Render sets the shared GL state, draws the world and then the UI, trims the GPU caches
 * and marks the frame as drawn. ReadFrame works from that mark and the recorded size, and
 * FramePresented takes the mark away again.
 */
#include "backend/GlRenderer.h"

#include <GLES3/gl3.h>

#include <vector>

#include "backend/GpuMeshCache.h"
#include "backend/GpuTextureCache.h"
#include "backend/LinePass.h"
#include "backend/MeshPass.h"
#include "backend/ParticlePass.h"
#include "backend/UiPass.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "engine/ui/UiSystem.h"

namespace backend {

struct GlRenderer::Passes {
    GpuMeshCache meshes;
    GpuTextureCache textures;
    MeshPass mesh;
    ParticlePass particles;
    LinePass lines;
    UiPass ui;
};

GlRenderer::GlRenderer() : passes_(std::make_unique<Passes>()) {}

GlRenderer::~GlRenderer() {
    // Another reader may have been registered since Attach; it is left in place.
    if (capture_ && capture_->Reader() == this) capture_->SetReader(nullptr);
}

void GlRenderer::Attach(engine::Engine& engine) {
    engine_ = &engine;
    capture_ = engine.GetSystem<engine::ScreenCapture>();
    if (capture_) capture_->SetReader(this);
}

void GlRenderer::Render() {
    const engine::Screen& screen = engine_->GetScreen();
    // Reset before drawing, so a pass that is skipped this frame reports 0.
    stats_ = {};
    glViewport(0, 0, screen.width, screen.height);
    glEnable(GL_DEPTH_TEST);
    // A material layer drawn over its own base has equal depth, which GL_LESS would reject.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // see Mesh.h: our front faces wind clockwise on screen
    // glClear respects the depth mask: with writes off, the old depth values would survive the
    // clear.
    glDepthMask(GL_TRUE);
    const engine::Rgba& sky = lighting.skyColor;
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    DrawWorld();
    if (const auto* ui = engine_->GetSystem<engine::UiSystem>()) {
        stats_.uiQuads =
            passes_->ui.Draw(ui->DrawList(), screen.width, screen.height, passes_->textures);
    }
    // Comes after all passes, because the mesh pass works with pointers into the mesh cache while
    // it draws.
    passes_->meshes.DropUnused();
    passes_->textures.DropUnused();

    // ReadFrame uses the size that was drawn, so a later change of the screen size does not affect
    // it.
    drawnWidth_ = screen.width;
    drawnHeight_ = screen.height;
    // Must be set before the capture requests are fulfilled, as ReadFrame returns false without
    // it.
    frameDrawn_ = true;
    if (capture_) capture_->FulfillPending();
}

void GlRenderer::DrawWorld() {
    engine::Scene& scene = engine_->GetScene();
    const engine::Camera* camera = engine::Camera::Main(scene);
    if (!camera) return;
    engine::ScreenGeometry geometry = camera->Geometry();
    engine::Mat4 viewProjection = geometry.ViewProjectionMatrix();
    stats_.meshDraws = passes_->mesh.Draw(scene, viewProjection, geometry.Position, lighting,
                                          passes_->meshes, passes_->textures);
    stats_.particles = passes_->particles.Draw(scene, viewProjection, geometry.Rotation);
    const auto* lines = engine_->GetSystem<engine::DebugLines>();
    if (lines && lines->Visible) stats_.lines = passes_->lines.Draw(*lines, viewProjection);
}

std::uint64_t GlRenderer::TextureUploads() const {
    return passes_->textures.UploadCount();
}

std::string GlRenderer::DeviceName() {
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "an unknown GL device";
}

bool GlRenderer::ReadFrame(engine::Texture2D& target) {
    if (!frameDrawn_ || drawnWidth_ <= 0 || drawnHeight_ <= 0) return false;
    // Four bytes per pixel, so 640 x 480 needs 1,228,800 bytes. The cast makes the whole product
    // std::size_t instead of int.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(drawnWidth_) * drawnHeight_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL reads the bottom row first, which is the row order of Texture2D.
    glReadPixels(0, 0, drawnWidth_, drawnHeight_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The screen is opaque whatever alpha the blending left in the buffer.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    // The target takes on the frame's size first, so the pixel list fits it; up to here a failed
    // read has left it alone.
    if (!target.Reinitialize(drawnWidth_, drawnHeight_)) return false;
    target.SetPixels(pixels);
    target.Apply();
    return true;
}

}  // namespace backend
