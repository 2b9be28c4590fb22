#pragma once

#include "base/reflection/AssembliesScanner.h"
#include "base/reflection/Enumerable.h"
#include "base/reflection/TypeInfo.h"
#include "base/reflection/TypeRegistry.h"

#include <memory>
#include <vector>

namespace KorvaneModules::RuntimeTools {

using ReflectionUtilities::AssemblyInfo;
using ReflectionUtilities::Enumerable;
using ReflectionUtilities::FieldInfo;
using ReflectionUtilities::PropertyInfo;
using ReflectionUtilities::TypeInfo;
using ReflectionUtilities::TypeRegistry;

// Reflection questions about the game's own runtime code. Every sequence is lazy and lists the
// loaded assemblies afresh on each enumeration, so assemblies registered in between are seen.
class IAssemblyScanner {
public:
    virtual ~IAssemblyScanner() = default;

    // The game's own assembly, or null.
    virtual const AssemblyInfo* GetRuntimeAssembly() const = 0;
    // The game's own assembly first, then the maker's runtime packages.
    virtual Enumerable<const AssemblyInfo*> IterateEngineAssemblies() const = 0;
    virtual Enumerable<const TypeInfo*> IterateRuntimeTypes() const = 0;
    virtual Enumerable<const TypeInfo*> IterateAllEngineAssemblyTypes() const = 0;
    virtual Enumerable<const TypeInfo*>
    IterateTypesInAssemblies(std::vector<const AssemblyInfo*> assemblies) const = 0;

    // The queries below always search what the Runtime filter selects; assembliesToSearch is
    // accepted for the callers' sake and not consulted.
    virtual Enumerable<const PropertyInfo*>
    GetPropertiesWithAttribute(const TypeInfo* attributeType,
                               const std::vector<const AssemblyInfo*>& assembliesToSearch) const = 0;
    virtual Enumerable<const FieldInfo*>
    GetFieldsWithAttribute(const TypeInfo* attributeType,
                           const std::vector<const AssemblyInfo*>& assembliesToSearch) const = 0;
    // Concrete classes deriving from a class, or implementing an interface; never the type itself.
    virtual Enumerable<const TypeInfo*>
    GetTypesDerivedFrom(const TypeInfo* type,
                        const std::vector<const AssemblyInfo*>& assembliesToSearch) const = 0;

    // The registry the typed forms take their type handles from.
    virtual TypeRegistry& Registry() const = 0;

    template <class T>
    Enumerable<const PropertyInfo*>
    GetPropertiesWithAttribute(const std::vector<const AssemblyInfo*>& assembliesToSearch = {}) const {
        return GetPropertiesWithAttribute(Registry().TypeOf<T>(), assembliesToSearch);
    }
    template <class T>
    Enumerable<const FieldInfo*>
    GetFieldsWithAttribute(const std::vector<const AssemblyInfo*>& assembliesToSearch = {}) const {
        return GetFieldsWithAttribute(Registry().TypeOf<T>(), assembliesToSearch);
    }
    template <class T>
    Enumerable<const TypeInfo*> GetTypesDerivedFrom(const std::vector<const AssemblyInfo*>& = {}) const {
        return GetTypesDerivedFrom(Registry().TypeOf<T>(), {});
    }
};

class AssemblyScanner : public IAssemblyScanner {
public:
    // The prefix of the full names of the maker's package assemblies.
    static constexpr const char* KORVANE_ASSEMBLY_NAMESPACE = "com.zarozudidado.";

    // Over the default registry unless one is given.
    explicit AssemblyScanner(TypeRegistry* registry = nullptr);

    using IAssemblyScanner::GetFieldsWithAttribute;
    using IAssemblyScanner::GetPropertiesWithAttribute;
    using IAssemblyScanner::GetTypesDerivedFrom;

    const AssemblyInfo* GetRuntimeAssembly() const override;
    Enumerable<const AssemblyInfo*> IterateEngineAssemblies() const override;
    Enumerable<const TypeInfo*> IterateRuntimeTypes() const override;
    Enumerable<const TypeInfo*> IterateAllEngineAssemblyTypes() const override;
    Enumerable<const TypeInfo*>
    IterateTypesInAssemblies(std::vector<const AssemblyInfo*> assemblies) const override;
    Enumerable<const PropertyInfo*>
    GetPropertiesWithAttribute(const TypeInfo* attributeType,
                               const std::vector<const AssemblyInfo*>& assembliesToSearch) const override;
    Enumerable<const FieldInfo*>
    GetFieldsWithAttribute(const TypeInfo* attributeType,
                           const std::vector<const AssemblyInfo*>& assembliesToSearch) const override;
    Enumerable<const TypeInfo*>
    GetTypesDerivedFrom(const TypeInfo* type,
                        const std::vector<const AssemblyInfo*>& assembliesToSearch) const override;
    TypeRegistry& Registry() const override { return *registry_; }

private:
    // The registry stands for the process: its assembly list is the loaded assemblies.
    TypeRegistry* registry_;
    std::shared_ptr<ReflectionUtilities::IAssembliesScanner> assembliesScanner_;
};

} // namespace KorvaneModules::RuntimeTools
