#pragma once

namespace engine {

/// Bullet's broadphase filter for each kind of object, so that pairs that can never matter
/// (two colliders moved by code, a kinematic body against one) are never even formed.
struct CollisionGroups {
    static constexpr int kTrigger = 1 << 0;
    static constexpr int kMoved = 1 << 1;  // solid collider without a body
    static constexpr int kKinematic = 1 << 2;
    static constexpr int kDynamic = 1 << 3;
    static constexpr int kAll = kTrigger | kMoved | kKinematic | kDynamic;

    int group = 0;
    int mask = 0;

    static constexpr CollisionGroups Trigger() { return {kTrigger, kAll}; }
    static constexpr CollisionGroups Moved() { return {kMoved, kTrigger | kDynamic}; }
    static constexpr CollisionGroups Kinematic() { return {kKinematic, kTrigger | kDynamic}; }
    static constexpr CollisionGroups Dynamic() { return {kDynamic, kAll}; }
};

}  // namespace engine
