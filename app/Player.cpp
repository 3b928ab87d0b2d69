#include "app/Player.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <ostream>

#include "app/Simulator.h"

#ifdef OSTREVANT_HAS_WINDOW
#include "app/TouchScript.h"
#include "backend/FramePacer.h"
#include "backend/GlRenderer.h"
#include "backend/OpenAlAudioDevice.h"
#include "backend/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneLoadError.h"
#include "engine/input/Input.h"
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

/// Frame length of capture runs: fixed, so a capture does not depend on the machine's speed.
constexpr float kCaptureFrameSeconds = 1.0f / 60.0f;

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

/// The game in an open window until it closes or, when capturing, until the capture frame.
class WindowPlay {
public:
    WindowPlay(backend::Window& window, engine::Engine& engine, backend::GlRenderer& renderer,
               std::shared_ptr<engine::InputScriptPlayer> script)
        : window_(window), engine_(engine), host_(window, renderer), loop_(engine, host_) {
        auto* input = engine.GetSystem<engine::Input>();
        if (input) input->SetScript(script);
        // Scripted runs must not pick up whatever the real pointer does.
        window.Pointer().SetTarget(script ? nullptr : input);
    }

    /// Runs frames paced to the game's target frame rate until the window closes; returns 0.
    int Run() {
        while (!window_.ShouldClose()) {
            loop_.RealTimeFrame(pacer_.TakeElapsedSeconds());
            pacer_.Wait(engine_.GetTime().targetFrameRate);
        }
        return 0;
    }

    /// Runs fixed frames and saves the frame reached at each capture's time, in order; stops
    /// after the last one. Returns the exit status (the first failed save ends the run).
    int RunAndCapture(const std::vector<CommandLine::Capture>& captures, std::ostream& out,
                      std::ostream& error) {
        long long frame = 0;
        for (std::size_t i = 0; i < captures.size(); ++i) {
            auto last = std::max<long long>(1, std::llround(captures[i].after / kCaptureFrameSeconds));
            for (; frame < last; ++frame) {
                if (window_.ShouldClose()) return 0;
                // The frame to save stays in the back buffer: it is not presented.
                host_.SetPresenting(frame + 1 < last);
                loop_.Frame(kCaptureFrameSeconds);
            }
            if (int status = SaveCapture(engine_, captures[i].file, out, error)) return status;
        }
        return 0;
    }

private:
    backend::Window& window_;
    engine::Engine& engine_;
    WindowHost host_;
    engine::HostLoop loop_;
    backend::FramePacer pacer_;
};

}  // namespace

int RunPlay(const CommandLine& options, std::ostream& out, std::ostream& error) {
    std::shared_ptr<engine::InputScriptPlayer> script;
    if (!LoadTouchScript(options.inputFile, script, error)) return 1;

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

    std::string scene = options.scene.empty() ? DefaultPlayScene(options.levels) : options.scene;
    try {
        engine.LoadScene(scene);
    } catch (const engine::SceneLoadError& bad) {
        error << "ostrevant: " << bad.what() << "\n";
        return 1;
    }

    WindowPlay play(*window, engine, *renderer, std::move(script));
    if (options.captures.empty()) return play.Run();
    return play.RunAndCapture(options.captures, out, error);
}

#else  // no window backend in this build

int RunPlay(const CommandLine& options, std::ostream& out, std::ostream& error) {
    if (!options.captures.empty()) {
        error << "ostrevant: this build has no window, so play cannot --capture\n";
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
