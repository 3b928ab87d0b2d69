#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class SceneObject;

/// The run's event trace beside signal raises: animation requests, sounds, log lines. Only
/// `simulate --trace` (and the tests' world) listens; with no sink set, writing an entry costs
/// one check.
///
/// An entry is a JSON object with one kind key ("animation", "sound", "log", ...) and its
/// details; the sink adds the game time. Main thread only: the thread that sets the sink.
class Trace {
public:
    using Sink = std::function<void(nlohmann::json entry)>;

    /// Routes every later entry to `sink`; an empty function stops tracing. The calling thread
    /// becomes the one whose log lines are traced.
    static void SetSink(Sink sink);
    static bool Enabled();
    /// Hands `entry` to the sink, when one is set.
    static void Write(nlohmann::json entry);
    /// A log line as `{"log": message, "level": "info"}`. Log::Write calls it for every line;
    /// lines logged on another thread than the sink's are left out of the trace.
    static void WriteLog(std::string_view level, std::string_view message);

    /// How the trace names an object: its id in the scene file, or its path when it has none
    /// (copies made at run time).
    static std::string ObjectName(const SceneObject& object);
};

}  // namespace engine
