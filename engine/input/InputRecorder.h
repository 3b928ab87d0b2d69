#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/input/Touch.h"
#include "engine/math/Vec2.h"

namespace engine {

/// Writes down a run's input as an input script (InputScript's format) that replays it.
///
/// Input hands it every touch pushed in (by the window's pointer or by a script being played)
/// and, at each frame's sample, stamps the touches pushed since the previous sample with that
/// frame's game time: replayed at the same frame length, each touch goes in at the same frame.
/// A host that runs a script's calls records them with the time of the frame they ran in.
///
/// The recording is always a script InputScript accepts: a finger's events that Input would
/// drop (a move or end while not down) are dropped here too, a begin while down is written as
/// the move Input makes of it, and successive moves of one finger in one frame keep only the
/// last position (Input would end up there anyway). Touches pushed after the last sample never
/// reached the game and are not written.
class InputRecorder {
public:
    /// A touch event pushed into Input, to be stamped at the next sample.
    void PushTouch(int fingerId, TouchPhase phase, Vec2 position);
    /// Gives the touches pushed since the previous call the game time `frameTime`.
    void Stamp(double frameTime);
    /// A scripted call that ran in the frame at `frameTime`.
    void RecordCall(double frameTime, const Json& call);

    /// The recording: entries in the order they happened.
    Json ToJson() const;
    /// ToJson as text, one entry per line, easy to read and to diff.
    std::string ToText() const;
    /// Entries recorded so far (touches stamped, and calls).
    std::size_t EntryCount() const { return entries_.size(); }

    /// Writes ToText() to `path` atomically: the old file, if any, is replaced whole or left
    /// as it was. False with the reason in `error` when it cannot be written.
    bool Save(const std::filesystem::path& path, std::string* error = nullptr) const;

private:
    struct PendingTouch {
        int fingerId = 0;
        TouchPhase phase = TouchPhase::Began;
        Vec2 position;
    };

    std::vector<PendingTouch> pending_;
    std::vector<int> down_;  // fingers down as of the touches pushed so far
    std::vector<Json> entries_;
};

}  // namespace engine
