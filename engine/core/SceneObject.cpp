/*
 * Keeps one node of the scene tree: its active state, its links to parent and children, its pose
 * and its components. Only local poses are stored, so world values are worked out on every call by
 * walking the parent_ links, and TouchPose stamps a pose change from the clock shared by the whole
 * scene. Changes of effective activity go to the scene through OnActivationChanged rather than
 * being applied here. SetParent ties these together: it reads the world pose, relinks, restores
 * the pose, then compares activity.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Float4.h"
#include "engine/services/Log.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), poseClock_(&scene.poseClock_) {
    // Taking a stamp at birth makes a new object count as changed: with the scene clock at 41 it
    // gets 42, larger than every stamp given before.
    TouchPose();
}

SceneObject::~SceneObject() {
    // Components go first, last added first, while the object is still whole.
    while (!components_.empty()) components_.pop_back();
}

// Out-of-range layers land on the nearest end: 40 becomes 31 and -1 becomes 0.
void SceneObject::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Outside the hierarchy only the flag is stored; RefreshActiveInHierarchy reads it later.
    if (!inHierarchy_) return;
    bool wasActive = activeInHierarchy_;
    // The parent's cached flag stands for all ancestors. Switching on a child of an inactive
    // parent gives false before and after, so the scene is not told.
    bool nowActive = active && (parent_ == nullptr || parent_->activeInHierarchy_);
    if (wasActive != nowActive) scene_->OnActivationChanged(*this, nowActive);
}

void SceneObject::RefreshActiveInHierarchy() {
    // Reads the parent's cached result, so a parent must be refreshed before its children or they
    // pick up a stale value.
    activeInHierarchy_ = inHierarchy_ && activeSelf_ && !beingDestroyed_ &&
                         !scene_->IsTearingDown() &&
                         (parent_ == nullptr || parent_->activeInHierarchy_);
}

// The walk starts at the parent, so an object is not its own descendant; SetParent therefore tests
// for self separately.
bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* node = parent_; node; node = node->parent_) {
        if (node == &ancestor) return true;
    }
    return false;
}

std::string SceneObject::Path() const {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* node = this; node; node = node->parent_) chain.push_back(node);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->name_;
    }
    return path;
}

bool SceneObject::CanTakeParent(const SceneObject* parent) const {
    auto refuse = [&](const char* why) {
        Log::Warning("SetParent: " + name_ + " keeps its parent: " + why);
        return false;
    };
    if (beingDestroyed_) return refuse("it is being destroyed");
    // The root is always acceptable from here on, and leaving now keeps the checks below from
    // dereferencing null.
    if (!parent) return true;
    if (parent->beingDestroyed_) return refuse("the new parent is being destroyed");
    if (parent->scene_ != scene_) return refuse("the new parent belongs to another scene");
    // Templates and scene objects may not share a tree. Unlike the refusals above, this one and
    // the cycle check return without a log line.
    if (parent->isTemplate_ != isTemplate_) return false;
    return !parent->IsDescendantOf(*this);  // would make a cycle
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_ || parent == this) return;
    if (!CanTakeParent(parent)) return;

    // These getters walk parent_, so they must run before the relinking below; afterwards they
    // would give the pose under the new parent.
    Vec3 worldPosition = Position();
    Quat worldRotation = Rotation();
    Vec3 worldScale = LossyScale();

    scene_->StructureChanged();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else if (inHierarchy_) {
        scene_->UnlinkFromParent(*this);
    }
    parent_ = parent;
    // The world pose can change although no local value did, so the new parent alone needs a fresh
    // stamp.
    TouchPose();
    if (parent_) {
        parent_->children_.push_back(this);
    } else if (inHierarchy_) {
        scene_->LinkAtRoot(*this);
    }

    if (keepWorldPose) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vec3 parentScale = parent_ ? parent_->LossyScale() : Vec3::One();
        // An axis the new parent scales to 0 cannot be compensated, so the world value is kept as
        // the local one. A world scale of 6 under a parent scale of 2 gives 3; under 0 it stays 6.
        auto divide = [](float value, float by) { return by != 0.0f ? value / by : value; };
        localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)};
        TouchPose();
    }

    if (inHierarchy_) {
        bool wasActive = activeInHierarchy_;
        // Moving an active object beneath an inactive parent turns true into false here, and
        // moving it back out does the reverse.
        bool nowActive = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
        if (wasActive != nowActive) scene_->OnActivationChanged(*this, nowActive);
    }
}

// The pose walks below loop over the ancestors instead of recursing, so no depth of the
// hierarchy can overflow the stack. They combine in the same order as a walk down from the
// root would, so poses come out bit for bit the same at any depth.

/// An object and its ancestors, the object first and the root last; no allocation for the
/// depths a scene normally has.
class SceneObject::AncestorChain {
public:
    explicit AncestorChain(const SceneObject& object) {
        for (const SceneObject* node = &object; node; node = node->parent_) {
            if (size_ < kInline) {
                inline_[size_] = node;
            } else {
                // The 33rd node copies the 32 inline pointers over, so from then on deep_ holds
                // the whole chain and indexes stay the same.
                if (deep_.empty()) deep_.assign(inline_.begin(), inline_.end());
                deep_.push_back(node);
            }
            ++size_;
        }
    }
    std::size_t Size() const { return size_; }
    /// 0 is the object itself, Size() - 1 the root.
    const SceneObject& operator[](std::size_t i) const {
        return *(deep_.empty() ? inline_[i] : deep_[i]);
    }

private:
    static constexpr std::size_t kInline = 32;
    std::array<const SceneObject*, kInline> inline_;  // only the first size_ are set
    std::vector<const SceneObject*> deep_;
    std::size_t size_ = 0;
};

Quat SceneObject::RotationUnderParent() const {
    AncestorChain chain(*this);
    Quat rotation = chain[chain.Size() - 1].localRotation_;
    // The test runs before the decrement, so a chain of 3 starts from node 2 and visits 1, then 0.
    // Parent times child is the required order, since quaternion products do not commute.
    for (std::size_t i = chain.Size() - 1; i-- > 0;) rotation = rotation * chain[i].localRotation_;
    return rotation;
}

Vec3 SceneObject::LossyScale() const {
    if (!parent_) return localScale_;
    AncestorChain chain(*this);
    Vec3 scale = chain[chain.Size() - 1].localScale_;
    for (std::size_t i = chain.Size() - 1; i-- > 0;) scale = Vec3::Scale(scale, chain[i].localScale_);
    return scale;
}

void SceneObject::WorldPose(Vec3& position, Quat& rotation, Vec3& lossyScale) const {
    if (!parent_) {
        position = localPosition_;
        rotation = localRotation_;
        lossyScale = localScale_;
        return;
    }
    // The same operations in the same order as the three getters' own walks, the quaternion
    // products and turns on four lanes at once (the physics asks this of every moving child
    // collider every step).
    AncestorChain chain(*this);
    std::size_t root = chain.Size() - 1;
    Float4 turned = Lanes(chain[root].localRotation_);
    lossyScale = chain[root].localScale_;
    for (std::size_t i = root; i-- > 0;) {
        turned = QuatProduct(turned, Lanes(chain[i].localRotation_));
        lossyScale = Vec3::Scale(lossyScale, chain[i].localScale_);
    }
    rotation = ToQuat(turned);
    Float4 point = Lanes(localPosition_);
    // Starts at the parent because localPosition_ is already in the parent's space. In a chain of
    // 3, rotation and scale combine nodes 2, 1, 0 while the point passes through 1, then 2.
    for (std::size_t i = 1; i <= root; ++i) {
        const SceneObject& node = chain[i];
        point = RotateLanes(Lanes(node.localRotation_), point * Lanes(node.localScale_)) +
                Lanes(node.localPosition_);
    }
    position = ToVec3(point);
}

Mat4 SceneObject::LocalToWorld() const {
    auto local = [](const SceneObject& node) {
        return Mat4::TRS(node.localPosition_, node.localRotation_, node.localScale_);
    };
    // A root object and a child of one (most objects) without the chain.
    if (!parent_) return local(*this);
    if (!parent_->parent_) return local(*parent_) * local(*this);
    AncestorChain chain(*this);
    Mat4 matrix = local(chain[chain.Size() - 1]);
    for (std::size_t i = chain.Size() - 1; i-- > 0;) matrix = matrix * local(chain[i]);
    return matrix;
}

Vec3 SceneObject::TransformPoint(Vec3 localPoint) const {
    Vec3 point = localPoint;
    for (const SceneObject* node = this; node; node = node->parent_) {
        // Scale, then rotation, then translation takes the point from this node's space into its
        // parent's; the object's own pose is included.
        point = node->localRotation_ * Vec3::Scale(point, node->localScale_) + node->localPosition_;
    }
    return point;
}

Vec3 SceneObject::InverseTransformPoint(Vec3 worldPoint) const {
    AncestorChain chain(*this);
    // A zero scale has no inverse, so that axis becomes 0 and no division by zero occurs.
    auto divide = [](float value, float by) { return by != 0.0f ? value / by : 0.0f; };
    Vec3 point = worldPoint;
    // Undoes TransformPoint from the root down, each step in reverse order. With no rotation,
    // position 10 and scale 2, a world x of 16 becomes 3.
    for (std::size_t i = chain.Size(); i-- > 0;) {
        const SceneObject& node = chain[i];
        Vec3 unrotated = node.localRotation_.Inverse() * (point - node.localPosition_);
        point = {divide(unrotated.x, node.localScale_.x), divide(unrotated.y, node.localScale_.y),
                 divide(unrotated.z, node.localScale_.z)};
    }
    return point;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component* added = component.get();
    added->owner_ = this;
    if (!added->type_) scene_->GetEngine().Registry().Attach(*added);
    components_.push_back(std::move(component));
    // The component is already owned, typed and listed when its creation runs. On an inactive
    // object nothing is created here.
    if (activeInHierarchy_) scene_->CreateComponent(*added);
    return added;
}

}  // namespace engine
