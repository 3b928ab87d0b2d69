#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// Bounds of the time options: a run of up to a day of game time, frames from 0.1 ms to 1 s
/// long, and at most ten million frames (about a minute of work for level 1).
inline constexpr double kMinSeconds = 0.001;
inline constexpr double kMaxSeconds = 86400.0;
inline constexpr double kMinFrameSeconds = 0.0001;
inline constexpr double kMaxFrameSeconds = 1.0;
inline constexpr long long kMaxFrames = 10'000'000;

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
    // play only: where to write the run's input as a script (empty: no recording), and whether
    // to reload the scene when one of its files changes.
    std::string recordFile;
    bool watch = false;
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

    /// Frames `simulate` runs: seconds / frameSeconds, rounded to the nearest whole frame.
    long long FrameCount() const;
};

/// Reads the arguments after the program name. Throws std::invalid_argument with a message
/// for the user on anything it cannot take: an unknown command or option, a missing value, a
/// number that is not plain decimal or lies outside its bounds, or a simulation of no frames or
/// of more than kMaxFrames.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

/// The usage text printed by `ostrevant --help` and after an argument error.
const char* UsageText();

}  // namespace app
