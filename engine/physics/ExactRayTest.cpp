/*
 * Solves for the first point where a segment enters a box, sphere or capsule. The segment is moved
 * into the shape's frame, where the shape is centred on the origin, and a helper picked by
 * Bullet's shape type finds the entry fraction and a local normal. The direction keeps its full
 * length throughout, so t is already the fraction along the segment. Only the normal is turned
 * back to world space, and the caller's hit is written on success alone.
 */
#include "engine/physics/ExactRayTest.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace engine {
namespace {

/// The segment in the shape's own space, as start + t * along for t in 0..1.
struct LocalSegment {
    btVector3 start;
    btVector3 along;
};

// Normalizes because sphere and capsule normals arrive about as long as the radius.
void SetNormal(ExactRayHit& hit, const btTransform& frame, const btVector3& localNormal) {
    btVector3 world = (frame.getBasis() * localNormal).normalized();
    hit.normal[0] = world.x();
    hit.normal[1] = world.y();
    hit.normal[2] = world.z();
}

/// Slab test against the box of half extents `half`.
bool HitBox(const LocalSegment& s, const btVector3& half, float maxFraction, float& t,
            btVector3& normal) {
    double enter = -1e30, exit = 1e30;
    int enterAxis = -1;
    bool inside = true;
    for (int axis = 0; axis < 3; ++axis) {
        double start = s.start[axis], along = s.along[axis], h = half[axis];
        if (start < -h || start > h) inside = false;
        // Parallel to this pair of faces: dividing would give infinity or NaN, so the axis either
        // rules the box out or sets no limit.
        if (along == 0.0) {
            if (start < -h || start > h) return false;
            continue;
        }
        // With h = 1, start = -5 and along = 10 the slab spans 0.4 to 0.6; from 5 along -10 the
        // two come out swapped.
        double t0 = (-h - start) / along, t1 = (h - start) / along;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            enterAxis = axis;
        }
        if (t1 < exit) exit = t1;
        if (enter > exit) return false;
    }
    if (inside || enterAxis < 0 || enter < 0.0 || enter > maxFraction) return false;
    t = static_cast<float>(enter);
    normal.setValue(0, 0, 0);
    // The slab entered last holds the face that was hit, and its normal opposes the travel.
    normal[enterAxis] = s.along[enterAxis] > 0 ? -1 : 1;
    return true;
}

/// First t >= 0 at which start + t * along is `radius` from `centre`; false when the start is
/// inside or the sphere is missed.
bool HitSphere(const btVector3& start, const btVector3& along, const btVector3& centre,
               double radius, double& t) {
    btVector3 offset = start - centre;
    double a = along.dot(along), b = offset.dot(along), c = offset.dot(offset) - radius * radius;
    if (c <= 0.0 || a == 0.0) return false;
    double discriminant = b * b - a * c;
    // From outside, b >= 0 means the segment is not approaching the centre.
    if (discriminant < 0.0 || b >= 0.0) return false;
    // The smaller root is the entry: from -5 along 10 with radius 1, a = 100, b = -50 and c = 24
    // give (50 - 10) / 100 = 0.4.
    t = (-b - std::sqrt(discriminant)) / a;
    return t >= 0.0;
}

/// A capsule along `axis`: a cylinder of half height `halfHeight` between two half spheres.
bool HitCapsule(const LocalSegment& s, int axis, double radius, double halfHeight,
                float maxFraction, float& t, btVector3& normal) {
    // Inside: nearer than the radius to the core segment.
    btVector3 core(0, 0, 0);
    core[axis] = static_cast<btScalar>(
        std::fmax(-halfHeight, std::fmin(halfHeight, static_cast<double>(s.start[axis]))));
    if ((s.start - core).length2() <= radius * radius) return false;

    double best = 1e30;
    btVector3 bestNormal(0, 0, 0);
    // The side of the cylinder: the segment projected on the plane across the axis.
    btVector3 start = s.start, along = s.along;
    start[axis] = 0;
    along[axis] = 0;
    double side = 0.0;
    // A start beyond an end can project inside the circle; this test then fails and the caps
    // decide.
    if (HitSphere(start, along, btVector3(0, 0, 0), radius, side)) {
        double height = s.start[axis] + side * s.along[axis];
        if (height >= -halfHeight && height <= halfHeight) {
            best = side;
            bestNormal = start + along * static_cast<btScalar>(side);
        }
    }
    // Whole spheres are tested although half of each lies within the cylinder: a segment from
    // outside crosses the capsule's surface before reaching that half, so the smallest t is still
    // right.
    for (double end : {-halfHeight, halfHeight}) {
        btVector3 centre(0, 0, 0);
        centre[axis] = static_cast<btScalar>(end);
        double cap = 0.0;
        if (HitSphere(s.start, s.along, centre, radius, cap) && cap < best) {
            best = cap;
            bestNormal = s.start + s.along * static_cast<btScalar>(cap) - centre;
        }
    }
    if (best > maxFraction) return false;
    t = static_cast<float>(best);
    normal = bestNormal;
    return true;
}

int CapsuleAxis(const btCapsuleShape& capsule) {
    return capsule.getUpAxis();
}

}  // namespace

bool ExactRayTest(const btCollisionShape& shape, const btTransform& frame, const btVector3& from,
                  const btVector3& to, float maxFraction, ExactRayHit& hit) {
    btTransform inverse = frame.inverse();
    // The offset to the end is a direction, so it is rotated but not translated. inverse()
    // transposes the basis, so frame must hold a rotation without scale.
    LocalSegment segment{inverse * from, inverse.getBasis() * (to - from)};
    float t = 0.0f;
    btVector3 normal(0, 0, 0);
    bool found = false;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            found = HitBox(segment, box.getHalfExtentsWithMargin(), maxFraction, t, normal);
            break;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const auto& sphere = static_cast<const btSphereShape&>(shape);
            double at = 0.0;
            found = HitSphere(segment.start, segment.along, btVector3(0, 0, 0), sphere.getRadius(),
                              at) &&
                    at <= maxFraction;
            if (found) {
                t = static_cast<float>(at);
                normal = segment.start + segment.along * static_cast<btScalar>(at);
            }
            break;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            found = HitCapsule(segment, CapsuleAxis(capsule), capsule.getRadius(),
                               capsule.getHalfHeight(), maxFraction, t, normal);
            break;
        }
        default:
            return false;
    }
    if (!found) return false;
    hit.fraction = t;
    SetNormal(hit, frame, normal);
    return true;
}

}  // namespace engine
