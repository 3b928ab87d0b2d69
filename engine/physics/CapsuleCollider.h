#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A capsule collider: a cylinder with hemispherical caps along one of the object's axes.
/// `Height` is the full length including both caps (a height below twice the radius makes a
/// sphere). The scale along the axis scales the height; the larger of the other two scales
/// the radius.
class CapsuleCollider : public Collider {
public:
    float Radius = 0.5f;
    float Height = 2.0f;
    /// The capsule's axis: 0 = x, 1 = y, 2 = z. Other values count as y.
    int Direction = 1;

    ColliderShapeKey ShapeKey() const override {
        return {Radius, Height, static_cast<float>(Direction), 0.0f};
    }
    std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const override;
};

}  // namespace engine
