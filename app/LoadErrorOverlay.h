#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Scene;
}

namespace app {

/// A panel over the running scene that shows why a scene did not load, for `play --watch`:
/// an object of its own with a canvas drawn over every other, a dark red panel across the top
/// of the screen and the message in the engine's default font, broken into lines.
///
/// The panel belongs to the scene it is shown in, so it goes away with it: the next scene that
/// loads starts without it.
class LoadErrorOverlay {
public:
    /// The heading over the message.
    static constexpr const char* kHeading = "The scene did not load; the old one stays.";
    /// Characters per line of the message.
    static constexpr std::size_t kLineLength = 44;

    /// Shows `message` over `scene`; a panel already shown there gets the new message.
    void Show(engine::Scene& scene, const std::string& message);

    /// The panel's object (its canvas), or null when none is shown in a live scene.
    const engine::SceneObject* Panel() const { return panel_.Get(); }

private:
    engine::Ref<engine::SceneObject> panel_;
    engine::Ref<engine::SceneObject> text_;
};

/// `text` in lines of at most `width` characters, broken at spaces where it can and inside a
/// word longer than a line where it must; existing line breaks are kept.
std::string WrapText(const std::string& text, std::size_t width);

}  // namespace app
