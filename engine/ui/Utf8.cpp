/*
 * Turns UTF-8 bytes into code points without ever rejecting the whole text. DecodeUtf8 asks
 * DecodeOne for one sequence at a time and moves on by its length, or by a single byte when the
 * answer is 0.
 */
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

/// Decodes the sequence at `text[at]`; returns its length, or 0 when it is malformed.
std::size_t DecodeOne(std::string_view text, std::size_t at, char32_t& out) {
    auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t value = 0;
    // The least value that needs this many bytes; anything lower is overlong. C0 AF decodes to
    // 0x2F, under 0x80, and is refused.
    char32_t smallest = 0;
    if (lead < 0x80) {
        out = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        return 0;
    }
    // Checked first so that the loop cannot read past the end.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        auto byte = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(byte)) return 0;
        // Six bits per byte: E2 82 AC gives 0x2, 0x82, then 0x20AC.
        value = (value << 6) | (byte & 0x3F);
    }
    bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (value < smallest || surrogate || value > 0x10FFFF) return 0;
    out = value;
    return length;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string codepoints;
    // Each code point uses up at least one byte, so this is always enough room.
    codepoints.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        char32_t value = 0;
        std::size_t length = DecodeOne(text, at, value);
        if (length == 0) {
            codepoints.push_back(kReplacement);
            at += 1;
        } else {
            codepoints.push_back(value);
            at += length;
        }
    }
    return codepoints;
}

}  // namespace engine
