#include "engine/EngineSetup.h"

#include <memory>

#include "engine/anim/Animators.h"
#include "engine/audio/Audio.h"
#include "engine/camrig/CameraRig.h"
#include "engine/camrig/CameraRigTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/ScreenCapture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
    RegisterPhysicsTypes(registry);
    Camera::Register(registry);
    RegisterRenderTypes(registry);
    RegisterCameraRigTypes(registry);
    RegisterUiTypes(registry);
    RegisterAnimationTypes(registry);
    RegisterAudioTypes(registry);
}

void AddStandardSystems(Engine& engine) {
    // The order is the order of each frame step's hooks: input is sampled before physics, and
    // the camera rig places the camera after everything else has moved.
    engine.AddSystem(std::make_unique<Input>());
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    engine.AddSystem(std::make_unique<Tweens>());
    engine.AddSystem(std::make_unique<Animators>());
    engine.AddSystem(std::make_unique<CameraRig>());
    engine.AddSystem(std::make_unique<ScreenCapture>());
    engine.AddSystem(std::make_unique<UiSystem>());
    engine.AddSystem(std::make_unique<Audio>());
}

}  // namespace engine
