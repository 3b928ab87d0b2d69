#pragma once

#include <memory>

namespace engine {

class EngineObject;

/// Shared record of whether an engine object still exists. Every `Ref` to the object holds it,
/// so a reference outlives its target safely and reads as empty afterwards.
struct Liveness {
    EngineObject* target = nullptr;
};

/// Base of scene objects and components: the things a `Ref` can point at.
/// Not copyable or movable: its address is its identity.
///
/// The liveness record is made by the first `GetLiveness` call: most objects of a big scene are
/// never held by a `Ref`, and a scene of tens of thousands of objects then makes and frees no
/// records for them.
class EngineObject {
public:
    EngineObject() = default;
    virtual ~EngineObject() {
        if (liveness_) liveness_->target = nullptr;
    }

    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    /// The record every `Ref` to this object shares. Ask for it only while the object is alive.
    const std::shared_ptr<Liveness>& GetLiveness() const {
        if (!liveness_)
            liveness_ = std::make_shared<Liveness>(Liveness{const_cast<EngineObject*>(this)});
        return liveness_;
    }

private:
    mutable std::shared_ptr<Liveness> liveness_;
};

}  // namespace engine
