#include <gtest/gtest.h>

#include <limits>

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

    object.SetLocalPosition({kNan, 0, 0});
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

}  // namespace
