/*
 * Answers questions about registered component types by following each type's base pointers, and
 * stamps live components with their type. Insert owns the type records and indexes them by name
 * and by C++ type; the Find overloads read those indexes, and Attach uses them to give a component
 * its type and signal names. Single-name lookups run from derived to base, while the lists put
 * bases first. A base has to be registered before the types derived from it, or their chain stops
 * short.
 */
#include "engine/core/TypeRegistry.h"

namespace engine {

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* type = this; type; type = type->base_) {
        if (type == &other) return true;
    }
    return false;
}

std::unique_ptr<Component> TypeInfo::Create() const {
    return create_ ? create_() : nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* type = this; type; type = type->base_) {
        for (const FieldInfo& field : type->fields_) {
            if (field.name == name) return &field;
        }
    }
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view name) const {
    for (const TypeInfo* type = this; type; type = type->base_) {
        for (const OperationInfo& operation : type->operations_) {
            if (operation.name == name) return &operation;
        }
    }
    return nullptr;
}

const SignalInfo* TypeInfo::FindSignal(std::string_view name) const {
    for (const TypeInfo* type = this; type; type = type->base_) {
        for (const SignalInfo& signal : type->signals_) {
            if (signal.name == name) return &signal;
        }
    }
    return nullptr;
}

// Recurses to the root first, so inherited fields come before the type's own. The pointers lead
// into the fields_ vectors, so registering another field can leave them dangling.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> fields = base_ ? base_->AllFields() : std::vector<const FieldInfo*>{};
    for (const FieldInfo& field : fields_) fields.push_back(&field);
    return fields;
}

Json TypeInfo::DefaultSettings() const {
    std::unique_ptr<Component> prototype = Create();
    if (!prototype) return nullptr;
    Json settings = Json::object();
    // When two levels declare the same name, the derived field comes later and overwrites the base
    // value, which agrees with FindField.
    for (const FieldInfo* field : AllFields()) settings[field->name] = field->write(*prototype);
    return settings;
}

std::vector<const SignalInfo*> TypeInfo::AllSignals() const {
    std::vector<const SignalInfo*> signals =
        base_ ? base_->AllSignals() : std::vector<const SignalInfo*>{};
    for (const SignalInfo& signal : signals_) signals.push_back(&signal);
    return signals;
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Insert(std::string name, std::type_index type, const TypeInfo* base) {
    auto info = std::make_unique<TypeInfo>();
    info->name_ = name;
    info->type_ = type;
    info->base_ = base;
    // Holding records by unique_ptr keeps their addresses fixed while types_ grows; both maps,
    // base_ and the builders rely on that.
    TypeInfo* raw = info.get();
    types_.push_back(std::move(info));
    byName_[name] = raw;
    byType_[type] = raw;
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto found = byName_.find(std::string(name));
    return found == byName_.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto found = byType_.find(type);
    return found == byType_.end() ? nullptr : found->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> all;
    for (const auto& type : types_) all.push_back(type.get());
    return all;
}

void TypeRegistry::Attach(Component& component) const {
    // The match is on the exact type: an unregistered subclass of a registered type gets a null
    // type_, and its signals are left untouched.
    const TypeInfo* type = Find(std::type_index(typeid(component)));
    if (!type) {
        component.type_ = nullptr;
        return;
    }
    Attach(component, *type);
}

void TypeRegistry::Attach(Component& component, const TypeInfo& type) {
    component.type_ = &type;
    // Bases first, as AllSignals lists them, without building the list.
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* level = &type; level; level = level->base_) {
        if (!level->signals_.empty()) chain.push_back(level);
    }
    for (auto level = chain.rbegin(); level != chain.rend(); ++level) {
        for (const SignalInfo& signal : (*level)->signals_) {
            Signal& member = signal.get(component);
            // The prefix is the component's own type, not the level declaring the signal: OnHit
            // declared in Enemy becomes "Boss.OnHit" on a Boss.
            member.SetName(type.Name() + "." + signal.name);
            member.SetOwner(&component);
        }
    }
}

void TypeRegistry::AddAssetKind(std::string kind, AssetReader reader) {
    // The test must come before the assignment, which inserts the key. Adding a kind again
    // replaces its reader but keeps its place in the order.
    if (!assetReaders_.count(kind)) assetKinds_.push_back(kind);
    assetReaders_[kind] = std::move(reader);
}

const TypeRegistry::AssetReader* TypeRegistry::FindAssetReader(std::string_view kind) const {
    auto found = assetReaders_.find(std::string(kind));
    return found == assetReaders_.end() ? nullptr : &found->second;
}

}  // namespace engine
