#pragma once

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/BindingFlags.h"

#include <vector>

namespace KorvaneModules::ReflectionUtilities {

class TypeInfo;

// Queries are plain records: made with these defaults, then filled in by the caller.
class AssemblyQueryObject {
public:
    virtual ~AssemblyQueryObject() = default;
    AssemblyFilter AssemblyFilter = AssemblyFilter::All;
    // Whether assemblies that are neither the game's nor packages pass the filter.
    bool IncludeNonKorvaneAssemblies = false;
};

class QueryObject : public AssemblyQueryObject {
public:
    // Every one must be applied (exact attribute type).
    std::vector<const TypeInfo*> HasAttributes;
    ReflectionUtilities::BindingFlags BindingFlags = AllMembers;
};

class TypeQueryObject : public QueryObject {
public:
    const TypeInfo* InheritsFrom = nullptr;
    std::vector<const TypeInfo*> ImplementsInterfaces;
    bool CanBeInterface = false;
    bool CanBeAbstract = false;
};

} // namespace KorvaneModules::ReflectionUtilities
