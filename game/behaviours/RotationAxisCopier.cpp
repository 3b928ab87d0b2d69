/*
 * Rebuilds the local euler angles each late frame, taking only y from the source's world angles.
 */
#include "game/behaviours/RotationAxisCopier.h"

namespace game {

void RotationAxisCopier::OnLateFrame() {
    if (!CopyFrom) return;
    engine::Vec3 own = Owner().LocalEulerAngles();
    engine::Vec3 source = CopyFrom->EulerAngles();
    Owner().SetLocalEulerAngles({own.x, source.y, own.z});
}

}  // namespace game
