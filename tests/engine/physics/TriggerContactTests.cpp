#include <cmath>
#include <functional>

#include "PhysicsFixture.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Random.h"

namespace {

using engine::BoxCollider;
using engine::SceneObject;
using engine::Vec3;
using Names = std::vector<std::string>;

class TriggerContactTest : public PhysicsTest {
protected:
    /// A trigger gate at the origin and a box that starts at x = -3 and moves along x by
    /// `speed` per step.
    void BuildGate(float speed) {
        gate_ = AddBox("Gate", {0, 0, 0}, {1, 2, 2}, true);
        mover_ = AddBox("Mover", {-3, 0, 0});
        mover_->AddComponent<Mover>()->Step = {speed, 0, 0};
    }

    SceneObject* gate_ = nullptr;
    SceneObject* mover_ = nullptr;
};

TEST_F(TriggerContactTest, BoxMovedThroughGateMakesOneContactPerSidePerEntry) {
    BuildGate(0.25f);
    // A switched-off component hears contacts too.
    auto* quiet = gate_->AddComponent<TriggerLog>();
    quiet->SetEnabled(false);

    Frames(25);  // x: -3 -> 3.25, through the gate once
    EXPECT_EQ(Log(gate_), Names{"Mover"});
    EXPECT_EQ(Log(mover_), Names{"Gate"});
    EXPECT_EQ(quiet->entered, Names{"Mover"});

    mover_->GetComponent<Mover>()->Step = {-0.25f, 0, 0};
    Frames(25);  // back through: a second entry
    EXPECT_EQ(Log(gate_), (Names{"Mover", "Mover"}));
    EXPECT_EQ(Log(mover_), (Names{"Gate", "Gate"}));
}

TEST_F(TriggerContactTest, ContactArrivesOnTheStepTheOverlapBegins) {
    BuildGate(0.0f);
    mover_->SetPosition({-1.1f, 0, 0});  // 0.1 short of touching
    Frames(3);
    EXPECT_TRUE(Log(gate_).empty());
    mover_->SetPosition({-0.9f, 0, 0});
    Frames(1);
    EXPECT_EQ(Log(gate_), Names{"Mover"});
    Frames(10);  // staying inside is no new entry
    EXPECT_EQ(Log(gate_), Names{"Mover"});
}

TEST_F(TriggerContactTest, ParticipantsThatAreOffMakeNoContact) {
    struct Case {
        const char* name;
        std::function<void(SceneObject& gate, SceneObject& mover)> switchOff;
    };
    const Case cases[] = {
        {"inactive mover", [](SceneObject&, SceneObject& mover) { mover.SetActive(false); }},
        {"inactive gate", [](SceneObject& gate, SceneObject&) { gate.SetActive(false); }},
        {"disabled mover collider",
         [](SceneObject&, SceneObject& mover) {
             mover.GetComponent<BoxCollider>()->SetEnabled(false);
         }},
        {"disabled gate collider",
         [](SceneObject& gate, SceneObject&) {
             gate.GetComponent<BoxCollider>()->SetEnabled(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene fresh;
        SceneObject* gate = fresh.AddBox("Gate", {0, 0, 0}, {1, 2, 2}, true);
        SceneObject* mover = fresh.AddBox("Mover", {-3, 0, 0});
        mover->AddComponent<Mover>()->Step = {0.25f, 0, 0};
        c.switchOff(*gate, *mover);
        fresh.Frames(25);
        EXPECT_TRUE(Log(gate).empty());
        EXPECT_TRUE(Log(mover).empty());
    }
}

// The broadphase keeps a box that moves steadily in a leaf reaching ahead of it: whatever the
// box does next (turns, reverses, jumps, grows, changes parent), the gate still hears it.
TEST_F(TriggerContactTest, EveryWayOfReachingTheGateAfterALongRunIsHeard) {
    using Script = std::function<void(int frame, SceneObject& gate, SceneObject& mover)>;
    auto steer = [](SceneObject& mover, Vec3 step) { mover.GetComponent<Mover>()->Step = step; };
    struct Case {
        const char* name;
        Vec3 start;
        Vec3 step;
        Script script;
        std::size_t entries;
    };
    const Case cases[] = {
        {"runs through", {0, 0, -12}, {0, 0, 0.25f}, [](int, SceneObject&, SceneObject&) {}, 1},
        {"runs through and back",
         {0, 0, -6},
         {0, 0, 0.25f},
         [&](int frame, SceneObject&, SceneObject& mover) {
             if (frame == 48) steer(mover, {0, 0, -0.25f});
         },
         2},
        {"turns across",
         {-6, 0, -12},
         {0, 0, 0.25f},
         [&](int frame, SceneObject&, SceneObject& mover) {
             if (frame == 48) steer(mover, {0.25f, 0, 0});
         },
         1},
        {"runs away and jumps in, out and in",
         {0, 0, -3},
         {0, 0, -0.25f},
         [&](int frame, SceneObject&, SceneObject& mover) {
             if (frame == 40) steer(mover, {});
             if (frame == 40 || frame == 60) mover.SetPosition({0, 0, 0});
             if (frame == 50) mover.SetPosition({0, 0, -20});
         },
         2},
        {"gate slides over it",
         {0, 0, 5},
         {},
         [](int frame, SceneObject& gate, SceneObject&) {
             gate.SetPosition({0, 0, 0.25f * static_cast<float>(frame)});
         },
         1},
        // The gate rests long enough to count as fixed, then creeps (its leaf is seldom
        // re-placed): the fast box must find it among the moving ones.
        {"runs into a gate that rested, then creeps",
         {0, 0, -20},
         {0, 0, 0.25f},
         [](int frame, SceneObject& gate, SceneObject&) {
             if (frame >= 30) gate.SetPosition({0.001f * static_cast<float>(frame - 30), 0, 0});
         },
         1},
        {"grows into the gate",
         {0, 0, -1.5f},
         {0, 0, -0.25f},
         [&](int frame, SceneObject&, SceneObject& mover) {
             if (frame == 20) steer(mover, {});
             if (frame == 30) mover.GetComponent<BoxCollider>()->Size = {1, 1, 14};
         },
         1},
        {"changes parent into the gate",
         {0, 0, -6},
         {0, 0, -0.25f},
         [&](int frame, SceneObject& gate, SceneObject& mover) {
             if (frame != 20) return;
             steer(mover, {});
             SceneObject* holder = gate.GetScene().CreateObject("Holder");
             holder->SetPosition({0, 0, 11});
             mover.SetLocalPosition({0, 0, -11});
             mover.SetParent(holder, false);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene fresh;
        SceneObject* gate = fresh.AddBox("Gate", {0, 0, 0}, {2, 2, 0.5f}, true);
        SceneObject* mover = fresh.AddBox("Mover", c.start);
        mover->AddComponent<Mover>()->Step = c.step;
        for (int frame = 0; frame < 96; ++frame) {
            c.script(frame, *gate, *mover);
            fresh.Frames(1);
        }
        EXPECT_EQ(Log(gate), Names(c.entries, "Mover"));
        EXPECT_EQ(Log(mover), Names(c.entries, "Gate"));
    }
}

// Boxes that wander at assorted speeds, changing course and turning now and then, through a
// field of gates: each gate hears exactly the entries that the boxes' geometry gives, step by
// step.
TEST_F(TriggerContactTest, WanderingBoxesHearExactlyTheEntriesTheirGeometryGives) {
    engine::Random random(20261224);
    struct Box {
        SceneObject* object;
        Vec3 size;
        int quarterTurns = 0;  // about y: odd turns swap the box's x and z
    };
    auto randomVec = [&](float low, float high) {
        return Vec3{random.Range(low, high), random.Range(low, high), random.Range(low, high)};
    };
    std::vector<Box> gates, movers;
    for (int i = 0; i < 30; ++i) {
        Vec3 size = randomVec(0.2f, 3.0f);
        gates.push_back({AddBox("Gate", randomVec(-8, 8), size, true), size});
    }
    for (int i = 0; i < 40; ++i) {
        Vec3 size = randomVec(0.3f, 2.0f);
        SceneObject* object = AddBox("Mover", randomVec(-8, 8), size);
        object->AddComponent<Mover>();
        movers.push_back({object, size});
    }
    auto turned = [](const Box& box) {
        return box.quarterTurns % 2 ? Vec3{box.size.z, box.size.y, box.size.x} : box.size;
    };
    auto overlap = [&](const Box& a, const Box& b) {
        Vec3 gap = a.object->Position() - b.object->Position();
        Vec3 reach = (turned(a) + turned(b)) * 0.5f;
        return std::fabs(gap.x) <= reach.x && std::fabs(gap.y) <= reach.y &&
               std::fabs(gap.z) <= reach.z;
    };
    std::vector<std::vector<bool>> was(movers.size(), std::vector<bool>(gates.size(), false));
    std::vector<std::size_t> expected(gates.size(), 0);
    for (int frame = 0; frame < 300; ++frame) {
        for (Box& mover : movers) {
            // Mostly steady runs, the kind the broadphase reaches ahead for; now and then a
            // turn, a stop or a jump back into the field.
            if (random.Range(0, 20) == 0) {
                Vec3 step = randomVec(-0.6f, 0.6f);
                if (random.Range(0, 3) == 0) step = {};
                mover.object->GetComponent<Mover>()->Step = step;
            }
            // A quarter of the boxes also turn by a quarter now and then, so their boxes change
            // shape.
            if (&mover - movers.data() < 10 && random.Range(0, 15) == 0) {
                ++mover.quarterTurns;
                mover.object->SetEulerAngles(
                    {0, 90.0f * static_cast<float>(mover.quarterTurns), 0});
            }
            Vec3 at = mover.object->Position();
            if (std::fabs(at.x) > 10 || std::fabs(at.y) > 10 || std::fabs(at.z) > 10) {
                mover.object->SetPosition(randomVec(-8, 8));
            }
        }
        Frames(1);
        for (std::size_t m = 0; m < movers.size(); ++m) {
            for (std::size_t g = 0; g < gates.size(); ++g) {
                bool now = overlap(movers[m], gates[g]);
                if (now && !was[m][g]) ++expected[g];
                was[m][g] = now;
            }
        }
    }
    std::size_t total = 0;
    for (std::size_t g = 0; g < gates.size(); ++g) {
        EXPECT_EQ(Log(gates[g].object).size(), expected[g]) << "gate " << g;
        total += expected[g];
    }
    EXPECT_GT(total, 100u) << total;  // the field is busy enough to mean something
}

// Pairs at rest keep their last answer and colliders at rest skip their sync: any change of
// either side, or of anything above it, must still be seen on the step it happens.
TEST_F(TriggerContactTest, ChangesToCollidersAtRestAreSeen) {
    struct Parts {
        SceneObject* gate;
        SceneObject* mover;
        SceneObject* holder;  // the mover's parent
    };
    using Script = std::function<void(int frame, Parts& parts)>;
    auto box = [](SceneObject* object) { return object->GetComponent<BoxCollider>(); };
    auto at = [](int frame, int when, const std::function<void()>& change) {
        if (frame == when) change();
    };
    struct Case {
        const char* name;
        float moverX;  // -1.01: 0.01 short of the gate, near enough for the broadphase pair
        Script script;
        std::size_t entries;
    };
    const Case cases[] = {
        {"moves", -1.01f,
         [&](int f, Parts& p) { at(f, 10, [&] {
                                    p.mover->SetPosition({-0.99f, 0, 0});
                                }); }, 1},
        {"turns", -1.01f,
         [&](int f, Parts& p) {
             at(f, 10, [&] { p.mover->SetRotation(engine::Quat::Euler(0, 0, 45)); });
         },
         1},
        {"grows", -1.01f,
         [&](int f, Parts& p) { at(f, 10, [&] {
                                    box(p.mover)->Size = {1.04f, 1, 1};
                                }); }, 1},
        {"is re-centred", -1.01f,
         [&](int f, Parts& p) { at(f, 10, [&] {
                                    box(p.mover)->Center = {0.02f, 0, 0};
                                }); }, 1},
        {"its parent moves", -1.01f,
         [&](int f, Parts& p) { at(f, 10, [&] {
                                    p.holder->Translate({0.02f, 0, 0});
                                }); }, 1},
        {"its parent turns", -1.01f,
         [&](int f, Parts& p) {
             at(f, 10, [&] { p.holder->SetRotation(engine::Quat::Euler(0, 0, 45)); });
         },
         1},
        {"its parent grows", -1.01f,
         [&](int f, Parts& p) { at(f, 10, [&] {
                                    p.holder->SetLocalScale({1.04f, 1, 1});
                                }); }, 1},
        {"changes parent", -1.01f,
         [&](int f, Parts& p) {
             at(f, 10, [&] {
                 SceneObject* other = p.gate->GetScene().CreateObject("Other");
                 other->SetPosition({-0.99f, 0, 0});
                 p.mover->SetParent(other, false);
             });
         },
         1},
        {"the gate moves", -1.01f,
         [&](int f, Parts& p) { at(f, 10, [&] {
                                    p.gate->SetPosition({-0.02f, 0, 0});
                                }); }, 1},
        {"the gate grows", -1.01f,
         [&](int f, Parts& p) { at(f, 10, [&] {
                                    box(p.gate)->Size = {1.04f, 2, 2};
                                }); }, 1},
        {"the gate stops being a trigger", 0.0f,
         [&](int f, Parts& p) { at(f, 10, [&] { box(p.gate)->IsTrigger = false; }); }, 1},
        {"the gate is solid, then a trigger", 0.0f,
         [&](int f, Parts& p) {
             at(f, 0, [&] { box(p.gate)->IsTrigger = false; });
             at(f, 10, [&] { box(p.gate)->IsTrigger = true; });
         },
         1},
        {"leaves and comes back", 0.0f,
         [&](int f, Parts& p) {
             at(f, 10, [&] { p.mover->SetPosition({-3, 0, 0}); });
             at(f, 12, [&] { p.mover->SetPosition({0, 0, 0}); });
         },
         2},
        {"is set in place every step, then turns", -1.01f,
         [&](int f, Parts& p) {
             p.mover->SetLocalPosition({0, 0, 0});
             at(f, 10, [&] { p.mover->SetRotation(engine::Quat::Euler(0, 0, 45)); });
         },
         1},
        {"its collider is switched off and on", 0.0f,
         [&](int f, Parts& p) {
             at(f, 10, [&] { box(p.mover)->SetEnabled(false); });
             at(f, 12, [&] { box(p.mover)->SetEnabled(true); });
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene fresh;
        Parts parts{fresh.AddBox("Gate", {0, 0, 0}, {1, 2, 2}, true), nullptr, nullptr};
        parts.holder = fresh.GetScene().CreateObject("Holder");
        parts.holder->SetPosition({c.moverX, 0, 0});
        parts.mover = fresh.AddBox("Mover", {0, 0, 0});
        parts.mover->SetParent(parts.holder, false);
        for (int frame = 0; frame < 20; ++frame) {
            c.script(frame, parts);
            fresh.Frames(1);
        }
        EXPECT_EQ(Log(parts.gate), Names(c.entries, "Mover"));
    }
}

// Children of one moving car: a twin of the first child (same local pose and box) is where the
// first is; a child that differs from it in any one part of its local pose, its box or its
// shape's kind is elsewhere.
TEST_F(TriggerContactTest, SiblingsUnderAMovingParentEachTakeTheirOwnPose) {
    struct Case {
        const char* name;
        Vec3 position;
        engine::Quat rotation;
        Vec3 scale;
        Vec3 size;
        std::size_t entries;  // of the probe above the car's path, out of the first's reach
    };
    const engine::Quat none = engine::Quat::Identity();
    const Vec3 flat{6, 0.5f, 1};  // long across the car
    const Case cases[] = {
        {"twin", {0, 0, 0}, none, {1, 1, 1}, flat, 0},
        {"moved", {0, 3, 0}, none, {1, 1, 1}, flat, 1},
        {"turned", {0, 0, 0}, engine::Quat::Euler(0, 0, 90), {1, 1, 1}, flat, 1},
        {"grown", {0, 0, 0}, none, {1, 12, 1}, flat, 1},
        {"taller box", {0, 0, 0}, none, {1, 1, 1}, {6, 6, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene fresh;
        SceneObject* car = fresh.GetScene().CreateObject("Car");
        car->SetPosition({0, 0, -10});
        car->AddComponent<Mover>()->Step = {0, 0, 0.25f};
        for (const char* name : {"First", "Second"}) {
            SceneObject* part = fresh.GetScene().CreateObject(name);
            part->SetParent(car, false);
            auto* box = part->AddComponent<BoxCollider>();
            box->Size = flat;
            box->IsTrigger = true;
        }
        SceneObject* second = car->Children()[1];
        second->GetComponent<BoxCollider>()->Size = c.size;
        second->SetLocalPosition(c.position);
        second->SetLocalRotation(c.rotation);
        second->SetLocalScale(c.scale);
        SceneObject* probe = fresh.AddBox("Probe", {0, 3, 0}, {1, 1, 1});
        fresh.Frames(80);
        EXPECT_EQ(Log(probe).size(), c.entries);
    }
}

TEST_F(TriggerContactTest, TriggersOfOneBodyOverlapOnceTheBodyIsGone) {
    SceneObject* car = GetScene().CreateObject("Car");
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->IsKinematic = true;
    SceneObject* first = AddBox("First", {0, 0, 0}, {1, 1, 1}, true);
    SceneObject* second = AddBox("Second", {0.5f, 0, 0}, {1, 1, 1}, true);
    first->SetParent(car);
    second->SetParent(car);
    Frames(5);
    EXPECT_TRUE(Log(first).empty());
    body->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(Log(first), Names{"Second"});
}

// With a body in the world, or a crowd on the move, every pair is visited each step; otherwise
// pairs at rest keep their answers. Such a spell in between must leave nothing stale behind.
TEST_F(TriggerContactTest, PairsThatChangedWhileEveryPairWasVisitedAreSeenAfter) {
    struct Case {
        const char* name;
        Vec3 before;  // the mover's place before the spell, during it, after it
        Vec3 during;
        Vec3 after;
        std::size_t entries;
        bool offDuring = false;  // its collider is switched off for the spell, on after it
    };
    const Case cases[] = {
        {"leaves during the spell, comes back after", {0, 0, 0}, {-3, 0, 0}, {0, 0, 0}, 2},
        // Its pairs go with it while nothing follows them: none may be left pointing at it.
        {"switched off inside during the spell, on again after",
         {0, 0, 0},
         {0, 0, 0},
         {0, 0, 0},
         2,
         true},
        // A hair out: the broadphase keeps the pair, only its answer changes.
        {"steps a hair out during the spell, back in after",
         {-0.99f, 0, 0},
         {-1.01f, 0, 0},
         {-0.99f, 0, 0},
         2},
        {"enters during the spell, stays after", {-3, 0, 0}, {0, 0, 0}, {0, 0, 0}, 1},
        {"stays inside throughout", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 1},
    };
    for (bool crowd : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(crowd ? "a crowd moves: " : "a body comes: ") + c.name);
            PhysicsScene fresh;
            SceneObject* gate = fresh.AddBox("Gate", {0, 0, 0}, {1, 2, 2}, true);
            SceneObject* mover = fresh.AddBox("Mover", c.before);
            std::vector<Mover*> walkers;
            for (int i = 0; crowd && i < 10; ++i) {
                SceneObject* walker = fresh.AddBox("Walker", {50, 0, 3.0f * i});
                walkers.push_back(walker->AddComponent<Mover>());
            }
            fresh.Frames(3);
            engine::Rigidbody* body = nullptr;
            if (crowd) {
                for (Mover* walker : walkers) walker->Step = {0, 0.1f, 0};
            } else {
                body = fresh.AddBox("Far", {50, 0, 0})->AddComponent<engine::Rigidbody>();
                body->IsKinematic = true;
            }
            fresh.Frames(2);
            mover->SetPosition(c.during);
            auto* moverBox = mover->GetComponent<BoxCollider>();
            if (c.offDuring) moverBox->SetEnabled(false);
            fresh.Frames(2);
            if (crowd) {
                for (Mover* walker : walkers) walker->Step = {};
            } else {
                body->SetEnabled(false);
            }
            fresh.Frames(2);
            mover->SetPosition(c.after);
            moverBox->SetEnabled(true);
            // The gate's pairs are walked again once it moves.
            if (c.offDuring) gate->SetPosition({0, 0, 0.01f});
            fresh.Frames(2);
            EXPECT_EQ(Log(gate), Names(c.entries, "Mover"));
        }
    }
}

TEST_F(TriggerContactTest, InactiveObjectIsOutOfTheWorld) {
    BuildGate(0.0f);
    Frames(1);
    EXPECT_EQ(world_->ColliderCount(), 2u);
    mover_->SetActive(false);
    EXPECT_EQ(world_->ColliderCount(), 1u);
    EXPECT_FALSE(mover_->GetComponent<BoxCollider>()->IsInWorld());
    mover_->SetActive(true);
    EXPECT_EQ(world_->ColliderCount(), 2u);
}

TEST_F(TriggerContactTest, LeavingTheWorldInsideTheGateAndComingBackIsANewEntry) {
    BuildGate(0.0f);
    mover_->SetPosition({0, 0, 0});
    Frames(2);
    auto* box = mover_->GetComponent<BoxCollider>();
    box->SetEnabled(false);
    Frames(2);
    box->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(Log(gate_), (Names{"Mover", "Mover"}));
}

TEST_F(TriggerContactTest, PairsBeginningTogetherArriveInEntryOrder) {
    SceneObject* gate = AddBox("Gate", {0, 0, 0}, {1, 1, 1}, true);
    for (const char* name : {"A", "B", "C"}) AddBox(name, {5, 0, 0});
    Frames(1);
    // All three move in together, in reverse creation order.
    for (const char* name : {"C", "B", "A"}) GetScene().FindByName(name)->SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_EQ(Log(gate), (Names{"A", "B", "C"}));
}

TEST_F(TriggerContactTest, TwoTriggersOverlappingReportToo) {
    SceneObject* first = AddBox("First", {0, 0, 0}, {1, 1, 1}, true);
    SceneObject* second = AddBox("Second", {0.5f, 0, 0}, {1, 1, 1}, true);
    Frames(1);
    EXPECT_EQ(Log(first), Names{"Second"});
    EXPECT_EQ(Log(second), Names{"First"});
}

TEST_F(TriggerContactTest, SolidBoxesWithoutBodiesNeverReport) {
    SceneObject* a = AddBox("A", {0, 0, 0});
    SceneObject* b = AddBox("B", {0.2f, 0, 0});
    Frames(3);
    EXPECT_TRUE(Log(a).empty());
    EXPECT_TRUE(Log(b).empty());
}

/// Switches the other side's object off while hearing a contact.
class SwitchOffOther : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override { other.Owner().SetActive(false); }
};

/// Destroys the other side's object while hearing a contact.
class DestroyOther : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override { GetScene().Destroy(other.Owner()); }
};

TEST_F(TriggerContactTest, SideSwitchedOffByAnEarlierCallbackHearsNothing) {
    BuildGate(0.0f);  // the gate entered the world first, so it hears first
    gate_->AddComponent<SwitchOffOther>();
    mover_->SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_EQ(Log(gate_), Names{"Mover"});
    EXPECT_TRUE(Log(mover_).empty());
    EXPECT_FALSE(mover_->ActiveInHierarchy());
}

TEST_F(TriggerContactTest, DestroyInsideCallbackStillInformsTheOtherSideThisStep) {
    BuildGate(0.0f);
    gate_->AddComponent<DestroyOther>();
    Names heardByMover;
    mover_->AddComponent<ExternalLog>()->sink = &heardByMover;
    engine::Ref<SceneObject> mover = mover_;
    mover_->SetPosition({0, 0, 0});
    Frames(1);
    // Destruction waits for the end of the frame; until then the mover is alive and active.
    EXPECT_EQ(Log(gate_), Names{"Mover"});
    EXPECT_EQ(heardByMover, Names{"Gate"});
    EXPECT_FALSE(mover);
    Frames(2);
    EXPECT_EQ(world_->ColliderCount(), 1u);
}

}  // namespace
