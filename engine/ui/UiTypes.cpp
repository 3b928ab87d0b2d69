/*
 * Describes the UI components and their enumerations to the type registry, pairing each registered
 * name with a member pointer or an enumerator's value. RegisterUiTypes is the way in: it registers
 * the enumerations first, then one chained call per component adds that component's members.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderAssetCodecs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The registry knows just the pairs listed here, so an enumerator added to one of these enums
// needs its own line to get a name. The casts are needed because a scoped enum does not turn into
// an int by itself.
void RegisterEnums(TypeRegistry& registry) {
    registry.Enum<CanvasScaleMode>(
        "CanvasScaleMode",
        {{"Shrink", static_cast<int>(CanvasScaleMode::Shrink)},
         {"MatchWidthOrHeight", static_cast<int>(CanvasScaleMode::MatchWidthOrHeight)},
         {"ConstantPixelSize", static_cast<int>(CanvasScaleMode::ConstantPixelSize)}});
    registry.Enum<HorizontalAlignment>("HorizontalAlignment",
                                       {{"Left", static_cast<int>(HorizontalAlignment::Left)},
                                        {"Center", static_cast<int>(HorizontalAlignment::Center)},
                                        {"Right", static_cast<int>(HorizontalAlignment::Right)}});
    registry.Enum<VerticalAlignment>("VerticalAlignment",
                                     {{"Top", static_cast<int>(VerticalAlignment::Top)},
                                      {"Middle", static_cast<int>(VerticalAlignment::Middle)},
                                      {"Bottom", static_cast<int>(VerticalAlignment::Bottom)}});
}

}  // namespace

void RegisterUiTypes(TypeRegistry& registry) {
    RegisterEnums(registry);
    // Scene files reach members through these strings, not through the C++ names. A member can be
    // renamed with its string left alone, but changing a string breaks the files that use it.
    registry.Add<Canvas>("Canvas")
        .Field("ReferenceResolution", &Canvas::ReferenceResolution)
        .Field("ScaleMode", &Canvas::ScaleMode)
        .Field("MatchWidthOrHeight", &Canvas::MatchWidthOrHeight)
        .Field("ScaleFactor", &Canvas::ScaleFactor)
        .Field("SortOrder", &Canvas::SortOrder);
    registry.Add<RectTransform>("RectTransform")
        .Field("AnchoredPosition3D", &RectTransform::AnchoredPosition3D)
        .Field("SizeDelta", &RectTransform::SizeDelta)
        .Field("AnchorMin", &RectTransform::AnchorMin)
        .Field("AnchorMax", &RectTransform::AnchorMax)
        .Field("Pivot", &RectTransform::Pivot);
    registry.Add<Text>("Text")
        .Field("Value", &Text::Value)
        .Field("FontSize", &Text::FontSize)
        .Field("Color", &Text::Color)
        .Field("Horizontal", &Text::Horizontal)
        .Field("Vertical", &Text::Vertical)
        .Field("FontPath", &Text::FontPath);
    registry.Add<Image>("Image")
        .Field("Color", &Image::Color)
        .Field("Sprite", &Image::Sprite)
        .Field("FillAmount", &Image::FillAmount);
    // Besides its fields, Button registers Click as an operation, which can be called by name, and
    // Clicked as a signal. OnClick is a plain field beside them, so the three similar names go
    // through different registry calls.
    registry.Add<Button>("Button")
        .Field("Interactable", &Button::Interactable)
        .Field("OnClick", &Button::OnClick)
        .Operation("Click", &Button::Click)
        .Signal("Clicked", &Button::Clicked);
}

}  // namespace engine
