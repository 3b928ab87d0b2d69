/*
 * Records the followed object's offset once at creation, then each late frame subtracts it from
 * the followed position, clamps the result per axis and writes it back.
 */
#include "game/behaviours/ObjectFollower.h"

#include <nlohmann/json.hpp>

#include "engine/render/Camera.h"
#include "engine/core/FieldCodec.h"

namespace game {
namespace {

float Limited(float value, bool hasLimit, float min, float max) {
    if (!hasLimit) return value;
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

}  // namespace

void ObjectFollower::OnCreate() {
    if (SetFollowingObjectAsCamera && !FollowingObject) {
        if (engine::Camera* camera = engine::Camera::Main(GetScene())) FollowingObject = &camera->Owner();
    }
    // Followed object at x 10 and own at 4 give 6; when the followed one reaches 15 the result is
    // 9, or 8 with MaxX 8. An object assigned after creation is not measured.
    if (FollowingObject) Distance = FollowingObject->Position() - Owner().Position();
}

void ObjectFollower::OnLateFrame() { Follow(); }

void ObjectFollower::Follow() {
    if (!FollowingObject) return;
    Difference = FollowingObject->Position() - Distance;
    // Starting from the current position leaves the axes that are not followed untouched.
    engine::Vec3 position = Owner().Position();
    if (FollowX) {
        Value = Limited(Difference.x, IsThereLimitX, MinX, MaxX);
        position.x = Value;
    }
    if (FollowY) {
        Value = Limited(Difference.y, IsThereLimitY, MinY, MaxY);
        position.y = Value;
    }
    if (FollowZ) {
        Value = Limited(Difference.z, IsThereLimitZ, MinZ, MaxZ);
        position.z = Value;
    }
    Owner().SetPosition(position);
}

void ObjectFollower::WriteState(nlohmann::json& state) const {
    state["Distance"] = engine::FieldCodec<engine::Vec3>::Write(Distance);
    state["Difference"] = engine::FieldCodec<engine::Vec3>::Write(Difference);
}

}  // namespace game
