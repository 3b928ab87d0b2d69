#pragma once

#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
class SceneObject;
}

namespace app {

/// The JSON report `simulate` prints: where the run ended, how long it ran, the game's flags
/// and score, and on request every signal raise in order and every object's pose.
class SimulationReport {
public:
    SimulationReport(bool trace, bool dumpObjects) : trace_(trace), dumpObjects_(dumpObjects) {}

    /// Records one signal raise at game time `time` (seconds); `object` labels the raising
    /// component's object (empty when the signal has no owner).
    void AddSignal(double time, const std::string& signal, const std::string& object);
    /// Records a scene that became current, or with `error` set a load by name that failed.
    void AddLoad(double time, const std::string& scene, const std::string* error);
    /// Records one other trace entry (animation request, sound, log line) at game time `time`.
    void AddEntry(double time, nlohmann::json entry);
    void SetLoadError(const std::string& message) { loadError_ = message; }
    /// Builds the report from the engine's state at the end of the run.
    nlohmann::json Build(engine::Engine& engine) const;
    /// Writes the report as one line of JSON.
    void Write(engine::Engine& engine, std::ostream& out) const;

private:
    bool trace_;
    bool dumpObjects_;
    nlohmann::json traceEntries_ = nlohmann::json::array();
    std::string loadError_;
};

/// Feeds `report` with the engine's signal raises, the scenes that became current (or failed
/// to load) and the other trace entries, from construction until destruction. One at a time:
/// the hooks are process-wide. `engine` and `report` must outlive it.
class ReportTracing {
public:
    ReportTracing(engine::Engine& engine, SimulationReport& report);
    ~ReportTracing();
    ReportTracing(const ReportTracing&) = delete;
    ReportTracing& operator=(const ReportTracing&) = delete;

private:
    engine::Engine& engine_;
};

/// How the report names an object: its id in the scene file, or its path when it has none
/// (copies made at run time).
std::string ObjectLabel(const engine::SceneObject& object);

/// Seconds rounded to the microsecond, so reports do not carry float noise.
double RoundTime(double seconds);

}  // namespace app
