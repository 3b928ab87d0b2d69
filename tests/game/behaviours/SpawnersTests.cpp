/*
 * Checks the behaviours that put objects into a running scene or throw them about: effects spawned
 * on request, timed series of copies made from a template, and a burst that throws its own object
 * and brings it back. Helpers splice settings into JSON text, and each test loads the result into
 * a fresh TestWorld. Some effects are checked directly after a call, without a step, which shows
 * they happen inside that call. The rest are reached by stepping frames, so times are only as fine
 * as one frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/physics/Rigidbody.h"
#include "game/behaviours/EffectController.h"
#include "game/behaviours/GenerationObject.h"
#include "game/behaviours/MeshGenerator.h"
#include "game/gameflow/GameManager.h"
#include "support/TestWorld.h"

namespace {

using engine::Quat;
using engine::Vec3;
using game::EffectController;
using game::GenerationObject;
using game::MeshGenerator;
using testing_support::TestWorld;

constexpr float kFrame = 0.1f;

// A spark template turned 45 degrees, a spawn point and a turned holder for the spawned effects.
std::string EffectScene(const std::string& controllerSettings) {
    // The settings go straight after the Effect entry, so a non-empty string must begin with a
    // comma. An empty one still leaves valid JSON.
    return R"({"templates": [ {"id": "spark", "name": "Spark", "rotation": [0, 45, 0]} ],
      "objects": [
        {"id": "fx", "position": [1, 2, 3], "components": [
          {"type": "EffectController", "Effect": {"template": "spark"})" +
           controllerSettings + R"(} ]},
        {"id": "point", "position": [5, 0, 0]},
        {"id": "holder", "position": [0, 10, 0], "rotation": [0, 90, 0]} ]})";
}

// Counts copies only, because a spawned object gets "(Clone)" added to its template's name.
std::size_t SparkCount(TestWorld& world) {
    std::size_t count = 0;
    for (engine::SceneObject* object : world.Scene().AllObjects()) {
        if (object->Name() == "Spark(Clone)") ++count;
    }
    return count;
}

// The holder is 10 up and turned by 90 degrees, yet the spark must stand at the point's world
// position with a world rotation of 45. If the template's pose were applied relative to the
// parent, the rotation would come out as 135.
TEST(EffectController, SpawnsAtTheSpawnPointWithTheTemplateRotationUnderTheParent) {
    TestWorld world(kFrame);
    world.Load(EffectScene(R"(, "InstantiateTo": {"ref": "point"},
                              "InstantiationParent": {"ref": "holder"})"));
    auto& fx = world.Get<EffectController>("fx");
    fx.Generation();
    engine::SceneObject* spark = fx.GeneratedObject.Get();
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->Parent(), &world.Object("holder"));
    Vec3 position = spark->Position();
    EXPECT_NEAR(position.x, 5.0f, 1e-5f);
    EXPECT_NEAR(position.y, 0.0f, 1e-5f);
    EXPECT_NEAR(position.z, 0.0f, 1e-5f);
    EXPECT_LT(Quat::Angle(spark->Rotation(), Quat::Euler(0, 45, 0)), 0.01f);
}

TEST(EffectController, DefaultsToItsOwnObjectAsSpawnPointAndOptionallyAsParent) {
    TestWorld world(kFrame);
    world.Load(EffectScene(R"(, "SetInstantiationParentAsThis": true)"));
    auto& fx = world.Get<EffectController>("fx");
    // The default is in place as soon as the scene is loaded, before any step.
    EXPECT_EQ(fx.InstantiateTo.Get(), &world.Object("fx"));
    // The position given here is in world space and replaces the spawn point. Taken as an offset
    // from fx it would put the effect at z = 3 + 9 = 12.
    fx.Generation(Vec3(0, 0, 9));
    ASSERT_TRUE(fx.GeneratedObject);
    EXPECT_EQ(fx.GeneratedObject->Parent(), &world.Object("fx"));
    EXPECT_NEAR(fx.GeneratedObject->Position().z, 9.0f, 1e-5f);
}

// The flag guards only StartGeneration, so a direct call to Generation still adds a second spark
// after it is set.
TEST(EffectController, StartGenerationRespectsIsGeneratedWhileGenerationDoesNot) {
    TestWorld world(kFrame);
    world.Load(EffectScene(""));
    auto& fx = world.Get<EffectController>("fx");
    fx.StartGeneration();
    EXPECT_EQ(SparkCount(world), 1u);
    fx.SetIsGeneratedTrue();
    fx.StartGeneration();
    EXPECT_EQ(SparkCount(world), 1u);
    fx.Generation();
    EXPECT_EQ(SparkCount(world), 2u);
}

TEST(EffectController, WithoutAnEffectNothingSpawns) {
    TestWorld world(kFrame);
    world.Load(R"({"objects": [ {"id": "fx", "components": [ {"type": "EffectController"} ]} ]})");
    auto& fx = world.Get<EffectController>("fx");
    fx.Generation();
    fx.StartGeneration();
    EXPECT_FALSE(fx.GeneratedObject);
    EXPECT_EQ(world.Scene().ObjectCount(), 1u);
}

// A time of zero or less means the effect is never removed, checked here over 100 frames or 10 s.
// With 2 s it survives 19 frames of 0.1 s and is gone after the 20th; with 0.5 s it is gone after
// the 5th.
TEST(EffectController, DestroyTimeRemovesEachSpawnThatLongAfterIt) {
    struct Case {
        float destroyTime;
        int framesStillThere;  // frames after the spawn during which the effect is alive
    };
    const Case cases[] = {{0.0f, 100}, {-1.0f, 100}, {2.0f, 19}, {0.5f, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destroyTime);
        TestWorld world(kFrame);
        world.Load(EffectScene(", \"DestroyTime\": " + std::to_string(c.destroyTime)));
        world.Step();
        auto& fx = world.Get<EffectController>("fx");
        fx.Generation();
        // A separate reference to this spawn, which turns empty when the object is destroyed.
        engine::Ref<engine::SceneObject> spark = fx.GeneratedObject;
        world.Step(c.framesStillThere);
        EXPECT_TRUE(spark);
        if (c.framesStillThere < 100) {
            world.Step();
            EXPECT_FALSE(spark);
        }
    }
}

// Every call that sets a win spawns, even when the game is already won, and setting a loss does
// not: three calls, two sparks.
TEST(EffectController, TheWinEffectSpawnsAtEveryWinSet) {
    TestWorld world(kFrame);
    world.Load(R"({"templates": [ {"id": "spark", "name": "Spark"} ],
      "objects": [
        {"id": "gm", "components": [ {"type": "GameManager", "YouWinEffect": {"ref": "fx"}} ]},
        {"id": "fx", "components": [ {"type": "EffectController", "Effect": {"template": "spark"}} ]}
      ]})");
    auto& manager = world.Get<game::GameManager>("gm");
    manager.SetIsGameWonAsWin();
    manager.SetIsGameWon(true);
    manager.SetIsGameWonAsLose();
    EXPECT_EQ(SparkCount(world), 2u);
}

// A generator of cubes; the template is placed off centre and turned so the test can see which
// parts of its pose a copy keeps.
std::string GeneratorScene(int howMany, float period, bool onAwake) {
    // GeneratePerSecond is the wait between two copies in seconds, not a rate: 0.5 gives a copy
    // every half second. The bool is written out as a word because JSON has no other form for it.
    return R"({"templates": [ {"id": "cube", "name": "Cube", "position": [3, 3, 3],
                               "rotation": [0, 30, 0], "scale": [2, 2, 2]} ],
      "objects": [
        {"id": "gen", "position": [0, 5, 0], "components": [
          {"type": "MeshGenerator", "Template": {"template": "cube"}, "HowMany": )" +
           std::to_string(howMany) + R"(, "GeneratePerSecond": )" + std::to_string(period) +
           R"(, "GenerateOnAwake": )" + (onAwake ? "true" : "false") + R"(} ]} ]})";
}

/// Game times (relative to `start`) at which the generator's child count grew.
std::vector<double> CopyTimes(TestWorld& world, engine::SceneObject& generator, double start,
                              int frames) {
    // Children that exist on entry are logged at time 0, so this has to be called right after
    // Generation, with `start` read just before it. Only growth is noticed; a child removed
    // meanwhile would hide a new one.
    std::vector<double> times;
    std::size_t seen = generator.Children().size();
    for (std::size_t i = 0; i < seen; ++i) times.push_back(0.0);
    for (int frame = 0; frame < frames; ++frame) {
        world.Step();
        // A loop and not a single check, so several copies made in one frame each get their own
        // entry.
        for (; seen < generator.Children().size(); ++seen) times.push_back(world.Now() - start);
    }
    return times;
}

// With a period of 0.5 the copies come at 0, 0.5 and 1.0 s, and the signal follows one more period
// later, at 1.5 s.
TEST(MeshGenerator, MakesOneCopyAtOnceThenOnePerPeriodAndSignalsOnePeriodAfterTheLast) {
    TestWorld world(kFrame);
    world.Load(GeneratorScene(3, 0.5f, false));
    world.Step();
    engine::SceneObject& generator = world.Object("gen");
    double start = world.Now();
    world.Get<MeshGenerator>("gen").Generation();
    std::vector<double> times = CopyTimes(world, generator, start, 30);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[1], 0.5, 1e-4);
    EXPECT_NEAR(times[2], 1.0, 1e-4);
    std::vector<double> signals = world.TimesOf("MeshGenerator.OnGenerated");
    ASSERT_EQ(signals.size(), 1u);
    EXPECT_NEAR(signals[0] - start, 1.5, 1e-4);

    engine::SceneObject* copy = generator.Children().front();
    // The template's position of (3, 3, 3) is dropped and the copy sits on the generator, but its
    // scale and rotation are kept.
    EXPECT_EQ(copy->LocalPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(copy->LocalScale(), Vec3(2, 2, 2));
    EXPECT_LT(Quat::Angle(copy->LocalRotation(), Quat::Euler(0, 30, 0)), 0.01f);
    EXPECT_EQ(world.Get<MeshGenerator>("gen").GeneratedObjects().size(), 3u);
}

// There is no wait for an empty series: the signal comes inside the call, with no step taken.
TEST(MeshGenerator, HowManyZeroSignalsAtOnceAndMakesNothing) {
    TestWorld world(kFrame);
    world.Load(GeneratorScene(0, 0.5f, false));
    world.Get<MeshGenerator>("gen").Generation();
    EXPECT_EQ(world.TimesOf("MeshGenerator.OnGenerated").size(), 1u);
    EXPECT_TRUE(world.Object("gen").Children().empty());
}

// The first copy is there as soon as loading ends. The second follows at 0.2 s and the signal at
// 0.4 s, well within the 1 s run.
TEST(MeshGenerator, GenerateOnAwakeStartsAtCreation) {
    TestWorld world(kFrame);
    world.Load(GeneratorScene(2, 0.2f, true));
    EXPECT_EQ(world.Object("gen").Children().size(), 1u);
    world.RunFor(1.0f);
    EXPECT_EQ(world.Object("gen").Children().size(), 2u);
    EXPECT_EQ(world.TimesOf("MeshGenerator.OnGenerated").size(), 1u);
}

// A generator that copies itself once recursed at load until the stack ran out.
TEST(MeshGenerator, TemplatesThatCopyTheirOwnGeneratorStopInsteadOfRecursing) {
    // Waking at creation is what makes these scenes dangerous: a copy that holds a generator
    // starts its own series while it is still being made.
    const char* generator = R"("type": "MeshGenerator", "GenerateOnAwake": true, "HowMany": 1,
                                "GeneratePerSecond": 0.1)";
    struct Case {
        const char* name;
        std::string scene;
        std::size_t maxObjects;
    };
    // The limits are upper bounds on all objects in the scene. A generator told to copy its own
    // object adds nothing, one level of copying is allowed for a template that names itself, and a
    // pair that name each other must end within 9.
    const Case cases[] = {
        {"own object",
         std::string(R"({"objects": [ {"id": "gen", "components": [ {)") + generator +
             R"(, "Template": {"ref": "gen"}} ]} ]})",
         1},
        {"own template",
         std::string(R"({"templates": [ {"id": "t", "components": [ {)") + generator +
             R"(, "Template": {"template": "t"}} ]} ],
                "objects": [ {"id": "gen", "components": [ {)" + generator +
             R"(, "Template": {"template": "t"}} ]} ]})",
         2},
        {"templates that make each other",
         std::string(R"({"templates": [ {"id": "a", "components": [ {)") + generator +
             R"(, "Template": {"template": "b"}} ]},
                            {"id": "b", "components": [ {)" + generator +
             R"(, "Template": {"template": "a"}} ]} ],
                "objects": [ {"id": "gen", "components": [ {)" + generator +
             R"(, "Template": {"template": "a"}} ]} ]})",
         9},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        TestWorld world(kFrame);
        world.Load(item.scene);
        // Runs past the 0.1 s period, so a chain that went on through timers instead of at load
        // would be caught as well.
        world.RunFor(0.25f);
        EXPECT_LE(world.Scene().AllObjects().size(), item.maxObjects);
    }
}

// A new series starts a new list but does not stop the old one. At 1.6 s the list holds the copies
// made at 0.5, 1.0 and 1.5 s, while the generator has four children, as the copy from 0 s is no
// longer listed but still exists.
TEST(MeshGenerator, AnOverlappingSeriesTakesOverTheListAndBothKeepMakingCopies) {
    TestWorld world(kFrame);
    world.Load(GeneratorScene(2, 1.0f, false));
    world.Step();
    auto& generator = world.Get<MeshGenerator>("gen");
    generator.Generation();  // first series: copies at 0 and 1
    world.RunFor(0.5f);
    generator.Generation();  // second series: copies at 0.5 and 1.5
    EXPECT_EQ(generator.GeneratedObjects().size(), 1u);
    world.RunFor(1.1f);
    EXPECT_EQ(generator.GeneratedObjects().size(), 3u) << "the first series adds to the new list";
    EXPECT_EQ(world.Object("gen").Children().size(), 4u);
    // The series signal at 2.0 and 2.5 s, and this run ends at 2.6 s, after both.
    world.RunFor(1.0f);
    EXPECT_EQ(world.TimesOf("MeshGenerator.OnGenerated").size(), 2u);
}

// A burst object with a sphere body, weightless so only the throws move it.
std::string BurstScene(bool withBody, float goBackTime) {
    // The fragment ends in a comma so that the GenerationObject can follow it in the array;
    // without a body it is empty and the array holds that one component.
    std::string body = withBody ? R"({"type": "SphereCollider", "radius": 0.1},
        {"type": "Rigidbody", "mass": 2, "useGravity": false, "drag": 0, "angularDrag": 0},)"
                                : "";
    return R"({"objects": [ {"id": "bit", "position": [0, 1, 0], "components": [ )" + body +
           R"( {"type": "GenerationObject", "GoBackTime": )" + std::to_string(goBackTime) +
           R"(, "MinGenerationForce": [0, 4, 1], "MaxGenerationForce": [0, 4, 1]} ]} ]})";
}

// With equal minimum and maximum the random force has only one possible value, so the velocities
// can be checked exactly.
TEST(GenerationObject, EqualBoundsGiveExactlyThatImpulseAtTheStartAndAtEveryReturn) {
    TestWorld world(0.02f);
    world.Load(BurstScene(true, 0.5f));
    world.Step();
    auto& burst = world.Get<GenerationObject>("bit");
    auto& body = world.Get<engine::Rigidbody>("bit");
    EXPECT_EQ(burst.GenerationForce(), Vec3(0, 4, 1));
    EXPECT_EQ(burst.InitialPosition(), Vec3(0, 1, 0));
    // 4 N s on 2 kg: 2 m/s up and 0.5 forward; every return adds the same again.
    EXPECT_NEAR(body.Velocity().y, 2.0f, 1e-4f);
    EXPECT_NEAR(body.Velocity().z, 0.5f, 1e-4f);
    // Each 0.5 s run contains one return. Going back does not clear the velocity, so y grows from
    // 2 to 4 to 6 and z from 0.5 to 1.5.
    world.RunFor(0.5f);
    EXPECT_NEAR(body.Velocity().y, 4.0f, 1e-4f);
    world.RunFor(0.5f);
    EXPECT_NEAR(body.Velocity().y, 6.0f, 1e-4f);
    EXPECT_NEAR(body.Velocity().z, 1.5f, 1e-4f);
}

// Without a Rigidbody there is nothing to throw, but the return and the random turn must still
// work.
TEST(GenerationObject, ReturnsToItsStartAndTurnsAnewWithoutABody) {
    TestWorld world(0.1f);
    world.Load(BurstScene(false, 0.5f));
    world.Step();
    engine::SceneObject& bit = world.Object("bit");
    Quat firstTurn = bit.Rotation();
    EXPECT_GT(Quat::Angle(firstTurn, Quat::Identity()), 0.0f);
    // Nothing else moves the object here, so it is put elsewhere by hand to make the return
    // visible.
    bit.SetPosition({7, 7, 7});
    world.RunFor(0.5f);
    EXPECT_EQ(bit.Position(), Vec3(0, 1, 0));
    EXPECT_GT(Quat::Angle(bit.Rotation(), firstTurn), 0.0f) << "a fresh random turn";
}

// Zero switches the return off altogether instead of repeating it without pause: the object stays
// where it was put for 2 s, and no GoBack call is pending.
TEST(GenerationObject, GoBackTimeZeroThrowsOnceAndNeverReturns) {
    TestWorld world(0.1f);
    world.Load(BurstScene(false, 0.0f));
    world.Step();
    engine::SceneObject& bit = world.Object("bit");
    bit.SetPosition({7, 7, 7});
    world.RunFor(2.0f);
    EXPECT_EQ(bit.Position(), Vec3(7, 7, 7));
    EXPECT_FALSE(world.Get<GenerationObject>("bit").IsInvoking("GoBack"));
}

}  // namespace
