/*
 * Counts each cancel request and drives no hardware.
 */
#include "engine/services/DesktopHaptics.h"

namespace engine {

void DesktopHaptics::Cancel() {
    ++cancelCount_;
}

}  // namespace engine
