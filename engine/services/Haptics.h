#pragma once

#include <memory>

namespace engine {

/// The device's vibration motor. Desktop builds have none (see DesktopHaptics); a phone
/// backend installs its own with SetCurrent. Use from the main thread.
class Haptics {
public:
    virtual ~Haptics() = default;

    /// Stops any vibration in progress.
    virtual void Cancel() = 0;

    /// The process-wide haptics: the one last set, else a shared DesktopHaptics.
    static Haptics& Current();
    /// Installs `haptics` for the whole process (shared, so it lives while installed);
    /// nullptr goes back to the default.
    static void SetCurrent(std::shared_ptr<Haptics> haptics);
};

}  // namespace engine
