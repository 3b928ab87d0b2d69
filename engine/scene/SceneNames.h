#pragma once

#include <string_view>

namespace engine {

/// Scene names are made of letters, digits, '_' and '-' only, so a name can never reach
/// outside the levels folder.
bool IsValidSceneName(std::string_view name);

/// Include paths are relative, '/'-separated, made of the same characters plus '.', with no
/// empty, "." or ".." parts, and end in ".json".
bool IsValidIncludePath(std::string_view path);

}  // namespace engine
