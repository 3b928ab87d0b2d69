#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "game/input/ClickEventsController.h"
#include "game/input/InputTypes.h"

namespace input_tests {

/// An engine with Input, a hub placed the way a scene load places it (settings first, then
/// creation), a recorder of the hub's signals, and fixed 1/60 s frames.
class InputTestWorld {
public:
    InputTestWorld() {
        game::RegisterInputTypes(engine::TypeRegistry::Global());
        input = &engine.AddSystem(std::make_unique<engine::Input>());
    }

    /// Adds a hub of type T on a new object; `configure` runs before its creation step.
    template <class T, class Configure>
    T* AddHub(Configure configure) {
        engine::SceneObject* object = engine.GetScene().CreateObject("Hub");
        object->SetActive(false);
        T* hub = object->AddComponent<T>();
        configure(*hub);
        object->SetActive(true);
        return hub;
    }
    template <class T>
    T* AddHub(float swipeDistance = 50.0f) {
        return AddHub<T>([swipeDistance](T& hub) {
            hub.IsTouch = true;
            hub.SwipeDistanceRequired = swipeDistance;
        });
    }

    /// Records every raise of the hub's ten signals, by name, in order.
    void Record(game::ClickEventsController& hub) {
        std::pair<const char*, engine::Signal*> signals[] = {
            {"OnClickDown", &hub.OnClickDown},
            {"OnClickUp", &hub.OnClickUp},
            {"OnClickUpNoSwiped", &hub.OnClickUpNoSwiped},
            {"OnClickHold", &hub.OnClickHold},
            {"OnClickStationary", &hub.OnClickStationary},
            {"OnInitialPositionSet", &hub.OnInitialPositionSet},
            {"OnSwipeRight", &hub.OnSwipeRight},
            {"OnSwipeLeft", &hub.OnSwipeLeft},
            {"OnSwipeUp", &hub.OnSwipeUp},
            {"OnSwipeDown", &hub.OnSwipeDown},
        };
        for (auto [name, signal] : signals) {
            signal->Subscribe([this, name = std::string(name)] { raised.push_back(name); });
        }
    }

    /// Runs one frame and returns the signals raised in it.
    std::vector<std::string> Frame() {
        raised.clear();
        engine.Frame(1.0f / 60.0f);
        return raised;
    }

    void Touch(engine::TouchPhase phase, float x, float y, int finger = 0) {
        input->PushTouch(finger, phase, {x, y});
    }

    engine::Engine engine{engine::TypeRegistry::Global()};
    engine::Input* input = nullptr;
    std::vector<std::string> raised;
};

using Names = std::vector<std::string>;

}  // namespace input_tests
