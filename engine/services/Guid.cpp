/*
 * Fills sixteen bytes from two 64-bit draws, stamps the version and variant bits, and prints them
 * as hex.
 */
#include "engine/services/Guid.h"

namespace engine {

Guid Guid::New(Random& random) {
    Guid guid;
    for (int half = 0; half < 2; ++half) {
        std::uint64_t bits = random.NextBits();
        // Most significant byte first: i = 0 shifts by 56 and i = 7 by 0, so the result does not
        // depend on the machine's byte order.
        for (int i = 0; i < 8; ++i) {
            guid.bytes_[half * 8 + i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
        }
    }
    // The low four random bits stay: 0xAB becomes 0x4B.
    guid.bytes_[6] = static_cast<std::uint8_t>((guid.bytes_[6] & 0x0F) | 0x40);  // version 4
    guid.bytes_[8] = static_cast<std::uint8_t>((guid.bytes_[8] & 0x3F) | 0x80);  // RFC variant
    return guid;
}

std::string Guid::ToString() const {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(kHex[bytes_[i] >> 4]);
        text.push_back(kHex[bytes_[i] & 0x0F]);
    }
    return text;
}

}  // namespace engine
