#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/EngineObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

class Scene;

/// An object of the scene hierarchy: name, tag, layer, active flag, parent and ordered
/// children, local pose, and the components that belong to it.
///
/// Objects are owned by their scene; hold them through `Ref<SceneObject>`. The world pose is
/// derived from the local pose and the parents' world poses.
class SceneObject : public EngineObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int Layer() const { return layer_; }
    /// Layers are 0..31; other values are clamped into that range.
    void SetLayer(int layer);
    /// The id the object had in its scene file ("" for objects made at run time).
    const std::string& FileId() const { return fileId_; }
    void SetFileId(std::string id) { fileId_ = std::move(id); }

    Scene& GetScene() const { return *scene_; }

    // Activity.
    bool ActiveSelf() const { return activeSelf_; }
    /// Active itself and every ancestor active.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Switching on runs the creation of components that never ran it, then OnEnable;
    /// switching off runs OnDisable and stops routines, for this object and its descendants.
    void SetActive(bool active);
    /// A template object lives outside the scene's hierarchy and is never active.
    bool IsTemplate() const { return isTemplate_; }
    bool IsDestroyPending() const { return destroyPending_; }
    /// True while its destruction runs (its and its descendants' OnDisable and OnDestroy).
    /// Such an object cannot be re-parented, take new children or become active again.
    bool IsBeingDestroyed() const { return beingDestroyed_; }

    // Hierarchy.
    SceneObject* Parent() const { return parent_; }
    const std::vector<SceneObject*>& Children() const { return children_; }
    /// Re-parents under `parent` (nullptr for the scene root). By default the world pose is
    /// kept; with `keepWorldPose` false the local pose is kept instead. Refused (with a log
    /// line) while this object or `parent` is being destroyed, and for a parent of another
    /// scene; a parent below this object (a cycle) is ignored.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    bool IsDescendantOf(const SceneObject& ancestor) const;
    /// Slash-separated names from the root ("Car/Body/Wheel").
    std::string Path() const;

    // Local pose. Every pose setter ignores a value with a NaN or infinite component (given,
    // or produced on the way, as by a parent scaled to 0) and keeps the previous pose.
    Vec3 LocalPosition() const { return localPosition_; }
    Quat LocalRotation() const { return localRotation_; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalPosition(Vec3 position) {
        if (!position.IsFinite()) return;
        localPosition_ = position;
        TouchPose();
    }
    /// SetLocalPosition with only the height changed (the local position is always finite, so
    /// only `y` needs the check), for code that moves objects up and down every step.
    void SetLocalHeight(float y) {
        if (y - y != 0.0f) return;  // NaN or infinite
        localPosition_.y = y;
        TouchPose();
    }
    void SetLocalRotation(Quat rotation) {
        if (!rotation.IsFinite()) return;
        localRotation_ = rotation;
        TouchPose();
    }
    void SetLocalScale(Vec3 scale) {
        if (!scale.IsFinite()) return;
        localScale_ = scale;
        TouchPose();
    }

    /// A stamp of the object's pose: it grows whenever this object's local pose is set (even
    /// to the value it had) or its parent changes. Stamps come from one clock per scene, so a
    /// later change anywhere in the scene always carries a larger stamp.
    std::uint64_t PoseStamp() const { return poseStamp_; }
    /// The largest PoseStamp from this object up to the root: while it stays the same, the
    /// world pose and lossy scale are the same too (a cheap "did it move?" for systems that
    /// mirror poses; the converse does not hold, a stamp may grow without a move).
    std::uint64_t WorldPoseStamp() const {
        std::uint64_t stamp = poseStamp_;
        for (const SceneObject* node = parent_; node; node = node->parent_) {
            if (node->poseStamp_ > stamp) stamp = node->poseStamp_;
        }
        return stamp;
    }
    Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }

    // World pose. A root object's world pose is its local pose: those paths are inline, the
    // walks up the hierarchy are not.
    Vec3 Position() const {
        return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
    }
    Quat Rotation() const { return parent_ ? RotationUnderParent() : localRotation_; }
    /// The world scale, ignoring any shear that rotated parents with uneven scale make.
    Vec3 LossyScale() const;
    /// Position(), Rotation() and LossyScale() at once, bit for bit the same, with one walk up
    /// the hierarchy instead of three.
    void WorldPose(Vec3& position, Quat& rotation, Vec3& lossyScale) const;
    void SetPosition(Vec3 position) {
        if (!parent_) return SetLocalPosition(position);
        if (position.IsFinite()) SetLocalPosition(parent_->InverseTransformPoint(position));
    }
    void SetRotation(Quat rotation) {
        if (!parent_) return SetLocalRotation(rotation);
        if (rotation.IsFinite())
            SetLocalRotation((parent_->Rotation().Inverse() * rotation).Normalized());
    }
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    Mat4 LocalToWorld() const;
    Vec3 TransformPoint(Vec3 localPoint) const;
    Vec3 InverseTransformPoint(Vec3 worldPoint) const;
    Vec3 TransformDirection(Vec3 localDirection) const { return Rotation() * localDirection; }
    /// Moves by `offset` in world space.
    void Translate(Vec3 offset) { SetPosition(Position() + offset); }
    /// Turns by euler angles in degrees, about the object's own axes.
    void Rotate(Vec3 degrees) { SetLocalRotation(localRotation_ * Quat::Euler(degrees)); }

    // Components.
    /// Adds a component of type T. On an active object its creation runs at once.
    template <class T>
    T* AddComponent();
    /// Adds an already constructed component (used by the scene loader and instantiation).
    Component* AddComponent(std::unique_ptr<Component> component);
    /// The first component of type T (or derived from it), or nullptr.
    template <class T>
    T* GetComponent() const;
    /// All components of type T, in their order on the object.
    template <class T>
    std::vector<T*> GetComponents() const;
    /// The first T on this object or its active descendants: this object first, then depth
    /// first in child order. Inactive descendants (and their subtrees) are skipped.
    template <class T>
    T* GetComponentInChildren() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Scene;

    class AncestorChain;

    void RefreshActiveInHierarchy();
    /// Sets activeInHierarchy_ and keeps the components' hook flags in step with it.
    void SetActiveInHierarchy(bool active);
    void TouchPose() { poseStamp_ = ++*poseClock_; }
    Quat RotationUnderParent() const;
    /// Whether `parent` (nullptr: the root) may become this object's parent; logs a refusal.
    bool CanTakeParent(const SceneObject* parent) const;
    void CollectActivationChange(bool wasActive, std::vector<SceneObject*>& changed);
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool firstOnly) const;

    Scene* scene_;
    std::string name_;
    std::string tag_;
    std::string fileId_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;
    bool inHierarchy_ = false;  // linked into the scene (not a template, not detached)
    bool destroyPending_ = false;
    bool beingDestroyed_ = false;  // its OnDisable / OnDestroy are running; freed right after
    // The pose and what its readers and writers touch with it, together.
    SceneObject* parent_ = nullptr;
    std::uint64_t* poseClock_;  // the scene's, which outlives its objects
    std::uint64_t poseStamp_ = 0;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* SceneObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    auto made = std::make_unique<T>();
    made->hooks_ = Component::HooksOf<T>();
    return static_cast<T*>(AddComponent(std::move(made)));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* typed = CastComponent<T>(component.get())) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (auto* typed = CastComponent<T>(component.get())) found.push_back(typed);
    }
    return found;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& found, bool firstOnly) const {
    // Depth first with a stack of its own, children pushed last first so they pop in order.
    std::vector<const SceneObject*> stack{this};
    while (!stack.empty()) {
        const SceneObject* node = stack.back();
        stack.pop_back();
        for (const auto& component : node->components_) {
            if (auto* typed = CastComponent<T>(component.get())) {
                found.push_back(typed);
                if (firstOnly) return;
            }
        }
        for (auto it = node->children_.rbegin(); it != node->children_.rend(); ++it) {
            if ((*it)->activeSelf_) stack.push_back(*it);
        }
    }
}

template <class T>
T* SceneObject::GetComponentInChildren() const {
    std::vector<T*> found;
    CollectInChildren(found, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren() const {
    std::vector<T*> found;
    CollectInChildren(found, false);
    return found;
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
