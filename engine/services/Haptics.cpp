/*
 * Forwards both static calls to one ServiceSlot, so installing and looking up work on the same
 * process-wide object.
 */
#include "engine/services/Haptics.h"

#include "engine/services/DesktopHaptics.h"
#include "engine/services/ServiceSlot.h"

namespace engine {

using HapticsSlot = ServiceSlot<Haptics, DesktopHaptics>;

Haptics& Haptics::Current() {
    return HapticsSlot::Current();
}

void Haptics::SetCurrent(std::shared_ptr<Haptics> haptics) {
    HapticsSlot::Install(std::move(haptics));
}

}  // namespace engine
