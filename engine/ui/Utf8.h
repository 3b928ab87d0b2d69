#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The code points of UTF-8 `text`. Each byte that does not start a well-formed sequence
/// (stray continuation bytes, truncated, overlong or surrogate encodings, values past
/// U+10FFFF) becomes one U+FFFD, and decoding goes on with the next byte.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
