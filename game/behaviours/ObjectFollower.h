#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec3.h"

namespace game {

/// Keeps its object at the offset it had at creation from `FollowingObject`, on the axes whose
/// `Follow…` flag is set, each optionally clamped to its limits (minimum tested first, both
/// strict). Axes not followed keep whatever value they have.
///
/// It moves its object every frame after the frame's updates (the late hook), so it sees
/// where the followed object ended this frame and the pair never drifts a frame apart.
class ObjectFollower : public engine::Component {
public:
    // Settings.
    engine::Ref<engine::SceneObject> FollowingObject;
    bool SetFollowingObjectAsCamera = false;
    bool FollowX = false;
    bool IsThereLimitX = false;
    float MinX = 0.0f;
    float MaxX = 0.0f;
    bool FollowY = false;
    bool IsThereLimitY = false;
    float MinY = 0.0f;
    float MaxY = 0.0f;
    bool FollowZ = false;
    bool IsThereLimitZ = false;
    float MinZ = 0.0f;
    float MaxZ = 0.0f;

    void OnCreate() override;
    void OnLateFrame() override;
    void WriteState(nlohmann::json& state) const override;

    /// One follow step (what the late hook does); public for tests and callers that need the
    /// object in place at once.
    void Follow();

private:
    engine::Vec3 Distance;
    engine::Vec3 Difference;
    float Value = 0.0f;
};

}  // namespace game
