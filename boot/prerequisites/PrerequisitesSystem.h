/*
 * Offers one object, the facade, through which content is checked, fetched and registered for. The
 * facade forwards: questions go to the state and progress objects, fetches to the batch resolver,
 * and registrations to the registries those parts read. The builder makes that graph and returns
 * it wrapped in a system whose public field carries the interface. Registrations must come first,
 * since checks and fetches look up the responsible object at the moment they need it.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "boot/prerequisites/Resolvement.h"
#include "core/di/SystemComposition.h"

#include <memory>
#include <typeindex>

namespace KorvaneModules::Prerequisites {

class PrerequisitesFacade : public IPrerequisites {
public:
    // The registries passed here must be the same objects that the state, collector and resolver
    // were built on; otherwise a registration would succeed and yet never be found.
    PrerequisitesFacade(
        std::shared_ptr<Resolvement::PrerequisitesState> prerequisitesState,
        std::shared_ptr<Resolvement::ResolverProgress> resolverProgressGetter,
        std::shared_ptr<Resolvement::PrerequisiteCollector> prerequisiteCollector,
        std::shared_ptr<Resolvement::PrerequisitesResolver> prerequisitesResolver,
        std::shared_ptr<Resolvement::IRegistry<IResolvedState>> resolvedStateRegistry,
        std::shared_ptr<Resolvement::IRegistry<IResolver>> resolverRegistry,
        std::shared_ptr<Resolvement::IRegistry<IResolverWithPriority>> resolverWithPriorityRegistry,
        std::shared_ptr<Resolvement::PrerequisiteProviderRepository> prerequisiteProviderRepository)
        : prerequisitesState_(std::move(prerequisitesState)),
          resolverProgressGetter_(std::move(resolverProgressGetter)),
          prerequisiteCollector_(std::move(prerequisiteCollector)),
          prerequisitesResolver_(std::move(prerequisitesResolver)),
          resolvedStateRegistry_(std::move(resolvedStateRegistry)),
          resolverRegistry_(std::move(resolverRegistry)),
          resolverWithPriorityRegistry_(std::move(resolverWithPriorityRegistry)),
          prerequisiteProviderRepository_(std::move(prerequisiteProviderRepository)) {}

    bool ArePrerequisitesResolved(const PrerequisiteList& prerequisites) override {
        return prerequisitesState_->ArePrerequisitesResolved(prerequisites);
    }
    float GetProgressForPrerequisites(const PrerequisiteList& prerequisites) override {
        return resolverProgressGetter_->GetProgressForPrerequisites(prerequisites);
    }
    PrerequisiteList GetUnresolvedPrerequisites(const PrerequisiteList& prerequisites) override {
        return prerequisitesState_->GetUnresolvedPrerequisites(prerequisites);
    }
    // The caller has to run the returned routine for any fetching to happen.
    Fibers::Routine ResolvePrerequisites(PrerequisiteList prerequisites, DownloadPriority priority) override {
        return prerequisitesResolver_->ResolvePrerequisites(std::move(prerequisites), priority);
    }
    Fibers::Routine ResolveAllProviders() override;
    void RegisterProvider(std::shared_ptr<IPrerequisitesProvider> provider) override {
        prerequisiteProviderRepository_->Register(std::move(provider));
    }
    // One object is entered twice, once as the answer to whether content is present and once as
    // the means to fetch it.
    void RegisterResolver(std::shared_ptr<IPrerequisiteResolver> resolver,
                          std::type_index prerequisiteType) override {
        // The resolved-state registry is common to both overloads and refuses a class it already
        // holds, so a second resolver for a class, of either kind, throws here before the other
        // registry is touched.
        resolvedStateRegistry_->RegisterForType(resolver, prerequisiteType);
        resolverRegistry_->RegisterForType(resolver, prerequisiteType);
    }
    void RegisterResolver(std::shared_ptr<IPrerequisiteResolverWithPriority> resolver,
                          std::type_index prerequisiteType) override {
        resolvedStateRegistry_->RegisterForType(resolver, prerequisiteType);
        resolverWithPriorityRegistry_->RegisterForType(resolver, prerequisiteType);
    }

private:
    // Static and given shared pointers, because a member coroutine would keep a bare this and not
    // hold the facade alive.
    static Fibers::Routine ResolveAll(std::shared_ptr<Resolvement::PrerequisiteCollector> collector,
                                      std::shared_ptr<Resolvement::PrerequisitesResolver> resolver);

    std::shared_ptr<Resolvement::PrerequisitesState> prerequisitesState_;
    std::shared_ptr<Resolvement::ResolverProgress> resolverProgressGetter_;
    std::shared_ptr<Resolvement::PrerequisiteCollector> prerequisiteCollector_;
    std::shared_ptr<Resolvement::PrerequisitesResolver> prerequisitesResolver_;
    // Held by the writing interface alone; reading goes through IRepository in the parts that were
    // given the same objects.
    std::shared_ptr<Resolvement::IRegistry<IResolvedState>> resolvedStateRegistry_;
    std::shared_ptr<Resolvement::IRegistry<IResolver>> resolverRegistry_;
    std::shared_ptr<Resolvement::IRegistry<IResolverWithPriority>> resolverWithPriorityRegistry_;
    std::shared_ptr<Resolvement::PrerequisiteProviderRepository> prerequisiteProviderRepository_;
};

class PrerequisitesSystem : public Foundation::ISystem {
public:
    explicit PrerequisitesSystem(std::shared_ptr<IPrerequisites> prerequisites)
        : prerequisites(std::move(prerequisites)) {}
    // Public, which lets the registration function take a pointer to it for reflection.
    std::shared_ptr<IPrerequisites> prerequisites;
};

class PrerequisitesSystemBuilder : public Foundation::ISystemBuilder {
public:
    std::shared_ptr<Foundation::ISystem> Build() override;
    // Must name the class that Build creates, as the caller gets that object back typed as plain
    // ISystem.
    std::type_index GetSystemType() override { return typeid(PrerequisitesSystem); }
};

void RegisterPrerequisitesTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::Prerequisites
