#pragma once

#include "engine/math/Vec3.h"

namespace game {

/// The screen positions of the current or last touch, and their world points.
///
/// Implementers also carry the read-and-write fields InitialPosition, HoldPosition and
/// EndPosition that the three position getters return. Screen positions are pixels from the
/// bottom-left corner with z 0; world points are cast anew on every call.
class IClickPosition {
public:
    virtual ~IClickPosition() = default;

    virtual engine::Vec3 GetInitialPosition() const = 0;
    virtual engine::Vec3 GetHoldPosition() const = 0;
    virtual engine::Vec3 GetEndPosition() const = 0;
    virtual engine::Vec3 GetInitialWorldPosition() const = 0;
    virtual engine::Vec3 GetHoldWorldPosition() const = 0;
    virtual engine::Vec3 GetEndWorldPosition() const = 0;
    /// The world point under screen point `point`, or `point` itself when nothing is hit.
    virtual engine::Vec3 GetRayPoint(engine::Vec3 point) const = 0;
    virtual engine::Vec3 GetInitialToEndDirection() const = 0;
};

}  // namespace game
