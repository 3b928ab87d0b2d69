#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A sound: mono or interleaved 16-bit samples at a sample rate. Shared by the audio sources
/// that play it; scene files name clips under "assets" -> "clips".
class AudioClip {
public:
    static constexpr const char* kAssetKind = "clips";

    AudioClip() = default;
    explicit AudioClip(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    int SampleRate = 44100;
    int Channels = 1;
    std::vector<std::int16_t> Samples;

    /// Length in seconds.
    float Length() const {
        return Channels > 0 && SampleRate > 0
                   ? static_cast<float>(Samples.size()) / static_cast<float>(Channels * SampleRate)
                   : 0.0f;
    }

private:
    std::string name_;
};

}  // namespace engine
