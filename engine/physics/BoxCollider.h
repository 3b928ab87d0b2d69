#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A box collider: `Size` is the full edge length along each of the object's axes, before the
/// object's scale. Negative sizes count as their absolute values.
class BoxCollider : public Collider {
public:
    Vec3 Size{1.0f, 1.0f, 1.0f};

    ColliderShapeKey ShapeKey() const override { return {Size.x, Size.y, Size.z, 0.0f}; }
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;
};

}  // namespace engine
