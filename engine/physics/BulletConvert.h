#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

/// Conversions between our math types and Bullet's. Both use right-handed x, y, z with the
/// same quaternion convention, so these are plain copies.
struct BulletConvert {
    static btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }
    static btQuaternion ToBullet(Quat q) { return {q.x, q.y, q.z, q.w}; }
    static btTransform ToBullet(Vec3 position, Quat rotation) {
        return btTransform(ToBullet(rotation), ToBullet(position));
    }
    static Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
    static Quat FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
};

}  // namespace engine
