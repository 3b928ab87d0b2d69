/*
 * Checks how an argument list becomes a CommandLine. Most tests call ParseCommandLine in-process
 * and compare the resulting fields or frame counts, or expect std::invalid_argument. The last test
 * starts the built program through a shell, because exit status and standard error exist only
 * there. Argument lists leave out the program name, so the first element is the command or --help.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/CommandLine.h"
#include "support/TestPaths.h"

using app::CommandLine;
using app::ParseCommandLine;

namespace {

TEST(CommandLineTest, ReadsEverySimulateOption) {
    // The scene stays text even when it looks like a number, and --screen is split at the x into
    // width 720 and height 1280.
    CommandLine line = ParseCommandLine({"simulate", "--scene", "2", "--levels", "L", "--seconds", "3",
                                         "--dt", "0.02", "--screen", "720x1280", "--input", "in.json",
                                         "--seed", "42", "--data-dir", "D", "--trace", "--dump-objects"});
    EXPECT_EQ(line.command, CommandLine::Command::Simulate);
    EXPECT_EQ(line.scene, "2");
    EXPECT_EQ(line.levels, "L");
    EXPECT_FLOAT_EQ(line.seconds, 3.0f);
    EXPECT_FLOAT_EQ(line.frameSeconds, 0.02f);
    EXPECT_EQ(line.screenWidth, 720);
    EXPECT_EQ(line.screenHeight, 1280);
    EXPECT_EQ(line.inputFile, "in.json");
    EXPECT_EQ(line.seed, 42u);
    EXPECT_EQ(line.dataDirectory, "D");
    EXPECT_TRUE(line.trace);
    EXPECT_TRUE(line.dumpObjects);
}

TEST(CommandLineTest, CapturesPairFilesWithTimesInOrder) {
    // Both times stand before the second file, so pairing goes by position within each option, not
    // by neighbours: the first --capture takes the first --after (1), the second takes 2.5.
    CommandLine line = ParseCommandLine({"play", "--capture", "a.png", "--after", "1", "--after", "2.5",
                                         "--capture", "b.png"});
    // ASSERT rather than EXPECT, so that a short list ends the test before it is indexed.
    ASSERT_EQ(line.captures.size(), 2u);
    EXPECT_EQ(line.captures[0].file, "a.png");
    EXPECT_FLOAT_EQ(line.captures[0].after, 1.0f);
    EXPECT_EQ(line.captures[1].file, "b.png");
    EXPECT_FLOAT_EQ(line.captures[1].after, 2.5f);
}

TEST(CommandLineTest, ReadsThePlayOnlyOptions) {
    CommandLine line = ParseCommandLine({"play", "--input", "a.json", "--record", "b.json"});
    EXPECT_EQ(line.inputFile, "a.json");
    EXPECT_EQ(line.recordFile, "b.json");
    EXPECT_FALSE(line.watch);
    // Parsed on its own because --watch together with --record is refused, as the error list below
    // shows.
    EXPECT_TRUE(ParseCommandLine({"play", "--watch"}).watch);
}

TEST(CommandLineTest, HelpAnywhereIsHelp) {
    // The help request replaces a command that was already read.
    EXPECT_EQ(ParseCommandLine({"play", "--help"}).command, CommandLine::Command::Help);
    EXPECT_EQ(ParseCommandLine({"--help"}).command, CommandLine::Command::Help);
}

class CommandLineErrorTest : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(CommandLineErrorTest, IsRefusedWithAMessage) {
    // Only the exception type is compared, so a list added below should be valid except for the
    // one thing it tests.
    EXPECT_THROW(ParseCommandLine(GetParam()), std::invalid_argument);
}

// Some lists fail only as a combination. A --dt of 0.5 over 0.2 seconds is 0.4 of a frame, which
// rounds to none. A --dt of 0.0001 and 86400 seconds are each accepted in other company, but
// together they would make 864 million frames. The input a.json and the record file ./a.json are
// two spellings of one path.
INSTANTIATE_TEST_SUITE_P(
    Errors, CommandLineErrorTest,
    ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"fly"},
                      std::vector<std::string>{"simulate"},             // no scene
                      std::vector<std::string>{"simulate", "--scene"},  // no value
                      std::vector<std::string>{"simulate", "--scene", "1", "--dt", "0"},
                      std::vector<std::string>{"simulate", "--scene", "1", "--seconds", "nan"},
                      std::vector<std::string>{"simulate", "--scene", "1", "--screen", "10x"},
                      std::vector<std::string>{"simulate", "--scene", "1", "--seed", "-1"},
                      std::vector<std::string>{"simulate", "--scene", "1", "--capture", "x.png"},
                      std::vector<std::string>{"play", "--capture", "x.png"},  // no --after
                      std::vector<std::string>{"play", "--capture", "x.png", "--after", "2",
                                               "--capture", "y.png", "--after", "1"},  // earlier
                      std::vector<std::string>{"play", "--trace"},
                      std::vector<std::string>{"play", "--input", "a.json", "--record", "./a.json"},
                      std::vector<std::string>{"play", "--record"},
                      std::vector<std::string>{"play", "--record", "a.json", "--watch"},
                      std::vector<std::string>{"simulate", "--scene", "1", "--record", "a.json"},
                      // Out of bounds, or no frames at all.
                      std::vector<std::string>{"simulate", "--scene", "1", "--seconds", "1e30"},
                      std::vector<std::string>{"simulate", "--scene", "1", "--seconds", "1e9"},
                      std::vector<std::string>{"simulate", "--scene", "1", "--dt", "1e-30"},
                      std::vector<std::string>{"simulate", "--scene", "1", "--dt", "1000"},
                      std::vector<std::string>{"simulate", "--scene", "1", "--dt", "0.5",
                                               "--seconds", "0.2"},
                      std::vector<std::string>{"simulate", "--scene", "1", "--dt", "0.0001",
                                               "--seconds", "86400"},
                      // Only plain decimal numbers.
                      std::vector<std::string>{"simulate", "--scene", "1", "--dt", "0x10"},
                      std::vector<std::string>{"simulate", "--scene", "1", "--seconds", "inf"},
                      std::vector<std::string>{"simulate", "--scene", "1", "--seconds", " 5"},
                      std::vector<std::string>{"simulate", "--scene", "1", "--seconds", "5s"},
                      std::vector<std::string>{"simulate", "--scene", "1", "--seconds", ""},
                      std::vector<std::string>{"play", "--capture", "x.png", "--after", "1e400"}));

TEST(CommandLineTest, TimeOptionsAtTheirBoundsAreTaken) {
    CommandLine shortest =
        ParseCommandLine({"simulate", "--scene", "1", "--dt", "1e-4", "--seconds", "1"});
    // FrameCount is the length divided by the step: 1 / 0.0001 gives 10000 here, and 86400 / 1
    // gives 86400 below. Larger values, such as a step of 1000 or a length of 1e9, are in the
    // refused list above.
    EXPECT_FLOAT_EQ(shortest.frameSeconds, 0.0001f);
    EXPECT_EQ(shortest.FrameCount(), 10000);
    CommandLine longest =
        ParseCommandLine({"simulate", "--scene", "1", "--dt", "1", "--seconds", "86400"});
    EXPECT_EQ(longest.FrameCount(), 86400);
    // Half a frame or more rounds up to one.
    EXPECT_EQ(ParseCommandLine({"simulate", "--scene", "1", "--dt", "0.5", "--seconds", "0.25"})
                  .FrameCount(),
              1);
}

// The exit status of the real program, with its standard error.
struct ProgramRun {
    // The exit code, or -1 when the command did not exit normally.
    int status;
    std::string error;
};

// The arguments go into the shell command unquoted, so spaces separate them and a path must
// contain none. Every run uses the same error file, which the shell empties first; runs must
// therefore follow one another, not overlap.
ProgramRun RunProgram(const std::string& arguments) {
    std::string errorFile = testing::TempDir() + "/ostrevant-exit-code.err";
    std::string command =
        testing_support::BinaryDir() + "/app/ostrevant " + arguments + " >/dev/null 2>" + errorFile;
    // Returns only after the command has ended, so the file read next is complete.
    int status = std::system(command.c_str());
    std::ifstream in(errorFile);
    std::ostringstream error;
    error << in.rdbuf();
    // std::system gives a wait status, not the exit code itself, so the code has to be extracted.
    // The -1 matches no expected status in the cases below.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, error.str()};
}

TEST(CommandLineTest, ExitStatusSaysWhatWentWrong) {
    // Opening the file tells whether the program exists; a build without it skips the test instead
    // of failing it.
    if (!std::ifstream(testing_support::BinaryDir() + "/app/ostrevant")) {
        GTEST_SKIP() << "ostrevant is not built";
    }
    std::string levels = "--levels " + testing_support::SourceDir() + "/tests/fixtures";
    struct Case {
        std::string arguments;
        int status;
        const char* message;
    };
    // Status 2 goes with a command line that is refused, 1 with a well-formed one whose scene
    // cannot be found, and 0 with success, help included.
    const Case cases[] = {
        {"--help", 0, ""},
        {"simulate --scene tap_start --seconds 0.5 " + levels, 0, ""},
        {"simulate --scene tap_start --dt 0x10 " + levels, 2, "--dt needs a number of seconds"},
        {"simulate --scene tap_start --seconds 1e30 " + levels, 2, "--seconds needs"},
        {"simulate --scene tap_start --dt 1000 " + levels, 2, "--dt needs"},
        {"simulate --scene nothing_here " + levels, 1, "no such scene file"},
    };
    for (const Case& c : cases) {
        // Adds the arguments to a failure message, since all cases share the same assertions.
        SCOPED_TRACE(c.arguments);
        ProgramRun run = RunProgram(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.error;
        EXPECT_NE(run.error.find(c.message), std::string::npos) << run.error;
    }
}

}  // namespace
