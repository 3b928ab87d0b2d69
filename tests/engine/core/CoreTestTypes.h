#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace core_tests {

/// Shared journal of lifecycle events, "name:Hook".
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

/// Records every lifecycle hook into the journal, under its Label setting.
class Recorder : public engine::Component {
public:
    std::string Label = "r";
    int Counter = 0;
    engine::Ref<engine::SceneObject> Target;
    engine::Ref<Recorder> Peer;
    engine::Signal Fired;

    void OnCreate() override { Note("Create"); }
    void OnStart() override { Note("Start"); }
    void OnFrame() override { Note("Frame"); }
    void OnPhysicsStep() override { Note("Physics"); }
    void OnLateFrame() override { Note("Late"); }
    void OnEnable() override { Note("Enable"); }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }

    void Count() { ++Counter; Note("Count"); }
    void Fire() { Fired.Raise(); }
    void Note(const std::string& hook) { Journal().push_back(Label + ":" + hook); }
};

/// Only counts frames; keeps the journal free of frame noise.
class Quiet : public engine::Component {
public:
    int Frames = 0;
    int Calls = 0;
    void OnFrame() override { ++Frames; }
    void Call() { ++Calls; }
};

/// A plain record with a reference in it, for the record codec.
struct Pin {
    std::string Label = "pin";
    int Count = 0;
    engine::Ref<engine::SceneObject> Target;
    static constexpr const char* kRecordName = "Pin";
    static constexpr auto RecordFields() {
        return std::make_tuple(engine::RecordField{"Label", &Pin::Label},
                               engine::RecordField{"Count", &Pin::Count},
                               engine::RecordField{"Target", &Pin::Target});
    }
};

/// Holds records, and a setting named like the reserved key "type".
class Board : public engine::Component {
public:
    Pin Main;
    std::vector<Pin> Pins;
    std::string type = "plain";
};

inline void RegisterCoreTestTypes() {
    auto& registry = engine::TypeRegistry::Global();
    registry.Add<Recorder>("Recorder")
        .Field("Label", &Recorder::Label)
        .Field("Counter", &Recorder::Counter)
        .Field("Target", &Recorder::Target)
        .Field("Peer", &Recorder::Peer)
        .Operation("Count", &Recorder::Count)
        .Operation("Fire", &Recorder::Fire)
        .Signal("Fired", &Recorder::Fired);
    registry.Add<Quiet>("Quiet").Operation("Call", &Quiet::Call);
    registry.Add<Board>("Board")
        .Field("Main", &Board::Main)
        .Field("Pins", &Board::Pins)
        .Field("type", &Board::type);
}

/// Journal entries that are not frame-by-frame noise.
inline std::vector<std::string> LifecycleOnly() {
    std::vector<std::string> kept;
    for (const auto& entry : Journal()) {
        if (entry.find(":Frame") == std::string::npos && entry.find(":Physics") == std::string::npos &&
            entry.find(":Late") == std::string::npos) {
            kept.push_back(entry);
        }
    }
    return kept;
}

}  // namespace core_tests
