/*
 * Turns JSON text into a Json and turns values or raw text into short one-line pieces for
 * messages. ParseJsonText tries QuickReader first; when that gives up, its partial result is
 * dropped and the library's parser reads the text from the start through DepthLimitedBuilder. Both
 * paths apply the same depth limit. Excerpt and Quoted build on OneLine, which escapes and
 * shortens, and parse errors pass through it too.
 */
#include "engine/core/JsonText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <system_error>

namespace engine {
namespace {

constexpr std::size_t kExcerptLength = 80;
constexpr std::size_t kExcerptItems = 4;

/// Builds the value as the library's own parser does, refusing nesting deeper than
/// kMaxJsonDepth as soon as it is opened.
class DepthLimitedBuilder {
public:
    // With true, the library's builder throws on a parse error instead of returning false, and
    // ParseJsonText relies on that.
    explicit DepthLimitedBuilder(Json& result) : dom_(result, true) {}

    bool null() { return dom_.null(); }
    bool boolean(bool value) { return dom_.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return dom_.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return dom_.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return dom_.number_float(value, text);
    }
    bool string(Json::string_t& value) { return dom_.string(value); }
    bool binary(Json::binary_t& value) { return dom_.binary(value); }
    bool key(Json::string_t& value) { return dom_.key(value); }
    bool start_object(std::size_t size) {
        Enter();
        return dom_.start_object(size);
    }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t size) {
        Enter();
        return dom_.start_array(size);
    }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) {
        return dom_.parse_error(position, token, error);
    }

private:
    // Counts the container being opened before the check, so exactly kMaxJsonDepth levels pass and
    // one more throws. The end callbacks count back down, so siblings do not add up.
    void Enter() {
        if (++depth_ > kMaxJsonDepth) {
            throw JsonTextError("arrays and objects nested deeper than " +
                                std::to_string(kMaxJsonDepth) + " levels");
        }
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    int depth_ = 0;
};

/// Reads the plain JSON that scene files are made of straight into a Json, several times
/// faster than the library's parser: ASCII strings without escapes, numbers, literals, arrays
/// and objects. It gives up (returns false) on anything else - an escape, a byte beyond
/// ASCII, any syntax error, a number beyond a double, nesting deeper than kMaxJsonDepth - and
/// the library's parser then reads the whole text, so every error and every unusual value
/// comes out exactly as the library makes it. What it does read, it reads as the library
/// does: non-negative integers unsigned, negative ones signed, integers too big for 64 bits
/// and every number with a fraction or exponent as doubles, the last of repeated keys kept.
class QuickReader {
public:
    // Keeps pointers into the text rather than a copy, so the text must outlive the reader.
    explicit QuickReader(std::string_view text)
        : at_(text.data()), end_(text.data() + text.size()) {}

    // On false, `out` may hold a half-built value that the caller must discard. The final check
    // refuses leftovers: "1 2" stops at the 2.
    bool Read(Json& out) {
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        return at_ == end_;
    }

private:
    void SkipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }

    bool Take(char c) {
        if (at_ == end_ || *at_ != c) return false;
        ++at_;
        return true;
    }

    // The length is compared first so that the view never reaches past the end of the text.
    // Letters following the word, as in "truex", stay unread and fail in the caller.
    bool Literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - at_) < word.size() ||
            std::string_view(at_, word.size()) != word) {
            return false;
        }
        at_ += word.size();
        return true;
    }

    // Expects leading whitespace to be skipped already. `depth` counts the containers open around
    // this value, so an outermost array gets 1. Anything that starts no other kind of value goes
    // to Number, which refuses what is not a number.
    bool Value(Json& out, int depth) {
        if (at_ == end_) return false;
        switch (*at_) {
            case '{':
                return Object(out, depth + 1);
            case '[':
                return Array(out, depth + 1);
            case '"': {
                std::string_view text;
                if (!String(text)) return false;
                out = std::string(text);
                return true;
            }
            case 't':
                out = true;
                return Literal("true");
            case 'f':
                out = false;
                return Literal("false");
            case 'n':
                out = nullptr;
                return Literal("null");
            default:
                return Number(out);
        }
    }

    bool Object(Json& out, int depth) {
        if (depth > kMaxJsonDepth) return false;
        ++at_;
        out = Json::object();
        auto& members = out.get_ref<Json::object_t&>();
        SkipSpace();
        if (Take('}')) return true;
        while (true) {
            std::string_view key;
            if (!String(key)) return false;
            SkipSpace();
            if (!Take(':')) return false;
            SkipSpace();
            // A repeated key yields the same slot, and Value assigns over it before filling it:
            // {"a":{"x":1},"a":{"y":2}} keeps only y.
            Json& slot = members[std::string(key)];
            if (!Value(slot, depth)) return false;
            SkipSpace();
            if (Take('}')) return true;
            // After a comma the loop demands another key, so a trailing comma as in {"a":1,} makes
            // String fail on the brace.
            if (!Take(',')) return false;
            SkipSpace();
        }
    }

    bool Array(Json& out, int depth) {
        if (depth > kMaxJsonDepth) return false;
        ++at_;
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        SkipSpace();
        if (Take(']')) return true;
        while (true) {
            // The new element is filled in place. Its reference stays valid because nothing is
            // added to this array until Value returns; nested arrays grow their own storage.
            if (!Value(items.emplace_back(), depth)) return false;
            SkipSpace();
            if (Take(']')) return true;
            if (!Take(',')) return false;
            SkipSpace();
        }
    }

    /// A string without escapes, control characters or bytes beyond ASCII.
    bool String(std::string_view& out) {
        if (!Take('"')) return false;
        const char* start = at_;
        while (at_ != end_) {
            // Unsigned, so bytes beyond ASCII compare as 128 to 255 even where char is signed.
            auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                out = std::string_view(start, static_cast<std::size_t>(at_ - start));
                ++at_;
                return true;
            }
            if (c == '\\' || c < 0x20 || c >= 0x80) return false;
            ++at_;
        }
        return false;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    bool Digits() {
        if (at_ == end_ || !IsDigit(*at_)) return false;
        while (at_ != end_ && IsDigit(*at_)) ++at_;
        return true;
    }

    // Walks the JSON grammar first to find where the number ends and whether it is whole, then
    // converts exactly that span. The walk is what refuses forms such as "1." or "-".
    bool Number(Json& out) {
        const char* start = at_;
        bool negative = Take('-');
        if (at_ == end_) return false;
        // A leading zero stands alone: "012" ends after the 0, and the caller then fails on the 1.
        if (*at_ == '0') {
            ++at_;
        } else if (!Digits()) {
            return false;
        }
        bool whole = true;
        if (Take('.')) {
            whole = false;
            if (!Digits()) return false;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            whole = false;
            ++at_;
            if (!Take('+')) Take('-');
            if (!Digits()) return false;
        }
        if (whole) {
            if (negative) {
                std::int64_t value = 0;
                auto [end, error] = std::from_chars(start, at_, value);
                if (error == std::errc() && end == at_) {
                    out = static_cast<Json::number_integer_t>(value);
                    return true;
                }
            } else {
                std::uint64_t value = 0;
                // 18446744073709551615 still fits here; one more is reported as out of range and
                // falls through to the double below.
                auto [end, error] = std::from_chars(start, at_, value);
                if (error == std::errc() && end == at_) {
                    out = static_cast<Json::number_unsigned_t>(value);
                    return true;
                }
            }
            // Beyond 64 bits: a double, as the library reads it.
        }
        double value = 0.0;
        auto [end, error] = std::from_chars(start, at_, value);
        // A value such as 1e400 is out of range for a double and is left to the library, which
        // reports it.
        if (error != std::errc() || end != at_ || !std::isfinite(value)) return false;
        out = static_cast<Json::number_float_t>(value);
        return true;
    }

    const char* at_;
    const char* end_;
};

/// The library's message without its "[json.exception.parse_error.101] " prefix.
std::string LibraryMessage(const Json::exception& error) {
    std::string_view message = error.what();
    if (!message.empty() && message.front() == '[') {
        std::size_t end = message.find("] ");
        if (end != std::string_view::npos) message.remove_prefix(end + 2);
    }
    return std::string(message);
}

// Shows a nested container only as a marker, so an excerpt stays one level deep however large the
// value is. Strings go through Quoted because dump() throws on invalid UTF-8.
std::string ShallowExcerpt(const Json& value) {
    if (value.is_array()) return value.empty() ? "[]" : "[...]";
    if (value.is_object()) return value.empty() ? "{}" : "{...}";
    if (value.is_string()) return Quoted(value.get_ref<const std::string&>());
    if (value.is_binary()) return "<binary>";
    return value.dump();  // null, boolean or number: never nested
}

}  // namespace

Json ParseJsonText(std::string_view text) {
    Json result;
    if (QuickReader(text).Read(result)) return result;
    result = Json();  // given up: the library reads it all again, and reports what is wrong
    DepthLimitedBuilder builder(result);
    try {
        // The returned flag needs no check, since syntax errors arrive as exceptions.
        Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const Json::exception& error) {
        throw JsonTextError(OneLine(LibraryMessage(error), 200));
    }
    return result;
}

// The limit is tested on the output before each input byte, so text of exactly `limit` plain
// characters gets no dots. An escape is never split and may run past the limit: at 79 of 80, a
// byte 0x01 adds four characters and gives 83. Dots follow only if more text remains.
std::string OneLine(std::string_view text, std::size_t limit) {
    std::string out;
    out.reserve(std::min(text.size(), limit) + 3);
    // Unsigned keeps a byte such as 0xc3 at two hex digits; a negative char would be widened and
    // print more.
    for (unsigned char c : text) {
        if (out.size() >= limit) {
            out += "...";
            break;
        }
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c >= 0x7f) {
            // Room for the backslash, the x, two digits and the terminating null.
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string Quoted(std::string_view text) {
    // Two less than the limit leaves room for the quotes: 78 plain characters come out as exactly
    // 80.
    return "\"" + OneLine(text, kExcerptLength - 2) + "\"";
}

std::string Excerpt(const Json& value) {
    if (!value.is_array() && !value.is_object()) return ShallowExcerpt(value);
    bool isArray = value.is_array();
    std::string out = isArray ? "[" : "{";
    std::size_t shown = 0;
    for (auto item = value.begin(); item != value.end(); ++item) {
        if (shown > 0) out += ", ";
        // Tested after the separator is added, so [1,2,3,4,5] becomes "[1, 2, 3, 4, ...]", while
        // four items show no dots.
        if (shown == kExcerptItems || out.size() > kExcerptLength) {
            out += "...";
            break;
        }
        // Only objects have keys; key() on an array's iterator throws.
        if (!isArray) out += Quoted(item.key()) + ": ";
        out += ShallowExcerpt(*item);
        ++shown;
    }
    out += isArray ? "]" : "}";
    // One long item can still overshoot the check in the loop, so the whole is cut here. The
    // pieces are already escaped and pass through unchanged otherwise.
    return OneLine(out, kExcerptLength);
}

}  // namespace engine
