#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

/// Glues its UI rectangle to another one: every frame its rectangle's position becomes that of
/// `Copying`. Without `Copying` at creation it destroys its own object.
/// It acts in the late hook, after the frame's updates, so it copies where its source
/// ended this frame.
class PositionCopier : public engine::Component {
public:
    engine::Ref<engine::RectTransform> Copying;

    void OnCreate() override;
    void OnLateFrame() override;

private:
    engine::Ref<engine::RectTransform> rect;
};

}  // namespace game
