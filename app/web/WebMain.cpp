// The browser page's program: the game on the page's canvas, one frame per animation frame.
//
// The page (web/index.html) mounts the levels at /levels and the browser's persistent storage
// at /data before this runs, and passes `play` options: --scene, and --input for a scripted run.
// A scripted run plays at a fixed 1/60 s per frame on a 1080x1920 screen, as `simulate` does,
// and records the same trace, so a test can compare the two.
#include <emscripten/emscripten.h>

#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/SimulationReport.h"
#include "app/PlayScript.h"
#include "app/ScriptedCalls.h"
#include "backend/GlRenderer.h"
#include "backend/OpenAlAudioDevice.h"
#include "backend/web/WebCanvas.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneLoadError.h"
#include "engine/input/Input.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/platform/FrameHost.h"
#include "engine/platform/HostLoop.h"

namespace {

/// Frame length and screen of scripted runs: those of `simulate`'s defaults.
constexpr float kScriptedFrameSeconds = 1.0f / 60.0f;
constexpr int kScriptedScreenWidth = 1080;
constexpr int kScriptedScreenHeight = 1920;

// Tells the page that a frame is on screen (it times the first one and counts the rest).
EM_JS(void, ReportFrameToPage, (double frames), {
    if (Module["onGameFrame"]) Module["onGameFrame"](frames);
});

/// The canvas as the engine's frame host: before each frame it sizes the drawing buffer and
/// the screen; the browser shows the frame when the animation-frame callback returns.
class CanvasHost : public engine::FrameHost {
public:
    explicit CanvasHost(backend::WebCanvas& canvas) : canvas_(canvas) {}

    void SetRenderer(backend::GlRenderer* renderer) { renderer_ = renderer; }
    void BeginFrame(engine::Engine& engine, float) override {
        canvas_.UpdateSize();
        engine.GetScreen() = {canvas_.Width(), canvas_.Height()};
    }
    void PresentFrame(engine::Engine& engine) override {
        if (renderer_) renderer_->FramePresented();
        ReportFrameToPage(static_cast<double>(engine.GetTime().frameCount));
    }

private:
    backend::WebCanvas& canvas_;
    backend::GlRenderer* renderer_ = nullptr;
};

/// Everything the page runs, alive for the page's life (the main loop never returns).
struct Page {
    Page(const app::CommandLine& options, bool scripted)
        : canvas("#canvas"),
          session({options.levels, options.dataDirectory, options.seed, canvas.Width(),
                   canvas.Height()}),
          host(canvas),
          loop(session.Engine(), host),
          report(scripted, false),
          scripted(scripted) {}

    backend::WebCanvas canvas;  // first: the GL context outlives everything that draws
    app::GameSession session;
    CanvasHost host;
    engine::HostLoop loop;
    app::SimulationReport report;
    std::optional<app::ReportTracing> tracing;
    app::ScriptedCalls* calls = nullptr;
    bool scripted;
    double lastFrameMilliseconds = 0.0;

    void Frame() {
        if (scripted) {
            loop.Frame(kScriptedFrameSeconds);
            if (calls && !calls->Error().empty()) StopOnFailedCall();
            return;
        }
        const double now = emscripten_get_now();
        // The first frame's elapsed time is unknown (0): RealTimeFrame makes it 1/60 s.
        loop.RealTimeFrame(lastFrameMilliseconds > 0.0 ? (now - lastFrameMilliseconds) / 1000.0 : 0.0);
        lastFrameMilliseconds = now;
    }

    /// Ends a scripted run at its first failed call, as `simulate` and `play` do.
    void StopOnFailedCall() {
        std::cerr << "ostrevant: " << calls->Error() << "\n";
        emscripten_cancel_main_loop();
    }
};

Page* thePage = nullptr;

void RunFrame(void*) { thePage->Frame(); }

/// Builds the page's game from `options`; the reason on stderr and nothing when it cannot.
std::unique_ptr<Page> OpenPage(const app::CommandLine& options) {
    std::shared_ptr<engine::InputScriptPlayer> script;
    if (!app::LoadPlayScript(options.inputFile, script, std::cerr)) return nullptr;
    std::unique_ptr<Page> page;
    try {
        page = std::make_unique<Page>(options, script != nullptr);
    } catch (const backend::WebCanvasError& bad) {
        std::cerr << "ostrevant: " << bad.what() << "\n";
        return nullptr;
    }
    engine::Engine& engine = page->session.Engine();
    if (script) {
        page->canvas.SetFixedSize(kScriptedScreenWidth, kScriptedScreenHeight);
        engine.GetScreen() = {page->canvas.Width(), page->canvas.Height()};  // before the load
        page->tracing.emplace(engine, page->report);
    }
    try {
        page->host.SetRenderer(&engine.AddSystem(std::make_unique<backend::GlRenderer>()));
    } catch (const backend::GlError& bad) {
        std::cerr << "ostrevant: the WebGL 2 renderer cannot start: " << bad.what() << "\n";
        return nullptr;
    }
    backend::OpenSoundOrRunSilent(engine);
    auto* input = engine.GetSystem<engine::Input>();
    if (input) input->SetScript(script);
    // Scripted runs must not pick up whatever the real pointer does.
    page->canvas.SetTarget(script ? nullptr : input);

    const std::string scene = options.scene.empty() ? app::DefaultPlayScene(options.levels) : options.scene;
    try {
        engine.LoadScene(scene);
    } catch (const engine::SceneLoadError& bad) {
        std::cerr << "ostrevant: " << bad.what() << "\n";
        return nullptr;
    }
    // As under `simulate`: after the script is on Input, so a frame's touches go in before
    // its calls.
    if (script) page->calls = &engine.AddSystem(std::make_unique<app::ScriptedCalls>(*script));
    return page;
}

}  // namespace

/// For the page and its tests: the run so far as one line of JSON, in the shape of the
/// `simulate` report (scene, time, frames, game flags, score; the trace in scripted runs; with
/// `withObjects` every object as `--dump-objects` gives them). The text lives until the next
/// call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ostrevant_report(int withObjects) {
    static std::string text;
    if (!thePage) return "null";
    engine::Engine& engine = thePage->session.Engine();
    nlohmann::json report = thePage->report.Build(engine);
    if (withObjects) report["objects"] = app::SimulationReport(false, true).Build(engine)["objects"];
    text = report.dump();
    return text.c_str();
}

int main(int argc, char** argv) {
    app::CommandLine options;
    try {
        options = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& bad) {
        std::cerr << "ostrevant: " << bad.what() << "\n";
        return 1;
    }
    std::unique_ptr<Page> page = OpenPage(options);
    if (!page) return 1;
    thePage = page.release();  // lives as long as the page
    // 0 frames per second: the browser's animation frame paces the loop.
    emscripten_set_main_loop_arg(RunFrame, nullptr, 0, 1);
    return 0;
}
