/*
 * Loads an input script for a run that accepts touches only, refusing a file that contains calls
 * and naming the first one's entry.
 */
#include "app/TouchScript.h"

#include <ostream>

#include "engine/input/InputScript.h"
#include "engine/input/InputScriptError.h"
#include "engine/input/InputScriptPlayer.h"

namespace app {

bool LoadTouchScript(const std::string& file, std::shared_ptr<engine::InputScriptPlayer>& script,
                     std::ostream& error) {
    // No file is a success that leaves the pointer as it was, so callers must test the pointer,
    // not just the result.
    if (file.empty()) return true;
    try {
        engine::InputScript loaded = engine::InputScript::Load(file);
        if (!loaded.Calls().empty()) {
            error << "ostrevant: " << file << ": entry " << loaded.Calls().front().entry
                  << ": play takes touches only; scripted calls run under simulate\n";
            return false;
        }
        script = std::make_shared<engine::InputScriptPlayer>(std::move(loaded));
        return true;
    } catch (const engine::InputScriptError& bad) {
        error << "ostrevant: " << bad.what() << "\n";
        return false;
    }
}

}  // namespace app
