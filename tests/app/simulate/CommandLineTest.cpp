#include <gtest/gtest.h>

#include <stdexcept>

#include "app/CommandLine.h"

using app::CommandLine;
using app::ParseCommandLine;

namespace {

TEST(CommandLineTest, ReadsEverySimulateOption) {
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
    CommandLine line = ParseCommandLine({"play", "--capture", "a.png", "--after", "1", "--after", "2.5",
                                         "--capture", "b.png"});
    ASSERT_EQ(line.captures.size(), 2u);
    EXPECT_EQ(line.captures[0].file, "a.png");
    EXPECT_FLOAT_EQ(line.captures[0].after, 1.0f);
    EXPECT_EQ(line.captures[1].file, "b.png");
    EXPECT_FLOAT_EQ(line.captures[1].after, 2.5f);
}

TEST(CommandLineTest, HelpAnywhereIsHelp) {
    EXPECT_EQ(ParseCommandLine({"play", "--help"}).command, CommandLine::Command::Help);
    EXPECT_EQ(ParseCommandLine({"--help"}).command, CommandLine::Command::Help);
}

class CommandLineErrorTest : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(CommandLineErrorTest, IsRefusedWithAMessage) {
    EXPECT_THROW(ParseCommandLine(GetParam()), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, CommandLineErrorTest,
    ::testing::Values(std::vector<std::string>{},
                      std::vector<std::string>{"fly"},
                      std::vector<std::string>{"simulate"},                          // no scene
                      std::vector<std::string>{"simulate", "--scene"},               // no value
                      std::vector<std::string>{"simulate", "--scene", "1", "--dt", "0"},
                      std::vector<std::string>{"simulate", "--scene", "1", "--seconds", "nan"},
                      std::vector<std::string>{"simulate", "--scene", "1", "--screen", "10x"},
                      std::vector<std::string>{"simulate", "--scene", "1", "--seed", "-1"},
                      std::vector<std::string>{"simulate", "--scene", "1", "--capture", "x.png"},
                      std::vector<std::string>{"play", "--capture", "x.png"},        // no --after
                      std::vector<std::string>{"play", "--capture", "x.png", "--after", "2",
                                               "--capture", "y.png", "--after", "1"},  // earlier
                      std::vector<std::string>{"play", "--trace"}));

}  // namespace
