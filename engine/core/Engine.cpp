/*
 * Drives one running game: it advances the clock, steps physics, calls the scene's hooks and the
 * systems in a fixed order, and swaps scenes. Scene changes have two routes. An idle engine
 * switches at once, while a busy one stores a name or a built scene, which the next frame picks up
 * before any other work. Both routes end in the same switch routine, which holds the busy count up
 * so that hooks it sets off cannot start a nested switch.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <utility>

#include "engine/core/SceneLoadError.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/DiskFileAccess.h"
#include "engine/services/Log.h"

namespace engine {

Engine::Engine(TypeRegistry& registry)
    : registry_(&registry),
      levelFiles_(std::make_shared<DiskFileAccess>("levels")),
      scene_(std::make_unique<Scene>(*this, "")) {}

Engine::~Engine() {
    // This count is never lowered again, so a load or switch asked for by a teardown hook is only
    // stored, and then dropped with the engine.
    ++busy_;  // nothing asked for during the teardown happens
    for (auto& system : systems_) system->SceneUnloading(*scene_);
    scene_->TearDown();
    scene_.reset();
    pendingScene_.reset();
    routines_.Clear();
    scheduler_.Clear();
    // Systems go last: components talk to them while they are destroyed.
    while (!systems_.empty()) systems_.pop_back();
}

void Engine::LoadScene(const std::string& name) {
    if (IsBusy()) {
        RequestSceneLoad(name);
        return;
    }
    ApplySceneSwitch(BuildScene(name));
}

// Touches nothing of the current scene, so a throw leaves the game as it was. The load hook hears
// of the failure before the error goes on to the caller.
std::unique_ptr<Scene> Engine::BuildScene(const std::string& name) {
    try {
        if (!source_) throw SceneLoadError(name + ": no scene source is set");
        return source_->Load(*this, name);
    } catch (const SceneLoadError& error) {
        if (loadHook_) {
            std::string message = error.what();
            loadHook_(name, &message);
        }
        throw;
    }
}

void Engine::KeepAcrossLoads(SceneObject& object) {
    if (object.Parent()) object.SetParent(nullptr, true);
    // Marking the same object twice keeps one entry, so a switch moves it once.
    for (const Ref<SceneObject>& kept : persistent_) {
        if (kept == &object) return;
    }
    persistent_.emplace_back(&object);
}

void Engine::SwitchToScene(std::unique_ptr<Scene> scene) {
    if (IsBusy()) {
        pendingScene_ = std::move(scene);
        requestedScene_.reset();  // the last request wins
        return;
    }
    ApplySceneSwitch(std::move(scene));
}

void Engine::ApplySceneSwitch(std::unique_ptr<Scene> scene) {
    BusyScope busy(*this);
    for (auto& system : systems_) system->SceneUnloading(*scene_);
    // Kept objects move over first, with their components already created.
    std::erase_if(persistent_, [](const Ref<SceneObject>& kept) { return kept == nullptr; });
    // An entry may already live in another scene, so only objects of the outgoing scene are moved.
    // This must precede TearDown, or they would be destroyed with it.
    for (Ref<SceneObject>& kept : persistent_) {
        if (&kept->GetScene() == scene_.get()) scene_->MoveObjectTo(*kept, *scene);
    }
    // The old scene hears OnDisable / OnDestroy while it is still the current scene, and is
    // freed only after; its managers leave their Instance slots empty.
    scene_->TearDown();
    // By the time the old scene's memory is freed, scene_ already points at the new one.
    std::unique_ptr<Scene> old = std::exchange(scene_, std::move(scene));
    old.reset();
    // Time left over from the old scene must not trigger a step in the new one, whose step length
    // may differ.
    physicsAccumulator_ = 0.0;
    time_.fixedDeltaTime = scene_->Physics().fixedDeltaTime;
    for (auto& system : systems_) system->SceneLoading(*scene_);
    if (loadHook_) loadHook_(scene_->Name(), nullptr);
    // Comes last, so creation hooks find the clock, the systems and the current scene already
    // switched.
    scene_->ActivateStaged();
}

// At most one of the two requests is set, since storing either clears the other.
void Engine::RunRequestedLoad() {
    if (pendingScene_) {
        ApplySceneSwitch(std::move(pendingScene_));
        return;
    }
    if (!requestedScene_) return;
    // The request is taken out before loading, so a failed load is not retried each frame, and a
    // request made by the new scene's hooks survives for the next frame.
    std::string name = std::move(*requestedScene_);
    requestedScene_.reset();
    try {
        ApplySceneSwitch(BuildScene(name));
        lastLoadError_.clear();
    } catch (const SceneLoadError& error) {
        lastLoadError_ = error.what();
        Log::Error(lastLoadError_);
    }
}

// Spends scaled frame time in fixed steps and carries the rest over. With a step of 0.02 and a
// frame of 0.05, two steps run and about 0.01 stays for the next frame. A time scale of 0 adds
// nothing.
void Engine::RunPhysicsSteps() {
    float fixed = time_.fixedDeltaTime;
    // A step of zero or less would never use up the accumulator, and the loop would not end.
    if (fixed <= 0.0f) return;
    // Physics steps through the whole of every frame, so physics time never drifts from game
    // time; hosts cap stalls (the player caps its frames at 0.1 s).
    physicsAccumulator_ += time_.deltaTime;
    while (IsDue(fixed, physicsAccumulator_)) {
        physicsAccumulator_ -= fixed;
        time_.fixedTime += fixed;
        time_.inPhysicsStep = true;
        scene_->RunPhysicsStepHooks();
        for (EngineSystem* system : physicsStepSystems_) system->PhysicsStep(fixed);
        time_.inPhysicsStep = false;
        ++time_.physicsStepCount;
    }
}

void Engine::Frame(float deltaSeconds) {
    if (!(deltaSeconds > 0.0f)) deltaSeconds = 0.0f;  // negative or NaN: a frame of no time
    time_.unscaledTime += deltaSeconds;
    time_.deltaTime = deltaSeconds * time_.timeScale;
    time_.time += time_.deltaTime;
    inFrame_ = true;
    BusyScope busy(*this);

    // Runs although the engine is already marked busy, because it applies the switch directly
    // instead of going through LoadScene or SwitchToScene, which would only store it again.
    RunRequestedLoad();                                            // 1
    scene_->RunPendingStarts();                                    // 2
    for (EngineSystem* system : sampleInputSystems_) system->SampleInput();  // 3
    RunPhysicsSteps();                                             // 4
    scene_->RunFrameHooks();                                       // 5
    scheduler_.RunDue(time_.time, time_.frameCount);               // 6
    routines_.ResumeTimed(time_.time, time_.frameCount);
    for (EngineSystem* system : afterSchedulerSystems_) {
        system->AfterScheduler(time_.deltaTime);  // 7
    }
    scene_->RunLateFrameHooks();                                   // 8
    for (EngineSystem* system : afterLateFrameSystems_) system->AfterLateFrame(time_.deltaTime);
    for (EngineSystem* system : renderSystems_) system->Render();  // 9
    routines_.ResumeEndOfFrame(time_.time, time_.frameCount);
    scene_->FlushDestroyed(time_.time);                            // 10
    // Raising the count and clearing inFrame_ together keeps SchedulingFrame steady: during frame
    // 7 it gives 7, and afterwards 8 - 1, still 7.
    ++time_.frameCount;
    inFrame_ = false;
}

void Engine::RunFor(float seconds, float frameSeconds) {
    if (frameSeconds <= 0.0f) return;
    // Rounds to the nearest whole number of frames: 1 second in frames of 0.3 gives 3 frames, so
    // 0.9 seconds are run. A negative duration runs none.
    auto frames = static_cast<std::int64_t>(seconds / frameSeconds + 0.5f);
    for (std::int64_t i = 0; i < frames; ++i) Frame(frameSeconds);
}

}  // namespace engine
