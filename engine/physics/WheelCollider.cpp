/*
 * Simulates a wheel as a single ray cast down from its mount, with forces applied straight to the
 * body. OnEnable registers the wheel with the physics world, whose steps then run BeforeSimulate:
 * it places the wheel along the ray and, on a hit, lets ApplyContactForces push the body and set
 * the spin speed. The length, spin and grounded flag stored there are what the pose, Rpm and state
 * queries read between steps. SprungMass searches the same listener list, so registration serves
 * both the stepping and the sharing of weight.
 */
#include "engine/physics/WheelCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <typeinfo>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Ray.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

constexpr float kRadiansToDegrees = 57.2957795f;
// Share of the side speed the tyres take out per step: all of it at once makes the grip
// chatter against the solver.
constexpr float kSideGrip = 0.5f;
// Spin of a wheel in the air fades by this factor per step.
constexpr float kAirSpinFade = 0.98f;

bool Finite(float value) {
    return std::isfinite(value);
}

float Clamp(float value, float limit) {
    return std::clamp(value, -limit, limit);
}

// The walk starts at the object itself, so a wheel placed directly on the body's object counts as
// inside.
bool IsInSubtree(const SceneObject& object, const SceneObject& root) {
    for (const SceneObject* node = &object; node; node = node->Parent()) {
        if (node == &root) return true;
    }
    return false;
}

}  // namespace

WheelCollider::~WheelCollider() {
    // Takes the wheel off the world's listener list so no pointer to a destroyed wheel stays
    // there; does nothing if OnDisable already ran.
    StopListening();
}

std::unique_ptr<btCollisionShape> WheelCollider::MakeShape(Vec3) const {
    return nullptr;
}

// A negative value is stored as given; BeforeSimulate and ApplyContactForces read it as 0.
void WheelCollider::SetRadius(float metres) {
    if (Finite(metres)) Radius = metres;
}

void WheelCollider::SetSuspensionDistance(float metres) {
    if (Finite(metres)) SuspensionDistance = metres;
}

void WheelCollider::SetForceAppPointDistance(float metres) {
    if (Finite(metres)) ForceAppPointDistance = metres;
}

void WheelCollider::SetSuspensionSpring(JointSpring spring) {
    // One bad number rejects the whole spring, so the three values always change together.
    if (Finite(spring.Spring) && Finite(spring.Damper) && Finite(spring.TargetPosition)) {
        SuspensionSpring = spring;
    }
}

void WheelCollider::SetSteerAngle(float degrees) {
    if (Finite(degrees)) steerAngle_ = degrees;
}

void WheelCollider::SetMotorTorque(float newtonMetres) {
    if (Finite(newtonMetres)) motorTorque_ = newtonMetres;
}

void WheelCollider::SetBrakeTorque(float newtonMetres) {
    if (Finite(newtonMetres)) brakeTorque_ = std::max(newtonMetres, 0.0f);
}

float WheelCollider::SprungMass() const {
    Rigidbody* body = AttachedRigidbody();
    if (!body) return 0.0f;
    // A wheel that counts is in the body's world, so it listens to the world's steps: the
    // world's listeners are the wheels to look at. The subtree test leaves out one moved off
    // the car since the world last matched colliders to bodies.
    const PhysicsWorld* world =
        listenedWorld_ ? listenedWorld_ : GetEngine().GetSystem<PhysicsWorld>();
    if (!world) return 0.0f;
    int wheels = 0;
    for (PhysicsStepListener* listener : world->StepListeners()) {
        // The class is final, so an exact type match finds every wheel and makes the static_cast
        // below valid.
        if (typeid(*listener) != typeid(WheelCollider)) continue;
        const auto* wheel = static_cast<const WheelCollider*>(listener);
        if (wheel->IsEnabled() && wheel->AttachedRigidbody() == body &&
            IsInSubtree(wheel->Owner(), body->Owner())) {
            ++wheels;
        }
    }
    // A 1200 kg body with four counted wheels gives 300 each. The count can be 0 when the body's
    // wheels are all disabled.
    return wheels > 0 ? std::max(body->Mass, 0.0f) / static_cast<float>(wheels) : 0.0f;
}

float WheelCollider::Rpm() const {
    // Degrees per second times 60, over 360: 720 degrees per second is 120 revolutions per minute.
    return spinDegreesPerSecond_ / 6.0f;
}

Vec3 WheelCollider::MountPosition() const {
    const SceneObject& owner = Owner();
    return owner.Position() + owner.Rotation() * Vec3::Scale(Center, owner.LossyScale());
}

// Combines the mount's pose at this moment with the length from the last step, so a wheel follows
// an object moved between steps.
void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    Quat mount = Owner().Rotation();
    float length = length_ < 0.0f ? std::max(SuspensionDistance, 0.0f) : length_;
    position = MountPosition() - (mount * Vec3::Up()) * length;
    rotation = WorldRotation();
}

Quat WheelCollider::WorldRotation() const {
    return Owner().Rotation() * Quat::Euler(spinDegrees_, steerAngle_, 0.0f);
}

void WheelCollider::OnEnable() {
    Collider::OnEnable();
    // The second test keeps a repeated enable from registering the wheel twice.
    if (!IsInWorld() || listenedWorld_) return;
    listenedWorld_ = GetEngine().GetSystem<PhysicsWorld>();
    if (!listenedWorld_) return;
    listenedWorld_->AddStepListener(*this);
}

void WheelCollider::OnDisable() {
    StopListening();
    grounded_ = false;
    Collider::OnDisable();
}

void WheelCollider::StopListening() {
    if (!listenedWorld_) return;
    listenedWorld_->RemoveStepListener(*this);
    listenedWorld_ = nullptr;
}

void WheelCollider::BeforeSimulate(PhysicsWorld& world, float stepSeconds) {
    float travel = std::max(SuspensionDistance, 0.0f);
    float radius = std::max(Radius, 0.0f);
    Rigidbody* body = AttachedRigidbody();
    // Reset ahead of the early return, so a wheel without a usable body reads as airborne and
    // fully extended; its spin stays as it was.
    grounded_ = false;
    length_ = travel;
    if (!body || body->IsKinematic || !body->IsInWorld()) return;

    // The mount does not move within the step's forces: its pose is taken once, in one walk
    // up the hierarchy (the numbers of MountPosition and Rotation).
    Vec3 position, lossyScale;
    Quat mount;
    Owner().WorldPose(position, mount, lossyScale);
    Vec3 origin = position + mount * Vec3::Scale(Center, lossyScale);
    Vec3 up = mount * Vec3::Up();
    // The ray ends at the base of the fully extended wheel. With travel 0.3 and radius 0.5 it is
    // 0.8 long; a hit at 0.7 gives length 0.2 and compression 0.1.
    std::optional<RaycastHit> hit =
        world.Raycast(Ray{origin, up * -1.0f}, travel + radius, -1, false, body);
    if (!hit) {
        spinDegreesPerSecond_ *= kAirSpinFade;
    } else {
        grounded_ = true;
        // A hit nearer than the radius would give a negative length; stopping at 0 keeps
        // compression within the travel.
        length_ = std::max(hit->Distance - radius, 0.0f);
        ApplyContactForces(*body, Mount{origin, mount, up}, hit->Normal, travel - length_,
                           stepSeconds, world.Gravity());
    }
    spinDegrees_ = std::fmod(spinDegrees_ + spinDegreesPerSecond_ * stepSeconds, 360.0f);
}

void WheelCollider::ApplyContactForces(Rigidbody& body, const Mount& mount, Vec3 normal,
                                       float compression, float stepSeconds, Vec3 gravity) {
    float travel = std::max(SuspensionDistance, 0.0f);
    float radius = std::max(Radius, 0.0f);
    float sprungMass = SprungMass();
    Vec3 up = mount.up;
    Vec3 centre = mount.position - up * length_;
    // The base of the wheel is one radius below its centre, hence the subtraction.
    Vec3 forcePoint = centre + up * (ForceAppPointDistance - radius);
    Vec3 pointVelocity = body.PointVelocity(forcePoint);

    // Suspension: the sprung weight plus the spring about the target, plus the damper.
    float targetCompression = SuspensionSpring.TargetPosition * travel;
    float compressionSpeed = -Vec3::Dot(pointVelocity, up);
    // With 300 kg, gravity 9.81, spring 35000, target 0.5, travel 0.3 and compression 0.2, a wheel
    // at rest carries 2943 + 35000 * 0.05 = 4693.
    float load = sprungMass * gravity.Length() +
                 SuspensionSpring.Spring * (compression - targetCompression) +
                 SuspensionSpring.Damper * compressionSpeed;
    // A fast rebound can make the sum negative, which would pull the body down. The friction
    // limits below also need a load of at least 0, since std::clamp requires ordered bounds.
    load = std::max(load, 0.0f);
    body.AddForceAtPosition(up * load, forcePoint);

    // Tyre: heading and side on the ground plane.
    Vec3 heading = mount.rotation * (Quat::Euler(0.0f, steerAngle_, 0.0f) * Vec3::Forward());
    // Flattened onto the ground so that drive and brake do not push into a slope or lift off it.
    heading = (heading - normal * Vec3::Dot(heading, normal)).Normalized();
    Vec3 side = Vec3::Cross(normal, heading).Normalized();
    float forwardSpeed = Vec3::Dot(pointVelocity, heading);
    float sideSpeed = Vec3::Dot(pointVelocity, side);

    float longitudinal = radius > 0.0f ? motorTorque_ / radius : 0.0f;
    if (brakeTorque_ > 0.0f && radius > 0.0f) {
        // Braking stops the wheel at most: never more than what halts this share of the body.
        float stopping = sprungMass * std::fabs(forwardSpeed) / stepSeconds;
        float brake = std::min(brakeTorque_ / radius, stopping);
        longitudinal -= forwardSpeed >= 0.0f ? brake : -brake;
    }
    float lateral = -sideSpeed * sprungMass / stepSeconds * kSideGrip;
    longitudinal = Clamp(longitudinal, std::max(ForwardFriction, 0.0f) * load);
    lateral = Clamp(lateral, std::max(SidewaysFriction, 0.0f) * load);
    float limit = std::max({ForwardFriction, SidewaysFriction, 0.0f}) * load;
    float total = std::sqrt(longitudinal * longitudinal + lateral * lateral);
    // Both parts shrink by the same ratio, which keeps the direction of the force. With a limit of
    // 3000 and 3000 on each axis, the total of 4243 scales each to about 2121.
    if (total > limit && total > 0.0f) {
        longitudinal *= limit / total;
        lateral *= limit / total;
    }
    body.AddForceAtPosition(heading * longitudinal + side * lateral, forcePoint);

    // Spin follows ground speed, not torque, so a grounded wheel rolls without slip: 10 m/s on
    // radius 0.5 is about 1146 degrees per second.
    spinDegreesPerSecond_ = radius > 0.0f ? forwardSpeed / radius * kRadiansToDegrees : 0.0f;
}

void WheelCollider::WriteState(nlohmann::json& state) const {
    Vec3 position;
    Quat rotation;
    GetWorldPose(position, rotation);
    state["steerAngle"] = steerAngle_;
    state["motorTorque"] = motorTorque_;
    state["brakeTorque"] = brakeTorque_;
    state["sprungMass"] = SprungMass();
    state["suspensionDistance"] = SuspensionDistance;
    state["isGrounded"] = grounded_;
    state["worldPosition"] = FieldCodec<Vec3>::Write(position);
    state["worldRotation"] = FieldCodec<Vec3>::Write(rotation.EulerAngles());
}

}  // namespace engine
