#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "engine/input/InputRecorder.h"

namespace engine {
class Engine;
}

namespace app {

/// `play --record FILE`: the run's touches (and the calls of a script it plays), written down
/// frame by frame on the engine's clock and saved as an input script when play ends, so that
/// `simulate --screen WxH --input FILE` (and `play --input FILE`) replay the same run. The
/// positions are the window's pixels: WxH is the screen the recording started at.
class PlayRecording {
public:
    /// Starts writing down what the engine's Input takes in. `engine` must outlive this.
    PlayRecording(std::string file, engine::Engine& engine);

    /// The recorder, for the host's scripted calls.
    const std::shared_ptr<engine::InputRecorder>& Recorder() const { return recorder_; }

    /// Writes the recording to the file (atomically) and says on `out` how to replay it.
    /// Returns 0, or 1 with the reason on `error` when the file cannot be written.
    int Save(std::ostream& out, std::ostream& error) const;

private:
    std::string file_;
    engine::Engine& engine_;
    std::shared_ptr<engine::InputRecorder> recorder_;
    std::string scene_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace app
