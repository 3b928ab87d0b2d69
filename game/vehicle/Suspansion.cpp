#include "game/vehicle/Suspansion.h"

#include <cmath>
#include <typeinfo>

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
    CollectWheels();
    for (engine::WheelCollider* wheel : wheels_) {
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

void Suspansion::CollectWheels() {
    // This object first, then depth first in child order, inactive subtrees skipped (as
    // GetComponentsInChildren walks); disabled wheels count. The class is final, so its exact
    // type is the cast's test.
    wheels_.clear();
    walk_.assign(1, &Owner());
    while (!walk_.empty()) {
        const engine::SceneObject* node = walk_.back();
        walk_.pop_back();
        for (const auto& component : node->Components()) {
            if (typeid(*component) == typeid(engine::WheelCollider))
                wheels_.push_back(static_cast<engine::WheelCollider*>(component.get()));
        }
        const auto& children = node->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if ((*it)->ActiveSelf()) walk_.push_back(*it);
        }
    }
}

}  // namespace game
