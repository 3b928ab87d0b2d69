#pragma once

namespace engine {

/// How Rigidbody::AddForce and AddTorque read their vector.
enum class ForceMode {
    /// Newtons (or newton-metres), applied over the next physics step; scaled by the mass.
    Force,
    /// Metres per second squared over the next physics step, whatever the mass.
    Acceleration,
    /// Newton-seconds, applied at once; scaled by the mass.
    Impulse,
    /// Metres per second (radians per second for torque), added at once, whatever the mass.
    VelocityChange,
};

}  // namespace engine
