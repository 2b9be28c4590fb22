#pragma once

#include "base/reflection/ObjectRef.h"
#include "base/reflection/TypeRegistry.h"
#include "platform/system/OrderedMap.h"

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace KorvaneModules::Foundation {

class IManager {
public:
    virtual ~IManager() = default;
    // Called once every manager of the repository is registered.
    virtual void ManagersConstructed() = 0;
};

// The run's managers by type. The map is shared by every repository of the run and emptied by
// each new one; it ends with the run (Engine::RunState).
class ManagerRepository {
public:
    using ObjectRef = ReflectionUtilities::ObjectRef;
    using TypeInfo = ReflectionUtilities::TypeInfo;

    explicit ManagerRepository(
        ReflectionUtilities::TypeRegistry& registry = ReflectionUtilities::TypeRegistry::Default());

    // Under `key`, or under the object's run-time type without one; a key already present is
    // refused.
    ObjectRef Register(ObjectRef si, const TypeInfo* key = nullptr);
    template <class T> static bool Has() { return Contains<T>(); }
    template <class T> static bool Contains() { return Map().find(Registry().TypeOf<T>()) != Map().end(); }
    // A missing key raises.
    template <class T> static std::shared_ptr<T> Get() {
        return Find(Registry().TypeOf<T>()).template As<T>();
    }
    // Entries in the order added; each key that is or implements IManager hears once.
    void SetupManagers();

private:
    using Managers = System::OrderedMap<const TypeInfo*, ObjectRef>;
    struct RunManagers;
    static RunManagers& Run();
    static Managers& Map();
    static ReflectionUtilities::TypeRegistry& Registry();
    static ObjectRef Find(const TypeInfo* key);
};

} // namespace KorvaneModules::Foundation
