#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/input/InputScript.h"

namespace engine {

class Input;

/// Plays an input script into `Input`, frame by frame, for headless runs.
///
/// Input::SetScript plays the touches: each frame's input step calls PushDueTouches with that
/// frame's game time; every touch entry due by then that was not pushed yet goes into Input,
/// in order, and the frame's input sample sees it. The host takes the calls (TakeDueCalls). An entry is due
/// when its t is at most the frame time plus 1e-6 s, so that frame times summed from float
/// frame lengths (0.02 s is slightly less than 0.02) do not push an event one frame late.
class InputScriptPlayer {
public:
    static constexpr double kTimeTolerance = 1e-6;

    explicit InputScriptPlayer(InputScript script) : script_(std::move(script)) {}

    /// Pushes the touch events due by `frameTime` into `input`.
    void PushDueTouches(Input& input, double frameTime);
    /// The call entries due by `frameTime` that were not taken yet, in order.
    std::vector<InputScript::CallEvent> TakeDueCalls(double frameTime);
    /// True when every touch and call has been handed out.
    bool Finished() const;

    const InputScript& Script() const { return script_; }

private:
    InputScript script_;
    std::size_t nextTouch_ = 0;
    std::size_t nextCall_ = 0;
};

}  // namespace engine
