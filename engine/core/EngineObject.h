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
class EngineObject {
public:
    EngineObject() : liveness_(std::make_shared<Liveness>(Liveness{this})) {}
    virtual ~EngineObject() { liveness_->target = nullptr; }

    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    const std::shared_ptr<Liveness>& GetLiveness() const { return liveness_; }

private:
    std::shared_ptr<Liveness> liveness_;
};

}  // namespace engine
