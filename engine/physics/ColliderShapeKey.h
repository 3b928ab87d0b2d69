#pragma once

#include <array>

namespace engine {

/// The settings that decide a collider's shape (sizes, radius, axis...), packed as numbers so
/// the physics world can notice a change with one comparison and rebuild the shape.
using ColliderShapeKey = std::array<float, 4>;

}  // namespace engine
