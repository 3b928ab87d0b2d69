#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class WheelCollider;
}  // namespace engine

namespace game {

/// Tunes the physics car's suspension every frame, from the first frame on, for each wheel
/// collider on its object and its active children (hierarchy order):
/// - spring = sprung mass * naturalFrequency^2, damper = 2 * dampingRatio * sqrt(spring *
///   sprung mass), the target position kept;
/// - the force point `forceShift` below the height of the rigid body's centre of mass;
/// - with `setSuspensionDistance` and a positive target position, the travel such that the
///   static sag (sprung mass * |gravity| / spring, the scene's gravity) is the target position
///   of the travel.
///
/// Degenerate settings: a sprung mass or natural frequency of 0 makes the spring 0; the travel
/// then keeps the level's value instead of dividing by zero. Without a rigid body on the object
/// the force point is left as it is.
class Suspansion : public engine::Component {
public:
    // Settings (the editor offers 0..20, 0..3 and -1..1; nothing here checks them).
    float naturalFrequency = 10.0f;
    float dampingRatio = 0.8f;
    float forceShift = 0.03f;
    bool setSuspensionDistance = true;

    void OnFrame() override;

private:
    /// GetComponentsInChildren<WheelCollider>() into wheels_: the same wheels in the same order.
    void CollectWheels();

    // Kept between frames so that the walk allocates nothing.
    std::vector<engine::WheelCollider*> wheels_;
    std::vector<const engine::SceneObject*> walk_;
};

}  // namespace game
