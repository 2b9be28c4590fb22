/*
 * Declares the parts that the facade is built from. Repositories map a prerequisite's exact class
 * to the object responsible for it; on top of them sit a state check, a progress store, a filter
 * that splits a batch, and a resolver that runs it. Collaborators are passed as shared pointers,
 * so marks and registries are common state and not copies. The containers carry no lock, so
 * registration, checks and progress reports belong on one thread.
 */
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
// A reference to a polymorphic class makes typeid give the object's run-time class, not
// IPrerequisite; lookups by class rest on that.
inline std::type_index ClassOf(const IPrerequisite& prerequisite) {
    return typeid(prerequisite);
}

// Reading side of a class-keyed store. Whether a missing entry gives null or throws depends on the
// implementation, so a user must be paired with the right one.
template <class T> class IRepository {
public:
    virtual ~IRepository() = default;
    virtual std::shared_ptr<T> Get(const IPrerequisite& prerequisite) = 0;
};

template <class T> class IRegistry {
public:
    virtual ~IRegistry() = default;
    virtual void RegisterForType(std::shared_ptr<T> registrant, std::type_index prerequisiteType) = 0;
};

// Entries by exact class: a subclass does not inherit its base class's entry.
template <class T> class Repository : public IRepository<T>, public IRegistry<T> {
public:
    // Null for an unknown class is a normal answer that CompositeResolver relies on to pick a
    // resolver.
    std::shared_ptr<T> Get(const IPrerequisite& prerequisite) override {
        const auto it = resolvers_.find(ClassOf(prerequisite));
        return it == resolvers_.end() ? nullptr : it->second;
    }
    // An existing entry is left alone and emplace reports false, so a second registration throws
    // and the first registrant stays in force.
    void RegisterForType(std::shared_ptr<T> registrant, std::type_index prerequisiteType) override {
        if (!resolvers_.emplace(prerequisiteType, std::move(registrant)).second)
            throw System::ArgumentException("An item with the same key has already been added. Key: " +
                                            PrerequisiteTypeName(prerequisiteType));
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<T>> resolvers_;
};

// Turns the null of the wrapped repository into an exception naming the prerequisite class, so
// users such as PrerequisitesState can dereference the result at once.
template <class T> class ExceptionThrowingRepositoryDecorator : public IRepository<T>, public IRegistry<T> {
public:
    ExceptionThrowingRepositoryDecorator(std::shared_ptr<Repository<T>> decoratee,
                                         std::string elementTypeName)
        : decoratee_(std::move(decoratee)), elementTypeName_(std::move(elementTypeName)) {}
    std::shared_ptr<T> Get(const IPrerequisite& prerequisite) override {
        auto found = decoratee_->Get(prerequisite);
        if (!found)
            throw System::InvalidOperationException("No " + elementTypeName_ +
                                                    " has been registered for prerequisite type " +
                                                    PrerequisiteTypeName(ClassOf(prerequisite)));
        return found;
    }
    void RegisterForType(std::shared_ptr<T> registrant, std::type_index prerequisiteType) override {
        decoratee_->RegisterForType(std::move(registrant), prerequisiteType);
    }

private:
    std::shared_ptr<Repository<T>> decoratee_;
    std::string elementTypeName_;
};

// Keeps providers in registration order without removing repeats; a provider added twice is asked
// twice, and its pieces are merged later by the unique filter.
class PrerequisiteProviderRepository {
public:
    void Register(std::shared_ptr<IPrerequisitesProvider> provider) {
        providers_.push_back(std::move(provider));
    }
    // Hands out the live list, so it must not be iterated while a provider is being registered.
    const std::vector<std::shared_ptr<IPrerequisitesProvider>>& GetAll() const { return providers_; }

private:
    std::vector<std::shared_ptr<IPrerequisitesProvider>> providers_;
};

class IResolvingState {
public:
    virtual ~IResolvingState() = default;
    virtual bool IsResolving(const IPrerequisite& prerequisite) const = 0;
};

// Started and ended calls must come in pairs with the same list, since each end removes one mark
// per element.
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
    // Counts marks, not distinct pieces: "a" marked twice and "b" once gives 3.
    std::size_t MarkCount() const { return prerequisiteIdsBeingResolved_.size(); }

private:
    std::vector<std::string> prerequisiteIdsBeingResolved_;
};

// Makes the per-class states look like a single one, so the filter can ask about mixed lists
// without knowing of classes.
class CompositeResolvedState : public IResolvedState {
public:
    explicit CompositeResolvedState(std::shared_ptr<IRepository<IResolvedState>> resolvedStateRepository)
        : resolvedStateRepository_(std::move(resolvedStateRepository)) {}
    bool IsResolved(std::shared_ptr<IPrerequisite> prerequisite) override {
        return resolvedStateRepository_->Get(*prerequisite)->IsResolved(prerequisite);
    }

private:
    std::shared_ptr<IRepository<IResolvedState>> resolvedStateRepository_;
};

// Answers for whole lists. Nothing is cached: each call asks the registered states again.
class PrerequisitesState {
public:
    explicit PrerequisitesState(std::shared_ptr<IRepository<IResolvedState>> resolvedStateRepository)
        : resolvedStateRepository_(std::move(resolvedStateRepository)) {}
    bool ArePrerequisitesResolved(const PrerequisiteList& prerequisites) {
        return GetUnresolvedPrerequisites(prerequisites).empty();
    }
    PrerequisiteList GetUnresolvedPrerequisites(const PrerequisiteList& prerequisites);

private:
    std::shared_ptr<IRepository<IResolvedState>> resolvedStateRepository_;
};

// The last fraction reported per identifier, unclamped, for the life of the app.
class ResolverProgress {
public:
    explicit ResolverProgress(std::shared_ptr<PrerequisitesState> prerequisitesState)
        : prerequisitesState_(std::move(prerequisitesState)) {}
    // The newest report replaces the last, even when it is lower, so a restarted download can show
    // progress going back.
    void UpdateProgressForPrerequisite(const IPrerequisite& prerequisite, float progress) {
        progressDictionary_[prerequisite.GetIdentifier()] = progress;
    }
    float GetProgressForPrerequisites(const PrerequisiteList& prerequisites);

private:
    std::shared_ptr<PrerequisitesState> prerequisitesState_;
    std::unordered_map<std::string, float> progressDictionary_;
};

// Each input element lands in exactly one of the lists, in input order; repeats are kept.
struct ResolvablePrerequisiteFilterResult {
    PrerequisiteList Resolvable;
    PrerequisiteList AlreadyResolving;
    PrerequisiteList AlreadyResolved;
};

class ResolvablePrerequisiteFilter {
public:
    ResolvablePrerequisiteFilter(std::shared_ptr<IResolvingState> resolvingState,
                                 std::shared_ptr<IResolvedState> resolvedState)
        : resolvingState_(std::move(resolvingState)), resolvedState_(std::move(resolvedState)) {}
    ResolvablePrerequisiteFilterResult GetPrerequisitesToBeResolved(const PrerequisiteList& prerequisites);

private:
    std::shared_ptr<IResolvingState> resolvingState_;
    std::shared_ptr<IResolvedState> resolvedState_;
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
        : prerequisiteProviderRepository_(std::move(prerequisiteProviderRepository)),
          uniquePrerequisiteFilter_(std::move(uniquePrerequisiteFilter)) {}
    // Asks the providers now, at the call.
    PrerequisiteList GetAllUnique();

private:
    std::shared_ptr<PrerequisiteProviderRepository> prerequisiteProviderRepository_;
    std::shared_ptr<UniquePrerequisiteFilter> uniquePrerequisiteFilter_;
};

// Chooses the resolver by the piece's class and looks like one resolver to the batch code, which
// therefore passes a priority in every case.
class CompositeResolver : public IResolverWithPriority {
public:
    CompositeResolver(std::shared_ptr<IRepository<IResolver>> resolverRepository,
                      std::shared_ptr<IRepository<IResolverWithPriority>> resolverWithPriorityRepository)
        : resolverRepository_(std::move(resolverRepository)),
          resolverWithPriorityRepository_(std::move(resolverWithPriorityRepository)) {}
    Fibers::Routine Resolve(std::shared_ptr<IPrerequisite> prerequisite, DownloadPriority priority,
                            ProgressCallback progress, ResolveResult result) override;

private:
    std::shared_ptr<IRepository<IResolver>> resolverRepository_;
    std::shared_ptr<IRepository<IResolverWithPriority>> resolverWithPriorityRepository_;
};

// Has to be owned by a shared_ptr before ResolvePrerequisites is called, because that method uses
// shared_from_this.
class PrerequisitesResolver : public std::enable_shared_from_this<PrerequisitesResolver> {
public:
    // Pause, in seconds, between two looks at pieces that another batch is fetching; a smaller
    // value notices their end sooner at the price of more checks.
    static constexpr float PollSeconds = 0.5f;

    PrerequisitesResolver(std::shared_ptr<IResolverWithPriority> resolver,
                          std::shared_ptr<ResolvablePrerequisiteFilter> resolvablePrerequisiteFilter,
                          std::shared_ptr<ResolverProgress> progressUpdater,
                          std::shared_ptr<IResolvingStateNotifier> resolvingStateNotifier)
        : resolver_(std::move(resolver)),
          resolvablePrerequisiteFilter_(std::move(resolvablePrerequisiteFilter)),
          progressUpdater_(std::move(progressUpdater)),
          resolvingStateNotifier_(std::move(resolvingStateNotifier)) {}

    // Does not drop repeats: an absent piece listed twice is handed to its resolver twice.
    // ResolveAllProviders passes a list already made unique.
    Fibers::Routine ResolvePrerequisites(PrerequisiteList prerequisites, DownloadPriority priority);

private:
    // Static, with the owner as a parameter: the copy in the coroutine frame keeps the resolver
    // alive until the routine ends.
    static Fibers::Routine Run(std::shared_ptr<PrerequisitesResolver> self, PrerequisiteList prerequisites,
                               DownloadPriority priority);
    static Fibers::Routine ResolveNewPrerequisites(std::shared_ptr<PrerequisitesResolver> self,
                                                   PrerequisiteList resolvable, DownloadPriority priority);

    std::shared_ptr<IResolverWithPriority> resolver_;
    std::shared_ptr<ResolvablePrerequisiteFilter> resolvablePrerequisiteFilter_;
    std::shared_ptr<ResolverProgress> progressUpdater_;
    std::shared_ptr<IResolvingStateNotifier> resolvingStateNotifier_;
};

} // namespace KorvaneModules::Prerequisites::Resolvement
