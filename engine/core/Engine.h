#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSource.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/FileAccess.h"

namespace engine {

class TypeRegistry;

/// One running game: the clock, the current scene, the named-call scheduler, the routines and
/// the systems (physics, input, tweens, camera rig, rendering) that take part in each frame.
///
/// The frame, in order (Frame):
///  1. a scene load requested in the previous frame happens;
///  2. pending OnStart calls;
///  3. input is sampled;
///  4. zero or more physics steps of Time::fixedDeltaTime: OnPhysicsStep on all, then the
///     physics world steps and delivers trigger contacts;
///  5. OnFrame on all;
///  6. named calls that are due, then routines waiting on time or the next frame;
///  7. tweens advance;
///  8. OnLateFrame on all, then the camera rig places the main camera;
///  9. render, then routines waiting for the end of the frame;
/// 10. deferred destruction.
///
/// Not thread-safe: everything runs on the thread that calls Frame.
class Engine {
public:
    explicit Engine(TypeRegistry& registry);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    TypeRegistry& Registry() const { return *registry_; }
    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    InvokeScheduler& Scheduler() { return scheduler_; }
    RoutineRunner& Routines() { return routines_; }
    Screen& GetScreen() { return screen_; }
    const Screen& GetScreen() const { return screen_; }

    /// Adds a system; the engine owns it. Systems run in the order they were added.
    ///
    /// Each frame step calls only the systems whose type overrides its hook, which is read from
    /// T at compile time; a system whose actual type is not exactly T is called in every step.
    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& added = *system;
        const bool exact = typeid(added) == typeid(T);
        auto listIf = [&](bool overrides, std::vector<EngineSystem*>& list) {
            if (!exact || overrides) list.push_back(&added);
        };
        listIf(!std::is_same_v<decltype(&T::SampleInput), void (EngineSystem::*)()>,
               sampleInputSystems_);
        listIf(!std::is_same_v<decltype(&T::PhysicsStep), void (EngineSystem::*)(float)>,
               physicsStepSystems_);
        listIf(!std::is_same_v<decltype(&T::AfterScheduler), void (EngineSystem::*)(float)>,
               afterSchedulerSystems_);
        listIf(!std::is_same_v<decltype(&T::AfterLateFrame), void (EngineSystem::*)(float)>,
               afterLateFrameSystems_);
        listIf(!std::is_same_v<decltype(&T::Render), void (EngineSystem::*)()>, renderSystems_);
        systems_.push_back(std::move(system));
        systemTypes_.emplace_back(typeid(T));
        added.Attach(*this);
        return added;
    }
    /// The system of type T, or nullptr.
    template <class T>
    T* GetSystem() const {
        for (std::size_t i = 0; i < systems_.size(); ++i) {
            if (systemTypes_[i] == typeid(T)) return static_cast<T*>(systems_[i].get());
        }
        return nullptr;
    }

    /// Read access to the levels folder: scene files, includes, textures, fonts and sounds are
    /// read through it. A new engine reads "levels" under the working folder; the host sets the
    /// folder it was given (and hands the same one to its scene source).
    const FileAccess& LevelFiles() const { return *levelFiles_; }
    const std::shared_ptr<const FileAccess>& SharedLevelFiles() const { return levelFiles_; }
    /// Replaces the levels folder; null is ignored. Fonts already loaded stay loaded.
    void SetLevelFiles(std::shared_ptr<const FileAccess> files) {
        if (files) levelFiles_ = std::move(files);
    }

    // Scenes.
    void SetSceneSource(std::unique_ptr<SceneSource> source) { source_ = std::move(source); }
    SceneSource* GetSceneSource() const { return source_.get(); }
    /// The current scene (an empty one until something is loaded).
    Scene& GetScene() { return *scene_; }
    /// Loads `name` from the scene source now, replacing the current scene.
    /// Throws SceneLoadError and keeps the current scene when the load fails.
    /// Called while the engine is busy (IsBusy: inside a frame, a scene switch or hooks), it
    /// only asks for the load, as RequestSceneLoad does: scenes change at step 1 of a frame,
    /// never under running hooks.
    void LoadScene(const std::string& name);
    /// Replaces the current scene with a built one (tests, the loader's string entry point).
    /// While the engine is busy the switch waits for step 1 of the next frame, like a load.
    void SwitchToScene(std::unique_ptr<Scene> scene);
    /// Asks for `name` to be loaded at the start of the next frame. A failed load is logged,
    /// kept in LastLoadError, and leaves the current scene running.
    void RequestSceneLoad(const std::string& name) {
        requestedScene_ = name;
        pendingScene_.reset();  // the last request wins
    }
    const std::string& LastLoadError() const { return lastLoadError_; }
    /// True when the scene source can offer a scene called `name` (its file is there); says
    /// nothing about whether that scene loads cleanly.
    bool HasScene(const std::string& name) const { return source_ && source_->Has(name); }

    /// Told about every scene that becomes current (`error` null) and every failed load by
    /// name (`error` set, the current scene stays); used by `simulate --trace`.
    using SceneLoadHook = std::function<void(const std::string& name, const std::string* error)>;
    void SetSceneLoadHook(SceneLoadHook hook) { loadHook_ = std::move(hook); }

    /// Runs one frame of `deltaSeconds` (unscaled).
    void Frame(float deltaSeconds);
    /// Runs frames of `frameSeconds` until `seconds` of game time have passed.
    void RunFor(float seconds, float frameSeconds);

    /// The frame a call or routine scheduled now belongs to: the running frame, or between
    /// frames the one just finished, so that the next frame may already run it.
    std::int64_t SchedulingFrame() const { return inFrame_ ? time_.frameCount : time_.frameCount - 1; }

    /// Marks a root object to survive scene loads (a child is moved to the root first).
    void KeepAcrossLoads(SceneObject& object);

    /// True while the engine runs a frame, a scene switch, or component hooks that host code
    /// set off between frames (activation, AddComponent, Instantiate): scene changes asked
    /// for then wait for step 1 of the next frame.
    bool IsBusy() const { return busy_ > 0; }
    /// Marks the engine busy for its lifetime. Host code that calls component operations
    /// between frames can hold one so that scene changes those operations ask for wait.
    class BusyScope {
    public:
        explicit BusyScope(Engine& engine) : engine_(engine) { ++engine_.busy_; }
        ~BusyScope() { --engine_.busy_; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        Engine& engine_;
    };

private:
    void RunRequestedLoad();
    /// The scene `name` from the source, built but not active; throws SceneLoadError (and
    /// tells the load hook).
    std::unique_ptr<Scene> BuildScene(const std::string& name);
    /// Replaces the current scene: persistent objects move over, the old scene is torn down
    /// while it is still the current one, then freed, then the new one activates.
    void ApplySceneSwitch(std::unique_ptr<Scene> scene);
    void RunPhysicsSteps();

    TypeRegistry* registry_;
    Time time_;
    Screen screen_;
    InvokeScheduler scheduler_;
    RoutineRunner routines_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<std::type_index> systemTypes_;
    // The systems each frame step calls, in systems_ order (see AddSystem).
    std::vector<EngineSystem*> sampleInputSystems_;
    std::vector<EngineSystem*> physicsStepSystems_;
    std::vector<EngineSystem*> afterSchedulerSystems_;
    std::vector<EngineSystem*> afterLateFrameSystems_;
    std::vector<EngineSystem*> renderSystems_;
    std::shared_ptr<const FileAccess> levelFiles_;
    std::unique_ptr<SceneSource> source_;
    std::unique_ptr<Scene> scene_;
    std::vector<Ref<SceneObject>> persistent_;
    std::optional<std::string> requestedScene_;
    std::unique_ptr<Scene> pendingScene_;  // a built scene waiting for step 1
    std::string lastLoadError_;
    SceneLoadHook loadHook_;
    double physicsAccumulator_ = 0.0;
    bool inFrame_ = false;
    int busy_ = 0;
};

}  // namespace engine
