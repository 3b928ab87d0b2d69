/*
 * Files components into one list per hook and takes them out again. The bits from Hooks() choose
 * the lists both times, so they must not change in between.
 */
#include "engine/core/HookLists.h"

#include "engine/core/CreationOrder.h"

namespace engine {

void HookLists::Add(Component& component) {
    std::uint8_t hooks = component.Hooks();
    const Component::HookCalls& calls = component.Calls();
    if (hooks & kFrameHook) frame_.push_back({&component, calls.frame});
    if (hooks & kPhysicsStepHook) physicsStep_.push_back({&component, calls.physicsStep});
    if (hooks & kLateFrameHook) lateFrame_.push_back({&component, calls.lateFrame});
}

// The first miss returns at once: a component missing from physicsStep_ has by then left frame_,
// while lateFrame_ has not been searched.
bool HookLists::RemoveInCreationOrder(const Component& component) {
    std::uint8_t hooks = component.Hooks();
    auto listed = [](const Entry& entry) { return entry.component; };
    auto erase = [&](std::vector<Entry>& list) {
        return EraseInCreationOrder(list, component, listed);
    };
    if ((hooks & kFrameHook) && !erase(frame_)) return false;
    if ((hooks & kPhysicsStepHook) && !erase(physicsStep_)) return false;
    return !(hooks & kLateFrameHook) || erase(lateFrame_);
}

// Gathering into a temporary first keeps the given order. Inserting A, then B, one by one at the
// front would leave B before A.
void HookLists::Prepend(const std::vector<Component*>& components) {
    HookLists moved;
    for (Component* component : components) moved.Add(*component);
    frame_.insert(frame_.begin(), moved.frame_.begin(), moved.frame_.end());
    physicsStep_.insert(physicsStep_.begin(), moved.physicsStep_.begin(), moved.physicsStep_.end());
    lateFrame_.insert(lateFrame_.begin(), moved.lateFrame_.begin(), moved.lateFrame_.end());
}

void HookLists::Clear() {
    frame_.clear();
    physicsStep_.clear();
    lateFrame_.clear();
}

}  // namespace engine
