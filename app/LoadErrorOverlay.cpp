/*
 * Builds the error panel out of ordinary scene objects and breaks its message into lines. Show
 * makes a canvas, a panel below it and a label below that, and keeps references to the canvas and
 * the label; while the label is alive, a later Show only replaces its text.
 */
#include "app/LoadErrorOverlay.h"

#include <sstream>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

/// Over every canvas a level has.
constexpr int kOverlaySortOrder = 10000;

engine::RectTransform& StretchedRect(engine::SceneObject& object, engine::Vec2 margin) {
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->AnchorMin = {0.0f, 0.0f};
    rect->AnchorMax = {1.0f, 1.0f};
    // With the anchors at the parent's corners SizeDelta is added to the parent's size, so a
    // margin of 30 on both sides gives -60.
    rect->SizeDelta = {-2.0f * margin.x, -2.0f * margin.y};
    return *rect;
}

}  // namespace

void LoadErrorOverlay::Show(engine::Scene& scene, const std::string& message) {
    std::string value = std::string(kHeading) + "\n\n" + WrapText(message, kLineLength);
    // The reference is null before the first Show and once the scene that owned the label is gone;
    // then a new panel is built.
    if (engine::SceneObject* text = text_.Get()) {
        text->GetComponent<engine::Text>()->Value = value;
        return;
    }
    engine::SceneObject* canvas = scene.CreateObject("Load error");
    canvas->AddComponent<engine::Canvas>()->SortOrder = kOverlaySortOrder;

    // A band across the upper half of the reference screen (1080 x 1920).
    engine::SceneObject* panel = scene.CreateObject("Panel", canvas);
    auto* panelRect = panel->AddComponent<engine::RectTransform>();
    panelRect->AnchorMin = {0.0f, 1.0f};
    panelRect->AnchorMax = {1.0f, 1.0f};
    panelRect->Pivot = {0.5f, 1.0f};
    panelRect->SizeDelta = {-60.0f, 900.0f};
    panelRect->AnchoredPosition3D = {0.0f, -60.0f, 0.0f};
    panel->AddComponent<engine::Image>()->Color = {0.35f, 0.02f, 0.02f, 0.92f};

    engine::SceneObject* label = scene.CreateObject("Message", panel);
    StretchedRect(*label, {30.0f, 30.0f});
    auto* text = label->AddComponent<engine::Text>();
    text->FontSize = 40.0f;
    text->Value = value;

    panel_ = canvas;
    text_ = label;
}

std::string WrapText(const std::string& text, std::size_t width) {
    if (width == 0) return text;
    std::string wrapped;
    std::istringstream lines(text);
    std::string line;
    bool firstLine = true;
    while (std::getline(lines, line)) {
        if (!firstLine) wrapped += '\n';
        firstLine = false;
        std::size_t start = 0;
        while (line.size() - start > width) {
            // The search starts one past the width, so a full line may end right before a space:
            // "one two three" at 7 gives "one two" and "three". It can also find a space before
            // start, already used, which is why space > start is needed.
            std::size_t space = line.rfind(' ', start + width);
            bool breakAtSpace = space != std::string::npos && space > start;
            std::size_t end = breakAtSpace ? space : start + width;
            // Never inside a UTF-8 sequence: back up over continuation bytes.
            while (!breakAtSpace && end > start + 1 && (line[end] & 0xC0) == 0x80) --end;
            wrapped += line.substr(start, end - start) + '\n';
            start = breakAtSpace ? end + 1 : end;
        }
        wrapped += line.substr(start);
    }
    return wrapped;
}

}  // namespace app
