#include "app/Player.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>

#include "app/Simulator.h"

#ifdef OSTREVANT_HAS_WINDOW
#include "app/GameSession.h"
#include "app/LiveReload.h"
#include "app/PlayRecording.h"
#include "app/PlayScript.h"
#include "app/ScriptedCalls.h"
#include "backend/FramePacer.h"
#include "backend/GlRenderer.h"
#include "backend/OpenAlAudioDevice.h"
#include "backend/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneLoadError.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/platform/FrameHost.h"
#include "engine/platform/HostLoop.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Png.h"
#include "engine/render/ScreenCapture.h"
#endif

namespace app {

#ifdef OSTREVANT_HAS_WINDOW

namespace {

/// Frame length of capture and scripted runs: fixed, so that they do not depend on the
/// machine's speed and a script replays as it does under `simulate` at its default --dt.
constexpr float kFixedFrameSeconds = 1.0f / 60.0f;
constexpr int kFixedFramesPerSecond = 60;

/// Writes the frame just rendered to `file` as PNG.
int SaveCapture(engine::Engine& engine, const std::string& file, std::ostream& out,
                std::ostream& error) {
    engine::Texture2D frame;
    auto* capture = engine.GetSystem<engine::ScreenCapture>();
    if (!capture || !capture->CaptureNow(frame)) {
        error << "ostrevant: the finished frame could not be read back for " << file << "\n";
        return 1;
    }
    std::vector<std::uint8_t> png = engine::Png::Encode(frame);
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(png.data()),
                 static_cast<std::streamsize>(png.size()));
    stream.close();
    if (png.empty() || !stream) {
        error << "ostrevant: cannot write the capture to " << file << "\n";
        return 1;
    }
    out << "captured " << file << " (" << frame.Width() << "x" << frame.Height()
        << ") at t=" << engine.GetTime().time << " with " << backend::GlRenderer::DeviceName()
        << "\n";
    return 0;
}

/// The window as the engine's frame host: before each frame it takes the window's events and
/// size, after it shows the frame.
class WindowHost : public engine::FrameHost {
public:
    WindowHost(backend::Window& window, backend::GlRenderer& renderer)
        : window_(window), renderer_(renderer) {}

    void BeginFrame(engine::Engine& engine, float) override {
        window_.PollEvents();
        if (window_.TakeDebugToggle()) {
            if (auto* lines = engine.GetSystem<engine::DebugLines>()) lines->Visible = !lines->Visible;
        }
        int width = window_.FramebufferWidth(), height = window_.FramebufferHeight();
        if (width > 0 && height > 0) engine.GetScreen() = {width, height};  // kept while minimized
    }
    void PresentFrame(engine::Engine&) override {
        if (!presenting_) return;
        window_.SwapBuffers();
        renderer_.FramePresented();
    }
    /// Off for the frame a capture reads back: it must still be in the back buffer.
    void SetPresenting(bool presenting) { presenting_ = presenting; }

private:
    backend::Window& window_;
    backend::GlRenderer& renderer_;
    bool presenting_ = true;
};

/// Set by SIGINT or SIGTERM while a recording play runs: the run ends as if the window had
/// been closed, so the recording is still saved.
volatile std::sig_atomic_t stopRequested = 0;

extern "C" void RequestStop(int) { stopRequested = 1; }

/// Routes SIGINT and SIGTERM to RequestStop while it lives, then puts the old handlers back.
class StopOnSignals {
public:
    StopOnSignals() {
        stopRequested = 0;
        oldInterrupt_ = std::signal(SIGINT, RequestStop);
        oldTerminate_ = std::signal(SIGTERM, RequestStop);
    }
    ~StopOnSignals() {
        std::signal(SIGINT, oldInterrupt_);
        std::signal(SIGTERM, oldTerminate_);
    }
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

private:
    void (*oldInterrupt_)(int) = nullptr;
    void (*oldTerminate_)(int) = nullptr;
};

/// The game in an open window until it closes or, when capturing, until the capture frame.
/// A scripted run (--input) plays the script's touches instead of the real pointer's, runs its
/// calls as `simulate` does, and goes at the fixed frame length; so does a recorded run, so
/// that its recording replays frame for frame.
class WindowPlay {
public:
    WindowPlay(backend::Window& window, engine::Engine& engine, backend::GlRenderer& renderer,
               std::shared_ptr<engine::InputScriptPlayer> script,
               std::shared_ptr<engine::InputRecorder> recorder, LiveReload* reload)
        : window_(window), engine_(engine), host_(window, renderer), loop_(engine, host_),
          script_(std::move(script)), fixedFrames_(script_ || recorder), reload_(reload) {
        auto* input = engine.GetSystem<engine::Input>();
        if (input) input->SetScript(script_);
        if (script_) {
            calls_ = &engine.AddSystem(std::make_unique<ScriptedCalls>(*script_));
            calls_->SetRecorder(std::move(recorder));
        }
        // Scripted runs must not pick up whatever the real pointer does.
        window.Pointer().SetTarget(script_ ? nullptr : input);
    }

    /// Runs frames paced to the game's target frame rate (or to the fixed frame length) until
    /// the window closes; returns 0, or 1 when a scripted call fails.
    int Run(std::ostream& error) {
        while (!ShouldStop()) {
            Reload();
            if (fixedFrames_) {
                loop_.Frame(kFixedFrameSeconds);
                pacer_.Wait(kFixedFramesPerSecond);
            } else {
                loop_.RealTimeFrame(pacer_.TakeElapsedSeconds());
                pacer_.Wait(engine_.GetTime().targetFrameRate);
            }
            if (CallFailed(error)) return 1;
        }
        return 0;
    }

    /// Runs fixed frames and saves the frame reached at each capture's time, in order; stops
    /// after the last one. Returns the exit status (the first failed save or scripted call
    /// ends the run).
    int RunAndCapture(const std::vector<CommandLine::Capture>& captures, std::ostream& out,
                      std::ostream& error) {
        long long frame = 0;
        for (std::size_t i = 0; i < captures.size(); ++i) {
            auto last = std::max<long long>(1, std::llround(captures[i].after / kFixedFrameSeconds));
            for (; frame < last; ++frame) {
                if (ShouldStop()) return 0;
                // The frame to save stays in the back buffer: it is not presented.
                host_.SetPresenting(frame + 1 < last);
                Reload();
                loop_.Frame(kFixedFrameSeconds);
                if (CallFailed(error)) return 1;
            }
            if (int status = SaveCapture(engine_, captures[i].file, out, error)) return status;
        }
        return 0;
    }

private:
    bool ShouldStop() const { return window_.ShouldClose() || stopRequested; }

    /// With --watch: between frames, reloads the scene when its files changed.
    void Reload() {
        if (!reload_) return;
        auto now = std::chrono::steady_clock::now().time_since_epoch();
        reload_->Update(std::chrono::duration<double>(now).count());
    }

    bool CallFailed(std::ostream& error) const {
        if (!calls_ || calls_->Error().empty()) return false;
        error << "ostrevant: " << calls_->Error() << "\n";
        return true;
    }

    backend::Window& window_;
    engine::Engine& engine_;
    WindowHost host_;
    engine::HostLoop loop_;
    backend::FramePacer pacer_;
    std::shared_ptr<engine::InputScriptPlayer> script_;
    bool fixedFrames_ = false;
    LiveReload* reload_ = nullptr;
    ScriptedCalls* calls_ = nullptr;
};

}  // namespace

int RunPlay(const CommandLine& options, std::ostream& out, std::ostream& error) {
    std::shared_ptr<engine::InputScriptPlayer> script;
    if (!LoadPlayScript(options.inputFile, script, error)) return 1;

    // The window goes last: the renderer's GL objects live in its context.
    std::unique_ptr<backend::Window> window;
    try {
        window = std::make_unique<backend::Window>(
            backend::WindowSettings{kPlayWindowWidth, kPlayWindowHeight, "Ostrevant"});
    } catch (const backend::WindowError& bad) {
        error << "ostrevant: " << bad.what() << "\n";
        return 1;
    }
    GameSession session({options.levels, options.dataDirectory, options.seed,
                         window->FramebufferWidth(), window->FramebufferHeight()});
    engine::Engine& engine = session.Engine();
    if (!engine.GetSystem<engine::DebugLines>())
        engine.AddSystem(std::make_unique<engine::DebugLines>());
    backend::GlRenderer* renderer = nullptr;
    try {
        renderer = &engine.AddSystem(std::make_unique<backend::GlRenderer>());
    } catch (const backend::GlError& bad) {
        error << "ostrevant: the OpenGL ES renderer cannot start: " << bad.what() << "\n";
        return 1;
    }

    backend::OpenSoundOrRunSilent(engine);

    // Before the first load, so that it sees which files the scene is built from.
    std::optional<LiveReload> reload;
    if (options.watch) reload.emplace(session, options.levels, error);

    std::string scene = options.scene.empty() ? DefaultPlayScene(options.levels) : options.scene;
    try {
        engine.LoadScene(scene);
    } catch (const engine::SceneLoadError& bad) {
        error << "ostrevant: " << bad.what() << "\n";
        return 1;
    }

    std::optional<PlayRecording> recording;
    std::optional<StopOnSignals> stopOnSignals;
    if (!options.recordFile.empty()) {
        recording.emplace(options.recordFile, engine);
        stopOnSignals.emplace();
    }
    WindowPlay play(*window, engine, *renderer, std::move(script),
                    recording ? recording->Recorder() : nullptr, reload ? &*reload : nullptr);
    int status = options.captures.empty() ? play.Run(error)
                                          : play.RunAndCapture(options.captures, out, error);
    // Whatever ended the run (the window closed, a capture, a failed call), keep what was played.
    if (recording && recording->Save(out, error) != 0) return status == 0 ? 1 : status;
    return status;
}

#else  // no window backend in this build

int RunPlay(const CommandLine& options, std::ostream& out, std::ostream& error) {
    if (!options.captures.empty() || !options.recordFile.empty() || options.watch) {
        error << "ostrevant: this build has no window, so play cannot --capture, --record or "
                 "--watch\n";
        return 1;
    }
    // Show what the level does by simulating it instead.
    CommandLine simulate = options;
    simulate.command = CommandLine::Command::Simulate;
    if (simulate.scene.empty()) simulate.scene = DefaultPlayScene(options.levels);
    simulate.seconds = 8.0f;
    simulate.trace = true;
    error << "ostrevant: no window in this build; simulating scene " << simulate.scene << "\n";
    return RunSimulation(simulate, out, error);
}

#endif

}  // namespace app
