/*
 * Checks the ParticleSystem component in small scenes loaded from JSON into a TestWorld whose
 * frame length is given at construction. A test loads a scene, sets the component's public fields,
 * makes births with Emit or by running frames, and then reads Particles(), which lists survivors
 * from oldest to youngest. The earlier tests look at counts, colours, order and pose, partly with
 * tolerances. Several later ones redo the arithmetic in the test, or run a second world beside the
 * first, and compare floats by their bits, so even the order of additions and the sign of a zero
 * are pinned.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/math/Quat.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/Random.h"
#include "support/TestWorld.h"

namespace {

using engine::ParticleSystem;
using engine::Rgba;

// Two emitters for the simpler tests. "fx" plays by itself and shoots straight up, as its spread
// is 0. "idle" gives birth only through Emit, so a test decides exactly when its particles start;
// its fields other than playOnAwake keep the component's defaults.
constexpr const char* kFountain = R"({
  "format": 1,
  "objects": [
    { "id": "fx", "position": [0, 1, 0],
      "components": [ { "type": "ParticleSystem", "startColor": [1, 0.5, 0, 1], "rateOverTime": 20,
                        "startLifetime": 0.5, "startSpeed": 4, "spreadAngle": 0 } ] },
    { "id": "idle", "components": [ { "type": "ParticleSystem", "playOnAwake": false } ] }
  ]
})";

TEST(ParticleSystemTest, EmitsAtItsRateAndDropsParticlesAtTheEndOfTheirLife) {
    // At 0.02 s a frame earns only 20 * 0.02 = 0.4 of a birth, so the count comes out right only
    // if fractions carry over between frames: 20 frames * 0.4 = 8.
    testing_support::TestWorld world(0.02f);
    world.Load(kFountain);
    auto& fx = world.Get<ParticleSystem>("fx");
    EXPECT_TRUE(fx.IsPlaying());
    world.RunFor(0.4f);
    EXPECT_EQ(fx.ParticleCount(), 8);  // 20 per second, none old enough to go yet
    world.RunFor(1.0f);
    EXPECT_NEAR(fx.ParticleCount(), 10, 1);  // steady state: rate times lifetime
    // The front is the oldest survivor, so its age staying under 0.5 shows that the others are
    // within their lifetime too.
    const ParticleSystem::Particle& first = fx.Particles().front();
    EXPECT_EQ(first.Color, Rgba(1, 0.5f, 0, 1));
    EXPECT_LT(first.Age, 0.5f);
    // Straight up at 4 units per second from y = 1.
    EXPECT_NEAR(first.Position.y, 1.0f + 4.0f * first.Age, 1e-3f);
    EXPECT_NEAR(first.Position.x, 0.0f, 1e-4f);
}

TEST(ParticleSystemTest, StartColorReachesOnlyLaterParticles) {
    // The whole run lasts 0.4 s, less than the 0.5 s lifetime, so the first orange particle is
    // still alive at the front when the colours are compared.
    testing_support::TestWorld world(0.02f);
    world.Load(kFountain);
    auto& fx = world.Get<ParticleSystem>("fx");
    world.RunFor(0.2f);
    fx.startColor = {0, 0, 1, 1};
    world.RunFor(0.2f);
    EXPECT_EQ(fx.Particles().front().Color, Rgba(1, 0.5f, 0, 1));
    EXPECT_EQ(fx.Particles().back().Color, Rgba(0, 0, 1, 1));
}

// The oldest particles usually die first; a shorter lifetime set later makes younger ones die
// before them. Either way the survivors keep their birth order and their own age and path.
TEST(ParticleSystemTest, ParticlesDyingInAnyOrderLeaveTheOthersInBirthOrder) {
    testing_support::TestWorld world(0.02f);
    world.Load(kFountain);
    auto& idle = world.Get<ParticleSystem>("idle");
    // Lifetime and colour are set before Emit because a particle takes them at birth; changing the
    // fields afterwards must not touch the earlier batches. The colour then serves as the batch's
    // label in the checks below.
    auto batch = [&](float lifetime, Rgba color) {
        idle.startLifetime = lifetime;
        idle.startColor = color;
        idle.Emit(2);
    };
    const Rgba a{1, 0, 0, 1}, b{0, 1, 0, 1}, c{0, 0, 1, 1};
    batch(0.5f, a);
    batch(0.1f, b);  // dies first, from the middle
    batch(0.5f, c);
    auto colors = [&] {
        std::vector<Rgba> seen;
        for (const ParticleSystem::Particle& particle : idle.Particles()) seen.push_back(particle.Color);
        return seen;
    };
    EXPECT_EQ(colors(), (std::vector<Rgba>{a, a, b, b, c, c}));
    world.RunFor(0.2f);
    EXPECT_EQ(colors(), (std::vector<Rgba>{a, a, c, c}));
    // These are 0.06 s lives born 0.2 s into the run, so they end within the next 0.1 s, while a
    // and c are then only 0.3 s old.
    batch(0.06f, b);
    EXPECT_EQ(colors(), (std::vector<Rgba>{a, a, c, c, b, b}));  // at the back: the youngest go first
    world.RunFor(0.1f);
    EXPECT_EQ(colors(), (std::vector<Rgba>{a, a, c, c}));
    world.Step();
    idle.startLifetime = 0.3f;
    idle.startColor = b;
    idle.Emit(1);
    // By now a and c are 0.2 + 0.1 + 0.02 = 0.32 s old, and this run takes them to 0.54, past
    // their 0.5. The late b reaches only 0.22 of its 0.3.
    world.RunFor(0.22f);  // a and c reach 0.5 and go from the front; the late b stays
    ASSERT_EQ(colors(), (std::vector<Rgba>{b}));
    EXPECT_NEAR(idle.Particles()[0].Age, 0.22f, 1e-5f);
    // Moving at the start speed from the origin, whatever died around it.
    EXPECT_NEAR(idle.Particles()[0].Position.Length(), 2.0f * idle.Particles()[0].Age, 1e-4f);
    idle.Clear();
    EXPECT_TRUE(idle.Particles().empty());
}

TEST(ParticleSystemTest, StopLetsParticlesPlayOutAndEmitWorksWhileStopped) {
    testing_support::TestWorld world(0.02f);
    world.Load(kFountain);
    auto& fx = world.Get<ParticleSystem>("fx");
    world.RunFor(0.3f);
    fx.Stop();
    // Counted after Stop and before any further frame. The oldest particle is at most 0.3 s old
    // here, so one more 0.02 s frame cannot end a life of 0.5 s, and any change in the count would
    // have to be a birth.
    int live = fx.ParticleCount();
    EXPECT_GT(live, 0);
    world.Step();
    EXPECT_EQ(fx.ParticleCount(), live);  // none born, none old enough to go
    world.RunFor(0.5f);
    EXPECT_EQ(fx.ParticleCount(), 0);

    auto& idle = world.Get<ParticleSystem>("idle");
    world.RunFor(0.5f);
    EXPECT_EQ(idle.ParticleCount(), 0);
    // Emit adds its particles at once: the count is checked with no frame in between, on a system
    // that has not played at all.
    idle.Emit(3);
    EXPECT_EQ(idle.ParticleCount(), 3);
    idle.Clear();
    EXPECT_EQ(idle.ParticleCount(), 0);
}

TEST(ParticleSystemTest, PausedGameHoldsParticlesStill) {
    testing_support::TestWorld world(0.02f);
    world.Load(kFountain);
    auto& fx = world.Get<ParticleSystem>("fx");
    world.RunFor(0.2f);
    // With a time scale of 0 the frames last no game time. At normal speed the second below would
    // outlast the 0.5 s lifetime and replace every particle, so an equal count and an exactly
    // equal position show that births, ageing and motion all stand still.
    world.Engine().GetTime().timeScale = 0.0f;
    int count = fx.ParticleCount();
    engine::Vec3 position = fx.Particles().front().Position;
    world.RunFor(1.0f);
    EXPECT_EQ(fx.ParticleCount(), count);
    EXPECT_EQ(fx.Particles().front().Position, position);
}

// Births start at the emitter's current world pose, however it was reached: a move of the
// emitter, of a parent or a grandparent, a new parent, or nothing at all since the last birth.
engine::SceneObject* Find(engine::Scene& scene, const char* id) {
    // The cases dereference the result directly, so each id they name must exist in the scene
    // loaded by the test.
    return scene.FindById(id);
}

TEST(ParticleSystemTest, EachBirthStartsAtTheEmittersPoseOfThatMoment) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything; whatever
        // they change is reached through the scene.
        void (*change)(engine::Scene& scene);
    };
    // The scene nests fx in arm and arm in base, so a change at any of these levels must reach the
    // next birth. In "the parent moved", for example, arm's height goes from 1 to 5 under an
    // unturned base, which raises the birth point by 4.
    const Case cases[] = {
        {"no change", [](engine::Scene&) {}},
        {"the emitter moved",
         [](engine::Scene& s) {
             Find(s, "fx")->SetLocalPosition({1, 2, 3});
         }},
        {"the emitter turned",
         [](engine::Scene& s) { Find(s, "fx")->SetLocalRotation(engine::Quat::Euler(90, 0, 0)); }},
        {"the parent moved",
         [](engine::Scene& s) {
             Find(s, "arm")->SetLocalPosition({0, 5, 0});
         }},
        {"the parent scaled",
         [](engine::Scene& s) {
             Find(s, "arm")->SetLocalScale({2, 2, 2});
         }},
        {"the grandparent turned",
         [](engine::Scene& s) {
             Find(s, "base")->SetLocalRotation(engine::Quat::Euler(0, 0, 90));
         }},
        {"a new parent",
         [](engine::Scene& s) { Find(s, "fx")->SetParent(Find(s, "other"), false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld world(0.02f);
        world.Load(R"({ "format": 1, "objects": [
            { "id": "base", "position": [1, 0, 0], "children": [
              { "id": "arm", "position": [0, 1, 0], "rotation": [0, 30, 0],
                "children": [
                { "id": "fx", "position": [0, 0, 1], "components": [
                  { "type": "ParticleSystem", "playOnAwake": false, "startSpeed": 2,
                    "spreadAngle": 0, "startLifetime": 10 } ] } ] } ] },
            { "id": "other", "position": [-4, 0, 0], "rotation": [45, 0, 0] } ] })");
        auto& fx = world.Get<ParticleSystem>("fx");
        engine::SceneObject& emitter = world.Object("fx");
        // A first birth at the old pose comes before the change. Should the system hold on to the
        // pose it used here, the second birth would start in the wrong place.
        fx.Emit(1);
        c.change(world.Scene());
        fx.Emit(1);
        // The youngest particle is at the back. No frame has run since its birth, so its position
        // and velocity are still the starting ones and the position can be compared exactly.
        const ParticleSystem::Particle& born = fx.Particles().back();
        EXPECT_EQ(born.Position, emitter.Position());
        engine::Vec3 expected = emitter.TransformDirection(engine::Vec3::Up()) * 2.0f;
        EXPECT_NEAR(born.Velocity.x, expected.x, 1e-5f);
        EXPECT_NEAR(born.Velocity.y, expected.y, 1e-5f);
        EXPECT_NEAR(born.Velocity.z, expected.z, 1e-5f);
    }
}

// Same seed, same particles: the spread comes from the system's own generator.
TEST(ParticleSystemTest, SpreadIsRepeatable) {
    // Builds a new world on each call, so nothing but the seed in the JSON links two runs.
    // Positions are copied out because the world ends with the call.
    auto run = [] {
        testing_support::TestWorld world(0.02f);
        world.Load(R"({ "format": 1, "objects": [ { "id": "fx", "components": [
            { "type": "ParticleSystem", "spreadAngle": 45, "randomSeed": 7 } ] } ] })");
        world.RunFor(0.5f);
        std::vector<engine::Vec3> positions;
        for (const auto& particle : world.Get<ParticleSystem>("fx").Particles()) {
            positions.push_back(particle.Position);
        }
        return positions;
    };
    std::vector<engine::Vec3> first = run();
    // Two empty lists would compare equal and prove nothing, and front() below needs an element.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, run());
    EXPECT_NE(first.front().x, 0.0f);  // spread at all
}

// Each birth's direction, bit for bit (signed zeros included): the tilt and turn drawn from a
// generator seeded like the system's, turned as the general angle-axis formula does it.
TEST(ParticleSystemTest, BirthVelocitiesAreTheConeFormulaBitForBit) {
    struct Case {
        float spread;
        const char* rotation;
    };
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // The spreads include the edges: 0 leaves the direction untilted, -5 must act like 0, and 400
    // goes beyond a full circle. The rotations check that the cone turns with the emitter.
    const Case cases[] = {{0, "[0, 0, 0]"},     {0, "[0, 180, 0]"},      {20, "[0, 0, 0]"},
                          {45, "[30, 60, 90]"}, {180, "[0, 0, 0]"},      {400, "[-90, 0, 0]"},
                          {-5, "[0, 0, 0]"},    {kInfinity, "[0, 0, 0]"}};
    // Compares representations instead of values, because == takes +0 and -0 as equal and a NaN as
    // different from itself.
    auto bits = [](engine::Vec3 v) {
        return std::array<std::uint32_t, 3>{std::bit_cast<std::uint32_t>(v.x),
                                            std::bit_cast<std::uint32_t>(v.y),
                                            std::bit_cast<std::uint32_t>(v.z)};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("spread ") + std::to_string(c.spread) + ", rotation " +
                     c.rotation);
        testing_support::TestWorld world(0.02f);
        world.Load(std::string(R"({ "format": 1, "objects": [ { "id": "fx", "rotation": )") +
                   c.rotation + R"(, "components": [ { "type": "ParticleSystem",
            "playOnAwake": false, "startSpeed": 3, "startLifetime": 10, "randomSeed": 11 } ] } ] })");
        auto& fx = world.Get<ParticleSystem>("fx");
        // Set in code since JSON has no way to write infinity. With playOnAwake off, the spread is
        // in place before the first birth draws from the generator.
        fx.spreadAngle = c.spread;
        fx.Emit(200);
        engine::Random random(0);
        // The same 11 as randomSeed in the scene, so both generators hand out the same sequence.
        random.Seed(11);
        float spread = std::max(c.spread, 0.0f);
        engine::Quat rotation = world.Object("fx").Rotation();
        const auto& born = fx.Particles();
        // All 200 must be there before the loop, because the expected values are matched to the
        // particles purely by birth order.
        ASSERT_EQ(born.size(), 200u);
        for (const ParticleSystem::Particle& particle : born) {
            // Each birth takes two draws, tilt first and then turn, even when the spread is 0. One
            // draw more or less, or the two swapped, would shift the sequence for the particles
            // that follow.
            float tilt = random.Range(0.0f, spread);
            float turn = random.Range(0.0f, 360.0f);
            // The upward direction is first tipped by tilt about the right axis and then swung
            // around the up axis by turn. The emitter's rotation comes after that and the speed
            // last; regrouping these products could change the last bits.
            engine::Vec3 local =
                engine::Quat::AngleAxis(turn, engine::Vec3::Up()) *
                (engine::Quat::AngleAxis(tilt, engine::Vec3::Right()) * engine::Vec3::Up());
            ASSERT_EQ(bits(particle.Velocity), bits((rotation * local) * 3.0f));
        }
    }
}

// Particles move as each one's own arithmetic says, bit for bit (signed zeros included),
// however gravity changes between frames and whenever particles are born: a zero start speed
// gives velocities of +-0, and the first pull turns a -0 into +0.
TEST(ParticleSystemTest, ParticlesMoveBitForBitLikeTheirOwnArithmeticUnderChangingGravity) {
    constexpr float kNegativeZero = -0.0f;
    struct Case {
        const char* name;
        std::vector<float> gravity;  // gravityModifier of each frame
    };
    const Case cases[] = {
        {"no gravity", {0, 0, 0, 0, 0, 0}},
        {"gravity switched on and off", {0, 0, 0.5f, 0, 0, 1, 0}},
        {"a negative zero modifier", {0, kNegativeZero, 0, kNegativeZero, kNegativeZero, 0}},
        {"gravity first", {0.5f, 0, 0, -2, 0, 0}},
    };
    // The test's own copy of a particle, moved by the plain arithmetic below and held in the same
    // birth order as the system's list.
    struct Model {
        engine::Vec3 position, velocity;
        float age, lifetime;
    };
    auto bits = [](float value) { return std::bit_cast<std::uint32_t>(value); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld world(0.02f);
        // A life of 0.07 s at 0.02 s a frame ends on the fourth frame, when the age reaches about
        // 0.08. Each case has at least six frames, so deaths mix with births in all of them.
        world.Load(R"({ "format": 1, "objects": [ { "id": "fx", "position": [-0.0, 1, 0],
            "rotation": [0, 90, 0], "components": [ { "type": "ParticleSystem",
            "playOnAwake": false, "spreadAngle": 30, "startLifetime": 0.07 } ] } ] })");
        auto& fx = world.Get<ParticleSystem>("fx");
        std::vector<Model> model;
        float seconds = 0.0f;
        for (std::size_t frame = 0; frame < c.gravity.size(); ++frame) {
            SCOPED_TRACE(frame);
            // Three births a frame, alternately at no speed (+-0 velocities) and at speed 2.
            fx.startSpeed = frame % 2 == 0 ? kNegativeZero : 2.0f;
            fx.Emit(3);
            const auto& born = fx.Particles();
            // Only the last three entries are new. Their starting state is taken from the system
            // itself, as the spread is random; what this test checks is the motion from there on.
            for (std::size_t i = born.size() - 3; i < born.size(); ++i) {
                model.push_back({born[i].Position, born[i].Velocity, 0.0f, born[i].Lifetime});
            }
            // Set after the births but before the step, so the frame's gravity also acts on the
            // three newborns.
            fx.gravityModifier = c.gravity[frame];
            world.Step();
            // A newborn's age after one frame is 0 plus the frame length, which gives that length
            // exactly. The later frames reuse it, so the time scale must stay unchanged in this
            // test.
            if (frame == 0) seconds = fx.Particles().back().Age;
            // With a modifier of 0 the pull is +0 in x but -9.81 * 0 = -0 in y. Adding it turns an
            // x velocity of -0 into +0 yet leaves a y velocity of -0 alone; a modifier of -0 swaps
            // the two signs. Skipping the addition for zero gravity would therefore show in the
            // bits.
            engine::Vec3 pull = engine::Vec3{0.0f, -9.81f, 0.0f} * c.gravity[frame] * seconds;
            std::vector<Model> alive;
            for (Model m : model) {
                m.age += seconds;
                // Velocity is updated before position, so a frame's pull already counts in the
                // same frame's move. The other order would give different positions whenever
                // gravity acts.
                m.velocity = m.velocity + pull;
                m.position = m.position + m.velocity * seconds;
                if (!(m.age >= m.lifetime)) alive.push_back(m);
            }
            model = alive;
            const auto& particles = fx.Particles();
            ASSERT_EQ(particles.size(), model.size());
            for (std::size_t i = 0; i < model.size(); ++i) {
                const ParticleSystem::Particle& p = particles[i];
                const Model& m = model[i];
                EXPECT_EQ(bits(p.Age), bits(m.age)) << i;
                for (int axis = 0; axis < 3; ++axis) {
                    // A pointer to member lets the same two checks run over x, y and z and name
                    // the axis that differs.
                    float engine::Vec3::*component = axis == 0   ? &engine::Vec3::x
                                                     : axis == 1 ? &engine::Vec3::y
                                                                 : &engine::Vec3::z;
                    EXPECT_EQ(bits(p.Velocity.*component), bits(m.velocity.*component))
                        << i << " axis " << axis;
                    EXPECT_EQ(bits(p.Position.*component), bits(m.position.*component))
                        << i << " axis " << axis;
                }
            }
        }
    }
}

// Particles looked at only now and then are the particles looked at every frame, bit for bit:
// births and motion worked out late give the same numbers, whatever happened meanwhile
// (deaths from the front or the middle, a Clear, everyone gone, gravity and emitter moves,
// more frames than are ever kept waiting).
TEST(ParticleSystemTest, ParticlesReadLateAreTheParticlesReadEveryFrame) {
    using Act = void (*)(engine::SceneObject& emitter, ParticleSystem& fx, int frame);
    // An act runs once in each of the two worlds per frame, so it must depend on its arguments
    // alone. Each list of looks ends with the case's last frame, so the final state is compared as
    // well.
    struct Case {
        const char* name;
        int frames;
        std::vector<int> looks;  // frames after which the late reader looks
        Act act;                 // before each frame
    };
    const Case cases[] = {
        {"moving emitter, gravity on and off", 60, {7, 59},
         [](engine::SceneObject& emitter, ParticleSystem& fx, int frame) {
             emitter.SetLocalPosition({0.1f * frame, 1, -0.0f});
             emitter.SetLocalRotation(engine::Quat::Euler(3.0f * frame, 10, 0));
             const float gravity[] = {0, -0.0f, 0.5f, 0, 0, 1, 0};
             fx.gravityModifier = gravity[frame % 7];
             fx.startSpeed = frame % 3 == 0 ? -0.0f : 2.0f;
         }},
        {"lifetimes in any order", 50, {20, 49},
         [](engine::SceneObject&, ParticleSystem& fx, int frame) {
             // At 0.01 s a frame, 0.05 is about 5 frames and 0.2 about 20, so births of every
             // fourth frame die ahead of older ones and leave gaps in the middle of the list.
             fx.startLifetime = frame % 4 == 0 ? 0.05f : 0.2f;
             fx.gravityModifier = frame % 9 == 0 ? 0.0f : 0.3f;
             if (frame % 5 == 0) fx.Emit(3);
         }},
        {"cleared with unseen births", 40, {39},
         [](engine::SceneObject&, ParticleSystem& fx, int frame) {
             // The late world is first read at frame 39, so both Clears fall on births and motion
             // nobody has looked at. They must drop exactly those, and the seven births of frame
             // 11 must not be lost with them.
             if (frame == 10 || frame == 25) fx.Clear();
             if (frame == 11) fx.Emit(7);
         }},
        {"everyone gone, then more", 60, {59},
         [](engine::SceneObject&, ParticleSystem& fx, int frame) {
             // Lives last 0.1 s, about 10 frames, so the system stands empty well before Play at
             // frame 30 and has to start again from nothing.
             if (frame == 5) fx.Stop();
             if (frame == 30) fx.Play();
         }},
        {"long lives over many frames", 2300, {2299},
         [](engine::SceneObject&, ParticleSystem& fx, int frame) {
             // 2300 frames make 23 s, so with lives of 100 s nobody dies. Births come at one per
             // second for the first 1500 frames; the other 800 are motion alone, all unseen until
             // the last frame.
             fx.startLifetime = 100;
             fx.rateOverTime = frame < 1500 ? 1.0f : 0.0f;
             fx.gravityModifier = frame % 100 == 0 ? 0.0f : 0.25f;
         }},
    };
    auto bits = [](const ParticleSystem::Particle& p) {
        // Covers position, velocity, colour, size, age and lifetime: 3 + 3 + 4 + 1 + 1 + 1 = 13
        // floats.
        return std::array<std::uint32_t, 13>{
            std::bit_cast<std::uint32_t>(p.Position.x), std::bit_cast<std::uint32_t>(p.Position.y),
            std::bit_cast<std::uint32_t>(p.Position.z), std::bit_cast<std::uint32_t>(p.Velocity.x),
            std::bit_cast<std::uint32_t>(p.Velocity.y), std::bit_cast<std::uint32_t>(p.Velocity.z),
            std::bit_cast<std::uint32_t>(p.Color.r),    std::bit_cast<std::uint32_t>(p.Color.g),
            std::bit_cast<std::uint32_t>(p.Color.b),    std::bit_cast<std::uint32_t>(p.Color.a),
            std::bit_cast<std::uint32_t>(p.Size),       std::bit_cast<std::uint32_t>(p.Age),
            std::bit_cast<std::uint32_t>(p.Lifetime)};
    };
    constexpr const char* kScene = R"({ "format": 1, "objects": [ { "id": "fx",
        "position": [0, 1, 0], "components": [ { "type": "ParticleSystem", "rateOverTime": 120,
        "startLifetime": 0.1, "spreadAngle": 40, "randomSeed": 5 } ] } ] })";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld everyFrame(0.01f), late(0.01f);
        everyFrame.Load(kScene);
        late.Load(kScene);
        auto& seen = everyFrame.Get<ParticleSystem>("fx");
        auto& unseen = late.Get<ParticleSystem>("fx");
        for (int frame = 0; frame < c.frames; ++frame) {
            c.act(everyFrame.Object("fx"), seen, frame);
            // The result is dropped on purpose, as the read itself is the point: this world is
            // looked at after the act and again after the step, while the late one is left alone
            // until a look frame.
            seen.Particles();
            c.act(late.Object("fx"), unseen, frame);
            everyFrame.Step();
            late.Step();
            seen.Particles();
            if (std::find(c.looks.begin(), c.looks.end(), frame) == c.looks.end()) continue;
            SCOPED_TRACE(frame);
            const auto& expected = seen.Particles();
            const auto& got = unseen.Particles();
            ASSERT_EQ(got.size(), expected.size());
            // Without this, a case whose particles had all gone would pass with nothing compared.
            ASSERT_FALSE(got.empty());
            for (std::size_t i = 0; i < got.size(); ++i) ASSERT_EQ(bits(got[i]), bits(expected[i])) << i;
        }
    }
}

// Every particle's age is the sum of the frame lengths it has lived, bit for bit, and it dies
// on the frame that sum reaches its lifetime, however the frame lengths and the lifetimes of
// the births change (also to a NaN lifetime, which never ends) and after the system has run
// empty.
TEST(ParticleSystemTest, AgesAreTheSumsOfTheFramesLivedWhateverTheFramesAndLifetimes) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Frame {
        float timeScale;
        float lifetime;  // of this frame's two births
        // A frame written with two values gets two births; a third value of 0 gives a frame that
        // only ages what is there.
        int births = 2;
    };
    struct Case {
        const char* name;
        std::vector<Frame> frames;
    };
    auto repeat = [](std::vector<Frame> frames, int times) {
        std::vector<Frame> out;
        for (int i = 0; i < times; ++i) out.insert(out.end(), frames.begin(), frames.end());
        return out;
    };
    // Lives of 0.1 s at 0.02 s a frame last about five frames. The rounding of the summed ages
    // decides the exact one, which is why the model adds frame by frame instead of multiplying.
    const std::vector<Frame> even = repeat({{1, 0.1f}}, 12);
    // Takes the list by value, so the shared list of even frames stays as it is for the other
    // cases.
    auto with = [](std::vector<Frame> frames, std::size_t at, Frame changed) {
        frames[at] = changed;
        return frames;
    };
    auto then = [](std::vector<Frame> a, const std::vector<Frame>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The odd frame of the second case lasts 1.5 * 0.02 = 0.03 s. In the third, the births of
    // frame 4 die in frame 6, before the older ones of frame 3. In the fourth, seven frames
    // without births outlast the 0.1 s lives before the half-length frames begin. In the last,
    // eight undying particles stay at the front while younger ones die behind them.
    const Case cases[] = {
        {"frames of one length", even},
        {"a longer frame midway", with(even, 6, {1.5f, 0.1f})},
        {"a birth of another lifetime", with(even, 4, {1, 0.05f})},
        {"emptied, then frames of another length",
         then(then(repeat({{1, 0.1f}}, 3), repeat({{1, 0.1f, 0}}, 7)), repeat({{0.5f, 0.1f}}, 12))},
        {"NaN lifetimes", then(repeat({{1, kNaN}}, 4), repeat({{1, 0.06f}}, 6))},
    };
    struct Model {
        float age, lifetime;
    };
    auto bits = [](float value) { return std::bit_cast<std::uint32_t>(value); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld world(0.02f);
        world.Load(R"({ "format": 1, "objects": [ { "id": "fx", "components": [
            { "type": "ParticleSystem", "playOnAwake": false } ] } ] })");
        auto& fx = world.Get<ParticleSystem>("fx");
        std::vector<Model> model;
        for (std::size_t frame = 0; frame < c.frames.size(); ++frame) {
            SCOPED_TRACE(frame);
            const Frame& f = c.frames[frame];
            fx.startLifetime = f.lifetime;
            // Births come before the step, so they age by this very frame; the model likewise adds
            // them at age 0 and then ages everyone.
            fx.Emit(f.births);
            for (int i = 0; i < f.births; ++i) model.push_back({0.0f, f.lifetime});
            world.Engine().GetTime().timeScale = f.timeScale;
            world.Step();
            // Read after the step, when it holds the length of the frame just run with the time
            // scale applied.
            float seconds = world.Engine().GetTime().deltaTime;
            std::vector<Model> alive;
            for (Model m : model) {
                m.age += seconds;
                // Written as a negated >= because comparisons with NaN are false: a NaN lifetime
                // keeps its particle here, whereas age < lifetime would drop it.
                if (!(m.age >= m.lifetime)) alive.push_back(m);
            }
            model = alive;
            const auto& particles = fx.Particles();
            ASSERT_EQ(particles.size(), model.size());
            for (std::size_t i = 0; i < model.size(); ++i) {
                EXPECT_EQ(bits(particles[i].Age), bits(model[i].age)) << i;
                // Needs the bits, since a NaN lifetime would fail a comparison with itself by
                // value.
                EXPECT_EQ(bits(particles[i].Lifetime), bits(model[i].lifetime)) << i;
            }
        }
    }
}

}  // namespace
