#include "game/vehicle/Suspansion.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace game {

void Suspansion::OnFrame() {
    const engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    engine::PhysicsWorld* world = GetEngine().GetSystem<engine::PhysicsWorld>();
    engine::Vec3 gravity = world ? world->Gravity() : GetScene().Physics().gravity;
    for (engine::WheelCollider* wheel : Owner().GetComponentsInChildren<engine::WheelCollider>()) {
        engine::JointSpring spring = wheel->SuspensionSpring;
        float target = spring.TargetPosition;
        float mass = wheel->SprungMass();
        float root = std::sqrt(mass) * naturalFrequency;
        spring.Spring = root * root;
        spring.Damper = (dampingRatio + dampingRatio) * std::sqrt(spring.Spring * mass);
        wheel->SetSuspensionSpring(spring);

        if (body) {
            float height = Owner().InverseTransformPoint(wheel->Owner().Position()).y;
            float centre = body->CenterOfMass.y;
            wheel->SetForceAppPointDistance((wheel->Radius + (centre - height)) - forceShift);
        }

        // No spring (no sprung mass or no frequency): the sag is undefined, keep the travel.
        float stiffness = target * spring.Spring;
        if (target > 0.0f && setSuspensionDistance && stiffness > 0.0f) {
            wheel->SetSuspensionDistance(mass * gravity.Length() / stiffness);
        }
    }
}

}  // namespace game
