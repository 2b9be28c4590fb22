/*
 * Chooses, for each ad format, the last listed entry whose selection rule the player meets, and
 * keeps that choice until something asks for a new one. Configuration updates, progression
 * changes, boot completion and the install-time timer all reach ActiveAdConfiguration::Resolve
 * through RequirementNeedsResolveEvent. Resolve refreshes the resolver's cached values first, then
 * tests the entries against them, and signals only when a name or rule id differs. The install age
 * comes from a stamp in the persisted settings, which Initialize writes; without a stamp the age
 * is 0. A null collaborator is treated as absent input, not as an error.
 */
#include "economy/ads/ActiveAdConfiguration.h"

#include "base/logging/Log.h"
#include "economy/ads/AdsPersistableState.h"
#include "economy/ads/LogCategory.h"
#include "economy/ads/RewardedVideoAds.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "foundation/timers/TimeTracker.h"
#include "platform/system/Clock.h"
#include "platform/system/DateTime.h"
#include "services/analytics/InstallTime.h"
#include "services/user_settings/UserSettingsGetters.h"

#include <algorithm>
#include <limits>

namespace KorvaneModules::Ads {

using KorvaneLogging::Log;

namespace {

// An injected clock wins, so callers can control time; without one the process clock is read.
System::DateTime Now(const std::shared_ptr<const System::IClock>& clock) {
    return clock ? clock->UtcNow() : System::Clock::Process().UtcNow();
}

// The first rule with the id wins, so a later duplicate is not reached. Both ids are optional, and
// an entry without an id matches a rule without one. The pointer refers into config's own list and
// is valid only while that list is unchanged.
const Configuration::ConfigurationSelectionRule* FindRule(const Configuration::AdConfiguration& config,
                                                          const std::optional<std::string>& ruleId) {
    if (!config.ConfigurationSelectionRules) return nullptr;
    for (const auto& rule : *config.ConfigurationSelectionRules)
        if (rule.RuleId == ruleId) return &rule;
    return nullptr;
}

// Entries whose rule is not listed, or has no requirements, are passed over, so a list made up of
// them gives the same maximum as an empty list. Required levels of 12, 5 and 30 give 5. The rule's
// And/Or type and its install-time part are ignored.
template <class T>
std::int32_t LowestLevel(const Configuration::AdConfiguration& config,
                         const std::optional<std::vector<T>>& list) {
    std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
    if (!list) return lowest;
    for (const T& entry : *list) {
        const auto* rule = FindRule(config, entry.RuleId);
        if (rule && rule->RequirementsConfiguration)
            lowest = std::min(lowest, rule->RequirementsConfiguration->LevelRequired);
    }
    return lowest;
}

// A null entry and an entry without a rule id both give none, so the two compare equal in Resolve.
template <class T> std::optional<std::string> RuleIdOf(const std::shared_ptr<const T>& entry) {
    return entry ? entry->RuleId : std::nullopt;
}

} // namespace

InstallTimeForAds::InstallTimeForAds(
    std::shared_ptr<Analytics::IInstallTime> installTime,
    std::shared_ptr<Korvane::IUserSettingsGetter<AdsPersistableState>> settings,
    std::shared_ptr<Korvane::IUserSettings> userSettings, std::shared_ptr<const System::IClock> clock)
    : installTime_(std::move(installTime)), settings_(std::move(settings)),
      userSettings_(std::move(userSettings)), clock_(std::move(clock)) {}

// A stamp that is already there is kept, so repeated calls change nothing and the age goes on
// counting from the first one.
void InstallTimeForAds::Initialize() {
    std::shared_ptr<AdsPersistableState> state = settings_ ? settings_->Get() : nullptr;
    if (!state || (state->PersistedInstallTime && !state->PersistedInstallTime->empty())) return;
    const std::int32_t seconds = installTime_ ? installTime_->GetSecondsSinceFirstInstall() : 0;
    // Counts back from now: at 12:00:00 with 3600 seconds since the install, the stamp is
    // 11:00:00. Without an install-time source the stamp is the present moment.
    state->PersistedInstallTime = (Now(clock_) - System::TimeSpan::FromSeconds(seconds))
                                      .ToString(AdsPersistableState::DATE_TIME_FORMAT);
    // The stamp was written into the state object in place, so a save is requested straight away.
    if (userSettings_) userSettings_->SaveLocalSettings();
}

std::int32_t InstallTimeForAds::GetSecondsSinceFirstInstall() {
    std::shared_ptr<AdsPersistableState> state = settings_ ? settings_->Get() : nullptr;
    // Without a stamp the age is 0, which fails any rule asking for at least one second.
    if (!state || !state->PersistedInstallTime) return 0;
    auto installed =
        System::DateTime::ParseExact(*state->PersistedInstallTime, AdsPersistableState::DATE_TIME_FORMAT);
    // A stamp that does not parse is logged and counted as age 0, so rules that need an age hold
    // back instead of passing by accident.
    if (!installed) {
        Log::Error(LogCategory::Instance(), [&] {
            return "Unreadable install time for ads: \"" + *state->PersistedInstallTime + "\"";
        });
        return 0;
    }
    // Ticks divide toward zero: a clock set before the install time reads negative.
    const std::int64_t seconds = (Now(clock_) - *installed).Ticks() / System::TimeSpan::TicksPerSecond;
    // Clamped before narrowing: a gap of more than about 68 years stops at the 32-bit limit
    // instead of wrapping to the other sign.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        seconds, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Both values are taken together so that every entry tested in one resolve sees the same snapshot.
// A missing source gives 0, which meets a threshold of 0, whereas the initial -1 does not.
void RequirementsConfigurationResolver::UpdateData() {
    cachedInstallTime_ = installTime_ ? installTime_->GetSecondsSinceFirstInstall() : 0;
    cachedGameProgression_ = progression_ ? progression_->Get() : 0;
}

// Both thresholds are inclusive. For a rule asking for level 10 and 3600 seconds, a player at
// level 12 after 600 seconds fails And but passes Or. With Or, a threshold of 0 is met by any
// cached value from 0 up, so the other threshold then no longer matters.
bool RequirementsConfigurationResolver::MeetsRequirement(
    const Configuration::RequirementsConfiguration& requirements) {
    const bool installed = cachedInstallTime_ >= requirements.MinimumSecondsBeforeFirstAd;
    const bool level = cachedGameProgression_ >= requirements.LevelRequired;
    switch (requirements.RequirementsType) {
    case Configuration::RequirementsType::And:
        return installed && level;
    case Configuration::RequirementsType::Or:
        return installed || level;
    }
    return false; // a rule type of no known meaning is not met
}

InstallTimeRequirementUpdate::InstallTimeRequirementUpdate(
    std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<Configuration::AdConfiguration>> config,
    std::shared_ptr<IInstallTimeForAds> installTime,
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> repository,
    std::shared_ptr<TimeTracking::ITimeTracker> timeTracker)
    : config_(std::move(config)), installTime_(std::move(installTime)), timeTracker_(std::move(timeTracker)) {
    // Covers a configuration that is loaded already; one that arrives later is handled by the
    // subscription below.
    Schedule();
    if (repository) updated_ = repository->ConfigurationUpdated().Subscribe([this] { Schedule(); });
    if (timeTracker_)
        expired_ =
            timeTracker_->SubscribeTimerExpired([this](const std::shared_ptr<TimeTracking::ITimer>& timer) {
                // The expiry event can carry other timers too, so they are told apart by key.
                if (!timer || timer->GetIdentifier() != TIMER_KEY) return;
                needsUpdate_.Raise();
                // Looks for a threshold still ahead. When there is none, no timer is added, and
                // the next look comes with a configuration update.
                Schedule();
            });
}

void InstallTimeRequirementUpdate::Schedule() {
    std::shared_ptr<Configuration::AdConfiguration> config = config_ ? config_->Get() : nullptr;
    if (!config || !config->ConfigurationSelectionRules || config->ConfigurationSelectionRules->empty())
        return;
    // Widened to 64 bits because the age can be negative: a threshold of 2147483647 less an age of
    // -5 does not fit in 32 bits.
    const std::int64_t seconds = installTime_ ? installTime_->GetSecondsSinceFirstInstall() : 0;
    std::int64_t remaining = -1;
    // Each rule still ahead overwrites the previous result. At age 100 with thresholds 50, 3600
    // and 600, the first is skipped as passed, the second gives 3500 and the third replaces it
    // with 500, so the timer is set to 501 seconds. A result of -1 means nothing is ahead.
    for (const auto& rule : *config->ConfigurationSelectionRules) {
        if (!rule.RequirementsConfiguration) continue;
        const std::int64_t threshold = rule.RequirementsConfiguration->MinimumSecondsBeforeFirstAd;
        if (threshold >= 1 && threshold - seconds >= 1) remaining = threshold - seconds;
    }
    // The extra second allows for ages being cut to whole seconds, and the cap keeps the sum
    // within the timer's 32-bit argument.
    if (remaining > 0 && timeTracker_)
        timeTracker_->AddTimer(TIMER_KEY, static_cast<std::int32_t>(std::min<std::int64_t>(
                                              remaining + 1, std::numeric_limits<std::int32_t>::max())));
}

RequirementNeedsResolveEvent::RequirementNeedsResolveEvent(
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> repository,
    std::shared_ptr<IGameProgressionProvider> progression,
    std::shared_ptr<IInstallTimeRequirementUpdate> installTimeUpdate,
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle) {
    // One handler serves all the sources, so listeners cannot tell which one fired. Triggers are
    // not merged: two in a row raise the event twice.
    auto raise = [this] { needsResolve_.Raise(); };
    if (repository) configuration_ = repository->ConfigurationUpdated().Subscribe(raise);
    if (progression) progression_ = progression->OnGameProgressionChanged().Subscribe(raise);
    if (installTimeUpdate)
        installTime_ = installTimeUpdate->RequirementWithInstallTimeNeedsUpdate().Subscribe(raise);
    if (lifeCycle) boot_ = lifeCycle->BootCompleted().Subscribe(raise);
}

// Only subscribes. Until the first event or a direct Resolve call, the getters return none or
// null.
ActiveAdConfiguration::ActiveAdConfiguration(
    std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<Configuration::AdConfiguration>> config,
    std::shared_ptr<IRequirementsConfigurationResolver> resolver,
    std::shared_ptr<IRequirementNeedsResolveEvent> resolveEvent)
    : config_(std::move(config)), resolver_(std::move(resolver)) {
    if (resolveEvent) resolve_ = resolveEvent->OnRequirementsNeedsResolve().Subscribe([this] { Resolve(); });
}

bool ActiveAdConfiguration::IsRuleMet(const Configuration::AdConfiguration& config,
                                      const std::optional<std::string>& ruleId) {
    const auto* rule = FindRule(config, ruleId);
    if (!rule) return false; // an entry whose rule is not listed is never met
    // A rule without requirements asks for nothing.
    if (!rule->RequirementsConfiguration) return true;
    // Without a resolver, only rules that have no requirements can be met.
    return resolver_ && resolver_->MeetsRequirement(*rule->RequirementsConfiguration);
}

// A copy: the entry as the module stood at this resolve, whatever is later done to the module.
template <class T>
std::shared_ptr<const T>
ActiveAdConfiguration::LastMet(const std::shared_ptr<Configuration::AdConfiguration>& config,
                               const std::optional<std::vector<T>>& list) {
    if (!list) return nullptr;
    // Walks from the back, so list order is priority and the last entry met wins. With entries for
    // levels 1, 10 and 50 and a player at level 20, the third fails, the second is chosen and the
    // first is not tested.
    for (auto entry = list->rbegin(); entry != list->rend(); ++entry)
        if (IsRuleMet(*config, entry->RuleId)) return std::make_shared<const T>(*entry);
    return nullptr;
}

void ActiveAdConfiguration::Resolve() {
    // The old ids are copied before anything is overwritten, for the comparison at the end.
    const auto name = name_;
    const auto interstitialRule = RuleIdOf(interstitial_);
    const auto bannerRule = RuleIdOf(banner_);
    const auto rewardedRule = RuleIdOf(rewardedVideo_);
    // Has to precede the LastMet calls, which would otherwise judge the rules by the previous
    // snapshot.
    if (resolver_) resolver_->UpdateData();
    std::shared_ptr<Configuration::AdConfiguration> config = config_ ? config_->Get() : nullptr;
    if (!config) {
        // Not loaded yet: the configuration update that brings it resolves again.
        name_.reset();
        interstitial_.reset();
        banner_.reset();
        rewardedVideo_.reset();
        data_.reset();
    } else {
        name_ = config->ConfigName;
        interstitial_ = LastMet(config, config->InterstitialConfigurations);
        banner_ = LastMet(config, config->BannerConfiguration);
        rewardedVideo_ = LastMet(config, config->RewardedVideoConfigurations);
        // Built after the three choices because it copies their ids. The braces follow the field
        // order of ActiveConfigurationData: name, rewarded, interstitial, banner. The three rule
        // ids share one type, so a swap would still compile.
        data_ = std::make_shared<const AdsConfigData>(ComputeAdsConfigData(
            *config, {name_, RuleIdOf(rewardedVideo_), RuleIdOf(interstitial_), RuleIdOf(banner_)}));
    }
    // Compares ids, not contents: new settings under the same name and rule ids replace the stored
    // copies without a signal. It comes last so that listeners reading the getters find the new
    // choice in place.
    if (name != name_ || interstitialRule != RuleIdOf(interstitial_) || bannerRule != RuleIdOf(banner_) ||
        rewardedRule != RuleIdOf(rewardedVideo_))
        changed_.Raise();
}

std::shared_ptr<const Configuration::RewardedVideoContextConfiguration>
ActiveAdConfiguration::GetRewardedVideoContextConfigurationForName(const std::string& name) {
    std::shared_ptr<Configuration::AdConfiguration> config = config_ ? config_->Get() : nullptr;
    if (!config || !config->RewardedVideoContextConfiguration) return nullptr;
    // The first exact match is returned, and a placement without a name never matches. The pointer
    // refers to the element inside the list but shares ownership of the whole configuration, so
    // the element stays alive while the caller holds it.
    for (const auto& placement : *config->RewardedVideoContextConfiguration)
        if (placement.Name == name)
            return std::shared_ptr<const Configuration::RewardedVideoContextConfiguration>(config,
                                                                                           &placement);
    return nullptr;
}

// The unlock levels depend on the configuration alone, not on what is in force now; the active ids
// are just copied through.
AdsConfigData ComputeAdsConfigData(const Configuration::AdConfiguration& config,
                                   const ActiveConfigurationData& active) {
    AdsConfigData data;
    data.UnlockData.LevelToUnlockInterstitials = LowestLevel(config, config.InterstitialConfigurations);
    data.UnlockData.LevelToUnlockRewardedVideos = LowestLevel(config, config.RewardedVideoConfigurations);
    data.UnlockData.LevelToUnlockBanners = LowestLevel(config, config.BannerConfiguration);
    data.ActiveConfigurationData = active;
    return data;
}

namespace {
// A function-local static is built on first use, so it does not depend on the order in which
// globals are initialised.
std::weak_ptr<IActiveAdConfiguration>& InjectedConfiguration() {
    static std::weak_ptr<IActiveAdConfiguration> active;
    return active;
}
} // namespace

// The latest injection replaces the one before, and a null pointer clears it.
void ConfigurationConsoleCommands::InjectDependencies(const std::shared_ptr<IActiveAdConfiguration>& active) {
    InjectedConfiguration() = active;
}

std::string ConfigurationConsoleCommands::ConfigurationNameLine(IActiveAdConfiguration& active) {
    return "Configuration name: " + active.ActiveConfigName().value_or("");
}

// With nothing active, the rewarded line ends in "--- (0 placements)". An entry that has no rule
// id shows the dashes as well, but with its own placement count.
std::string ConfigurationConsoleCommands::ConfigurationDetailsLine(IActiveAdConfiguration& active) {
    auto ruleOrDashes = [](const std::optional<std::string>& rule) { return rule.value_or("---"); };
    auto rewarded = active.ActiveRewardedVideoConfiguration();
    const std::size_t placements = rewarded && rewarded->RewardedVideoContextConfigurationsNames
                                       ? rewarded->RewardedVideoContextConfigurationsNames->size()
                                       : 0;
    return "Configuration details: \nRewarded Video RuleId: " + ruleOrDashes(RuleIdOf(rewarded)) + " (" +
           std::to_string(placements) + " placements)\nInterstitial RuleId: " +
           ruleOrDashes(RuleIdOf(active.ActiveInterstitialConfiguration())) +
           "\nBanner RuleId: " + ruleOrDashes(RuleIdOf(active.ActiveBannerConfiguration()));
}

void ConfigurationConsoleCommands::ShowConfiguration() {
    // The lock keeps the object alive across both log calls; if it is already gone, the command
    // prints nothing.
    std::shared_ptr<IActiveAdConfiguration> active = InjectedConfiguration().lock();
    if (!active) return;
    Log::Info(LogCategory::Instance(), [&] { return ConfigurationNameLine(*active); });
    Log::Info(LogCategory::Instance(), [&] { return ConfigurationDetailsLine(*active); });
}

} // namespace KorvaneModules::Ads
