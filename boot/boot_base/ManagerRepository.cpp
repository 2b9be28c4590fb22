#include "boot/boot_base/ManagerRepository.h"

#include "platform/engine/player/RunState.h"
#include "platform/system/Exceptions.h"

#include <utility>

namespace KorvaneModules::Foundation {

struct ManagerRepository::RunManagers {
    Managers managers;
    // The registry of the run's newest repository; the run's default registry before one.
    ReflectionUtilities::TypeRegistry* registry = nullptr;
};

ManagerRepository::RunManagers& ManagerRepository::Run() {
    return Engine::RunState::Get<RunManagers>();
}

ManagerRepository::Managers& ManagerRepository::Map() {
    return Run().managers;
}

ReflectionUtilities::TypeRegistry& ManagerRepository::Registry() {
    ReflectionUtilities::TypeRegistry* registry = Run().registry;
    return registry != nullptr ? *registry : ReflectionUtilities::TypeRegistry::Default();
}

ManagerRepository::ManagerRepository(ReflectionUtilities::TypeRegistry& registry) {
    Run().registry = &registry;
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
