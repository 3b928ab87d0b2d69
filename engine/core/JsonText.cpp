#include "engine/core/JsonText.h"

#include <cstdio>

namespace engine {
namespace {

constexpr std::size_t kExcerptLength = 80;
constexpr std::size_t kExcerptItems = 4;

/// Builds the value as the library's own parser does, refusing nesting deeper than
/// kMaxJsonDepth as soon as it is opened.
class DepthLimitedBuilder {
public:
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
    void Enter() {
        if (++depth_ > kMaxJsonDepth) {
            throw JsonTextError("arrays and objects nested deeper than " +
                                std::to_string(kMaxJsonDepth) + " levels");
        }
    }

    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    int depth_ = 0;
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
    DepthLimitedBuilder builder(result);
    try {
        Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const Json::exception& error) {
        throw JsonTextError(OneLine(LibraryMessage(error), 200));
    }
    return result;
}

std::string OneLine(std::string_view text, std::size_t limit) {
    std::string out;
    out.reserve(std::min(text.size(), limit) + 3);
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
    return "\"" + OneLine(text, kExcerptLength - 2) + "\"";
}

std::string Excerpt(const Json& value) {
    if (!value.is_array() && !value.is_object()) return ShallowExcerpt(value);
    bool isArray = value.is_array();
    std::string out = isArray ? "[" : "{";
    std::size_t shown = 0;
    for (auto item = value.begin(); item != value.end(); ++item) {
        if (shown > 0) out += ", ";
        if (shown == kExcerptItems || out.size() > kExcerptLength) {
            out += "...";
            break;
        }
        if (!isArray) out += Quoted(item.key()) + ": ";
        out += ShallowExcerpt(*item);
        ++shown;
    }
    out += isArray ? "]" : "}";
    return OneLine(out, kExcerptLength);
}

}  // namespace engine
