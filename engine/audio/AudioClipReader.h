#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

/// Reads the "clips" asset kind of scene files:
///
///     "clips": { "coin": "sounds/coin.wav",
///                "beep": { "seconds": 0.5, "frequency": 440 } }
///
/// A string (or {"file": ...}) is a 16-bit PCM WAV file under the levels folder; an object with
/// `seconds` (above 0, at most 60) and `frequency` (0 to 20000 Hz, 0 is silence) is a sine tone
/// made at load, so test scenes need no binary files.
class AudioClipReader {
public:
    static std::shared_ptr<void> Read(const std::string& name, const Json& description,
                                      const TypeRegistry::AssetContext& context);

    /// A mono 44.1 kHz sine tone at half of full scale, with 5 ms fades at both ends so that it
    /// starts and stops without a click.
    static AudioClip Tone(const std::string& name, float seconds, float frequency);
};

}  // namespace engine
