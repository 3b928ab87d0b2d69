#pragma once

#include <optional>
#include <string_view>

#include "engine/math/Vec2.h"

namespace engine {

/// What a finger did since the previous frame.
enum class TouchPhase {
    Began,       ///< touched the screen this frame
    Moved,       ///< down, and its position changed since the previous frame
    Stationary,  ///< down, and still where it was in the previous frame
    Ended,       ///< lifted this frame; reported for this one frame only
    Canceled,    ///< taken away by the system this frame; reported for this one frame only
};

/// The lower-case name used in input scripts: "began", "moved", ...
const char* TouchPhaseName(TouchPhase phase);
/// The phase named `name` (lower case, as in input scripts), or nothing.
std::optional<TouchPhase> ParseTouchPhase(std::string_view name);

/// One finger on the screen as seen in the current frame.
struct Touch {
    /// Stays the same for the whole contact; a later contact may reuse it.
    int fingerId = 0;
    /// Pixels, origin at the bottom-left corner of the screen.
    Vec2 position;
    /// Position change since the previous frame, in pixels (zero in the Began frame).
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
