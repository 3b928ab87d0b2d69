/*
 * Converts between WAVE bytes and an AudioClip. Decode first walks the chunk list and only notes
 * where the format and data chunks lie, then validates the format fields, and copies samples last.
 * Encode writes a fixed 44-byte header followed by the samples. Both use the small helpers for
 * little-endian numbers, so neither depends on the byte order of the host.
 */
#include "engine/audio/Wav.h"

#include <cstring>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 8;
constexpr std::uint32_t kMaxSampleRate = 384000;

// Assembles the number from single bytes, so the address needs no alignment. Each byte is widened
// to unsigned first; otherwise a top byte of 0x80 or more would be shifted into the sign bit of an
// int. The caller must have checked that four bytes are there.
std::uint32_t Read32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

std::uint16_t Read16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

std::optional<AudioClip> Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace

std::optional<AudioClip> Wav::Decode(const std::vector<std::uint8_t>& bytes,
                                     const std::string& name, std::string* error) {
    // Twelve bytes cover the RIFF tag, its size field and the WAVE tag. The size field is not
    // compared with the real length.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return Fail(error, "not a RIFF WAVE file");
    }
    const std::uint8_t* fmt = nullptr;
    std::uint32_t fmtSize = 0;
    const std::uint8_t* data = nullptr;
    std::uint32_t dataSize = 0;
    std::size_t at = 12;
    // Needs a whole 8-byte chunk header; up to 7 stray bytes at the end are ignored.
    while (at + 8 <= bytes.size()) {
        std::uint32_t size = Read32(bytes.data() + at + 4);
        std::size_t body = at + 8;
        // The loop condition guarantees body <= bytes.size(), so this subtraction cannot wrap,
        // whereas adding a huge size to body could where size_t has 32 bits.
        if (size > bytes.size() - body) return Fail(error, "a chunk runs past the end of the file");
        // Chunks may come in either order, others are skipped, and a repeated tag replaces the
        // earlier one.
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
            fmt = bytes.data() + body;
            fmtSize = size;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            data = bytes.data() + body;
            dataSize = size;
        }
        // A 5-byte chunk with its body at 20 puts the next header at 26.
        at = body + size + (size & 1u);  // chunks are padded to an even size
    }
    if (!fmt || fmtSize < 16) return Fail(error, "no format chunk");
    if (!data) return Fail(error, "no data chunk");
    std::uint16_t format = Read16(fmt);
    // The extensible format keeps the actual format code in the first two bytes of its sub-format
    // field, at offset 24, so the chunk must have at least 26 bytes.
    if (format == kFormatExtensible && fmtSize >= 26) format = Read16(fmt + 24);
    std::uint16_t channels = Read16(fmt + 2);
    std::uint32_t sampleRate = Read32(fmt + 4);
    std::uint16_t bits = Read16(fmt + 14);
    if (format != kFormatPcm || bits != 16) return Fail(error, "not 16-bit PCM samples");
    // Refusing 0 channels also protects the frame division below.
    if (channels < 1 || channels > kMaxChannels) return Fail(error, "unsupported channel count");
    if (sampleRate < 1 || sampleRate > kMaxSampleRate) return Fail(error, "unsupported sample rate");

    AudioClip clip(name);
    clip.SampleRate = static_cast<int>(sampleRate);
    clip.Channels = channels;
    // With 2 channels, 10 data bytes make 10 / 4 = 2 frames, so 4 samples are kept and 2 bytes
    // ignored.
    std::size_t frames = dataSize / (2u * channels);  // a cut last frame is dropped
    clip.Samples.resize(frames * channels);
    for (std::size_t i = 0; i < clip.Samples.size(); ++i)
        clip.Samples[i] = static_cast<std::int16_t>(Read16(data + 2 * i));
    return clip;
}

std::vector<std::uint8_t> Wav::Encode(const AudioClip& clip) {
    auto channels = static_cast<std::uint16_t>(clip.Channels);
    auto rate = static_cast<std::uint32_t>(clip.SampleRate);
    auto dataSize = static_cast<std::uint32_t>(clip.Samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataSize);
    const char* riff = "RIFF";
    out.insert(out.end(), riff, riff + 4);
    // The RIFF size counts what follows this field: the 44 header bytes less the first 8, plus the
    // samples.
    Put32(out, 36 + dataSize);
    const char* head = "WAVEfmt ";
    out.insert(out.end(), head, head + 8);
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, channels);
    Put32(out, rate);
    // Bytes per second, then bytes per frame: 88200 and 2 for mono at 44100 Hz.
    Put32(out, rate * channels * 2);
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    const char* dataTag = "data";
    out.insert(out.end(), dataTag, dataTag + 4);
    Put32(out, dataSize);
    for (std::int16_t sample : clip.Samples) Put16(out, static_cast<std::uint16_t>(sample));
    return out;
}

}  // namespace engine
