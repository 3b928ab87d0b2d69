/*
 * Turns the argument strings into one CommandLine value or throws std::invalid_argument with a
 * text for the user. ParseCommandLine settles the command first, because that decides which
 * options are accepted, then walks the options once and hands number texts to ParseSeconds,
 * ParseSeed and ParseScreen. Checks that need more than one option, such as the frame count, wait
 * until the walk is over, so those options may stand in either order.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace app {
namespace {

// A plain decimal number of seconds within [least, most]. No hexadecimal ("0x10"), no
// infinities or NaN, nothing after the number: a typo must not become a different run.
float ParseSeconds(const std::string& option, const std::string& text, double least, double most) {
    double value = 0.0;
    // from_chars does not depend on the locale and takes neither leading spaces nor a plus sign.
    // In the general format it reads "0x10" as 0 and stops at the x, so the test of end refuses
    // it; "1e3" is read as 1000.
    auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    bool whole = error == std::errc() && end == text.data() + text.size() && !text.empty();
    // from_chars also accepts "nan" and "inf". NaN compares false with both bounds, so the range
    // tests alone would let it through.
    if (!whole || !std::isfinite(value) || value < least || value > most) {
        std::ostringstream message;
        message << option << " needs a number of seconds from " << least << " to " << most
                << ", got \"" << text << "\"";
        throw std::invalid_argument(message.str());
    }
    return static_cast<float>(value);
}

std::uint64_t ParseSeed(const std::string& text) {
    std::uint64_t value = 0;
    // For an unsigned type from_chars takes no minus sign, so "-1" is refused instead of wrapping
    // round; a number too large for 64 bits and an empty text come back as errors too.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument("--seed needs a whole number, got \"" + text + "\"");
    }
    return value;
}

void ParseScreen(const std::string& text, CommandLine& out) {
    // The first x splits the text: in "1080x1920x2" the height stops at the second x, short of the
    // end, and is refused.
    auto x = text.find('x');
    int width = 0, height = 0;
    bool ok = x != std::string::npos;
    if (ok) {
        auto [wEnd, wError] = std::from_chars(text.data(), text.data() + x, width);
        auto [hEnd, hError] = std::from_chars(text.data() + x + 1, text.data() + text.size(), height);
        ok = wError == std::errc() && hError == std::errc() && wEnd == text.data() + x &&
             hEnd == text.data() + text.size();
    }
    if (!ok || width < 16 || height < 16 || width > 16384 || height > 16384) {
        throw std::invalid_argument("--screen needs WIDTHxHEIGHT in pixels (16 to 16384), got \"" + text + "\"");
    }
    out.screenWidth = width;
    out.screenHeight = height;
}

// Whether two paths name one file, as far as their spelling shows (the files may not exist yet).
bool SameFile(const std::string& first, const std::string& second) {
    if (first.empty() || second.empty()) return false;
    std::error_code ignored;
    return std::filesystem::absolute(first, ignored).lexically_normal() ==
           std::filesystem::absolute(second, ignored).lexically_normal();
}

}  // namespace

const char* UsageText() {
    return "usage:\n"
           "  ostrevant play [--levels DIR] [--scene NAME] [--data-dir DIR]\n"
           "                 [--capture FILE --after SECONDS]... [--input FILE] [--seed N]\n"
           "                 [--record FILE] [--watch]\n"
           "  ostrevant simulate --scene NAME [--levels DIR] [--seconds S] [--dt SECONDS]\n"
           "                 [--screen WxH] [--input FILE] [--seed N] [--data-dir DIR]\n"
           "                 [--trace] [--dump-objects]\n"
           "exit status: 0 done; 1 the run failed (a scene that does not load, a bad input\n"
           "  file, a scripted call that names something missing, no window); 2 the command\n"
           "  line was refused (unknown option, missing value, number out of bounds)\n";
}

long long CommandLine::FrameCount() const {
    // Rounding matters because 1/60 has no exact float: the default 10 s gives about 599.99997,
    // which truncation would turn into 599 frames instead of 600. ParseSeconds keeps a given
    // frameSeconds above zero.
    return std::llround(static_cast<double>(seconds) / frameSeconds);
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine out;
    if (arguments.empty()) throw std::invalid_argument("no command given");
    // Scanned before anything is checked, so help comes up even beside a wrong command or option.
    // out still holds its default command, Help.
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") return out;  // Help, whatever else is given
    }
    const std::string& command = arguments[0];
    if (command == "play") {
        out.command = CommandLine::Command::Play;
    } else if (command == "simulate") {
        out.command = CommandLine::Command::Simulate;
    } else if (command == "--help" || command == "-h" || command == "help") {
        out.command = CommandLine::Command::Help;
        return out;
    } else {
        throw std::invalid_argument("unknown command \"" + command + "\"");
    }
    bool simulate = out.command == CommandLine::Command::Simulate;
    bool play = !simulate;
    std::vector<std::string> captureFiles;
    std::vector<float> captureTimes;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Moves i on to the value it returns, so the loop's own step then goes past it; call it
        // once per option. An option that comes last has no value and throws.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw std::invalid_argument(option + " needs a value");
            return arguments[++i];
        };
        // An option of the other command matches no branch and ends in the last else, so "play
        // --trace" is refused as unknown. A repeated --capture or --after adds to its list; other
        // repeated values overwrite.
        if (option == "--levels") out.levels = value();
        else if (option == "--scene") out.scene = value();
        else if (option == "--data-dir") out.dataDirectory = value();
        else if (option == "--input") out.inputFile = value();
        else if (option == "--seed") out.seed = ParseSeed(value());
        else if (simulate && option == "--seconds")
            out.seconds = ParseSeconds(option, value(), kMinSeconds, kMaxSeconds);
        else if (simulate && option == "--dt")
            out.frameSeconds = ParseSeconds(option, value(), kMinFrameSeconds, kMaxFrameSeconds);
        else if (simulate && option == "--screen") ParseScreen(value(), out);
        else if (simulate && option == "--trace") out.trace = true;
        else if (simulate && option == "--dump-objects") out.dumpObjects = true;
        else if (play && option == "--capture") captureFiles.push_back(value());
        else if (play && option == "--record") out.recordFile = value();
        else if (play && option == "--watch") out.watch = true;
        else if (play && option == "--after")
            captureTimes.push_back(ParseSeconds(option, value(), kMinSeconds, kMaxSeconds));
        else throw std::invalid_argument("unknown option \"" + option + "\" for " + command);
    }
    if (simulate && out.scene.empty()) throw std::invalid_argument("simulate needs --scene NAME");
    // Values that each pass their own bounds can still fail together: 86400 s at 0.0001 s makes
    // about 864 million frames, and 0.001 s at 1 s rounds to 0.
    if (simulate && (out.FrameCount() < 1 || out.FrameCount() > kMaxFrames)) {
        std::ostringstream message;
        message << "--seconds " << out.seconds << " at --dt " << out.frameSeconds << " makes "
                << out.FrameCount() << " frames; from 1 to " << kMaxFrames << " are allowed";
        throw std::invalid_argument(message.str());
    }
    if (!out.recordFile.empty() && SameFile(out.recordFile, out.inputFile)) {
        throw std::invalid_argument("--record " + out.recordFile +
                                    " would write over the --input script it plays");
    }
    if (!out.recordFile.empty() && out.watch) {
        throw std::invalid_argument(
            "--record and --watch do not go together: a reload is not part of the recording, so "
            "it would not replay the same");
    }
    // Pairing is by position in each list, so "--after 1 --after 2 --capture a --capture b" saves
    // a at 1 s and b at 2 s.
    if (captureFiles.size() != captureTimes.size()) {
        throw std::invalid_argument("--capture and --after go together");
    }
    for (std::size_t i = 0; i < captureFiles.size(); ++i) {
        // WindowPlay::RunAndCapture counts frames upward through the list and cannot go back to an
        // earlier time.
        if (i > 0 && captureTimes[i] <= captureTimes[i - 1]) {
            throw std::invalid_argument("each --after must be later than the one before");
        }
        out.captures.push_back({captureFiles[i], captureTimes[i]});
    }
    return out;
}

}  // namespace app
