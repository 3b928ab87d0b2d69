#pragma once

#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Ray.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

/// A perspective camera's view of the screen: its world pose, lens and the screen size, and the
/// maths between world points, pixels and OpenGL clip space.
///
/// The camera looks along its own +z (forward = Rotation * (0, 0, 1)), with +y up and +x to the
/// right on screen. Screen points are pixels with the origin at the BOTTOM-LEFT corner of the
/// screen and (ScreenWidth, ScreenHeight) at the top-right; the centre of pixel (i, j) is
/// (i + 0.5, j + 0.5).
///
/// Handedness: our world is x right, y up, z forward, while OpenGL's eye space looks down its
/// -z. `ViewMatrix()` therefore ends with a flip of z, and `ProjectionMatrix()` is the usual
/// right-handed OpenGL perspective (clip z in -1..1). Mirroring one axis reverses the winding
/// seen on screen; see Mesh.h for the front-face rule that goes with it.
///
/// Expects 0 < FieldOfView < 180 and 0 < NearClipPlane < FarClipPlane; a screen side below
/// one pixel counts as one pixel.
struct ScreenGeometry {
    Vec3 Position;
    /// Normalized before use.
    Quat Rotation;
    /// Vertical field of view in degrees.
    float FieldOfView = 60.0f;
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000.0f;
    float ScreenWidth = 1920.0f;
    float ScreenHeight = 1080.0f;

    /// Width over height.
    float Aspect() const;

    /// World to OpenGL eye space: the inverse of the camera's pose, then z negated.
    Mat4 ViewMatrix() const;
    /// Eye space to clip space.
    Mat4 ProjectionMatrix() const;
    /// ProjectionMatrix() * ViewMatrix().
    Mat4 ViewProjectionMatrix() const;

    /// The ray through screen point `pixel`: it starts on the near plane under that point and
    /// runs away from the camera, with a unit direction.
    Ray ScreenPointToRay(Vec2 pixel) const;
    /// The screen point of `world`: x and y in pixels, z its distance in front of the camera
    /// along forward, in world units. A point behind the camera gets a negative z (and x, y
    /// mirrored through the centre); a point on the camera's own plane has no screen position
    /// and gives the screen centre with z = 0.
    Vec3 WorldToScreenPoint(Vec3 world) const;
};

}  // namespace engine
