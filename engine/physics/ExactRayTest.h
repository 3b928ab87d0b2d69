#pragma once

class btCollisionShape;
class btTransform;
class btVector3;

namespace engine {

/// Where a segment first meets a shape: the fraction along it (0 at the start, 1 at the end)
/// and the outward unit normal there, in world space.
struct ExactRayHit {
    float fraction = 1.0f;
    float normal[3] = {0.0f, 0.0f, 0.0f};
};

/// Closed-form intersection of the segment `from`..`to` with a box, sphere or capsule shape
/// placed at `frame`: exact to float rounding, unlike Bullet's iterative convex cast, which
/// stops a few millimetres short of a surface (enough to keep a spring-damper wheel bouncing).
/// Surfaces are the shapes' outer surfaces (Bullet's margins lie inside them).
///
/// False when the segment misses, when its start lies inside the shape (a ray that starts
/// inside a collider passes through it), when the hit lies beyond `maxFraction`, and for shape
/// kinds other than the three.
bool ExactRayTest(const btCollisionShape& shape, const btTransform& frame, const btVector3& from,
                  const btVector3& to, float maxFraction, ExactRayHit& hit);

}  // namespace engine
