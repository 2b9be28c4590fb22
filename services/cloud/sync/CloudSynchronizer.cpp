/*
 * Runs passes that fetch data for the registered synchronizables one after another, and hands each
 * result to its owner at once or holds it until Deliver. A pass sorts the registry, skips entries
 * ruled out by frequency, authentication mode or provider, and records progress by runtime type in
 * an optional SyncStatus. SynchronizeAndWaitFor starts such a pass on the shared fiber pool and
 * waits for chosen types alone, so its caller can go on while the rest finishes. Synchronizer and
 * distributor share one registry and one repository, so results of authenticated entries reach
 * their owners when Deliver runs after they are stored.
 */
#include "services/cloud/sync/CloudSynchronizer.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberHelper.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "platform/engine/loop/Time.h"
#include "platform/system/Exceptions.h"
#include "services/cloud/request/HoldWhileRunning.h"
#include "services/cloud/sync/LogCategory.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>

namespace KorvaneModules::KorvaneCloud::Synchronization {

namespace {

using KorvaneLogging::Log;
using RequestManagement::AuthenticationMode;

// The text is already built when this is called; the lambda owns it by move and hands it over when
// the log asks for it.
void SyncInfo(std::string message) {
    Log::Info(Category::Instance(), [message = std::move(message)] { return message; });
}

void Warning(std::string message) {
    Log::Warning(Category::Instance(), [message = std::move(message)] { return message; });
}

// Fills the result for the early exits of SynchronizeAndWaitFor. Despite the name, success can be
// true: the empty type list uses it that way. The result carries a fresh SyncStatus that tracks
// nothing, so a reader gets an object instead of null.
std::shared_ptr<Fibers::EnumeratorResult<WaitForAllResult>>
Failed(const std::shared_ptr<Fibers::EnumeratorResult<WaitForAllResult>>& result, bool success) {
    result->value = WaitForAllResult{success, false, std::make_shared<SyncStatus>()};
    return result;
}

} // namespace

// Because typeid is applied to a reference, it yields the dynamic type. Two instances of one class
// therefore share a key, both in SyncStatus and in the repository.
std::type_index TypeOf(const ICloudSynchronizable& synchronizable) {
    return typeid(synchronizable);
}

std::string QualifiedTypeName(std::type_index type) {
    int status = 0;
    // With a null buffer the demangler allocates the text with malloc, so it has to be copied into
    // the string before it is released with free. On failure the pointer is null, the raw type
    // name is used, and free accepts the null.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);
    return name;
}

std::string ShortTypeName(std::type_index type) {
    std::string name = QualifiedTypeName(type);
    // Keeps what follows the last separator: "A::B::Thing" has it at index 4, so the name starts
    // at 6 and gives "Thing". A name in the global namespace has no separator and is returned
    // whole.
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

float EngineTimeProvider::DeltaTime() {
    return Engine::Time::deltaTime();
}

// ---- completion tracking ------------------------------------------------------------------------

SyncStatus::SyncStatus() : timeProvider_(std::make_shared<EngineTimeProvider>()) {}

// A type that was not marked reads as Unknown and is not inserted by the lookup. WaitForAll relies
// on this to tell unregistered types from pending ones.
SyncCompletionStatus SyncStatus::GetStatus(std::type_index type) const {
    const auto found = statusByType_.find(type);
    return found == statusByType_.end() ? SyncCompletionStatus::Unknown : found->second;
}

// Skipped counts as complete, so a wait is not held up by an entry the pass decided not to run.
// Pending, Unknown and timed-out types do not count.
bool SyncStatus::IsComplete(std::type_index type) const {
    const SyncCompletionStatus status = GetStatus(type);
    return status == SyncCompletionStatus::Completed || status == SyncCompletionStatus::Skipped;
}

// Returns each type that has a status, whatever that status is, as a copy the caller may keep
// while the marks change.
std::vector<std::type_index> SyncStatus::GetTrackedTypes() const {
    std::vector<std::type_index> types;
    for (const auto& [type, status] : statusByType_)
        types.push_back(type);
    return types;
}

// Polls once per frame until the listed types are complete or the timeout is used up. Types
// without a status are dropped with a warning, and a list that ends up empty succeeds at once.
Fibers::Routine SyncStatus::WaitForAll(float timeoutSeconds,
                                       std::shared_ptr<Fibers::EnumeratorResult<WaitForAllResult>> result,
                                       std::vector<std::type_index> synchronizableTypes) {
    // The fiber holds this object across its yields, since the caller may let go of its pointer in
    // the meantime. It requires the SyncStatus to be owned by a shared_ptr.
    auto self = shared_from_this();
    std::vector<std::type_index> tracked;
    for (const auto& type : synchronizableTypes) {
        if (GetStatus(type) == SyncCompletionStatus::Unknown)
            Warning("WaitForAll: Type " + ShortTypeName(type) + " is not registered, ignoring");
        else
            tracked.push_back(type);
    }
    // Success is written before the wait starts, so both early returns can leave as they are. The
    // value is final once this routine has ended, not before.
    result->value = WaitForAllResult{true, false, self};
    if (tracked.empty()) co_return;
    float elapsed = 0;
    // The check comes before the yield, so types already complete cost no frame. With a timeout of
    // 1 and frames of 0.4, checks run at 0, 0.4 and 0.8; the next sum of 1.2 ends the loop. A
    // timeout of zero or less makes no check.
    while (elapsed < timeoutSeconds) {
        if (std::all_of(tracked.begin(), tracked.end(), [this](auto type) { return IsComplete(type); }))
            co_return;
        co_yield nullptr;
        elapsed += timeProvider_->DeltaTime();
    }
    // Types that finished or were skipped keep their status, so the caller can see from the
    // returned SyncStatus which ones were late.
    for (const auto& type : tracked)
        if (GetStatus(type) == SyncCompletionStatus::Pending) MarkTimedOut(type);
    result->value = WaitForAllResult{false, true, self};
}

// ---- registry, held results and order --------------------------------------------------------

void SynchronizedDataRepository::Add(const std::shared_ptr<ICloudSynchronizable>& synchronizable,
                                     std::shared_ptr<void> data) {
    // The result's own runtime type is not known behind void; the producer's type stands for both.
    const std::type_index type = TypeOf(*synchronizable);
    // Results are appended, not replaced: two passes before a Deliver leave two entries for the
    // same type, oldest first.
    storedData_.push_back(HeldData{type, type, QualifiedTypeName(TypeOf(*synchronizable)), std::move(data)});
}

void SynchronizedDataRepository::RemoveDataForSynchronizable(std::type_index synchronizableType) {
    // Walks from the back so that an erase shifts elements already visited. For A, B, A and a
    // removal of A it erases index 2, keeps 1, erases 0 and leaves B. The test runs before the
    // decrement takes effect in the body, so an empty list does not wrap the unsigned index.
    for (auto i = storedData_.size(); i-- > 0;)
        if (storedData_[i].SynchronizableType == synchronizableType)
            storedData_.erase(storedData_.begin() + static_cast<std::ptrdiff_t>(i));
}

std::vector<std::shared_ptr<ICloudSynchronizable>>
CloudCloudSynchronizableSorter::GetSortedSynchronizables() {
    // This is the registry's own list, so the new order stays after the call and is what Deliver
    // walks as well.
    auto& entries = registry_->Entries();
    // Mode decides first and priority breaks ties within a mode. A None entry of priority 0 comes
    // before User entries of 9 and 5, which follow in that order. The stable sort leaves equal
    // entries as they stood.
    std::stable_sort(entries.begin(), entries.end(), [](const RegistryKey& a, const RegistryKey& b) {
        const auto modeA = a.CloudSynchronizable->GetAuthenticationMode();
        const auto modeB = b.CloudSynchronizable->GetAuthenticationMode();
        if (modeA != modeB) return modeA < modeB;
        return a.Priority > b.Priority;
    });
    // The pass gets its own list of owning pointers, so a registration during the pass neither
    // disturbs the walk nor joins it.
    std::vector<std::shared_ptr<ICloudSynchronizable>> sorted;
    sorted.reserve(entries.size());
    for (const auto& entry : entries)
        sorted.push_back(entry.CloudSynchronizable);
    return sorted;
}

namespace Persistence {

// The field name is part of the saved record. Renaming it would cut the flag off from records that
// were written before.
void DescribeJson(JSON::RecordBuilder<Storage>& r) {
    r.Name("KorvaneModules.CloudSynchronization.Persistence.Storage")
        .Field("hasEverSynced", &Storage::HasEverSynced);
}

} // namespace Persistence

SynchronizationState::SynchronizationState(
    std::shared_ptr<KorvanePrefs::ILocalStorageObject<Persistence::Storage>> storage)
    : storage_(std::move(storage)), record_(storage_->Load()) {}

void SynchronizationState::SetHasEverSynced() {
    // The flag goes one way, from false to true, so a set flag needs no second write to storage.
    if (record_.HasEverSynced) return;
    record_.HasEverSynced = true;
    storage_->Save(record_);
}

// ---- the synchronizer ---------------------------------------------------------------------------

CloudSynchronizer::CloudSynchronizer(
    std::shared_ptr<ICloudSynchronizableRegistry> cloudSynchronizableRegistry,
    std::shared_ptr<ISynchronizedDataRepository> synchronizedDataRepository,
    std::shared_ptr<RequestManagement::IAuthenticationProviderRepository> authenticationHandler,
    std::shared_ptr<ICloudSynchronizableSorter> cloudSynchronizableSorter,
    std::shared_ptr<RuntimeTools::IEngineApplication> engineApplication)
    : cloudSynchronizableRegistry_(std::move(cloudSynchronizableRegistry)),
      synchronizedDataRepository_(std::move(synchronizedDataRepository)),
      authenticationHandler_(std::move(authenticationHandler)),
      cloudSynchronizableSorter_(std::move(cloudSynchronizableSorter)),
      engineApplication_(std::move(engineApplication)) {}

// Adds without looking for duplicates, so an object registered twice is run twice in a pass. The
// entry takes part from the next sort on.
void CloudSynchronizer::RegisterCloudSynchronizable(std::shared_ptr<ICloudSynchronizable> cloudSynchronizable,
                                                    std::int32_t priority) {
    cloudSynchronizableRegistry_->Add(RegistryKey{priority, std::move(cloudSynchronizable)});
}

// Mode None needs no provider at all. For other modes a missing provider, a null one and one that
// is not available now give the same answer, and SynchronizeEntry then skips the entry without
// ending the pass.
bool CloudSynchronizer::CanBeAuthenticated(ICloudSynchronizable& synchronizable) {
    const AuthenticationMode mode = synchronizable.GetAuthenticationMode();
    if (mode == AuthenticationMode::None) return true;
    // A mode nothing authenticates yet (no cloud user is ever composed without an account) is
    // unavailable, not a failed pass.
    std::shared_ptr<RequestManagement::IAuthenticationProvider> provider;
    try {
        provider = authenticationHandler_->GetAuthenticationProvider(mode);
    } catch (const System::InvalidOperationException&) {
        // Just this exception type is turned into an answer; others go on to the caller.
        return false;
    }
    return provider != nullptr && provider->IsAvailable();
}

Fibers::Routine
CloudSynchronizer::Synchronize(std::shared_ptr<Fibers::EnumeratorResult<bool>> enumeratorResult,
                               bool isNewSession) {
    // Same pass as the longer overload, with no progress tracking and no callback.
    return Synchronize(std::move(enumeratorResult), isNewSession, nullptr, nullptr);
}

Fibers::Routine
CloudSynchronizer::Synchronize(std::shared_ptr<Fibers::EnumeratorResult<bool>> enumeratorResult,
                               bool isNewSession, std::shared_ptr<SyncStatus> syncStatus,
                               std::function<void()> onSynchronizationComplete) {
    // A refused pass writes false and leaves before the signals and the callback, so listeners see
    // no start without a pass behind it.
    if (synchronizationInProgress_ ||
        engineApplication_->GetInternetReachability() == RuntimeTools::NetworkReachability::NotReachable) {
        enumeratorResult->value = false;
        co_return;
    }
    synchronizationInProgress_ = true;
    // The reset is given to the fiber as an exit action instead of standing at the end of the
    // body, so it does not depend on reaching the last line. The flag is still set while the
    // callback and the completed signal below run.
    co_yield Fibers::Fiber::OnExit{[this] { synchronizationInProgress_ = false; }};
    synchronizationStarted_.Raise();
    co_yield SynchronizeInternally(isNewSession, syncStatus);
    // The order is fixed: the status is closed first, then the caller's callback runs, then the
    // signal is raised, and the result is written last. Handlers should not read the result yet.
    if (syncStatus) syncStatus->MarkSynchronizationFinished();
    if (onSynchronizationComplete) onSynchronizationComplete();
    synchronizationCompleted_.Raise();
    // True means the pass ran to its end. It does not say that each entry was run or returned
    // data.
    enumeratorResult->value = true;
}

Fibers::Routine CloudSynchronizer::SynchronizeInternally(bool isNewSession,
                                                         std::shared_ptr<SyncStatus> syncStatus) {
    const auto synchronizables = cloudSynchronizableSorter_->GetSortedSynchronizables();
    // Marks all entries before the first one runs, so a waiter sees later entries as Pending and
    // not as Unknown.
    if (syncStatus)
        for (const auto& synchronizable : synchronizables)
            syncStatus->MarkPending(TypeOf(*synchronizable));
    std::vector<Fibers::Routine> routines;
    for (const auto& synchronizable : synchronizables) {
        // Resume entries run in each pass, the others in new sessions alone. With isNewSession
        // false, an entry of another frequency is marked Skipped here and gets no routine.
        if (synchronizable->GetSynchronizationFrequency() == SynchronizationFrequency::Resume || isNewSession)
            routines.push_back(SynchronizeEntry(synchronizable, syncStatus));
        else if (syncStatus)
            syncStatus->MarkSkipped(TypeOf(*synchronizable));
    }
    // Running them in series keeps the sorted order: an entry starts after the one before it has
    // ended.
    co_yield Fibers::FiberHelper::RunSerial(std::move(routines));
}

Fibers::Routine CloudSynchronizer::SynchronizeEntry(std::shared_ptr<ICloudSynchronizable> entry,
                                                    std::shared_ptr<SyncStatus> syncStatus) {
    const std::type_index type = TypeOf(*entry);
    const std::string name = ShortTypeName(TypeOf(*entry));
    // The switch concerns User mode alone; entries of other modes go on to the provider check.
    // Both skips mark the type, or a waiter would sit out its full timeout.
    if (entry->GetAuthenticationMode() == AuthenticationMode::User &&
        !userAuthenticatedSynchronizersEnabled_) {
        SyncInfo("Skipping " + name + " due to disabled user authenticated synchronizers");
        if (syncStatus) syncStatus->MarkSkipped(type);
        co_return;
    }
    if (!CanBeAuthenticated(*entry)) {
        SyncInfo("Skipping " + name + " due to missing authentication");
        if (syncStatus) syncStatus->MarkSkipped(type);
        co_return;
    }
    SyncInfo("Synchronizing " + name);
    auto result = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<void>>>();
    co_yield entry->Synchronize(result);
    // A null value means there was nothing to hand over. It is logged and the entry still ends as
    // Completed.
    if (!result->value) {
        SyncInfo(name + " had no result.");
    } else {
        SyncInfo(name + " had result.");
        // Data that needs no account goes to its owner at once, while the rest is held until
        // Deliver. Since None sorts first and entries run in series, such data is in place before
        // the authenticated entries start.
        if (entry->GetAuthenticationMode() == AuthenticationMode::None)
            entry->OnNewData(result->value);
        else
            synchronizedDataRepository_->Add(entry, result->value);
    }
    // Comes after the hand-over, so a waiter that sees Completed for a None entry can count on
    // OnNewData having returned. For other modes the result is at most stored at that point.
    if (syncStatus) syncStatus->MarkCompleted(type);
}

Fibers::Routine
CloudSynchronizer::SynchronizeAndWaitFor(std::shared_ptr<Fibers::EnumeratorResult<WaitForAllResult>> result,
                                         bool isNewSession, float timeoutSeconds,
                                         std::vector<std::type_index> typesToWaitFor,
                                         std::function<void()> onFullSynchronizationComplete) {
    // The pass has the same guards, but its own result is dropped below. Without these checks a
    // refused pass would leave the caller waiting for the whole timeout. The early exits do not
    // call onFullSynchronizationComplete.
    if (synchronizationInProgress_) {
        Warning(
            "SynchronizeAndWaitFor called while synchronization is already in progress, returning failure");
        Failed(result, false);
        co_return;
    }
    if (engineApplication_->GetInternetReachability() == RuntimeTools::NetworkReachability::NotReachable) {
        Warning("SynchronizeAndWaitFor called with no internet connectivity, returning failure");
        Failed(result, false);
        co_return;
    }
    if (typesToWaitFor.empty()) {
        Warning("SynchronizeAndWaitFor called with null typesToWaitFor or empty list, returning success "
                "immediately");
        Failed(result, true);
        co_return;
    }
    auto syncStatus = std::make_shared<SyncStatus>(timeProvider_);
    // Marked here because WaitForAll ignores types without a status, and it must not depend on how
    // far the pooled pass has come. A listed type that no registered entry has stays Pending until
    // the timeout.
    for (const auto& type : typesToWaitFor)
        syncStatus->MarkPending(type);
    // The pass outlives this wait when the wait times out or its fiber goes: it holds the
    // synchronizer rather than run on a raw this.
    Fibers::FiberCtrl::Pool().Run(
        HoldWhileRunning(shared_from_this(),
                         Synchronize(std::make_shared<Fibers::EnumeratorResult<bool>>(), isNewSession,
                                     syncStatus, std::move(onFullSynchronizationComplete))),
        false);
    // Waits in the caller's fiber and returns when the listed types are done, even if the pooled
    // pass still has entries to run. The end of the full pass is told through the callback.
    co_yield syncStatus->WaitForAll(timeoutSeconds, result, std::move(typesToWaitFor));
}

// Switching off also drops User results that are held but not delivered. Switching on restores
// nothing; new results come from a later pass.
void CloudSynchronizer::ToggleSynchronizationForUserAuthenticatedSynchronisers(bool enabled) {
    userAuthenticatedSynchronizersEnabled_ = enabled;
    if (enabled) return;
    for (const auto& entry : cloudSynchronizableRegistry_->Entries())
        if (entry.CloudSynchronizable->GetAuthenticationMode() == AuthenticationMode::User)
            synchronizedDataRepository_->RemoveDataForSynchronizable(TypeOf(*entry.CloudSynchronizable));
}

// ---- analytics --------------------------------------------------------------------------------

std::vector<KorvaneAnalytics::EventParameter> Analytics::CloudSynchronizedEvent::Parameters() const {
    return {{"IsFirstSynchronization", JSON::Value(IsFirstSynchronization), true}};
}

// The event takes the stored flag before SetHasEverSynced changes it, so the two steps cannot be
// swapped. A successful pass that is not a new session sets the flag without logging an event.
void CloudSynchronizerAnalyticsDecorator::Report(bool succeeded, bool isNewSession) {
    if (succeeded && isNewSession)
        analytics_->LogEvent(std::make_shared<Analytics::CloudSynchronizedEvent>(state_->GetHasEverSynced()));
    if (succeeded) state_->SetHasEverSynced();
}

Fibers::Routine CloudSynchronizerAnalyticsDecorator::Synchronize(
    std::shared_ptr<Fibers::EnumeratorResult<bool>> enumeratorResult, bool isNewSession) {
    // The shared result is passed as a copy, not moved, because it is read again after the inner
    // routine has ended.
    co_yield decoratee_->Synchronize(enumeratorResult, isNewSession);
    Report(enumeratorResult->value, isNewSession);
}

Fibers::Routine CloudSynchronizerAnalyticsDecorator::SynchronizeAndWaitFor(
    std::shared_ptr<Fibers::EnumeratorResult<WaitForAllResult>> result, bool isNewSession,
    float timeoutSeconds, std::vector<std::type_index> typesToWaitFor,
    std::function<void()> onFullSynchronizationComplete) {
    // Report follows the outcome of the wait, not of the whole pass: a timeout counts as not
    // succeeded even though the pass may go on in the pool.
    co_yield decoratee_->SynchronizeAndWaitFor(result, isNewSession, timeoutSeconds,
                                               std::move(typesToWaitFor),
                                               std::move(onFullSynchronizationComplete));
    Report(result->value.Success, isNewSession);
}

// ---- delivery -----------------------------------------------------------------------------------

void CloudSynchronizableDataDistributor::Deliver() {
    // Collects each type once, so three held results for A, B, A lead to two removals after the
    // walk.
    std::vector<std::type_index> delivered;
    // A copy: a handler may hold new results while the walk runs.
    const std::vector<HeldData> held = repository_->GetData();
    for (const auto& data : held) {
        if (data.RawData) {
            SyncInfo("Delivering data to: " + data.SynchronizableName);
            // The first registry entry of the type receives the data. Leaving the loop right after
            // the handler also means the walk does not resume on a registry the handler may have
            // changed. If no entry matches, the result is dropped with the others below.
            for (const auto& entry : registry_->Entries()) {
                if (TypeOf(*entry.CloudSynchronizable) != data.SynchronizableType) continue;
                entry.CloudSynchronizable->OnNewData(data.RawData);
                break;
            }
        } else {
            Warning("Failed getting data for synchronizable " + data.SynchronizableName + ", Deleting data.");
        }
        if (std::find(delivered.begin(), delivered.end(), data.SynchronizableType) == delivered.end())
            delivered.push_back(data.SynchronizableType);
    }
    for (const auto& type : delivered)
        repository_->RemoveDataForSynchronizable(type);
}

// ---- composition --------------------------------------------------------------------------------

std::shared_ptr<Foundation::ISystem> CloudSynchronizableSystemBuilder::Build() {
    // Both objects are shared on purpose: the synchronizer fills the repository that the
    // distributor empties, and the sorter orders the registry that the distributor searches. A
    // second Build makes a separate set.
    auto repository = std::make_shared<SynchronizedDataRepository>();
    auto registry = std::make_shared<CloudSynchronizableRegistry>();
    auto sorter = std::make_shared<CloudCloudSynchronizableSorter>(registry);
    auto storage = stateStorage ? stateStorage
                                : std::make_shared<KorvanePrefs::PlayerPrefsSignedString>(
                                      SynchronizationState::Domain, SynchronizationState::Key);
    // The state loads its record while it is constructed, so the storage has to be chosen by now.
    auto state = std::make_shared<SynchronizationState>(
        std::make_shared<KorvanePrefs::LocalStorageJSONObject<Persistence::Storage>>(std::move(storage)));
    auto synchronizer = std::make_shared<CloudSynchronizer>(
        registry, repository, authenticationProviderRepository_, sorter, engineApplication_);
    auto system = std::make_shared<CloudSynchronizableSystem>();
    // Callers get the decorator, so their passes are reported to analytics. The events below come
    // from the inner synchronizer, which is the object that raises them.
    system->cloudSynchronizer =
        std::make_shared<CloudSynchronizerAnalyticsDecorator>(synchronizer, analytics_, std::move(state));
    system->cloudSynchronizableDataDistributor =
        std::make_shared<CloudSynchronizableDataDistributor>(repository, registry);
    system->synchronizationEvents = synchronizer;
    return system;
}

// The registered names are plain strings that differ from the C++ namespace, which has an extra
// KorvaneCloud level. Renaming a C++ type or namespace does not change them.
void RegisterCloudSynchronizationTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.cloudsynchronization");
    assembly.Interface<ICloudSynchronizer>("KorvaneModules.CloudSynchronization.ICloudSynchronizer");
    assembly.Interface<ICloudSynchronizableDataDistributor>(
        "KorvaneModules.CloudSynchronization.ICloudSynchronizableDataDistributor");
    assembly.Interface<ISynchronizationEvents>("KorvaneModules.CloudSynchronization.ISynchronizationEvents");
    assembly.Class<CloudSynchronizableSystem>("KorvaneModules.CloudSynchronization.CloudSynchronizableSystem")
        .Implements<Foundation::ISystem>()
        .Field("cloudSynchronizer", &CloudSynchronizableSystem::cloudSynchronizer)
        .Field("cloudSynchronizableDataDistributor",
               &CloudSynchronizableSystem::cloudSynchronizableDataDistributor)
        .Field("synchronizationEvents", &CloudSynchronizableSystem::synchronizationEvents);
    // The parameter names stand in the same order as the constructor's types and must be changed
    // together with them.
    assembly
        .Class<CloudSynchronizableSystemBuilder>(
            "KorvaneModules.CloudSynchronization.CloudSynchronizableSystemBuilder")
        .Implements<Foundation::ISystemBuilder>()
        .Constructor<std::shared_ptr<RequestManagement::IAuthenticationProviderRepository>,
                     std::shared_ptr<KorvaneModules::Analytics::IAnalytics>,
                     std::shared_ptr<RuntimeTools::IEngineApplication>>(
            {.Parameters = {"authenticationProviderRepository", "analytics", "engineApplication"}});
}

} // namespace KorvaneModules::KorvaneCloud::Synchronization
