/*
 * Brings part pick-ups into contact with the slots of a car and checks which are taken, where they
 * fly and what they leave behind. A taken part locks and scores for its color id at once, then is
 * handed to the slot's initial target, which sends it on to the final one. There it is destroyed,
 * and the slot's visible part ends with its mesh and color. Contacts are made by calling the
 * pick-up's trigger handler directly, so locks and points can be read straight away, while flight
 * and destruction need the world to step.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/customization/CarPartCollectable.h"
#include "game/customization/CarPartController.h"
#include "game/customization/CarPartManager.h"
#include "game/customization/SelectionManager.h"
#include "game/gameflow/GameManager.h"
#include "support/TestWorld.h"

using game::CarPartCollectable;
using game::CarPartManager;
using testing_support::TestWorld;

namespace {

// A car with a Tail slot (initial target, final target, visible part) and a Top slot without an
// initial target; Tail pick-ups in red (id 1) and green (id 2), a Top pick-up that names Tail.
std::string Level() {
    // The related kinds are inserted as they are and must already be a JSON array, whereas id,
    // kind and mesh get their quotes here.
    auto pickUp = [](const std::string& id, const std::string& kind, const std::string& mesh,
                     int color, const std::string& related, int x) {
        return R"({"id": ")" + id + R"(", "position": [)" + std::to_string(x) +
               R"(, 0, 10], "components": [
            {"type": "CarPartCollectable", "type_": ")" +
               kind + R"(", "RelatedTypes": )" + related + R"(},
            {"type": "MeshFilter", "mesh": ")" +
               mesh + R"("}, {"type": "MeshRenderer", "materials": ["Part"]},
            {"type": "MaterialsSelectionColorIdSetter", "Id": )" +
               std::to_string(color) + R"(},
            {"type": "BoxCollider", "isTrigger": true} ]})";
    };
    // The materials start out white and black and each pick-up has its own mesh, so the look found
    // on the slot at the end tells which part supplied it. The tail's two targets are chained: the
    // upper one at height 3 passes the part to the lower one at height 1, which destroys it.
    return R"({"assets": {"materials": {"Part": {"color": [1, 1, 1, 1]}, "Body": {"color": [0, 0, 0, 1]}},
                 "clips": {"cheer": {"seconds": 0.5, "frequency": 600}}},
      "objects": [
      {"id": "sounds", "components": [ {"type": "AudioSource", "playOnAwake": false},
          {"type": "SoundManager", "Wow": ["cheer"]} ]},
      {"id": "gm", "components": [ {"type": "GameManager"} ]},
      {"id": "sm", "components": [ {"type": "SelectionManager", "SelectionColors": [
          {"Id": 1, "color": [1, 0, 0, 1]}, {"Id": 2, "color": [0, 1, 0, 1]}]} ]},
      {"id": "parts", "components": [ {"type": "CarPartManager"} ]},
      {"id": "car", "components": [ {"type": "Car"} ], "children": [
        {"id": "tail-slot", "components": [ {"type": "CarPartController", "type_": "Tail",
            "InitialCarPartPosition": {"ref": "tail-initial"}, "FinalCarPartPosition": {"ref": "tail-final"},
            "ChangingMeshRenderer": {"ref": "tail-look"}}, {"type": "BoxCollider"} ]},
        {"id": "top-slot", "components": [ {"type": "CarPartController", "type_": "Top"}, {"type": "BoxCollider"} ]},
        {"id": "tail-initial", "position": [0, 3, -1], "components": [ {"type": "ObjectComeToThis",
            "Speed": [0.5, 0.5, 0.5], "Offset": 0.3, "StartGoingToThisAfterReaching": {"ref": "tail-final"}} ]},
        {"id": "tail-final", "position": [0, 1, -1], "components": [ {"type": "ObjectComeToThis",
            "Speed": [0.5, 0.5, 0.5], "Offset": 0.3, "DestroyOtherOnReached": true} ]},
        {"id": "tail-look", "position": [0, 1, -1], "components": [
            {"type": "MeshFilter", "mesh": "cube"}, {"type": "MeshRenderer", "materials": ["Body"]} ]} ]},
      )" + pickUp("p1", "Tail", "sphere", 1, "[]", 0) +
           "," + pickUp("p2", "Tail", "cylinder", 2, "[]", 5) + "," +
           pickUp("p3", "Top", "cone", 1, R"(["Tail"])", -5) + "]}";
}

class CarPartTest : public ::testing::Test {
protected:
    // A step runs between loading and the start event, giving the components a frame to start
    // before the event reaches them.
    void SetUp() override {
        world.Load(Level());
        world.Step();
        world.Get<game::GameManager>("gm").OnGameStarted.Raise();  // pick-ups show their colors
    }
    // Passes the slot's collider to the pick-up's handler without involving physics, so the
    // distance between the two objects does not matter.
    void Touch(const std::string& pickUp, const std::string& slot) {
        world.Get<CarPartCollectable>(pickUp).OnTriggerEnter(world.Get<engine::BoxCollider>(slot));
    }
    game::SelectionManager& Selection() { return world.Get<game::SelectionManager>("sm"); }
    TestWorld world{0.02f};
};

// P2 collected while P1 flies: P1 is destroyed in flight, P2 flies on and its look ends on the
// slot; both points stay.
TEST_F(CarPartTest, ASecondPartOfTheKindDisplacesTheFirstInFlightAndGivesTheLook) {
    Touch("p1", "tail-slot");
    // Three frames are only 0.06 s, which leaves the first part still under way when the second
    // one arrives.
    world.Step(3);
    ASSERT_NE(world.Scene().FindById("p1"), nullptr);  // still flying
    EXPECT_TRUE(world.Get<CarPartCollectable>("p1").IsLocked());
    Touch("p2", "tail-slot");
    // The displaced part is looked for only after a step, once its destruction has had a frame to
    // take effect.
    world.Step();
    EXPECT_EQ(world.Scene().FindById("p1"), nullptr);
    auto& slot = world.Get<game::CarPartController>("tail-slot");
    // The slot and its initial target must both have switched to the second part; a target still
    // holding the first would be steering a destroyed object.
    EXPECT_EQ(slot.Other.Get(), &world.Get<CarPartCollectable>("p2"));
    EXPECT_EQ(world.Get<game::ObjectComeToThis>("tail-initial").OtherObject.Get(),
              &world.Object("p2"));

    // Two seconds leave time for both legs of the flight, to the initial target and then to the
    // final one.
    world.RunFor(2.0f);
    EXPECT_EQ(world.Scene().FindById("p2"), nullptr);  // destroyed on arrival
    auto& look = world.Get<engine::MeshRenderer>("tail-look");
    EXPECT_EQ(world.Get<engine::MeshFilter>("tail-look").GetSharedMesh()->Name(), "Cylinder");
    // Green is the color of id 2. Red would mean that the displaced part gave the look, black that
    // the slot was never changed.
    EXPECT_EQ(look.GetSharedMaterial()->Color(), (engine::Rgba{0, 1, 0, 1}));
    // Points are given on contact and not on arrival, so the first part keeps its point although
    // it never reached the slot.
    EXPECT_EQ(Selection().GetSelection(1)->Score, 1);
    EXPECT_EQ(Selection().GetSelection(2)->Score, 1);
    // Both dead entries are purged at the next use.
    world.Get<CarPartManager>("parts").AddToExistingCarPartTypes(game::Enums::CarPartType::Tail);
    EXPECT_TRUE(world.Get<CarPartManager>("parts").CollectedCarParts.size() <= 1u);
}

// Kinds match exactly: RelatedTypes never widens the match, and a slot that can send a part
// nowhere takes nothing (so nothing is displaced for it).
TEST_F(CarPartTest, APartOfAnotherKindOrASlotWithoutTargetsTakesNothing) {
    Touch("p1", "tail-slot");
    // This pick-up is a Top that lists Tail among its related kinds. If that list counted as a
    // match, it would lock here and displace the part in flight.
    Touch("p3", "tail-slot");
    world.Step();
    EXPECT_FALSE(world.Get<CarPartCollectable>("p3").IsLocked());
    ASSERT_NE(world.Scene().FindById("p1"), nullptr);
    // Here the kinds do match, but the slot has neither an initial nor a final target, so the part
    // must stay free.
    Touch("p3", "top-slot");
    world.Step();
    EXPECT_FALSE(world.Get<CarPartCollectable>("p3").IsLocked());
    ASSERT_NE(world.Scene().FindById("p1"), nullptr);
    // The refused pick-up also carries color id 1, so taking it by mistake in either contact would
    // raise this score to 2.
    EXPECT_EQ(Selection().GetSelection(1)->Score, 1);  // p1's point only
}

TEST_F(CarPartTest, ALockedPartIgnoresContactsAndSlotsRegisterTheirKinds) {
    Touch("p1", "tail-slot");
    // No step separates the two contacts, so the lock has to be in force as soon as the first one
    // returns.
    Touch("p1", "tail-slot");
    EXPECT_EQ(Selection().GetSelection(1)->Score, 1);
    auto cheers = world.EntriesOf("sound");  // one cheer, for the one collection
    ASSERT_EQ(cheers.size(), 1u);
    EXPECT_EQ(cheers[0]["sound"], "cheer");
    EXPECT_EQ(cheers[0]["object"], "sounds");
    auto& parts = world.Get<CarPartManager>("parts");
    EXPECT_TRUE(parts.IsCarPartTypeExist(game::Enums::CarPartType::Tail));
    // No Top part was collected in this test, so the kind is known from its slot and not from a
    // collection. Glasses has no slot in the scene and stays unknown.
    EXPECT_TRUE(parts.IsCarPartTypeExist(game::Enums::CarPartType::Top));
    EXPECT_FALSE(parts.IsCarPartTypeExist(game::Enums::CarPartType::Glasses));
    // A collected part stays a root object during its flight and is not attached to the slot.
    EXPECT_EQ(world.Object("p1").Parent(), nullptr);
}

}  // namespace
