#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

/// RIFF WAVE files of 16-bit PCM samples (mono or interleaved channels), the one sound file
/// format the engine reads. Decoding checks every size against the bytes it has, so a cut or
/// hostile file is an error, never a read past the end.
class Wav {
public:
    /// The clip the bytes hold, named `name`; nothing (and `error` says why) when they are
    /// not a 16-bit PCM WAVE file with 1 to 8 channels at 1 Hz to 384 kHz.
    static std::optional<AudioClip> Decode(const std::vector<std::uint8_t>& bytes,
                                           const std::string& name, std::string* error = nullptr);
    /// The clip as a 16-bit PCM WAVE file.
    static std::vector<std::uint8_t> Encode(const AudioClip& clip);
};

}  // namespace engine
