/*
 * Declares the parts that time interstitials around levels and the composer that joins them. The
 * runner listens to screen changes and level results and drives the presenter, while the two
 * requirement classes answer yes or no from state kept elsewhere: a saved level count and a grace
 * period flag. That state is shared through shared_ptr, so the event callbacks that change it and
 * the requirements that read it see the same object. Configuration is read through a getter at the
 * time of each decision instead of being stored.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Routine.h"
#include "core/fullscreen/ChangeInfo.h"
#include "core/json/Record.h"
#include "economy/ads/AdsClientConfigs.h"
#include "economy/ads/InterstitialPresenter.h"
#include "economy/ads/RewardedVideoPresenter.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace KorvaneModules::Configuration {
// Forward declarations are enough here, since these types appear only behind shared_ptr, in
// references or as template arguments; code that calls into them needs the full headers.
class IConfigurationGetterFactory;
template <class T> class IConfigGetter;
} // namespace KorvaneModules::Configuration
namespace KorvaneModules::PuzzleGames::GameCore {
class IFullScreenManager;
class IFullScreenOwner;
} // namespace KorvaneModules::PuzzleGames::GameCore
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
class ILevelSessionData;
} // namespace KorvaneModules::LevelAbstractions
namespace KorvaneModules::TimeTracking {
class ITimeTracker;
}
namespace KorvaneModules::KorvanePrefs {
class ILocalStorageString;
}
namespace KorvaneModules::Ads {
class IAdConfigurationProvider;
class IAdsAnalyticsFacade;
} // namespace KorvaneModules::Ads

// When the game asks for interstitials: one is loaded on the way from the home screen into a level
// and shown on the way back when the level's result matches "InterstitialConfig"; a minimum of levels
// between two and a grace period after a watched rewarded video join the presenter's own rules.
namespace Client::Ads {

using InterstitialConfigGetter = KorvaneModules::Configuration::IConfigGetter<InterstitialConfig>;

// Lets the runner ask for the ad configuration's answer without knowing the provider behind it.
class IAreInterstitialsActiveQuery {
public:
    virtual ~IAreInterstitialsActiveQuery() = default;
    virtual bool AreInterstitialsActive() = 0;
};

// A rule of the ad configuration has made interstitials active for this player.
class AreInterstitialsActiveQuery final : public IAreInterstitialsActiveQuery {
public:
    explicit AreInterstitialsActiveQuery(
        std::shared_ptr<KorvaneModules::Ads::IAdConfigurationProvider> configuration)
        : configuration_(std::move(configuration)) {}
    bool AreInterstitialsActive() override;

private:
    std::shared_ptr<KorvaneModules::Ads::IAdConfigurationProvider> configuration_;
};

// Whether the level's result allows an interstitial after it; no configuration reads the defaults.
bool DisplayConditionHolds(const InterstitialConfig* config,
                           const KorvaneModules::LevelAbstractions::ILevelSessionData* result);

// Keeps the last final level result between the level events and the screen change that follows,
// where the two are combined into the decision to show. A null presenter or active query makes it
// ignore screen changes.
class InterstitialRunner {
public:
    using ScreenTest = std::function<bool(const KorvaneModules::PuzzleGames::GameCore::IFullScreenOwner*)>;

    // `isGameScreen` tells a level's screen; by default the gameboard's.
    InterstitialRunner(
        std::shared_ptr<KorvaneModules::Ads::IInterstitialPresenter> presenter,
        std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::IFullScreenManager> fullScreenManager,
        std::shared_ptr<InterstitialConfigGetter> config,
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
        std::shared_ptr<IAreInterstitialsActiveQuery> active,
        std::shared_ptr<KorvaneModules::Ads::IAdsAnalyticsFacade> analytics,
        ScreenTest isGameScreen = nullptr);
    // Takes the hook back from the full screen manager.
    ~InterstitialRunner();
    // Not copyable: the registered hook and the level callbacks are bound to the address of this
    // one object.
    InterstitialRunner(const InterstitialRunner&) = delete;
    InterstitialRunner& operator=(const InterstitialRunner&) = delete;

    // Hooked to the manager's PreChange, so it sees both the owner being left and the one to come.
    Fibers::Routine OnPreChange(KorvaneModules::PuzzleGames::GameCore::ChangeInfo change);

private:
    std::shared_ptr<KorvaneModules::Ads::IInterstitialPresenter> presenter_;
    std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::IFullScreenManager> fullScreenManager_;
    std::shared_ptr<InterstitialConfigGetter> config_;
    std::shared_ptr<IAreInterstitialsActiveQuery> active_;
    std::shared_ptr<KorvaneModules::Ads::IAdsAnalyticsFacade> analytics_;
    // Not empty after construction, because the constructor puts the gameboard test in place of an
    // empty one.
    ScreenTest isGameScreen_;
    // Null before the first final result and again from the start of an attempt until its own
    // result arrives.
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionData> lastFinalResult_;
    // The callbacks behind these write to lastFinalResult_ through `this`. Declared after it, they
    // are destroyed before it.
    Engine::Subscription attemptStarted_, finalResult_;
};

// The saved record; a player with nothing stored starts from Levels 0.
struct LevelsSinceLastInterstitialData {
    std::int32_t Levels = 0;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelsSinceLastInterstitialData>& r);

// Level results since the last completed interstitial, won and lost alike ("Ads" /
// "LevelsSinceLastInterstitial").
class LevelsSinceLastInterstitial {
public:
    explicit LevelsSinceLastInterstitial(
        std::shared_ptr<KorvaneModules::KorvanePrefs::ILocalStorageString> store);
    // Answers from memory. The store is read once, in the constructor, so a change made to it
    // elsewhere is not noticed.
    std::int32_t Get() const { return data_.Levels; }
    void Increment();
    void Reset();

private:
    // Writes the whole record; does nothing without a store.
    void Save();
    std::shared_ptr<KorvaneModules::KorvanePrefs::ILocalStorageString> store_;
    LevelsSinceLastInterstitialData data_;
};

// Holds interstitials back until enough level results have come in since the last completed one.
// The limit is read from the config at each check, so a changed value applies at once.
class LevelLimitationInterstitialRequirement final : public KorvaneModules::Ads::IInterstitialRequirement {
public:
    LevelLimitationInterstitialRequirement(std::shared_ptr<InterstitialConfigGetter> config,
                                           std::shared_ptr<LevelsSinceLastInterstitial> levels)
        : config_(std::move(config)), levels_(std::move(levels)) {}
    bool RequirementIsMet(const KorvaneModules::Ads::InterstitialProviderManagerData& data) override;

private:
    std::shared_ptr<InterstitialConfigGetter> config_;
    std::shared_ptr<LevelsSinceLastInterstitial> levels_;
};

// No interstitial for "gracePeriod" seconds after a completed rewarded video; a persistent timer, so a
// restart does not skip it.
class InterstitialsGracePeriod {
public:
    // Serves both to find a running timer at startup and to recognise its expiry. If it changed, a
    // timer kept under the old key would no longer be found and its grace period would be cut
    // short.
    static constexpr const char* TIMER_KEY = "InterstitialsGracePeriod";

    InterstitialsGracePeriod(std::shared_ptr<InterstitialConfigGetter> config,
                             std::shared_ptr<KorvaneModules::TimeTracking::ITimeTracker> timeTracker);
    // Reads the cached flag, not the tracker: it turns false when the expiry event arrives.
    bool IsInGracePeriod() const { return active_; }
    void StartGracePeriod();

private:
    std::shared_ptr<InterstitialConfigGetter> config_;
    std::shared_ptr<KorvaneModules::TimeTracking::ITimeTracker> timeTracker_;
    // Follows the timer: set from HasTimer in the constructor, true after StartGracePeriod adds
    // one, false once it expires.
    bool active_ = false;
    // Its callback writes active_ through `this`, so the subscription must not outlive this
    // object.
    Engine::Subscription expired_;
};

// Turns the grace period flag into a yes or no for the presenter. The object passed in must not be
// null, as it is used unchecked.
class InterstitialGracePeriodRequirement final : public KorvaneModules::Ads::IInterstitialRequirement {
public:
    explicit InterstitialGracePeriodRequirement(std::shared_ptr<InterstitialsGracePeriod> gracePeriod)
        : gracePeriod_(std::move(gracePeriod)) {}
    bool RequirementIsMet(const KorvaneModules::Ads::InterstitialProviderManagerData&) override {
        return !gracePeriod_->IsInGracePeriod();
    }

private:
    std::shared_ptr<InterstitialsGracePeriod> gracePeriod_;
};

// Does its wiring in the constructor; afterwards it only holds the parts together. The last two
// parameters let a caller supply another counter store or screen test.
class InterstitialsSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    InterstitialsSystemComposer(
        std::shared_ptr<KorvaneModules::Ads::IInterstitialPresenter> interstitialPresenter,
        std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::IFullScreenManager> fullScreenManager,
        std::shared_ptr<KorvaneModules::Ads::IAdConfigurationProvider> adConfigurationProvider,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory,
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
        std::shared_ptr<KorvaneModules::Ads::IInterstitialEvents> interstitialEvents,
        std::shared_ptr<KorvaneModules::TimeTracking::ITimeTracker> timeTracker,
        std::shared_ptr<KorvaneModules::Ads::IRewardedVideoEvents> rewardedVideoEvents,
        std::shared_ptr<KorvaneModules::Ads::IAdsAnalyticsFacade> adsAnalyticsFacade,
        std::shared_ptr<KorvaneModules::KorvanePrefs::ILocalStorageString> levelCounterStore = nullptr,
        InterstitialRunner::ScreenTest isGameScreen = nullptr);

    // Public because the type registration exposes this field by name. The runner asks the same
    // object.
    std::shared_ptr<IAreInterstitialsActiveQuery> areInterstitialsActiveQuery;
    std::shared_ptr<InterstitialRunner> interstitialRunner;

private:
    // Shared with the requirements and event callbacks, so the count and the flag have one source
    // each.
    std::shared_ptr<LevelsSinceLastInterstitial> levels_;
    std::shared_ptr<InterstitialsGracePeriod> gracePeriod_;
    // Held for as long as the composer lives, since these keep the counting, the reset and the
    // grace period connected to their events.
    Engine::Subscription levelResult_, interstitialCompleted_, rewardedCompleted_;
};

void RegisterInterstitialsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::Ads
