/*
 * Hands out a time-ordered script through two independent cursors, one for touches and one for
 * calls, that only move forward.
 */
#include "engine/input/InputScriptPlayer.h"

#include "engine/input/Input.h"

namespace engine {
namespace {

bool IsDue(double eventTime, double frameTime) {
    return eventTime <= frameTime + InputScriptPlayer::kTimeTolerance;
}

}  // namespace

void InputScriptPlayer::PushDueTouches(Input& input, double frameTime) {
    const auto& touches = script_.Touches();
    // Time order lets the first entry not yet due end the loop: with times 0.5, 0.6 and 1.0, a
    // first frame at 0.7 pushes two.
    while (nextTouch_ < touches.size() && IsDue(touches[nextTouch_].time, frameTime)) {
        const InputScript::TouchEvent& event = touches[nextTouch_++];
        input.PushTouch(event.fingerId, event.phase, event.position);
    }
}

std::vector<InputScript::CallEvent> InputScriptPlayer::TakeDueCalls(double frameTime) {
    std::vector<InputScript::CallEvent> due;
    const auto& calls = script_.Calls();
    while (nextCall_ < calls.size() && IsDue(calls[nextCall_].time, frameTime)) {
        due.push_back(calls[nextCall_++]);
    }
    return due;
}

// An empty script is finished from the start.
bool InputScriptPlayer::Finished() const {
    return nextTouch_ == script_.Touches().size() && nextCall_ == script_.Calls().size();
}

}  // namespace engine
