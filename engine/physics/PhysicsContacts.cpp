// Trigger contacts: which pairs began to overlap on this step, and telling both sides.
#include <vector>

#include <btBulletDynamicsCommon.h>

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
    std::vector<Ref<Component>> receivers;
    receivers.reserve(object->Components().size());
    for (const auto& component : object->Components()) receivers.emplace_back(component.get());
    for (const Ref<Component>& receiver : receivers) {
        // An earlier receiver may have switched the object off or torn things down.
        if (!target || !target->ActiveInHierarchy() || !other) return;
        if (Component* component = receiver.Get()) component->OnTriggerEnter(*other);
    }
}

void DeliverTo(const Side& side, const Ref<Collider>& other) {
    Deliver(side.object, other);
    if (side.bodyObject) Deliver(side.bodyObject, other);
}

}  // namespace

void PhysicsWorld::CollectTriggerPairs() {
    int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject& a = *manifold->getBody0();
        const btCollisionObject& b = *manifold->getBody1();
        // Only triggers lack a contact response: a quick way to skip solid pairs.
        int flags = a.getCollisionFlags() | b.getCollisionFlags();
        if (!(flags & btCollisionObject::CF_NO_CONTACT_RESPONSE)) continue;
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            if (point.getDistance() > 0.0f) continue;
            ColliderSlot* first = SlotOf(a, point.m_index0);
            ColliderSlot* second = SlotOf(b, point.m_index1);
            if (!first || !second || (first->body && first->body == second->body)) continue;
            if (!first->isTrigger && !second->isTrigger) continue;
            triggers_.Touch(first->id, *first->collider, second->id, *second->collider);
            // Colliders with their own object have one point's worth to say.
            if (first->object && second->object) break;
        }
    }
}

void PhysicsWorld::DeliverTriggerContacts() {
    const std::vector<TriggerPairTracker::Pair>& began = triggers_.Finish();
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
