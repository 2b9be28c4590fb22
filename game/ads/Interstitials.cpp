/*
 * Decides when the game loads and shows an interstitial, and what may hold one back.
 * InterstitialRunner hooks into screen changes: entering a level from the main flow requests an
 * ad, and going back shows one if the last level result fits the configured condition. Separately,
 * a saved count of level results and a grace period after rewarded videos are registered with the
 * presenter as requirements. InterstitialsSystemComposer builds these objects around one shared
 * configuration getter and ties them to the level, interstitial and rewarded video events.
 */
#include "game/ads/Interstitials.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "core/fullscreen/IFullScreenManager.h"
#include "core/signed_prefs/LocalStorageJSONObject.h"
#include "core/signed_prefs/PlayerPrefsSignedString.h"
#include "economy/ads/RewardedVideoAds.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/timers/TimeTracker.h"
#include "game/gameboard_screen/IGameboardScreen.h"
#include "game/main_flow/IMainFlow.h"
#include "levels/abstractions/LevelSession.h"

namespace Client::Ads {

using namespace KorvaneModules;
using KorvaneModules::PuzzleGames::GameCore::ChangeInfo;
using KorvaneModules::PuzzleGames::GameCore::Hook;
using KorvaneModules::PuzzleGames::GameCore::IFullScreenOwner;

bool AreInterstitialsActiveQuery::AreInterstitialsActive() {
    // Active means that the provider returns some interstitial config. A null provider counts as
    // inactive, which stops the runner from both requesting and showing.
    return configuration_ && configuration_->GetActiveInterstitialConfig() != nullptr;
}

bool DisplayConditionHolds(const InterstitialConfig* config,
                           const LevelAbstractions::ILevelSessionData* result) {
    // Tested before the condition, so even ShowAlways needs a final result: leaving a level that
    // produced none brings up no ad.
    if (!result) return false;
    // With no config the condition is ShowOnWin: a completed level gives true, a lost one false.
    const InterstitialDisplayCondition condition =
        config ? config->InterstitialDisplayCondition : InterstitialDisplayCondition::ShowOnWin;
    switch (condition) {
    case InterstitialDisplayCondition::ShowOnWin:
        return result->CompletedLevel();
    case InterstitialDisplayCondition::ShowOnLose:
        return !result->CompletedLevel();
    case InterstitialDisplayCondition::ShowAlways:
        return true;
    }
    return false; // a condition of no known meaning never holds
}

InterstitialRunner::InterstitialRunner(
    std::shared_ptr<KorvaneModules::Ads::IInterstitialPresenter> presenter,
    std::shared_ptr<PuzzleGames::GameCore::IFullScreenManager> fullScreenManager,
    std::shared_ptr<InterstitialConfigGetter> config,
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<IAreInterstitialsActiveQuery> active,
    std::shared_ptr<KorvaneModules::Ads::IAdsAnalyticsFacade> analytics, ScreenTest isGameScreen)
    : presenter_(std::move(presenter)), fullScreenManager_(std::move(fullScreenManager)),
      config_(std::move(config)), active_(std::move(active)), analytics_(std::move(analytics)),
      isGameScreen_(std::move(isGameScreen)) {
    // An empty test is replaced here, so OnPreChange can call isGameScreen_ without checking it.
    // The dynamic_cast also answers false for a null owner.
    if (!isGameScreen_)
        isGameScreen_ = [](const IFullScreenOwner* owner) {
            return dynamic_cast<const BrisevaleGameboardGameCore::IGameboardScreen*>(owner) != nullptr;
        };
    // From here on the manager has a hook into this object, which is why the destructor has to
    // unregister it.
    if (fullScreenManager_)
        fullScreenManager_->PreChange().Register(Hook<ChangeInfo>(this, &InterstitialRunner::OnPreChange));
    if (levelSessionEvents) {
        // A new attempt clears the old result. Win a level, start another and leave it before its
        // final result: lastFinalResult_ is null, so the earlier win cannot trigger an ad.
        attemptStarted_ =
            levelSessionEvents->AddAttemptStarted([this](const auto&) { lastFinalResult_.reset(); });
        finalResult_ =
            levelSessionEvents->AddFinalResult([this](const auto& result) { lastFinalResult_ = result; });
    }
}

InterstitialRunner::~InterstitialRunner() {
    // Names the same object and method as the hook registered in the constructor, so that the
    // manager is not left calling into a destroyed runner.
    if (fullScreenManager_)
        fullScreenManager_->PreChange().Unregister(Hook<ChangeInfo>(this, &InterstitialRunner::OnPreChange));
}

// Acts on two directions only: main flow to game screen requests an ad, game screen to main flow
// may show one. Other changes end without touching the presenter. `change` is taken by value, so
// the coroutine frame keeps its own copy while the routine is suspended.
Fibers::Routine InterstitialRunner::OnPreChange(ChangeInfo change) {
    // Asked at each change rather than once, so a configuration that becomes active or inactive
    // during play takes effect at the next screen change.
    if (!active_ || !active_->AreInterstitialsActive() || !presenter_) co_return;
    const IFullScreenOwner* previous = change.PreviousOwner().get();
    const IFullScreenOwner* next = change.NextOwner().get();
    auto isMainFlow = [](const IFullScreenOwner* owner) {
        return dynamic_cast<const Client::MainFlow::IMainFlow*>(owner) != nullptr;
    };
    // Requesting on entry leaves the length of the level for loading, before the way back may show
    // the ad.
    if (isGameScreen_(next) && isMainFlow(previous)) {
        presenter_->RequestInterstitial();
        co_return;
    }
    if (!isMainFlow(next) || !isGameScreen_(previous)) co_return;
    std::shared_ptr<InterstitialConfig> config = config_ ? config_->Get() : nullptr;
    // Exits here when, for example, the condition is ShowOnLose and the level was won. The local
    // shared_ptr keeps the config alive behind the raw pointer.
    if (!DisplayConditionHolds(config.get(), lastFinalResult_.get())) co_return;
    // Logged before ShowInterstitial, so the event records that this method's conditions held, not
    // that an ad was seen.
    if (analytics_) analytics_->LogAdConditionsMetToDisplay("LevelEnd");
    co_yield presenter_->ShowInterstitial();
}

// The field name is part of the saved format: a count stored under "levels" is read back through
// this mapping.
void DescribeJson(JSON::RecordBuilder<LevelsSinceLastInterstitialData>& r) {
    r.Name("Client.Ads.Interstitials.LevelsSinceLastInterstitial.Data")
        .Field("levels", &LevelsSinceLastInterstitialData::Levels);
}

// Takes up the count saved by an earlier session. With a null store the count starts at 0 and
// lives in memory only.
LevelsSinceLastInterstitial::LevelsSinceLastInterstitial(
    std::shared_ptr<KorvanePrefs::ILocalStorageString> store)
    : store_(std::move(store)) {
    if (store_) data_ = KorvanePrefs::LocalStorageJSONObject<LevelsSinceLastInterstitialData>(store_).Load();
}

// Saves at each step, so the count does not depend on a save at shutdown.
void LevelsSinceLastInterstitial::Increment() {
    ++data_.Levels;
    Save();
}

void LevelsSinceLastInterstitial::Reset() {
    data_.Levels = 0;
    Save();
}

void LevelsSinceLastInterstitial::Save() {
    if (store_) KorvanePrefs::LocalStorageJSONObject<LevelsSinceLastInterstitialData>(store_).Save(data_);
}

// The limit is a minimum: with LevelLimitation 3, a count of 2 blocks the ad and 3 allows it.
// levels_ is not checked for null, so it must be set whenever a limit is configured.
bool LevelLimitationInterstitialRequirement::RequirementIsMet(
    const KorvaneModules::Ads::InterstitialProviderManagerData&) {
    std::shared_ptr<InterstitialConfig> config = config_ ? config_->Get() : nullptr;
    // No config or a limit of 0 switches the rule off without looking at the count.
    if (!config || config->LevelLimitation == 0) return true;
    return levels_->Get() >= config->LevelLimitation;
}

InterstitialsGracePeriod::InterstitialsGracePeriod(std::shared_ptr<InterstitialConfigGetter> config,
                                                   std::shared_ptr<TimeTracking::ITimeTracker> timeTracker)
    : config_(std::move(config)), timeTracker_(std::move(timeTracker)) {
    if (!timeTracker_) return;
    // A timer already known to the tracker means a grace period is still running, so the flag
    // starts true. Without a tracker it stays false and blocks nothing.
    active_ = timeTracker_->HasTimer(TIMER_KEY);
    expired_ =
        timeTracker_->SubscribeTimerExpired([this](const std::shared_ptr<TimeTracking::ITimer>& timer) {
            // The event carries the timer that ran out; the key tells this one from others on the
            // same tracker.
            if (timer && timer->GetIdentifier() == TIMER_KEY) active_ = false;
        });
}

// With GracePeriod 60 a timer of 60 is added and IsInGracePeriod() is true until it expires. A
// value of 0 or below, a missing config or a missing tracker adds no timer and leaves the flag as
// it was.
void InterstitialsGracePeriod::StartGracePeriod() {
    std::shared_ptr<InterstitialConfig> config = config_ ? config_->Get() : nullptr;
    if (!config || config->GracePeriod <= 0 || !timeTracker_) return;
    timeTracker_->AddTimer(TIMER_KEY, config->GracePeriod);
    active_ = true;
}

InterstitialsSystemComposer::InterstitialsSystemComposer(
    std::shared_ptr<KorvaneModules::Ads::IInterstitialPresenter> interstitialPresenter,
    std::shared_ptr<PuzzleGames::GameCore::IFullScreenManager> fullScreenManager,
    std::shared_ptr<KorvaneModules::Ads::IAdConfigurationProvider> adConfigurationProvider,
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<KorvaneModules::Ads::IInterstitialEvents> interstitialEvents,
    std::shared_ptr<TimeTracking::ITimeTracker> timeTracker,
    std::shared_ptr<KorvaneModules::Ads::IRewardedVideoEvents> rewardedVideoEvents,
    std::shared_ptr<KorvaneModules::Ads::IAdsAnalyticsFacade> adsAnalyticsFacade,
    std::shared_ptr<KorvanePrefs::ILocalStorageString> levelCounterStore,
    InterstitialRunner::ScreenTest isGameScreen) {
    auto config = configurationGetterFactory
                      ? configurationGetterFactory->GetConfiguration<InterstitialConfig>()
                      : nullptr;
    areInterstitialsActiveQuery =
        std::make_shared<AreInterstitialsActiveQuery>(std::move(adConfigurationProvider));
    interstitialRunner = std::make_shared<InterstitialRunner>(
        interstitialPresenter, std::move(fullScreenManager), config, levelSessionEvents,
        areInterstitialsActiveQuery, std::move(adsAnalyticsFacade), std::move(isGameScreen));
    levels_ = std::make_shared<LevelsSinceLastInterstitial>(
        levelCounterStore
            ? std::move(levelCounterStore)
            : std::make_shared<KorvanePrefs::PlayerPrefsSignedString>("Ads", "LevelsSinceLastInterstitial"));
    // The callback holds its own reference to the counter, not to the composer. With a limit of 3
    // and a count of 2, the result of the level just played lifts the count to 3, so that level
    // can already be followed by an ad.
    if (levelSessionEvents)
        levelResult_ =
            levelSessionEvents->AddFinalResult([levels = levels_](const auto&) { levels->Increment(); });
    // Only completion sets the count back; a request that leads to no completed ad leaves it
    // standing.
    if (interstitialEvents)
        interstitialCompleted_ = interstitialEvents->OnInterstitialCompleted().Subscribe(
            [levels = levels_](const KorvaneModules::Ads::InterstitialEventData&) { levels->Reset(); });
    // Reads the same counter that the two callbacks change, so a reset counts from the next check
    // on.
    if (interstitialPresenter)
        interstitialPresenter->RegisterRequirement(
            std::make_shared<LevelLimitationInterstitialRequirement>(config, levels_));
    gracePeriod_ = std::make_shared<InterstitialsGracePeriod>(config, std::move(timeTracker));
    if (interstitialPresenter)
        interstitialPresenter->RegisterRequirement(
            std::make_shared<InterstitialGracePeriodRequirement>(gracePeriod_));
    if (rewardedVideoEvents)
        rewardedCompleted_ = rewardedVideoEvents->OnRewardedVideoCompleted().Subscribe(
            [gracePeriod = gracePeriod_](const KorvaneModules::Ads::RewardedVideoEventData&) {
                gracePeriod->StartGracePeriod();
            });
}

void RegisterInterstitialsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    game.Interface<IAreInterstitialsActiveQuery>("Client.Ads.Interstitials.IAreInterstitialsActiveQuery");
    // The constructor's last two parameters are not registered. Left at their null defaults, they
    // select the signed preference as the counter's store and the gameboard as the level screen.
    game.Class<InterstitialsSystemComposer>("Client.Ads.Interstitials.InterstitialsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::Ads::IInterstitialPresenter>,
                     std::shared_ptr<PuzzleGames::GameCore::IFullScreenManager>,
                     std::shared_ptr<KorvaneModules::Ads::IAdConfigurationProvider>,
                     std::shared_ptr<Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<LevelAbstractions::ILevelSessionEvents>,
                     std::shared_ptr<KorvaneModules::Ads::IInterstitialEvents>,
                     std::shared_ptr<TimeTracking::ITimeTracker>,
                     std::shared_ptr<KorvaneModules::Ads::IRewardedVideoEvents>,
                     std::shared_ptr<KorvaneModules::Ads::IAdsAnalyticsFacade>>(
            {.Parameters = {"interstitialPresenter", "fullScreenManager", "adConfigurationProvider",
                            "configurationGetterFactory", "levelSessionEvents", "interstitialEvents",
                            "timeTracker", "rewardedVideoEvents", "adsAnalyticsFacade"}})
        .Field("areInterstitialsActiveQuery", &InterstitialsSystemComposer::areInterstitialsActiveQuery);
}

} // namespace Client::Ads
