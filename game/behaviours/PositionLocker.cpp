#include "game/behaviours/PositionLocker.h"

namespace game {

void PositionLocker::OnCreate() { Initial = Owner().Position(); }

void PositionLocker::OnLateFrame() {
    engine::Vec3 position = Owner().Position();
    switch (Axis) {
        case Enums::Axises::X: position.x = Initial.x; break;
        case Enums::Axises::Y: position.y = Initial.y; break;
        case Enums::Axises::Z: position.z = Initial.z; break;
        default: return;
    }
    Owner().SetPosition(position);
}

}  // namespace game
