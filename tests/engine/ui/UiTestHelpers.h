/*
 * Sets up UI elements for tests and compares rects. A test fills a RectSettings, changing just the
 * fields it cares about, and AddRect turns it into a scene object with a RectTransform.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace ui_test {

// Checks the fields one by one so that a failure shows which of them is off. The failure is
// reported at a line in here, so callers in a loop need a SCOPED_TRACE.
inline void ExpectRectNear(const engine::Rect& actual, const engine::Rect& expected,
                           float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

/// Settings of one RectTransform, with the defaults of a fresh component.
struct RectSettings {
    engine::Vec2 anchorMin{0.5f, 0.5f};
    engine::Vec2 anchorMax{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Vec2 size{100.0f, 100.0f};
    engine::Vec2 anchored;
    engine::Vec3 scale{1.0f, 1.0f, 1.0f};
};

/// A new object under `parent` with a RectTransform set up from `settings`.
inline engine::RectTransform& AddRect(engine::Scene& scene, engine::SceneObject* parent,
                                      const std::string& name, const RectSettings& settings) {
    engine::SceneObject* object = scene.CreateObject(name, parent);
    // The scale is set on the object; the other settings go to the component.
    object->SetLocalScale(settings.scale);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->AnchorMin = settings.anchorMin;
    rect->AnchorMax = settings.anchorMax;
    rect->Pivot = settings.pivot;
    rect->SizeDelta = settings.size;
    rect->AnchoredPosition3D = {settings.anchored.x, settings.anchored.y, 0.0f};
    // Callers reach the new object through Owner() to add an Image or a Text.
    return *rect;
}

}  // namespace ui_test
