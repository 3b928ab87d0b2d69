#pragma once

#include "engine/core/Component.h"

namespace game {

/// A trigger before the finish: any collider that enters sets the run won and starts the
/// ending event, after which the run ends by itself. It stays, and repeats for every entry.
class GameEndingEventStarter : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
