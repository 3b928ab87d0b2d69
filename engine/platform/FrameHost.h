#pragma once

namespace engine {

class Engine;

/// The platform side of the frame loop: what a host does around each Engine::Frame. The desktop
/// window, the browser page and the headless simulator each provide one; HostLoop calls it.
///
/// Both hooks run on the engine's thread, outside the frame: the engine is between frames, so
/// they may feed input, set the screen size or load a scene as any caller between frames may.
class FrameHost {
public:
    virtual ~FrameHost() = default;

    /// Before each frame: take the platform's events (pointer, keys, focus), set the screen
    /// size. Runs at the game time of the previous frame; `frameSeconds` is the length the
    /// coming frame will have (unscaled).
    virtual void BeginFrame(Engine& engine, float frameSeconds) {}
    /// After each frame: show what it rendered (swap buffers); nothing for headless hosts.
    virtual void PresentFrame(Engine& engine) {}
};

}  // namespace engine
