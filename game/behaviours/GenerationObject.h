#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Rigidbody.h"

namespace game {

/// Makes its object a burst particle: before the first frame it draws one impulse between
/// `MinGenerationForce` and `MaxGenerationForce`, throws the object's rigid body with it and
/// turns the object randomly; every `GoBackTime` seconds it puts the object back where it
/// started and throws and turns it again with the same impulse. The body's velocity is not
/// reset, so each throw adds to the motion left over. Without a rigid body the object is only
/// moved back and turned. A `GoBackTime` of 0 or less throws once and never returns.
class GenerationObject : public engine::Component {
public:
    // Settings.
    float GoBackTime = 0.0f;
    engine::Vec3 MinGenerationForce;
    engine::Vec3 MaxGenerationForce;

    void OnStart() override;

    /// Back to the start, thrown and turned again; scheduled by name every GoBackTime.
    void GoBack();

    engine::Vec3 InitialPosition() const { return initialPosition_; }
    engine::Vec3 GenerationForce() const { return generationForce_; }

private:
    void Throw();
    void TurnRandomly();

    engine::Vec3 initialPosition_;
    engine::Vec3 generationForce_;
    engine::Ref<engine::Rigidbody> rigidbody_;
};

}  // namespace game
