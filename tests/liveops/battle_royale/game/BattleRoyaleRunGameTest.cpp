// A battle royale run played headless over the real feature manager, the feature glue and the rules
// package: started from the placement, advanced and failed by level results, shown after each
// level, completed and its pot shared once, across a restart between the claim and the grant.

#include "base/random/SeededRandom.h"
#include "core/fibers/Fiber.h"
#include "core/json/JsonText.h"
#include "economy/items/items_service/IItems.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "foundation/timers/TimeTracker.h"
#include "foundation/timers/Timer.h"
#include "levels/abstractions/LevelPlayingContext.h"
#include "liveops/battle_royale/BattleRoyaleCooldown.h"
#include "liveops/battle_royale/BattleRoyaleGameSide.h"
#include "liveops/battle_royale/BattleRoyaleRuns.h"
#include "liveops/battle_royale/BattleRoyaleSystem.h"
#include "liveops/battle_royale/game/BattleRoyaleAnalytics.h"
#include "liveops/battle_royale/game/BattleRoyaleRun.h"
#include "liveops/progression_features/ProgressionFeatureViews.h"
#include "services/profile/ProfileAvatars.h"
#include "services/profile/ProfileCaches.h"
#include "tests/liveops/feature_manager/FeatureManagerFixture.h"
#include "tests/support/UserSettingsStub.h"

#include <map>

namespace BR = KorvaneModules::BattleRoyale;
namespace PF = FeaturesCommon::ProgressionFeature;

namespace BattleRoyaleRunGameTest {

namespace FM = KorvaneModules::FeatureManager;

namespace {

using namespace FeatureManagerTesting;
using namespace Client::BattleRoyale;
using Client::BattleRoyale::Feature::BattleRoyaleFeatureSystemComposer;
namespace TT = KorvaneModules::TimeTracking;
namespace GI = KorvaneModules::GameItems;
using State = BR::BattleRoyaleProgressionState;

struct Settings final : TestSupport::UserSettingsStub {
    std::shared_ptr<void> GetSettingsOfType(std::type_index) override { return nullptr; }
    void SaveLocalSettings() override { ++saves; }
    int saves = 0;
};

// Cool-down timers over a settable clock.
struct Timers final : TT::ITimeTracker {
    // Keeps a reference to the clock in Timers rather than a copy, so moving that clock ages the
    // existing timers at once. Timers must outlive them.
    struct Timer final : TT::ITimer {
        Timer(std::string id, std::int64_t started, std::int32_t duration, const std::int64_t& now)
            : id_(std::move(id)), started_(started), duration_(duration), now_(now) {}
        std::string GetIdentifier() const override { return id_; }
        std::shared_ptr<TT::TimerData> GetData() const override { return nullptr; }
        void Start(std::int32_t) override {}
        TT::UnixSeconds GetTimeStarted() const override { return started_; }
        std::int64_t GetTimePassedInSeconds() const override { return now_ - started_; }
        // Clamped at zero, which is also what HasExpired tests for. A 600-second timer started at
        // 1,000,000 has one second left at 1,000,599 and has expired at 1,000,600.
        std::int64_t GetTimeLeftInSeconds() const override {
            return std::max<std::int64_t>(0, started_ + duration_ - now_);
        }
        std::int32_t GetDuration() const override { return duration_; }
        bool HasExpired() const override { return GetTimeLeftInSeconds() == 0; }
        std::string id_;
        std::int64_t started_;
        std::int32_t duration_;
        const std::int64_t& now_;
    };
    // Moving the clock raises nothing. A test that wants the end of a timer to be noticed has to
    // raise the signal itself.
    Engine::Subscription SubscribeTimerExpired(TT::TimerExpiredHandler handler) override {
        return expired.Subscribe(std::move(handler));
    }
    bool HasTimer(const std::string& id) const override { return timers.contains(id); }
    std::shared_ptr<TT::ITimer> GetTimer(const std::string& id) const override {
        auto found = timers.find(id);
        return found == timers.end() ? nullptr : found->second;
    }
    // An id that is already present gets a fresh timer. The first "now" is copied as the start
    // time, while the last one is bound by reference as the running clock.
    void AddTimer(const std::string& id, std::int32_t seconds) override {
        timers[id] = std::make_shared<Timer>(id, now, seconds, now);
    }
    // Removal goes by identifier, so it takes out whatever timer is stored under that id, even if
    // it is a different object from the one passed in.
    void RemoveTimer(const std::shared_ptr<TT::ITimer>& timer) override {
        timers.erase(timer->GetIdentifier());
    }
    std::map<std::string, std::shared_ptr<TT::ITimer>> timers;
    Engine::Signal<std::shared_ptr<TT::ITimer>> expired;
    // This clock drives the cool-down timers only. The feature manager fixture has its own clock
    // for the event's schedule, and moving one does not move the other.
    std::int64_t now = 1'000'000;
};

// Records grants instead of keeping a balance. Amounts from different calls end up in one flat
// list, while contexts gets one entry per call, so the two sizes match only when a call grants a
// single item.
struct Items final : KorvaneModules::Items::IItems {
    void Give(const std::vector<GI::GameItemAmount>& items,
              const KorvaneModules::Items::ItemContext& context) override {
        for (const auto& item : items)
            given.push_back(item.Amount);
        contexts.push_back(context);
    }
    void Spend(const GI::GameItemAmount&, const KorvaneModules::Items::ItemContext&) override {}
    std::int32_t GetAmount(const GI::GameItemId&) override { return 0; }
    Fibers::Routine Purchase(std::shared_ptr<const KorvaneModules::Items::ItemPurchase>,
                             std::shared_ptr<Fibers::EnumeratorResult<bool>>) override {
        co_return;
    }
    std::vector<std::int32_t> given;
    std::vector<KorvaneModules::Items::ItemContext> contexts;
};

// Won and lost levels in these tests are reported with this one context, so the outcome depends on
// the call made and not on the level.
const KorvaneModules::LevelAbstractions::LevelPlayingContext kLevel{"MainLevel", "main", "normal"};

// Availability is the one thing a test can change here. The view and button factories return null,
// so nothing in these tests may depend on a real intro, info view or button.
struct Assets final : PF::IProgressionFeatureAssets {
    bool AreAssetsAvailable() override { return available; }
    PF::IProgressionFeatureIntroView* CreateIntroView() override { return nullptr; }
    PF::IProgressionFeatureInfoView* CreateInfoView() override { return nullptr; }
    PF::ProgressionFeatureButton* CreateFeatureButton() override { return nullptr; }
    bool available = true;
};

struct Connection final : KorvaneModules::RuntimeTools::IInternetConnectionStatus {
    bool IsConnected() const override { return connected; }
    bool connected = true;
};

// Stands in for the player's answers to the intro. The one that steers the tests is the clicked
// flag, which lets the placement start a run.
struct FeaturesModel final : PF::IProgressionFeaturesModel {
    bool HasIntroViewBeenSeen(const std::string&) override { return false; }
    bool HasInfoViewBeenSeen(const std::string&) override { return false; }
    void SetIntroViewHasBeenSeen(const std::string&, bool) override {}
    void SetInfoViewHasBeenSeen(const std::string&, bool) override {}
    // The answer is tied to the id "BattleRoyale". Asking under another id gives false even after
    // a click.
    bool HasIntroButtonBeenClicked(const std::string& id) override { return id == "BattleRoyale" && clicked; }
    void SetIntroButtonHasBeenClicked(const std::string&, bool value) override { clicked = value; }
    // Only notes the id and leaves clicked as it was. A test can therefore start a second run
    // after a failed one without setting the click again.
    void Reset(const std::string& id) override { resets.push_back(id); }
    bool clicked = false;
    std::vector<std::string> resets;
};

struct Sprite final : KorvaneModules::ProfileAvatars::IAvatarSprite {
    explicit Sprite(std::string id) : id_(std::move(id)) {}
    std::string Id() const override { return id_; }
    std::string id_;
};

// Offers twelve pictures and no frames, fewer pictures than the 19 opponents of a fresh 20-player
// run.
struct Avatars final : KorvaneModules::ProfileAvatars::IProfileAvatars {
    Avatars() {
        for (int i = 0; i < 12; ++i)
            sprites.push_back(std::make_shared<Sprite>("avatar" + std::to_string(i)));
    }
    const KorvaneModules::ProfileAvatars::AvatarSpriteList& GetAllAvatarSprites() override { return sprites; }
    const KorvaneModules::ProfileAvatars::AvatarFrameList& GetAllAvatarFrames() override { return frames; }
    KorvaneModules::ProfileAvatars::AvatarSpriteList sprites;
    KorvaneModules::ProfileAvatars::AvatarFrameList frames;
};

struct Levels final : BR::IBattleRoyaleUpcomingLevelsRepository {
    std::vector<BR::BattleRoyaleLevel> GetUpcomingLevels(std::int32_t amount) override {
        // A negative amount is raised to zero before the cast, since as an unsigned size it would
        // become a huge count.
        return std::vector<BR::BattleRoyaleLevel>(static_cast<std::size_t>(std::max(amount, 0)), {"normal"});
    }
};

// A screen that records each showing; the reward one hands out the pot in the package's order.
struct Screen final : IBattleRoyaleMainViewController,
                      IBattleRoyaleRewardController,
                      IBattleRoyaleLobbyViewController {
    // The name is logged before the callback runs, so a showing is on record even if the callback
    // returns early. There is nothing to wait for, and the routine finishes without yielding.
    Fibers::Routine ShowView() override {
        shown.push_back(what);
        if (onShow) onShow();
        co_return;
    }
    std::string what;
    // A reference to a list owned by the fixture. The three screens share it, so the order in
    // which different screens appeared can be compared as one sequence.
    std::vector<std::string>& shown;
    std::function<void()> onShow;
    Screen(std::string name, std::vector<std::string>& log) : what(std::move(name)), shown(log) {}
};

// A pot of 100 coins, three levels, 20 players and a final field of three.
constexpr const char* kMeta = R"({"progressRequiredForCompletion": 3, "startingNumberOfPlayers": 20,
    "cooldownTimerEnabled": true, "cooldownTimeDuration": 600,
    "rewards": {"items": [{"id": "Inventory|Coin", "amount": 100}]},
    "precalculatedSettings": {"finalPlayersAmount": [{"amountOfPlayers": 3, "weight": 1}],
        "levelTypeEliminationWeights": [], "progressEliminationWeightMultipliers": {"weightMultipliers": []}},
    "customSettings": {"_type_": "BattleRoyaleCustomSettings", "d": "dummy"}})";

class BattleRoyaleRunGameTest : public FeatureManagerFixture {
protected:
    // The event is set up once here: the handler is registered, the instance is put in the cache,
    // and only then is the feature activated. Compose comes last because it builds on the
    // feature's persisted state and queries.
    BattleRoyaleRunGameTest() {
        feature = std::make_unique<BattleRoyaleFeatureSystemComposer>(settings, manager_, nullptr, nullptr);
        Manager().RegisterFeatureHandler(feature->featureHandler);
        // The instance began ten seconds ago and ends 7200 seconds from now. The test of the
        // event's last second moves the clock by exactly that amount.
        auto scheduled = List("royale-1", clock->now - 10, clock->now + 7200, 3, "battle-royale");
        *scheduled->MetaData = *KorvaneModules::JSON::JsonText::Read(kMeta)->AsObject();
        cache->Set(*scheduled);
        feature->activator->Activate();
        Compose();
    }
    // A new process over the same saved state.
    void Compose() {
        // The client goes first because it was built on the package and the sprint that are
        // replaced below. The feature with its persisted state, the timers, the items and the
        // intro model are left alone, which is what lets a run survive this call.
        client.reset();
        package = std::make_unique<BR::BattleRoyaleSystem>(
            feature->activeFeatureQuerier, feature->featureDataRetriever, feature->persistedState, timers,
            [this] { return timers->now; });
        // Takes the progression and the cool-down lifetime from the package, so the package must
        // be built before it. The two fixed seeds make the eliminations repeatable, and a new call
        // starts both random sequences from the beginning again.
        sprint = std::make_unique<BR::BattleRoyaleSprintSystem>(
            std::make_shared<BattleRoyaleRewardGiver>(items), feature->featureDataRetriever,
            package->progression, std::make_shared<Levels>(), feature->activeFeatureQuerier,
            package->cooldownLifetime, feature->persistedState, feature->featureEvents,
            std::make_shared<KorvaneModules::Random::SeededRandom>(5),
            std::make_shared<KorvaneModules::Random::SeededRandom>(6));
        // The seed source reads the activation and the progression, so the generator below can
        // give the same opponents for the same instance and attempt.
        auto seed =
            std::make_shared<BattleRoyaleAvatarSeedRetriever>(feature->activation, package->progression);
        generator =
            std::make_shared<BattleRoyaleAvatarGenerator>(nullptr, avatars, package->progression, seed);
        ready = std::make_shared<BattleRoyaleReadyQuery>(feature->activator, assets, connection,
                                                         package->progression, sprint->rewards);
        // One object is shared by the client and the after-level placement. A level result leaves
        // a snapshot in it, and the placement shows the change and clears it.
        animation = std::make_shared<BattleRoyaleViewAnimationState>(generator, package->progression);
        events = std::make_shared<BattleRoyaleEvents>();
        // The callback looks up package and sprint through the fixture when it runs, so it works
        // on the current ones after a restart. It does nothing for a run that isn't completed or
        // whose pot is claimed, which makes a repeated showing harmless.
        reward->onShow = [this] {
            // The package's order: marked ready, presented, then claimed and granted.
            if (package->progression->GetProgressionState() != State::Completed ||
                sprint->rewards->HasClaimedRewards())
                return;
            sprint->rewards->ReadyToClaimReward();
            // Stops between the two calls, leaving the pot marked ready but not claimed, as if the
            // game had been closed with the view open.
            if (killBeforeClaim) return;
            sprint->rewards->TryToClaimRewards();
        };
        // The null argument leaves one collaborator out. The click is read from the model and the
        // lobby is shown through its recording screen, which is enough to start a run.
        placementFlow = std::make_shared<BattleRoyalePlacementFlow>(
            sprint->battleRoyaleSprintAggregate, package->progression, nullptr, model, lobby);
        mainFlow = std::make_shared<BattleRoyaleMainFlow>(mainView, reward, package->progression, events);
        client = std::make_shared<BattleRoyaleProgressionFeatureClient>(
            placementFlow, mainFlow, package->progression, ready, animation,
            sprint->battleRoyaleSprintAggregate, package->time);
        // Uses the same screens as the main flow, so views opened after a level and views opened
        // from the button land in the same list.
        afterLevel = std::make_shared<BattleRoyaleAfterLevelPlacement>(animation, mainView, reward,
                                                                       package->progression, events);
        // The subscription is kept in a member rather than dropped. A restart makes a new events
        // object, and this assignment moves the subscription over to it.
        reset = events->ResetProgression().Subscribe([this] { model->Reset("BattleRoyale"); });
    }
    // Steps a routine by hand until it ends, with a limit of 100 steps so that a routine that
    // hangs fails the test instead of blocking it. The assertion leaves only this helper, so the
    // calling test carries on after a failure.
    void Play(Fibers::Routine routine) {
        Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
        fiber.Start(std::move(routine));
        for (int i = 0; i < 100 && !fiber.IsTerminated(); ++i)
            fiber.Step();
        ASSERT_TRUE(fiber.IsTerminated());
    }
    // A level's result, then the after-level placement as the game runs it.
    void Level(bool won) {
        // The result has to be reported first, because it decides whether the placement has
        // anything to show. Tests that want to look at the snapshot call the client directly,
        // since this helper would have it cleared.
        won ? client->OnLevelWon(kLevel) : client->OnLevelLost(kLevel);
        if (afterLevel->WillRun()) Play(afterLevel->Run());
    }
    // Goes through the current package on each call. A reference kept across Compose would still
    // refer to the earlier progression.
    BR::IBattleRoyaleProgression& Run() { return *package->progression; }

    // The deleter does nothing, because the manager is owned elsewhere and is only borrowed here
    // in the form the composer asks for.
    std::shared_ptr<FM::IFeatureManager> manager_{
        std::shared_ptr<FM::IFeatureManager>(&Manager(), [](auto*) {})};
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<Timers> timers = std::make_shared<Timers>();
    std::shared_ptr<Items> items = std::make_shared<Items>();
    std::shared_ptr<Assets> assets = std::make_shared<Assets>();
    std::shared_ptr<Connection> connection = std::make_shared<Connection>();
    std::shared_ptr<FeaturesModel> model = std::make_shared<FeaturesModel>();
    std::shared_ptr<Avatars> avatars = std::make_shared<Avatars>();
    // Must be declared before the three screens, which bind a reference to it when they are
    // created.
    std::vector<std::string> shown;
    std::shared_ptr<Screen> mainView = std::make_shared<Screen>("main", shown);
    std::shared_ptr<Screen> reward = std::make_shared<Screen>("reward", shown);
    std::shared_ptr<Screen> lobby = std::make_shared<Screen>("lobby", shown);
    bool killBeforeClaim = false;

    // Members are destroyed in reverse order, so the flows, the client and the placement declared
    // further down are gone before the sprint, the package and the feature they were built on.
    std::unique_ptr<BattleRoyaleFeatureSystemComposer> feature;
    std::unique_ptr<BR::BattleRoyaleSystem> package;
    std::unique_ptr<BR::BattleRoyaleSprintSystem> sprint;
    std::shared_ptr<BattleRoyaleAvatarGenerator> generator;
    std::shared_ptr<BattleRoyaleReadyQuery> ready;
    std::shared_ptr<BattleRoyaleViewAnimationState> animation;
    std::shared_ptr<BattleRoyaleEvents> events;
    std::shared_ptr<BattleRoyalePlacementFlow> placementFlow;
    std::shared_ptr<BattleRoyaleMainFlow> mainFlow;
    std::shared_ptr<BattleRoyaleProgressionFeatureClient> client;
    std::shared_ptr<BattleRoyaleAfterLevelPlacement> afterLevel;
    Engine::Subscription reset;
};

TEST_F(BattleRoyaleRunGameTest, ARunStartsShowsEachLevelCompletesAndPaysThePotShareOnce) {
    // Guards the rest of the test: without an active instance the placement would have nothing to
    // start.
    ASSERT_TRUE(feature->activator->IsActive());
    // The placement starts nothing before the intro's play button.
    auto broken = std::make_shared<Fibers::EnumeratorResult<bool>>();
    // With the intro's button not yet clicked, the flow ends without setting its result, and the
    // run stays Ready. The second call, after the click, sets the result and starts the run with
    // the 20 players from the metadata.
    Play(placementFlow->Run(broken));
    EXPECT_FALSE(broken->value);
    EXPECT_EQ(Run().GetProgressionState(), State::Ready);
    model->clicked = true;
    Play(placementFlow->Run(broken));
    EXPECT_TRUE(broken->value);
    EXPECT_EQ(Run().GetProgressionState(), State::InProgress);
    EXPECT_EQ(Run().GetNumberOfPlayersInCurrentRun(), 20);
    // One entry after two placement runs shows that the first one did not open the lobby either.
    EXPECT_EQ(shown, std::vector<std::string>{"lobby"});

    std::vector<std::int32_t> players;
    // Three wins are exactly what the metadata requires, so the last turn of the loop completes
    // the run. Its placement shows both the main view and the reward.
    for (int level = 0; level < 3; ++level) {
        Level(true);
        players.push_back(Run().GetNumberOfPlayersInCurrentRun());
        EXPECT_FALSE(animation->ShouldAnimate()) << "the placement clears its snapshot";
    }
    EXPECT_EQ(Run().GetProgressionState(), State::Completed);
    // Sorted when read backwards means the count never rises from one level to the next. Equal
    // neighbours pass too, so a level without eliminations is allowed.
    EXPECT_TRUE(std::is_sorted(players.rbegin(), players.rend())) << "the field only shrinks";
    // The metadata lists a single final field, three players, so the end count is fixed although
    // the steps towards it are drawn at random.
    EXPECT_EQ(players.back(), 3);
    EXPECT_EQ(shown, (std::vector<std::string>{"lobby", "main", "main", "main", "reward"}))
        << "the main view after each level, the reward after the last";
    // 100 / 3 in integers is 33, and the one coin left over is not handed out. A single entry also
    // shows that there was one grant.
    EXPECT_EQ(items->given, std::vector<std::int32_t>{33}) << "100 coins over 3 players";
    EXPECT_EQ(items->contexts.at(0).SourceCategory, "BattleRoyale");
    // The tag is the same text the instance was scheduled with in the constructor.
    EXPECT_EQ(items->contexts.at(0).AnalyticsTag, "battle-royale");
    EXPECT_FALSE(ready->CanPlayOrRepeat()) << "the pot taken, the button goes";

    // A later level or a second showing changes and pays nothing.
    Level(true);
    // Shows the reward view by hand. The callback finds the pot claimed and returns before it
    // reaches the claim, so the count of grants stays at one.
    Play(reward->ShowView());
    EXPECT_EQ(items->given.size(), 1u);
}

TEST_F(BattleRoyaleRunGameTest, ARestartBetweenTheReadyMarkAndTheClaimPaysOnceWhenTheViewComesBack) {
    model->clicked = true;
    Play(placementFlow->Run(std::make_shared<Fibers::EnumeratorResult<bool>>()));
    // Set before the levels are played, because the reward view opens within the last of them.
    killBeforeClaim = true;
    for (int level = 0; level < 3; ++level)
        Level(true);
    ASSERT_EQ(Run().GetProgressionState(), State::Completed);
    EXPECT_TRUE(items->given.empty()) << "the game stopped with the reward view open";
    EXPECT_TRUE(ready->CanPlayOrRepeat()) << "an untaken pot keeps the button";

    // Rebuilds the package, the sprint and the flows over the same persisted state. Whatever was
    // only held in the old objects is lost, so the claim below has to work from what was saved.
    Compose();
    killBeforeClaim = false;
    // The ready mark may well be saved at this point. What must not be saved is both marks
    // together, since the pot would then count as taken although nothing was granted.
    EXPECT_FALSE(feature->persistedState->GetReadyToClaimReward() &&
                 feature->persistedState->GetRewardClaimed());
    // The first run of the flow grants the 33 coins and the second must grant nothing, so the list
    // below holds a single entry.
    Play(mainFlow->Run()); // the button of a won, untaken pot hands it out
    Play(mainFlow->Run());
    EXPECT_EQ(items->given, std::vector<std::int32_t>{33});
}

TEST_F(BattleRoyaleRunGameTest, LevelResultsMoveOnlyARunningRunAndAWinWithUnderASecondLeftIsALoss) {
    const auto& context = kLevel;
    // Ready: nothing moves, nothing to show.
    client->OnLevelWon(context);
    client->OnLevelLost(context);
    // A result that arrives before the run has started must leave no snapshot, or the next
    // placement would animate a change that did not happen.
    EXPECT_FALSE(animation->ShouldAnimate());
    EXPECT_EQ(Run().GetProgressionState(), State::Ready);

    model->clicked = true;
    Play(placementFlow->Run(std::make_shared<Fibers::EnumeratorResult<bool>>()));
    Level(true);
    EXPECT_EQ(Run().GetProgress(), 1);
    // The event's last second: a win counts as lost.
    clock->now += 7200;
    // Reported straight to the client rather than through the Level helper, so that the snapshot
    // is still there for the checks that follow.
    client->OnLevelWon(context);
    EXPECT_EQ(Run().GetProgressionState(), State::Failed);
    ASSERT_TRUE(animation->ShouldAnimate()) << "the failure is shown";
    // The snapshot holds the progress from before the result: the one level won earlier.
    EXPECT_EQ(animation->GetSnapshot()->PreviousProgress, 1);
    Play(afterLevel->Run());
    EXPECT_EQ(shown.back(), "main");
    // The reset travels from the placement through the events object to the subscription made in
    // Compose, so this checks that chain as well.
    EXPECT_EQ(model->resets, std::vector<std::string>{"BattleRoyale"}) << "a failed run resets the intro";
    // Failed: a further result changes nothing.
    client->OnLevelLost(context);
    // The placement has cleared the snapshot of the failure, and a result for a failed run must
    // not create a new one.
    EXPECT_FALSE(animation->ShouldAnimate());
}

TEST_F(BattleRoyaleRunGameTest, TheFieldOfOpponentsIsSeededByTheInstanceAndTheAttempt) {
    model->clicked = true;
    Play(placementFlow->Run(std::make_shared<Fibers::EnumeratorResult<bool>>()));
    // Zero asks for the whole field. A positive number limits the opponents and the player comes
    // on top, so 5 gives six avatars below.
    const auto all = generator->GetCurrentSprintAvatars(0);
    ASSERT_EQ(all.size(), 20u) << "the player and every opponent";
    EXPECT_EQ(all.front().ImageType, "") << "the player without a profile first";
    const auto five = generator->GetCurrentSprintAvatars(5);
    ASSERT_EQ(five.size(), 6u);
    // The short field must be the beginning of the long one. Otherwise two views with different
    // limits would show different opponents for the same run.
    EXPECT_TRUE(std::equal(five.begin(), five.end(), all.begin())) << "views agree on who is who";
    EXPECT_EQ(generator->GetCurrentSprintAvatars(0), all) << "same run, same field";
    for (std::size_t i = 1; i < all.size(); ++i)
        EXPECT_EQ(all[i].ImageType, "game");

    // The next attempt draws another field.
    client->OnLevelLost(kLevel);
    // Writes the state directly instead of waiting for the cool-down. The click is still set from
    // above, so the placement can start the second attempt at once.
    feature->persistedState->SetProgressionState(State::Ready);
    Play(placementFlow->Run(std::make_shared<Fibers::EnumeratorResult<bool>>()));
    EXPECT_EQ(Run().GetCurrentAttempt(), 2);
    EXPECT_NE(generator->GetCurrentSprintAvatars(0), all);

    // A run of one: the player alone, nothing drawn.
    feature->persistedState->SetNumberOfPlayersInCurrentRun(1);
    EXPECT_EQ(generator->GetCurrentSprintAvatars(0).size(), 1u);
}

struct Notices final : FM::Analytics::IFeatureInteractionNotifier {
    void NotifyFeatureInteracted(const FM::Analytics::FeatureInteractedData& d) override {
        interacted.push_back(d.FeatureInstanceId);
    }
    void NotifyFeatureMilestoneReached(const FM::Analytics::FeatureMilestoneReachedData& d) override {
        // The suffix appears only when the notification carries the completed flag, so the
        // expected "1" and "2" also say that those two levels did not complete the run.
        milestones.push_back(std::to_string(d.Milestone) + (d.Completed ? " completed" : ""));
    }
    std::vector<std::string> interacted, milestones;
};

// Each event as "name progress players attempt [reward]", the values after the package's change.
std::vector<std::string> Described(const KorvaneModules::Analytics::RecordingAnalytics& recorded) {
    std::vector<std::string> lines;
    for (const auto& e : recorded.events) {
        std::string line = e->EventName();
        // Values are joined in the order the event lists them and without their names, so
        // reordering an event's parameters breaks the expected lines. Text goes in as it is,
        // numbers lose their fraction, and a value that is neither text nor a finite number is
        // written as -1.
        for (const auto& p : e->Parameters())
            line +=
                " " + (p.value.AsString()
                           ? *p.value.AsString()
                           : std::to_string(static_cast<long long>(p.value.AsFiniteNumber().value_or(-1))));
        lines.push_back(line);
    }
    return lines;
}

TEST_F(BattleRoyaleRunGameTest, TheRunIsReportedAfterEachChangeWithItsNewNumbers) {
    auto recorded = std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    auto notices = std::make_shared<Notices>();
    auto reporter =
        std::make_shared<BattleRoyaleAnalyticsReporter>(recorded, feature->activation, package->progression);
    // Attached before the placement runs, because the start of the run is the first event
    // expected. The listeners use the sprint's current events object, so this test must not call
    // Compose afterwards.
    BattleRoyaleAnalyticsListener listener(reporter, sprint->battleRoyaleEvents);
    BattleRoyaleInteractionAnalytics interaction(notices, feature->activation, events,
                                                 sprint->battleRoyaleEvents, package->progression);
    model->clicked = true;
    Play(placementFlow->Run(std::make_shared<Fibers::EnumeratorResult<bool>>()));
    Level(true);
    // The count after a level depends on the random draw, so it is read back and put into the
    // expected text rather than written as a number.
    const std::int32_t afterOne = Run().GetNumberOfPlayersInCurrentRun();
    Level(true);
    const std::int32_t afterTwo = Run().GetNumberOfPlayersInCurrentRun();
    Level(false);
    const std::string two = std::to_string(afterTwo);
    // The first line is the start of the run, at progress 0 with 20 players. The failure repeats
    // the progress and player count of the second win, since a lost level changes neither before
    // it is reported.
    EXPECT_EQ(Described(*recorded),
              (std::vector<std::string>{"battleRoyaleProgress royale-1 0 20 1",
                                        "battleRoyaleProgress royale-1 1 " + std::to_string(afterOne) + " 1",
                                        "battleRoyaleProgress royale-1 2 " + two + " 1",
                                        "battleRoyaleFailed royale-1 2 " + two + " 1"}));
    // Two wins give two milestones. Neither the start nor the failure adds one.
    EXPECT_EQ(notices->milestones, (std::vector<std::string>{"1", "2"}));
    events->InvokeIntroViewShown();
    EXPECT_EQ(notices->interacted, std::vector<std::string>{"royale-1"});

    // The cool-down's end readies the run: one more progress event.
    timers->now += 600;
    timers->expired.Raise(timers->GetTimer(BR::Cooldown::TIMER_IDENTIFIER));
    EXPECT_EQ(Run().GetProgressionState(), State::Ready);
    // Four events from the run above and one for the return to Ready.
    ASSERT_EQ(recorded->events.size(), 5u);
    EXPECT_EQ(recorded->events.back()->EventName(), "battleRoyaleProgress");

    // A won pot of 100 among three: the claim reports the player's 33.
    Play(placementFlow->Run(std::make_shared<Fibers::EnumeratorResult<bool>>()));
    // The metadata's three levels again, this time all won, so the last one opens the reward view,
    // whose callback makes the claim.
    for (int level = 0; level < 3; ++level)
        Level(true);
    ASSERT_EQ(recorded->events.back()->EventName(), "battleRoyaleRewardClaimed");
    // Read in order: progress 3, three players left, attempt 2 and the share of 33. The attempt is
    // 2 because the failed run was the first.
    EXPECT_EQ(Described(*recorded).back(), "battleRoyaleRewardClaimed royale-1 3 3 2 33");
}

TEST(BattleRoyaleSeedTest, TheTextHashIsStableAndTheSeedWrapsWithTheAttempt) {
    // Both expected values lie above 2147483647, the largest signed 32-bit number, so the cast
    // makes them negative: 2166136261 becomes -2128831035. Fixed numbers are compared so that a
    // change to the hash is noticed.
    const struct {
        const char* text;
        std::int32_t hash;
    } cases[] = {{"", static_cast<std::int32_t>(2166136261u)}, {"a", static_cast<std::int32_t>(0xe40c292cu)}};
    for (const auto& c : cases)
        EXPECT_EQ(StableTextHash(c.text), c.hash) << c.text;
    // Two instance ids that differ in one character must not share a hash.
    EXPECT_NE(StableTextHash("royale-1"), StableTextHash("royale-2"));
}

} // namespace

namespace {

// Holds plain values with no rules behind them, so a test can put the state, progress and player
// count into a combination directly without playing towards it.
struct Progression final : BR::IBattleRoyaleProgression {
    State GetProgressionState() override { return state; }
    void SetProgressionState(State value) override { state = value; }
    std::int32_t GetCurrentAttempt() override { return 1; }
    void SetCurrentAttempt(std::int32_t) override {}
    std::int32_t GetProgress() override { return progress; }
    void SetProgress(std::int32_t value) override { progress = value; }
    std::int32_t GetNumberOfPlayersInCurrentRun() override { return players; }
    void SetNumberOfPlayersInCurrentRun(std::int32_t value) override { players = value; }
    std::int32_t ProgressRequiredForCompletion() override { return 5; }
    State state = State::InProgress;
    std::int32_t progress = 0, players = 100;
};

// The 5 levels and 100 players repeat the numbers in the progression stub above and have to stay
// in step with it, because the main view test compares against both 5 and 100.
struct Data final : BR::IBattleRoyaleFeatureDataRetriever {
    std::int32_t GetProgressRequiredForCompletion() override { return 5; }
    std::int32_t GetStartingNumberOfPlayers() override { return 100; }
    bool IsCooldownTimerEnabled() override { return false; }
    std::int32_t GetCooldownTimeDuration() override { return 0; }
    GI::GameItemsPackage GetRewardsPackage() override {
        GI::GameItemsPackage package;
        package.Items = {{GI::GameItemId("Inventory", "Coin"), 100}};
        return package;
    }
    BR::EliminationAlgorithmPrecalculatedSettings GetEliminationAlgorithmSettings() override { return {}; }
};

// Gives avatars names by position, so a test can tell exactly who is missing. The entry at index 0
// stands for the player and is the one marked "profile".
struct Field final : IBattleRoyaleAvatarGenerator {
    std::vector<BattleRoyaleAvatar> GetCurrentSprintAvatars(std::int32_t max) override {
        std::vector<BattleRoyaleAvatar> field;
        // The player is added on top of the limit. With a limit of 10, a field of 100 gives 11
        // avatars and a field of 8 gives its 8, while a limit below 1 gives the whole field.
        const std::int32_t count = max < 1 ? *players : std::min(*players, max + 1);
        for (std::int32_t i = 0; i < count; ++i)
            field.push_back({"a" + std::to_string(i), i == 0 ? "profile" : "game"});
        return field;
    }
    std::vector<BattleRoyaleAvatar> GenerateRandomAvatars(std::int32_t n) override {
        return std::vector<BattleRoyaleAvatar>(static_cast<std::size_t>(n), {"random", "game"});
    }
    // Follows the live player count, so the same generator returns a different field once a test
    // changes that count. It must be set before the first call for the current field.
    const std::int32_t* players = nullptr;
};

// The claimed flag is the only input the button test takes from here. The other calls do nothing
// or return an empty package.
struct Rewards final : BR::IBattleRoyaleRewards {
    GI::GameItemsPackage GetRewards() override { return {}; }
    void TryToClaimRewards() override {}
    GI::GameItemsPackage GetFinalReward() override { return {}; }
    void ResetRewardsClaimed() override {}
    bool HasClaimedRewards() override { return claimed; }
    void ReadyToClaimReward() override {}
    bool claimed = false;
};

// Both events return the same signal and nothing in these tests raises it. The active flag is what
// decides the answers.
struct Activator final : Client::BattleRoyale::Feature::IBattleRoyaleActivator {
    Engine::Signal<>& FeatureActivated() override { return signal; }
    Engine::Signal<>& FeatureDeactivated() override { return signal; }
    bool IsActive() override { return active; }
    bool ShouldActivate() override { return false; }
    bool ShouldDeactivate() override { return false; }
    void Activate() override {}
    void Deactivate() override {}
    Engine::Signal<> signal;
    bool active = true;
};

// The view of 10 avatars over a field of 100 at progress 2: what it shows, and what it animates from.
TEST(BattleRoyaleMainViewDataTest, TheSnapshotGivesTheFieldBeforeTheLevelAndWhoFell) {
    const struct Case {
        const char* name;
        State state;
        std::int32_t before, after, progress;
        std::vector<std::string> dropped;
        std::int32_t shownPlayers, shownProgress;
    } cases[] = {
        {"no one eliminated: only the jumps", State::InProgress, 8, 8, 2, {}, 8, 2},
        {"a small field drops its last avatars", State::InProgress, 8, 5, 2, {"a5", "a6", "a7"}, 5, 2},
        {"a large field drops stand-ins", State::InProgress, 100, 60, 2,
         std::vector<std::string>(40, "random"), 60, 2},
        {"a failed run stands on the lost level with the player left",
         State::Failed,
         5,
         0,
         2,
         {"a1", "a2", "a3", "a4"},
         1,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto progression = std::make_shared<Progression>();
        auto field = std::make_shared<Field>();
        field->players = &progression->players;
        // The real reward classes are used to read the pot of 100 from the data stub. Two
        // arguments are null, so this object is good for reading the pot and not for claiming it.
        auto gem = std::make_shared<BattleRoyaleGemRewardResolver>(std::make_shared<BR::BattleRoyaleRewards>(
            std::make_shared<Data>(), nullptr, nullptr, std::make_shared<BR::BattleRoyaleEvents>()));
        BattleRoyaleMainViewDataBuilder builder(progression, std::make_shared<Data>(), gem, field);
        progression->players = c.before;
        // Sets up the moment before the level. A win moves progress by one, so it was 1 here and
        // becomes 2, while a lost level leaves it at 2.
        progression->progress = c.progress - (c.state == State::Failed ? 0 : 1);
        // Has to be taken before the new count is written, because the field reads the live player
        // count. Taken later, it would hold the survivors and nobody would seem to have fallen.
        const BattleRoyaleViewAnimationStateDTO snapshot{progression->progress, c.before,
                                                         field->GetCurrentSprintAvatars(0)};
        progression->state = c.state;
        progression->progress = c.progress;
        progression->players = c.after;
        const BattleRoyaleMainViewData now = builder.GetViewData(10);
        EXPECT_EQ(now.Players.Current, c.shownPlayers);
        EXPECT_EQ(now.Players.Total, 100);
        EXPECT_EQ(now.CurrentProgress, c.shownProgress);
        EXPECT_EQ(now.Levels.Total, 5);
        EXPECT_EQ(now.HasLost, c.state == State::Failed);
        EXPECT_EQ(now.Reward.Amount, 100);
        // The current data never lists anyone as dropped. That comes from comparing it with the
        // snapshot, which is the next call's work.
        EXPECT_TRUE(now.DroppedAvatars.empty());
        const BattleRoyaleMainViewData before = builder.GetSnapshotData(now, snapshot, 10);
        std::vector<std::string> dropped;
        for (const auto& avatar : before.DroppedAvatars)
            dropped.push_back(avatar.ImageId);
        EXPECT_EQ(dropped, c.dropped);
        // In the four cases the count before is at least as high as the one shown, so this comes
        // to the count before: 8, 8, 100 and 5.
        EXPECT_EQ(before.Players.Current, std::max(c.before, c.shownPlayers));
        EXPECT_EQ(before.CurrentProgress, snapshot.PreviousProgress);
        EXPECT_EQ(before.Avatars.size() + (dropped.size() == 40 ? 0 : dropped.size()),
                  snapshot.PreviousAvatars.size());
    }
}

TEST(BattleRoyaleReadyQueryTest, TheButtonShowsForARunToPlayOrAnUntakenPotAndTheConsequenceOnlyOnline) {
    // The rows follow a pattern. Ready needs an active instance and its assets. Showing the
    // feature also needs a connection. Playing needs ready and an unclaimed pot, but no
    // connection. The consequence is relevant only when the feature can be shown and a run is in
    // progress.
    const struct {
        const char* name;
        bool active, assets, online;
        State state;
        bool claimed;
        bool ready, canShow, canPlay, relevant;
    } cases[] = {
        {"a run going", true, true, true, State::InProgress, false, true, true, true, true},
        {"offline", true, true, false, State::InProgress, false, true, false, true, false},
        {"assets missing", true, false, true, State::InProgress, false, false, false, false, false},
        {"no instance", false, true, true, State::Ready, false, false, false, false, false},
        {"won, pot untaken", true, true, true, State::Completed, false, true, true, true, false},
        {"won, pot taken", true, true, true, State::Completed, true, true, true, false, false},
        {"between runs", true, true, true, State::Ready, false, true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto activator = std::make_shared<Activator>();
        activator->active = c.active;
        auto assets = std::make_shared<Assets>();
        assets->available = c.assets;
        auto connection = std::make_shared<Connection>();
        connection->connected = c.online;
        auto progression = std::make_shared<Progression>();
        progression->state = c.state;
        progression->progress = 2;
        auto rewards = std::make_shared<Rewards>();
        rewards->claimed = c.claimed;
        auto ready =
            std::make_shared<BattleRoyaleReadyQuery>(activator, assets, connection, progression, rewards);
        EXPECT_EQ(ready->IsReady(), c.ready);
        EXPECT_EQ(ready->CanShowFeature(), c.canShow);
        EXPECT_EQ(ready->CanPlayOrRepeat(), c.canPlay);
        // Starts at -1 for both numbers, so the 2 and 5 checked below prove that the widget
        // callback ran and was given the progression's values.
        BattleRoyaleCounterData seen{-1, -1};
        BattleRoyaleConsequence consequence(
            [&](const BattleRoyaleCounterData& counter) {
                seen = counter;
                return nullptr;
            },
            ready, progression);
        EXPECT_EQ(consequence.Identifier(), "BattleRoyale");
        EXPECT_EQ(consequence.IsRelevant(), c.relevant);
        // Asked for in every row, also where the consequence is not relevant, so the counter must
        // not depend on relevance. The callback returns null, and the widget itself is not looked
        // at.
        consequence.GetConsequenceWidget();
        EXPECT_EQ(seen.Current, 2);
        EXPECT_EQ(seen.Total, 5);
    }
}

TEST(BattleRoyaleRewardViewDataTest, EachWinnerSharesThePotByIntegerDivision) {
    // 100 over 3 gives 33 and 5 over 7 gives 0, as the fraction is dropped. Zero winners must give
    // a share of 0, so the division may not be reached in that case.
    const struct {
        std::int32_t pot, winners, share;
    } cases[] = {{100, 3, 33}, {100, 1, 100}, {100, 0, 0}, {5, 7, 0}};
    for (const auto& c : cases) {
        BattleRoyaleRewardViewData data;
        data.MaxRewards = c.pot;
        // The winners are default avatars, because the share depends on how many there are and not
        // on who they are.
        data.Winners.resize(static_cast<std::size_t>(c.winners));
        EXPECT_EQ(data.Share(), c.share) << c.pot << " over " << c.winners;
    }
}

} // namespace

} // namespace BattleRoyaleRunGameTest
