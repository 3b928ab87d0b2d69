#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Signal.h"
#include "game/behaviours/IGeneration.h"

namespace game {

/// Makes a timed series of `HowMany` copies of `Template` as children of its own object, one
/// at the start and then one every `GeneratePerSecond` seconds (a period, not a rate), and
/// raises `OnGenerated` one period after the last copy. The copies stay children of the
/// generator. A series stops early when the generator is destroyed or deactivated.
class MeshGenerator : public engine::Component, public IGeneration {
public:
    /// Raised when a series is complete.
    engine::Signal OnGenerated;

    // Settings.
    engine::Ref<engine::SceneObject> Template;
    /// Start a series at creation.
    bool GenerateOnAwake = false;
    /// Copies per series; 0 or less raises OnGenerated at once and makes nothing.
    int HowMany = 0;
    /// Seconds waited after each copy.
    float GeneratePerSecond = 0.0f;

    void OnCreate() override;

    /// Starts a new series (nothing without a Template); a series already running carries on,
    /// and from now on the copies of both go into the new list. Makes nothing when the
    /// Template is this generator's own object or one above it (each copy would copy again),
    /// or when 8 series are already starting inside one another (templates that make each
    /// other).
    void Generation() override;

    /// Nothing in the series reads it.
    bool IsGenerated() const override { return isGenerated_; }
    void SetIsGenerated(bool isGenerated) override { isGenerated_ = isGenerated; }
    void SetIsGeneratedTrue() override { isGenerated_ = true; }
    engine::Signal& GeneratedSignal() override { return OnGenerated; }

    /// The copies of the newest series (and of older series still running).
    const std::vector<engine::Ref<engine::SceneObject>>& GeneratedObjects() const {
        return GeneratedObjectList;
    }

private:
    engine::Routine Series();

    bool isGenerated_ = false;
    std::vector<engine::Ref<engine::SceneObject>> GeneratedObjectList;
};

}  // namespace game
