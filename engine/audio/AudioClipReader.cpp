/*
 * Turns one clip description into an AudioClip: a string or a "file" object is read and decoded as
 * WAV, and an object with "seconds" and "frequency" becomes a generated sine. Read checks the
 * shape and the keys and picks the path, and the helpers check the values. Input that fails a
 * check ends in a FieldError, so a clip that is returned is complete.
 */
#include "engine/audio/AudioClipReader.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/Wav.h"
#include "engine/platform/FileAccess.h"

namespace engine {
namespace {

constexpr int kToneSampleRate = 44100;
constexpr float kMaxToneSeconds = 60.0f;
constexpr float kMaxToneFrequency = 20000.0f;

float ReadNumber(const Json& description, const char* key, float low, float high) {
    if (!description.contains(key) || !description[key].is_number()) {
        throw FieldError(std::string("a tone needs \"") + key + "\" as a number");
    }
    // Compared as a double before narrowing: 60.0000001 would round to 60 as a float and slip past
    // a limit of 60.
    double value = description[key].get<double>();
    if (!std::isfinite(value) || value < low || value > high) {
        throw FieldError(std::string("\"") + key + "\" must lie between " +
                         std::to_string(static_cast<int>(low)) + " and " +
                         std::to_string(static_cast<int>(high)));
    }
    return static_cast<float>(value);
}

std::shared_ptr<AudioClip> ReadWav(const std::string& name, const std::string& file,
                                   const TypeRegistry::AssetContext& context) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = context.files->ReadBytes(file);
    } catch (const FileAccessError& error) {
        // Only a missing file gets the "cannot open" wording; other read failures pass on the
        // error's own text.
        if (error.Kind() == FileErrorKind::Missing) {
            throw FieldError("cannot open sound file \"" + context.files->DisplayName(file) + "\"");
        }
        throw FieldError(std::string("sound file ") + error.what());
    }
    std::string why;
    std::optional<AudioClip> clip = Wav::Decode(bytes, name, &why);
    if (!clip) throw FieldError("sound file \"" + file + "\": " + why);
    return std::make_shared<AudioClip>(std::move(*clip));
}

}  // namespace

AudioClip AudioClipReader::Tone(const std::string& name, float seconds, float frequency) {
    AudioClip clip(name);
    clip.SampleRate = kToneSampleRate;
    clip.Channels = 1;
    // Rounds to whole samples: 0.5 s gives 22050, while 0.00001 s gives 0 and so an empty clip.
    auto count = static_cast<std::size_t>(std::lround(seconds * kToneSampleRate));
    clip.Samples.assign(count, 0);
    // The samples are already zero, so a frequency of 0 yields silence of the full length.
    if (frequency <= 0.0f) return clip;
    const double fade = 0.005 * kToneSampleRate;
    for (std::size_t i = 0; i < count; ++i) {
        // Distance to the nearer end, in samples. The first and last sample get gain 0; with a
        // fade of 220.5 samples, sample 110 gets about 0.5. A tone shorter than two fades never
        // reaches full gain.
        double edge = std::min<double>(static_cast<double>(i), static_cast<double>(count - 1 - i));
        double gain = std::min(1.0, edge / fade);
        double wave = std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(i) /
                               kToneSampleRate);
        clip.Samples[i] = static_cast<std::int16_t>(std::lround(0.5 * 32767.0 * gain * wave));
    }
    return clip;
}

std::shared_ptr<void> AudioClipReader::Read(const std::string& name, const Json& description,
                                            const TypeRegistry::AssetContext& context) {
    if (description.is_string()) return ReadWav(name, description.get<std::string>(), context);
    if (!description.is_object()) {
        throw FieldError("a clip is a WAV file name or {\"seconds\": s, \"frequency\": hz}");
    }
    // Unknown keys are refused first, so a misspelled key is reported itself rather than as a
    // missing one.
    for (const auto& [key, value] : description.items()) {
        if (key != "file" && key != "seconds" && key != "frequency")
            throw FieldError("unknown key \"" + key + "\" (expected file, seconds, frequency)");
    }
    if (description.contains("file")) {
        if (description.size() != 1) throw FieldError("a clip is either a \"file\" or a tone");
        if (!description["file"].is_string()) throw FieldError("\"file\" must be a string");
        return ReadWav(name, description["file"].get<std::string>(), context);
    }
    float seconds = ReadNumber(description, "seconds", 0.0f, kMaxToneSeconds);
    // The range check above includes its lower bound, so 0 passes it and has to be refused here.
    if (seconds <= 0.0f) throw FieldError("\"seconds\" must be above 0");
    float frequency = ReadNumber(description, "frequency", 0.0f, kMaxToneFrequency);
    return std::make_shared<AudioClip>(Tone(name, seconds, frequency));
}

}  // namespace engine
