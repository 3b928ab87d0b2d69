/*
 * Tests sound from the file format up to the component: WAV encoding and decoding, clips declared
 * in a scene's assets, and AudioSource playback. Playback is observed through a recording device,
 * which keeps a list of the plays it was given and a count of those still sounding, and through
 * the world's "sound" trace entries. The world advances in steps of 0.1 s, and voices end
 * according to that stepped time.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClipReader.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/audio/Wav.h"
#include "engine/core/SceneLoadError.h"
#include "support/TestWorld.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::Wav;
using testing_support::TestWorld;

constexpr float kFrame = 0.1f;

// Fills the clip with interleaved samples that differ from their neighbours, so lost or swapped
// samples show up in a comparison. With 66 samples the value passes the 16-bit range at i = 50,
// where 32850 wraps to -32686; the round trip compares samples for equality, so this does not
// matter.
AudioClip Ramp(int channels, int frames) {
    AudioClip clip("ramp");
    clip.SampleRate = 8000;
    clip.Channels = channels;
    for (int i = 0; i < frames * channels; ++i)
        clip.Samples.push_back(static_cast<std::int16_t>(i * 977 - 16000));
    return clip;
}

TEST(Wav, EncodedClipsDecodeToTheSameSamples) {
    for (int channels : {1, 2}) {
        AudioClip clip = Ramp(channels, 33);
        auto decoded = Wav::Decode(Wav::Encode(clip), "back");
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->Name(), "back");
        EXPECT_EQ(decoded->Channels, channels);
        EXPECT_EQ(decoded->SampleRate, 8000);
        EXPECT_EQ(decoded->Samples, clip.Samples);
    }
}

// The cases patch or cut one valid file. They rely on the encoder writing the usual 44-byte
// header: the "WAVE" mark starts at byte 8, the format code is at 20, the channel count at 22 and
// the bits per sample at 34.
TEST(Wav, DamagedOrUnsupportedFilesAreRefusedWithAReason) {
    std::vector<std::uint8_t> good = Wav::Encode(Ramp(1, 10));
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    auto withByte = [&](std::size_t at, std::uint8_t value) {
        auto bytes = good;
        bytes[at] = value;
        return bytes;
    };
    // Ten mono samples make 20 bytes of data after the header, and cutting at 50 leaves 6 of them
    // while the chunk still announces 20.
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + 50);  // data chunk runs past the end
    // Byte 36 is where the data chunk begins, so the format is complete but no samples follow.
    std::vector<std::uint8_t> noData(good.begin(), good.begin() + 36);
    const Case cases[] = {
        {"empty", {}, "RIFF"},
        {"not wave", withByte(8, 'X'), "RIFF"},
        {"8-bit", withByte(34, 8), "16-bit"},
        {"float", withByte(20, 3), "16-bit"},
        {"no channels", withByte(22, 0), "channel"},
        {"cut", cut, "past the end"},
        {"no data", noData, "no data"},
    };
    for (const Case& bad : cases) {
        std::string why;
        EXPECT_FALSE(Wav::Decode(bad.bytes, "x", &why)) << bad.what;
        EXPECT_NE(why.find(bad.reason), std::string::npos) << bad.what << ": " << why;
    }
}

// A clip is either a generated tone or a WAV file, and the file may be given as a plain string or
// as an object. A frequency of 0 yields silence of the requested length, so its highest sample is
// 0.
TEST(ClipAssets, TonesAndWavFilesLoad) {
    TestWorld world(kFrame);
    world.Load(R"({"format": 1, "assets": {"clips": {
        "beep": {"seconds": 0.5, "frequency": 440}, "hush": {"seconds": 0.25, "frequency": 0},
        "coin": "sounds/coin.wav", "click": {"file": "sounds/click.wav"}}}, "objects": []})");
    auto beep = world.Scene().FindAsset<AudioClip>("beep");
    ASSERT_TRUE(beep);
    EXPECT_FLOAT_EQ(beep->Length(), 0.5f);
    EXPECT_NE(*std::max_element(beep->Samples.begin(), beep->Samples.end()), 0);
    auto hush = world.Scene().FindAsset<AudioClip>("hush");
    EXPECT_FLOAT_EQ(hush->Length(), 0.25f);
    EXPECT_EQ(*std::max_element(hush->Samples.begin(), hush->Samples.end()), 0);
    auto coin = world.Scene().FindAsset<AudioClip>("coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->Name(), "coin");
    EXPECT_GT(coin->Length(), 0.2f);
    EXPECT_TRUE(world.Scene().FindAsset<AudioClip>("click"));
}

// The first string of each pair is pasted in as the clip's JSON value, which is why file names
// carry their own quotes. "1.json" gets as far as being read and then fails as a WAV file, unlike
// "nope.wav", which cannot be opened.
TEST(ClipAssets, BadClipsAreLoadErrors) {
    const std::pair<const char*, const char*> cases[] = {
        {R"("nope.wav")", "cannot open"},
        {R"("../levels/sounds/coin.wav")", ".."},
        {R"("/etc/passwd")", "relative"},
        {R"("1.json")", "RIFF"},
        {R"({"seconds": 0, "frequency": 440})", "above 0"},
        {R"({"seconds": 1e9, "frequency": 440})", "between"},
        {R"({"seconds": 1, "frequency": -5})", "between"},
        {R"({"seconds": 1})", "frequency"},
        {R"({"seconds": 1, "frequency": 440, "volume": 2})", "unknown key"},
        {R"(12)", "WAV file name"},
    };
    for (const auto& [description, problem] : cases) {
        TestWorld world(kFrame);
        try {
            world.Load(std::string(R"({"format": 1, "assets": {"clips": {"c": )") + description +
                       R"(}}, "objects": []})");
            ADD_FAILURE() << "loaded " << description;
        } catch (const engine::SceneLoadError& error) {
            EXPECT_NE(std::string(error.what()).find(problem), std::string::npos)
                << description << ": " << error.what();
        }
    }
}

struct SourceFixture : ::testing::Test {
    TestWorld world{kFrame};
    // The cast is unchecked, so it depends on the test world having set up its audio system with a
    // recording device.
    engine::RecordingAudioDevice& device() {
        return static_cast<engine::RecordingAudioDevice&>(
            world.Engine().GetSystem<engine::Audio>()->Device());
    }
    // The settings are pasted in after a comma, so they must hold at least one key and must not
    // end with a comma.
    AudioSource& Load(const std::string& settings) {
        world.Load(R"({"format": 1, "assets": {"clips": {
            "long": {"seconds": 1, "frequency": 440}, "short": {"seconds": 0.3, "frequency": 880}}},
            "objects": [{"id": "s", "components": [{"type": "AudioSource", )" + settings + "}]}]}");
        return world.Get<AudioSource>("s");
    }
    std::shared_ptr<AudioClip> Clip(const char* name) {
        return world.Scene().FindAsset<AudioClip>(name);
    }
};

// The first short clip starts at 0 s and the second at 0.1 s. Each lasts 0.3 s, so one voice is
// left at 0.3 s and none at 0.4 s. The voice count in a trace entry includes the sound just
// started, hence 1 and then 2.
TEST_F(SourceFixture, OneShotsOverlapAndEndWhenTheirClipHasPlayed) {
    AudioSource& source = Load(R"("playOnAwake": false)");
    source.PlayOneShot(Clip("short"));
    world.Step();
    source.PlayOneShot(Clip("short"));
    EXPECT_EQ(source.Voices(), 2);
    world.Step(2);  // the first has played its 0.3 s
    EXPECT_EQ(source.Voices(), 1);
    world.Step();
    EXPECT_EQ(source.Voices(), 0);
    auto sounds = world.EntriesOf("sound");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0]["sound"], "short");
    EXPECT_EQ(sounds[0]["object"], "s");
    EXPECT_EQ(sounds[0]["oneShot"], true);
    EXPECT_EQ(sounds[0]["voices"], 1);
    EXPECT_EQ(sounds[1]["voices"], 2);
}

TEST_F(SourceFixture, PlayOnAwakeLoopsUntilStoppedAndPlayRestartsOnlyItsOwnVoice) {
    AudioSource& source = Load(R"("clip": "long", "loop": true, "volume": 0.5)");
    EXPECT_TRUE(source.IsPlaying());
    source.PlayOneShot(Clip("short"));
    // Three seconds are three passes of the long clip, and more than enough for the short one to
    // end.
    world.Step(30);
    EXPECT_TRUE(source.IsPlaying());  // looping
    source.PlayOneShot(Clip("short"));
    source.Play();  // replaces the looping voice, keeps the one-shot
    EXPECT_EQ(source.Voices(), 2);
    source.Stop();
    EXPECT_EQ(source.Voices(), 0);
    // The four plays are the long clip on awake, two one-shots, and the long clip again from Play.
    ASSERT_EQ(device().Plays().size(), 4u);
    EXPECT_EQ(device().Plays()[0].clip, "long");
    EXPECT_FLOAT_EQ(device().Plays()[0].volume, 0.5f);
    EXPECT_TRUE(device().Plays()[0].loop);
    EXPECT_EQ(device().PlayingCount(), 0u);
}

TEST_F(SourceFixture, ASwitchedOffSourcePlaysNothingAndSwitchingOffStopsIt) {
    AudioSource& source = Load(R"("clip": "long")");
    source.PlayOneShot(Clip("short"));
    world.Object("s").SetActive(false);
    EXPECT_EQ(device().PlayingCount(), 0u);
    source.PlayOneShot(Clip("short"));
    source.Play();
    world.Object("s").SetActive(true);  // plays on awake again
    source.SetEnabled(false);
    source.PlayOneShot(Clip("short"));
    source.PlayOneShot(nullptr);
    // Counts the long clip on awake, the first one-shot, and the long clip once more on
    // reactivation. Calls made while the object is inactive or the source disabled never reach the
    // device.
    EXPECT_EQ(device().Plays().size(), 3u);
    EXPECT_EQ(device().PlayingCount(), 0u);
    nlohmann::json state;
    source.WriteState(state);
    EXPECT_EQ(state["voices"], 0);
}

}  // namespace
