/*
 * Turns raw touch, button and mouse events, queued between frames, into one stable state per
 * frame. The push and set methods touch only the pending members; SampleInput moves these into the
 * members that the getters read. At most one press or release per button, and one begin or end per
 * finger, is taken in a sample, and what is left over stays pending for the next one. Buttons
 * outside the known range are turned away on both sides.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScriptPlayer.h"

namespace engine {
namespace {

bool IsFinal(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

void Input::PushTouch(int fingerId, TouchPhase phase, Vec2 position) {
    pendingTouches_.push_back({fingerId, phase, position});
    if (recorder_) recorder_->PushTouch(fingerId, phase, position);
}

void Input::SetMouseButton(int button, bool down) {
    // SampleButtons indexes its arrays with the queued number unchecked, so a bad one has to be
    // stopped here.
    if (button < 0 || button >= kMouseButtonCount) return;
    pendingButtons_.push_back({button, down});
}

void Input::SetMousePosition(Vec2 position) {
    pendingMousePosition_ = position;
}

void Input::Reset() {
    pendingTouches_.clear();
    pendingButtons_.clear();
    touches_.clear();
    buttons_ = {};
    pendingMousePosition_ = {};
    mousePosition_ = {};
    mouseDelta_ = {};
}

void Input::SampleInput() {
    // The script goes first so that its touches join this frame's sample, and the stamp follows so
    // that the recorder gives them this frame's time rather than the next one's. Without an engine
    // there is no clock, and both steps are skipped.
    if (script_ && engine_) script_->PushDueTouches(*this, engine_->GetTime().time);
    if (recorder_ && engine_) recorder_->Stamp(engine_->GetTime().time);
    SampleTouches();
    SampleButtons();
    // Taken before mousePosition_ is overwritten. Several moves between samples add up: from x 10
    // to 12 to 17 the axis reads 7.
    mouseDelta_ = pendingMousePosition_ - mousePosition_;
    mousePosition_ = pendingMousePosition_;
}

Touch* Input::FindTouch(int fingerId) {
    for (Touch& touch : touches_) {
        if (touch.fingerId == fingerId) return &touch;
    }
    return nullptr;
}

void Input::SampleTouches() {
    // Last frame's ended touches go before anything is matched, so a finger that lands again
    // becomes a new touch at the end of the list.
    std::erase_if(touches_, [](const Touch& touch) { return IsFinal(touch.phase); });
    // The working lists are members, cleared each frame, so that sampling allocates nothing
    // once they have grown.
    std::vector<Vec2>& before = touchesBefore_;
    before.clear();
    // Entry i belongs to touches_[i]. That holds for the whole sample because from here on touches
    // are only appended, never removed or reordered.
    for (const Touch& touch : touches_) before.push_back(touch.position);

    // A finger whose Began or end is this frame's news takes no further events this frame;
    // they wait, in order, so that each of those phases is seen in a frame of its own.
    std::vector<int>& settled = settledFingers_;
    settled.clear();
    std::vector<RawTouch>& deferred = deferredTouches_;
    deferred.clear();
    for (const RawTouch& event : pendingTouches_) {
        if (Contains(settled, event.fingerId)) {
            deferred.push_back(event);
            continue;
        }
        Touch* touch = FindTouch(event.fingerId);
        if (!touch) {
            if (event.phase != TouchPhase::Began) continue;  // not down: nothing to move or end
            touches_.push_back({event.fingerId, event.position, {}, TouchPhase::Began});
            settled.push_back(event.fingerId);
            continue;
        }
        touch->position = event.position;
        if (IsFinal(event.phase)) {
            touch->phase = event.phase;
            settled.push_back(event.fingerId);
        }
    }
    // The unread events become the next queue, and the old queue's memory serves as the next
    // working list.
    pendingTouches_.swap(deferred);

    // Stops at the touches that existed before this sample, so new ones keep Began and a zero
    // delta. An ending touch still gets its delta: resting at x 5 and ended at x 9, it reports 4
    // with phase Ended.
    for (std::size_t i = 0; i < before.size(); ++i) {
        Touch& touch = touches_[i];
        touch.deltaPosition = touch.position - before[i];
        if (Contains(settled, touch.fingerId)) continue;
        touch.phase = touch.position == before[i] ? TouchPhase::Stationary : TouchPhase::Moved;
    }
}

void Input::SampleButtons() {
    for (ButtonState& state : buttons_) state.wentDown = state.wentUp = false;
    std::array<bool, kMouseButtonCount> changed{};
    std::vector<RawButton>& deferred = deferredButtons_;
    deferred.clear();
    for (const RawButton& event : pendingButtons_) {
        // One change per button and frame: press, release, press in one batch spreads over three
        // frames.
        if (changed[event.button]) {
            deferred.push_back(event);
            continue;
        }
        ButtonState& state = buttons_[event.button];
        // A repeat of the current state does not count as the frame's change, so a real release
        // behind a doubled press is still taken now.
        if (state.held == event.down) continue;
        state.held = event.down;
        (event.down ? state.wentDown : state.wentUp) = true;
        changed[event.button] = true;
    }
    pendingButtons_.swap(deferred);
}

// The reference points into touches_ and must not be kept past the next SampleInput or Reset.
const Touch& Input::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) {
        throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " with " +
                                std::to_string(TouchCount()) + " touches");
    }
    return touches_[static_cast<std::size_t>(index)];
}

const Input::ButtonState* Input::Button(int button) const {
    if (button < 0 || button >= kMouseButtonCount) return nullptr;
    return &buttons_[static_cast<std::size_t>(button)];
}

bool Input::GetMouseButton(int button) const {
    const ButtonState* state = Button(button);
    return state && state->held;
}

bool Input::GetMouseButtonDown(int button) const {
    const ButtonState* state = Button(button);
    return state && state->wentDown;
}

bool Input::GetMouseButtonUp(int button) const {
    const ButtonState* state = Button(button);
    return state && state->wentUp;
}

float Input::GetAxis(std::string_view name) const {
    if (name == "Mouse X") return mouseDelta_.x;
    if (name == "Mouse Y") return mouseDelta_.y;
    throw std::invalid_argument("Input::GetAxis: unknown axis \"" + std::string(name) +
                                "\" (known: \"Mouse X\", \"Mouse Y\")");
}

}  // namespace engine
