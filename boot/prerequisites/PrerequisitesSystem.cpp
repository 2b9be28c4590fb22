/*
 * Wires the prerequisite machinery together and registers its outward types for reflection. Build
 * hands the same registries to the facade, which writes to them, and to the state and resolver
 * parts, which read them; that sharing is how a later registration reaches parts built earlier. No
 * resolver or provider is known when Build returns, so they have to be registered through the
 * facade before content is checked or fetched.
 */
#include "boot/prerequisites/PrerequisitesSystem.h"

#include "base/reflection/TypeRegistry.h"

namespace KorvaneModules::Prerequisites {

using namespace Resolvement;

Fibers::Routine PrerequisitesFacade::ResolveAllProviders() {
    return ResolveAll(prerequisiteCollector_, prerequisitesResolver_);
}

Fibers::Routine PrerequisitesFacade::ResolveAll(std::shared_ptr<PrerequisiteCollector> collector,
                                                std::shared_ptr<PrerequisitesResolver> resolver) {
    // The providers are asked when the routine runs, not when it is made.
    co_yield resolver->ResolvePrerequisites(collector->GetAllUnique(), DownloadPriority::Default);
}

std::shared_ptr<Foundation::ISystem> PrerequisitesSystemBuilder::Build() {
    // Decorated so that asking about a class with no registered state throws instead of giving
    // null to callers that dereference the answer.
    auto resolvedStates = std::make_shared<ExceptionThrowingRepositoryDecorator<IResolvedState>>(
        std::make_shared<Repository<IResolvedState>>(), "IResolvedState");
    // Left undecorated: CompositeResolver takes a null from one of these as the sign to try the
    // other or to raise its own error.
    auto resolvers = std::make_shared<Repository<IResolver>>();
    auto resolversWithPriority = std::make_shared<Repository<IResolverWithPriority>>();
    auto providers = std::make_shared<PrerequisiteProviderRepository>();
    auto collector =
        std::make_shared<PrerequisiteCollector>(providers, std::make_shared<UniquePrerequisiteFilter>());
    // The filter reads the marks that the batch resolver sets, so both must get this same object.
    auto resolvingState = std::make_shared<ResolvingState>();
    auto filter = std::make_shared<ResolvablePrerequisiteFilter>(
        resolvingState, std::make_shared<CompositeResolvedState>(resolvedStates));
    auto state = std::make_shared<PrerequisitesState>(resolvedStates);
    auto progress = std::make_shared<ResolverProgress>(state);
    auto batchResolver = std::make_shared<PrerequisitesResolver>(
        std::make_shared<CompositeResolver>(resolvers, resolversWithPriority), filter, progress,
        resolvingState);
    return std::make_shared<PrerequisitesSystem>(
        std::make_shared<PrerequisitesFacade>(state, progress, collector, batchResolver, resolvedStates,
                                              resolvers, resolversWithPriority, providers));
}

void RegisterPrerequisitesTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.prerequisites");
    assembly.Interface<IPrerequisites>("KorvaneModules.Prerequisites.IPrerequisites");
    // Registered without a constructor, as instances come from the builder with the facade already
    // inside.
    assembly.Class<PrerequisitesSystem>("KorvaneModules.Prerequisites.PrerequisitesSystem")
        .Implements<Foundation::ISystem>()
        .Field("prerequisites", &PrerequisitesSystem::prerequisites);
    assembly.Class<PrerequisitesSystemBuilder>("KorvaneModules.Prerequisites.PrerequisitesSystemBuilder")
        .Implements<Foundation::ISystemBuilder>()
        .Constructor<>();
}

} // namespace KorvaneModules::Prerequisites
