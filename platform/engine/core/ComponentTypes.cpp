/*
 * Keeps one table that links names with exact component types, so components can be made by name
 * or copied from a live one. Register fills both maps; Create goes from name to factory, and Clone
 * from dynamic type to name to cloner.
 */
#include "platform/engine/core/ComponentTypes.h"

#include "platform/engine/core/Component.h"

#include <map>
#include <unordered_map>

namespace Engine {
namespace {

struct TypeEntry {
    std::type_index type;
    ComponentTypes::Factory factory;
    ComponentTypes::Cloner cloner;
};

struct Registry {
    std::map<std::string, TypeEntry> byName;
    std::unordered_map<std::type_index, std::string> names;
};

Registry& Types() {
    static Registry registry;
    return registry;
}

} // namespace

void ComponentTypes::Register(const std::string& name, std::type_index type, Factory factory, Cloner cloner) {
    Registry& r = Types();
    r.byName.insert_or_assign(name, TypeEntry{type, std::move(factory), std::move(cloner)});
    r.names.insert_or_assign(type, name);
}

std::shared_ptr<Component> ComponentTypes::Create(const std::string& name) {
    const Registry& r = Types();
    auto it = r.byName.find(name);
    if (it == r.byName.end() || !it->second.factory) return nullptr;
    return it->second.factory();
}

std::shared_ptr<Component> ComponentTypes::Clone(const Component& component) {
    const Registry& r = Types();
    auto name = r.names.find(std::type_index(typeid(component)));
    if (name == r.names.end()) return nullptr;
    auto it = r.byName.find(name->second);
    // A name can be registered again for another type: after A and then B under "x", names still
    // leads A to "x" while byName holds B. The type test keeps B's cloner, which casts its
    // argument to B unchecked, from receiving an A.
    if (it == r.byName.end() || !it->second.cloner || it->second.type != std::type_index(typeid(component))) {
        return nullptr;
    }
    return it->second.cloner(component);
}

std::string ComponentTypes::NameOf(const Component& component) {
    const Registry& r = Types();
    auto it = r.names.find(std::type_index(typeid(component)));
    return it == r.names.end() ? std::string() : it->second;
}

bool ComponentTypes::Contains(const std::string& name) {
    return Types().byName.contains(name);
}

} // namespace Engine
