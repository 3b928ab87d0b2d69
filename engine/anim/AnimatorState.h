#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rgba.h"
#include "engine/math/Vec3.h"

namespace engine {

/// One keyframe of a state: the values it sets at time `Time`. A property that a key leaves
/// out is not keyed there; each property is interpolated between the keys that name it.
struct AnimationKey {
    float Time = 0.0f;
    /// Local position, or the anchored position on objects with a RectTransform.
    std::optional<Vec3> Position;
    /// Local euler angles in degrees, interpolated per axis (so 0 to 360 turns once).
    std::optional<Vec3> Rotation;
    std::optional<Vec3> Scale;
    /// Tint of the object's Image or Text, else of its renderer's own base material.
    std::optional<Rgba> Color;
    /// The object's own active flag; steps, never blends.
    std::optional<bool> Active;
};

/// A call of a registered operation at a moment of a state, by name: on `Target` when one is
/// set, else on every component of the animator's object whose type has the operation.
struct AnimationEvent {
    float Time = 0.0f;
    std::string Operation;
    Ref<Component> Target;
    /// Null for operations without an argument.
    nlohmann::json Argument;
};

/// A named, keyframed state of one layer.
struct AnimatorState {
    std::string Name;
    /// Seconds; at least the time of the last key or event.
    float Length = 0.0f;
    /// Starts again at its end (a state of length 0 never loops).
    bool Loop = false;
    /// Played when a state that does not loop ends; empty: it holds its last pose.
    std::string Next;
    /// In time order.
    std::vector<AnimationKey> Keys;
    /// In time order.
    std::vector<AnimationEvent> Events;
};

}  // namespace engine
