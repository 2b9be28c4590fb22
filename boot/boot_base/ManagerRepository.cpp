#include "boot/boot_base/ManagerRepository.h"

#include "platform/system/Exceptions.h"

namespace KorvaneModules::Foundation {

ManagerRepository::Managers& ManagerRepository::Map() {
    static Managers managers;
    return managers;
}

ReflectionUtilities::TypeRegistry*& ManagerRepository::RegistryPointer() {
    static ReflectionUtilities::TypeRegistry* registry = &ReflectionUtilities::TypeRegistry::Default();
    return registry;
}

ReflectionUtilities::TypeRegistry& ManagerRepository::Registry() {
    return *RegistryPointer();
}

ManagerRepository::ManagerRepository(ReflectionUtilities::TypeRegistry& registry) {
    RegistryPointer() = &registry;
    Map() = {};
}

ManagerRepository::ObjectRef ManagerRepository::Register(ObjectRef si, const TypeInfo* key) {
    if (key == nullptr) {
        if (!si) throw System::ArgumentNullException("si");
        key = si.GetType();
    }
    Managers& managers = Map();
    if (managers.index.contains(key))
        throw System::ArgumentException("An item with the same key has already been added. Key: " +
                                        key->FullName());
    managers.index.emplace(key, managers.entries.size());
    managers.entries.emplace_back(key, si);
    return si;
}

ManagerRepository::ObjectRef ManagerRepository::Find(const TypeInfo* key) {
    const Managers& managers = Map();
    auto it = managers.index.find(key);
    if (it == managers.index.end())
        throw System::KeyNotFoundException("The given key '" + key->FullName() +
                                           "' was not present in the dictionary.");
    return managers.entries[it->second].second;
}

void ManagerRepository::SetupManagers() {
    const TypeInfo* manager = Registry().TypeOf<IManager>();
    // On a copy, so a manager that registers another cannot invalidate the walk.
    const auto entries = Map().entries;
    for (const auto& [key, object] : entries) {
        if (!manager->IsAssignableFrom(key)) continue;
        auto target = object.As<IManager>();
        if (!target) throw System::InvalidCastException("Unable to cast " + key->FullName() + " to IManager");
        target->ManagersConstructed();
    }
}

} // namespace KorvaneModules::Foundation
