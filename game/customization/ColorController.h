#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Rgba.h"
#include "engine/math/Vec2.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"

namespace game {

/// A paintable part of the car. Before the first frame it gives its renderer's own material a
/// private copy of the main texture (the shared texture asset is never written); paint gates
/// (ColorChanger) then sweep a band of color over that copy, one line per `ColorLinePerSec`.
///
/// Every coloring reinitialises the texture to 32 x 32 pixels and paints 33 lines of 33 pixels
/// from `TexStart` + 32 down to `TexStart`; writes beyond the texture land where its wrap mode
/// puts them. The copy keeps the source texture's wrap mode: with clamp the band starts at the
/// high side as the line beyond the texture lands on the last column or row; with repeat
/// (the default of a new texture) that first line lands on the low side. Pixels not yet painted
/// keep the look the texture had when the coloring began, resampled to 32 x 32, so the new color
/// sweeps over the old one.
///
/// Careful: a coloring is a timed routine of this component; it stops when the component is
/// destroyed or its object deactivated, and nothing else stops it (not the gate's removal).
class ColorController : public engine::Component {
public:
    /// Side length of the painted texture.
    static constexpr int kPaintedSize = 32;

    /// False: take ColorManager's BaseMaterial at the first coloring.
    bool IsBaseMaterialAttached = true;
    /// Lowest pixel coordinates of the painted area; fractions are dropped towards zero and a
    /// non-finite coordinate counts as 0.
    engine::Vec2 TexStart;
    /// Seconds waited after each painted line.
    float ColorLinePerSec = 0.05f;
    /// The painted renderer; the MeshRenderer on this object when left empty.
    engine::Ref<engine::MeshRenderer> renderer;

    /// Highest pixel coordinates, `TexStart` + (32, 32), set at each coloring.
    engine::Vec2 TexEnd;
    /// The texture being painted (the copy), or null when the material has no main texture.
    std::shared_ptr<engine::Texture2D> tex;

    void OnStart() override;

    /// With IsBaseMaterialAttached false and a ColorManager holding a BaseMaterial: draws that
    /// material (shared), takes a fresh copy of its texture and sets the flag; else nothing.
    void AttachBaseMaterial();
    /// The painting routine; start it with StartRoutine (or use StartColorTexture).
    engine::Routine ColorTexture(engine::Rgba color, bool KeepYStable);
    /// Starts ColorTexture as a routine of this component, painting its first line at once.
    void StartColorTexture(engine::Rgba color, bool KeepYStable);

    /// `texture` (see the report's texture description), `TexEnd`, `colorings` running.
    void WriteState(nlohmann::json& state) const override;

private:
    void InitializeMesh();
    void AddTextureToColoringObject();
    /// Keeps the old look, resampled, under the lines still to paint.
    void ReinitializeKeepingLook();
    static engine::Texture2D& DrawForYRange(engine::Texture2D& texture, int x, int start, int end,
                                            engine::Rgba color);
    static engine::Texture2D& DrawForXRange(engine::Texture2D& texture, int y, int start, int end,
                                            engine::Rgba color);

    int runningColorings_ = 0;
};

}  // namespace game
