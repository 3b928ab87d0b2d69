#pragma once

namespace engine {

class Engine;
class FrameHost;

/// Drives an engine one displayed frame at a time for a host: the desktop window calls Frame
/// from its paced loop, the browser from its animation-frame callback, `simulate` and capture
/// runs in a plain loop of fixed frames. A frame here is exactly FrameHost::BeginFrame, then
/// Engine::Frame (the frame's steps in the engine's order), then FrameHost::PresentFrame;
/// nothing else happens between frames, so N calls of Frame(dt) are the same run whoever
/// makes them.
///
/// The loop keeps no clock of its own: real-time hosts measure the time between their frames
/// and pass it to RealTimeFrame, which turns it into a frame length.
class HostLoop {
public:
    /// The frame rate of a host whose game asks for none, and the first frame's length.
    static constexpr int kDefaultFramesPerSecond = 60;
    /// The longest frame a real-time host hands the engine, so a stalled window or a
    /// background tab does not make the game jump.
    static constexpr float kLongestFrameSeconds = 0.1f;

    /// `engine` and `host` must outlive the loop.
    HostLoop(Engine& engine, FrameHost& host) : engine_(engine), host_(host) {}

    /// One displayed frame of `frameSeconds` (unscaled game seconds). An exception from a host
    /// hook goes to the caller; from BeginFrame it leaves the engine's frame unrun.
    void Frame(float frameSeconds);
    /// One displayed frame of a real-time host, `elapsedSeconds` of wall time after the
    /// previous one: Frame(RealTimeFrameSeconds(elapsedSeconds)).
    void RealTimeFrame(double elapsedSeconds) { Frame(RealTimeFrameSeconds(elapsedSeconds)); }

    /// The frame length for `elapsedSeconds` of wall time since the previous displayed frame:
    /// the elapsed time up to kLongestFrameSeconds, and one frame at kDefaultFramesPerSecond
    /// when it is unknown (the first frame: 0, negative or not finite).
    static float RealTimeFrameSeconds(double elapsedSeconds);

private:
    Engine& engine_;
    FrameHost& host_;
};

}  // namespace engine
