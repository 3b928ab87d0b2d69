#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Signal.h"

namespace engine {

class FileAccess;

/// One setting of a component type: read from scene files, copied by instantiation.
struct FieldInfo {
    std::string name;
    std::string typeName;
    std::function<void(Component&, const Json&, FieldReadContext&)> read;
    std::function<void(Component&, const Component&, const FieldCopyContext&)> copy;
    std::function<Json(const Component&)> write;
};

/// A public operation reachable by name: named calls, UI and animation bindings, `simulate`.
/// Operations take no argument or one argument read from JSON.
struct OperationInfo {
    std::string name;
    int argumentCount = 0;
    std::function<void(Component&, const Json& argument, FieldReadContext* context)> call;
};

/// A signal field, so that it can be named for tracing and found by name.
struct SignalInfo {
    std::string name;
    std::function<Signal&(Component&)> get;
};

/// Everything the engine knows about a component type.
class TypeInfo {
public:
    const std::string& Name() const { return name_; }
    const TypeInfo* Base() const { return base_; }
    bool IsAbstract() const { return !create_; }
    /// True for this type and every type derived from it.
    bool IsA(const TypeInfo& other) const;

    /// A new component with the type's default settings (nullptr for abstract types).
    std::unique_ptr<Component> Create() const;

    /// Lookups search this type first, then its bases.
    const FieldInfo* FindField(std::string_view name) const;
    const OperationInfo* FindOperation(std::string_view name) const;
    const SignalInfo* FindSignal(std::string_view name) const;
    /// Every field, bases first, in declaration order.
    std::vector<const FieldInfo*> AllFields() const;
    /// Calls `visit(const FieldInfo&)` for every field in AllFields order, without building
    /// the list (instantiation copies every field of every component).
    template <class Visit>
    void ForEachField(Visit&& visit) const {
        if (base_) base_->ForEachField(visit);
        for (const FieldInfo& field : fields_) visit(field);
    }
    /// Every setting of a freshly made component of this type, by field name, inherited ones
    /// included; null for abstract types.
    Json DefaultSettings() const;
    std::vector<const SignalInfo*> AllSignals() const;

private:
    friend class TypeRegistry;
    template <class T>
    friend class TypeBuilder;

    std::string name_;
    std::type_index type_ = typeid(void);
    const TypeInfo* base_ = nullptr;
    std::function<std::unique_ptr<Component>()> create_;
    std::vector<FieldInfo> fields_;
    std::vector<OperationInfo> operations_;
    std::vector<SignalInfo> signals_;
};

/// Fluent registration of one component type:
///
///     registry.Add<GameManager>("GameManager")
///         .Field("StartTime", &GameManager::StartTime)
///         .Operation("StartGameInvoker", &GameManager::StartGameInvoker)
///         .Signal("OnGameStarted", &GameManager::OnGameStarted);
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class V>
    TypeBuilder& Field(std::string name, V T::*member) {
        FieldInfo field;
        field.name = std::move(name);
        field.typeName = FieldCodec<V>::TypeName();
        field.read = [member](Component& target, const Json& value, FieldReadContext& context) {
            FieldCodec<V>::Read(static_cast<T&>(target).*member, value, context);
        };
        field.copy = [member](Component& target, const Component& source,
                              const FieldCopyContext& copies) {
            FieldCodec<V>::Copy(static_cast<T&>(target).*member,
                                static_cast<const T&>(source).*member, copies);
        };
        field.write = [member](const Component& source) {
            return FieldCodec<V>::Write(static_cast<const T&>(source).*member);
        };
        info_.fields_.push_back(std::move(field));
        return *this;
    }

    template <class U>
        requires std::is_base_of_v<U, T>
    TypeBuilder& Operation(std::string name, void (U::*operation)()) {
        OperationInfo info;
        info.name = std::move(name);
        info.call = [operation](Component& target, const Json&, FieldReadContext*) {
            (static_cast<T&>(target).*operation)();
        };
        info_.operations_.push_back(std::move(info));
        return *this;
    }

    template <class U, class A>
        requires std::is_base_of_v<U, T>
    TypeBuilder& Operation(std::string name, void (U::*operation)(A)) {
        using Argument = std::remove_cvref_t<A>;
        OperationInfo info;
        info.name = std::move(name);
        info.argumentCount = 1;
        info.call = [operation](Component& target, const Json& argument,
                                FieldReadContext* context) {
            Argument value{};
            NoReferences none;
            FieldCodec<Argument>::Read(value, argument, context ? *context : none);
            (static_cast<T&>(target).*operation)(value);
        };
        info_.operations_.push_back(std::move(info));
        return *this;
    }

    template <class U>
        requires std::is_base_of_v<U, T>
    TypeBuilder& Signal(std::string name, engine::Signal U::*member) {
        SignalInfo info;
        info.name = std::move(name);
        info.get = [member](Component& target) -> engine::Signal& {
            return static_cast<T&>(target).*member;
        };
        info_.signals_.push_back(std::move(info));
        return *this;
    }

private:
    /// Context for operation arguments given outside any scene file: no references resolve.
    struct NoReferences : FieldReadContext {
        SceneObject* FindObject(std::string_view) override { return nullptr; }
        SceneObject* FindTemplate(std::string_view) override { return nullptr; }
        std::shared_ptr<void> FindAsset(std::string_view, std::string_view) override {
            return nullptr;
        }
    };

    TypeInfo& info_;
};

/// Maps component type names to their settings, operations and signals. One registry serves
/// scene loading, instantiation, named calls, bindings and signal tracing.
class TypeRegistry {
public:
    /// The process-wide registry that scenes load against.
    static TypeRegistry& Global();

    /// Registers T (optionally derived from the registered type Base) under `name`.
    /// Registering a name again replaces nothing and returns a builder that adds nothing new.
    template <class T, class Base = void>
    TypeBuilder<T> Add(std::string name);

    /// Registers an enumeration so settings of that type read member names.
    template <class E>
    void Enum(std::string name, std::vector<std::pair<std::string, int>> members) {
        EnumMembers<E>::typeName = std::move(name);
        EnumMembers<E>::members = std::move(members);
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T>
    const TypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }
    std::vector<const TypeInfo*> All() const;

    /// Gives a component its type and names its signals ("Type.Signal") for tracing.
    void Attach(Component& component) const;
    /// The same for a component known to be of `type` (made by `type.Create()`, whose exact
    /// type is the one registered for it): no look-up by type.
    static void Attach(Component& component, const TypeInfo& type);

    /// What an asset reader may use: the levels folder (asset files are named relative to it
    /// and read through it; never null during a load) and the assets read so far.
    struct AssetContext {
        const FileAccess* files = nullptr;
        std::function<std::shared_ptr<void>(std::string_view kind, std::string_view name)> find;
    };
    /// Reads one asset description from a scene file's "assets" section; throws FieldError.
    using AssetReader = std::function<std::shared_ptr<void>(
        const std::string& name, const Json& description, const AssetContext& context)>;
    /// Adds an asset kind ("textures", "materials", ...). Kinds are read in the order they were
    /// added, so a kind can refer to the kinds added before it.
    void AddAssetKind(std::string kind, AssetReader reader);
    const AssetReader* FindAssetReader(std::string_view kind) const;
    const std::vector<std::string>& AssetKinds() const { return assetKinds_; }

private:
    TypeInfo& Insert(std::string name, std::type_index type, const TypeInfo* base);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::unordered_map<std::string, AssetReader> assetReaders_;
    std::vector<std::string> assetKinds_;
    TypeInfo scratch_;  // target of builders for names registered twice
};

template <class T, class Base>
TypeBuilder<T> TypeRegistry::Add(std::string name) {
    static_assert(std::is_base_of_v<Component, T>);
    if (byName_.count(name)) {
        scratch_ = TypeInfo();
        return TypeBuilder<T>(scratch_);
    }
    const TypeInfo* base = nullptr;
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T>);
        base = Find<Base>();
    }
    TypeInfo& info = Insert(std::move(name), std::type_index(typeid(T)), base);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.create_ = [] {
            auto made = std::make_unique<T>();
            made->template TakeHooksOf<T>();
            return std::unique_ptr<Component>(std::move(made));
        };
    }
    return TypeBuilder<T>(info);
}

}  // namespace engine
