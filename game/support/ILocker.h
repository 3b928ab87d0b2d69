#pragma once

namespace game {

/// Things that can be locked; unlocked when created.
class ILocker {
public:
    virtual ~ILocker() = default;
    virtual bool IsLocked() const = 0;
    virtual void LockThis() = 0;
    virtual void UnlockThis() = 0;
};

}  // namespace game
