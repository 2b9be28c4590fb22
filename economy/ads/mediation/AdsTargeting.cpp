/*
 * Records how the player watches ads and turns the record into extra parameters for cloud
 * requests. Once boot has completed, the observer subscribes to video, level and ad load events
 * and writes through AdsStorage into the user settings. The parameters provider reads the same
 * storage each time it is asked, partly through two small calculators. The history has one entry
 * per active day, and reading it also trims it.
 */
#include "economy/ads/mediation/AdsTargeting.h"

#include "base/reflection/TypeRegistry.h"
#include "economy/ads/RewardedVideoAds.h"
#include "economy/ads/RewardedVideoPresenter.h"
#include "economy/ads/mediation/MediationEvents.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "foundation/runtime_tools/DateHelper.h"
#include "services/user_settings/IUserSettings.h"

#include <algorithm>

namespace KorvaneModules::ClientTargetingForAds {

namespace {

// The handler lives with the cloud requests, which the user settings reach; the composer owns the
// provider, so the handler's link to it is weak and a finished run can go.
class WeakTargetingParametersProvider final
    : public KorvaneCloud::RequestManagement::ITargetingParametersProvider {
public:
    explicit WeakTargetingParametersProvider(std::weak_ptr<ITargetingParametersProvider> provider)
        : provider_(std::move(provider)) {}
    // Once the composer has released the provider the lock fails, and the request simply gets no
    // extra parameters.
    JSON::Hashtable GetAdditionalTargetingParameters() override {
        auto provider = provider_.lock();
        return provider ? provider->GetAdditionalTargetingParameters() : JSON::Hashtable();
    }

private:
    std::weak_ptr<ITargetingParametersProvider> provider_;
};

} // namespace

// Days are counted in UTC, so a new one starts at midnight UTC whatever the device's time zone.
// Dropping the time of day lets entries be compared with plain equality. The system clock stands
// in when no date source is given.
System::DateTime DateTimeGetter::Today() {
    return (dateTime_ ? dateTime_->UtcNow() : System::DateTime::UtcNow()).Date();
}

// Null only when the settings or the record are missing. Otherwise Entries and AdValueData are
// filled in first, which is why callers dereference both after checking just the state. Filling
// them does not save by itself.
std::shared_ptr<AdsTargetingParametersPersistableState> AdsStorage::State() {
    auto state =
        userSettings_ ? userSettings_->GetSettings<AdsTargetingParametersPersistableState>() : nullptr;
    if (!state) return nullptr;
    if (!state->Entries) state->Entries.emplace();
    if (!state->AdValueData) state->AdValueData = std::make_shared<AdValueData>();
    return state;
}

void AdsStorage::Save() {
    if (userSettings_) userSettings_->SaveLocalSettings();
}

// Not a pure read: it deletes older entries for good and saves. New days are appended, so the
// oldest are at the front; with 10 entries and a request for 7, the first 3 are erased. A later
// request for more cannot bring them back, and a request for 0 clears the history.
std::vector<AdsEntry> AdsStorage::GetLastEntries(std::int32_t entries) {
    auto state = State();
    if (!state) return {};
    auto& list = *state->Entries;
    // A negative count is raised to 0 before the cast, as -1 would otherwise become a huge
    // unsigned number and nothing would be trimmed.
    const std::size_t keep = static_cast<std::size_t>(std::max(entries, 0));
    if (list.size() > keep) {
        list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(keep));
        Save();
    }
    return list;
}

// Gives 0 both when there is no state and when no level was stored; LevelsPlayedSinceLastAdWatched
// relies on that value.
std::int32_t AdsStorage::GetLevelForLastAdWatched() {
    auto state = State();
    return state ? state->LevelForLastAdWatched : 0;
}

// Returns a copy, so changing the result does not touch the stored values.
AdValueData AdsStorage::GetAdValueData() {
    auto state = State();
    return state ? *state->AdValueData : AdValueData{};
}

void AdsStorage::RegisterAdSeenToday() {
    auto state = State();
    if (!state) return;
    const System::DateTime today = dates_->Today();
    auto& list = *state->Entries;
    auto entry = std::find_if(list.begin(), list.end(), [&](const AdsEntry& e) { return e.Day == today; });
    // A day already marked active has its count raised. A day first seen through an ad starts at
    // 1.
    if (entry != list.end())
        ++entry->AdsWatchedThisDay;
    else
        list.push_back(AdsEntry{today, 1});
    // Overwritten on each watched ad, so just the latest level is kept. Without a progression
    // source it becomes 0, which later reads as no ad watched.
    state->LevelForLastAdWatched = progression_ ? progression_->Get() : 0;
    Save();
}

void AdsStorage::RegisterTodayAsActiveDay() {
    auto state = State();
    if (!state) return;
    const System::DateTime today = dates_->Today();
    auto& list = *state->Entries;
    // An existing entry is left as it is, so starting another attempt does not reset that day's ad
    // count.
    if (std::any_of(list.begin(), list.end(), [&](const AdsEntry& e) { return e.Day == today; })) return;
    // Stored with 0 ads so that a day played without watching still takes up one of the last
    // active days.
    list.push_back(AdsEntry{today, 0});
    Save();
}

// Keeps a running mean without storing the single values. With 2 values averaging 3, a new value
// of 6 gives (2 * 3 + 6) / 3 = 4, and the count becomes 3. The mean must be worked out before the
// count goes up.
void AdsStorage::RegisterAdValue(float value) {
    auto state = State();
    if (!state) return;
    AdValueData& data = *state->AdValueData;
    const auto count = static_cast<float>(data.LifetimeAverageAdCount);
    data.LifetimeAverageAdValue = (count * data.LifetimeAverageAdValue + value) / (count + 1);
    ++data.LifetimeAverageAdCount;
    if (value > data.MaxAdValue) data.MaxAdValue = value;
    Save();
}

// Sums over the last days with an entry, not over calendar days, so gaps in play are skipped. The
// call also cuts the stored history down to that many entries.
std::int32_t AdsWatchedLastActiveDays::Calculate(std::int32_t days) {
    std::int32_t sum = 0;
    for (const AdsEntry& entry : storage_->GetLastEntries(days))
        sum += entry.AdsWatchedThisDay;
    return sum;
}

std::int32_t LevelsPlayedSinceLastAdWatched::Calculate() {
    const std::int32_t last = storage_->GetLevelForLastAdWatched();
    // -1 means no ad has been recorded, which keeps it apart from 0, an ad watched at the current
    // level.
    if (last == 0) return -1;
    const std::int32_t current = progression_ ? progression_->Get() : 0;
    // Level 15 after an ad at level 12 gives 3. If progress has gone back to level 10, the result
    // is held at 0 and so is not confused with -1.
    return std::max(0, current - last);
}

JSON::Hashtable AdsTargetingParametersProvider::GetAdditionalTargetingParameters() {
    const AdValueData values = storage_->GetAdValueData();
    JSON::Hashtable parameters;
    // Covers the last 7 active days. As the calculation trims the history, each request also keeps
    // the stored list to at most 7 entries.
    parameters.Append(AdsWatchedKey, JSON::Value(adsWatched_->Calculate(7)));
    parameters.Append(LevelsKey, JSON::Value(levels_->Calculate()));
    parameters.Append(MaxEcpmKey, JSON::Value(static_cast<double>(values.MaxAdValue)));
    parameters.Append(AverageEcpmKey, JSON::Value(static_cast<double>(values.LifetimeAverageAdValue)));
    return parameters;
}

void AdsStorageObserver::Initialize() {
    // A second run would subscribe again and count each ad twice.
    if (initialized_) return;
    initialized_ = true;
    // The three event sources are optional and independent; a missing one only leaves its part of
    // the record unchanged. The handlers hold a raw pointer to this observer, so it must outlive
    // their subscriptions.
    if (rewardedVideoEvents_)
        completed_ = rewardedVideoEvents_->OnRewardedVideoCompleted().Subscribe(
            [this](const Ads::RewardedVideoEventData&) { storage_->RegisterAdSeenToday(); });
    if (levelEvents_)
        attemptStarted_ =
            levelEvents_->AttemptStarted().Subscribe([this] { storage_->RegisterTodayAsActiveDay(); });
    // Values are taken when an ad loads, whether or not it is later shown. A revenue of 0.0125 is
    // stored as 12.5. Loads with zero or negative revenue are skipped and do not pull the average
    // down.
    if (auto rewarded = mediationEvents_ ? mediationEvents_->RewardedVideoEvents() : nullptr)
        loaded_ = rewarded->Loaded().Subscribe([this](const AdsMediation::AdLoadInfo& info) {
            // Revenue is per ad; the back end compares revenue per thousand.
            if (info.Revenue > 0) storage_->RegisterAdValue(static_cast<float>(info.Revenue) * 1000.0f);
        });
}

ClientTargetingForAdsSystemComposer::ClientTargetingForAdsSystemComposer(
    std::shared_ptr<KorvaneCloud::RequestManagement::ITargetingParametersHandler> targetingParametersHandler,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle,
    std::shared_ptr<Ads::IRewardedVideoEvents> rewardedVideoEvents,
    std::shared_ptr<IAdsLevelEvents> adsLevelEvents,
    std::shared_ptr<Ads::IGameProgressionProvider> gameProgressionProvider,
    std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<AdsMediation::IAdMediationEventsFacade> mediationEvents) {
    auto dates = std::make_shared<DateTimeGetter>(std::make_shared<RuntimeTools::KorvaneDateTime>());
    // The progression source is copied here and moved into the level calculator below, so this
    // line has to come first.
    auto storage = std::make_shared<AdsStorage>(std::move(userSettings), dates, gameProgressionProvider);
    auto adsWatched = std::make_shared<AdsWatchedLastActiveDays>(storage);
    auto levels =
        std::make_shared<LevelsPlayedSinceLastAdWatched>(storage, std::move(gameProgressionProvider));
    provider_ = std::make_shared<AdsTargetingParametersProvider>(adsWatched, levels, storage);
    // The handler is given a wrapper that holds the provider weakly; provider_ stays the owner.
    if (targetingParametersHandler)
        targetingParametersHandler->RegisterTargetingParametersProvider(
            std::make_shared<WeakTargetingParametersProvider>(provider_));
    // Its subscriptions are made in Initialize, so events before boot completes are not recorded.
    observer_ = std::make_shared<AdsStorageObserver>(storage, std::move(rewardedVideoEvents),
                                                     std::move(adsLevelEvents), std::move(mediationEvents));
    if (lifeCycle)
        // Weakly: the life cycle outlives nothing here, and the observer reaches back to it through the
        // presenters' providers.
        bootCompleted_ =
            lifeCycle->BootCompleted().Subscribe([observer = std::weak_ptr<AdsStorageObserver>(observer_)] {
                // When the composer and its observer are gone, a late boot event does nothing.
                if (auto alive = observer.lock()) alive->Initialize();
            });
}

// The seven constructor types and seven parameter names are matched by position, so both lists
// must change together with the constructor. No fields are listed, as this composer offers no
// products to other systems.
void RegisterClientTargetingForAdsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.clienttargetingforads");
    assembly.Interface<IAdsLevelEvents>("KorvaneModules.ClientTargetingForAds.IAdsLevelEvents");
    assembly
        .Class<ClientTargetingForAdsSystemComposer>(
            "KorvaneModules.ClientTargetingForAds.ClientTargetingForAdsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneCloud::RequestManagement::ITargetingParametersHandler>,
                     std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents>,
                     std::shared_ptr<Ads::IRewardedVideoEvents>, std::shared_ptr<IAdsLevelEvents>,
                     std::shared_ptr<Ads::IGameProgressionProvider>, std::shared_ptr<Korvane::IUserSettings>,
                     std::shared_ptr<AdsMediation::IAdMediationEventsFacade>>(
            {.Parameters = {"targetingParametersHandler", "applicationLifeCycleEvents", "rewardedVideoEvents",
                            "adsLevelEvents", "gameProgressionProvider", "userSettings", "mediationEvents"}});
}

} // namespace KorvaneModules::ClientTargetingForAds
