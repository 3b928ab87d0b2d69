/*
 * Checks collider shapes from three sides: the overlap test, the bounds and pair reports they
 * produce in a scene, and the settings they register. The overlap tests call `ShapesOverlap`
 * directly on Bullet shapes; in the random one, `RandomShape` and `RandomPose` build each pair and
 * `GjkDistance` supplies the reference answer. The fixture tests go through scene objects and
 * components instead, and where contacts matter they must step frames before reading the log. The
 * last test needs no scene, only the global type registry.
 */
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeOverlap.h"
#include "engine/physics/SphereCollider.h"
#include "engine/services/Random.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

// Boxes take half extents, so their sides run from 0.4 to 4. A capsule's second argument is the
// length between its cap centres, not its full height: radius 0.5 with length 3 is 4 long, and
// length 0 is a ball. The inner switch picks the capsule's axis, with the plain `btCapsuleShape`
// standing along y.
std::unique_ptr<btConvexShape> RandomShape(engine::Random& random) {
    switch (random.Range(0, 3)) {
        case 0:
            return std::make_unique<btBoxShape>(btVector3(
                random.Range(0.2f, 2.0f), random.Range(0.2f, 2.0f), random.Range(0.2f, 2.0f)));
        case 1:
            return std::make_unique<btSphereShape>(random.Range(0.2f, 2.0f));
        default: {
            float radius = random.Range(0.2f, 1.0f);
            float cylinder = random.Range(0.0f, 3.0f);
            switch (random.Range(0, 3)) {
                case 0:
                    return std::make_unique<btCapsuleShapeX>(radius, cylinder);
                case 1:
                    return std::make_unique<btCapsuleShape>(radius, cylinder);
                default:
                    return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            }
        }
    }
}

// The random axis needs no normalising, because `btQuaternion` divides by the axis length when
// built from an axis and an angle.
btTransform RandomPose(engine::Random& random, bool axisAligned) {
    btQuaternion turn =
        axisAligned ? btQuaternion::getIdentity()
                    : btQuaternion(btVector3(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                                             random.Range(-1.0f, 1.0f)),
                                   random.Range(0.0f, 6.28f));
    return btTransform(turn, btVector3(random.Range(-3.0f, 3.0f), random.Range(-3.0f, 3.0f),
                                       random.Range(-3.0f, 3.0f)));
}

/// Bullet's own signed distance between two convex shapes (negative when they overlap).
float GjkDistance(const btConvexShape& a, const btTransform& aPose, const btConvexShape& b,
                  const btTransform& bPose) {
    // Keeps the smallest distance reported. Bullet passes a negative `depth` for penetration, so
    // the minimum is also the deepest overlap. If no point is reported the value stays at 1e9,
    // which the caller reads as far apart.
    struct Result : btDiscreteCollisionDetectorInterface::Result {
        float distance = 1e9f;
        void setShapeIdentifiersA(int, int) override {}
        void setShapeIdentifiersB(int, int) override {}
        void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
            distance = std::min(distance, depth);
        }
    } result;
    btVoronoiSimplexSolver simplex;
    // GJK alone measures the gap between separate shapes; this solver supplies the depth once they
    // overlap, and so the negative distances.
    btGjkEpaPenetrationDepthSolver penetration;
    btGjkPairDetector detector(&a, &b, &simplex, &penetration);
    // The input's default maximum distance is huge, so widely separated shapes still report a
    // point.
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = aPose;
    input.m_transformB = bPose;
    detector.getClosestPoints(input, result, nullptr);
    return result.distance;
}

TEST(ShapeOverlapTest, ClosedFormsAgreeWithBulletsGjk) {
    // A fixed seed makes a failing case repeatable. All draws share this one generator, so adding,
    // removing or reordering a draw changes every later case.
    engine::Random random(99);
    int overlapping = 0;
    int checked = 0;
    for (int i = 0; i < 4000; ++i) {
        auto a = RandomShape(random);
        auto b = RandomShape(random);
        // Both poses must share this flag: two boxes are only aligned with each other here if
        // neither is turned.
        bool aligned = i % 4 == 0;  // the boxes' aligned fast path gets its share
        btTransform aPose = RandomPose(random, aligned);
        btTransform bPose = RandomPose(random, aligned);
        float distance = GjkDistance(*a, aPose, *b, bPose);
        // Grazing cases are left out: Bullet rounds box edges by the collision margin (0.04),
        // so its distance runs a few centimetres long near a box's edges and corners.
        if (std::fabs(distance) < 0.1f) continue;
        // Counted after the grazing cases are dropped, since it is the base for the final share
        // check. With 3600 checked, the overlapping ones must number from 361 to 3239; otherwise a
        // function that gave one constant answer could come close to passing.
        ++checked;
        bool expected = distance < 0;
        overlapping += expected ? 1 : 0;
        ASSERT_EQ(engine::ShapesOverlap(*a, aPose, *b, bPose), expected)
            << "case " << i << ": shapes " << a->getName() << " / " << b->getName() << ", distance "
            << distance;
    }
    // Both answers were well represented.
    EXPECT_GT(overlapping, checked / 10);
    EXPECT_LT(overlapping, checked * 9 / 10);
}

// A box centred on another always overlaps it, however either is turned; sharing only some of
// the centre's coordinates proves nothing.
TEST(ShapeOverlapTest, BoxesSharingACentreOverlapAndOnlyThey) {
    struct Case {
        const char* name;
        btVector3 bHalf;
        btVector3 bOrigin;
        bool overlap;
    };
    const btVector3 centre(3.24f, 1.0f, 52.0f);
    // The shifts of 5 exceed any reach these boxes have at the angles below. Along z at 45
    // degrees, b reaches (0.7 + 0.7) * 0.707 = 0.99, which with a's 0.7 makes 1.69.
    const Case cases[] = {
        {"same box, turned", {0.7f, 0.8f, 0.7f}, centre, true},
        {"a speck inside", {0.01f, 0.01f, 0.01f}, centre, true},
        {"same x and y, far along z", {0.7f, 0.8f, 0.7f}, centre + btVector3(0, 0, 5), false},
        {"same y and z, far along x", {0.7f, 0.8f, 0.7f}, centre + btVector3(5, 0, 0), false},
        {"same x and z, far along y", {0.7f, 0.8f, 0.7f}, centre + btVector3(0, 5, 0), false},
    };
    btBoxShape a(btVector3(0.7f, 0.8f, 0.7f));
    btTransform aPose(btQuaternion::getIdentity(), centre);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        btBoxShape b(c.bHalf);
        for (float degrees : {0.0f, 30.0f, 45.0f, 90.0f}) {
            btTransform bPose(btQuaternion(btVector3(0, 1, 0), degrees * SIMD_RADS_PER_DEG),
                              c.bOrigin);
            EXPECT_EQ(engine::ShapesOverlap(a, aPose, b, bPose), c.overlap) << degrees;
            // The same pair with its arguments swapped: the answer must not depend on which box
            // comes first.
            EXPECT_EQ(engine::ShapesOverlap(b, bPose, a, aPose), c.overlap) << degrees;
        }
    }
}

class ColliderShapeTest : public PhysicsTest {};

TEST_F(ColliderShapeTest, SizesFollowTheObjectsScaleAndTheirOwnRules) {
    struct Case {
        const char* name;
        Vec3 scale;
        std::function<void(SceneObject&)> add;
        // Half sizes along the world axes, as `Bounds` stores them.
        Vec3 expectedExtents;
    };
    const Case cases[] = {
        {"box scaled per axis",
         {2, 1, -3},
         [](SceneObject& o) {
             // Half of size times scale, without the sign: 1 * 2 / 2 = 1, 2 * 1 / 2 = 1, 1 * 3 / 2
             // = 1.5. A mirrored axis must not give a negative extent.
             o.AddComponent<engine::BoxCollider>()->Size = {1, 2, 1};
         },
         {1, 1, 1.5f}},
        {"sphere takes the largest axis",
         {2, 1, 0.5f},
         [](SceneObject& o) { o.AddComponent<engine::SphereCollider>()->Radius = 0.5f; },
         {1, 1, 1}},
        {"upright capsule",
         {1, 2, 1},
         [](SceneObject& o) { o.AddComponent<engine::CapsuleCollider>(); },
         {0.5f, 2, 0.5f}},
        {"capsule along z, radius from the wider side",
         {3, 1, 1},
         [](SceneObject& o) {
             auto* capsule = o.AddComponent<engine::CapsuleCollider>();
             // 2 selects z. The length follows the z scale, 4 * 1 / 2 = 2, while the radius takes
             // the larger of the x and y scales, 0.5 * 3 = 1.5.
             capsule->Direction = 2;
             capsule->Height = 4;
         },
         {1.5f, 1.5f, 2}},
        {"capsule shorter than its caps is a ball",
         {1, 1, 1},
         [](SceneObject& o) { o.AddComponent<engine::CapsuleCollider>()->Height = 0.2f; },
         {0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* object = GetScene().CreateObject(c.name);
        object->SetPosition({10, 0, 0});
        object->SetLocalScale(c.scale);
        c.add(*object);
        // No frame is stepped after the setup, so the bounds must already reflect the scale,
        // position and settings just given.
        engine::Bounds bounds = object->GetComponent<engine::Collider>()->WorldBounds();
        EXPECT_NEAR(bounds.center.x, 10.0f, 1e-4f);
        EXPECT_NEAR(bounds.extents.x, c.expectedExtents.x, 1e-3f);
        EXPECT_NEAR(bounds.extents.y, c.expectedExtents.y, 1e-3f);
        EXPECT_NEAR(bounds.extents.z, c.expectedExtents.z, 1e-3f);
    }
}

TEST_F(ColliderShapeTest, SettingsChangedInPlayReachTheWorld) {
    SceneObject* gate = AddBox("Gate", {0, 0, 0}, {1, 1, 1}, true);
    SceneObject* mover = AddBox("Mover", {3, 0, 0});
    Frames(2);
    EXPECT_TRUE(Log(gate).empty());
    // Changed on a collider already in the world; the single frame that follows must be enough for
    // the new size to count.
    gate->GetComponent<engine::BoxCollider>()->Size = {8, 1, 1};  // now reaches x = 4
    Frames(1);
    EXPECT_EQ(Log(gate), std::vector<std::string>{"Mover"});
    gate->GetComponent<engine::BoxCollider>()->IsTrigger = false;  // two solids: no report
    // Moves the mover's box to x = 2, still well inside the gate's reach of 4, so the pair goes on
    // overlapping while neither side is a trigger.
    mover->GetComponent<engine::BoxCollider>()->Center = {-1, 0, 0};
    Frames(2);
    // The log accumulates, so a size of 1 means the first entry is still the only one.
    EXPECT_EQ(Log(gate).size(), 1u);
    EXPECT_NEAR(mover->GetComponent<engine::BoxCollider>()->WorldBounds().center.x, 2.0f, 1e-4f);
}

TEST(PhysicsTypesTest, ScenesNameTheSettingsAndDefaults) {
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    engine::RegisterPhysicsTypes(registry);
    // Registration has to tolerate repeats because the registry is global and shared by whatever
    // else runs in this process.
    engine::RegisterPhysicsTypes(registry);  // again: nothing changes
    struct Case {
        const char* type;
        const char* field;
        engine::Json expected;
    };
    // Inherited settings of the abstract base get the concrete type's defaults.
    const Case cases[] = {
        {"BoxCollider", "size", engine::Json::array({1.0, 1.0, 1.0})},
        {"BoxCollider", "isTrigger", false},
        {"SphereCollider", "center", engine::Json::array({0.0, 0.0, 0.0})},
        {"SphereCollider", "radius", 0.5},
        {"CapsuleCollider", "height", 2.0},
        {"CapsuleCollider", "direction", 1},
        {"Rigidbody", "mass", 1.0},
        {"Rigidbody", "useGravity", true},
        {"Rigidbody", "isKinematic", false},
        {"Rigidbody", "centerOfMass", engine::Json::array({0.0, 0.0, 0.0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.field);
        const engine::TypeInfo* type = registry.Find(c.type);
        // Stops the test here, since the lines below dereference the pointer.
        ASSERT_TRUE(type);
        ASSERT_TRUE(type->FindField(c.field));
        EXPECT_EQ(type->DefaultSettings()[c.field], c.expected);
    }
    const engine::TypeInfo* collider = registry.Find("Collider");
    ASSERT_TRUE(collider);
    EXPECT_TRUE(collider->IsAbstract());
    EXPECT_TRUE(registry.Find("CapsuleCollider")->IsA(*collider));
    // The cast gives null if the registered factory builds another type. The created component is
    // a temporary that lives just long enough for this check.
    EXPECT_TRUE(dynamic_cast<engine::BoxCollider*>(registry.Find("BoxCollider")->Create().get()));
}

}  // namespace
