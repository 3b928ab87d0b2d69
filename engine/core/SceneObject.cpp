#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Components go first, last added first, while the object is still whole.
    while (!components_.empty()) components_.pop_back();
}

void SceneObject::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!inHierarchy_) return;
    bool wasActive = activeInHierarchy_;
    bool nowActive = active && (parent_ == nullptr || parent_->activeInHierarchy_);
    if (wasActive != nowActive) scene_->OnActivationChanged(*this, nowActive);
}

void SceneObject::RefreshActiveInHierarchy() {
    activeInHierarchy_ =
        inHierarchy_ && activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* node = parent_; node; node = node->parent_) {
        if (node == &ancestor) return true;
    }
    return false;
}

std::string SceneObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsDescendantOf(*this)) return;  // would make a cycle
    if (parent && parent->isTemplate_ != isTemplate_) return;

    Vec3 worldPosition = Position();
    Quat worldRotation = Rotation();
    Vec3 worldScale = LossyScale();

    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else if (inHierarchy_) {
        scene_->UnlinkFromParent(*this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
    } else if (inHierarchy_) {
        scene_->LinkAtRoot(*this);
    }

    if (keepWorldPose) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vec3 parentScale = parent_ ? parent_->LossyScale() : Vec3::One();
        auto divide = [](float value, float by) { return by != 0.0f ? value / by : value; };
        localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)};
    }

    if (inHierarchy_) {
        bool wasActive = activeInHierarchy_;
        bool nowActive = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
        if (wasActive != nowActive) scene_->OnActivationChanged(*this, nowActive);
    }
}

Vec3 SceneObject::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quat SceneObject::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

Vec3 SceneObject::LossyScale() const {
    return parent_ ? Vec3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

void SceneObject::SetPosition(Vec3 position) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
}

void SceneObject::SetRotation(Quat rotation) {
    localRotation_ = parent_ ? (parent_->Rotation().Inverse() * rotation).Normalized() : rotation;
}

Mat4 SceneObject::LocalToWorld() const {
    Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->LocalToWorld() * local : local;
}

Vec3 SceneObject::TransformPoint(Vec3 localPoint) const {
    Vec3 scaled = Vec3::Scale(localPoint, localScale_);
    Vec3 inParent = localRotation_ * scaled + localPosition_;
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vec3 SceneObject::InverseTransformPoint(Vec3 worldPoint) const {
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(worldPoint) : worldPoint;
    Vec3 unrotated = localRotation_.Inverse() * (inParent - localPosition_);
    auto divide = [](float value, float by) { return by != 0.0f ? value / by : 0.0f; };
    return {divide(unrotated.x, localScale_.x), divide(unrotated.y, localScale_.y),
            divide(unrotated.z, localScale_.z)};
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component* added = component.get();
    added->owner_ = this;
    if (!added->type_) scene_->GetEngine().Registry().Attach(*added);
    components_.push_back(std::move(component));
    if (activeInHierarchy_) scene_->CreateComponent(*added);
    return added;
}

}  // namespace engine
