#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"
#include "game/support/Enums.h"

namespace game {

/// Pins one world axis of its object at its creation value; the other two stay free.
/// It acts in the late hook, after the frame's updates (and after its parent moved).
class PositionLocker : public engine::Component {
public:
    Enums::Axises Axis = Enums::Axises::X;

    void OnCreate() override;
    void OnLateFrame() override;

private:
    engine::Vec3 Initial;
};

}  // namespace game
