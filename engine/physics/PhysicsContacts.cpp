// Trigger contacts: which pairs began to overlap on this step, and telling both sides.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSlots.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

/// Everything a delivery needs, held by Refs: callbacks may disable, deactivate or destroy
/// anything, and the world's records may change under them.
struct Side {
    Ref<Collider> collider;
    Ref<SceneObject> object;
    Ref<SceneObject> bodyObject;  // the attached body's object when it is another object
};

Side SideOf(const ColliderSlot& slot) {
    Side side{slot.collider, &slot.collider->Owner(), nullptr};
    if (slot.body) {
        SceneObject* bodyObject = &slot.body->rigidbody->Owner();
        if (bodyObject != side.object.Get()) side.bodyObject = bodyObject;
    }
    return side;
}

void Deliver(const Ref<SceneObject>& target, const Ref<Collider>& other) {
    SceneObject* object = target.Get();
    if (!object || !object->ActiveInHierarchy() || !other) return;
    // Within a frame an object's component list only grows (destruction waits for the end of
    // the frame), so walking it by index is safe; components added by a callback are left out.
    // A scene switched from a callback frees the object: the Refs notice.
    std::size_t count = object->Components().size();
    for (std::size_t i = 0; i < count; ++i) {
        // An earlier receiver may have switched the object off or torn things down.
        if (!target || !target->ActiveInHierarchy() || !other) return;
        const auto& components = target->Components();
        if (i >= components.size()) return;
        // A component on its way out has had its say: a finish line that removed itself on
        // the first of a car's colliders must not act again for the second.
        if (components[i]->IsDestroyPending()) continue;
        components[i]->OnTriggerEnter(*other);
    }
}

void DeliverTo(const Side& side, const Ref<Collider>& other) {
    Deliver(side.object, other);
    if (side.bodyObject) Deliver(side.bodyObject, other);
}

}  // namespace

void PhysicsWorld::DeliverTriggerContacts() {
    const std::vector<TriggerPairTracker::Pair>& began =
        pairsByChange_ ? triggers_.FinishChanges() : triggers_.Finish();
    if (began.empty()) return;
    // Everything is captured before the first callback runs.
    std::vector<std::pair<Side, Side>> contacts;
    contacts.reserve(began.size());
    for (const TriggerPairTracker::Pair& pair : began) {
        contacts.emplace_back(SideOf(*pair.first->slot_), SideOf(*pair.second->slot_));
    }
    for (const auto& [first, second] : contacts) {
        DeliverTo(first, second.collider);
        DeliverTo(second, first.collider);
    }
}

}  // namespace engine
