#pragma once

#include <iosfwd>
#include <memory>
#include <string>

namespace engine {
class InputScriptPlayer;
}

namespace app {

/// Reads the input script `file` of a played run (the window, the browser page) into
/// `script`; an empty `file` leaves it empty. False, with the reason on `error`, for a script
/// that cannot be read. Its calls run through ScriptedCalls, as under `simulate`.
bool LoadPlayScript(const std::string& file, std::shared_ptr<engine::InputScriptPlayer>& script,
                    std::ostream& error);

}  // namespace app
