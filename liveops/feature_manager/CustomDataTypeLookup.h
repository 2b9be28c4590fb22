#pragma once

#include "base/reflection/Forward.h"
#include "liveops/feature_manager/CustomDataTypeTable.h"
#include "platform/system/Exceptions.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::FeatureManager {

struct Constants {
    // "FeatureManager/FeatureManagerBakedCustomDataTypes" under the resources.
    static std::string ResourcesCustomDataTypesPath();
    // The baked file itself, for the tooling: under the data folder's "Resources", with ".txt"
    // (what the resource loader reads).
    static std::string AbsoluteResourcesCustomDataTypesPath(const std::string& dataPath);
};

class CustomDataTypesFileNotFoundException : public System::Exception {
public:
    explicit CustomDataTypesFileNotFoundException(const std::string& path)
        : System::Exception("Custom data types file not found at path: " + path) {}
};

class EmptyCustomDataTypesException : public System::Exception {
public:
    explicit EmptyCustomDataTypesException(const std::string& path)
        : System::Exception("Custom data types file is empty at path: " + path) {}
};

// The run-time type registry of feature state classes: an exact assembly-qualified name to the
// record the JSON layer creates and decodes. A class is known when its record was baked by its
// codecs and its name comes from the baked list or from the reflection registry.
class FeatureStateClasses {
public:
    static FeatureStateClasses& Instance();

    // Exact match only: a stale assembly part resolves to nothing.
    StateClass Resolve(const std::string& assemblyQualifiedName);
    // The name "cdt" stores for a record: the known one, else its full name alone.
    std::string AssemblyQualifiedNameOf(const JSON::TypeDescriptor& type);
    // Names learnt from a baked list (the resource text); later names of a full name replace earlier.
    void LearnNames(const std::string& bakedText);
    void SetReflectionRegistry(const ReflectionUtilities::TypeRegistry* registry);
    // Forgets the learnt names (tests).
    void Reset();
    // Rises with every change of the names.
    std::uint64_t Generation();

    static constexpr const char* FEATURE_MANAGER_ASSEMBLY =
        "com.zarozudidado.featuremanager, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

private:
    FeatureStateClasses();
    // The baked resource's names, read once on first need; without it a class keeps its full name.
    void EnsureLearnt();
    const JSON::TypeDescriptor* DescriptorByFullName(const std::string& fullName) const;
    std::string KnownNameLocked(const std::string& fullName);

    std::mutex mutex_;
    std::map<std::string, std::string> namesByFullName_;
    const ReflectionUtilities::TypeRegistry* reflection_ = nullptr;
    bool learntResource_ = false;
    std::uint64_t generation_ = 0;
};

// The baked list of state classes per feature type, loaded and parsed once.
class BakedCustomDataTypes {
public:
    // Throws CustomDataTypesFileNotFoundException or EmptyCustomDataTypesException.
    static const CustomDataTypesTable& GetCustomDataTypes();
    // Parses `text` in place of the resource (tests; the text is not re-read from the resource).
    static void LoadFromText(const std::string& text);
    static void Reset();
};

class HandlerCustomDataTypesRepository {
public:
    // Null when the type is not listed.
    static std::optional<CustomDataTypes> Get(const std::string& featureTypeName);
};

class IFeatureTypeHandlerTypeCollector {
public:
    virtual ~IFeatureTypeHandlerTypeCollector() = default;
    virtual std::vector<const ReflectionUtilities::TypeInfo*> GetFeatureTypeHandlerTypes() = 0;
};

// The non-abstract handler classes of the type registry.
class FeatureTypeHandlerTypeCollector final : public IFeatureTypeHandlerTypeCollector {
public:
    // `registry`: the one the scanner scans; the default registry when none.
    FeatureTypeHandlerTypeCollector(std::shared_ptr<ReflectionUtilities::IAssembliesScanner> scanner,
                                    ReflectionUtilities::TypeRegistry* registry = nullptr);
    std::vector<const ReflectionUtilities::TypeInfo*> GetFeatureTypeHandlerTypes() override;

private:
    std::shared_ptr<ReflectionUtilities::IAssembliesScanner> scanner_;
    ReflectionUtilities::TypeRegistry* registry_;
};

// The state classes of every handler class, by feature type: the shape of the baked list.
// A handler class names its feature type in the literal static field "FEATURE_TYPE".
class AssemblyScannerCustomDataTypes final : public ICustomDataTypesMap {
public:
    static constexpr const char* FEATURE_TYPE_FIELD = "FEATURE_TYPE";

    explicit AssemblyScannerCustomDataTypes(std::shared_ptr<ReflectionUtilities::IAssembliesScanner> scanner,
                                            ReflectionUtilities::TypeRegistry* registry = nullptr);
    // Built once; throws for a handler without both state classes or a feature type twice.
    const CustomDataTypesTable& GetCustomDataTypes() override;

    // The handler class's state class that derives from `baseClass`.
    static const ReflectionUtilities::TypeInfo*
    GetTypeOfFeatureHandlerGeneric(const ReflectionUtilities::TypeInfo& handlerClass,
                                   const ReflectionUtilities::TypeInfo* baseClass);
    static StateClass ToStateClass(const ReflectionUtilities::TypeInfo* type);

private:
    std::shared_ptr<IFeatureTypeHandlerTypeCollector> collector_;
    std::optional<CustomDataTypesTable> table_;
};

// The state class named by a stored "cdt", corrected for classes that moved between assemblies.
class FeatureTypeLookup {
public:
    static const JSON::TypeDescriptor* GetInstanceDataType(const std::string& name);
    static const JSON::TypeDescriptor* GetCustomDataType(const std::string& name);
    // The handler map the correction scans; by default the handlers of the reflection registry.
    static void SetHandlerMap(std::shared_ptr<ICustomDataTypesMap> map);
    // Times the registry was asked for a name (tests).
    static std::size_t RegistryLookups();
    static void Reset();
};

} // namespace KorvaneModules::FeatureManager
