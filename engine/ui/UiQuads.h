#pragma once

#include <memory>
#include <vector>

#include "engine/math/Rgba.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiFrame.h"

namespace engine {

/// Appends the local rect `local` of an element with frame `frame` to `quads` as one screen
/// quad. A mirrored axis (negative scale) swaps that axis's texture coordinates, so the
/// picture mirrors with it. Empty quads (no area on screen) are left out.
void AppendQuad(std::vector<UiQuad>& quads, const UiFrame& frame, const Rect& local, Vec2 uvMin,
                Vec2 uvMax, const std::shared_ptr<Texture2D>& texture, Rgba color);

}  // namespace engine
