/*
 * Lets a car take effect pick-ups and checks which of its effects are active afterwards. The level
 * text is put together by two helpers, and the fixture loads it into a new world for each test. A
 * taken pick-up first matters by its place: effects there with another look go off, those with the
 * same look come on, and other places keep what they had. Take calls the trigger handler and then
 * steps the world, so results are read one step after the contact.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "game/customization/CarEffectCollectable.h"
#include "game/customization/CarEffectController.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// The place goes under "type_" because "type" already names the component. The arguments are
// pasted in without escaping, so they must not hold quotes or backslashes.
std::string Effect(const std::string& id, const std::string& look, const std::string& place,
                   bool active = true) {
    return R"({"id": ")" + id + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [ {"type": "CarEffect", "Id": ")" + look + R"(", "type_": ")" +
           place + R"("} ]})";
}

std::string PickUp(const std::string& id, const std::string& look, const std::string& place,
                   bool destroy = true) {
    // Counts over the whole program, so each pick-up gets its own x: 10, 20, 30 and so on. The
    // operands of the + chain in kLevel may be evaluated in any order, so don't rely on which
    // pick-up stands where.
    static int placed = 0;
    return R"({"id": ")" + id + R"(", "position": [)" + std::to_string(10 * ++placed) +
           R"(, 0, 0], "components": [ {"type": "BoxCollider", "isTrigger": true},
        {"type": "CarEffectCollectable", "Id": ")" +
           look + R"(", "type_": ")" + place + R"(", "DestroyOnCollection": )" +
           (destroy ? "true" : "false") + "} ]}";
}

// Fire and gold trails (the gold one twice), a fire exhaust, and an ice trail switched off in
// the level; pick-ups for each case.
const std::string kLevel = R"({"objects": [
  {"id": "car", "components": [ {"type": "BoxCollider"}, {"type": "CarEffectController"} ], "children": [
    )" + Effect("fire-trail", "Fire", "Trail") +
                           "," + Effect("gold-trail", "Gold", "Trail") + "," +
                           Effect("gold-trail-2", "Gold", "Trail") + "," +
                           Effect("fire-exhaust", "Fire", "Exhaust") + "," +
                           Effect("ice-trail", "Ice", "Trail", false) + R"( ]},
  {"id": "walker", "position": [0, 0, -20], "components": [ {"type": "BoxCollider"} ]},
  )" + PickUp("take-fire-trail", "Fire", "Trail") +
                           "," + PickUp("take-gold-trail", "Gold", "Trail") + "," +
                           PickUp("take-fire-exhaust", "Fire", "Exhaust", false) + "," +
                           PickUp("take-star-exhaust", "Star", "Exhaust") + "," +
                           PickUp("take-ice-trail", "Ice", "Trail") + "]}";

class EffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Load(kLevel);
        world.Step();
    }
    // A pick-up that destroys itself is gone after the step, so it can be taken only once in a
    // test.
    void Take(const std::string& pickUp, const std::string& who = "car") {
        world.Get<game::CarEffectCollectable>(pickUp).OnTriggerEnter(
            world.Get<engine::BoxCollider>(who));
        world.Step();
    }
    bool On(const std::string& id) { return world.Object(id).ActiveSelf(); }
    TestWorld world{0.02f};
};

TEST_F(EffectTest, EffectsSwitchWithinOnePlaceAndStartOff) {
    // The level text has these four active, so finding them off shows that loading or the first
    // step switched them off. The ice trail is left out, being off in the text already.
    for (const char* id : {"fire-trail", "gold-trail", "gold-trail-2", "fire-exhaust"})
        EXPECT_FALSE(On(id)) << id;
    Take("take-fire-exhaust");
    Take("take-fire-trail");
    EXPECT_TRUE(On("fire-trail"));
    Take("take-gold-trail");
    EXPECT_FALSE(On("fire-trail"));
    EXPECT_TRUE(On("gold-trail"));
    EXPECT_TRUE(On("gold-trail-2"));  // same look and place: both come on
    EXPECT_TRUE(On("fire-exhaust"));  // another place: untouched
    EXPECT_EQ(world.Scene().FindById("take-gold-trail"), nullptr);  // collected and gone
    Take("take-star-exhaust");
    EXPECT_FALSE(On("fire-exhaust"));  // no star exhaust: the place is left empty
}

// The ice trail was off at load, so it was never gathered and never comes on.
TEST_F(EffectTest, AnEffectInactiveAtLoadIsNeverUsed) {
    // The car has five effects in the level, one of them inactive, which leaves four.
    EXPECT_EQ(world.Get<game::CarEffectController>("car").CarEffects.size(), 4u);
    Take("take-fire-trail");
    Take("take-ice-trail");
    EXPECT_FALSE(On("ice-trail"));
    // The ice pick-up finds no effect to switch on, yet it still clears the fire trail from the
    // place.
    EXPECT_FALSE(On("fire-trail"));
}

TEST_F(EffectTest, APickUpThatStaysAppliesAtEveryContactAndIgnoresOthers) {
    // The walker has a collider but no CarEffectController, so the contact must neither apply the
    // effect nor mark the pick-up as collected.
    Take("take-fire-exhaust", "walker");
    EXPECT_FALSE(On("fire-exhaust"));
    EXPECT_FALSE(world.Get<game::CarEffectCollectable>("take-fire-exhaust").IsCollected);
    Take("take-fire-exhaust");
    // Without this the exhaust would still be on from the first contact, and the second one would
    // prove nothing.
    world.Get<game::CarEffectController>("car").DeactivateAll();
    Take("take-fire-exhaust");
    EXPECT_TRUE(On("fire-exhaust"));
    EXPECT_TRUE(world.Get<game::CarEffectCollectable>("take-fire-exhaust").IsCollected);
    EXPECT_EQ(world.TimesOf("CarEffectCollectable.OnCollected").size(), 2u);
}

}  // namespace
