#pragma once

#include <cstdint>

namespace engine {

/// The clock of one engine: scaled game time, advanced once per frame by the app or simulator.
struct Time {
    /// Scaled seconds since the engine started.
    double time = 0.0;
    /// Scaled length of the current frame in seconds.
    float deltaTime = 0.0f;
    /// Physics step length in seconds; speeds of the game's own motions are per step.
    float fixedDeltaTime = 0.02f;
    /// Game time at the start of the physics step being run.
    double fixedTime = 0.0;
    /// Multiplies every frame length; 0 pauses game time.
    float timeScale = 1.0f;
    /// The longest frame the physics catches up on (avoids a spiral after a stall).
    float maximumDeltaTime = 1.0f / 3.0f;
    /// Unscaled seconds since the engine started.
    double unscaledTime = 0.0;
    /// Frames completed so far; the first frame is 0.
    std::int64_t frameCount = 0;
    /// Physics steps run so far; while a step runs, the index of that step.
    std::int64_t physicsStepCount = 0;
    /// True while a physics step runs: its OnPhysicsStep hooks, the world step and its
    /// trigger contacts. Lets work started inside a step wait for the next one.
    bool inPhysicsStep = false;
    /// Target frame rate the game asks the app for (-1: the app's default).
    int targetFrameRate = -1;
};

}  // namespace engine
