/*
 * Answers questions about loaded assemblies and their types, limited to the game's own runtime
 * code. The assembly and type sequences select assemblies by their full names, straight from the
 * registry. The attribute and derived-type queries instead go through the assemblies scanner with
 * its Runtime filter, and then unwrap each match to its plain reflection pointer. Sequences are
 * returned as functions that do their walk when enumerated, so they capture what they need by
 * value.
 */
#include "foundation/runtime_tools/AssemblyScanner.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/QueryObject.h"
#include "platform/system/Exceptions.h"

#include <string>

namespace KorvaneModules::RuntimeTools {

using ReflectionUtilities::AssemblyFilter;

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The comma ends the simple name, so the editor companion ("Brisevale-Editor, ...") does not match.
const AssemblyInfo* FindRuntimeAssembly(const TypeRegistry& registry) {
    const std::string marker = std::string(ReflectionUtilities::GameAssemblySimpleName) + ",";
    for (const AssemblyInfo* assembly : registry.Assemblies())
        if (Contains(assembly->FullName(), marker)) return assembly;
    // Null is a normal answer when no loaded assembly has that name; EngineAssemblies then lists
    // the packages alone.
    return nullptr;
}

// Substring tests, not prefix tests: a name holding the prefix after other text passes too.
std::vector<const AssemblyInfo*> KorvaneRuntimeAssemblies(const TypeRegistry& registry) {
    std::vector<const AssemblyInfo*> result;
    for (const AssemblyInfo* assembly : registry.Assemblies()) {
        const std::string& name = assembly->FullName();
        // The match is case-sensitive and looks anywhere in the name, so a package is dropped for
        // holding .editor or .tests at any place.
        if (Contains(name, AssemblyScanner::KORVANE_ASSEMBLY_NAMESPACE) && !Contains(name, ".editor") &&
            !Contains(name, ".tests"))
            result.push_back(assembly);
    }
    return result;
}

// The game's own assembly comes first, so its types also lead in every sequence built on this
// list.
std::vector<const AssemblyInfo*> EngineAssemblies(const TypeRegistry& registry) {
    std::vector<const AssemblyInfo*> result;
    if (const AssemblyInfo* own = FindRuntimeAssembly(registry)) result.push_back(own);
    for (const AssemblyInfo* assembly : KorvaneRuntimeAssemblies(registry))
        result.push_back(assembly);
    return result;
}

// Types keep the order of their assemblies, and an assembly listed twice gives its types twice.
std::vector<const TypeInfo*> TypesOf(const std::vector<const AssemblyInfo*>& assemblies) {
    std::vector<const TypeInfo*> types;
    for (const AssemblyInfo* assembly : assemblies) {
        // Reached while a sequence is enumerated, so a null in the caller's list throws then and
        // not when the sequence is created.
        if (assembly == nullptr)
            throw System::NullReferenceException("Object reference not set to an instance of an object.");
        types.insert(types.end(), assembly->Types().begin(), assembly->Types().end());
    }
    return types;
}

} // namespace

// registry_ must stay declared before assembliesScanner_: members are initialised in declaration
// order, and the second initialiser reads the first. The registry is borrowed, so it has to
// outlive the scanner.
AssemblyScanner::AssemblyScanner(TypeRegistry* registry)
    : registry_(registry != nullptr ? registry : &TypeRegistry::Default()),
      assembliesScanner_(ReflectionUtilities::RuntimeAssembliesScannerFactory::Create(registry_)) {}

const AssemblyInfo* AssemblyScanner::GetRuntimeAssembly() const {
    return FindRuntimeAssembly(*registry_);
}

Enumerable<const AssemblyInfo*> AssemblyScanner::IterateEngineAssemblies() const {
    // Copying the pointer keeps this out of the lambda, so the sequence can outlive the scanner,
    // though not the registry.
    const TypeRegistry* registry = registry_;
    return Enumerable<const AssemblyInfo*>([registry] { return EngineAssemblies(*registry); });
}

Enumerable<const TypeInfo*> AssemblyScanner::IterateRuntimeTypes() const {
    const TypeRegistry* registry = registry_;
    return Enumerable<const TypeInfo*>([registry] { return TypesOf(EngineAssemblies(*registry)); });
}

Enumerable<const TypeInfo*> AssemblyScanner::IterateAllEngineAssemblyTypes() const {
    return IterateRuntimeTypes();
}

Enumerable<const TypeInfo*>
AssemblyScanner::IterateTypesInAssemblies(std::vector<const AssemblyInfo*> assemblies) const {
    // The list is moved into the sequence, so the caller's vector may go away; the assemblies it
    // points to may not.
    return Enumerable<const TypeInfo*>([assemblies = std::move(assemblies)] { return TypesOf(assemblies); });
}

Enumerable<const PropertyInfo*>
AssemblyScanner::GetPropertiesWithAttribute(const TypeInfo* attributeType,
                                            const std::vector<const AssemblyInfo*>&) const {
    ReflectionUtilities::QueryObject query;
    query.AssemblyFilter = AssemblyFilter::Runtime;
    query.HasAttributes = {attributeType};
    // The query is handed over at the call, while the loop below runs on each enumeration.
    const auto matches = assembliesScanner_->GetProperties(query);
    return Enumerable<const PropertyInfo*>([matches] {
        std::vector<const PropertyInfo*> result;
        for (const auto& property : matches)
            result.push_back(property->PropertyInfo());
        return result;
    });
}

Enumerable<const FieldInfo*>
AssemblyScanner::GetFieldsWithAttribute(const TypeInfo* attributeType,
                                        const std::vector<const AssemblyInfo*>&) const {
    ReflectionUtilities::QueryObject query;
    query.AssemblyFilter = AssemblyFilter::Runtime;
    query.HasAttributes = {attributeType};
    const auto matches = assembliesScanner_->GetFields(query);
    // Holding matches by value keeps them available after this method returns.
    return Enumerable<const FieldInfo*>([matches] {
        std::vector<const FieldInfo*> result;
        for (const auto& field : matches)
            result.push_back(field->FieldInfo());
        return result;
    });
}

Enumerable<const TypeInfo*>
AssemblyScanner::GetTypesDerivedFrom(const TypeInfo* type, const std::vector<const AssemblyInfo*>&) const {
    ReflectionUtilities::TypeQueryObject query;
    query.AssemblyFilter = AssemblyFilter::Runtime;
    // Checked before the type is used, so unlike a null assembly this throws at the call itself.
    if (type == nullptr)
        throw System::NullReferenceException("Object reference not set to an instance of an object.");
    // Interfaces and base classes are separate criteria in the query, so just one is set: an
    // interface asks for its implementers, any other type for its descendants.
    if (type->IsInterface())
        query.ImplementsInterfaces = {type};
    else
        query.InheritsFrom = type;
    const auto matches = assembliesScanner_->GetTypes(query);
    return Enumerable<const TypeInfo*>([matches] {
        std::vector<const TypeInfo*> result;
        for (const auto& match : matches)
            result.push_back(match->TypeHandle());
        return result;
    });
}

} // namespace KorvaneModules::RuntimeTools
