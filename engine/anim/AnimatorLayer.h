#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimatorState.h"
#include "engine/core/FieldCodec.h"

namespace engine {

/// Moves a layer to `To` when the trigger `Trigger` is set while the layer is in `From`
/// (empty `From`: in any state).
struct AnimatorTransition {
    std::string From;
    std::string Trigger;
    std::string To;
};

/// One layer of an animator: its states, the state it starts in and its trigger transitions.
/// Layers apply in order, so a later layer wins on a property both of them key.
struct AnimatorLayer {
    std::string Name;
    /// Empty: the first state.
    std::string DefaultState;
    std::vector<AnimatorState> States;
    std::vector<AnimatorTransition> Transitions;

    /// The index of the state called `name`, or -1.
    int FindState(const std::string& name) const;
};

/// Scene-file form of a layer (README, "Animator"):
///
///     {"name": "Base", "defaultState": "Idle",
///      "states": [{"name": "Pop", "length": 0.3, "loop": false, "next": "Idle",
///                  "keys": [{"t": 0, "scale": [1, 1, 1]}, {"t": 0.15, "scale": [1.3, 1.3, 1]},
///                           {"t": 0.3, "scale": [1, 1, 1]}],
///                  "events": [{"t": 0.3, "operation": "Hidden"}]}],
///      "transitions": [{"from": "Idle", "trigger": "Pop", "to": "Pop"}]}
///
/// Reading checks what a layer can check by itself: known keys, numbers in range, keys and
/// events in time order within the state's length, unique state names, and that `next`,
/// `defaultState` and transitions name states of the layer.
template <>
struct FieldCodec<AnimatorLayer> {
    static const char* TypeName() { return "animatorLayer"; }
    static void Read(AnimatorLayer& out, const Json& value, FieldReadContext& context);
    static void Copy(AnimatorLayer& out, const AnimatorLayer& in, const FieldCopyContext& copies);
    static Json Write(const AnimatorLayer& in);
};

}  // namespace engine
