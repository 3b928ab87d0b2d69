#pragma once

#include "engine/core/Ref.h"
#include "game/customization/Cover.h"

namespace engine {
class Collider;
}

namespace game {

class CoverController;

/// A trigger that shows (`Activate` true) or hides the car's cover of its `Type` when that
/// cover passes through it. It stays and acts at every contact.
class CoverActivator : public Cover {
public:
    bool Activate = true;
    /// The cover met at the latest contact.
    engine::Ref<CoverController> cover;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
