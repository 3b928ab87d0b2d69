/*
 * Checks which clips the sound manager plays, on which audio source, and how they overlap. Load
 * builds a scene with the manager and two other sources, and Plays reads the clips that reached
 * the recording audio device. Overlap is measured by the number of voices on a source. The random
 * choice of a cheer uses the shared generator, so one test also checks how far that generator has
 * advanced.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/services/Random.h"
#include "game/presentation/SoundManager.h"
#include "support/TestWorld.h"

namespace {

using game::SoundManager;
using testing_support::TestWorld;

struct SoundFixture : ::testing::Test {
    TestWorld world{0.1f};

    /// A sound manager "sm" with `wow` as its Wow list and `ownSource` deciding whether its
    /// object has an audio source; "coins" carries the pick-up source.
    SoundManager& Load(const std::string& wow, bool ownSource = true) {
        // The fragment carries its own trailing comma, so the component list stays valid JSON with
        // or without it.
        std::string own = ownSource ? R"({"type": "AudioSource", "playOnAwake": false}, )" : "";
        world.Load(R"({"format": 1, "assets": {"clips": {
            "a": {"seconds": 1, "frequency": 300}, "b": {"seconds": 1, "frequency": 400},
            "c": {"seconds": 1, "frequency": 500}, "coin": {"seconds": 0.5, "frequency": 900}}},
          "objects": [
            {"id": "coins", "components": [{"type": "AudioSource", "playOnAwake": false}]},
            {"id": "elsewhere", "components": [{"type": "AudioSource", "playOnAwake": false}]},
            {"id": "sm", "components": [)" + own + R"({"type": "SoundManager", "Wow": )" + wow +
                   R"(, "OneShot": {"ref": "elsewhere"}, "CoinSounds": {"ref": "coins"}}]}]})");
        return world.Get<SoundManager>("sm");
    }
    const std::vector<engine::RecordingAudioDevice::Play>& Plays() {
        auto& device = world.Engine().GetSystem<engine::Audio>()->Device();
        // The cast is unchecked: it holds as long as the test world's audio system runs on a
        // RecordingAudioDevice.
        return static_cast<engine::RecordingAudioDevice&>(device).Plays();
    }
};

TEST_F(SoundFixture, PlayWowPicksEachCheerWithEqualChance) {
    SoundManager& sounds = Load(R"(["a", "b", "c"])");
    constexpr int kCalls = 3000;
    for (int i = 0; i < kCalls; ++i) sounds.PlayWow();
    std::map<std::string, int> counts;
    for (const auto& play : Plays()) ++counts[play.clip];
    ASSERT_EQ(counts.size(), 3u);
    // A band of 100 around 1000 is nearly four standard deviations, wide enough for chance but
    // narrow enough to catch a cheer that is favoured or left out.
    for (const auto& [clip, count] : counts) {
        // Binomial(3000, 1/3): a standard deviation of about 26.
        EXPECT_NEAR(count, kCalls / 3, 100) << clip;
    }
    // Each cheer is a one-shot on the manager's own source: they overlap.
    EXPECT_EQ(world.Get<engine::AudioSource>("sm").Voices(), kCalls);
}

TEST_F(SoundFixture, AnEmptyWowListPlaysAndDrawsNothing) {
    SoundManager& sounds = Load("[]");
    // Seeding, drawing once and seeding again gives the number the generator must produce next. If
    // PlayWow drew from it, the later draw would be the second number of the sequence.
    engine::Random::Shared().Seed(7);
    int expected = engine::Random::Shared().Range(0, 1000000);
    engine::Random::Shared().Seed(7);
    sounds.PlayWow();
    EXPECT_EQ(engine::Random::Shared().Range(0, 1000000), expected);
    EXPECT_TRUE(Plays().empty());
}

TEST_F(SoundFixture, WithoutItsOwnSourceTheManagerPlaysNoOneShotsEvenWhenTheSceneSetOne) {
    SoundManager& sounds = Load(R"(["a"])", false);
    // The scene did point OneShot at "elsewhere", but the manager ends up with its own object's
    // source, and here there is none.
    EXPECT_FALSE(sounds.OneShot);
    sounds.PlayWow();
    sounds.PlayOneShot(world.Scene().FindAsset<engine::AudioClip>("a"));
    EXPECT_TRUE(Plays().empty());
    // Coin sounds use a separate source, so they still work without the manager's own.
    sounds.PlayCoinSounds(world.Scene().FindAsset<engine::AudioClip>("coin"));
    EXPECT_EQ(Plays().size(), 1u);
}

TEST_F(SoundFixture, TwoQuickCoinSoundsOverlapOnTheCoinSource) {
    SoundManager& sounds = Load("[]");
    auto coin = world.Scene().FindAsset<engine::AudioClip>("coin");
    sounds.PlayCoinSounds(coin);
    // One frame is 0.1 seconds and the coin clip lasts 0.5, so the first sound is still playing
    // when the second starts.
    world.Step();
    sounds.PlayCoinSounds(coin);
    // A null clip adds no voice and no trace entry, so both counts stay at two.
    sounds.PlayCoinSounds(nullptr);
    EXPECT_EQ(world.Get<engine::AudioSource>("coins").Voices(), 2);
    auto started = world.EntriesOf("sound");
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1]["object"], "coins");
    EXPECT_EQ(started[1]["voices"], 2);
}

}  // namespace
