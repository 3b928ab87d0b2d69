#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"

/// Writes down every trigger contact its object hears, as "<other object's name>".
class TriggerLog : public engine::Component {
public:
    std::vector<std::string> entered;

    void OnTriggerEnter(engine::Collider& other) override {
        entered.push_back(other.Owner().Name());
    }
};

/// Moves its object by `Step` at every physics step, as game code would.
class Mover : public engine::Component {
public:
    engine::Vec3 Step;

    void OnPhysicsStep() override { Owner().Translate(Step); }
};

/// Appends the name of every trigger contact's other object to a list kept elsewhere, so it can
/// be read after its own object is gone.
class ExternalLog : public engine::Component {
public:
    std::vector<std::string>* sink = nullptr;

    void OnTriggerEnter(engine::Collider& other) override {
        if (sink) sink->push_back(other.Owner().Name());
    }
};

/// An engine with a physics world and an empty scene, stepped at the default 0.02 s.
class PhysicsScene {
public:
    static constexpr float kStep = 0.02f;

    PhysicsScene() : engine_(engine::TypeRegistry::Global()) {
        engine::RegisterPhysicsTypes(engine::TypeRegistry::Global());
        world_ = &engine_.AddSystem(std::make_unique<engine::PhysicsWorld>());
    }

    engine::Scene& GetScene() { return engine_.GetScene(); }

    /// A box collider of `size` at `position`, with a TriggerLog.
    engine::SceneObject* AddBox(const std::string& name, engine::Vec3 position,
                                engine::Vec3 size = {1, 1, 1}, bool trigger = false) {
        engine::SceneObject* object = GetScene().CreateObject(name);
        object->SetPosition(position);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->Size = size;
        box->IsTrigger = trigger;
        object->AddComponent<TriggerLog>();
        return object;
    }

    static std::vector<std::string>& Log(engine::SceneObject* object) {
        return object->GetComponent<TriggerLog>()->entered;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine_.Frame(kStep);
    }

    engine::Engine engine_;
    engine::PhysicsWorld* world_ = nullptr;
};

class PhysicsTest : public ::testing::Test, public PhysicsScene {};
