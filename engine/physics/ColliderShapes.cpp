// Shape building for the three primitive colliders, kept together so their scale rules read
// side by side.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

// Bullet misbehaves with zero-sized shapes; nothing in the game is this thin.
constexpr float kMinimumExtent = 1e-4f;
// Bullet's default margin, shrunk for small boxes so that it never eats the shape.
constexpr float kBoxMargin = 0.04f;

float Extent(float value) {
    return std::max(std::fabs(value), kMinimumExtent);
}

}  // namespace

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(Vec3 scale) const {
    btVector3 half(Extent(Size.x * scale.x * 0.5f), Extent(Size.y * scale.y * 0.5f),
                   Extent(Size.z * scale.z * 0.5f));
    auto shape = std::make_unique<btBoxShape>(half);
    // setMargin keeps the outer extents and moves the margin inside them.
    float smallest = std::min({half.x(), half.y(), half.z()});
    shape->setMargin(std::min(kBoxMargin, 0.2f * smallest));
    return shape;
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(Vec3 scale) const {
    float largest = std::max({scale.x, scale.y, scale.z});
    return std::make_unique<btSphereShape>(Extent(Radius * largest));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(Vec3 scale) const {
    int axis = (Direction >= 0 && Direction <= 2) ? Direction : 1;
    float axisScale = axis == 0 ? scale.x : (axis == 1 ? scale.y : scale.z);
    float sideScale = axis == 0
                          ? std::max(scale.y, scale.z)
                          : (axis == 1 ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y));
    float radius = Extent(Radius * sideScale);
    float height = std::fabs(Height * axisScale);
    // Bullet measures only the cylinder between the caps.
    float cylinder = std::max(height - 2.0f * radius, 0.0f);
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

}  // namespace engine
