/*
 * Loads small JSON scenes with a coin in them and checks what a pick-up does to the score, the
 * sound log, the spawned effect and the coin itself. Level builds the scene text, Load loads it
 * and runs one frame, and Touch then calls the coin's trigger handler directly. The results are
 * read back from the ScoreManager, the world's log entries and lookups in the scene. The last test
 * builds a smaller scene of its own that has no managers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/behaviours/CoinCollectable.h"
#include "game/gameflow/ScoreManager.h"
#include "support/TestWorld.h"

using game::CoinCollectable;
using testing_support::TestWorld;

namespace {

// The coin's component list stays open until the last piece, so the effect entry can be added with
// its own leading comma. "walker" has a collider like "car" but no Car component.
std::string Level(bool destroy, bool withEffect) {
    return std::string(R"({"assets": {"clips": {"ring": {"seconds": 0.5, "frequency": 900}}}, "objects": [
      {"id": "score", "components": [ {"type": "ScoreManager"} ]},
      {"id": "sounds", "components": [ {"type": "SoundManager", "CoinSounds": {"ref": "coin-channel"}} ]},
      {"id": "coin-channel", "components": [ {"type": "AudioSource", "playOnAwake": false} ]},
      {"id": "car", "components": [ {"type": "Car"}, {"type": "BoxCollider"} ]},
      {"id": "walker", "position": [0, 0, -20], "components": [ {"type": "BoxCollider"} ]},
      {"id": "coin", "position": [10, 0, 0], "components": [ {"type": "BoxCollider", "isTrigger": true},
         {"type": "CoinCollectable", "Amount": 5, "CollectSound": "ring", "DestroyOnCollection": )") +
           (destroy ? "true" : "false") + "}" +
           (withEffect ? R"(, {"type": "EffectController", "Effect": {"template": "spark"}})"
                       : "") +
           R"( ]} ],
      "templates": [ {"id": "spark", "components": [ {"type": "ParticleSystem"} ]} ]})";
}

class CollectableTest : public ::testing::Test {
protected:
    void Load(bool destroy, bool withEffect = false) {
        world.Load(Level(destroy, withEffect));
        world.Step();
    }
    void Touch(const std::string& who) {
        // The call takes the place of a physics contact, so neither object has to move to the coin
        // at x = 10.
        world.Get<CoinCollectable>("coin").OnTriggerEnter(world.Get<engine::BoxCollider>(who));
    }
    int Score() { return world.Get<game::ScoreManager>("score").Score; }
    TestWorld world{0.02f};
};

// The coin adds its own Amount (5), not the base's (1), and the score is raised before
// OnCollected, so its handlers see the new score.
TEST_F(CollectableTest, ACoinAddsItsOwnAmountBeforeOnCollected) {
    Load(false);
    auto& coin = world.Get<CoinCollectable>("coin");
    // The qualified name is needed because the coin's own Amount hides the base field. The 5 from
    // the scene goes into the coin's field and the base keeps 1.
    EXPECT_EQ(coin.game::Collectable::Amount, 1);
    // Starting at -1 tells a handler that never ran from one that saw a score of 0.
    int seen = -1;
    coin.OnCollected.Subscribe([&] { seen = Score(); });
    Touch("car");
    EXPECT_EQ(seen, 5);
    EXPECT_TRUE(coin.IsCollected);
    Touch("car");  // stays without DestroyOnCollection: collected again
    world.Step();
    EXPECT_EQ(Score(), 10);
    EXPECT_NE(world.Scene().FindById("coin"), nullptr);
    // Each collection rings on the sound manager's pick-up channel; the two rings overlap.
    auto rings = world.EntriesOf("sound");
    // This asserts rather than expects, because the lines below index the second entry.
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_EQ(rings[1]["sound"], "ring");
    EXPECT_EQ(rings[1]["object"], "coin-channel");
    EXPECT_EQ(rings[1]["voices"], 2);
}

TEST_F(CollectableTest, ANonCarColliderCollectsNothingAndACollectedCoinIsGone) {
    Load(true, true);
    Touch("walker");
    world.Step();
    EXPECT_EQ(Score(), 0);
    EXPECT_TRUE(world.EntriesOf("sound").empty());
    EXPECT_FALSE(world.Get<CoinCollectable>("coin").IsCollected);
    Touch("car");
    EXPECT_EQ(world.Scene().FindById("coin") != nullptr, true);  // gone at the end of the frame
    world.Step();
    EXPECT_EQ(world.Scene().FindById("coin"), nullptr);
    EXPECT_EQ(Score(), 5);
    // The burst was spawned as the first reaction.
    bool spark = false;
    // In the scene text only the "spark" template has a ParticleSystem, so finding one on a live
    // object means the template was spawned.
    for (engine::SceneObject* object : world.Scene().AllObjects())
        spark |= object->GetComponent<engine::ParticleSystem>() != nullptr;
    EXPECT_TRUE(spark);
}

// Without a score manager the score step is skipped and the rest of the chain still runs.
TEST(CollectableWithoutManagers, TheChainRunsWithoutAScoreManager) {
    TestWorld world;
    world.Load(
        R"({"objects": [ {"id": "car", "components": [ {"type": "Car"}, {"type": "BoxCollider"} ]},
      {"id": "coin", "position": [10, 0, 0], "components": [ {"type": "BoxCollider", "isTrigger": true},
         {"type": "CoinCollectable"} ]} ]})");
    world.Step();
    world.Get<CoinCollectable>("coin").OnTriggerEnter(world.Get<engine::BoxCollider>("car"));
    world.Step();
    // The scene does not set DestroyOnCollection, so this also pins its default: the coin is
    // removed.
    EXPECT_EQ(world.Scene().FindById("coin"), nullptr);
}

}  // namespace
