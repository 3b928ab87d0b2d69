/*
 * Runs position and rotation tweens from one list. MoveTo and RotateTo capture the start pose and
 * pass through Start, which retires any rival tween; AfterScheduler then advances the list each
 * frame. Stopping a tween only clears its shared running flag, and the sweep at the end of
 * AfterScheduler is what removes it.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

void TweenHandle::Kill() {
    // The list owns the state and a handle only watches it, so the lock fails once the tween has
    // been erased.
    if (auto state = state_.lock()) state->running = false;
}

bool TweenHandle::IsActive() const {
    auto state = state_.lock();
    return state && state->running;
}

float Tweens::Ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float rest = 1.0f - t;
    return 1.0f - rest * rest;
}

TweenHandle Tweens::MoveTo(SceneObject& object, Vec3 worldTarget, float seconds) {
    Tween tween;
    tween.property = TweenProperty::Position;
    tween.fromPosition = object.Position();
    tween.toPosition = worldTarget;
    tween.object = &object;
    tween.duration = seconds;
    return Start(std::move(tween));
}

TweenHandle Tweens::RotateTo(SceneObject& object, Quat worldTarget, float seconds) {
    Tween tween;
    tween.property = TweenProperty::Rotation;
    tween.fromRotation = object.Rotation();
    tween.toRotation = worldTarget;
    tween.object = &object;
    tween.duration = seconds;
    return Start(std::move(tween));
}

TweenHandle Tweens::Start(Tween tween) {
    // The plain address is kept for matching in Start and KillAll, which compare it without
    // dereferencing it.
    tween.address = tween.object.Get();
    for (Tween& running : tweens_) {
        if (running.address == tween.address && running.property == tween.property) {
            running.state->running = false;
        }
    }
    tween.startFrame = engine_ ? engine_->SchedulingFrame() : -1;
    tween.state = std::make_shared<TweenHandle::State>();
    TweenHandle handle(tween.state);
    tweens_.push_back(std::move(tween));
    return handle;
}

void Tweens::KillAll(const SceneObject& object) {
    for (Tween& tween : tweens_) {
        if (tween.address == &object) tween.state->running = false;
    }
}

std::size_t Tweens::ActiveCount() const {
    // The object is tested too, because a tween whose object has died keeps its running flag until
    // the next AfterScheduler.
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(),
                      [](const Tween& t) { return t.state->running && t.object; }));
}

bool Tweens::Apply(Tween& tween, SceneObject& object) {
    // Testing the duration first keeps zero out of the division below. With duration 2 and elapsed
    // 1, t is 0.5 and eased is 0.75.
    bool arrived = tween.duration <= 0.0f || IsDue(tween.duration, tween.elapsed);
    float eased = arrived ? 1.0f : Ease(static_cast<float>(tween.elapsed / tween.duration));
    if (tween.property == TweenProperty::Position) {
        object.SetPosition(arrived ? tween.toPosition
                                   : Vec3::Lerp(tween.fromPosition, tween.toPosition, eased));
    } else {
        object.SetRotation(arrived ? tween.toRotation
                                   : Quat::Lerp(tween.fromRotation, tween.toRotation, eased));
    }
    return arrived;
}

void Tweens::AfterScheduler(float deltaSeconds) {
    std::int64_t frame = engine_ ? engine_->GetTime().frameCount : 0;
    for (Tween& tween : tweens_) {
        if (!tween.state->running) continue;
        SceneObject* object = tween.object.Get();
        if (!object) {
            tween.state->running = false;
            continue;
        }
        // A tween started in frame 10 is skipped in frame 10 and takes its first delta in frame
        // 11.
        if (engine_ && frame <= tween.startFrame) continue;
        tween.elapsed += deltaSeconds;
        if (Apply(tween, *object)) tween.state->running = false;
    }
    std::erase_if(tweens_, [](const Tween& tween) { return !tween.state->running; });
}

}  // namespace engine
