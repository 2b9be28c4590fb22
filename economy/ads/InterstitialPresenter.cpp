/*
 * Shows one interstitial at a time from the highest ranked provider that is enabled and has an ad
 * ready, provided all registered rules pass. The storage keeps the last show's time, the totals
 * and the game progress; the rules judge that record, and a completed show updates it, which
 * closes the loop to the next check. Shows are routines: the provider reports through callbacks,
 * and the presenter turns these into impression, completed and failed signals. Fetching adds a
 * request and a bounded wait in front of the same show.
 */
#include "economy/ads/InterstitialPresenter.h"

#include "base/logging/Log.h"
#include "core/json/JsonSerializer.h"
#include "core/signed_prefs/LocalStorageJSONObject.h"
#include "economy/ads/LogCategory.h"
#include "economy/ads/PayingUser.h"
#include "economy/ads/RewardedVideoAds.h"
#include "platform/system/Clock.h"

#include <algorithm>
#include <stdexcept>

namespace KorvaneModules::Ads {

using KorvaneLogging::Log;

// Named: the banner presenter, a batch neighbour, has helpers of the same names.
namespace InterstitialPresenterHelpers {

// Falls back to the process clock when none was given.
System::DateTime NowOf(const std::shared_ptr<const System::IClock>& clock) {
    return clock ? clock->UtcNow() : System::Clock::Process().UtcNow();
}

constexpr const char* DateFormat = "yyyy-MM-dd HH:mm:ss";

// The record's date as text of our own form, so that it reads back unchanged.
struct StoredData {
    std::string LastInterstitialShown;
    std::int32_t TotalInterstitialsShown = 0;
    std::int32_t InterstitialsShownToday = 0;
    std::int32_t ProgressionLastInterstitialShown = 0;
};

void DescribeJson(JSON::RecordBuilder<StoredData>& r) {
    r.Name("KorvaneModules.Ads.InterstitialProviderManagerData")
        .Field("LastInterstitialShown", &StoredData::LastInterstitialShown)
        .Field("TotalInterstitialsShown", &StoredData::TotalInterstitialsShown)
        .Field("InterstitialsShownToday", &StoredData::InterstitialsShownToday)
        .Field("ProgressionLastInterstitialShown", &StoredData::ProgressionLastInterstitialShown);
}

// Unreadable date text leaves the record's default date in place, while the counts are still taken
// over.
InterstitialProviderManagerData FromStored(const StoredData& stored) {
    InterstitialProviderManagerData data;
    if (auto parsed = System::DateTime::ParseExact(stored.LastInterstitialShown, DateFormat))
        data.LastInterstitialShown = *parsed;
    data.TotalInterstitialsShown = stored.TotalInterstitialsShown;
    data.InterstitialsShownToday = stored.InterstitialsShownToday;
    data.ProgressionLastInterstitialShown = stored.ProgressionLastInterstitialShown;
    return data;
}

StoredData ToStored(const InterstitialProviderManagerData& data) {
    return StoredData{data.LastInterstitialShown.ToString(DateFormat), data.TotalInterstitialsShown,
                      data.InterstitialsShownToday, data.ProgressionLastInterstitialShown};
}
} // namespace InterstitialPresenterHelpers

// Writes a default record on the first run, so that the load always has one to read.
InterstitialStorage::InterstitialStorage(std::shared_ptr<KorvanePrefs::ILocalStorageString> store,
                                         std::shared_ptr<const System::IClock> clock,
                                         std::shared_ptr<IGameProgressionProvider> progression)
    : store_(std::move(store)), clock_(std::move(clock)), progression_(std::move(progression)) {
    KorvanePrefs::LocalStorageJSONObject<InterstitialPresenterHelpers::StoredData> object(store_);
    if (!object.Exists())
        object.Save(InterstitialPresenterHelpers::ToStored(InterstitialProviderManagerData()));
    data_ = InterstitialPresenterHelpers::FromStored(object.Load());
    // A count from another day must not use up today's limit. Only the copy in memory is reset;
    // the stored one changes with the next completed show.
    if (data_.LastInterstitialShown.Date() != Now().Date()) data_.InterstitialsShownToday = 0;
}

System::DateTime InterstitialStorage::Now() const {
    return InterstitialPresenterHelpers::NowOf(clock_);
}

// Called by the presenter only for a show that reports completion, so an unfinished one uses up
// neither the cooldown nor the daily limit.
void InterstitialStorage::RegisterInterstitialShown() {
    // Repeats the constructor's reset because a session can run past midnight. It has to come
    // before the date is overwritten: with 3 shown yesterday, the count goes to 0 here and to 1
    // below, not to 4.
    if (data_.LastInterstitialShown.Date() != Now().Date()) data_.InterstitialsShownToday = 0;
    data_.LastInterstitialShown = Now();
    ++data_.TotalInterstitialsShown;
    ++data_.InterstitialsShownToday;
    // Without a progression provider, 0 is stored.
    data_.ProgressionLastInterstitialShown = progression_ ? progression_->Get() : 0;
    KorvanePrefs::LocalStorageJSONObject<InterstitialPresenterHelpers::StoredData>(store_).Save(
        InterstitialPresenterHelpers::ToStored(data_));
}

// No configuration means no interstitial. With a minimum of 60 seconds, a gap of 59 fails and one
// of 60 passes.
bool InterstitialCooldownRequirement::RequirementIsMet(const InterstitialProviderManagerData& data) {
    auto config = configuration_ ? configuration_->GetActiveInterstitialConfig() : nullptr;
    if (!config) return false;
    return (InterstitialPresenterHelpers::NowOf(clock_) - data.LastInterstitialShown).TotalSeconds() >=
           config->MinimumSecondsBetweenInterstitials;
}

bool IsUnderDailyInterstitialLimitRequirement::RequirementIsMet(const InterstitialProviderManagerData& data) {
    auto config = configuration_ ? configuration_->GetActiveInterstitialConfig() : nullptr;
    // A limit below 1 switches interstitials off; it does not mean unlimited.
    if (!config || config->DailyLimit < 1) return false;
    // The count matters only if the last show was today, so an old count cannot block a new day.
    // With a limit of 3, a count of 2 passes and 3 blocks until the date changes.
    return !(data.LastInterstitialShown.Date() == InterstitialPresenterHelpers::NowOf(clock_).Date() &&
             data.InterstitialsShownToday >= config->DailyLimit);
}

// A missing provider counts as a player who does not pay.
bool InterstitialNotPayingUserRequirement::RequirementIsMet(const InterstitialProviderManagerData&) {
    return !payingUser_ || !payingUser_->IsPayingUser();
}

InterstitialPresenter::InterstitialPresenter(std::shared_ptr<IInterstitialsStorage> storage,
                                             std::shared_ptr<const System::IClock> clock,
                                             std::shared_ptr<ISessionHandler> sessionHandler)
    : storage_(std::move(storage)), clock_(std::move(clock)),
      sessionHandler_(sessionHandler ? std::move(sessionHandler) : std::make_shared<NullSessionHandler>()) {}

System::DateTime InterstitialPresenter::Now() const {
    return InterstitialPresenterHelpers::NowOf(clock_);
}

// Registering the same object twice throws and leaves the list as it was. The stable sort puts
// higher priorities first and keeps registration order among equals.
void InterstitialPresenter::Register(const std::shared_ptr<IInterstitialProvider>& provider) {
    if (std::find(providers_.begin(), providers_.end(), provider) != providers_.end())
        throw std::logic_error("Provider " + provider->AdProviderDisplayName() + " already registered");
    providers_.push_back(provider);
    std::stable_sort(providers_.begin(), providers_.end(),
                     [](const auto& a, const auto& b) { return a->Priority() > b->Priority(); });
}

bool InterstitialPresenter::IsInterstitialAvailable() {
    return std::any_of(providers_.begin(), providers_.end(),
                       [](const auto& p) { return p->IsInterstitialAvailable(); });
}

// The first provider with this display name settles the answer, even if a later one shares the
// name. An unknown name gives false.
bool InterstitialPresenter::IsInterstitialAvailableForProvider(const std::string& providerName) {
    for (const auto& provider : providers_)
        if (provider->AdProviderDisplayName() == providerName)
            return provider->AreInterstitialsEnabled() && provider->IsInterstitialAvailable();
    return false;
}

// Asks every enabled provider, not just the top one, so that a lower ranked one can step in if the
// first has nothing.
void InterstitialPresenter::RequestInterstitial() {
    for (const auto& provider : providers_)
        if (provider->AreInterstitialsEnabled()) provider->RequestInterstitial();
}

// Every rule has to pass, and the first failure ends the check. With no rules registered the
// answer is true.
bool InterstitialPresenter::InterstitialRequirementsAreMet() {
    const InterstitialProviderManagerData& data = storage_->GetData();
    for (const auto& requirement : requirements_)
        if (!requirement->RequirementIsMet(data)) return false;
    return true;
}

// Tries providers in priority order but starts one show at most: once a provider has been picked,
// a failed show does not move on to the next.
Fibers::Routine InterstitialPresenter::ShowInterstitial() {
    if (!InterstitialRequirementsAreMet()) {
        // The gap since the last one, the day's limit or a paying player: the game as set up.
        Log::Info(LogCategory::Instance(),
                  [] { return "Could not show interstitials as requirements are not met."; });
        co_return;
    }
    for (const auto& provider : providers_) {
        if (!provider->AreInterstitialsEnabled()) continue;
        // Copied out before the pause, so that the callbacks and the failure event below do not
        // need the provider again.
        const std::string name = provider->AdProviderDisplayName();
        if (!provider->IsInterstitialAvailable()) {
            Log::Info(LogCategory::Instance(),
                      [&] { return "No interstitials were available for provider " + name + "."; });
            continue;
        }
        // Has to come before the show starts, so the handler already knows about the resume event
        // an advert can cause when it closes.
        sessionHandler_->PushIgnoreNextOnResumeEventIfNoNewIntent();
        // Shared flags and not plain locals, because the provider may keep the callbacks after
        // this routine is gone, and a reference to a local would then dangle.
        auto didShow = std::make_shared<bool>(false);
        auto didComplete = std::make_shared<bool>(false);
        Log::Info(LogCategory::Instance(), [&] { return "Showing interstitial for " + name; });
        // The routine waits here until the provider's own routine ends; both flags are read only
        // after that.
        co_yield provider->ShowInterstitial(
            [this, name, didShow](const InterstitialImpressionParameters& p) {
                Log::Info(LogCategory::Instance(), [&] { return "Started interstitial for " + name; });
                impression_.Raise(InterstitialEventData{name, p.uniqueIdentifier});
                *didShow = true;
            },
            [this, name, didComplete](const InterstitialCompletedParameters& p) {
                Log::Info(LogCategory::Instance(), [&] { return "Completed interstitial for " + name; });
                // A show that calls back with didComplete false is neither stored nor announced as
                // completed.
                if (p.didComplete) {
                    // Stored before the signal goes out, so a listener that checks the rules again
                    // already sees this show counted.
                    storage_->RegisterInterstitialShown();
                    completed_.Raise(InterstitialEventData{name, p.uniqueIdentifier});
                }
                // Set whatever the outcome: a failure means a callback never came.
                *didComplete = true;
            });
        // Failure means that the start or the end was not reported. It carries no identifier,
        // since there may have been no callback to supply one.
        if (!*didShow || !*didComplete) failed_.Raise(InterstitialEventData{name, std::nullopt});
        // Leaving here also means the loop over providers_ never continues after a pause, so a
        // provider registered during the show cannot upset it.
        co_return;
    }
    sessionHandler_->PopIgnoreNextOnResumeEventIfNoNewIntent();
    // Offline or with no fill this is the game working as set up, not a fault.
    Log::Info(LogCategory::Instance(),
              [] { return "Failed showing interstitial, no provider had an interstitial available."; });
}

// Waits up to the given number of seconds for an ad, then tries to show one either way. The rules
// are checked only inside ShowInterstitial, so a request can go out even when the show is then
// refused.
Fibers::Routine InterstitialPresenter::FetchAndShowInterstitial(std::int32_t timeoutSeconds) {
    // Sent once, before the wait; the loop below only watches for the result.
    if (!IsInterstitialAvailable()) RequestInterstitial();
    // Fixed once, so the wait does not stretch with each pass. A timeout of 0 puts the deadline at
    // now or earlier and skips the wait.
    const System::DateTime deadline = Now() + System::TimeSpan::FromSeconds(timeoutSeconds);
    // Each pass yields, handing control back so the game goes on running between checks. With a
    // timeout of 5 and an ad ready after 2 seconds, the loop ends at 2.
    while (!IsInterstitialAvailable() && Now() < deadline)
        co_yield nullptr;
    // Runs after a timeout as well, so the usual log lines tell why nothing was shown.
    co_yield ShowInterstitial();
}

} // namespace KorvaneModules::Ads
