#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

/// A scene's created components that have a frame, physics-step or late-frame hook, one list
/// per hook, so that each frame loop visits only the components with that hook, from one
/// contiguous array.
///
/// Every list keeps the scene's order of created components: scene-file order, parents before
/// children, components in their order on the object, and objects made later after them.
/// Lists only grow while hooks run (removal waits for the end-of-frame destruction or a scene
/// switch), so a loop that reads by index up to the count it took at its start visits exactly
/// the components that existed then, whatever its hooks add, enable, disable or destroy.
class HookLists {
public:
    /// A listed component and the call of the list's hook for it (see Component::Calls).
    struct Entry {
        Component* component;
        void (*call)(Component&);
    };

    /// Appends a newly created component to the lists of the hooks its type has.
    void Add(Component& component);
    /// Puts components (in their order) before everything in the lists: objects kept across a
    /// scene load existed before the new scene's objects.
    void Prepend(const std::vector<Component*>& components);
    /// Drops `component` from the lists of the hooks its type has, each found by binary search:
    /// for lists in creation order (see Scene). False when a list that should hold it does not,
    /// which leaves the lists partly changed: sweep them with RemoveIf then.
    bool RemoveInCreationOrder(const Component& component);
    /// Drops every component for which `gone(component)` is true.
    template <class Predicate>
    void RemoveIf(Predicate gone);
    void Clear();

    const std::vector<Entry>& Frame() const { return frame_; }
    const std::vector<Entry>& PhysicsStep() const { return physicsStep_; }
    const std::vector<Entry>& LateFrame() const { return lateFrame_; }

private:
    std::vector<Entry> frame_;
    std::vector<Entry> physicsStep_;
    std::vector<Entry> lateFrame_;
};

template <class Predicate>
void HookLists::RemoveIf(Predicate gone) {
    auto entryGone = [&](const Entry& entry) { return gone(entry.component); };
    for (std::vector<Entry>* list : {&frame_, &physicsStep_, &lateFrame_}) {
        list->erase(std::remove_if(list->begin(), list->end(), entryGone), list->end());
    }
}

}  // namespace engine
