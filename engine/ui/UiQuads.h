#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/math/Rgba.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiFrame.h"

namespace engine {

/// Writes the local rect `local` of an element with frame `frame` as one screen quad into
/// `quads[used]` (appended when `used` is the size) and moves `used` on; the caller trims
/// `quads` to `used` when done. A mirrored axis (negative scale) swaps that axis's texture
/// coordinates, so the picture mirrors with it. Empty quads (no area on screen) are left out.
/// Rewriting an element's kept quads this way keeps their texture references when the texture
/// is the same (no reference counting).
void PutQuad(std::vector<UiQuad>& quads, std::size_t& used, const UiFrame& frame,
             const Rect& local, Vec2 uvMin, Vec2 uvMax, const std::shared_ptr<Texture2D>& texture,
             Rgba color);

}  // namespace engine
