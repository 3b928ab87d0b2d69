/*
 * Loads an input script for a played run and turns a script error into a message and false.
 */
#include "app/PlayScript.h"

#include <ostream>

#include "engine/input/InputScript.h"
#include "engine/input/InputScriptError.h"
#include "engine/input/InputScriptPlayer.h"

namespace app {

bool LoadPlayScript(const std::string& file, std::shared_ptr<engine::InputScriptPlayer>& script,
                    std::ostream& error) {
    if (file.empty()) return true;
    try {
        // script is assigned only after Load succeeds, so a failed load leaves it as it was.
        script = std::make_shared<engine::InputScriptPlayer>(engine::InputScript::Load(file));
        return true;
    } catch (const engine::InputScriptError& bad) {
        error << "ostrevant: " << bad.what() << "\n";
        return false;
    }
}

}  // namespace app
