#pragma once

#include <vector>

#include "backend/GlProgram.h"
#include "backend/StreamBuffer.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"

namespace engine {
class Scene;
}

namespace backend {

/// Draws the particles of every active, enabled ParticleSystem as soft round squares that
/// face the camera, in the particle's color, fading out over the last part of its life.
/// Alpha blended, depth tested, depth not written; drawn after the meshes.
class ParticlePass {
public:
    ParticlePass();

    /// Draws and returns the number of particles drawn. `cameraRotation` gives the squares
    /// their right and up directions.
    int Draw(const engine::Scene& scene, const engine::Mat4& viewProjection,
             engine::Quat cameraRotation);

private:
    GlProgram program_;
    GLint viewProjection_;
    StreamBuffer buffer_;
    std::vector<float> vertices_;
};

}  // namespace backend
