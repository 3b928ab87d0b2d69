#pragma once

class btCollisionShape;
class btTransform;

namespace engine {

/// Whether two convex Bullet shapes at the given world transforms touch or overlap: the yes/no
/// question a trigger asks, without building contact manifolds. Box against box or sphere,
/// sphere against sphere or capsule, and capsule against capsule have exact closed forms
/// (boxes are sharp-edged). Box against capsule and any other convex pair go through
/// Bullet's GJK, which rounds box edges by the collision margin: a few centimetres of slack at
/// a box's edges and corners. Compound and non-convex shapes answer false; callers split
/// compounds into their children.
bool ShapesOverlap(const btCollisionShape& a, const btTransform& aPose, const btCollisionShape& b,
                   const btTransform& bPose);

}  // namespace engine
