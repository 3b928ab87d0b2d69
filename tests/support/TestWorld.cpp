/*
 * Owns an engine for a test, feeds it scenes from text and records what it reports. The
 * constructor points two static hooks, one for signals and one for other trace entries, at this
 * object, so use one world at a time. Step drives the engine, and the query methods then filter
 * the collected lists by name or kind.
 */
#include "support/TestWorld.h"

#include <cmath>
#include <filesystem>
#include <string>

#include <unistd.h>
#include <stdexcept>

#include "engine/EngineSetup.h"
#include "engine/core/SceneLoadError.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/DiskFileAccess.h"
#include "engine/scene/SceneLoader.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/Random.h"
#include "engine/services/Trace.h"
#include "game/GameTypes.h"

namespace testing_support {
namespace {

/// Scenes by name from JSON text kept in memory; includes and assets still come from levels/.
class MemorySceneSource : public engine::SceneSource {
public:
    std::unique_ptr<engine::Scene> Load(engine::Engine& engine, const std::string& name) override {
        auto found = scenes.find(name);
        if (found == scenes.end()) throw engine::SceneLoadError(name + ": no such scene");
        return Loader().LoadText(engine, found->second, name);
    }
    bool Has(const std::string& name) const override { return scenes.count(name) > 0; }

    std::map<std::string, std::string> scenes;

private:
    static engine::SceneLoader Loader() {
        return engine::SceneLoader(engine::TypeRegistry::Global(), OSTREVANT_SOURCE_DIR "/levels");
    }
};

}  // namespace

TestWorld::TestWorld(float frameSeconds) : frameSeconds_(frameSeconds) {
    game::RegisterAllTypes();
    // Levels save the player's progress: keep tests away from the real data folder, unless the
    // test chose a folder of its own.
    if (engine::DataDirectory::Current() == engine::DataDirectory(engine::DataDirectory::Resolve())) {
        // The process id keeps test programs running side by side in separate folders. The
        // destructor doesn't undo the choice, so later worlds of the process find it set and share
        // the folder.
        engine::DataDirectory::SetCurrent(engine::DataDirectory(
            std::filesystem::temp_directory_path() / ("ostrevant-test-world-" + std::to_string(::getpid()))));
    }
    engine::Random::Shared().Seed(12345);
    engine_ = std::make_unique<engine::Engine>(engine::TypeRegistry::Global());
    engine_->SetLevelFiles(std::make_shared<engine::DiskFileAccess>(OSTREVANT_SOURCE_DIR "/levels"));
    engine::AddStandardSystems(*engine_);
    engine::Signal::SetTraceHook([this](const engine::Signal& signal) {
        trace_.push_back({engine_->GetTime().time, signal.Name()});
    });
    engine::Trace::SetSink([this](nlohmann::json entry) {
        entry["t"] = engine_->GetTime().time;
        entries_.push_back(std::move(entry));
    });
}

TestWorld::~TestWorld() {
    // The hooks read the engine's time, so they go first; a signal raised during teardown would
    // otherwise reach for an engine being destroyed. The reset is explicit because the lists are
    // declared after the engine and would be destroyed before it.
    engine::Signal::SetTraceHook({});
    engine::Trace::SetSink({});
    engine_.reset();
}

void TestWorld::Load(const std::string& json, const std::string& name) {
    engine::SceneLoader loader(engine::TypeRegistry::Global(), engine_->SharedLevelFiles());
    // The text is loaded before the switch, so a load error leaves the current scene in place.
    engine_->SwitchToScene(loader.LoadText(*engine_, json, name));
}

void TestWorld::AddScene(const std::string& name, const std::string& json) {
    if (!scenes_) {
        auto source = std::make_unique<MemorySceneSource>();
        // The map lives in the source, whose address doesn't change when the unique_ptr is moved,
        // so the pointer stays good while the engine keeps this source.
        scenes_ = &source->scenes;
        engine_->SetSceneSource(std::move(source));
    }
    (*scenes_)[name] = json;
}

engine::SceneObject& TestWorld::Object(const std::string& id) {
    engine::SceneObject* object = Scene().FindById(id);
    if (!object) throw std::runtime_error("no object with id " + id);
    return *object;
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Frame(frameSeconds_);
}

void TestWorld::RunFor(float seconds) {
    // Rounded, since a quotient such as 29.9999 for half a second at 60 frames would lose a frame
    // if cut off. Less than half a frame runs nothing.
    Step(static_cast<int>(std::lround(seconds / frameSeconds_)));
}

std::vector<std::string> TestWorld::TraceNames() const {
    std::vector<std::string> names;
    for (const Raise& raise : trace_) names.push_back(raise.signal);
    return names;
}

std::vector<double> TestWorld::TimesOf(const std::string& signal) const {
    std::vector<double> times;
    for (const Raise& raise : trace_) {
        if (raise.signal == signal) times.push_back(raise.time);
    }
    return times;
}

std::vector<nlohmann::json> TestWorld::EntriesOf(const std::string& kind) const {
    std::vector<nlohmann::json> found;
    for (const nlohmann::json& entry : entries_) {
        // The kind is a key of the entry, not a value in it.
        if (entry.contains(kind)) found.push_back(entry);
    }
    return found;
}

}  // namespace testing_support
