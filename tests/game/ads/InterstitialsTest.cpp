// The game's interstitial rules: a request on entering a level from home, a show on the way back when
// the result matches the display condition, the level limitation and the grace period.

#include "game/ads/Interstitials.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "core/signed_prefs/ILocalStorageString.h"
#include "economy/ads/RewardedVideoAds.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "game/main_flow/IMainFlow.h"
#include "levels/abstractions/LevelSession.h"
#include "platform/engine/player/Player.h"
#include "tests/support/ads/ScriptedTimers.h"

#include <gtest/gtest.h>

namespace InterstitialsTest {

using namespace KorvaneModules;
using Client::Ads::InterstitialConfig;
using Client::Ads::InterstitialDisplayCondition;
using PuzzleGames::GameCore::ChangeInfo;
using PuzzleGames::GameCore::IFullScreenOwner;

// A level session reduced to its outcome; the id and the context are fixed, and no custom data is
// ever found.
class Result final : public LevelAbstractions::ILevelSessionData {
public:
    explicit Result(bool won) : won_(won) {}
    const std::string& SessionId() const override { return id_; }
    bool CompletedLevel() const override { return won_; }
    const LevelAbstractions::LevelPlayingContext& Context() const override { return context_; }
    std::shared_ptr<LevelAbstractions::ICustomLevelSessionData>
    FindCustomData(std::type_index) const override {
        return nullptr;
    }

private:
    bool won_;
    std::string id_ = "s";
    LevelAbstractions::LevelPlayingContext context_{"f", "regular", "normal"};
};

// Inheritance is virtual so that a derived type adding another interface on the same virtual base
// still has one IFullScreenOwner, and a pointer to it converts without ambiguity.
struct Owner : virtual IFullScreenOwner {
    Fibers::Routine ScreenAcquired() override { co_return; }
    void ScreenLost() override {}
    void ScreenReady() override {}
};
// The three screens behave alike and differ only in their type, which is all the rules under test
// have to tell them apart.
struct Home final : Owner, Client::MainFlow::IMainFlow {};
struct Level final : Owner {};
struct Shop final : Owner {};

// Plays nothing: it writes down what was asked of it and puts each show to the registered
// requirements, so the tests can read both the runner's decisions and the requirements' verdict
// from one list.
class Presenter final : public Ads::IInterstitialPresenter {
public:
    void Register(const std::shared_ptr<Ads::IInterstitialProvider>&) override {}
    bool IsInterstitialAvailable() override { return true; }
    bool IsInterstitialAvailableForProvider(const std::string&) override { return true; }
    // Requirements pile up and are not dropped when a composer goes away, so a test that composes
    // a second time empties the list first; otherwise the old composer's requirements would still
    // have a say.
    void RegisterRequirement(const std::shared_ptr<Ads::IInterstitialRequirement>& requirement) override {
        requirements.push_back(requirement);
    }
    void RequestInterstitial() override { calls.push_back("request"); }
    Fibers::Routine ShowInterstitial() override {
        // "declined" means the runner did ask for a show but a requirement refused. A runner that
        // decides against showing leaves no entry at all, and the tests depend on that difference.
        calls.push_back(InterstitialRequirementsAreMet() ? "show" : "declined");
        co_return;
    }
    // The first refusal settles it, and with no requirements the answer is true.
    bool InterstitialRequirementsAreMet() override {
        for (const auto& requirement : requirements)
            if (!requirement->RequirementIsMet({})) return false;
        return true;
    }
    Fibers::Routine FetchAndShowInterstitial(std::int32_t) override { co_return; }
    std::vector<std::shared_ptr<Ads::IInterstitialRequirement>> requirements;
    std::vector<std::string> calls;
};

class ActiveConfiguration final : public Ads::IAdConfigurationProvider {
public:
    std::shared_ptr<const Ads::Configuration::RewardedVideoContextConfiguration>
    GetRewardedVideoPlacementConfig(const std::string&) override {
        return nullptr;
    }
    Engine::Signal<>& OnConfigurationChanged() override { return changed; }
    // Active gives a fresh default configuration on each call, inactive gives null; the tests vary
    // only whether there is one.
    std::shared_ptr<const Ads::Configuration::InterstitialConfiguration>
    GetActiveInterstitialConfig() override {
        return active ? std::make_shared<const Ads::Configuration::InterstitialConfiguration>() : nullptr;
    }
    Engine::Signal<> changed;
    bool active = true;
};

class Facade final : public Ads::IAdsAnalyticsFacade {
public:
    void LogVideoPlacementDisplayed(const Ads::RewardedVideoParameters&) override {}
    void LogRewardedVideoButtonClicked(const std::string&) override {}
    // Keeps the location of each report in order, so a test can check both where and how often the
    // conditions were met.
    void LogAdConditionsMetToDisplay(const std::string& location) override { locations.push_back(location); }
    std::vector<std::string> locations;
};

class ConfigRepository final : public Configuration::IConfigurationRepositoryGetter {
public:
    std::shared_ptr<void> GetConfigOfType(std::type_index type) override {
        return type == typeid(InterstitialConfig) ? std::static_pointer_cast<void>(config) : nullptr;
    }
    // Present from the start with its default values, so a test changes only the fields it is
    // about. The pointer is shared, so a later change reaches code that asks again.
    std::shared_ptr<InterstitialConfig> config = std::make_shared<InterstitialConfig>();
};

class ConfigFactory final : public Configuration::IConfigurationGetterFactory {
public:
    std::shared_ptr<Configuration::IConfigurationRepositoryGetter> GetRepositoryGetter() override {
        return repository;
    }
    std::shared_ptr<ConfigRepository> repository = std::make_shared<ConfigRepository>();
};

// The optional tells text that was never saved from text saved as empty: Load gives "" in both
// cases, but Exists is true only after a Save, until Delete clears it.
class MemoryString final : public KorvanePrefs::ILocalStorageString {
public:
    void Save(const std::string& data) override { text = data; }
    std::string Load() override { return text.value_or(""); }
    bool Exists() override { return text.has_value(); }
    void Delete() override { text.reset(); }
    std::optional<std::string> text;
};

class RewardedEvents final : public Ads::IRewardedVideoEvents {
public:
    Engine::Signal<Ads::RewardedVideoEventData>& OnRewardedVideoCompleted() override { return completed; }
    Engine::Signal<Ads::RewardedVideoEventData>& OnRewardedVideoImpression() override { return impression; }
    Engine::Signal<Ads::RewardedVideoEventData>& OnRewardedVideoFailed() override { return failed; }
    Engine::Signal<>& OnRewardedVideoAvailable() override { return available; }
    // Public, so a test can raise an event directly without any video having played.
    Engine::Signal<Ads::RewardedVideoEventData> completed, impression, failed;
    Engine::Signal<> available;
};

class InterstitialEvents final : public Ads::IInterstitialEvents {
public:
    Engine::Signal<Ads::InterstitialEventData>& OnInterstitialCompleted() override { return completed; }
    Engine::Signal<Ads::InterstitialEventData>& OnInterstitialImpression() override { return impression; }
    Engine::Signal<Ads::InterstitialEventData>& OnInterstitialFailed() override { return failed; }
    Engine::Signal<Ads::InterstitialEventData> completed, impression, failed;
};

// Owns the fakes for the whole test, while the composer comes and goes. Whatever must outlive a
// restart, such as the stored count and the timers, therefore lives here and not in the composer.
class InterstitialsTest : public ::testing::Test {
protected:
    // The body runs after all members are built, so the player already exists when the fibers
    // attach to it.
    InterstitialsTest() { Fibers::FiberCtrl::AttachTo(player); }
    ~InterstitialsTest() override {
        // Reset by hand because the members are destroyed only after this body; without it the
        // composer would still be alive when the fibers are detached.
        composer.reset();
        Fibers::FiberCtrl::Detach();
    }
    // Called by each test rather than by the constructor, so that limits can be set first. When a
    // composer already exists, the new one is built before the old one is destroyed, so a restart
    // needs a reset beforehand.
    void Compose() {
        // The callback at the end recognises a level screen by its dynamic type; a null owner
        // gives false.
        composer = std::make_unique<Client::Ads::InterstitialsSystemComposer>(
            presenter, nullptr, configuration, factory, sessions, interstitialEvents, timers, rewardedEvents,
            facade, counterStore,
            [](const IFullScreenOwner* owner) { return dynamic_cast<const Level*>(owner) != nullptr; });
    }
    void Change(std::shared_ptr<IFullScreenOwner> from, std::shared_ptr<IFullScreenOwner> to) {
        // Runs the screen change on its own fiber, stepped by the loop below instead of by the
        // player, so it is over before the test goes on.
        Fibers::Fiber fiber(
            composer->interstitialRunner->OnPreChange(ChangeInfo(std::move(from), std::move(to))),
            Fibers::FiberBucket::Manual);
        // The cap of five steps keeps a routine that never ends from hanging the test.
        for (int i = 0; i < 5 && !fiber.IsTerminated(); ++i)
            fiber.Step();
    }
    // A level played from home and left back to home.
    void Play(bool won) {
        Change(home, level);
        // The order matters: a new attempt forgets the previous result, so the final result must
        // come after it, and both must come before the way home, where the result is judged.
        sessions->InvokeAttemptStarted(std::make_shared<Result>(won));
        sessions->InvokeFinalResult(std::make_shared<Result>(won));
        Change(level, home);
    }

    Engine::Player player;
    std::shared_ptr<Presenter> presenter = std::make_shared<Presenter>();
    std::shared_ptr<ActiveConfiguration> configuration = std::make_shared<ActiveConfiguration>();
    std::shared_ptr<ConfigFactory> factory = std::make_shared<ConfigFactory>();
    std::shared_ptr<LevelAbstractions::LevelSessionEvents> sessions =
        std::make_shared<LevelAbstractions::LevelSessionEvents>();
    std::shared_ptr<InterstitialEvents> interstitialEvents = std::make_shared<InterstitialEvents>();
    std::shared_ptr<TestSupport::ScriptedTimers> timers = std::make_shared<TestSupport::ScriptedTimers>();
    std::shared_ptr<RewardedEvents> rewardedEvents = std::make_shared<RewardedEvents>();
    std::shared_ptr<Facade> facade = std::make_shared<Facade>();
    std::shared_ptr<MemoryString> counterStore = std::make_shared<MemoryString>();
    std::shared_ptr<Home> home = std::make_shared<Home>();
    std::shared_ptr<Level> level = std::make_shared<Level>();
    std::unique_ptr<Client::Ads::InterstitialsSystemComposer> composer;
};

TEST_F(InterstitialsTest, TheDisplayConditionDecidesAfterWhichResultsTheWayHomeShowsOne) {
    struct Case {
        std::optional<InterstitialDisplayCondition> condition; // none: no module
        bool won;
        bool shows;
    };
    // Without a module the rule is to show after a win only, as the first two rows pin down. The
    // last row casts 7, which is none of the conditions used above, and expects no show even after
    // a win.
    const std::vector<Case> cases{
        {std::nullopt, true, true},
        {std::nullopt, false, false},
        {InterstitialDisplayCondition::ShowOnWin, false, false},
        {InterstitialDisplayCondition::ShowOnLose, true, false},
        {InterstitialDisplayCondition::ShowOnLose, false, true},
        {InterstitialDisplayCondition::ShowAlways, true, true},
        {InterstitialDisplayCondition::ShowAlways, false, true},
        {static_cast<InterstitialDisplayCondition>(7), true, false},
    };
    for (const Case& c : cases) {
        InterstitialConfig config;
        // The field is written only when the row names a condition; in the other rows the config
        // is not passed at all, and null goes in its place.
        if (c.condition) config.InterstitialDisplayCondition = *c.condition;
        Result result(c.won);
        EXPECT_EQ(Client::Ads::DisplayConditionHolds(c.condition ? &config : nullptr, &result), c.shows)
            << (c.condition ? static_cast<int>(*c.condition) : -1) << " won " << c.won;
    }
    EXPECT_FALSE(Client::Ads::DisplayConditionHolds(nullptr, nullptr)); // no result yet
}

TEST_F(InterstitialsTest, EnteringALevelFromHomeRequestsAndTheWayBackShowsOnlyBetweenHomeAndALevel) {
    Compose();
    Play(true);
    // The request comes from entering the level and the show from leaving it. The default config
    // has no limit that holds back the first level.
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"request", "show"}));
    // Two screen changes took place but only one report, so the conditions are reported on the way
    // home and not on entering.
    EXPECT_EQ(facade->locations, (std::vector<std::string>{"LevelEnd"}));
    presenter->calls.clear();
    Change(level, std::make_shared<Shop>()); // a level screen to another screen that is not home
    // Entering a level from the shop must not request either, as only home counts as the starting
    // point.
    Change(std::make_shared<Shop>(), level);
    EXPECT_TRUE(presenter->calls.empty());
    sessions->InvokeAttemptStarted(std::make_shared<Result>(true)); // a new attempt forgets the result
    // The new attempt has no final result yet, so there is nothing to judge; the list stays empty,
    // without even a "declined", because the runner does not ask for a show.
    Change(level, home);
    EXPECT_TRUE(presenter->calls.empty());

    configuration->active = false; // no active interstitial configuration: nothing at all
    Play(true);
    EXPECT_TRUE(presenter->calls.empty());
}

TEST_F(InterstitialsTest, ThreeLevelsMustFollowAnInterstitialAndACompletedOneResetsTheCount) {
    factory->repository->config->LevelLimitation = 3;
    // Without this the lost level below would be stopped by the display condition and never reach
    // the level limitation.
    factory->repository->config->InterstitialDisplayCondition = InterstitialDisplayCondition::ShowAlways;
    Compose();
    Play(true);
    // One result of the three needed. The runner asks for a show and the requirement refuses it.
    EXPECT_EQ(presenter->calls.back(), "declined");
    Play(false);                                    // lost levels count alike
    EXPECT_EQ(presenter->calls.back(), "declined"); // two results: not yet
    Play(true);
    EXPECT_EQ(presenter->calls.back(), "show");
    // The fake presenter raises no events of its own, so the completion is raised here; the show
    // alone is not what resets the count.
    interstitialEvents->completed.Raise({"Mediation", "u"});
    // Counting starts again from zero, so this is result one of three.
    Play(true);
    EXPECT_EQ(presenter->calls.back(), "declined");
    // The count is kept across a restart.
    composer.reset();
    // The requirements of the destroyed composer must go, or they would be asked along with the
    // new ones.
    presenter->requirements.clear();
    Compose();
    // One result was stored before the restart and these two make three. Had the count been lost,
    // the second would be only number two and be declined.
    Play(true);
    Play(true);
    EXPECT_EQ(presenter->calls.back(), "show");
}

TEST_F(InterstitialsTest, ACompletedRewardedVideoStartsAGracePeriodThatARestartKeeps) {
    factory->repository->config->GracePeriod = 120;
    Compose();
    rewardedEvents->completed.Raise({});
    // The timer runs for exactly the configured number, with no conversion in between.
    EXPECT_EQ(timers->Duration(Client::Ads::InterstitialsGracePeriod::TIMER_KEY), 120);
    // A win under the default condition would normally show, so the refusal can come only from the
    // grace period.
    Play(true);
    EXPECT_EQ(presenter->calls.back(), "declined");

    composer.reset();
    presenter->requirements.clear();
    Compose(); // the timer still runs: still in the grace period
    Play(true);
    EXPECT_EQ(presenter->calls.back(), "declined");
    // The end of some other timer must not be taken for the end of the grace period, so the
    // timer's key has to be compared.
    timers->AddTimer("Other", 5);
    timers->Expire("Other");
    Play(true);
    EXPECT_EQ(presenter->calls.back(), "declined");
    timers->Expire(Client::Ads::InterstitialsGracePeriod::TIMER_KEY);
    Play(true);
    EXPECT_EQ(presenter->calls.back(), "show");

    // Changed after composing, so the value has to be read when a video completes. The earlier
    // timer has expired, and -1 shows that none took its place; a started one would report its
    // length.
    factory->repository->config->GracePeriod = 0; // off: a video starts nothing
    rewardedEvents->completed.Raise({});
    EXPECT_EQ(timers->Duration(Client::Ads::InterstitialsGracePeriod::TIMER_KEY), -1);
}

} // namespace InterstitialsTest
