/*
 * Reads a timed input script from a file, a text or a JSON array and turns it into two
 * time-ordered lists, touches and calls. Load and Parse both end in FromJson, which checks each
 * entry by itself and then hands the touches to OrderAndCheckFingers for the checks that depend on
 * earlier entries. The first problem stops the whole script with an InputScriptError, so no partly
 * read script is returned. Entries keep their index in the array, since sorting would otherwise
 * lose track of where they came from.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>

#include "engine/input/InputScriptError.h"

namespace engine {
namespace {

constexpr std::size_t kMaxMessageLength = 500;

// The index counts from 0 in the order of the array. Being noreturn, it lets callers use a value
// straight after its check, with no else branch.
[[noreturn]] void Fail(std::size_t entry, const std::string& problem) {
    throw InputScriptError(
        OneLine("input script entry [" + std::to_string(entry) + "]: " + problem, kMaxMessageLength));
}

double ReadTime(const Json& item, std::size_t entry) {
    auto found = item.find("t");
    if (found == item.end()) Fail(entry, "missing \"t\" (seconds)");
    if (!found->is_number()) Fail(entry, "\"t\" must be a number, got " + Excerpt(*found));
    double time = found->get<double>();
    // The finite test is needed besides the sign test: NaN < 0.0 is false, and a NaN time would
    // break the ordering that the sorts rely on.
    if (!std::isfinite(time) || time < 0.0) {
        Fail(entry, "\"t\" must be 0 or more, got " + Excerpt(*found));
    }
    return time;
}

float ReadCoordinate(const Json& value, const char* key, std::size_t entry) {
    if (!value.is_number()) {
        Fail(entry, std::string("\"") + key + "\" must be a number, got " + Excerpt(value));
    }
    double number = value.get<double>();
    // Checked as a double because converting a value beyond float's range is undefined: 1e39 is
    // refused, as the largest float is about 3.4e38.
    if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
        Fail(entry, std::string("\"") + key + "\" is out of range: " + Excerpt(value));
    }
    return static_cast<float>(number);
}

int ReadFinger(const Json& item, std::size_t entry) {
    auto found = item.find("finger");
    // Finger 0 is the default, which matches InputRecorder leaving the key out for that finger.
    if (found == item.end()) return 0;
    // The type test comes first because get would throw its own error on a string. The range is
    // compared in 64 bits before narrowing: 4294967296 cast straight to a 32-bit int would pass
    // for finger 0. A value written as 1.0 is not an integer here and is refused.
    bool whole = found->is_number_integer() && found->get<std::int64_t>() >= 0 &&
                 found->get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!whole) Fail(entry, "\"finger\" must be a whole number 0 or more, got " + Excerpt(*found));
    return static_cast<int>(found->get<std::int64_t>());
}

// Unknown keys are errors because optional ones would otherwise fail silently: a misspelt "fingr"
// would move finger 0.
void CheckKeys(const Json& item, std::initializer_list<const char*> allowed, const char* kind,
               std::size_t entry) {
    for (const auto& member : item.items()) {
        const std::string& key = member.key();
        bool known = std::any_of(allowed.begin(), allowed.end(),
                                 [&key](const char* name) { return key == name; });
        if (!known) Fail(entry, "unknown key " + Quoted(key) + " in a " + kind + " entry");
    }
}

struct ParsedTouch {
    InputScript::TouchEvent event;
    // Tells a missing position from a real one at (0, 0), which look the same in the event.
    bool hasPosition = false;
};

ParsedTouch ReadTouch(const Json& item, std::size_t entry, double time) {
    CheckKeys(item, {"t", "touch", "finger", "x", "y"}, "touch", entry);
    const Json& phaseName = item.at("touch");
    if (!phaseName.is_string())
        Fail(entry, "\"touch\" must be a phase name, got " + Excerpt(phaseName));
    std::optional<TouchPhase> phase = ParseTouchPhase(phaseName.get<std::string>());
    if (!phase) {
        Fail(entry, "unknown touch phase " + Excerpt(phaseName) +
                        " (expected began, moved, stationary, ended or canceled)");
    }
    InputScript::TouchEvent event;
    event.time = time;
    event.fingerId = ReadFinger(item, entry);
    event.phase = *phase;
    event.entry = entry;
    bool hasX = item.contains("x");
    bool hasY = item.contains("y");
    if (hasX != hasY) Fail(entry, "give both \"x\" and \"y\" or neither");
    // Only a stationary touch may omit its position, since OrderAndCheckFingers can fill it in
    // from the finger's earlier entries.
    if (!hasX && *phase != TouchPhase::Stationary) {
        Fail(entry, std::string("a ") + TouchPhaseName(*phase) + " touch needs \"x\" and \"y\"");
    }
    if (hasX) {
        event.position = {ReadCoordinate(item.at("x"), "x", entry),
                          ReadCoordinate(item.at("y"), "y", entry)};
    }
    return {event, hasX};
}

/// Puts the touches in time order, checks that every finger begins before anything else and
/// gives stationary entries without a position the place where their finger rests.
std::vector<InputScript::TouchEvent> OrderAndCheckFingers(std::vector<ParsedTouch> parsed) {
    // Stable, so entries with equal times keep their order in the script: a began and an ended
    // both at 1.5 stay a valid tap. The finger checks below need time order, not script order.
    std::stable_sort(parsed.begin(), parsed.end(), [](const ParsedTouch& a, const ParsedTouch& b) {
        return a.event.time < b.event.time;
    });
    std::map<int, Vec2> down;  // finger -> where it rests
    std::vector<InputScript::TouchEvent> ordered;
    for (ParsedTouch& item : parsed) {
        InputScript::TouchEvent& event = item.event;
        auto found = down.find(event.fingerId);
        std::string finger = "finger " + std::to_string(event.fingerId);
        if (event.phase == TouchPhase::Began) {
            if (found != down.end()) Fail(event.entry, finger + " began while already down");
            down[event.fingerId] = event.position;
        } else if (found == down.end()) {
            Fail(event.entry, finger + " " + TouchPhaseName(event.phase) + " while not down");
        } else if (!item.hasPosition) {
            // A finger that began at (10, 20) and moved to (30, 20) gets (30, 20) here. The map
            // needs no update because the finger stays where it was.
            event.position = found->second;
        } else if (event.phase == TouchPhase::Ended || event.phase == TouchPhase::Canceled) {
            // Forgetting the finger allows it to begin again later in the script.
            down.erase(found);
        } else {
            found->second = event.position;
        }
        ordered.push_back(event);
    }
    return ordered;
}

}  // namespace

InputScript InputScript::Parse(std::string_view text) {
    Json entries;
    try {
        entries = ParseJsonText(text);
    } catch (const JsonTextError& error) {
        // Only syntax errors are translated here; FromJson already throws InputScriptError with
        // the entry's index.
        throw InputScriptError(std::string("input script is not valid JSON: ") + error.what());
    }
    return FromJson(entries);
}

InputScript InputScript::Load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw InputScriptError(path.string() + ": cannot open the input script");
    std::ostringstream text;
    text << file.rdbuf();
    try {
        return Parse(text.str());
    } catch (const InputScriptError& error) {
        // Catches what Parse throws to put the path in front, so a message names the file as well
        // as the entry.
        throw InputScriptError(OneLine(path.string(), 200) + ": " + error.what());
    }
}

InputScript InputScript::FromJson(const Json& entries) {
    if (!entries.is_array()) {
        throw InputScriptError("input script must be a JSON array of entries, got " +
                               std::string(entries.type_name()));
    }
    InputScript script;
    std::vector<ParsedTouch> touches;
    for (std::size_t entry = 0; entry < entries.size(); ++entry) {
        const Json& item = entries[entry];
        if (!item.is_object()) Fail(entry, "must be an object, got " + Excerpt(item));
        bool isTouch = item.contains("touch");
        bool isCall = item.contains("call");
        // Equal flags cover both mistakes, an entry with neither key and an entry with both.
        if (isTouch == isCall) Fail(entry, "needs exactly one of \"touch\" and \"call\"");
        double time = ReadTime(item, entry);
        if (isTouch) {
            touches.push_back(ReadTouch(item, entry, time));
            continue;
        }
        CheckKeys(item, {"t", "call"}, "call", entry);
        if (!item.at("call").is_object()) {
            Fail(entry, "\"call\" must be an object, got " + Excerpt(item.at("call")));
        }
        // The call's content is kept as it stands; beyond being an object, nothing in it is
        // checked.
        script.calls_.push_back({time, item.at("call"), entry});
    }
    // Runs after the loop because a finger's history can be judged only once all touches are
    // known. Fingers still down at the end are accepted.
    script.touches_ = OrderAndCheckFingers(std::move(touches));
    std::stable_sort(script.calls_.begin(), script.calls_.end(),
                     [](const CallEvent& a, const CallEvent& b) { return a.time < b.time; });
    return script;
}

}  // namespace engine
