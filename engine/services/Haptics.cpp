#include "engine/services/Haptics.h"

#include "engine/services/DesktopHaptics.h"

namespace engine {

namespace {

std::shared_ptr<Haptics>& Installed() {
    static std::shared_ptr<Haptics> installed;
    return installed;
}

}  // namespace

Haptics& Haptics::Current() {
    if (!Installed()) Installed() = std::make_shared<DesktopHaptics>();
    return *Installed();
}

void Haptics::SetCurrent(std::shared_ptr<Haptics> haptics) {
    Installed() = std::move(haptics);
}

}  // namespace engine
