#pragma once

#include "boot/prerequisites/IPrerequisites.h"
#include "platform/system/Exceptions.h"

#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace KorvaneModules::Prerequisites::Resolvement {

// The registered short name of a prerequisite class, for error texts.
std::string PrerequisiteTypeName(std::type_index type);
inline std::type_index ClassOf(const IPrerequisite& prerequisite) { return typeid(prerequisite); }

template <class T>
class IRepository {
public:
    virtual ~IRepository() = default;
    virtual std::shared_ptr<T> Get(const IPrerequisite& prerequisite) = 0;
};

template <class T>
class IRegistry {
public:
    virtual ~IRegistry() = default;
    virtual void RegisterForType(std::shared_ptr<T> registrant, std::type_index prerequisiteType) = 0;
};

// Entries by exact class: a subclass does not inherit its base class's entry.
template <class T>
class Repository : public IRepository<T>, public IRegistry<T> {
public:
    std::shared_ptr<T> Get(const IPrerequisite& prerequisite) override {
        const auto it = resolvers.find(ClassOf(prerequisite));
        return it == resolvers.end() ? nullptr : it->second;
    }
    void RegisterForType(std::shared_ptr<T> registrant, std::type_index prerequisiteType) override {
        if (!resolvers.emplace(prerequisiteType, std::move(registrant)).second)
            throw System::ArgumentException("An item with the same key has already been added. Key: " +
                                            PrerequisiteTypeName(prerequisiteType));
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<T>> resolvers;
};

template <class T>
class ExceptionThrowingRepositoryDecorator : public IRepository<T>, public IRegistry<T> {
public:
    ExceptionThrowingRepositoryDecorator(std::shared_ptr<Repository<T>> decoratee, std::string elementTypeName)
        : decoratee(std::move(decoratee)), elementTypeName(std::move(elementTypeName)) {}
    std::shared_ptr<T> Get(const IPrerequisite& prerequisite) override {
        auto found = decoratee->Get(prerequisite);
        if (!found)
            throw System::InvalidOperationException("No " + elementTypeName + " has been registered for prerequisite type " +
                                                    PrerequisiteTypeName(ClassOf(prerequisite)));
        return found;
    }
    void RegisterForType(std::shared_ptr<T> registrant, std::type_index prerequisiteType) override {
        decoratee->RegisterForType(std::move(registrant), prerequisiteType);
    }

private:
    std::shared_ptr<Repository<T>> decoratee;
    std::string elementTypeName;
};

class PrerequisiteProviderRepository {
public:
    void Register(std::shared_ptr<IPrerequisitesProvider> provider) { providers.push_back(std::move(provider)); }
    const std::vector<std::shared_ptr<IPrerequisitesProvider>>& GetAll() const { return providers; }

private:
    std::vector<std::shared_ptr<IPrerequisitesProvider>> providers;
};

class IResolvingState {
public:
    virtual ~IResolvingState() = default;
    virtual bool IsResolving(const IPrerequisite& prerequisite) const = 0;
};

class IResolvingStateNotifier {
public:
    virtual ~IResolvingStateNotifier() = default;
    virtual void ResolvingStarted(const PrerequisiteList& prerequisites) = 0;
    virtual void ResolvingEnded(const PrerequisiteList& prerequisites) = 0;
};

// Marks by identifier only, one per element, so overlapping batches can mark the same one.
class ResolvingState : public IResolvingState, public IResolvingStateNotifier {
public:
    bool IsResolving(const IPrerequisite& prerequisite) const override;
    void ResolvingStarted(const PrerequisiteList& prerequisites) override;
    void ResolvingEnded(const PrerequisiteList& prerequisites) override;
    std::size_t MarkCount() const { return prerequisiteIdsBeingResolved.size(); }

private:
    std::vector<std::string> prerequisiteIdsBeingResolved;
};

class CompositeResolvedState : public IResolvedState {
public:
    explicit CompositeResolvedState(std::shared_ptr<IRepository<IResolvedState>> resolvedStateRepository)
        : resolvedStateRepository(std::move(resolvedStateRepository)) {}
    bool IsResolved(std::shared_ptr<IPrerequisite> prerequisite) override {
        return resolvedStateRepository->Get(*prerequisite)->IsResolved(prerequisite);
    }

private:
    std::shared_ptr<IRepository<IResolvedState>> resolvedStateRepository;
};

class PrerequisitesState {
public:
    explicit PrerequisitesState(std::shared_ptr<IRepository<IResolvedState>> resolvedStateRepository)
        : resolvedStateRepository(std::move(resolvedStateRepository)) {}
    bool ArePrerequisitesResolved(const PrerequisiteList& prerequisites) { return GetUnresolvedPrerequisites(prerequisites).empty(); }
    PrerequisiteList GetUnresolvedPrerequisites(const PrerequisiteList& prerequisites);

private:
    std::shared_ptr<IRepository<IResolvedState>> resolvedStateRepository;
};

// The last fraction reported per identifier, unclamped, for the life of the app.
class ResolverProgress {
public:
    explicit ResolverProgress(std::shared_ptr<PrerequisitesState> prerequisitesState)
        : prerequisitesState(std::move(prerequisitesState)) {}
    void UpdateProgressForPrerequisite(const IPrerequisite& prerequisite, float progress) {
        progressDictionary[prerequisite.GetIdentifier()] = progress;
    }
    float GetProgressForPrerequisites(const PrerequisiteList& prerequisites);

private:
    std::shared_ptr<PrerequisitesState> prerequisitesState;
    std::unordered_map<std::string, float> progressDictionary;
};

struct ResolvablePrerequisiteFilterResult {
    PrerequisiteList Resolvable;
    PrerequisiteList AlreadyResolving;
    PrerequisiteList AlreadyResolved;
};

class ResolvablePrerequisiteFilter {
public:
    ResolvablePrerequisiteFilter(std::shared_ptr<IResolvingState> resolvingState, std::shared_ptr<IResolvedState> resolvedState)
        : resolvingState(std::move(resolvingState)), resolvedState(std::move(resolvedState)) {}
    ResolvablePrerequisiteFilterResult GetPrerequisitesToBeResolved(const PrerequisiteList& prerequisites);

private:
    std::shared_ptr<IResolvingState> resolvingState;
    std::shared_ptr<IResolvedState> resolvedState;
};

class UniquePrerequisiteFilter {
public:
    // Grouped by exact class in order of first appearance; the first of each identifier kept.
    PrerequisiteList GetUnique(const PrerequisiteList& prerequisites) const;
};

class PrerequisiteCollector {
public:
    PrerequisiteCollector(std::shared_ptr<PrerequisiteProviderRepository> prerequisiteProviderRepository,
                          std::shared_ptr<UniquePrerequisiteFilter> uniquePrerequisiteFilter)
        : prerequisiteProviderRepository(std::move(prerequisiteProviderRepository)),
          uniquePrerequisiteFilter(std::move(uniquePrerequisiteFilter)) {}
    // Asks the providers now, at the call.
    PrerequisiteList GetAllUnique();

private:
    std::shared_ptr<PrerequisiteProviderRepository> prerequisiteProviderRepository;
    std::shared_ptr<UniquePrerequisiteFilter> uniquePrerequisiteFilter;
};

class CompositeResolver : public IResolverWithPriority {
public:
    CompositeResolver(std::shared_ptr<IRepository<IResolver>> resolverRepository,
                      std::shared_ptr<IRepository<IResolverWithPriority>> resolverWithPriorityRepository)
        : resolverRepository(std::move(resolverRepository)), resolverWithPriorityRepository(std::move(resolverWithPriorityRepository)) {}
    Fibers::Routine Resolve(std::shared_ptr<IPrerequisite> prerequisite, DownloadPriority priority, ProgressCallback progress,
                            ResolveResult result) override;

private:
    std::shared_ptr<IRepository<IResolver>> resolverRepository;
    std::shared_ptr<IRepository<IResolverWithPriority>> resolverWithPriorityRepository;
};

class PrerequisitesResolver : public std::enable_shared_from_this<PrerequisitesResolver> {
public:
    static constexpr float PollSeconds = 0.5f;

    PrerequisitesResolver(std::shared_ptr<IResolverWithPriority> resolver,
                          std::shared_ptr<ResolvablePrerequisiteFilter> resolvablePrerequisiteFilter,
                          std::shared_ptr<ResolverProgress> progressUpdater,
                          std::shared_ptr<IResolvingStateNotifier> resolvingStateNotifier)
        : resolver(std::move(resolver)), resolvablePrerequisiteFilter(std::move(resolvablePrerequisiteFilter)),
          progressUpdater(std::move(progressUpdater)), resolvingStateNotifier(std::move(resolvingStateNotifier)) {}

    Fibers::Routine ResolvePrerequisites(PrerequisiteList prerequisites, DownloadPriority priority);

private:
    static Fibers::Routine Run(std::shared_ptr<PrerequisitesResolver> self, PrerequisiteList prerequisites, DownloadPriority priority);
    static Fibers::Routine ResolveNewPrerequisites(std::shared_ptr<PrerequisitesResolver> self, PrerequisiteList resolvable,
                                                   DownloadPriority priority);

    std::shared_ptr<IResolverWithPriority> resolver;
    std::shared_ptr<ResolvablePrerequisiteFilter> resolvablePrerequisiteFilter;
    std::shared_ptr<ResolverProgress> progressUpdater;
    std::shared_ptr<IResolvingStateNotifier> resolvingStateNotifier;
};

} // namespace KorvaneModules::Prerequisites::Resolvement
