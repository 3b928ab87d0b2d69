#include <functional>

#include "PhysicsFixture.h"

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
