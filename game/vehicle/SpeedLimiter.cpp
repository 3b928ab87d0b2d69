/*
 * Reads the body's velocity each frame and writes it back only when the limit is reached: with a
 * limit of 10, 12 becomes 10.
 */
#include "game/vehicle/SpeedLimiter.h"

#include "game/support/Support.h"

namespace game {

void SpeedLimiter::OnCreate() {
    rigidbody = GetComponent<engine::Rigidbody>();
}

void SpeedLimiter::OnFrame() {
    engine::Rigidbody* body = rigidbody.Get();
    if (!body) return;
    engine::Vec3 velocity = body->Velocity();
    if (Support::GetVectorAxis(velocity, LimitAxis) >= LimitSpeed) {
        body->SetVelocity(Support::SetVectorsSingleAxis(velocity, LimitAxis, LimitSpeed));
    }
}

}  // namespace game
