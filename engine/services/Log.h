#pragma once

#include <functional>
#include <string_view>

namespace engine {

/// How serious a log line is.
enum class LogLevel { Info, Warning, Error };

/// Lower-case name of a level ("info", "warning", "error").
std::string_view ToString(LogLevel level);

/// The engine's log. Lines go to stderr as "[level] message" unless a sink is set, and, while a
/// run's trace listens, into the trace as well (whatever the sink).
/// Safe to call from any thread; the sink is called outside the log's lock, so a sink may log
/// again without deadlocking (careful: a sink that always logs recurses forever).
class Log {
public:
    /// Receives every line. Must not throw.
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    /// Sends one line at the given level to the current sink.
    static void Write(LogLevel level, std::string_view message);

    /// Routes every later line to `sink` (tests capture, the simulator silences). An empty
    /// function silences the log.
    static void SetSink(Sink sink);
    /// Back to the stderr sink.
    static void ResetSink();
};

}  // namespace engine
