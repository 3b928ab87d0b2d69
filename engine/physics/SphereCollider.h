#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A sphere collider. An unevenly scaled object stays a sphere: the largest scale axis scales
/// the radius.
class SphereCollider : public Collider {
public:
    float Radius = 0.5f;

    ColliderShapeKey ShapeKey() const override { return {Radius, 0.0f, 0.0f, 0.0f}; }
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;
};

}  // namespace engine
