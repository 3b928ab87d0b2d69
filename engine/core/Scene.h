#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/FieldContext.h"
#include "engine/core/HookLists.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

class Engine;

/// Scene-wide physics settings from the scene file's "physics" section.
struct ScenePhysicsSettings {
    float fixedDeltaTime = 0.02f;
    Vec3 gravity{0.0f, -9.81f, 0.0f};
};

/// One loaded scene: owns its objects (and through them their components) and the template
/// objects its file declares. Created and destroyed by the engine.
class Scene {
public:
    Scene(Engine& engine, std::string name);
    /// Tears the scene down (TearDown) if that has not happened yet, then frees every object.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    Engine& GetEngine() const { return *engine_; }
    ScenePhysicsSettings& Physics() { return physics_; }
    const ScenePhysicsSettings& Physics() const { return physics_; }

    /// Runs OnDisable, then OnDestroy, of every created component, while the scene is still
    /// whole (and still the engine's current scene during a switch). From the start of the
    /// teardown nothing in this scene becomes active or is created: objects and components
    /// that the hooks make stay inactive (with a log line) and are freed with the scene.
    void TearDown();
    bool IsTearingDown() const { return tearingDown_; }

    /// A new empty object, active, at the root or under `parent`. A parent that is being
    /// destroyed or belongs to another scene is refused with a log line: the object goes to
    /// the root.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    /// A new template object: outside the hierarchy, never active. Used by the scene loader.
    SceneObject* CreateTemplate(std::string name);
    /// An object built but not yet linked into the hierarchy (the loader's staging area);
    /// `LinkLoaded` links them in order.
    SceneObject* CreateDetached(std::string name);

    /// Deep copy of `original` and its children: settings copied, references that point
    /// inside the copied hierarchy remapped to the copy. The copy is named "<name>(Clone)" and,
    /// when active, its components' creation runs before this returns.
    SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    SceneObject* Instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                             SceneObject* parent = nullptr);

    /// A deep copy like Instantiate, left detached: not linked, not created. For the loader,
    /// which places templates while it builds a scene.
    SceneObject* CloneDetached(const SceneObject& original);

    /// Shared assets by kind and name, as the scene file declared them.
    std::shared_ptr<void> FindAsset(std::string_view kind, std::string_view name) const;
    void AddAsset(const std::string& kind, const std::string& name, std::shared_ptr<void> asset) {
        assets_[kind][name] = std::move(asset);
    }
    template <class A>
    std::shared_ptr<A> FindAsset(std::string_view name) const {
        return std::static_pointer_cast<A>(FindAsset(A::kAssetKind, name));
    }

    /// Destroys at the end of the frame (or `delay` seconds later). Until then the target is
    /// alive and found by look-ups. Destroying an object destroys its children.
    void Destroy(SceneObject& object, float delay = 0.0f);
    void Destroy(Component& component, float delay = 0.0f);

    /// Root objects in order.
    std::vector<SceneObject*> RootObjects() const;
    /// Every object of the hierarchy, parents before children, in order.
    std::vector<SceneObject*> AllObjects() const;
    /// The object whose scene-file id is `id`, template or not; nullptr when none.
    SceneObject* FindById(std::string_view id) const;
    /// The first template object with this name.
    SceneObject* FindTemplateByName(std::string_view name) const;
    /// The first object of the hierarchy with this name.
    SceneObject* FindByName(std::string_view name) const;
    /// The first active object with this tag.
    SceneObject* FindWithTag(std::string_view tag) const;
    /// The first component of type T (or derived from it) on an active object, in creation
    /// order. Look-ups by type are cached per type until components are created or destroyed,
    /// so calling these every frame is cheap.
    template <class T>
    T* FindComponentOfType() const;
    template <class T>
    std::vector<T*> FindComponentsOfType() const;
    /// FindComponentsOfType into `found` (cleared first), so a caller that asks every frame can
    /// keep one vector and allocate nothing. The list is a copy: the caller may create and
    /// destroy components while it walks it.
    template <class T>
    void FindComponentsOfType(std::vector<T*>& found) const;
    /// Calls `visit(T&)` for each component FindComponentsOfType lists, in its order, without
    /// making the list. `visit` must not create or destroy components (that changes the cache
    /// being walked); loops that may should walk a FindComponentsOfType list.
    template <class T, class Visit>
    void ForEachComponentOfType(Visit&& visit) const;
    /// Components whose creation has run, in creation order.
    const std::vector<Component*>& CreatedComponents() const { return components_; }
    /// A stamp of the scene's structure, for systems that keep a walk of the hierarchy from
    /// one frame to the next: it grows whenever an object is created, destroyed, re-parented
    /// (SetParent), linked at or unlinked from the root or changes activity, and whenever a
    /// component is created or destroyed. While it stays the same, every object has the same
    /// parent, the same children in the same order and the same activity.
    std::uint64_t StructureStamp() const { return structureStamp_ + componentsVersion_; }
    std::size_t ObjectCount() const { return objects_.size(); }

    // Engine side: the steps of the frame.
    /// Adds a detached object (made by CreateDetached, with its subtree) to the roots that
    /// ActivateStaged links in. The loader stages; the engine activates once the previous
    /// scene is gone, so the new scene's managers register against an empty slot.
    void StageRoot(SceneObject& root) { staged_.push_back(&root); }
    /// Links the staged roots into the hierarchy, in order, and runs creation for the active
    /// objects: every creation step before any OnStart.
    void ActivateStaged();
    void RunPendingStarts();
    void RunFrameHooks();
    void RunPhysicsStepHooks();
    void RunLateFrameHooks();
    /// Destroys everything whose destruction is due at `now`.
    void FlushDestroyed(double now);
    /// Moves `object` (a root) and its subtree into `target`, components already created,
    /// with their pending delayed destruction.
    void MoveObjectTo(SceneObject& object, Scene& target);

    // Called by SceneObject and Component.
    void OnActivationChanged(SceneObject& object, bool nowActive);
    void OnComponentEnabledChanged(Component& component);
    void CreateComponent(Component& component);

private:
    friend class SceneObject;

    /// Hands out the objects' pose stamps (see SceneObject::PoseStamp).
    std::uint64_t poseClock_ = 0;
    /// Counts the hierarchy changes that StructureStamp covers (components count separately).
    std::uint64_t structureStamp_ = 0;
    void StructureChanged() { ++structureStamp_; }

    /// A created component and the same object seen as the looked-up type.
    struct TypedComponent {
        Component* component;
        void* typed;
    };
    using Caster = CastMemo::Cast;
    template <class T>
    static void* CastTo(Component* component) {
        return dynamic_cast<T*>(component);
    }
    /// A small number of its own for every type looked up, the index of its cache.
    static std::size_t NextTypeSlot();
    template <class T>
    static std::size_t TypeSlot() {
        static const std::size_t slot = NextTypeSlot();
        return slot;
    }
    /// Created components of one type, in creation order. Kept up to date as components are
    /// created and destroyed; built again from the whole scene after anything else changes
    /// the set (an object moved between scenes).
    const std::vector<TypedComponent>& ComponentsOfType(std::size_t slot, Caster cast) const;
    /// Every cache built again on its next use.
    void ComponentsChanged() { ++componentsVersion_; }
    /// `component` joined the end of components_: appended to the caches that were current.
    void ComponentAdded(Component& component);
    /// Components for which `isGone` holds left components_: dropped from the caches that
    /// were current.
    template <class Predicate>
    void ComponentsRemoved(Predicate isGone);
    /// Drops the created components of `subtree` from components_, the hook lists,
    /// pendingStart_ and the current type caches, each found by binary search on its creation
    /// order. False when the lists are not known to be in that order or one lacks a component
    /// it should hold: the caller sweeps them then (what was dropped stays dropped).
    bool RemoveCreatedInOrder(const std::vector<SceneObject*>& subtree);

    struct TypeCache {
        std::uint64_t version = 0;
        Caster cast = nullptr;
        CastMemo memo;
        std::vector<TypedComponent> entries;

        /// Appends `component` when it is of the cached type.
        void AddIfMatching(Component* component);
    };

    struct PendingDestroy {
        Ref<EngineObject> target;
        bool isObject = false;
        double dueTime = 0.0;
    };

    void RunHooks(const std::vector<HookLists::Entry>& list);
    SceneObject* CopyHierarchy(const SceneObject& original, FieldCopyContext& copies,
                               std::vector<std::pair<const Component*, Component*>>& pairs);
    SceneObject* CopyObject(const SceneObject& original, FieldCopyContext& copies,
                            std::vector<std::pair<const Component*, Component*>>& pairs);
    /// `parent` when `object` may be created under it, else nullptr (the root), logged.
    SceneObject* AcceptedParent(const SceneObject& object, SceneObject* parent) const;
    void LinkUnder(SceneObject& object, SceneObject* parent);
    void LinkAtRoot(SceneObject& object);
    void UnlinkFromParent(SceneObject& object);
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void TearDown(Component& component);
    void SendDisable(Component& component);
    void ActivateSubtree(SceneObject& object);
    /// Runs creation for the components of one object; false when it is (or a hook made it)
    /// inactive, so its children are skipped.
    bool CreateComponentsOf(SceneObject& object);
    void DeactivateSubtree(SceneObject& object);
    SceneObject* InstantiatePlaced(const SceneObject& original, SceneObject* parent,
                                   const Vec3* position, const Quat* rotation);

    Engine* engine_;
    std::string name_;
    ScenePhysicsSettings physics_;
    std::map<std::string, std::map<std::string, std::shared_ptr<void>, std::less<>>, std::less<>>
        assets_;
    std::vector<std::unique_ptr<SceneObject>> objects_;    // every object, creation order
    std::vector<std::unique_ptr<SceneObject>> templates_;  // never in the hierarchy
    std::vector<SceneObject*> roots_;
    std::vector<SceneObject*> staged_;
    std::vector<Component*> components_;  // created components, creation order
    HookLists hookLists_;                 // the same, per frame hook
    std::vector<Component*> pendingStart_;
    std::uint64_t componentsVersion_ = 1;
    mutable std::vector<TypeCache> typeCaches_;  // by TypeSlot
    std::vector<PendingDestroy> pendingDestroy_;
    // components_ (and so the hook lists, pendingStart_ and the type caches, which keep its
    // order) ascend by Component::CreationOrder. Creation appends the newest; only objects
    // moved in from another scene can break it, and then it stays false for this scene.
    bool createdInOrder_ = true;
    bool tearingDown_ = false;
};

template <class T>
T* Scene::FindComponentOfType() const {
    for (const TypedComponent& entry : ComponentsOfType(TypeSlot<T>(), &CastTo<T>)) {
        if (entry.component->Owner().ActiveInHierarchy()) return static_cast<T*>(entry.typed);
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindComponentsOfType() const {
    std::vector<T*> found;
    FindComponentsOfType(found);
    return found;
}

template <class T>
void Scene::FindComponentsOfType(std::vector<T*>& found) const {
    found.clear();
    ForEachComponentOfType<T>([&](T& component) { found.push_back(&component); });
}

template <class T, class Visit>
void Scene::ForEachComponentOfType(Visit&& visit) const {
    for (const TypedComponent& entry : ComponentsOfType(TypeSlot<T>(), &CastTo<T>)) {
        if (entry.component->Owner().ActiveInHierarchy()) visit(*static_cast<T*>(entry.typed));
    }
}

}  // namespace engine
