/*
 * Converts touch phases to and from their script names through one shared table, so both
 * directions agree.
 */
#include "engine/input/Touch.h"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<TouchPhase, const char*>, 5> kPhaseNames{{
    {TouchPhase::Began, "began"},
    {TouchPhase::Moved, "moved"},
    {TouchPhase::Stationary, "stationary"},
    {TouchPhase::Ended, "ended"},
    {TouchPhase::Canceled, "canceled"},
}};

}  // namespace

const char* TouchPhaseName(TouchPhase phase) {
    for (const auto& [value, name] : kPhaseNames) {
        if (value == phase) return name;
    }
    // Reached only by a value outside the table, such as a cast integer; ParseTouchPhase does not
    // accept this word back.
    return "unknown";
}

std::optional<TouchPhase> ParseTouchPhase(std::string_view name) {
    for (const auto& [value, phaseName] : kPhaseNames) {
        if (name == phaseName) return value;
    }
    return std::nullopt;
}

}  // namespace engine
