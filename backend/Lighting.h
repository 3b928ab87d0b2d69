#pragma once

#include "engine/math/Rgba.h"
#include "engine/math/Vec3.h"

namespace backend {

/// The renderer's light: one directional light plus an ambient term from the sky, which is also
/// the clear color. A surface gets its color times (ambient + light * max(0, n . toLight)),
/// where ambient = ambientIntensity * mix(white, skyColor, skyTint).
struct Lighting {
    /// Points from the scene towards the light: from above, a little right and behind a camera
    /// that looks along +z. Normalized before use.
    engine::Vec3 directionToLight{0.35f, 0.85f, -0.4f};
    engine::Rgba lightColor{0.7f, 0.7f, 0.7f, 1.0f};
    engine::Rgba skyColor{0.55f, 0.75f, 0.95f, 1.0f};
    /// How much ambient light reaches every surface.
    float ambientIntensity = 0.45f;
    /// How far the sky colors the ambient light (0 white, 1 the sky color). Kept low so that
    /// a surface's hue survives: the game is about the colors of the car.
    float skyTint = 0.35f;

    /// The ambient color that follows from the settings above.
    engine::Rgba Ambient() const {
        auto mix = [&](float sky) { return ambientIntensity * (1.0f + (sky - 1.0f) * skyTint); };
        return {mix(skyColor.r), mix(skyColor.g), mix(skyColor.b), 1.0f};
    }
};

}  // namespace backend
