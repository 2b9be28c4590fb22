#pragma once

#include "boot/prerequisites/Resolvement.h"
#include "core/di/SystemComposition.h"

#include <memory>
#include <typeindex>

namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace KorvaneModules::Prerequisites {

class PrerequisitesFacade : public IPrerequisites {
public:
    PrerequisitesFacade(std::shared_ptr<Resolvement::PrerequisitesState> prerequisitesState,
                        std::shared_ptr<Resolvement::ResolverProgress> resolverProgressGetter,
                        std::shared_ptr<Resolvement::PrerequisiteCollector> prerequisiteCollector,
                        std::shared_ptr<Resolvement::PrerequisitesResolver> prerequisitesResolver,
                        std::shared_ptr<Resolvement::IRegistry<IResolvedState>> resolvedStateRegistry,
                        std::shared_ptr<Resolvement::IRegistry<IResolver>> resolverRegistry,
                        std::shared_ptr<Resolvement::IRegistry<IResolverWithPriority>> resolverWithPriorityRegistry,
                        std::shared_ptr<Resolvement::PrerequisiteProviderRepository> prerequisiteProviderRepository)
        : prerequisitesState(std::move(prerequisitesState)), resolverProgressGetter(std::move(resolverProgressGetter)),
          prerequisiteCollector(std::move(prerequisiteCollector)), prerequisitesResolver(std::move(prerequisitesResolver)),
          resolvedStateRegistry(std::move(resolvedStateRegistry)), resolverRegistry(std::move(resolverRegistry)),
          resolverWithPriorityRegistry(std::move(resolverWithPriorityRegistry)),
          prerequisiteProviderRepository(std::move(prerequisiteProviderRepository)) {}

    bool ArePrerequisitesResolved(const PrerequisiteList& prerequisites) override {
        return prerequisitesState->ArePrerequisitesResolved(prerequisites);
    }
    float GetProgressForPrerequisites(const PrerequisiteList& prerequisites) override {
        return resolverProgressGetter->GetProgressForPrerequisites(prerequisites);
    }
    PrerequisiteList GetUnresolvedPrerequisites(const PrerequisiteList& prerequisites) override {
        return prerequisitesState->GetUnresolvedPrerequisites(prerequisites);
    }
    Fibers::Routine ResolvePrerequisites(PrerequisiteList prerequisites, DownloadPriority priority) override {
        return prerequisitesResolver->ResolvePrerequisites(std::move(prerequisites), priority);
    }
    Fibers::Routine ResolveAllProviders() override;
    void RegisterProvider(std::shared_ptr<IPrerequisitesProvider> provider) override {
        prerequisiteProviderRepository->Register(std::move(provider));
    }
    void RegisterResolver(std::shared_ptr<IPrerequisiteResolver> resolver, std::type_index prerequisiteType) override {
        resolvedStateRegistry->RegisterForType(resolver, prerequisiteType);
        resolverRegistry->RegisterForType(resolver, prerequisiteType);
    }
    void RegisterResolver(std::shared_ptr<IPrerequisiteResolverWithPriority> resolver, std::type_index prerequisiteType) override {
        resolvedStateRegistry->RegisterForType(resolver, prerequisiteType);
        resolverWithPriorityRegistry->RegisterForType(resolver, prerequisiteType);
    }

private:
    static Fibers::Routine ResolveAll(std::shared_ptr<Resolvement::PrerequisiteCollector> collector,
                                      std::shared_ptr<Resolvement::PrerequisitesResolver> resolver);

    std::shared_ptr<Resolvement::PrerequisitesState> prerequisitesState;
    std::shared_ptr<Resolvement::ResolverProgress> resolverProgressGetter;
    std::shared_ptr<Resolvement::PrerequisiteCollector> prerequisiteCollector;
    std::shared_ptr<Resolvement::PrerequisitesResolver> prerequisitesResolver;
    std::shared_ptr<Resolvement::IRegistry<IResolvedState>> resolvedStateRegistry;
    std::shared_ptr<Resolvement::IRegistry<IResolver>> resolverRegistry;
    std::shared_ptr<Resolvement::IRegistry<IResolverWithPriority>> resolverWithPriorityRegistry;
    std::shared_ptr<Resolvement::PrerequisiteProviderRepository> prerequisiteProviderRepository;
};

class PrerequisitesSystem : public Foundation::ISystem {
public:
    explicit PrerequisitesSystem(std::shared_ptr<IPrerequisites> prerequisites) : prerequisites(std::move(prerequisites)) {}
    std::shared_ptr<IPrerequisites> prerequisites;
};

class PrerequisitesSystemBuilder : public Foundation::ISystemBuilder {
public:
    std::shared_ptr<Foundation::ISystem> Build() override;
    std::type_index GetSystemType() override { return typeid(PrerequisitesSystem); }
};

void RegisterPrerequisitesTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Prerequisites
