#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quat.h"
#include "engine/math/Ray.h"
#include "engine/math/Rgba.h"
#include "engine/math/Vec3.h"
#include "engine/physics/ColliderShapeKey.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerPairTracker.h"

class btDefaultCollisionConfiguration;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionShape;
class btCollisionObject;
class btTransform;

namespace engine {

class Collider;
class DebugLines;
class PhysicsDispatcher;
class Engine;
class PhysicsStepListener;
class Rigidbody;
class SceneObject;
struct BodySlot;
struct ChildPoseMemo;
struct ColliderSlot;
struct ObjectPose;
struct RootedPose;
class TriggerPairLedger;

/// The physics world: a Bullet dynamics world that the colliders and rigid bodies of the scene
/// enter while they are enabled and active. Add one to the engine
/// (`engine.AddSystem(std::make_unique<PhysicsWorld>())`) before loading scenes.
///
/// Each physics step (after every component's OnPhysicsStep):
///  1. every collider not moved by a dynamic body takes its object's current world pose
///     (kinematic bodies too); a dynamic body whose object was moved by code is teleported;
///     changed settings (sizes, trigger flag, mass...) are rebuilt;
///  2. step listeners run (wheels), then Bullet steps once by the step length;
///  3. dynamic bodies write their poses back to their objects;
///  4. pairs that began to overlap on this step, with at least one trigger among the two, are
///     reported: OnTriggerEnter(other collider) reaches every component, enabled or not, of
///     each side's object and, when the collider belongs to a body on another object, of the
///     body's object too, as long as that object is active. Components pending destruction
///     hear nothing more (a trigger that removed itself acts once); their objects still do.
///     Pairs go in the order of the colliders' entry into the world; the lower side hears
///     first. A pair reports again only after it has separated (or one side has left the world
///     and come back).
///
/// Solid colliders without a body do not collide with each other or with kinematic bodies;
/// dynamic bodies collide with everything solid. Triggers overlap with everything.
///
/// Careful: queries (Raycast) see the poses of the last step. Colliders and bodies added or
/// removed since are taken into account (that brings every pose up to date); call SyncPoses
/// to see poses moved by code since the step.
///
/// Not thread-safe. The world must outlive the scene (the engine destroys systems last).
class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Attach(Engine& engine) override;
    /// Takes the gravity from the new scene's physics settings.
    void SceneLoading(Scene& scene) override;
    void PhysicsStep(float stepSeconds) override;

    /// Gravity in metres per second squared, for every body that uses gravity.
    Vec3 Gravity() const { return gravity_; }
    void SetGravity(Vec3 gravity);

    /// The first collider along `ray` within `maxDistance` whose object's layer is in
    /// `layerMask` (bit n for layer n; -1 for all), skipping triggers unless `hitTriggers`.
    /// A collider that holds the ray's origin is passed through (the ray starts inside it).
    /// Nothing-hit for an empty world, a zero direction or a distance that is not positive.
    /// Colliders of `ignoredBody` (a car casting its own wheel rays) are never hit.
    /// Hits are exact to float rounding for boxes, spheres and capsules.
    std::optional<RaycastHit> Raycast(const Ray& ray,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      int layerMask = -1, bool hitTriggers = true,
                                      const Rigidbody* ignoredBody = nullptr);

    /// Brings Bullet in line with the objects now: what step 1 does (no contacts are reported).
    void SyncPoses();

    /// Records every collider's outline into `lines` for `seconds` (solid colliders in `solid`,
    /// triggers in `trigger`).
    void DrawColliders(DebugLines& lines, float seconds = 0.0f, Rgba solid = {0.2f, 1.0f, 0.2f},
                       Rgba trigger = {1.0f, 0.8f, 0.1f});

    /// Adds a listener called inside every step (see PhysicsStepListener). Not owned; remove it
    /// before it dies.
    void AddStepListener(PhysicsStepListener& listener);
    void RemoveStepListener(PhysicsStepListener& listener);
    /// The listeners, in the order they were added.
    const std::vector<PhysicsStepListener*>& StepListeners() const { return listeners_; }

    /// Colliders and bodies now in the world.
    std::size_t ColliderCount() const { return colliders_.size(); }
    std::size_t BodyCount() const { return bodies_.size(); }

    // Called by Collider and Rigidbody as they are enabled, disabled and destroyed.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    /// The body `collider` moves with, or nullptr.
    Rigidbody* BodyOf(const Collider& collider);
    /// The world-space box around the collider's shape.
    Bounds BoundsOf(const Collider& collider);

private:
    void ResolveBodies();
    BodySlot* FindBody(const SceneObject& object) const;
    /// The object's world pose and lossy scale, for a sync; `kept`, when given, is the
    /// object's pose below its root from an earlier sync, used if still good and updated.
    ObjectPose SyncPoseOf(const SceneObject& object, RootedPose* kept = nullptr);
    /// The same for an object with a parent.
    ObjectPose ChildPoseOf(const SceneObject& object, RootedPose* kept);
    /// Walks up from `object` (which has a parent) to its root; false when it is deeper than
    /// any scene should be (then `pose` is not set).
    bool ComputeRootedPose(const SceneObject& object, RootedPose& pose);
    void SyncObjects();
    /// `poseStamp` and `key`: the collider's, as just read.
    void SyncCollider(ColliderSlot& slot, std::uint64_t poseStamp, const ColliderShapeKey& key);
    /// Gives the own object a new frame stamp (its pairs are tested at the next pass).
    void Restamp(ColliderSlot& slot, std::uint64_t epoch);
    void RebuildShape(ColliderSlot& slot, Vec3 scale);
    void SyncBody(BodySlot& body);
    void RebuildCompound(BodySlot& body, const btTransform& frame);
    void ApplyMassAndFlags(BodySlot& body);
    void ApplyGravity(BodySlot& body);
    void ApplyDrag(BodySlot& body);
    /// Gives the own object the slot's new shape, at a new frame.
    void Reshape(ColliderSlot& slot, Vec3 position, Quat rotation);
    void CreateOwnObject(ColliderSlot& slot);
    /// The collider moved just before in this sync, if it has the same shape at the same frame.
    const ColliderSlot* FindTwin(const ColliderSlot& slot) const;
    void PutToSleep(ColliderSlot& slot);
    /// Queues the own object's box; `measure`: its half-size must be measured afresh (turned).
    void QueueBox(ColliderSlot& slot, bool measure);
    void MeasureBoxExtent(ColliderSlot& slot);
    void PushQueuedBoxes();
    void DestroyOwnObject(ColliderSlot& slot);
    void RetireShape(std::unique_ptr<btCollisionShape> shape);
    void WriteBackBodies();
    void DeliverTriggerContacts();

    Engine* engine_ = nullptr;
    std::unique_ptr<ChildPoseMemo> lastChildPose_;
    // The ancestors of the object whose pose is being computed (kept to spare allocations).
    std::vector<const SceneObject*> chain_;
    // Filled by the dispatcher during Bullet's step, or by the ledger.
    TriggerPairTracker triggers_;
    // Told by the broadphase's pair cache as pairs come and go: outlives it.
    std::unique_ptr<TriggerPairLedger> ledger_;
    // Declared in build order, so that they are destroyed in reverse.
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<PhysicsDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<std::unique_ptr<ColliderSlot>> colliders_;
    std::vector<std::unique_ptr<BodySlot>> bodies_;
    std::unordered_map<const SceneObject*, BodySlot*> bodyByObject_;
    // Shapes replaced or left behind; a compound may still point at them until the next sync.
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes_;
    std::vector<PhysicsStepListener*> listeners_;
    // A copy of listeners_ for the step, so that listeners may come and go inside it.
    std::vector<PhysicsStepListener*> stepListeners_;
    // Broadphase boxes of colliders moved by code, computed as they sync and handed to Bullet
    // once the step listeners have run (they see the boxes of the last step, as Bullet would).
    struct QueuedBox;
    std::vector<QueuedBox> queuedBoxes_;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    float stepSeconds_ = 0.02f;
    std::uint32_t nextColliderId_ = 1;
    // The clock of ColliderSlot::frameEpoch: ticks for every new shape or frame of a
    // collider's own object (0: none yet).
    std::uint64_t frameClock_ = 0;
    // This step's trigger pairs went to the tracker as changes (see TriggerPairLedger).
    bool pairsByChange_ = false;
    // The last collider moved in this sync, for twins (see FindTwin).
    const ColliderSlot* lastMove_ = nullptr;
    // Own objects not yet put to sleep since they were made (see ColliderSlot::awake).
    std::size_t awakeObjects_ = 0;
    bool structureDirty_ = false;
};

}  // namespace engine
