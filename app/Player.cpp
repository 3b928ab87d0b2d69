#include "app/Player.h"

#include <ostream>

#include "app/Simulator.h"

namespace app {

int RunPlay(const CommandLine& options, std::ostream& out, std::ostream& error) {
    // No window yet: show what the level does by simulating it with a tap at the start.
    CommandLine simulate = options;
    simulate.command = CommandLine::Command::Simulate;
    if (simulate.scene.empty()) simulate.scene = "sample";
    simulate.seconds = 8.0f;
    simulate.trace = true;
    error << "ostrevant: no window in this build yet; simulating scene " << simulate.scene << "\n";
    return RunSimulation(simulate, out, error);
}

}  // namespace app
