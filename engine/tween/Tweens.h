#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

/// Which part of an object's pose a tween drives.
enum class TweenProperty { Position, Rotation };

/// A handle to one tween. Cheap to copy; safe to keep after the tween has finished, been
/// replaced or been killed, and even after the Tweens system is gone (it then reads inactive).
class TweenHandle {
public:
    TweenHandle() = default;

    /// Stops the tween where it is; the object keeps its current pose. Does nothing when the
    /// tween is no longer running.
    void Kill();
    /// True until the tween arrives, is killed, is replaced or its object is destroyed.
    bool IsActive() const;

private:
    friend class Tweens;
    struct State {
        bool running = true;
    };
    explicit TweenHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}

    std::weak_ptr<State> state_;
};

/// Moves an object's world position, or turns its world rotation, to a target over a duration.
///
/// - Tweens advance at frame step 7 (after the scheduler) by the frame's scaled delta, so a
///   time scale of 0 freezes them. A tween started during a frame first advances in the next
///   frame, so it arrives `seconds` of game time after the call, like a named call would.
/// - Start and end are both taken at the call: the end is a fixed world value, not a moving
///   target.
/// - Easing is out-quad, f(t) = 1 - (1 - t)^2: fast at first, slowing into the target. Values
///   are never snapped to whole units. Rotations use normalized linear interpolation.
/// - It arrives in the frame in which its elapsed time reaches the duration by the engine's
///   one clock rule (IsDue), the frame in which a named call or a delayed Destroy of the same
///   delay runs. On its last advance the tween sets the target exactly. A duration of 0 or less arrives
///   in the next advance.
/// - A new tween of the same property on the same object replaces (kills) the running one; a
///   position tween and a rotation tween on one object run side by side.
/// - A tween stops once its object has been destroyed (the object is still moved until the
///   end of the frame of its Destroy call, like any live object). Tweens on objects kept
///   across scene loads carry on.
///
/// Careful: anything else that sets the same property while a tween runs (a rigid body, a
/// per-step mover) is overwritten at the next advance; kill the tween first.
class Tweens : public EngineSystem {
public:
    void Attach(Engine& engine) override { engine_ = &engine; }
    void AfterScheduler(float deltaSeconds) override;

    TweenHandle MoveTo(SceneObject& object, Vec3 worldTarget, float seconds);
    TweenHandle RotateTo(SceneObject& object, Quat worldTarget, float seconds);

    /// Kills every tween running on `object`.
    void KillAll(const SceneObject& object);
    /// Tweens still running.
    std::size_t ActiveCount() const;

    /// The out-quad easing of every tween: 0 at 0, 1 at 1, t outside 0..1 clamped.
    static float Ease(float t);

private:
    struct Tween {
        Ref<SceneObject> object;
        const SceneObject* address = nullptr;  // for replacement, valid or not
        TweenProperty property = TweenProperty::Position;
        Vec3 fromPosition;
        Vec3 toPosition;
        Quat fromRotation;
        Quat toRotation;
        double elapsed = 0.0;
        float duration = 0.0f;
        std::int64_t startFrame = 0;  // first advanced in a later frame
        std::shared_ptr<TweenHandle::State> state;
    };

    TweenHandle Start(Tween tween);
    /// Applies the tween at its current time; returns true once it has arrived.
    static bool Apply(Tween& tween, SceneObject& object);

    Engine* engine_ = nullptr;
    std::vector<Tween> tweens_;
};

}  // namespace engine
