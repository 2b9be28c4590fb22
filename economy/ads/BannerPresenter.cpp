/*
 * Decides whether a banner may be shown, drives the providers that show and hide it, and saves the
 * times and the placement count the rules depend on. A show first asks the requirements, which
 * read the storage's record; once the provider's routine returns, the storage notes the time.
 * Hiding records the moment the cooldown counts from, so the outcome of one banner feeds the check
 * for the next. The provider list is kept sorted by priority, and showing, hiding and requesting
 * walk it in that order.
 */
#include "economy/ads/BannerPresenter.h"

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

namespace {

// A null clock means the process clock, so callers may leave the clock out and tests can pass a
// fixed one.
System::DateTime NowOf(const std::shared_ptr<const System::IClock>& clock) {
    return clock ? clock->UtcNow() : System::Clock::Process().UtcNow();
}

// Holds whole seconds only: a time of 12:00:00.9 reads back as 12:00:00 after a restart.
constexpr const char* DateFormat = "yyyy-MM-dd HH:mm:ss";

struct StoredBannerData {
    std::string LastBannerShown;
    std::string LastBannerHidden;
    std::int32_t PlacementsShownThisSession = 0;
};

void DescribeJson(JSON::RecordBuilder<StoredBannerData>& r) {
    r.Name("KorvaneModules.Ads.BannerProviderData")
        .Field("LastBannerShown", &StoredBannerData::LastBannerShown)
        .Field("LastBannerHidden", &StoredBannerData::LastBannerHidden)
        .Field("PlacementsShownThisSession", &StoredBannerData::PlacementsShownThisSession);
}

// Unreadable text becomes the earliest possible date, which makes the last hide look long past and
// so lets the cooldown pass.
System::DateTime Parse(const std::string& text) {
    auto parsed = System::DateTime::ParseExact(text, DateFormat);
    return parsed ? *parsed : System::DateTime::MinValue;
}

void NoConfiguration() {
    Log::Debug(LogCategory::Instance(),
               [] { return "Could not get the banner configuration for the requirements."; });
}

} // namespace

// A first run saves a default record before loading, so the load below has something to read.
BannerStorage::BannerStorage(std::shared_ptr<KorvanePrefs::ILocalStorageString> store,
                             std::shared_ptr<const System::IClock> clock)
    : store_(std::move(store)), clock_(std::move(clock)) {
    KorvanePrefs::LocalStorageJSONObject<StoredBannerData> object(store_);
    if (!object.Exists())
        object.Save(StoredBannerData{Parse("").ToString(DateFormat), Parse("").ToString(DateFormat), 0});
    const StoredBannerData stored = object.Load();
    data_.LastBannerShown = Parse(stored.LastBannerShown);
    data_.LastBannerHidden = Parse(stored.LastBannerHidden);
    // Drops the count saved by the previous run, since it covers one session only.
    data_.PlacementsShownThisSession = 0;
}

void BannerStorage::Save() {
    KorvanePrefs::LocalStorageJSONObject<StoredBannerData>(store_).Save(
        StoredBannerData{data_.LastBannerShown.ToString(DateFormat),
                         data_.LastBannerHidden.ToString(DateFormat), data_.PlacementsShownThisSession});
}

void BannerStorage::RegisterBannerShown() {
    data_.LastBannerShown = NowOf(clock_);
    Save();
}

// Starts the cooldown: BannerCooldownRequirement measures from this time.
void BannerStorage::RegisterBannerHidden() {
    data_.LastBannerHidden = NowOf(clock_);
    Save();
}

void BannerStorage::IncreasePlacementShown() {
    ++data_.PlacementsShownThisSession;
    Save();
}

// Without a configuration the answer is no. With a cooldown of 30, a banner hidden 29 seconds ago
// blocks and one hidden 30 seconds ago passes. If the clock is set back, the difference is
// negative and blocks until time catches up.
bool BannerCooldownRequirement::RequirementIsMet(const BannerProviderData& data) {
    auto config = configuration_ ? configuration_->GetBannerConfig() : nullptr;
    if (!config) {
        NoConfiguration();
        return false;
    }
    return (NowOf(clock_) - data.LastBannerHidden).TotalSeconds() >= config->CooldownInSeconds;
}

// With no provider to ask, the player counts as not paying and banners stay allowed.
bool BannerNotPayingUserRequirement::RequirementIsMet(const BannerProviderData&) {
    return !payingUser_ || !payingUser_->IsPayingUser();
}

// The comparison is strict and the count includes the current placement if that was registered
// first: with 2 to skip, counts 0 to 2 block and the third placement passes.
bool BannerSkipPlacementRequirement::RequirementIsMet(const BannerProviderData& data) {
    auto config = configuration_ ? configuration_->GetBannerConfig() : nullptr;
    if (!config) {
        NoConfiguration();
        return false;
    }
    return data.PlacementsShownThisSession > config->PlacementsToSkipBeforeFirstAd;
}

// Stops at the first rule that fails and logs its name, so the order of registration decides which
// one is reported. An empty list passes.
bool BannerRequirements::AreMet() {
    const BannerProviderData& data = storage_->GetData();
    for (const auto& requirement : requirements_)
        if (!requirement->RequirementIsMet(data)) {
            Log::Debug(LogCategory::Instance(),
                       [&] { return "Requirement not met: " + requirement->Name(); });
            return false;
        }
    return true;
}

// Duplicates are found by pointer, not by name, and throw before the list changes. The stable sort
// keeps registration order among equals: priorities 5, 10, 5 end up as 10, the first 5, the second
// 5.
void BannerPresenter::RegisterProvider(const std::shared_ptr<IBannerProvider>& provider) {
    if (std::find(providers_.begin(), providers_.end(), provider) != providers_.end())
        throw std::logic_error("Provider " + provider->AdProviderDisplayName() + " already registered");
    providers_.push_back(provider);
    std::stable_sort(providers_.begin(), providers_.end(),
                     [](const auto& a, const auto& b) { return a->Priority() > b->Priority(); });
}

void BannerPresenter::RequestBanner() {
    for (const auto& provider : providers_) {
        if (!provider->AreBannersEnabled()) continue;
        provider->RequestBanner();
        Log::Debug(LogCategory::Instance(),
                   [&] { return "Requesting banner from '" + provider->AdProviderDisplayName() + "'"; });
    }
}

// Ends silently when a rule fails, with no event raised and nothing stored. The location is taken
// by value because it has to live as long as the routine.
Fibers::Routine BannerPresenter::ShowBanner(std::string location) {
    if (!requirements_->AreMet()) co_return;
    // A copy, because the routine pauses inside the loop; a provider registered meanwhile would
    // otherwise invalidate the iteration.
    const auto providers = providers_;
    for (const auto& provider : providers) {
        if (!provider->IsBannerAvailable()) {
            Log::Info(LogCategory::Instance(), [] { return "banners not available."; });
            continue;
        }
        if (!provider->AreBannersEnabled()) {
            Log::Info(LogCategory::Instance(), [] { return "banners are disabled."; });
            continue;
        }
        if (view_) view_->CreateBannerView();
        provider->RequestBanner();
        const std::string name = provider->AdProviderDisplayName();
        // Location and name are captured by value as the callback may run after this step is over,
        // but this is a bare pointer, so the presenter has to outlive the callback.
        co_yield provider->ShowBanner([this, location, name](const BannerParameters& p) {
            impression_.Raise(BannerEventData{location, name, p.uniqueIdentifier});
        });
        // Runs only once the provider's routine has finished, so IsBannerActive still answers
        // false while a first show is under way.
        storage_->RegisterBannerShown();
        isBannerActive_ = true;
        Log::Info(LogCategory::Instance(), [] { return "Showing banner."; });
    }
}

// Only the first active provider in priority order is hidden. If none is active, nothing is
// recorded and the cooldown does not restart.
void BannerPresenter::HideBanner(const std::string& location) {
    for (const auto& provider : providers_) {
        if (!provider->IsBannerActive()) continue;
        const std::string name = provider->AdProviderDisplayName();
        provider->HideBanner([this, location, name](const BannerParameters& p) {
            hidden_.Raise(BannerEventData{location, name, p.uniqueIdentifier});
        });
        if (view_) view_->HideBannerView();
        storage_->RegisterBannerHidden();
        isBannerActive_ = false;
        return;
    }
}

void BannerPresenter::DestroyBanner() {
    for (const auto& provider : providers_)
        if (provider->IsBannerActive()) provider->DestroyBanner();
}

} // namespace KorvaneModules::Ads
