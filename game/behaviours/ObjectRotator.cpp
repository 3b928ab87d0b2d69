#include "game/behaviours/ObjectRotator.h"

#include <cmath>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Float4.h"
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

/// std::sqrt's root without its errno check (the sum of squares is never negative).
[[gnu::always_inline]] inline float SquareRoot(float value) {
#if defined(__SSE__)
    return _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(value)));
#else
    return std::sqrt(value);
#endif
}

/// (a * b).Normalized(), bit for bit: rotators turn every physics step, so the product and
/// the renormalization run on four lanes at a time, each lane doing the same operations in the
/// same order as Quat's own operator* and Normalized.
[[gnu::always_inline]] inline engine::Quat NormalizedProduct(const engine::Quat& a,
                                                             const engine::Quat& b) {
    engine::Float4 product = engine::QuatProduct(engine::Lanes(a), engine::Lanes(b));
    engine::Float4 squares = product * product;
    float length = SquareRoot(((squares[0] + squares[1]) + squares[2]) + squares[3]);
    if (length <= engine::Vec3::kNormalizeEpsilon) return engine::Quat::Identity();
    return engine::ToQuat(product / length);
}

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
    if (XRotationSpeed == 0.0f && ZRotationSpeed == 0.0f && YRotationSpeed != 0.0f &&
        (IsLocal || !object.Parent())) {
        // The usual spin, about the vertical alone on the local rotation: what TurnAnyWay
        // does for these speeds, without its other cases around it.
        object.SetLocalRotation(
            NormalizedProduct(Turn(yTurn_, YRotationSpeed, TurnAboutY), object.LocalRotation()));
    } else {
        TurnAnyWay(object);
    }
    XRotationSpeed += XRotationAcc;
    YRotationSpeed += YRotationAcc;
    ZRotationSpeed += ZRotationAcc;
}

void ObjectRotator::TurnAnyWay(engine::SceneObject& object) {
    // A turn about the own x axis is the local rotation times that turn.
    if (XRotationSpeed != 0.0f) {
        // Quat's operator* on lanes, bit for bit.
        const engine::Quat& turn = Turn(xTurn_, XRotationSpeed, TurnAboutX);
        object.SetLocalRotation(engine::ToQuat(
            engine::QuatProduct(engine::Lanes(object.LocalRotation()), engine::Lanes(turn))));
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
