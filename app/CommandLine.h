#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// What `ostrevant` was asked to do.
struct CommandLine {
    enum class Command { Play, Simulate, Help };
    Command command = Command::Help;

    std::string levels = "levels";
    std::string scene;             // empty: the default scene of the command
    std::string dataDirectory;     // empty: the usual resolution order
    float seconds = 10.0f;
    float frameSeconds = 1.0f / 60.0f;
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::string inputFile;
    std::uint64_t seed = 1;
    bool trace = false;
    bool dumpObjects = false;
    // play only: frames to save, in order of time. The n-th --capture goes with the n-th
    // --after; play exits after the last.
    struct Capture {
        std::string file;
        float after = 0.0f;
    };
    std::vector<Capture> captures;
};

/// Reads the arguments after the program name. Throws std::invalid_argument with a message
/// for the user on anything it cannot take.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

/// The usage text printed by `ostrevant --help` and after an argument error.
const char* UsageText();

}  // namespace app
