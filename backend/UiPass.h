#pragma once

#include <vector>

#include "backend/GlProgram.h"
#include "backend/GpuTextureCache.h"
#include "backend/StreamBuffer.h"

namespace engine {
struct UiDrawList;
}

namespace backend {

/// Draws the UI's quads over the 3D scene, in list order (back to front), alpha blended, in
/// screen pixels with the origin at the bottom-left; no depth test, no culling.
class UiPass {
public:
    UiPass();

    /// Draws and returns the number of quads drawn.
    int Draw(const engine::UiDrawList& list, int screenWidth, int screenHeight,
             GpuTextureCache& textures);

private:
    GlProgram program_;
    GLint projection_, texture_;
    StreamBuffer buffer_;
    std::vector<float> vertices_;
};

}  // namespace backend
