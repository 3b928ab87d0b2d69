#pragma once

namespace engine {

class TypeRegistry;

/// Registers Canvas, RectTransform, Text, Image and Button with their settings, and the
/// enumerations they use (CanvasScaleMode, HorizontalAlignment, VerticalAlignment).
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
