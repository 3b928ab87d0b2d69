#pragma once

#include "engine/math/Vec3.h"

namespace engine {

class Collider;

/// What PhysicsWorld::Raycast found: the first collider along the ray.
///
/// `Collider` is a plain pointer: it stays valid until the end of the frame at least (destroyed
/// components live that long), but hold a Ref<Collider> to keep it longer.
struct RaycastHit {
    /// Where the ray meets the collider's surface, in world space.
    Vec3 Point;
    /// Unit surface normal at Point, facing the ray's origin.
    Vec3 Normal;
    /// Distance from the ray's origin to Point.
    float Distance = 0.0f;
    engine::Collider* Collider = nullptr;
};

}  // namespace engine
