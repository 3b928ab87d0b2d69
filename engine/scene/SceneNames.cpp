/*
 * Tests scene names and include paths against one shared allow-list of characters; the path test
 * applies it to each '/'-separated part.
 */
#include "engine/scene/SceneNames.h"

#include <cctype>

namespace engine {
namespace {

bool IsNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

}  // namespace

bool IsValidSceneName(std::string_view name) {
    if (name.empty() || name.size() > 128) return false;
    for (char c : name) {
        if (!IsNameCharacter(c)) return false;
    }
    return true;
}

bool IsValidIncludePath(std::string_view path) {
    // At least 6 characters means something precedes ".json", and testing that first keeps `size()
    // - 5` from wrapping.
    if (path.size() < 6 || path.size() > 256 || path.substr(path.size() - 5) != ".json") return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            if (!IsNameCharacter(c) && c != '.') return false;
        }
        // For "a/b.json" `start` goes 0, 2, 9, and 9 is past the size of 8, ending the loop.
        start = end + 1;
    }
    return true;
}

}  // namespace engine
