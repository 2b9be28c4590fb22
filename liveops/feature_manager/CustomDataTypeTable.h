#pragma once

#include "core/json/TypeDescriptor.h"
#include "platform/system/OrderedMap.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace KorvaneModules::FeatureManager {

// A feature state class as the save data names it: its assembly-qualified text and, when this
// build has it, its record.
struct StateClass {
    std::string AssemblyQualifiedName;
    const JSON::TypeDescriptor* Descriptor = nullptr;

    bool IsEmpty() const { return Descriptor == nullptr; }
    // The text before the first comma, untrimmed.
    std::string FullName() const;
    // The second comma-separated part, trimmed; "unknown_assembly" without one.
    std::string AssemblyName() const;
    static std::string FullNameOf(std::string_view assemblyQualifiedName);
};

// The two state classes of one feature type; either may be empty.
struct CustomDataTypes {
    StateClass FeatureInstanceCustomData;
    StateClass FeatureTypeCustomData;
};

using CustomDataTypesTable = System::OrderedMap<std::string, CustomDataTypes>;

class ICustomDataTypeSerializer {
public:
    virtual ~ICustomDataTypeSerializer() = default;
    virtual std::string Serialize(const CustomDataTypesTable& table) = 0;
    virtual CustomDataTypesTable Deserialize(const std::string& text) = 0;
};

// "type;instance class;type class" lines, each ended by a line feed; no header, no quoting.
class CsvCustomDataTypeSerializer final : public ICustomDataTypeSerializer {
public:
    // A class by its exact assembly-qualified name; an empty class when none.
    using ClassResolver = std::function<StateClass(const std::string& assemblyQualifiedName)>;

    // Over the game's state class registry.
    CsvCustomDataTypeSerializer();
    explicit CsvCustomDataTypeSerializer(ClassResolver resolver) : resolver_(std::move(resolver)) {}

    std::string Serialize(const CustomDataTypesTable& table) override;
    // Throws ArgumentException for a feature type listed twice. A line without a class's field
    // reads as an empty class.
    CustomDataTypesTable Deserialize(const std::string& text) override;

private:
    ClassResolver resolver_;
};

class ICustomDataTypesMap {
public:
    virtual ~ICustomDataTypesMap() = default;
    virtual const CustomDataTypesTable& GetCustomDataTypes() = 0;
};

class IFile {
public:
    virtual ~IFile() = default;
    virtual void WriteAllText(const std::string& path, const std::string& contents) = 0;
};

// For the tooling that bakes the table; the game never writes it.
class SystemFile final : public IFile {
public:
    void WriteAllText(const std::string& path, const std::string& contents) override;
};

// Repairs a stored class name whose assembly part no longer matches the build.
class AssemblyQualifiedNameResolver {
public:
    explicit AssemblyQualifiedNameResolver(std::shared_ptr<ICustomDataTypesMap> map) : map_(std::move(map)) {}
    // The current name of the state class of the same full name, or the old name unchanged.
    // Throws InvalidOperationException when two assemblies hold that full name.
    std::string GetCorrectQualifiedNameFor(const std::string& oldQualifiedName);

private:
    std::shared_ptr<ICustomDataTypesMap> map_;
};

} // namespace KorvaneModules::FeatureManager
