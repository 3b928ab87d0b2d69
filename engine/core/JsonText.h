#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

/// Text that is not JSON the engine accepts: bad syntax, a number beyond the range of a
/// double (`1e400`), or arrays and objects nested deeper than kMaxJsonDepth. The message is
/// one bounded line, ready to be prefixed with the file name.
class JsonTextError : public std::runtime_error {
public:
    explicit JsonTextError(const std::string& message) : std::runtime_error(message) {}
};

/// Deepest nesting of arrays and objects that ParseJsonText accepts. Scene files need about
/// two levels per level of object hierarchy; the limit keeps every recursive walk of a parsed
/// value (copy, compare, dump) far from the end of the stack.
inline constexpr int kMaxJsonDepth = 512;

/// Parses JSON text. Throws JsonTextError, never a JSON library exception; a value nested too
/// deep is refused while it is read, before it is built.
Json ParseJsonText(std::string_view text);

/// Makes text from a file safe to show in one line of an error message: control characters
/// and bytes outside ASCII become escapes, and text longer than `limit` is cut with "...".
std::string OneLine(std::string_view text, std::size_t limit = 1000);

/// A string from a file as a short quoted excerpt for error messages: "abc".
std::string Quoted(std::string_view text);

/// A short single-line excerpt of a value for error messages: scalars as written, arrays and
/// objects shallowly (their own arrays and objects as [...] and {...}). Never recursive, so
/// a deeply nested value cannot exhaust the stack while the message is built.
std::string Excerpt(const Json& value);

}  // namespace engine
