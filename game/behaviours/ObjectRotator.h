#pragma once

#include <limits>

#include "engine/core/Component.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "game/support/Enums.h"

namespace game {

/// Spins its object every physics step: `XRotationSpeed` degrees about its own x axis, then
/// `YRotationSpeed` added to the y euler angle and `ZRotationSpeed` to the z euler angle (local
/// angles with `IsLocal`, world angles otherwise). After each step every speed grows by its
/// acceleration. Speeds are degrees per physics step, not per second.
class ObjectRotator : public engine::Component {
public:
    // Settings.
    /// Kept for level files; nothing reads it.
    Enums::EulerLimits XEulerLimit = Enums::EulerLimits::None;
    bool IsLocal = false;
    float XRotationSpeed = 0.0f;
    float YRotationSpeed = 2.5f;
    float ZRotationSpeed = 0.0f;
    float XRotationAcc = 0.0f;
    float YRotationAcc = 0.0f;
    float ZRotationAcc = 0.0f;
    /// Neither turn nor accelerate until the game has started (never without a GameManager).
    bool StopOnGameNotStarted = false;

    void OnCreate() override;
    void OnPhysicsStep() override;

    /// Removes this rotator (not its object) after `time` seconds.
    void DestroyThis(float time);

private:
    /// A turn by a speed about one axis, made again only when the speed changes (without an
    /// acceleration it never does): the same quaternion each step, without trigonometry.
    struct CachedTurn {
        // NaN equals no speed: the first use makes the turn.
        float degrees = std::numeric_limits<float>::quiet_NaN();
        engine::Quat turn;
    };
    using MakeTurn = engine::Quat (*)(float degrees);
    static const engine::Quat& Turn(CachedTurn& cache, float degrees, MakeTurn make);

    /// Back to the speeds recorded at creation.
    void SetAsInitial();
    /// One step's turns for any speeds, the accelerations aside.
    [[gnu::noinline]] void TurnAnyWay(engine::SceneObject& object);

    float InitialXRotationSpeed = 0.0f;
    float InitialYRotationSpeed = 0.0f;
    float InitialZRotationSpeed = 0.0f;
    CachedTurn xTurn_;
    CachedTurn yTurn_;
    CachedTurn zTurn_;
};

}  // namespace game
