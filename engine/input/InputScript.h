#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/input/Touch.h"
#include "engine/math/Vec2.h"

namespace engine {

/// A timed list of input events for headless runs (`simulate --input FILE`).
///
/// The file is a JSON array of entries, each either a touch or a call:
///
///     [ {"t": 0.5, "touch": "began", "x": 540, "y": 400},
///       {"t": 0.6, "touch": "moved", "x": 600, "y": 400, "finger": 0},
///       {"t": 1.0, "touch": "stationary"},
///       {"t": 1.2, "touch": "ended", "x": 600, "y": 400},
///       {"t": 3, "call": {"ref": "ui", "component": "UIManager", "operation": "NextLevel"}} ]
///
/// - "t": seconds of game time, a number 0 or more. Entries run in time order; entries with the
///   same time keep their order in the file.
/// - "touch": began, moved, stationary, ended or canceled. "finger" is a whole number 0 or
///   more (default 0). "x" and "y" are pixels from the bottom-left corner; a stationary entry
///   may leave them out to stay where the finger is.
/// - A finger must begin before it moves, rests or ends, and cannot begin again while down.
/// - "call": kept as raw JSON for the app to run; it must be an object.
/// - Any other key is an error, so a misspelt key is not silently ignored.
class InputScript {
public:
    struct TouchEvent {
        double time = 0.0;
        int fingerId = 0;
        TouchPhase phase = TouchPhase::Began;
        /// Always filled in, also for stationary entries that left it out.
        Vec2 position;
        /// Index of the entry in the file's array.
        std::size_t entry = 0;
    };
    struct CallEvent {
        double time = 0.0;
        Json call;
        std::size_t entry = 0;
    };

    InputScript() = default;

    /// Parses the script's JSON text. Throws InputScriptError naming the entry and problem.
    static InputScript Parse(std::string_view text);
    /// Reads and parses a script file. Errors also name the file.
    static InputScript Load(const std::filesystem::path& path);
    /// Builds a script from already parsed JSON. Throws InputScriptError.
    static InputScript FromJson(const Json& entries);

    /// Touch events in the order they run.
    const std::vector<TouchEvent>& Touches() const { return touches_; }
    /// Call entries in the order they run.
    const std::vector<CallEvent>& Calls() const { return calls_; }

private:
    std::vector<TouchEvent> touches_;
    std::vector<CallEvent> calls_;
};

}  // namespace engine
