#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

namespace app {

/// `ostrevant play`: the game in a window. In a build without the window backend it runs the
/// level headless for a while and prints the simulation report instead.
int RunPlay(const CommandLine& options, std::ostream& out, std::ostream& error);

}  // namespace app
