#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Signal.h"

namespace testing_support {

/// A headless engine with every engine and game type registered and the standard systems,
/// for tests: load a scene from a JSON string, step fixed frames, read the signal trace.
/// Unless a test has chosen a data folder, the world uses a scratch one under the system's
/// temporary folder, so saved levels never reach the real data folder.
class TestWorld {
public:
    /// `frameSeconds` is the fixed frame length of Step and RunFor.
    explicit TestWorld(float frameSeconds = 1.0f / 60.0f);
    ~TestWorld();

    /// Loads a scene from JSON text and activates it; throws SceneLoadError.
    void Load(const std::string& json, const std::string& name = "test");
    /// Makes `json` loadable by name (Engine::LoadScene, RequestSceneLoad) from memory.
    void AddScene(const std::string& name, const std::string& json);
    /// Loads a scene added with AddScene as the engine would by name.
    void LoadByName(const std::string& name) { engine_->LoadScene(name); }
    engine::Engine& Engine() { return *engine_; }
    engine::Scene& Scene() { return engine_->GetScene(); }
    engine::SceneObject& Object(const std::string& id);
    template <class T>
    T& Get(const std::string& id) {
        T* found = Object(id).GetComponent<T>();
        if (!found) throw std::runtime_error("object " + id + " lacks the component");
        return *found;
    }

    void Step(int frames = 1);
    /// Runs whole frames until `seconds` more of game time have passed.
    void RunFor(float seconds);
    double Now() const { return engine_->GetTime().time; }

    /// Every named signal raised since construction (or ClearTrace), with its game time.
    struct Raise {
        double time;
        std::string signal;
    };
    const std::vector<Raise>& Trace() const { return trace_; }
    std::vector<std::string> TraceNames() const;
    /// Times at which `signal` was raised.
    std::vector<double> TimesOf(const std::string& signal) const;
    void ClearTrace() {
        trace_.clear();
        entries_.clear();
    }
    /// Every other trace entry (animation requests, sounds, log lines) since construction (or
    /// ClearTrace), each with its game time under "t".
    const std::vector<nlohmann::json>& Entries() const { return entries_; }
    /// The entries that have the kind key `kind` ("animation", "sound", ...).
    std::vector<nlohmann::json> EntriesOf(const std::string& kind) const;

private:
    float frameSeconds_;
    std::map<std::string, std::string>* scenes_ = nullptr;  // owned by the engine's source
    std::unique_ptr<engine::Engine> engine_;
    std::vector<Raise> trace_;
    std::vector<nlohmann::json> entries_;
};

}  // namespace testing_support
