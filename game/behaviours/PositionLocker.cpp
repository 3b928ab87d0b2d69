/*
 * Rewrites the current position each late frame with one component taken from the creation
 * snapshot.
 */
#include "game/behaviours/PositionLocker.h"

#include "game/support/Support.h"

namespace game {

void PositionLocker::OnCreate() { Initial = Owner().Position(); }

void PositionLocker::OnLateFrame() {
    Owner().SetPosition(Support::SetVectorsSingleAxis(Owner().Position(), Initial, Axis));
}

}  // namespace game
