/*
 * Declares the parts of cloud synchronization and the builder that joins them. Synchronizables are
 * put in a registry, a sorter orders them, and the synchronizer runs them and stores authenticated
 * results in a repository that the distributor later empties. A decorator around the synchronizer
 * adds analytics and remembers across runs that a pass has succeeded. The parts meet through small
 * interfaces and shared pointers, and the runtime type of a synchronizable is the key that links a
 * held result to its owner.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/analytics/IAnalytics.h"
#include "core/di/SystemComposition.h"
#include "core/json/Record.h"
#include "core/signed_prefs/LocalStorageJSONObject.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "services/cloud/request/CloudConfiguration.h"
#include "services/cloud/sync/ICloudSynchronizer.h"

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace KorvaneModules::KorvaneCloud::Synchronization {

// One registration. A higher Priority runs earlier, but just among entries of the same
// authentication mode.
struct RegistryKey {
    std::int32_t Priority = 0;
    std::shared_ptr<ICloudSynchronizable> CloudSynchronizable;
};

// Holds the registrations that the sorter, the synchronizer and the distributor work on together.
class ICloudSynchronizableRegistry {
public:
    virtual ~ICloudSynchronizableRegistry() = default;
    virtual void Add(RegistryKey key) = 0;
    // In registration order until a sort reorders them; duplicates are kept.
    virtual std::vector<RegistryKey>& Entries() = 0;
};

class CloudSynchronizableRegistry final : public ICloudSynchronizableRegistry {
public:
    void Add(RegistryKey key) override { entries_.push_back(std::move(key)); }
    std::vector<RegistryKey>& Entries() override { return entries_; }

private:
    // Owns the synchronizables jointly with whoever registered them; there is no call here to take
    // one out again.
    std::vector<RegistryKey> entries_;
};

// One held result, with the runtime types of the result and of the synchronizable behind it.
struct HeldData {
    // type_index has no default constructor, so void serves as the starting value for both types
    // until Add fills them.
    std::type_index DataType = typeid(void);
    std::type_index SynchronizableType = typeid(void);
    // The namespace-qualified name, kept as text for the log lines of Deliver.
    std::string SynchronizableName;
    // The type is erased, yet the shared_ptr still destroys the object correctly. The receiver of
    // OnNewData has to know what it was given; null is reported by Deliver and then dropped.
    std::shared_ptr<void> RawData;
};

// Keeps results between the pass that fetched them and the Deliver call that hands them out.
class ISynchronizedDataRepository {
public:
    virtual ~ISynchronizedDataRepository() = default;
    virtual void Add(const std::shared_ptr<ICloudSynchronizable>& synchronizable,
                     std::shared_ptr<void> data) = 0;
    // Gives the live list, not a copy. Adding or removing results while walking it would
    // invalidate the walk.
    virtual std::vector<HeldData>& GetData() = 0;
    virtual void RemoveDataForSynchronizable(std::type_index synchronizableType) = 0;
};

// In memory only: a restart loses what was held.
class SynchronizedDataRepository final : public ISynchronizedDataRepository {
public:
    void Add(const std::shared_ptr<ICloudSynchronizable>& synchronizable,
             std::shared_ptr<void> data) override;
    std::vector<HeldData>& GetData() override { return storedData_; }
    void RemoveDataForSynchronizable(std::type_index synchronizableType) override;

private:
    std::vector<HeldData> storedData_;
};

class ICloudSynchronizableSorter {
public:
    virtual ~ICloudSynchronizableSorter() = default;
    // The list is a snapshot in run order, which the pass may hold across its yields.
    virtual std::vector<std::shared_ptr<ICloudSynchronizable>> GetSortedSynchronizables() = 0;
};

// Mode up (None first), then priority down, then registration order; sorts the registry itself.
class CloudCloudSynchronizableSorter final : public ICloudSynchronizableSorter {
public:
    explicit CloudCloudSynchronizableSorter(std::shared_ptr<ICloudSynchronizableRegistry> registry)
        : registry_(std::move(registry)) {}
    std::vector<std::shared_ptr<ICloudSynchronizable>> GetSortedSynchronizables() override;

private:
    // Has to be the registry the synchronizer adds to, or new registrations would not reach a
    // pass.
    std::shared_ptr<ICloudSynchronizableRegistry> registry_;
};

namespace Persistence {

// The saved record; its default stands for an installation where no pass has succeeded yet.
struct Storage {
    bool HasEverSynced = false;
};
void DescribeJson(JSON::RecordBuilder<Storage>& r);

} // namespace Persistence

// Lets the analytics decorator ask for and set the flag without knowing how it is stored.
class ISynchronizationState {
public:
    virtual ~ISynchronizationState() = default;
    virtual bool GetHasEverSynced() = 0;
    // Sets and saves once; later calls change nothing.
    virtual void SetHasEverSynced() = 0;
};

class SynchronizationState final : public ISynchronizationState {
public:
    // Domain and Key together name the place of the default storage. With other values an existing
    // record would not be found.
    static constexpr const char* Domain = "CloudSynchronization";
    static constexpr const char* Key = "SynchronizationState";

    explicit SynchronizationState(
        std::shared_ptr<KorvanePrefs::ILocalStorageObject<Persistence::Storage>> storage);
    bool GetHasEverSynced() override { return record_.HasEverSynced; }
    void SetHasEverSynced() override;

private:
    // Must stay declared before record_: members are initialized in this order, and record_ is
    // loaded through storage_.
    std::shared_ptr<KorvanePrefs::ILocalStorageObject<Persistence::Storage>> storage_;
    // The copy in memory answers reads, so storage is touched at construction and on the first
    // set.
    Persistence::Storage record_;
};

// Made shared: a pass it starts on the shared pool holds it until the pass ends.
class CloudSynchronizer final : public ICloudSynchronizer,
                                public ISynchronizationEvents,
                                public std::enable_shared_from_this<CloudSynchronizer> {
public:
    // Create it with make_shared or hand it to a shared_ptr before use: SynchronizeAndWaitFor
    // calls shared_from_this, which throws when no shared_ptr owns the object.
    CloudSynchronizer(
        std::shared_ptr<ICloudSynchronizableRegistry> cloudSynchronizableRegistry,
        std::shared_ptr<ISynchronizedDataRepository> synchronizedDataRepository,
        std::shared_ptr<RequestManagement::IAuthenticationProviderRepository> authenticationHandler,
        std::shared_ptr<ICloudSynchronizableSorter> cloudSynchronizableSorter,
        std::shared_ptr<RuntimeTools::IEngineApplication> engineApplication);

    void RegisterCloudSynchronizable(std::shared_ptr<ICloudSynchronizable> cloudSynchronizable,
                                     std::int32_t priority) override;
    Fibers::Routine Synchronize(std::shared_ptr<Fibers::EnumeratorResult<bool>> enumeratorResult,
                                bool isNewSession) override;
    // Not part of ICloudSynchronizer, so the decorator does not offer it. Both syncStatus and the
    // callback may be empty; the pass tests each before using it.
    Fibers::Routine Synchronize(std::shared_ptr<Fibers::EnumeratorResult<bool>> enumeratorResult,
                                bool isNewSession, std::shared_ptr<SyncStatus> syncStatus,
                                std::function<void()> onSynchronizationComplete);
    // Success in the result speaks for the listed types alone. The callback fires when the whole
    // pass ends, which can be after this routine has returned.
    Fibers::Routine SynchronizeAndWaitFor(std::shared_ptr<Fibers::EnumeratorResult<WaitForAllResult>> result,
                                          bool isNewSession, float timeoutSeconds,
                                          std::vector<std::type_index> typesToWaitFor,
                                          std::function<void()> onFullSynchronizationComplete) override;
    void ToggleSynchronizationForUserAuthenticatedSynchronisers(bool enabled) override;
    // Tells the state of the switch, not whether a user account is available at the moment.
    bool IsSynchronizationEnabledForUserAuthenticatedSynchronisers() override {
        return userAuthenticatedSynchronizersEnabled_;
    }

    Engine::Signal<>& SynchronizationStarted() override { return synchronizationStarted_; }
    Engine::Signal<>& SynchronizationCompleted() override { return synchronizationCompleted_; }
    // Stays true until the fiber's exit action runs, so it still reads true inside
    // SynchronizationCompleted handlers.
    bool SynchronizationInProgress() const { return synchronizationInProgress_; }
    // The frame times an awaited pass counts (the engine's unless set).
    void SetTimeProvider(std::shared_ptr<ITimeProvider> timeProvider) {
        // Takes effect for waits started later, since each SyncStatus is given its provider when
        // it is created.
        timeProvider_ = std::move(timeProvider);
    }

private:
    bool CanBeAuthenticated(ICloudSynchronizable& synchronizable);
    Fibers::Routine SynchronizeInternally(bool isNewSession, std::shared_ptr<SyncStatus> syncStatus);
    // Deals with one entry from the checks to the hand-over, and leaves the type marked Skipped or
    // Completed when it ends normally.
    Fibers::Routine SynchronizeEntry(std::shared_ptr<ICloudSynchronizable> entry,
                                     std::shared_ptr<SyncStatus> syncStatus);

    Engine::Signal<> synchronizationStarted_;
    Engine::Signal<> synchronizationCompleted_;
    std::shared_ptr<ICloudSynchronizableRegistry> cloudSynchronizableRegistry_;
    std::shared_ptr<ISynchronizedDataRepository> synchronizedDataRepository_;
    std::shared_ptr<RequestManagement::IAuthenticationProviderRepository> authenticationHandler_;
    std::shared_ptr<ICloudSynchronizableSorter> cloudSynchronizableSorter_;
    std::shared_ptr<RuntimeTools::IEngineApplication> engineApplication_;
    std::shared_ptr<ITimeProvider> timeProvider_ = std::make_shared<EngineTimeProvider>();
    // Set by the pass after its guards and cleared by the fiber's exit action;
    // SynchronizeAndWaitFor reads it to refuse early.
    bool synchronizationInProgress_ = false;
    // On by default, and kept in memory alone, so a new synchronizer starts with User entries
    // enabled.
    bool userAuthenticatedSynchronizersEnabled_ = true;
};

namespace Analytics {

class CloudSynchronizedEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Name = "cloudSynchronized";
    explicit CloudSynchronizedEvent(bool isFirstSynchronization)
        : IsFirstSynchronization(isFirstSynchronization) {}
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;
    // The stored "ever synced" flag before this pass: false on an installation's first success.
    bool IsFirstSynchronization;
};

} // namespace Analytics

// Logs "cloudSynchronized" after each successful new-session pass and records the first success.
class CloudSynchronizerAnalyticsDecorator final : public ICloudSynchronizer {
public:
    CloudSynchronizerAnalyticsDecorator(std::shared_ptr<ICloudSynchronizer> decoratee,
                                        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
                                        std::shared_ptr<ISynchronizationState> state)
        : decoratee_(std::move(decoratee)), analytics_(std::move(analytics)), state_(std::move(state)) {}

    // Registration and the switch are passed straight through; just the two calls that run a pass
    // add reporting.
    void RegisterCloudSynchronizable(std::shared_ptr<ICloudSynchronizable> cloudSynchronizable,
                                     std::int32_t priority) override {
        decoratee_->RegisterCloudSynchronizable(std::move(cloudSynchronizable), priority);
    }
    Fibers::Routine Synchronize(std::shared_ptr<Fibers::EnumeratorResult<bool>> enumeratorResult,
                                bool isNewSession) override;
    Fibers::Routine SynchronizeAndWaitFor(std::shared_ptr<Fibers::EnumeratorResult<WaitForAllResult>> result,
                                          bool isNewSession, float timeoutSeconds,
                                          std::vector<std::type_index> typesToWaitFor,
                                          std::function<void()> onFullSynchronizationComplete) override;
    void ToggleSynchronizationForUserAuthenticatedSynchronisers(bool enabled) override {
        decoratee_->ToggleSynchronizationForUserAuthenticatedSynchronisers(enabled);
    }
    bool IsSynchronizationEnabledForUserAuthenticatedSynchronisers() override {
        return decoratee_->IsSynchronizationEnabledForUserAuthenticatedSynchronisers();
    }

private:
    // Called after the inner routine has ended, because the result it judges is not final earlier.
    void Report(bool succeeded, bool isNewSession);

    std::shared_ptr<ICloudSynchronizer> decoratee_;
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
    std::shared_ptr<ISynchronizationState> state_;
};

// Hands held results to their owners when the caller chooses. Each result goes to one registered
// entry of the matching type, and results of the same type arrive in the order they were stored.
class CloudSynchronizableDataDistributor final : public ICloudSynchronizableDataDistributor {
public:
    CloudSynchronizableDataDistributor(std::shared_ptr<ISynchronizedDataRepository> repository,
                                       std::shared_ptr<ICloudSynchronizableRegistry> registry)
        : repository_(std::move(repository)), registry_(std::move(registry)) {}
    void Deliver() override;

private:
    std::shared_ptr<ISynchronizedDataRepository> repository_;
    std::shared_ptr<ICloudSynchronizableRegistry> registry_;
};

// What Build returns. The first and last members refer to different objects: the analytics
// decorator and the synchronizer inside it.
class CloudSynchronizableSystem final : public Foundation::ISystem {
public:
    std::shared_ptr<ICloudSynchronizer> cloudSynchronizer;
    std::shared_ptr<ICloudSynchronizableDataDistributor> cloudSynchronizableDataDistributor;
    std::shared_ptr<ISynchronizationEvents> synchronizationEvents;
};

// Takes the outside services in its constructor and creates the rest in Build. It keeps its own
// pointers to them, so Build can be called more than once.
class CloudSynchronizableSystemBuilder final : public Foundation::ISystemBuilder {
public:
    CloudSynchronizableSystemBuilder(std::shared_ptr<RequestManagement::IAuthenticationProviderRepository>
                                         authenticationProviderRepository,
                                     std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
                                     std::shared_ptr<RuntimeTools::IEngineApplication> engineApplication)
        : authenticationProviderRepository_(std::move(authenticationProviderRepository)),
          analytics_(std::move(analytics)), engineApplication_(std::move(engineApplication)) {}
    std::shared_ptr<Foundation::ISystem> Build() override;
    // Names the concrete class that Build returns as an ISystem, so the two have to change
    // together.
    std::type_index GetSystemType() override { return typeid(CloudSynchronizableSystem); }

    // The signed record the builder loads; a test hands in its own before Build.
    std::shared_ptr<KorvanePrefs::ILocalStorageString> stateStorage;

private:
    std::shared_ptr<RequestManagement::IAuthenticationProviderRepository> authenticationProviderRepository_;
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
    std::shared_ptr<RuntimeTools::IEngineApplication> engineApplication_;
};

// A synchronizable's runtime type: results are held and delivered by it.
std::type_index TypeOf(const ICloudSynchronizable& synchronizable);
// The short name of a type, as the pass logs it, and its namespace-qualified name.
std::string ShortTypeName(std::type_index type);
// The full name tells apart types that share a short name in different namespaces. If the name
// cannot be demangled, both functions work on the raw one.
std::string QualifiedTypeName(std::type_index type);

// Makes the public interfaces, the system and its builder known by name; the registry, repository,
// sorter and decorator are left out and are reached through the built system.
void RegisterCloudSynchronizationTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::KorvaneCloud::Synchronization
