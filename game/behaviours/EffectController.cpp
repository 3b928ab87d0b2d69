#include "game/behaviours/EffectController.h"

#include "engine/core/Scene.h"

namespace game {

void EffectController::OnCreate() {
    if (!InstantiateTo) InstantiateTo = &Owner();
    if (SetInstantiationParentAsThis) InstantiationParent = &Owner();
}

void EffectController::Generation() {
    if (!InstantiateTo) return;
    Generation(InstantiateTo->Position());
}

void EffectController::Generation(engine::Vec3 position) {
    if (!Effect) return;
    engine::Scene& scene = GetScene();
    engine::SceneObject* spawned = scene.Instantiate(*Effect, position, Effect->Rotation());
    GeneratedObject = spawned;
    if (InstantiationParent) spawned->SetParent(InstantiationParent.Get(), true);
    if (DestroyTime > 0.0f) scene.Destroy(*spawned, DestroyTime);
}

void EffectController::StartGeneration() {
    if (!isGenerated_ && Effect) Generation();
}

}  // namespace game
