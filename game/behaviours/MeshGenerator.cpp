#include "game/behaviours/MeshGenerator.h"

#include "engine/core/Scene.h"

namespace game {

void MeshGenerator::OnCreate() {
    if (GenerateOnAwake) Generation();
}

void MeshGenerator::Generation() {
    if (Template) StartRoutine(Series());
}

engine::Routine MeshGenerator::Series() {
    GeneratedObjectList.clear();
    for (int made = 0; made < HowMany; ++made) {
        if (!Template) co_return;  // a scene object used as the template may be destroyed
        engine::SceneObject* copy = GetScene().Instantiate(*Template, &Owner());
        copy->SetLocalPosition({0, 0, 0});
        GeneratedObjectList.emplace_back(copy);
        co_await engine::Wait(GeneratePerSecond);
    }
    OnGenerated.Raise();
}

}  // namespace game
