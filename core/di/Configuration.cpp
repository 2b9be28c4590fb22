/*
 * Stores injection rules and looks them up. The Use methods of _WhenInjecting write a
 * specification into a TypeConfiguration, and TryGetSpecification reads it back, first from the
 * consumer's own configuration and then from the global one.
 */
#include "core/di/Configuration.h"

#include "core/di/Producers.h"
#include "platform/system/Exceptions.h"

#include <algorithm>

namespace KorvaneModules::DI {

std::shared_ptr<TypeConfiguration> ConfigurationQuery::GetConfigurationForType(const TypeInfo* type) {
    auto& entry = perType_[type];
    // Created on first request, then shared, so repeated calls add to the same configuration.
    if (!entry) entry = std::make_shared<TypeConfiguration>(type);
    return entry;
}

void ConfigurationQuery::AddTypeNeedingDependantSystems(const TypeInfo* type) {
    // Keeps the list free of duplicates and in the order of first addition.
    if (std::find(typesNeedingDependantSystems_.begin(), typesNeedingDependantSystems_.end(), type) ==
        typesNeedingDependantSystems_.end())
        typesNeedingDependantSystems_.push_back(type);
}

template <class K>
std::optional<TypeConfiguration::Result<K>>
ConfigurationQuery::TryGetSpecification(const ConsumingInjection& injection) const {
    // For composers and builders the consumer's own class is configured, not what it produces.
    if (injection.consumer != nullptr) {
        auto it = perType_.find(injection.consumer->ConstructingType());
        // A consumer configuration without an answer of kind K does not end the search; the global
        // one is still asked.
        if (it != perType_.end())
            if (auto found = it->second->TryGetSpecification<K>(injection.parameter)) return found;
    }
    return Global->TryGetSpecification<K>(injection.parameter);
}

// The template body is visible only in this source file, so each kind used by the header's inline
// lookups needs an instantiation here, or linking fails.
template std::optional<TypeConfiguration::Result<TypeSpecification>>
ConfigurationQuery::TryGetSpecification(const ConsumingInjection&) const;
template std::optional<TypeConfiguration::Result<InstanceSpecification>>
ConfigurationQuery::TryGetSpecification(const ConsumingInjection&) const;
template std::optional<TypeConfiguration::Result<TypeListSpecification>>
ConfigurationQuery::TryGetSpecification(const ConsumingInjection&) const;

void _WhenInjecting::Use(const TypeInfo* typeToUse) {
    typeConfiguration->AddSpecificationForTarget(target, std::make_shared<TypeSpecification>(typeToUse));
}

void _WhenInjecting::UseObject(ObjectRef customObject) {
    typeConfiguration->AddSpecificationForTarget(
        target, std::make_shared<InstanceSpecification>(std::move(customObject)));
}

void _WhenInjecting::UseInstancesOfTypes(const std::vector<const TypeInfo*>& typesToInject) {
    // Checked before anything is stored, so a rejected call leaves an earlier entry in place.
    if (target.Type == nullptr || !target.Type->IsSequence() || target.Type->IsArray())
        throw System::ArgumentException("Only IEnumerables can be configured using UseInstancesOfTypes");
    typeConfiguration->AddSpecificationForTarget(target,
                                                 std::make_shared<TypeListSpecification>(typesToInject));
}

} // namespace KorvaneModules::DI
