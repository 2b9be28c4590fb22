#pragma once

#include "base/reflection/Forward.h"

#include <map>
#include <string>
#include <vector>

namespace KorvaneModules::Foundation {

// Marks a class whose public static text fields are constants offered by name.
struct ConstantsTypeAttribute {};
// Markers read by nothing at run time.
struct MainBootAttribute {};
struct DataTransferObjectAttribute {};

class IConstantsProvider {
public:
    virtual ~IConstantsProvider() = default;
    virtual std::string GetConstantValue(const std::string& constantName) = 0;
    virtual void AddConstantRepository(const ReflectionUtilities::TypeInfo* type) = 0;
    virtual void AddConstantRepositories(const std::vector<const ReflectionUtilities::TypeInfo*>& types) = 0;
};

// Build constants by name. Secrets are not constants types and never pass through here.
class ConstantsProvider : public IConstantsProvider {
public:
    std::string GetConstantValue(const std::string& constantName) override;
    void AddConstantRepository(const ReflectionUtilities::TypeInfo* type) override;
    void AddConstantRepositories(const std::vector<const ReflectionUtilities::TypeInfo*>& types) override;

private:
    std::map<std::string, std::string> constantsDictionary_;
};

// The constants types among the run-time assemblies of a registry.
class ConstantsTypeIterator {
public:
    explicit ConstantsTypeIterator(const ReflectionUtilities::TypeRegistry* registry = nullptr)
        : registry_(registry) {}
    std::vector<const ReflectionUtilities::TypeInfo*> GetConstantsTypes() const;

private:
    const ReflectionUtilities::TypeRegistry* registry_;
};

void RegisterConstantsProviderTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Foundation
