#include "engine/physics/ShapeOverlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// A capsule as the segment between its cap centres, and a radius.
struct Segment {
    btVector3 from;
    btVector3 to;
    btScalar radius;
};

Segment CapsuleSegment(const btCapsuleShape& capsule, const btTransform& pose) {
    btVector3 axis = pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
    return {pose.getOrigin() - axis, pose.getOrigin() + axis, capsule.getRadius()};
}

btVector3 ClosestOnSegment(const btVector3& from, const btVector3& to, const btVector3& point) {
    btVector3 along = to - from;
    btScalar lengthSquared = along.length2();
    if (lengthSquared <= SIMD_EPSILON) return from;
    btScalar t = btClamped((point - from).dot(along) / lengthSquared, btScalar(0), btScalar(1));
    return from + along * t;
}

/// Squared distance between two segments (the usual clamped closest-points construction).
btScalar SegmentDistanceSquared(const Segment& p, const Segment& q) {
    btVector3 d1 = p.to - p.from;
    btVector3 d2 = q.to - q.from;
    btVector3 r = p.from - q.from;
    btScalar a = d1.length2();
    btScalar e = d2.length2();
    btScalar f = d2.dot(r);
    btScalar s = 0;
    btScalar t = 0;
    if (a <= SIMD_EPSILON && e <= SIMD_EPSILON) return r.length2();
    if (a <= SIMD_EPSILON) {
        t = btClamped(f / e, btScalar(0), btScalar(1));
    } else {
        btScalar c = d1.dot(r);
        if (e <= SIMD_EPSILON) {
            s = btClamped(-c / a, btScalar(0), btScalar(1));
        } else {
            btScalar b = d1.dot(d2);
            btScalar denominator = a * e - b * b;
            s = denominator > SIMD_EPSILON
                    ? btClamped((b * f - c * e) / denominator, btScalar(0), btScalar(1))
                    : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = btClamped(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = btClamped((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return ((p.from + d1 * s) - (q.from + d2 * t)).length2();
}

bool SphereSphere(const btSphereShape& a, const btTransform& aPose, const btSphereShape& b,
                  const btTransform& bPose) {
    btScalar reach = a.getRadius() + b.getRadius();
    return (aPose.getOrigin() - bPose.getOrigin()).length2() <= reach * reach;
}

bool BoxSphere(const btBoxShape& box, const btTransform& boxPose, const btSphereShape& sphere,
               const btTransform& spherePose) {
    btVector3 local = boxPose.invXform(spherePose.getOrigin());
    btVector3 half = box.getHalfExtentsWithMargin();
    btVector3 closest(btClamped(local.x(), -half.x(), half.x()),
                      btClamped(local.y(), -half.y(), half.y()),
                      btClamped(local.z(), -half.z(), half.z()));
    btScalar radius = sphere.getRadius();
    return (local - closest).length2() <= radius * radius;
}

bool CapsuleSphere(const btCapsuleShape& capsule, const btTransform& capsulePose,
                   const btSphereShape& sphere, const btTransform& spherePose) {
    Segment segment = CapsuleSegment(capsule, capsulePose);
    btVector3 centre = spherePose.getOrigin();
    btScalar reach = segment.radius + sphere.getRadius();
    return (ClosestOnSegment(segment.from, segment.to, centre) - centre).length2() <= reach * reach;
}

bool CapsuleCapsule(const btCapsuleShape& a, const btTransform& aPose, const btCapsuleShape& b,
                    const btTransform& bPose) {
    Segment p = CapsuleSegment(a, aPose);
    Segment q = CapsuleSegment(b, bPose);
    btScalar reach = p.radius + q.radius;
    return SegmentDistanceSquared(p, q) <= reach * reach;
}

// A small bias keeps near-parallel edge axes from reporting false separation.
constexpr btScalar kBias = btScalar(1e-6);

bool IsIdentity(const btMatrix3x3& basis) {
    const btVector3& x = basis[0];
    const btVector3& y = basis[1];
    const btVector3& z = basis[2];
    return x.x() == 1 && y.y() == 1 && z.z() == 1 && x.y() == 0 && x.z() == 0 && y.x() == 0 &&
           y.z() == 0 && z.x() == 0 && z.y() == 0;
}

/// BoxBox for two boxes unturned in the world (most gates, cars and pickups along a track):
/// the rotation between them is the identity, so the face tests reduce to the offset against
/// the same biased reaches, computed with the same operations, and no edge axis is needed.
bool UnturnedBoxBox(const btVector3& aHalf, const btVector3& bHalf, const btVector3& offset) {
    const btScalar on = std::fabs(btScalar(1)) + kBias;
    const btScalar off = std::fabs(btScalar(0)) + kBias;
    const btVector3 absolute[3] = {{on, off, off}, {off, on, off}, {off, off, on}};
    for (int i = 0; i < 3; ++i) {
        btScalar reach = aHalf[i] + bHalf.dot(absolute[i]);
        if (std::fabs(offset[i]) > reach) return false;
    }
    for (int j = 0; j < 3; ++j) {
        btScalar reach = aHalf.x() * absolute[0][j] + aHalf.y() * absolute[1][j] +
                         aHalf.z() * absolute[2][j] + bHalf[j];
        if (std::fabs(offset[j]) > reach) return false;
    }
    return true;
}

/// Separating-axis test for two oriented boxes: 3 + 3 face axes and 9 edge cross products.
bool BoxBox(const btBoxShape& a, const btTransform& aPose, const btBoxShape& b,
            const btTransform& bPose) {
    // A box centred on another (a spinning pickup in its own pickup zone) overlaps it however
    // either is turned: the offset is zero, so every distance below is zero (or NaN), and no
    // reach is negative, so no axis below could separate them.
    if (aPose.getOrigin() == bPose.getOrigin()) return true;
    const btMatrix3x3& aBasis = aPose.getBasis();
    const btMatrix3x3& bBasis = bPose.getBasis();
    btVector3 aHalf = a.getHalfExtentsWithMargin();
    btVector3 bHalf = b.getHalfExtentsWithMargin();
    if (IsIdentity(aBasis) && IsIdentity(bBasis)) {
        return UnturnedBoxBox(aHalf, bHalf, bPose.getOrigin() - aPose.getOrigin());
    }
    // b's axes and the offset, in a's frame.
    btMatrix3x3 rotation = aBasis.transposeTimes(bBasis);
    btVector3 offset = aBasis.transpose() * (bPose.getOrigin() - aPose.getOrigin());
    btMatrix3x3 absolute;
    constexpr btScalar kAlignedEpsilon = btScalar(1e-6);
// Loops unrolled whole: constant indices, no modulo (the arithmetic is unchanged).
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i) {
#pragma GCC unroll 3
        for (int j = 0; j < 3; ++j) absolute[i][j] = std::fabs(rotation[i][j]) + kBias;
    }
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i) {
        btScalar reach = aHalf[i] + bHalf.dot(absolute[i]);
        if (std::fabs(offset[i]) > reach) return false;
    }
    bool aligned = true;  // b's axes lie along a's (gates and cars along one track)
#pragma GCC unroll 3
    for (int j = 0; j < 3; ++j) {
        btScalar reach = aHalf.x() * absolute[0][j] + aHalf.y() * absolute[1][j] +
                         aHalf.z() * absolute[2][j] + bHalf[j];
        btScalar distance =
            offset.x() * rotation[0][j] + offset.y() * rotation[1][j] + offset.z() * rotation[2][j];
        if (std::fabs(distance) > reach) return false;
#pragma GCC unroll 3
        for (int i = 0; i < 3; ++i) {
            btScalar entry = absolute[i][j] - kBias;
            aligned = aligned && (entry < kAlignedEpsilon || entry > 1 - kAlignedEpsilon);
        }
    }
    // Aligned boxes: every edge axis is a face axis already tested (or zero).
    if (aligned) return true;
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3;
        int i2 = (i + 2) % 3;
#pragma GCC unroll 3
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3;
            int j2 = (j + 2) % 3;
            btScalar reach = aHalf[i1] * absolute[i2][j] + aHalf[i2] * absolute[i1][j] +
                             bHalf[j1] * absolute[i][j2] + bHalf[j2] * absolute[i][j1];
            btScalar distance = offset[i2] * rotation[i1][j] - offset[i1] * rotation[i2][j];
            if (std::fabs(distance) > reach) return false;
        }
    }
    return true;
}

/// Collects whether GJK found the shapes touching or penetrating.
struct OverlapResult : btDiscreteCollisionDetectorInterface::Result {
    bool overlapping = false;
    void setShapeIdentifiersA(int, int) override {}
    void setShapeIdentifiersB(int, int) override {}
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
        if (depth <= 0) overlapping = true;
    }
};

bool ConvexConvex(const btConvexShape& a, const btTransform& aPose, const btConvexShape& b,
                  const btTransform& bPose) {
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    btGjkPairDetector detector(&a, &b, &simplex, &penetration);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = aPose;
    input.m_transformB = bPose;
    OverlapResult result;
    detector.getClosestPoints(input, result, nullptr);
    return result.overlapping;
}

}  // namespace

bool ShapesOverlap(const btCollisionShape& a, const btTransform& aPose, const btCollisionShape& b,
                   const btTransform& bPose) {
    int aType = a.getShapeType();
    int bType = b.getShapeType();
    // Order the pair so each closed form is written once.
    if (bType < aType) return ShapesOverlap(b, bPose, a, aPose);
    static_assert(BOX_SHAPE_PROXYTYPE < SPHERE_SHAPE_PROXYTYPE &&
                  SPHERE_SHAPE_PROXYTYPE < CAPSULE_SHAPE_PROXYTYPE);
    if (aType == BOX_SHAPE_PROXYTYPE && bType == BOX_SHAPE_PROXYTYPE) {
        return BoxBox(static_cast<const btBoxShape&>(a), aPose, static_cast<const btBoxShape&>(b),
                      bPose);
    }
    if (aType == BOX_SHAPE_PROXYTYPE && bType == SPHERE_SHAPE_PROXYTYPE) {
        return BoxSphere(static_cast<const btBoxShape&>(a), aPose,
                         static_cast<const btSphereShape&>(b), bPose);
    }
    if (aType == SPHERE_SHAPE_PROXYTYPE && bType == SPHERE_SHAPE_PROXYTYPE) {
        return SphereSphere(static_cast<const btSphereShape&>(a), aPose,
                            static_cast<const btSphereShape&>(b), bPose);
    }
    if (aType == SPHERE_SHAPE_PROXYTYPE && bType == CAPSULE_SHAPE_PROXYTYPE) {
        return CapsuleSphere(static_cast<const btCapsuleShape&>(b), bPose,
                             static_cast<const btSphereShape&>(a), aPose);
    }
    if (aType == CAPSULE_SHAPE_PROXYTYPE && bType == CAPSULE_SHAPE_PROXYTYPE) {
        return CapsuleCapsule(static_cast<const btCapsuleShape&>(a), aPose,
                              static_cast<const btCapsuleShape&>(b), bPose);
    }
    if (!a.isConvex() || !b.isConvex()) return false;
    return ConvexConvex(static_cast<const btConvexShape&>(a), aPose,
                        static_cast<const btConvexShape&>(b), bPose);
}

}  // namespace engine
