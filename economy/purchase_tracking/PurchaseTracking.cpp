/*
 * Records successful store purchases and answers questions about the player's spending. A store
 * event passes through PurchaseListener to SucceededPurchaseNotifier, which calls its handlers in
 * turn; they raise the highest-spent values and append to the transaction list. The list lives in
 * the persisted user settings, is reached through TrackingState, and is kept in time order so that
 * its last entry is the newest. The trackers and queriers read that list, and the targeting
 * parameters provider gathers their answers for cloud requests. PurchaseTrackingSystemComposer
 * converts an old state first, then builds and connects everything.
 */
#include "economy/purchase_tracking/PurchaseTracking.h"

#include "base/reflection/TypeRegistry.h"
#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "economy/in_app_purchase/Store.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "foundation/runtime_tools/DateHelper.h"
#include "platform/system/Format.h"
#include "services/user_settings/IUserSettings.h"

#include <algorithm>
#include <cmath>

namespace KorvaneModules::PurchaseTracking {

namespace {

// Readers take the back of the list as the latest transaction, so every change to the list ends
// with this sort. It is stable: entries with equal timestamps keep the order in which they were
// added.
void SortByTime(std::vector<TransactionData>& transactions) {
    std::stable_sort(
        transactions.begin(), transactions.end(),
        [](const TransactionData& a, const TransactionData& b) { return a.Timestamp < b.Timestamp; });
}

// Creates the list on first use, so even a read through GetAll may turn an absent list into an
// empty one in memory. The reference points into the state and must not be kept after the state is
// replaced.
std::vector<TransactionData>& Transactions(PurchaseTrackingPersistableState& state) {
    if (!state.Transactions) state.Transactions = std::vector<TransactionData>();
    return *state.Transactions;
}

} // namespace

void SucceededPurchaseNotifier::Notify(const SucceededPurchase& purchase) {
    // Iterates over a copy, so a handler that registers another one during the call cannot
    // invalidate the loop. The newcomer is first called for the next purchase.
    for (const auto& handler : std::vector(handlers_))
        handler->HandlePurchaseSucceeded(purchase);
}

void SucceededPurchaseNotifier::Register(std::shared_ptr<ISucceededPurchaseHandler> handler) {
    // Compares pointers, so registering the same object twice still gives one call for each
    // purchase.
    if (std::find(handlers_.begin(), handlers_.end(), handler) == handlers_.end())
        handlers_.push_back(std::move(handler));
}

PurchaseListener::PurchaseListener(InAppPurchase::IStore& store,
                                   std::shared_ptr<SucceededPurchaseNotifier> notifier) {
    // The callback holds its own shared pointer to the notifier, which therefore lives at least as
    // long as the callback does.
    subscription_ = store.PurchaseSucceededEvent().Subscribe(
        [notifier](const SucceededPurchase& purchase) { notifier->Notify(purchase); });
}

const std::vector<TransactionData>& TransactionRepository::GetAll() {
    return Transactions(state_.get());
}

void TransactionRepository::Add(TransactionData transaction) {
    auto& transactions = Transactions(state_.get());
    transactions.push_back(transaction);
    // The clock may have been set back since the last purchase, so the new entry does not
    // necessarily belong at the end.
    SortByTime(transactions);
    state_.save();
}

void SyncedDevicesPurchaseTracker::HandlePurchaseSucceeded(const SucceededPurchase& purchase) {
    auto& state = state_.get();
    // An equal price returns too, so settings are saved only when the maximum really rises: after
    // 9.99, a purchase of 4.99 or 9.99 writes nothing.
    if (purchase.Price <= state.HighestSpentValueOnAllUserDevices) return;
    state.HighestSpentValueOnAllUserDevices = purchase.Price;
    state_.save();
}

void CurrentDevicePurchaseTracker::HandlePurchaseSucceeded(const SucceededPurchase& purchase) {
    if (purchase.Price > value_.get()) value_.set(purchase.Price);
}

void TransactionsPurchaseHandler::HandlePurchaseSucceeded(const SucceededPurchase& purchase) {
    // Stores the progression at the moment of purchase; the level-based trackers later compare it
    // with the current progression.
    repository_->Add(TransactionData{progression_->Get(), purchase.Price, clock_->UtcNow()});
}

// Folds the two older fields, the time and level of the last transaction, into the transaction
// list. The flag makes it run once for a state. It does not save; the converted state reaches
// storage with a later save.
void ConvertToNewFormat(PurchaseTrackingPersistableState& state) {
    if (state.ConvertedToNewFormat) return;
    auto& transactions = Transactions(state);
    // Both fields must hold their defaults to be skipped. A set level with a default time is still
    // folded in, and sorts to the front.
    const bool nothingToFold = state.LatestTransactionTimeStamp == System::DateTime::MinValue &&
                               state.LevelProgressionAtLastTransaction == 0;
    if (!nothingToFold) {
        const auto same =
            std::find_if(transactions.begin(), transactions.end(), [&](const TransactionData& t) {
                // The timestamp identifies the transaction. If the list already has an entry at
                // that time, only its level is replaced and its value is kept. Otherwise an entry
                // such as {12, 0, time} is added: the old fields hold no price, so its value of 0
                // leaves revenue sums unchanged.
                return t.Timestamp == state.LatestTransactionTimeStamp;
            });
        if (same != transactions.end())
            same->Level = state.LevelProgressionAtLastTransaction;
        else
            transactions.push_back(TransactionData{state.LevelProgressionAtLastTransaction, 0,
                                                   state.LatestTransactionTimeStamp});
    }
    SortByTime(transactions);
    state.ConvertedToNewFormat = true;
}

// Brings another copy of the state into this one without losing anything held here. `newest` is
// only read, and the caller has to save the result.
void MergeFromOther(PurchaseTrackingPersistableState& state, const PurchaseTrackingPersistableState& newest) {
    state.HighestSpentValueOnAllUserDevices =
        std::max(state.HighestSpentValueOnAllUserDevices, newest.HighestSpentValueOnAllUserDevices);
    // Time and level are maximised separately, so they may come from different copies: (Monday,
    // level 9) and (Tuesday, level 7) give (Tuesday, level 9).
    state.LatestTransactionTimeStamp =
        std::max(state.LatestTransactionTimeStamp, newest.LatestTransactionTimeStamp);
    state.LevelProgressionAtLastTransaction =
        std::max(state.LevelProgressionAtLastTransaction, newest.LevelProgressionAtLastTransaction);
    auto& transactions = Transactions(state);
    if (newest.Transactions)
        for (const auto& other : *newest.Transactions) {
            const bool held =
                std::any_of(transactions.begin(), transactions.end(), [&](const TransactionData& t) {
                    // Two entries count as the same when value and level match; the timestamp
                    // plays no part. An entry of 4.99 at level 5 is therefore not added again if
                    // the other copy holds it with a different time. Entries just added are
                    // compared as well, so duplicates within the other list collapse too.
                    return t.Value == other.Value && t.Level == other.Level;
                });
            if (!held) transactions.push_back(other);
        }
    SortByTime(transactions);
}

System::DateTime TransactionInDateRangeQuerier::Now() const {
    return clock_->UtcNow();
}

bool TransactionInDateRangeQuerier::IsTransactionWithinDays(const TransactionData& transaction,
                                                            double days) const {
    const auto now = clock_->UtcNow();
    // Both ends are inclusive, and a timestamp later than now is outside the range. With 30 days,
    // an entry exactly 30 days old still counts.
    return transaction.Timestamp >= now.AddDays(-days) && transaction.Timestamp <= now;
}

TransactionData PurchaseTrackingMaxTransactionQuerier::GetMaxTransactionInDays(double days) {
    const auto& all = repository_->GetAll();
    const TransactionData* best = nullptr;
    // The strict comparison keeps the earlier of two equal values. `best` points into the
    // repository's list, which nothing changes during the loop, and is copied on return.
    for (const auto& t : all)
        if (range_->IsTransactionWithinDays(t, days) && (!best || t.Value > best->Value)) best = &t;
    if (best) return *best;
    // With no match the level is 0 and the time is now, while the value tells two cases apart: -1
    // means there are no transactions at all, 0 means there are some but none in the range.
    return TransactionData{0, all.empty() ? -1.0f : 0.0f, range_->Now()};
}

float PurchaseTrackingAverageTransactionQuerier::GetAverageTransactionInDays(double days) {
    // Summed in double and narrowed to float only at the end, which limits rounding error over
    // many prices.
    double sum = 0;
    int count = 0;
    for (const auto& t : repository_->GetAll())
        if (range_->IsTransactionWithinDays(t, days)) {
            sum += t.Value;
            ++count;
        }
    return count == 0 ? 0.0f : static_cast<float>(sum / count);
}

std::int32_t TimeStampPurchaseTracker::GetSecondsSinceLastTransaction() {
    const auto& all = repository_->GetAll();
    // 0 stands for an empty history as well as for a purchase made just now.
    if (all.empty()) return 0;
    // The back entry is the newest because the list is sorted. The result is negative if the clock
    // now stands before that entry's time.
    const double seconds = (clock_->UtcNow() - all.back().Timestamp).TotalSeconds();
    return static_cast<std::int32_t>(std::nearbyint(seconds)); // halves to even
}

std::int32_t MainLevelProgressionLevelsPurchaseTracker::GetLevelsCompletedSinceLastTransaction() {
    const auto& all = repository_->GetAll();
    // -1 marks an empty history, which keeps it apart from 0, no level completed since the last
    // purchase.
    if (all.empty()) return -1;
    std::int32_t level = 0;
    // Walks from the newest entry back to the first with a nonzero level. With levels 8, 12, 0 in
    // time order and progression 15, it takes 12 and returns 3. If all levels are 0, the whole
    // progression is returned.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->Level != 0) {
            level = it->Level;
            break;
        }
    // The clamp covers a recorded level above the current progression, for example after a merge
    // with another device's state.
    return std::max(0, progression_->Get() - level);
}

// Sums the value of transactions made within the last `n` levels of progression. Results are
// cached by `n`, and the cache is valid for one progression value only.
float MainLevelProgressionRevenuePurchaseTracker::GetTotalRevenueForLastNLevels(std::int32_t n) {
    const std::int32_t progression = progression_->Get();
    if (cacheProgression_ == progression) {
        const auto cached = cache_.find(n);
        if (cached != cache_.end()) return cached->second;
    }
    ++computations_;
    // Computed in 64 bits because `progression - n` could overflow 32 bits for an extreme `n`.
    // Progression 50 with n 10 gives 40; progression 5 with n 10 gives 0, not -5.
    const std::int64_t threshold = std::max<std::int64_t>(0, static_cast<std::int64_t>(progression) - n);
    float revenue = 0;
    const auto& all = repository_->GetAll();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        // Stops at the first entry below the threshold instead of skipping it, which relies on
        // levels not falling as time goes on. With threshold 40 and levels 30, 41, 48, the entries
        // at 48 and 41 are added and the walk ends at 30.
        if (it->Level < threshold) break;
        revenue += it->Value;
    }
    // Entries for the former progression must go before the new sum is stored, or a later call
    // with another `n` would return an outdated sum.
    if (cacheProgression_ != progression) {
        cacheProgression_ = progression;
        cache_.clear();
    }
    cache_.emplace(n, revenue);
    return revenue;
}

PurchaseTrackingTargetingParametersProvider::PurchaseTrackingTargetingParametersProvider(
    std::shared_ptr<IPurchaseTracker> allDevices, std::shared_ptr<IPurchaseTracker> thisDevice,
    std::shared_ptr<TimeStampPurchaseTracker> timeStamp,
    std::shared_ptr<PurchaseTrackingMaxTransactionQuerier> maxTransaction,
    std::shared_ptr<MainLevelProgressionLevelsPurchaseTracker> levels,
    std::shared_ptr<MainLevelProgressionRevenuePurchaseTracker> revenue,
    std::function<std::shared_ptr<PurchaseTrackingConfiguration>()> configuration)
    : allDevices_(std::move(allDevices)), thisDevice_(std::move(thisDevice)),
      timeStamp_(std::move(timeStamp)), maxTransaction_(std::move(maxTransaction)),
      levels_(std::move(levels)), revenue_(std::move(revenue)), configuration_(std::move(configuration)) {}

// Computes the parameters afresh for each call, except for revenue sums that are still cached. An
// empty history shows up as -1 in both the 30-day maximum and the levels completed.
JSON::Hashtable PurchaseTrackingTargetingParametersProvider::GetAdditionalTargetingParameters() {
    using JSON::Value;
    JSON::Hashtable parameters;
    parameters.Append("highestTransactionUserSyncedDevices", Value(allDevices_->GetHighestSpentValue()));
    parameters.Append("highestTransactionOneDevice", Value(thisDevice_->GetHighestSpentValue()));
    parameters.Append("secondsSinceLastTransaction", Value(timeStamp_->GetSecondsSinceLastTransaction()));
    parameters.Append("highestTransactionUserSyncedDevicesLast30Days",
                      Value(maxTransaction_->GetMaxTransactionInDays(30).Value));
    parameters.Append("levelsCompletedSinceLastTransaction",
                      Value(levels_->GetLevelsCompletedSinceLastTransaction()));
    parameters.Append("totalRevenue", Value(revenue_->GetTotalRevenueForLastNLevels(AllLevels)));
    // The configuration is fetched on each call, so a changed window list applies from the next
    // one. Without a getter, a configuration or a list, only the six fixed parameters are sent.
    const auto configuration = configuration_ ? configuration_() : nullptr;
    if (configuration && configuration->GameProgressionWindowToCalculateRevenueFor) {
        std::vector<std::int32_t> added;
        for (const std::int32_t window : *configuration->GameProgressionWindowToCalculateRevenueFor) {
            // A window listed twice is one parameter.
            if (std::find(added.begin(), added.end(), window) != added.end()) continue;
            added.push_back(window);
            // The window becomes part of the name: 20 gives totalRevenueForLast20CompletedLevels.
            parameters.Append(System::Format("totalRevenueForLast{0}CompletedLevels", window),
                              Value(revenue_->GetTotalRevenueForLastNLevels(window)));
        }
    }
    return parameters;
}

DeviceValue CurrentDeviceValue() {
    // A plain float under the key's hashed name, as every install of the game has kept it.
    return DeviceValue{
        [] { return ::KorvanePlayerPrefs::GetFloat(CurrentDevicePurchaseTracker::Key, 0.0f); },
        [](float value) { ::KorvanePlayerPrefs::SetFloat(CurrentDevicePurchaseTracker::Key, value); }};
}

PurchaseTrackingSystemComposer::PurchaseTrackingSystemComposer(
    InAppPurchase::IStore& store, std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<KorvaneCloud::RequestManagement::ITargetingParametersHandler> targetingParametersHandler,
    std::shared_ptr<IGameProgressionProvider> progression,
    std::function<std::shared_ptr<PurchaseTrackingConfiguration>()> configuration,
    std::shared_ptr<const RuntimeTools::IKorvaneDateTime> clock, DeviceValue deviceValue) {
    if (!clock) clock = std::make_shared<RuntimeTools::KorvaneDateTime>();
    // The settings object is looked up on every access, so the trackers follow along if it is
    // replaced. The cast is unchecked and the result is dereferenced, so the user settings must
    // return a non-null object of exactly this type and keep owning it while the reference is in
    // use.
    TrackingState state{[userSettings]() -> PurchaseTrackingPersistableState& {
                            return *std::static_pointer_cast<PurchaseTrackingPersistableState>(
                                userSettings->GetSettingsOfType(typeid(PurchaseTrackingPersistableState)));
                        },
                        [userSettings] { userSettings->SaveLocalSettings(); }};
    // Has to come before anything reads the list, or the last transaction kept in the old fields
    // would be missed.
    ConvertToNewFormat(state.get());
    auto thisDevice =
        std::make_shared<CurrentDevicePurchaseTracker>(deviceValue.get ? deviceValue : CurrentDeviceValue());
    auto allDevices = std::make_shared<SyncedDevicesPurchaseTracker>(state);
    auto repository = std::make_shared<TransactionRepository>(state);
    auto levels = std::make_shared<MainLevelProgressionLevelsPurchaseTracker>(repository, progression);
    revenue = std::make_shared<MainLevelProgressionRevenuePurchaseTracker>(repository, progression);
    auto transactions = std::make_shared<TransactionsPurchaseHandler>(repository, clock, progression);
    auto timeStamp = std::make_shared<TimeStampPurchaseTracker>(repository, clock);
    notifier_ = std::make_shared<SucceededPurchaseNotifier>();
    // Handlers run in the order registered here. The transaction handler is last, so the other
    // three are called while the list still lacks the new purchase.
    notifier_->Register(allDevices);
    notifier_->Register(thisDevice);
    notifier_->Register(revenue);
    notifier_->Register(transactions);
    // Subscribes only after all handlers are registered, so no purchase event can reach a partly
    // filled notifier.
    listener_ = std::make_unique<PurchaseListener>(store, notifier_);
    auto range = std::make_shared<TransactionInDateRangeQuerier>(clock);
    purchaseTrackingMaxTransactionQuerier =
        std::make_shared<PurchaseTrackingMaxTransactionQuerier>(repository, range);
    purchaseTrackingAverageTransactionQuerier =
        std::make_shared<PurchaseTrackingAverageTransactionQuerier>(repository, range);
    targetingParameters = std::make_shared<PurchaseTrackingTargetingParametersProvider>(
        allDevices, thisDevice, timeStamp, purchaseTrackingMaxTransactionQuerier, levels, revenue,
        std::move(configuration));
    // This registration hands over the provider itself, so the handler may share ownership of it.
    // The other constructor passes null here and registers a weak wrapper instead.
    if (targetingParametersHandler)
        targetingParametersHandler->RegisterTargetingParametersProvider(targetingParameters);
}

namespace {

// The cloud requests hold the provider and the configuration holds the cloud requests: the
// provider reaches the configuration weakly, or a run's game would never be freed.
std::function<std::shared_ptr<PurchaseTrackingConfiguration>()>
ConfigurationFrom(const std::shared_ptr<Configuration::IConfigurationGetterFactory>& factory) {
    return [weak = std::weak_ptr<Configuration::IConfigurationGetterFactory>(factory)] {
        // The lock keeps the factory alive for the duration of one lookup. Once the factory is
        // gone the result is null, and the provider leaves out the window parameters.
        auto getters = weak.lock();
        return getters ? getters->GetConfiguration<PurchaseTrackingConfiguration>()->Get()
                       : std::shared_ptr<PurchaseTrackingConfiguration>();
    };
}

// What the cloud requests hold: the trackers reach the user settings, whose synchronization holds
// the cloud requests, so the requests see the composer's provider only while the composer lives.
class WeakTargetingParameters final : public KorvaneCloud::RequestManagement::ITargetingParametersProvider {
public:
    explicit WeakTargetingParameters(std::weak_ptr<PurchaseTrackingTargetingParametersProvider> provider)
        : provider_(std::move(provider)) {}
    JSON::Hashtable GetAdditionalTargetingParameters() override {
        auto provider = provider_.lock();
        // After the composer's provider is gone, requests simply get no additional parameters.
        return provider ? provider->GetAdditionalTargetingParameters() : JSON::Hashtable();
    }

private:
    std::weak_ptr<PurchaseTrackingTargetingParametersProvider> provider_;
};

} // namespace

// Delegates the wiring to the constructor above, then adds what shared ownership needs. `store` is
// dereferenced straight away and must not be null.
PurchaseTrackingSystemComposer::PurchaseTrackingSystemComposer(
    std::shared_ptr<InAppPurchase::IStore> store, std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<KorvaneCloud::RequestManagement::ITargetingParametersHandler> targetingParametersHandler,
    std::shared_ptr<IGameProgressionProvider> progression,
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory)
    : PurchaseTrackingSystemComposer(*store, std::move(userSettings), nullptr, std::move(progression),
                                     ConfigurationFrom(configurationGetterFactory)) {
    // Keeps the store alive alongside the listener subscribed to it. The move is left to the body
    // because the delegated constructor works on a reference to the same store.
    store_ = std::move(store);
    // Can only run after delegation, which is what creates `targetingParameters`.
    if (targetingParametersHandler)
        targetingParametersHandler->RegisterTargetingParametersProvider(
            std::make_shared<WeakTargetingParameters>(targetingParameters));
}

void RegisterPurchaseTrackingTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.purchasetracking");
    Configuration::RegisterConfigurationModule<PurchaseTrackingConfiguration>(
        assembly, "KorvaneModules.PurchaseTracking.PurchaseTrackingConfiguration",
        PurchaseTrackingConfiguration::ConfigurationKey);
    assembly.Class<PurchaseTrackingMaxTransactionQuerier>(
        "KorvaneModules.PurchaseTracking.PurchaseTrackingMaxTransactionQuerier");
    assembly.Class<PurchaseTrackingAverageTransactionQuerier>(
        "KorvaneModules.PurchaseTracking.PurchaseTrackingAverageTransactionQuerier");
    // The parameter names pair up by position with the constructor's argument types, so a change
    // to that constructor must be repeated in both lists.
    assembly
        .Class<PurchaseTrackingSystemComposer>(
            "KorvaneModules.PurchaseTracking.PurchaseTrackingSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<InAppPurchase::IStore>, std::shared_ptr<Korvane::IUserSettings>,
                     std::shared_ptr<KorvaneCloud::RequestManagement::ITargetingParametersHandler>,
                     std::shared_ptr<IGameProgressionProvider>,
                     std::shared_ptr<Configuration::IConfigurationGetterFactory>>(
            {.Parameters = {"store", "userSettings", "targetingParametersHandler", "progression",
                            "configurationGetterFactory"}})
        .Field("purchaseTrackingMaxTransactionQuerier",
               &PurchaseTrackingSystemComposer::purchaseTrackingMaxTransactionQuerier)
        .Field("purchaseTrackingAverageTransactionQuerier",
               &PurchaseTrackingSystemComposer::purchaseTrackingAverageTransactionQuerier);
}

} // namespace KorvaneModules::PurchaseTracking
