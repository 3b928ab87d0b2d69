/*
 * Checks what PhysicsWorld::Raycast reports: the nearest collider that passes the distance, layer
 * and trigger filters, with its point, normal and distance. The tests place colliders through the
 * fixture and cast mostly from the origin along +z, usually without running a frame first. Layers
 * count as they are at the moment of the cast, while a pose changed after a step is seen only once
 * SyncPoses has run.
 */
#include <cmath>
#include <optional>

#include "PhysicsFixture.h"
#include "engine/math/Ray.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::Ray;
using engine::RaycastHit;
using engine::SceneObject;
using engine::Vec3;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

class RaycastTest : public PhysicsTest {
protected:
    /// Along +z from the origin: a box at z = 5 on layer 7, a trigger at z = 10, a box at z = 15.
    void BuildRow() {
        near_ = AddBox("Near", {0, 0, 5});
        near_->SetLayer(7);
        trigger_ = AddBox("Trigger", {0, 0, 10}, {1, 1, 1}, true);
        far_ = AddBox("Far", {0, 0, 15});
    }

    // The default mask of -1 has all 32 bits set and so leaves no layer out.
    std::optional<RaycastHit> Forward(float maxDistance = kInfinity, int mask = -1,
                                      bool hitTriggers = true) {
        return world_->Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, maxDistance, mask, hitTriggers);
    }

    SceneObject* near_ = nullptr;
    SceneObject* trigger_ = nullptr;
    SceneObject* far_ = nullptr;
};

TEST_F(RaycastTest, FirstHitGivesPointNormalDistanceAndCollider) {
    BuildRow();
    std::optional<RaycastHit> hit = Forward();
    // ASSERT ends the test on a miss, so the empty optional is not read below.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Collider, near_->GetComponent<engine::BoxCollider>());
    // The box is 1 deep and centred at z = 5, so its near face is at 4.5 and looks back at the
    // ray.
    EXPECT_NEAR(hit->Point.z, 4.5f, 1e-4f);
    EXPECT_NEAR(hit->Distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit->Normal.z, -1.0f, 1e-4f);
}

TEST_F(RaycastTest, FiltersPickTheFirstColliderThatQualifies) {
    BuildRow();
    struct Case {
        const char* name;
        float maxDistance;
        int mask;
        bool hitTriggers;
        const char* expected;  // nullptr: nothing hit
    };
    // -129 is ~(1 << 7), every bit but bit 7. It drops Near, which leaves Trigger at z = 10 or,
    // with triggers off, Far at z = 15. A distance of 4 ends before Near's face at 4.5.
    const Case cases[] = {
        {"everything", kInfinity, -1, true, "Near"},
        {"layer 7 masked out by -129", kInfinity, -129, true, "Trigger"},
        {"triggers skipped too", kInfinity, -129, false, "Far"},
        {"only layer 0", kInfinity, 1 << 0, true, "Trigger"},
        {"only layer 7", kInfinity, 1 << 7, true, "Near"},
        {"stops short of everything", 4.0f, -1, true, nullptr},
        {"no layer at all", kInfinity, 0, true, nullptr},
        {"zero distance", 0.0f, -1, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<RaycastHit> hit = Forward(c.maxDistance, c.mask, c.hitTriggers);
        if (!c.expected) {
            EXPECT_FALSE(hit);
        } else {
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit->Collider->Owner().Name(), c.expected);
        }
    }
}

TEST_F(RaycastTest, MaskMinus129NeverHitsLayer7FromAnyDirection) {
    // A ring of layer-7 boxes around the origin, and one layer-0 box far out on +x.
    for (int i = 0; i < 8; ++i) {
        // 0.785398 is pi / 4, so the eight boxes stand 45 degrees apart at radius 3.
        float angle = static_cast<float>(i) * 0.785398f;
        AddBox("Seven", {3 * std::cos(angle), 0, 3 * std::sin(angle)})->SetLayer(7);
    }
    AddBox("Zero", {20, 0, 0});
    int blockedBySeven = 0;
    for (int i = 0; i < 64; ++i) {
        // 0.0981748 is pi / 32: 64 rays, about 5.6 degrees apart, go once round the circle.
        float angle = static_cast<float>(i) * 0.0981748f;
        Ray ray{{0, 0, 0}, {std::cos(angle), 0, std::sin(angle)}};
        std::optional<RaycastHit> hit = world_->Raycast(ray, kInfinity, -129);
        // The far box covers only about 1.5 degrees to each side of +x, so just the ray at i = 0
        // meets it and a miss is right for the others.
        if (hit) {
            EXPECT_EQ(hit->Collider->Owner().Name(), "Zero");
        }
        std::optional<RaycastHit> unmasked = world_->Raycast(ray);
        blockedBySeven += unmasked && unmasked->Collider->Owner().Layer() == 7 ? 1 : 0;
    }
    EXPECT_GT(blockedBySeven, 8);  // without the mask the ring is in the way
    // Shows that the loop did not pass merely because nothing was ever hit.
    EXPECT_TRUE(world_->Raycast(Ray{{0, 0, 0}, {1, 0, 0}}, kInfinity, -129));
}

TEST_F(RaycastTest, EmptySpaceAndDegenerateRaysHitNothing) {
    EXPECT_FALSE(Forward());  // empty world
    AddBox("Aside", {10, 0, 0});
    EXPECT_FALSE(Forward());
    EXPECT_FALSE(world_->Raycast(Ray{{0, 0, 0}, {0, 0, 0}}));
    // This ray points straight at Aside, so only the NaN distance keeps it from hitting.
    EXPECT_FALSE(world_->Raycast(Ray{{0, 0, 0}, {1, 0, 0}}, std::nanf("")));
}

TEST_F(RaycastTest, ColliderHoldingTheOriginIsPassedThrough) {
    // The origin is inside both shapes: the box reaches 1 each way, and the ball of radius 2 has
    // its centre only 0.5 away. Neither may be reported, not even where the ray leaves it, so the
    // first hit is Ahead.
    AddBox("Around", {0, 0, 0}, {2, 2, 2});
    SceneObject* sphere = GetScene().CreateObject("Ball");
    sphere->SetPosition({0, 0, 0.5f});
    sphere->AddComponent<engine::SphereCollider>()->Radius = 2.0f;
    AddBox("Ahead", {0, 0, 10});
    ASSERT_TRUE(Forward());
    EXPECT_EQ(Forward()->Collider->Owner().Name(), "Ahead");
}

TEST_F(RaycastTest, LayerIsReadWhenTheRayIsCast) {
    BuildRow();
    // On layer 7 Near would be dropped by -129. No frame runs between the change and the cast, so
    // a layer remembered from when the collider was made would fail here.
    near_->SetLayer(0);
    ASSERT_TRUE(Forward(kInfinity, -129));
    EXPECT_EQ(Forward(kInfinity, -129)->Collider->Owner().Name(), "Near");
}

TEST_F(RaycastTest, SeesPosesOfTheLastStepUntilSynced) {
    BuildRow();
    // The step takes over the pose at z = 5. After the move to z = 2 a ray still finds the old
    // face at 4.5, until SyncPoses brings the new one at 2 - 0.5 = 1.5.
    Frames(1);
    near_->SetPosition({0, 0, 2});
    EXPECT_NEAR(Forward()->Distance, 4.5f, 1e-4f);
    world_->SyncPoses();
    EXPECT_NEAR(Forward()->Distance, 1.5f, 1e-4f);
}

TEST_F(RaycastTest, HitsEachShapeKindAtItsSurface) {
    SceneObject* sphere = GetScene().CreateObject("Sphere");
    sphere->SetPosition({0, 0, 5});
    sphere->AddComponent<engine::SphereCollider>()->Radius = 1.0f;
    SceneObject* capsule = GetScene().CreateObject("Capsule");
    capsule->SetPosition({0, 5, 0});  // upright, 2 tall: its bottom cap reaches y = 4
    capsule->AddComponent<engine::CapsuleCollider>();
    // Both surfaces are 4 away: the sphere's at 5 - 1 along z, the capsule's at 5 - 1 along y.
    EXPECT_NEAR(Forward()->Distance, 4.0f, 1e-3f);
    EXPECT_NEAR(world_->Raycast(Ray{{0, 0, 0}, {0, 1, 0}})->Distance, 4.0f, 1e-3f);
}

TEST_F(RaycastTest, ShortRaysDownMeetSurfacesExactly) {
    // A wheel's suspension ray: half a metre down onto shapes whose tops are at y = 0. A few
    // millimetres of error here keep a spring-damper wheel bouncing.
    AddBox("Ground", {0, -0.5f, 0}, {200, 1, 200});
    AddBox("Slab", {300, -0.05f, 0}, {4, 0.1f, 4});
    SceneObject* ball = GetScene().CreateObject("Ball");
    ball->SetPosition({-300, -3, 0});
    ball->AddComponent<engine::SphereCollider>()->Radius = 3.0f;
    SceneObject* pill = GetScene().CreateObject("Pill");
    pill->SetPosition({0, -1, 300});  // upright, 2 tall
    pill->AddComponent<engine::CapsuleCollider>();
    struct Case {
        const char* name;
        Vec3 origin;
    };
    // All the tops are at y = 0: Slab -0.05 + 0.05, Ball -3 + 3, Pill -1 + 1. The box shapes are
    // also hit away from their centres, where an error that grows with the offset would show.
    const Case cases[] = {{"Ground", {0, 0.5f, 0}},  {"Ground", {17.013f, 0.5f, -3.7f}},
                          {"Slab", {300, 0.5f, 0}},  {"Slab", {301.9f, 0.5f, 1.2f}},
                          {"Ball", {-300, 0.5f, 0}}, {"Pill", {0, 0.5f, 300}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The origin is 0.5 above each top, so a reach of 0.9 is enough and the distance must come
        // out as 0.5.
        std::optional<RaycastHit> hit = world_->Raycast(Ray{c.origin, {0, -1, 0}}, 0.9f);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->Collider->Owner().Name(), c.name);
        EXPECT_NEAR(hit->Distance, 0.5f, 2e-6f);
        EXPECT_NEAR(hit->Point.y, 0.0f, 2e-6f);
        EXPECT_NEAR(hit->Normal.y, 1.0f, 1e-5f);
    }
}

TEST_F(RaycastTest, AnIgnoredBodyIsNeverHit) {
    SceneObject* car = GetScene().CreateObject("Car");
    car->SetPosition({0, 0, 5});
    car->AddComponent<engine::Rigidbody>()->IsKinematic = true;
    car->AddComponent<engine::BoxCollider>();
    AddBox("Behind", {0, 0, 10});
    auto* body = car->GetComponent<engine::Rigidbody>();
    // Without the last argument the car is hit, which proves that it stands in the way. Naming its
    // body then lets the same ray through to the box behind.
    EXPECT_EQ(Forward()->Collider->Owner().Name(), "Car");
    std::optional<RaycastHit> hit =
        world_->Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, kInfinity, -1, true, body);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Collider->Owner().Name(), "Behind");
}

TEST_F(RaycastTest, CompoundBodyReportsTheChildColliderThatWasHit) {
    SceneObject* car = GetScene().CreateObject("Car");
    car->SetPosition({0, 0, 10});
    car->AddComponent<engine::Rigidbody>()->IsKinematic = true;
    SceneObject* left = GetScene().CreateObject("Left", car);
    left->SetLocalPosition({-2, 0, 0});
    left->AddComponent<engine::BoxCollider>();
    SceneObject* right = GetScene().CreateObject("Right", car);
    right->SetLocalPosition({2, 0, 0});
    // Center shifts the box inside its object, so its near face is at 10 + 1 - 0.5 = 10.5.
    right->AddComponent<engine::BoxCollider>()->Center = {0, 0, 1};
    right->SetLayer(3);

    auto along = [&](float x, int mask = -1) {
        return world_->Raycast(Ray{{x, 0, 0}, {0, 0, 1}}, kInfinity, mask);
    };
    ASSERT_TRUE(along(-2));
    EXPECT_EQ(along(-2)->Collider->Owner().Name(), "Left");
    ASSERT_TRUE(along(2));
    EXPECT_EQ(along(2)->Collider->Owner().Name(), "Right");
    EXPECT_NEAR(along(2)->Distance, 10.5f, 1e-3f);  // centre moved 1 forward
    EXPECT_FALSE(along(2, ~(1 << 3)));              // children are filtered by their own layer
    // Left covers x from -2.5 to -1.5 and Right from 1.5 to 2.5. The ray at 0 goes between them,
    // so the compound must not act as one box around both.
    EXPECT_FALSE(along(0));
}

}  // namespace
