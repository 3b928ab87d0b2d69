#pragma once

#include "engine/math/Vec3.h"

namespace game {

/// One spring point of a JellyMesh: a vertex's simulated position in world space, chasing its
/// rest position as a damped spring. Speeds are per physics step.
class JellyVertex {
public:
    JellyVertex(int id, engine::Vec3 position) : ID(id), Position(position) {}

    /// Index of the vertex in the mesh.
    int ID = 0;
    engine::Vec3 Position;
    engine::Vec3 velocity;
    /// Spring force of the last step.
    engine::Vec3 Force;

    /// One step toward `target` with mass `m`, stiffness `s` and damping `d` (the share of the
    /// velocity kept): Force = (target - Position) * s, velocity = (velocity + Force / m) * d,
    /// Position += velocity; a point whose velocity and force have all but died out is placed on
    /// the target exactly.
    /// Inline: a jelly mesh calls it for every vertex every physics step.
    void Shake(engine::Vec3 target, float m, float s, float d) {
        // Dividing by m once: a division per component costs more than the rest of the step.
        float perMass = 1.0f / m;
        Force = (target - Position) * s;
        engine::Vec3 acceleration = Force * perMass;
        velocity = (velocity + acceleration) * d;
        Position = Position + velocity;
        // |velocity + Force + Force / m| below 0.001, without the square root.
        if ((velocity + Force + acceleration).LengthSquared() < kRestThreshold * kRestThreshold) {
            Position = target;
        }
    }

    /// Below this the point counts as settled.
    static constexpr float kRestThreshold = 0.001f;
};

}  // namespace game
