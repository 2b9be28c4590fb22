#pragma once

#include "base/reflection/TypeRegistry.h"
#include "core/json/TypeDescriptor.h"

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Korvane {

// Marks a record type as a configuration module bound to the top-level key `Name`.
struct ConfigProviderAttribute {
    std::string Name;
};

} // namespace Korvane

namespace KorvaneModules::Configuration {

// A module: its top-level key and its record type (with the JSON form the record decodes by).
struct ConfigurationModule {
    std::string Name;
    const ReflectionUtilities::TypeInfo* Type = nullptr;
    std::type_index RecordType = typeid(void);
    const JSON::TypeDescriptor* Json = nullptr;
};

struct ConfigurationBakingPaths {
    static constexpr const char* BakedConfigurationModules = "Configurations/BakedConfigurationModules";
    static constexpr const char* BakedConfigurationModulesPath =
        "Assets/Resources/Configurations/BakedConfigurationModules.txt";
};

// The JSON forms of the registered module record types, by C++ type. Filled only by
// RegisterConfigurationModule, so the type registry (names, attributes) and the decoder agree.
class ConfigurationModuleCodecs {
public:
    static void Add(std::type_index type, const JSON::TypeDescriptor* json);
    static const JSON::TypeDescriptor* Find(std::type_index type);
};

// Registers T as a module record type under its full name, marked with the module key. Call it
// from the owning package's Register...Types function.
template <class T>
ReflectionUtilities::TypeBuilder<T>
RegisterConfigurationModule(ReflectionUtilities::AssemblyBuilder& assembly, const std::string& fullName,
                            const std::string& key) {
    ConfigurationModuleCodecs::Add(typeid(T), &JSON::TypeOf<T>());
    auto builder = assembly.Class<T>(fullName);
    builder.Attribute(Korvane::ConfigProviderAttribute{key}).Constructor();
    return builder;
}

// The module for a type registered with RegisterConfigurationModule; Type null otherwise.
ConfigurationModule MakeConfigurationModule(std::string name, const ReflectionUtilities::TypeInfo* type);

} // namespace KorvaneModules::Configuration
