// The `ostrevant` executable: `play` opens the window, `simulate` runs headless.
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Player.h"
#include "app/Simulator.h"

int main(int argc, char** argv) {
    // Skips the program name in argv[0].
    std::vector<std::string> arguments(argv + 1, argv + argc);
    app::CommandLine options;
    try {
        options = app::ParseCommandLine(arguments);
    } catch (const std::invalid_argument& bad) {
        std::cerr << "ostrevant: " << bad.what() << "\n" << app::UsageText();
        // Status 2 marks a command line that could not be parsed, apart from the 1 of a failed
        // run. The usage text goes to stderr here but to stdout for Help.
        return 2;
    }
    switch (options.command) {
        case app::CommandLine::Command::Help:
            std::cout << app::UsageText();
            return 0;
        case app::CommandLine::Command::Simulate:
            return app::RunSimulation(options, std::cout, std::cerr);
        case app::CommandLine::Command::Play:
            return app::RunPlay(options, std::cout, std::cerr);
    }
    // Reached only if the command matches none of the cases.
    return 2;
}
