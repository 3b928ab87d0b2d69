#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/input/Input.h"
#include "game/gameflow/GameManager.h"
#include "support/TestWorld.h"

namespace vehicle_tests {

using Json = nlohmann::json;

/// The sideways drag used by most tests: axis X, limits -2..2, 0.1 per frame, a 10 pixel dead
/// zone, wheels turning 20 degrees, the body tilting 10 degrees past a 30 pixel drag.
/// `overrides` replace or add settings; `type` picks the drag or its yaw variant.
inline Json DragComponent(const Json& overrides = Json::object(),
                          const std::string& type = "ObjectAxisVelocityController") {
    Json component = {{"type", type},
                      {"Axis", "X"},
                      {"MinLimit", -2},
                      {"MaxLimit", 2},
                      {"Speed", 0.1},
                      {"MoveOffset", 10},
                      {"WheelAngle", 20},
                      {"FrontWheels", Json::array({Json{{"ref", "wheel"}}})},
                      {"DampingTransform", {{"ref", "body"}}},
                      {"RightDamping", {0, 0, -10}},
                      {"LeftDamping", {0, 0, 10}},
                      {"DampingLimit", 30}};
    component.update(overrides);
    return component;
}

/// A level: the touch hub first (so positions are stored before the car reads them), the
/// GameManager, then the car at the origin with `carComponents`, a body "body", a front wheel
/// "wheel" and a guide "ahead" 10 units in front of it, then `extraObjects`.
inline std::string CarScene(const Json& carComponents, const Json& managerSettings = Json::object(),
                            const Json& extraObjects = Json::array()) {
    Json manager = {{"type", "GameManager"}, {"StatusChangeTime", -1}};
    manager.update(managerSettings);
    Json hub = {{"type", "TouchController"}, {"IsTouch", true}};
    Json children = Json::array({Json{{"id", "body"}}, Json{{"id", "wheel"}},
                                 Json{{"id", "ahead"}, {"position", {0, 0, 10}}}});
    Json objects = Json::array({
        Json{{"id", "hub"}, {"components", Json::array({hub})}},
        Json{{"id", "gm"}, {"components", Json::array({manager})}},
        Json{{"id", "car"}, {"components", carComponents}, {"children", children}},
    });
    for (const Json& object : extraObjects) objects.push_back(object);
    Json scene = Json::object();
    scene["objects"] = objects;
    return scene.dump();
}

/// A headless world at one physics step per frame (0.02 s) that drives the first finger
/// through engine::Input, the way the window feeds it.
class CarTestWorld {
public:
    /// Loads the scene and runs its first frame, so every before-first-frame step has run.
    void Load(const std::string& json) {
        world.Load(json);
        world.Step();
    }

    /// Each runs one frame with the finger event queued before it.
    void Down(float x, float y) { Touch(engine::TouchPhase::Began, x, y); }
    void HoldAt(float x, float y) { Touch(engine::TouchPhase::Moved, x, y); }
    void Release() { Touch(engine::TouchPhase::Ended, lastX_, lastY_); }
    /// The system takes the finger away (as the window does when it loses focus).
    void Cancel() { Touch(engine::TouchPhase::Canceled, lastX_, lastY_); }

    /// Touch-down at (x, y), then the finger to (x + dx, y + dy): the car has made its first
    /// drag step when this returns; each further frame adds one while the finger stays.
    void DragFrom(float x, float y, float dx, float dy) {
        Down(x, y);
        HoldAt(x + dx, y + dy);
    }

    engine::SceneObject& Object(const std::string& id) { return world.Object(id); }
    engine::SceneObject& Car() { return world.Object("car"); }
    float CarX() { return Car().LocalPosition().x; }
    game::GameManager& Manager() { return world.Get<game::GameManager>("gm"); }

    testing_support::TestWorld world{0.02f};

private:
    void Touch(engine::TouchPhase phase, float x, float y) {
        lastX_ = x;
        lastY_ = y;
        world.Engine().GetSystem<engine::Input>()->PushTouch(0, phase, {x, y});
        world.Step();
    }

    float lastX_ = 0.0f;
    float lastY_ = 0.0f;
};

}  // namespace vehicle_tests
