#include "game/behaviours/MeshGenerator.h"

#include "engine/core/Scene.h"

namespace game {
namespace {

// A copy made by a series can hold a generator that starts its own series at once, inside
// the copy's creation; this many series started inside one another is plenty for any level,
// and the limit keeps templates that make each other (A makes B makes A) off the stack's end.
constexpr int kMaxNestedSeries = 8;
int nestedSeries = 0;

/// Counts a series start while it runs up to its first wait.
struct NestedSeries {
    NestedSeries() { ++nestedSeries; }
    ~NestedSeries() { --nestedSeries; }
};

/// True when `object` is `root` or lies under it.
bool IsWithin(const engine::SceneObject& object, const engine::SceneObject& root) {
    for (const engine::SceneObject* at = &object; at; at = at->Parent()) {
        if (at == &root) return true;
    }
    return false;
}

}  // namespace

void MeshGenerator::OnCreate() {
    if (GenerateOnAwake) Generation();
}

void MeshGenerator::Generation() {
    if (!Template) return;
    // A template that holds this generator would copy a generator that copies again, without
    // end: such a series makes nothing.
    if (IsWithin(Owner(), *Template)) return;
    if (nestedSeries >= kMaxNestedSeries) return;
    NestedSeries nested;
    StartRoutine(Series());  // runs up to the first wait, so the first copy is made here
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
