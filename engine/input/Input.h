#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/input/Touch.h"
#include "engine/math/Vec2.h"

namespace engine {

/// The input of one frame: touches with phases, the mouse buttons, the mouse position and the
/// mouse axes.
///
/// Two sides:
/// - A feeder (the window backend) pushes raw events between frames: PushTouch,
///   SetMouseButton, SetMousePosition. A scripted run sets an input script instead (SetScript),
///   whose touches go in at the start of each frame's sample, so any host that only calls
///   Engine::Frame replays it the same way.
/// - At frame step 3 (SampleInput) the pending events become this frame's state, which
///   components read during the rest of the frame. Reading never changes anything.
///
/// Touch rules:
/// - Touches are listed in the order of their first contact.
/// - A finger that is down and did not move reports Stationary in every frame until it moves
///   or ends; one whose position changed since the previous frame reports Moved.
/// - Began and Ended/Canceled each get a frame of their own: a finger that touches and lifts
///   between two samples shows Began in one frame and Ended in the next, so no tap is lost.
///   The events still waiting stay queued for the following frames, in order.
/// - An Ended or Canceled touch is listed for exactly that frame, then removed.
/// - Moved and Stationary events both mean "the finger is down at this position"; the phase
///   reported comes from whether the position changed since the previous frame.
/// - Events that make no sense are dropped: Moved/Stationary/Ended/Canceled for a finger that
///   is not down. A Began for a finger that is already down counts as a move.
///
/// Mouse buttons follow the same rule: a press and release between two samples shows as down
/// in one frame and up in the next. Buttons are 0 (left), 1 (right), 2 (middle); other numbers
/// are ignored when set and read as not pressed.
///
/// Not thread-safe: feed and read on the engine's thread.
class InputScriptPlayer;
class InputRecorder;

class Input : public EngineSystem {
public:
    static constexpr int kMouseButtonCount = 3;

    // Feeder side -------------------------------------------------------------------------

    /// Queues a touch event for the next sample.
    void PushTouch(int fingerId, TouchPhase phase, Vec2 position);
    /// Queues a press (`down` true) or release of a mouse button for the next sample.
    void SetMouseButton(int button, bool down);
    /// The mouse position (pixels, origin bottom-left) that the next sample reports.
    void SetMousePosition(Vec2 position);
    /// Forgets every touch, button and queued event (lost focus, a fresh simulation).
    void Reset();
    /// Replays `script`'s touches: at the start of each SampleInput, the entries due by that
    /// frame's game time are queued as if pushed before the frame. Null stops the replay. The
    /// player is shared so that a host can take the script's calls from it too.
    void SetScript(std::shared_ptr<InputScriptPlayer> script) { script_ = std::move(script); }
    /// Writes down every touch pushed in from now on (the feeder's and the script's), stamped
    /// at each SampleInput with that frame's game time. Null stops the recording.
    void SetRecorder(std::shared_ptr<InputRecorder> recorder) { recorder_ = std::move(recorder); }

    void Attach(Engine& engine) override { engine_ = &engine; }
    /// Frame step 3: turns the queued events into this frame's state.
    void SampleInput() override;

    // Reading side ------------------------------------------------------------------------

    int TouchCount() const { return static_cast<int>(touches_.size()); }
    /// Touch `index` of this frame, in order of first contact.
    /// Throws std::out_of_range unless 0 <= index < TouchCount().
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& Touches() const { return touches_; }

    /// Whether `button` is held in this frame (including the frame it went down).
    bool GetMouseButton(int button) const;
    /// Whether `button` went down in this frame.
    bool GetMouseButtonDown(int button) const;
    /// Whether `button` went up in this frame.
    bool GetMouseButtonUp(int button) const;
    /// Pixels, origin at the bottom-left corner.
    Vec2 MousePosition() const { return mousePosition_; }

    /// "Mouse X" / "Mouse Y": how far the mouse moved right / up since the previous frame, in
    /// pixels (no sensitivity scaling). Throws std::invalid_argument for any other name, so a
    /// misspelt axis shows up at once instead of reading as a still mouse.
    float GetAxis(std::string_view name) const;

private:
    struct RawTouch {
        int fingerId = 0;
        TouchPhase phase = TouchPhase::Began;
        Vec2 position;
    };
    struct RawButton {
        int button = 0;
        bool down = false;
    };
    struct ButtonState {
        bool held = false;
        bool wentDown = false;
        bool wentUp = false;
    };

    void SampleTouches();
    void SampleButtons();
    Touch* FindTouch(int fingerId);
    const ButtonState* Button(int button) const;

    Engine* engine_ = nullptr;
    std::shared_ptr<InputScriptPlayer> script_;
    std::shared_ptr<InputRecorder> recorder_;
    std::vector<RawTouch> pendingTouches_;
    std::vector<RawButton> pendingButtons_;
    std::vector<Touch> touches_;
    std::array<ButtonState, kMouseButtonCount> buttons_{};
    // Working lists of one SampleInput, kept for their memory.
    std::vector<Vec2> touchesBefore_;
    std::vector<int> settledFingers_;
    std::vector<RawTouch> deferredTouches_;
    std::vector<RawButton> deferredButtons_;
    Vec2 pendingMousePosition_;
    Vec2 mousePosition_;
    Vec2 mouseDelta_;
};

}  // namespace engine
