#include "boot/boot_base/ManagerRepository.h"

#include "platform/system/Exceptions.h"

#include <utility>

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
    if (!Map().try_emplace(key, si).second)
        throw System::ArgumentException("An item with the same key has already been added. Key: " +
                                        key->FullName());
    return si;
}

ManagerRepository::ObjectRef ManagerRepository::Find(const TypeInfo* key) {
    const ObjectRef* object = std::as_const(Map()).TryGetValue(key);
    if (object == nullptr)
        throw System::KeyNotFoundException("The given key '" + key->FullName() +
                                           "' was not present in the dictionary.");
    return *object;
}

void ManagerRepository::SetupManagers() {
    const TypeInfo* manager = Registry().TypeOf<IManager>();
    // On a copy, so a manager that registers another cannot invalidate the walk.
    const Managers entries = Map();
    for (const auto& [key, object] : entries) {
        if (!manager->IsAssignableFrom(key)) continue;
        auto target = object.As<IManager>();
        if (!target) throw System::InvalidCastException("Unable to cast " + key->FullName() + " to IManager");
        target->ManagersConstructed();
    }
}

} // namespace KorvaneModules::Foundation
