#pragma once

#include <iosfwd>

#include "app/CommandLine.h"

namespace app {

/// `ostrevant simulate`: runs a scene headless at a fixed frame length, with scripted input,
/// and writes one JSON report to `out`. Problems go to `error`. Returns the exit status:
/// 0 on success, 1 when the scene, the input file or a scripted call cannot be used.
///
/// The same options always print the same report: fixed seed, fixed frame length, no clock.
int RunSimulation(const CommandLine& options, std::ostream& out, std::ostream& error);

}  // namespace app
