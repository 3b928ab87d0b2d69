#pragma once

#include "engine/core/Signal.h"

namespace game {

/// Components that generate something on request: effect spawners and mesh series.
class IGeneration {
public:
    virtual ~IGeneration() = default;
    /// Generates now, whatever IsGenerated says.
    virtual void Generation() = 0;
    virtual bool IsGenerated() const = 0;
    virtual void SetIsGenerated(bool isGenerated) = 0;
    virtual void SetIsGeneratedTrue() = 0;
    /// The component's OnGenerated signal, for subscribing and unsubscribing.
    virtual engine::Signal& GeneratedSignal() = 0;
};

}  // namespace game
