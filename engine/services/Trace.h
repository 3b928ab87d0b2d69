#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class SceneObject;

/// The run's event trace beside signal raises: animation requests, sounds, log lines. Only
/// `simulate --trace` listens; with no sink set, writing an entry costs one check.
///
/// An entry is a JSON object with one kind key ("animation", "sound", ...) and its details;
/// the sink adds the game time. Main thread only.
class Trace {
public:
    using Sink = std::function<void(nlohmann::json entry)>;

    /// Routes every later entry to `sink`; an empty function stops tracing.
    static void SetSink(Sink sink);
    static bool Enabled();
    /// Hands `entry` to the sink, when one is set.
    static void Write(nlohmann::json entry);

    /// How the trace names an object: its id in the scene file, or its path when it has none
    /// (copies made at run time).
    static std::string ObjectName(const SceneObject& object);
};

}  // namespace engine
