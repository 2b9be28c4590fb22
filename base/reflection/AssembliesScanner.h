#pragma once

#include "base/reflection/Enumerable.h"
#include "base/reflection/IType.h"
#include "base/reflection/QueryObject.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::ReflectionUtilities {

class TypeRegistry;

// Every assembly loaded in the process, in the order it lists them.
class IAssembliesRetriever {
public:
    virtual ~IAssembliesRetriever() = default;
    virtual std::vector<std::shared_ptr<IAssembly>> GetAllAssemblies() const = 0;
};

// The assemblies of a type registry (the default registry unless one is given), listed at the
// moment of the call.
class AssembliesRetriever : public IAssembliesRetriever {
public:
    explicit AssembliesRetriever(const TypeRegistry* registry = nullptr) : registry_(registry) {}
    std::vector<std::shared_ptr<IAssembly>> GetAllAssemblies() const override;

private:
    const TypeRegistry* registry_;
};

class IAssemblyTypeDeterminer {
public:
    virtual ~IAssemblyTypeDeterminer() = default;
    virtual std::vector<std::shared_ptr<IAssembly>>
    GetAssemblies(const AssemblyQueryObject& queryObject,
                  const std::vector<std::shared_ptr<IAssembly>>& assemblies) const = 0;
    virtual bool MatchesMultiFilter(const std::string& assemblyName,
                                    const AssemblyQueryObject& queryObject) const = 0;
    virtual bool IsKorvanePackageAssembly(const std::string& assemblyName) const = 0;
};

class AssemblyTypeDeterminer : public IAssemblyTypeDeterminer {
public:
    std::vector<std::shared_ptr<IAssembly>>
    GetAssemblies(const AssemblyQueryObject& queryObject,
                  const std::vector<std::shared_ptr<IAssembly>>& assemblies) const override;
    // Raises an out-of-range argument error for a filter value outside 0 to 6, and "Wrong number
    // of components for assembly <name>" for a package name of fewer than 3 or more than 5 parts.
    bool MatchesMultiFilter(const std::string& assemblyName,
                            const AssemblyQueryObject& queryObject) const override;
    bool IsKorvanePackageAssembly(const std::string& assemblyName) const override;
};

// An index of types prepared in advance. The game has none; a scanner may be given one.
class ITypeCache {
public:
    virtual ~ITypeCache() = default;
    virtual std::vector<const TypeInfo*> GetTypesWithAttribute(const TypeInfo* attributeType) const = 0;
    virtual std::vector<const MethodInfo*> GetMethodsWithAttribute(const TypeInfo* attributeType) const = 0;
    virtual std::vector<const TypeInfo*> GetTypesDerivedFrom(const TypeInfo* type) const = 0;
};

// Reflection queries over the loaded assemblies. Every result is lazy: nothing is scanned until
// it is enumerated, and each enumeration scans again.
class IAssembliesScanner {
public:
    virtual ~IAssembliesScanner() = default;
    virtual Enumerable<std::shared_ptr<IType>> GetTypes(const TypeQueryObject& typeQueryObject) const = 0;
    virtual Enumerable<std::shared_ptr<IMethod>> GetMethods(const QueryObject& queryObject) const = 0;
    virtual Enumerable<std::shared_ptr<IProperty>> GetProperties(const QueryObject& queryObject) const = 0;
    virtual Enumerable<std::shared_ptr<IField>> GetFields(const QueryObject& queryObject) const = 0;
    virtual Enumerable<std::shared_ptr<IAssembly>> GetAssemblies(AssemblyFilter assemblyFilter,
                                                                 bool packageAssembliesOnly) const = 0;
    virtual Enumerable<std::shared_ptr<IAssembly>> GetAssemblies(const AssemblyQueryObject& queryObject,
                                                                 bool packageAssembliesOnly) const = 0;
};

class AssembliesScanner : public IAssembliesScanner {
public:
    AssembliesScanner(std::shared_ptr<ITypeCache> typeCache,
                      std::shared_ptr<IAssemblyTypeDeterminer> assemblyTypeDeterminer,
                      std::shared_ptr<IAssembliesRetriever> assembliesRetriever);

    Enumerable<std::shared_ptr<IType>> GetTypes(const TypeQueryObject& typeQueryObject) const override;
    Enumerable<std::shared_ptr<IMethod>> GetMethods(const QueryObject& queryObject) const override;
    Enumerable<std::shared_ptr<IProperty>> GetProperties(const QueryObject& queryObject) const override;
    Enumerable<std::shared_ptr<IField>> GetFields(const QueryObject& queryObject) const override;
    Enumerable<std::shared_ptr<IAssembly>> GetAssemblies(AssemblyFilter assemblyFilter,
                                                         bool packageAssembliesOnly) const override;
    Enumerable<std::shared_ptr<IAssembly>> GetAssemblies(const AssemblyQueryObject& queryObject,
                                                         bool packageAssembliesOnly) const override;

private:
    std::shared_ptr<ITypeCache> typeCache_;
    std::shared_ptr<IAssemblyTypeDeterminer> assemblyTypeDeterminer_;
    std::shared_ptr<IAssembliesRetriever> assembliesRetriever_;
};

class RuntimeAssembliesScannerFactory {
public:
    // A new scanner over no type cache; over the default registry unless one is given.
    static std::shared_ptr<IAssembliesScanner> Create(const TypeRegistry* registry = nullptr);
};

} // namespace KorvaneModules::ReflectionUtilities
