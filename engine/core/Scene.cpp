#include "engine/core/Scene.h"

#include <algorithm>
#include <atomic>
#include <typeinfo>
#include <unordered_set>

#include "engine/core/CreationOrder.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

/// Appends `object` and its descendants, parents before children, in child order. A stack of
/// its own instead of recursion: no depth of the hierarchy can overflow the call stack. The
/// stack is kept between calls (nothing here calls out, so calls never nest): walks of ten
/// thousand small subtrees allocate nothing.
void CollectSubtree(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    if (object.Children().empty()) return;
    static thread_local std::vector<SceneObject*> stack;
    stack.clear();
    const auto& top = object.Children();
    for (auto it = top.rbegin(); it != top.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
        SceneObject* node = stack.back();
        stack.pop_back();
        out.push_back(node);
        const auto& children = node->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
}

/// The next Component::CreationOrder, for every scene of the process.
std::uint64_t NextCreationOrder() {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

template <class T>
void EraseValue(std::vector<T*>& list, const T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

Scene::Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Scene::~Scene() {
    TearDown();
    components_.clear();
    hookLists_.Clear();
    ComponentsChanged();
    pendingStart_.clear();
    roots_.clear();
    // No object is freed while another still points at it as parent or child.
    for (auto& object : objects_) {
        object->parent_ = nullptr;
        object->children_.clear();
    }
    while (!objects_.empty()) objects_.pop_back();
    templates_.clear();
}

void Scene::TearDown() {
    if (tearingDown_) return;
    StructureChanged();
    // From here on nothing in this scene becomes active or is created: objects that the hooks
    // below make stay inactive and are freed with the scene.
    tearingDown_ = true;
    std::vector<SceneObject*> all = AllObjects();
    std::vector<SceneObject*> wereActive;
    for (SceneObject* object : all) {
        if (object->activeInHierarchy_) wereActive.push_back(object);
        object->SetActiveInHierarchy(false);
    }
    // Index loops: the hooks may add components to the objects being walked.
    for (SceneObject* object : wereActive) {
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            SendDisable(*object->components_[i]);
        }
    }
    for (SceneObject* object : all) {
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component& component = *object->components_[i];
            if (component.created_) component.OnDestroy();
            engine_->Routines().StopAll(component);
            engine_->Scheduler().Cancel(component, {});
        }
    }
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject* object = objects_.back().get();
    object->inHierarchy_ = true;
    LinkUnder(*object, AcceptedParent(*object, parent));
    object->RefreshActiveInHierarchy();
    return object;
}

SceneObject* Scene::AcceptedParent(const SceneObject& object, SceneObject* parent) const {
    if (tearingDown_) {
        Log::Warning("scene " + name_ + " is being unloaded: " + object.name_ +
                     " stays inactive and goes with it");
    }
    if (!parent || !parent->inHierarchy_) return nullptr;
    if (parent->scene_ != this || parent->beingDestroyed_) {
        Log::Warning(object.name_ + " is placed at the root: its parent " + parent->name_ +
                     (parent->beingDestroyed_ ? " is being destroyed" : " is in another scene"));
        return nullptr;
    }
    return parent;
}

void Scene::LinkUnder(SceneObject& object, SceneObject* parent) {
    StructureChanged();
    if (parent) {
        object.parent_ = parent;
        parent->children_.push_back(&object);
    } else {
        roots_.push_back(&object);
    }
}

SceneObject* Scene::CreateTemplate(std::string name) {
    templates_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject* object = templates_.back().get();
    object->isTemplate_ = true;
    return object;
}

SceneObject* Scene::CreateDetached(std::string name) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    return objects_.back().get();
}

void Scene::ActivateStaged() {
    StructureChanged();
    std::vector<SceneObject*> staged = std::move(staged_);
    staged_.clear();
    std::vector<SceneObject*> subtree;
    roots_.reserve(roots_.size() + staged.size());
    for (SceneObject* root : staged) {
        subtree.clear();
        CollectSubtree(*root, subtree);
        for (SceneObject* node : subtree) node->inHierarchy_ = true;
        roots_.push_back(root);
    }
    // Creation for every active object of every root, in file order, before anything starts.
    for (SceneObject* root : staged) ActivateSubtree(*root);
}

void Scene::LinkAtRoot(SceneObject& object) {
    StructureChanged();
    roots_.push_back(&object);
}

void Scene::UnlinkFromParent(SceneObject& object) {
    StructureChanged();
    if (object.parent_) {
        EraseValue(object.parent_->children_, &object);
    } else {
        EraseValue(roots_, &object);
    }
}

// Activation -------------------------------------------------------------------------------

void Scene::CreateComponent(Component& component) {
    if (!component.owner_->activeInHierarchy_) return;
    Engine::BusyScope busy(*engine_);
    if (!component.created_) {
        component.created_ = true;
        component.creationOrder_ = NextCreationOrder();
        components_.push_back(&component);
        hookLists_.Add(component);
        ComponentAdded(component);
        pendingStart_.push_back(&component);
        component.OnCreate();
    }
    if (component.enabled_ && !component.enabledHookSent_ && component.owner_->activeInHierarchy_ &&
        !component.destroyPending_) {
        component.enabledHookSent_ = true;
        component.OnEnable();
    }
}

// Activation walks keep a stack of their own instead of recursing (no depth of the hierarchy
// can overflow the call stack) and read the lists by index: hooks may add components and
// children while the walk runs.

bool Scene::CreateComponentsOf(SceneObject& object) {
    object.RefreshActiveInHierarchy();
    for (std::size_t i = 0; object.activeInHierarchy_ && i < object.components_.size(); ++i) {
        CreateComponent(*object.components_[i]);
    }
    return object.activeInHierarchy_;  // false when inactive, or when a hook switched it off
}

void Scene::ActivateSubtree(SceneObject& root) {
    struct Visit {
        SceneObject* object;
        std::size_t nextChild;
    };
    if (!CreateComponentsOf(root)) return;
    std::vector<Visit> stack{{&root, 0}};
    while (!stack.empty()) {
        Visit& top = stack.back();
        if (!top.object->activeInHierarchy_ || top.nextChild >= top.object->children_.size()) {
            stack.pop_back();
            continue;
        }
        SceneObject* child = top.object->children_[top.nextChild++];
        if (CreateComponentsOf(*child)) stack.push_back({child, 0});
    }
}

void Scene::DeactivateSubtree(SceneObject& root) {
    struct Visit {
        SceneObject* object;
        std::size_t nextChild;
    };
    auto deactivate = [&](SceneObject& object) {
        if (!object.activeInHierarchy_) return false;
        object.SetActiveInHierarchy(false);
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            Component& component = *object.components_[i];
            SendDisable(component);
            engine_->Routines().StopAll(component);
        }
        return true;
    };
    Engine::BusyScope busy(*engine_);
    if (!deactivate(root)) return;
    std::vector<Visit> stack{{&root, 0}};
    while (!stack.empty()) {
        Visit& top = stack.back();
        if (top.nextChild >= top.object->children_.size()) {
            stack.pop_back();
            continue;
        }
        SceneObject* child = top.object->children_[top.nextChild++];
        if (deactivate(*child)) stack.push_back({child, 0});
    }
}

void Scene::OnActivationChanged(SceneObject& object, bool nowActive) {
    StructureChanged();
    if (nowActive) {
        ActivateSubtree(object);
    } else {
        DeactivateSubtree(object);
    }
}

void Scene::OnComponentEnabledChanged(Component& component) {
    if (!component.created_ || !component.owner_->activeInHierarchy_) return;
    Engine::BusyScope busy(*engine_);
    if (component.enabled_ && !component.enabledHookSent_) {
        component.enabledHookSent_ = true;
        component.OnEnable();
    } else if (!component.enabled_ && component.enabledHookSent_) {
        component.enabledHookSent_ = false;
        component.OnDisable();
    }
}

// Frame hooks ------------------------------------------------------------------------------

void Scene::RunHooks(const std::vector<HookLists::Entry>& list) {
    // Lists only grow during a frame (removal waits for FlushDestroyed), and components added
    // meanwhile have not started, so the count taken here is the whole set to visit. A hook may
    // make the list grow and move: each entry is read afresh.
    std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        HookLists::Entry entry = list[i];
        if (entry.component->hookReady_) entry.call(*entry.component);
    }
}

void Scene::RunPendingStarts() {
    auto canStart = [](const Component* component) {
        return component->enabled_ && component->owner_->activeInHierarchy_;
    };
    // Components that wait (disabled, or on inactive objects) can wait for many frames: while
    // none of them can start, the list stays as it is.
    if (std::none_of(pendingStart_.begin(), pendingStart_.end(), canStart)) return;
    std::vector<Component*> pending = std::move(pendingStart_);
    pendingStart_.clear();
    std::vector<Component*> waiting;
    for (Component* component : pending) {
        if (canStart(component)) {
            component->started_ = true;
            component->RefreshHookReady();
            component->OnStart();
        } else {
            waiting.push_back(component);
        }
    }
    // Components created during these OnStart calls start next frame, after the waiting ones.
    waiting.insert(waiting.end(), pendingStart_.begin(), pendingStart_.end());
    pendingStart_ = std::move(waiting);
}

void Scene::RunFrameHooks() { RunHooks(hookLists_.Frame()); }

void Scene::RunPhysicsStepHooks() { RunHooks(hookLists_.PhysicsStep()); }

void Scene::RunLateFrameHooks() { RunHooks(hookLists_.LateFrame()); }

// Instantiation ----------------------------------------------------------------------------

SceneObject* Scene::CopyObject(const SceneObject& original, FieldCopyContext& copies,
                              std::vector<std::pair<const Component*, Component*>>& pairs) {
    SceneObject* copy = CreateDetached(original.name_);
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    copy->localPosition_ = original.localPosition_;
    copy->localRotation_ = original.localRotation_;
    copy->localScale_ = original.localScale_;
    copies.Map(&original, copy);
    copy->components_.reserve(original.components_.size());
    for (const auto& component : original.components_) {
        const TypeInfo* type = component->type_;
        std::unique_ptr<Component> made = type ? type->Create() : nullptr;
        if (!made) {
            Log::Warning("Instantiate: " + original.name_ + " has a component of an unregistered "
                         "type; it is not copied");
            continue;
        }
        Component* raw = made.get();
        TypeRegistry::Attach(*raw, *type);
        raw->owner_ = copy;
        raw->enabled_ = component->enabled_;
        raw->RefreshHookReady();
        copy->components_.push_back(std::move(made));
        copies.Map(component.get(), raw);
        pairs.emplace_back(component.get(), raw);
    }
    return copy;
}

SceneObject* Scene::CopyHierarchy(const SceneObject& original, FieldCopyContext& copies,
                                  std::vector<std::pair<const Component*, Component*>>& pairs) {
    // Parents before children, in child order, with a stack of its own (no recursion).
    struct Pending {
        const SceneObject* original;
        SceneObject* copyParent;
    };
    SceneObject* root = nullptr;
    std::vector<Pending> stack{{&original, nullptr}};
    while (!stack.empty()) {
        Pending next = stack.back();
        stack.pop_back();
        SceneObject* copy = CopyObject(*next.original, copies, pairs);
        if (next.copyParent) {
            copy->parent_ = next.copyParent;
            next.copyParent->children_.push_back(copy);
        } else {
            root = copy;
        }
        const auto& children = next.original->children_;
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back({*it, copy});
    }
    return root;
}

SceneObject* Scene::CloneDetached(const SceneObject& original) {
    FieldCopyContext copies;
    std::vector<std::pair<const Component*, Component*>> pairs;
    SceneObject* copy = CopyHierarchy(original, copies, pairs);
    for (const auto& pair : pairs) {
        const Component& source = *pair.first;
        Component& target = *pair.second;
        source.type_->ForEachField(
            [&](const FieldInfo& field) { field.copy(target, source, copies); });
    }
    return copy;
}

std::shared_ptr<void> Scene::FindAsset(std::string_view kind, std::string_view name) const {
    auto byKind = assets_.find(kind);
    if (byKind == assets_.end()) return nullptr;
    auto found = byKind->second.find(name);
    return found == byKind->second.end() ? nullptr : found->second;
}

SceneObject* Scene::Instantiate(const SceneObject& original, SceneObject* parent) {
    return InstantiatePlaced(original, parent, nullptr, nullptr);
}

SceneObject* Scene::Instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                                SceneObject* parent) {
    return InstantiatePlaced(original, parent, &position, &rotation);
}

SceneObject* Scene::InstantiatePlaced(const SceneObject& original, SceneObject* parent,
                                      const Vec3* position, const Quat* rotation) {
    SceneObject* copy = CloneDetached(original);
    copy->name_ = original.name_ + "(Clone)";
    std::vector<SceneObject*> subtree;
    CollectSubtree(*copy, subtree);
    for (SceneObject* node : subtree) node->inHierarchy_ = true;
    LinkUnder(*copy, AcceptedParent(*copy, parent));
    // Placed before its creation runs, so OnCreate sees the final pose.
    if (position) copy->SetPosition(*position);
    if (rotation) copy->SetRotation(*rotation);
    ActivateSubtree(*copy);
    return copy;
}

// Destruction ------------------------------------------------------------------------------

void Scene::Destroy(SceneObject& object, float delay) {
    if (object.isTemplate_) {
        Log::Warning("Destroy: template objects cannot be destroyed (" + object.name_ + ")");
        return;
    }
    double now = engine_->GetTime().time;
    if (delay <= 0.0f) {
        std::vector<SceneObject*> subtree;
        CollectSubtree(object, subtree);
        for (SceneObject* node : subtree) node->destroyPending_ = true;
    }
    pendingDestroy_.push_back({Ref<EngineObject>(&object), true, now + std::max(delay, 0.0f)});
}

void Scene::Destroy(Component& component, float delay) {
    double now = engine_->GetTime().time;
    if (delay <= 0.0f) component.destroyPending_ = true;
    pendingDestroy_.push_back({Ref<EngineObject>(&component), false, now + std::max(delay, 0.0f)});
}

void Scene::FlushDestroyed(double now) {
    Engine::BusyScope busy(*engine_);
    // Destruction hooks may destroy more; those due now go in the same flush.
    for (int round = 0; round < 16 && !pendingDestroy_.empty(); ++round) {
        // Delayed destructions wait for many frames: while none is due, nothing moves.
        if (std::none_of(pendingDestroy_.begin(), pendingDestroy_.end(),
                         [&](const PendingDestroy& entry) { return IsDue(entry.dueTime, now); })) {
            return;
        }
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (PendingDestroy& entry : pendingDestroy_) {
            (IsDue(entry.dueTime, now) ? due : later).push_back(std::move(entry));
        }
        pendingDestroy_ = std::move(later);
        if (due.empty()) return;
        for (PendingDestroy& entry : due) {
            EngineObject* target = entry.target.Get();
            if (!target) continue;
            if (entry.isObject) {
                DestroyNow(*static_cast<SceneObject*>(target));
            } else {
                DestroyNow(*static_cast<Component*>(target));
            }
        }
    }
}

void Scene::SendDisable(Component& component) {
    if (component.enabledHookSent_) {
        component.enabledHookSent_ = false;
        component.OnDisable();
    }
}

void Scene::TearDown(Component& component) {
    SendDisable(component);
    if (component.created_) component.OnDestroy();
    engine_->Routines().StopAll(component);
    engine_->Scheduler().Cancel(component, {});
}

void Scene::DestroyNow(SceneObject& object) {
    StructureChanged();
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    // Marked first: while the hooks below run, nothing can move into or out of this subtree,
    // take it as parent or switch it back on (SetParent and creation refuse, with a log line).
    for (SceneObject* node : subtree) {
        node->destroyPending_ = true;
        node->beingDestroyed_ = true;
        node->SetActiveInHierarchy(false);
    }
    // Everything is switched off before anything hears OnDestroy. Index loops: the hooks may
    // add (never created) components to these objects.
    for (SceneObject* node : subtree) {
        for (std::size_t i = 0; i < node->components_.size(); ++i) SendDisable(*node->components_[i]);
    }
    for (SceneObject* node : subtree) {
        for (std::size_t i = 0; i < node->components_.size(); ++i) TearDown(*node->components_[i]);
    }
    UnlinkFromParent(object);

    for (SceneObject* node : subtree) {
        node->parent_ = nullptr;  // no freed object is left pointing at another
        node->children_.clear();
    }
    // Only this subtree is being destroyed (destruction never nests: hooks queue theirs), so
    // the flag tells what goes: components listed anywhere belong to their owner.
    auto isGone = [](const Component* component) { return component->owner_->beingDestroyed_; };
    if (!RemoveCreatedInOrder(subtree)) {
        std::erase_if(components_, isGone);
        hookLists_.RemoveIf(isGone);
        ComponentsRemoved(isGone);
        std::erase_if(pendingStart_, isGone);
    }
    // The subtree's objects leave objects_ in their creation order; the walk stops once all of
    // them are out (every object of the hierarchy is in objects_), moving up the rest.
    std::vector<std::unique_ptr<SceneObject>> freed;
    freed.reserve(subtree.size());
    auto kept = objects_.begin();
    for (auto it = objects_.begin(); it != objects_.end(); ++it) {
        if (freed.size() == subtree.size()) {
            kept = std::move(it, objects_.end(), kept);
            break;
        }
        if ((*it)->beingDestroyed_) {
            freed.push_back(std::move(*it));
        } else {
            if (kept != it) *kept = std::move(*it);
            ++kept;
        }
    }
    objects_.erase(kept, objects_.end());
    while (!freed.empty()) freed.pop_back();
}

bool Scene::RemoveCreatedInOrder(const std::vector<SceneObject*>& subtree) {
    if (!createdInOrder_) return false;
    std::uint64_t before = componentsVersion_++;
    auto cached = [](const TypedComponent& entry) { return entry.component; };
    for (SceneObject* node : subtree) {
        for (const auto& owned : node->components_) {
            Component& component = *owned;
            if (!component.created_) continue;  // never listed
            // A created component that has not started waits in pendingStart_.
            if (!EraseInCreationOrder(components_, component) ||
                !hookLists_.RemoveInCreationOrder(component) ||
                (!component.started_ && !EraseInCreationOrder(pendingStart_, component))) {
                return false;
            }
            for (TypeCache& cache : typeCaches_) {
                if (cache.version != before) continue;  // stale already: built in full on next use
                if (!cache.memo.Apply(&typeid(component), &component, cache.cast)) continue;
                if (!EraseInCreationOrder(cache.entries, component, cached)) return false;
            }
        }
    }
    for (TypeCache& cache : typeCaches_) {
        if (cache.version == before) cache.version = componentsVersion_;
    }
    return true;
}

void Scene::DestroyNow(Component& component) {
    SceneObject& owner = *component.owner_;
    TearDown(component);
    EraseValue(components_, &component);
    auto isThis = [&](const Component* listed) { return listed == &component; };
    hookLists_.RemoveIf(isThis);
    ComponentsRemoved(isThis);
    EraseValue(pendingStart_, &component);
    auto& owned = owner.components_;
    owned.erase(std::remove_if(owned.begin(), owned.end(),
                               [&](const auto& item) { return item.get() == &component; }),
                owned.end());
}

// Moving across scenes ---------------------------------------------------------------------

void Scene::MoveObjectTo(SceneObject& object, Scene& target) {
    StructureChanged();
    target.StructureChanged();
    if (object.parent_) object.SetParent(nullptr, true);
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    std::unordered_set<const SceneObject*> moving(subtree.begin(), subtree.end());

    std::vector<Component*> movedComponents;
    for (Component* component : components_) {
        if (moving.count(component->owner_)) movedComponents.push_back(component);
    }
    auto isMoving = [&](Component* component) { return moving.count(component->owner_) > 0; };
    components_.erase(std::remove_if(components_.begin(), components_.end(), isMoving),
                      components_.end());
    hookLists_.RemoveIf(isMoving);
    ComponentsChanged();
    target.ComponentsChanged();
    std::vector<Component*> movedPending;
    for (Component* component : pendingStart_) {
        if (isMoving(component)) movedPending.push_back(component);
    }
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), isMoving),
                        pendingStart_.end());

    // Delayed destruction of what moves goes with it.
    auto isMovingTarget = [&](const PendingDestroy& entry) {
        EngineObject* alive = entry.target.Get();
        if (!alive) return false;
        const SceneObject* owner = entry.isObject ? static_cast<SceneObject*>(alive)
                                                  : static_cast<Component*>(alive)->owner_;
        return moving.count(owner) > 0;
    };
    for (PendingDestroy& entry : pendingDestroy_) {
        if (isMovingTarget(entry)) target.pendingDestroy_.push_back(entry);
    }
    std::erase_if(pendingDestroy_, isMovingTarget);

    EraseValue(roots_, &object);
    auto split = std::stable_partition(objects_.begin(), objects_.end(), [&](const auto& owned) {
        return moving.count(owned.get()) == 0;
    });
    for (auto it = split; it != objects_.end(); ++it) {
        (*it)->scene_ = &target;
        // Its stamps came from this scene's clock: the target's clock runs on from the later
        // of the two, so that every change from now on still carries a larger stamp.
        target.poseClock_ = std::max(target.poseClock_, poseClock_);
        (*it)->poseClock_ = &target.poseClock_;
        (*it)->TouchPose();
        target.objects_.insert(target.objects_.begin(), std::move(*it));
    }
    objects_.erase(split, objects_.end());

    // Kept objects existed before everything in the new scene: they go first.
    bool staysInOrder = movedComponents.empty() ||
                        (createdInOrder_ && (target.components_.empty() ||
                                             movedComponents.back()->creationOrder_ <
                                                 target.components_.front()->creationOrder_));
    target.createdInOrder_ = target.createdInOrder_ && staysInOrder;
    target.roots_.insert(target.roots_.begin(), &object);
    target.components_.insert(target.components_.begin(), movedComponents.begin(),
                              movedComponents.end());
    target.hookLists_.Prepend(movedComponents);
    target.pendingStart_.insert(target.pendingStart_.begin(), movedPending.begin(),
                                movedPending.end());
}

// Look-ups ---------------------------------------------------------------------------------

std::size_t Scene::NextTypeSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

void Scene::TypeCache::AddIfMatching(Component* component) {
    if (void* typed = memo.Apply(&typeid(*component), component, cast)) {
        entries.push_back({component, typed});
    }
}

const std::vector<Scene::TypedComponent>& Scene::ComponentsOfType(std::size_t slot,
                                                                   Caster cast) const {
    if (slot >= typeCaches_.size()) typeCaches_.resize(slot + 1);
    TypeCache& cache = typeCaches_[slot];
    if (cache.version != componentsVersion_) {
        cache.cast = cast;
        cache.entries.clear();
        for (Component* component : components_) cache.AddIfMatching(component);
        cache.version = componentsVersion_;
    }
    return cache.entries;
}

void Scene::ComponentAdded(Component& component) {
    std::uint64_t before = componentsVersion_++;
    for (TypeCache& cache : typeCaches_) {
        if (cache.version != before) continue;  // stale already: built in full on next use
        cache.AddIfMatching(&component);
        cache.version = componentsVersion_;
    }
}

template <class Predicate>
void Scene::ComponentsRemoved(Predicate isGone) {
    std::uint64_t before = componentsVersion_++;
    for (TypeCache& cache : typeCaches_) {
        if (cache.version != before) continue;
        std::erase_if(cache.entries,
                      [&](const TypedComponent& entry) { return isGone(entry.component); });
        cache.version = componentsVersion_;
    }
}

std::vector<SceneObject*> Scene::RootObjects() const { return roots_; }

std::vector<SceneObject*> Scene::AllObjects() const {
    std::vector<SceneObject*> all;
    for (SceneObject* root : roots_) CollectSubtree(*root, all);
    return all;
}

SceneObject* Scene::FindById(std::string_view id) const {
    if (id.empty()) return nullptr;
    for (const auto& object : objects_) {
        if (object->fileId_ == id) return object.get();
    }
    for (const auto& object : templates_) {
        if (object->fileId_ == id) return object.get();
    }
    return nullptr;
}

SceneObject* Scene::FindTemplateByName(std::string_view name) const {
    for (const auto& object : templates_) {
        if (object->name_ == name) return object.get();
    }
    return nullptr;
}

SceneObject* Scene::FindByName(std::string_view name) const {
    for (SceneObject* object : AllObjects()) {
        if (object->name_ == name) return object;
    }
    return nullptr;
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    for (SceneObject* object : AllObjects()) {
        if (object->activeInHierarchy_ && object->tag_ == tag) return object;
    }
    return nullptr;
}

}  // namespace engine
