#include "game/behaviours/ObjectRotator.h"

#include <cmath>
#include <cstring>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/gameflow/GameManager.h"

namespace game {
namespace {

engine::Quat TurnAboutX(float degrees) { return engine::Quat::Euler({degrees, 0, 0}); }
engine::Quat TurnAboutY(float degrees) {
    return engine::Quat::AngleAxis(degrees, engine::Vec3::Up());
}
engine::Quat TurnAboutZ(float degrees) {
    return engine::Quat::AngleAxis(degrees, engine::Vec3::Forward());
}

#if defined(__GNUC__) || defined(__clang__)
// Rotators turn every physics step, so their product and renormalization run four lanes at a
// time: each lane does the same multiplications and additions in the same order as Quat's own
// operator* and Normalized (a - b is a + -b, and -(a * b) is a * -b, exactly), so the poses
// are the same bit for bit.
using Lanes = float __attribute__((vector_size(16)));  // x, y, z, w
using LaneIndices = int __attribute__((vector_size(16)));

/// The lanes of `v` in the order given.
template <int A, int B, int C, int D>
[[gnu::always_inline]] inline Lanes Shuffle(Lanes v) {
#if defined(__clang__)
    return __builtin_shufflevector(v, v, A, B, C, D);
#else
    return __builtin_shuffle(v, LaneIndices{A, B, C, D});
#endif
}

[[gnu::always_inline]] inline Lanes Load(const engine::Quat& q) {
    static_assert(sizeof(engine::Quat) == sizeof(Lanes));
    Lanes lanes;
    std::memcpy(&lanes, &q, sizeof(lanes));
    return lanes;
}

/// std::sqrt's root without its errno check (the sum of squares is never negative).
[[gnu::always_inline]] inline float SquareRoot(float value) {
#if defined(__SSE__)
    return _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(value)));
#else
    return std::sqrt(value);
#endif
}

/// (a * b).Normalized().
[[gnu::always_inline]] inline engine::Quat NormalizedProduct(const engine::Quat& a,
                                                             const engine::Quat& b) {
    Lanes left = Load(a);
    Lanes right = Load(b);
    // Lane by lane: w * b, then x, y and z times b's components in the order and with the
    // signs of the scalar product's columns.
    Lanes byW = Shuffle<3, 3, 3, 3>(left) * right;
    Lanes byX = Shuffle<0, 0, 0, 0>(left) * (Shuffle<3, 2, 1, 0>(right) * Lanes{1, -1, 1, -1});
    Lanes byY = Shuffle<1, 1, 1, 1>(left) * (Shuffle<2, 3, 0, 1>(right) * Lanes{1, 1, -1, -1});
    Lanes byZ = Shuffle<2, 2, 2, 2>(left) * (Shuffle<1, 0, 3, 2>(right) * Lanes{-1, 1, 1, -1});
    Lanes product = ((byW + byX) + byY) + byZ;
    Lanes squares = product * product;
    float length = SquareRoot(((squares[0] + squares[1]) + squares[2]) + squares[3]);
    if (length <= engine::Vec3::kNormalizeEpsilon) return engine::Quat::Identity();
    Lanes unit = product / length;
    return {unit[0], unit[1], unit[2], unit[3]};
}
#else
engine::Quat NormalizedProduct(const engine::Quat& a, const engine::Quat& b) {
    return (a * b).Normalized();
}
#endif

}  // namespace

void ObjectRotator::OnCreate() {
    InitialXRotationSpeed = XRotationSpeed;
    InitialYRotationSpeed = YRotationSpeed;
    InitialZRotationSpeed = ZRotationSpeed;
}

void ObjectRotator::OnPhysicsStep() {
    if (StopOnGameNotStarted) {
        GameManager* manager = GameManager::Instance.Get();
        if (!manager || !manager->IsGameStarted) return;
    }
    engine::SceneObject& object = Owner();
    // A turn about the own x axis is the local rotation times that turn.
    if (XRotationSpeed != 0.0f) {
        object.SetLocalRotation(object.LocalRotation() * Turn(xTurn_, XRotationSpeed, TurnAboutX));
    }
    // Adding to the y euler angle and writing the angles back is a turn about the vertical
    // before the rotation (euler order z, x, y); adding to z is a turn about the own z axis
    // after it. Both are done as that product: exact everywhere, also next to the poles where
    // reading euler angles back is ill-conditioned, and cheaper than the round trip.
    if (YRotationSpeed != 0.0f || ZRotationSpeed != 0.0f) {
        // Local and world rotation are the same without a parent: the common case.
        bool local = IsLocal || !object.Parent();
        // Renormalized, so that thousands of steps do not drift off unit length.
        if (YRotationSpeed != 0.0f) {
            const engine::Quat& turn = Turn(yTurn_, YRotationSpeed, TurnAboutY);
            if (local) {
                object.SetLocalRotation(NormalizedProduct(turn, object.LocalRotation()));
            } else {
                object.SetRotation(NormalizedProduct(turn, object.Rotation()));
            }
        }
        if (ZRotationSpeed != 0.0f) {
            const engine::Quat& turn = Turn(zTurn_, ZRotationSpeed, TurnAboutZ);
            if (local) {
                object.SetLocalRotation(NormalizedProduct(object.LocalRotation(), turn));
            } else {
                object.SetRotation(NormalizedProduct(object.Rotation(), turn));
            }
        }
    }
    XRotationSpeed += XRotationAcc;
    YRotationSpeed += YRotationAcc;
    ZRotationSpeed += ZRotationAcc;
}

const engine::Quat& ObjectRotator::Turn(CachedTurn& cache, float degrees, MakeTurn make) {
    if (cache.degrees != degrees) {
        cache.degrees = degrees;
        cache.turn = make(degrees);
    }
    return cache.turn;
}

void ObjectRotator::DestroyThis(float time) {
    GetScene().Destroy(*this, time);
}

void ObjectRotator::SetAsInitial() {
    XRotationSpeed = InitialXRotationSpeed;
    YRotationSpeed = InitialYRotationSpeed;
    ZRotationSpeed = InitialZRotationSpeed;
}

}  // namespace game
