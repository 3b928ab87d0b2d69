#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorLayer.h"
#include "engine/core/Component.h"

namespace engine {

class TypeRegistry;

/// A state machine that plays keyframed states on its own object: local position (the
/// anchored position of UI elements), rotation, scale, color and the active flag, in layers.
///
/// - Each layer is in one state at a time. On the animator's first update every layer that
///   has not been asked for a state yet enters its default state; a request made before that
///   update wins over the default.
/// - `Play` starts a state from its beginning (again, when it is already playing). The state's
///   time runs from the request; each update (frame step 7, beside the tweens) adds the
///   frame's scaled length, samples the keys and fires the events passed on the way.
/// - A state that does not loop holds its last pose at its end, or moves on to `Next`.
/// - `SetTrigger` sets a trigger parameter; at the next update the first layer whose current
///   state has a transition on that trigger takes it, and the trigger is used up. An unused
///   trigger stays set until `ResetTrigger` or until a transition takes it.
/// - Requests to an animator that is disabled or whose object is inactive are ignored. An
///   animator with no states is valid: it accepts every request and moves nothing.
/// - Accepted requests are traced ("animation" / "trigger" entries).
///
/// Careful: keyed properties are written on every update, so code that sets the same
/// property on the object is overwritten while the state keys it.
class Animator : public Component {
public:
    /// Scene setting "layers".
    std::vector<AnimatorLayer> Layers;

    static void Register(TypeRegistry& registry);

    /// Plays the state called `state` on `layer`, or without a layer on the first layer that
    /// has a state of that name. False when the request is ignored (inactive, disabled, no
    /// such state or layer).
    bool Play(std::string_view state, std::optional<int> layer = std::nullopt);
    /// `Play` without a layer, for bindings by name.
    void PlayState(std::string state) { Play(state); }
    /// Sets a trigger parameter. False when ignored (inactive, disabled, or no transition of
    /// any layer uses the trigger).
    bool SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    /// Bindings by name.
    void SetTriggerByName(std::string trigger) { SetTrigger(trigger); }

    /// True when some layer has a state of this name.
    bool HasState(std::string_view state) const;
    /// The current state's name on `layer`; empty before the first update or without one.
    std::string CurrentState(int layer = 0) const;
    /// Seconds since the current state on `layer` began (0 without one).
    float StateTime(int layer = 0) const;
    /// Triggers set and not yet used up.
    const std::vector<std::string>& PendingTriggers() const { return triggers_; }

    /// Advances every layer by `deltaSeconds`. Called by the Animators system.
    void Advance(float deltaSeconds);

    void WriteState(nlohmann::json& state) const override;

private:
    struct LayerRun {
        int state = -1;
        double time = 0.0;
        // Events with a time up to here (seconds into the state, loops unrolled) have fired;
        // below 0 for a state just entered, so events at 0 fire on its first update.
        double firedUpTo = -1.0;
        bool requested = false;
        std::uint64_t entries = 0;  // grows on every Enter, so callers notice a re-entry
    };

    bool Accepts() const { return IsActiveAndEnabled(); }
    void EnsureRuns();
    void Enter(int layer, int state);
    void TakeTriggers();
    void AdvanceLayer(int layer, double deltaSeconds);
    void FireEvents(const AnimatorState& state, double from, double to);
    void CallEvent(const AnimationEvent& event);
    void ApplyPose(const AnimatorState& state, float time);
    /// Writes the properties given (null: not keyed) to the object, the active flag last.
    void WritePose(const Vec3* position, const Vec3* rotation, const Vec3* scale,
                   const Rgba* color, const bool* active);
    void TraceRequest(const char* kind, std::string_view name, nlohmann::json layer) const;

    std::vector<LayerRun> runs_;
    std::vector<std::string> triggers_;
    bool started_ = false;
};

}  // namespace engine
