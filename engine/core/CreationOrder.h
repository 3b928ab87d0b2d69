#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

/// Drops `component` from `list`, a list of created components in creation order (ascending
/// Component::CreationOrder), found by binary search; `componentOf(entry)` is the component an
/// entry stands for. False, with the list untouched, when it is not there.
template <class Entry, class ComponentOf>
bool EraseInCreationOrder(std::vector<Entry>& list, const Component& component,
                          ComponentOf componentOf) {
    std::uint64_t order = component.CreationOrder();
    auto at = std::lower_bound(list.begin(), list.end(), order,
                               [&](const Entry& entry, std::uint64_t wanted) {
                                   return componentOf(entry)->CreationOrder() < wanted;
                               });
    if (at == list.end() || componentOf(*at) != &component) return false;
    list.erase(at);
    return true;
}

/// The same for a plain list of components.
inline bool EraseInCreationOrder(std::vector<Component*>& list, const Component& component) {
    return EraseInCreationOrder(list, component, [](Component* entry) { return entry; });
}

}  // namespace engine
