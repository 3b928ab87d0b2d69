/*
 * Checks how an object's pose answers to its setters, to its ancestors and to its readers. One
 * test feeds non-finite numbers to the setters and expects the stored local pose to survive; one
 * watches the stamp of a leaf while things around it change; one compares the combined world pose
 * with the three separate getters, byte by byte. The stamp cases share one set of objects and
 * build on each other, while the bit-for-bit cases get a new world each.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "support/TestWorld.h"

namespace {

using engine::Quat;
using engine::SceneObject;
using engine::Vec3;

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(Pose, SettersKeepThePreviousPoseOnNonFiniteValues) {
    testing_support::TestWorld world;
    SceneObject& object = *world.Scene().CreateObject("Object");
    Vec3 position{1, 2, 3};
    Quat rotation = Quat::Euler(10, 20, 30);
    Vec3 scale{2, 2, 2};
    object.SetLocalPosition(position);
    object.SetLocalRotation(rotation);
    object.SetLocalScale(scale);

    // Each call spoils one component and leaves the others finite, so a value must be refused
    // whole. If the first call were taken axis by axis, y and z would become 0 instead of staying
    // 2 and 3.
    object.SetLocalPosition({kNan, 0, 0});
    // The object has no parent, so the world-space setters end in the same stored pose as the
    // local ones, and the three local getters below catch a bad value from either kind.
    object.SetPosition({0, kInf, 0});
    object.Translate({0, 0, kNan});
    object.SetLocalRotation({kNan, 0, 0, 1});
    object.SetRotation({0, 0, kInf, 1});
    object.SetLocalEulerAngles({kNan, 0, 0});
    object.SetEulerAngles({0, kInf, 0});
    object.Rotate({0, 0, kNan});
    object.SetLocalScale({1, kNan, 1});

    EXPECT_EQ(object.LocalPosition(), position);
    EXPECT_EQ(object.LocalRotation(), rotation);
    EXPECT_EQ(object.LocalScale(), scale);
}

TEST(Pose, WorldPoseStampGrowsWithEveryChangeAboveOrAtTheObject) {
    testing_support::TestWorld world;
    SceneObject& root = *world.Scene().CreateObject("Root");
    SceneObject& middle = *world.Scene().CreateObject("Middle");
    SceneObject& leaf = *world.Scene().CreateObject("Leaf");
    SceneObject& other = *world.Scene().CreateObject("Other");
    middle.SetParent(&root);
    leaf.SetParent(&middle);
    struct Case {
        const char* name;
        std::function<void()> change;
        bool seen;
    };
    // The order matters, since the steps run on the same four objects. The sibling move must come
    // before the middle goes under "Other": after that step the chain is Other, Middle, Leaf, and
    // moving Other would reach the leaf too.
    const Case cases[] = {
        {"reading the world pose", [&] { (void)leaf.Position(), (void)leaf.LossyScale(); }, false},
        {"a sibling tree moves",
         [&] {
             other.SetPosition({1, 0, 0});
         },
         false},
        {"its own position",
         [&] {
             leaf.SetLocalPosition({1, 2, 3});
         },
         true},
        {"the same position again",
         [&] {
             // Setting an equal value still counts as a change: the stamp tells that a setter was
             // accepted, not that the pose differs.
             leaf.SetLocalPosition({1, 2, 3});
         },
         true},
        {"its rotation", [&] { leaf.SetRotation(Quat::Euler(0, 30, 0)); }, true},
        {"its scale",
         [&] {
             leaf.SetLocalScale({2, 2, 2});
         },
         true},
        {"the root moves",
         [&] {
             // The leaf's own local pose is untouched here; the change must reach its stamp from
             // two levels up.
             root.Translate({0, 1, 0});
         },
         true},
        {"the middle turns",
         [&] {
             middle.Rotate({0, 0, 10});
         },
         true},
        {"the middle changes parent", [&] { middle.SetParent(&other); }, true},
        {"it changes parent", [&] { leaf.SetParent(nullptr); }, true},
        {"a non-finite position is refused",
         [&] {
             // The counterpart of the first test: a refused value must not move the stamp either.
             leaf.SetLocalPosition({kNan, 0, 0});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint64_t before = leaf.WorldPoseStamp();
        c.change();
        // Only growth is asked for, not its size, so a step may raise the stamp by more than one.
        EXPECT_EQ(leaf.WorldPoseStamp() > before, c.seen);
    }
}

TEST(Pose, WorldPoseIsTheThreeGettersBitForBit) {
    struct LocalPose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table can capture nothing and the pose
        // depends on the depth alone.
        LocalPose (*at)(float depth);  // the local pose of the node at depth 1, 2, ...
    };
    const Case cases[] = {
        {"turned, moved and scaled",
         [](float f) {
             // At depth 2 this gives position (0.6, -1.7, 1.45) and scale (1.1, 1.4, -1.3): uneven
             // and mirrored scales under turned parents.
             return LocalPose{{0.3f * f, -1.7f, 2.9f / f},
                              Quat::Euler(17.0f * f, -33.0f, 71.0f / f),
                              {1.1f, 0.7f * f, -1.3f}};
         }},
        // Zeros of both signs everywhere: the lanes must keep every sign the scalar code gives.
        {"signed zeros",
         [](float f) {
             // The negative zeros start at different depths: in the scale from depth 2, in the
             // position from 3, in the rotation from 4.
             return LocalPose{{-0.0f, 0.0f, f > 2 ? -0.0f : 1.0f},
                              f > 3 ? Quat(-0.0f, 0.0f, -0.0f, 1.0f) : Quat::Identity(),
                              {1.0f, -1.0f, f > 1 ? -0.0f : 1.0f}};
         }},
        {"half turns",
         [](float f) {
             return LocalPose{{f, -0.0f, 0.0f}, Quat::Euler(180.0f, 90.0f * f, 0.0f), {-1, 1, 2}};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld world;
        SceneObject* node = nullptr;
        std::vector<SceneObject*> chain;
        for (int depth = 0; depth < 5; ++depth) {
            SceneObject* child = world.Scene().CreateObject("Node");
            // The parent is set before the local pose, and all three parts are then written, so
            // nothing that SetParent does to the local pose can last.
            if (node) child->SetParent(node, false);
            LocalPose local = c.at(static_cast<float>(depth + 1));
            child->SetLocalPosition(local.position);
            child->SetLocalRotation(local.rotation);
            child->SetLocalScale(local.scale);
            chain.push_back(child);
            node = child;
        }
        for (const SceneObject* object : chain) {
            Vec3 position;
            Quat rotation;
            Vec3 scale;
            object->WorldPose(position, rotation, scale);
            Vec3 expectedPosition = object->Position();
            Quat expectedRotation = object->Rotation();
            Vec3 expectedScale = object->LossyScale();
            // The bytes are compared because 0.0f == -0.0f holds, which would hide a lost sign.
            EXPECT_EQ(std::memcmp(&position, &expectedPosition, sizeof(Vec3)), 0);
            EXPECT_EQ(std::memcmp(&rotation, &expectedRotation, sizeof(Quat)), 0);
            EXPECT_EQ(std::memcmp(&scale, &expectedScale, sizeof(Vec3)), 0);
        }
    }
}

}  // namespace
