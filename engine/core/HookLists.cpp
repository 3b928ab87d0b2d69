#include "engine/core/HookLists.h"

#include "engine/core/CreationOrder.h"

namespace engine {

void HookLists::Add(Component& component) {
    std::uint8_t hooks = component.Hooks();
    if (hooks & kFrameHook) frame_.push_back(&component);
    if (hooks & kPhysicsStepHook) physicsStep_.push_back(&component);
    if (hooks & kLateFrameHook) lateFrame_.push_back(&component);
}

bool HookLists::RemoveInCreationOrder(const Component& component) {
    std::uint8_t hooks = component.Hooks();
    if ((hooks & kFrameHook) && !EraseInCreationOrder(frame_, component)) return false;
    if ((hooks & kPhysicsStepHook) && !EraseInCreationOrder(physicsStep_, component)) return false;
    return !(hooks & kLateFrameHook) || EraseInCreationOrder(lateFrame_, component);
}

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
