// libFuzzer target: one input script, parsed as `simulate --input` reads it and played into
// the input service frame by frame. An InputScriptError is the expected answer to bad input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptError.h"
#include "engine/input/InputScriptPlayer.h"

namespace {

constexpr int kFrames = 120;
constexpr double kFrameSeconds = 1.0 / 60.0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::InputScript script;
    try {
        script = engine::InputScript::Parse(text);
    } catch (const engine::InputScriptError&) {
        return 0;
    }
    engine::Input input;
    engine::InputScriptPlayer player(std::move(script));
    for (int frame = 1; frame <= kFrames && !player.Finished(); ++frame) {
        double time = frame * kFrameSeconds;
        player.PushDueTouches(input, time);
        input.SampleInput();
        (void)player.TakeDueCalls(time);
    }
    return 0;
}
