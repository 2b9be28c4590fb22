// The daily login's placement over the real screen template, the shared daily-reward package and a
// reward giver that ends its presentation when the test clicks through; and the screen's picture.

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/game_items/GameItemAmount.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/daily_rewards/DailyRewardsClient.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/ScreenshotCompare.h"
#include "tests/support/UserSettingsStub.h"
#include "tests/support/economy/RewardScene.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace DailyRewardsPlacementTest {

using namespace Client::DailyRewards;
using System::DateTime;
using System::TimeSpan;

// Local and UTC time read the same field, so there is no zone offset, and time stands still until
// a test adds to now. The start at 10:00 means that adding one day lands at 10:00 on the next
// calendar date, well away from midnight on both sides.
class ScriptedLocalClock final : public System::IClock {
public:
    DateTime now = DateTime(2026, 3, 9, 10, 0, 0);
    DateTime UtcNow() const override { return now; }
    DateTime Now() const override { return now; }
};

// Hands out one state object by shared pointer, so whatever the system writes into it can be read
// by a test at once. Saving can therefore do nothing: the object itself plays the part of the
// stored file.
class Store final : public TestSupport::UserSettingsStub {
public:
    std::shared_ptr<DailyRewardPersistableState> state = std::make_shared<DailyRewardPersistableState>();
    std::shared_ptr<void> GetSettingsOfType(std::type_index type) override {
        // The pointer loses its type here, so the caller has to cast it back to the type it asked
        // for. A request for another type yields null rather than a fresh object.
        return type == typeid(DailyRewardPersistableState) ? state : nullptr;
    }
    void SaveLocalSettings() override {}
};

class Settings final : public Korvane::IUserSettingsGetterFactory {
public:
    explicit Settings(std::shared_ptr<Store> store) : store_(std::move(store)) {}

protected:
    std::shared_ptr<Korvane::IUserSettings> UserSettings() override { return store_; }

private:
    std::shared_ptr<Store> store_;
};

// Plays both the factory and the repository it returns. An instance must be owned by a shared_ptr
// before GetRepositoryGetter is called, because shared_from_this throws std::bad_weak_ptr
// otherwise; the fixture creates it with make_shared.
class Modules final : public KorvaneModules::Configuration::IConfigurationGetterFactory,
                      public KorvaneModules::Configuration::IConfigurationRepositoryGetter,
                      public std::enable_shared_from_this<Modules> {
public:
    // Read again on each GetConfigOfType call, so a test may put another object here after the
    // system has been built.
    std::shared_ptr<DailyRewardConfig> config = std::make_shared<DailyRewardConfig>();
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepositoryGetter>
    GetRepositoryGetter() override {
        return shared_from_this();
    }
    std::shared_ptr<void> GetConfigOfType(std::type_index type) override {
        return type == typeid(DailyRewardConfig) ? config : nullptr;
    }
};

// The player stands at level 6 of 20, above the LevelRequired of 4 that the fixture sets, so the
// level does not hold the gift back.
class Levels final : public KorvaneModules::DailyRewardCommon::IDailyRewardLevelProvider {
public:
    std::int32_t CurrentLevelNumber() override { return 6; }
    std::int32_t TotalAvailableLevels() override { return 20; }
};

class Factory final : public KorvaneModules::DailyRewardCommon::IDailyRewardFactory {
public:
    explicit Factory(std::shared_ptr<Store> store) : store_(std::move(store)) {}
    std::shared_ptr<KorvaneModules::DailyRewardCommon::IDailyReward>
    Create(std::shared_ptr<KorvaneModules::DailyRewardCommon::IDailyRewardsProvider> provider) override {
        // The package's own factory is built anew for each call but over the same store, so the
        // day it advances is the one SavedDay reads.
        return KorvaneModules::DailyRewardCommon::DailyRewardFactory(store_, std::make_shared<Levels>())
            .Create(std::move(provider));
    }

private:
    std::shared_ptr<Store> store_;
};

// Records each presentation and holds it until the player clicks through.
class ClickThroughGiver final : public KorvaneModules::RewardGiver::IRewardGiver {
public:
    struct Given {
        std::vector<std::string> items;
        std::vector<std::int32_t> amounts;
        std::string title;
        bool darkens = false, requiresClick = false;
        KorvaneModules::Items::ItemContext context;
    };
    // Grows by one entry per presentation and is not cleared, so given[1] is the second
    // presentation of the test, and an unchanged size shows that nothing more was granted.
    std::vector<Given> given;
    bool clicked = false;

    Fibers::Routine Give(std::shared_ptr<const KorvaneModules::RewardGiver::RewardFlowData> data,
                         KorvaneModules::Items::ItemContext context) override {
        Given g;
        for (const auto& reward : data->Rewards()) {
            g.items.push_back(KorvaneModules::GameItems::GameItemIdSerializer::Serialize(reward.Id));
            g.amounts.push_back(reward.Amount);
        }
        g.title = data->Title();
        g.darkens = data->ShouldDarkenBackground();
        g.requiresClick = data->RequireClick();
        g.context = context;
        // Recorded before the first yield, so a test can examine the presentation while it is
        // still held open.
        given.push_back(g);
        // Clears the click left from the presentation before, which would otherwise end this one
        // without waiting. It follows that a test must set clicked after the presentation has
        // begun: a click made earlier is lost.
        clicked = false;
        while (!clicked)
            co_yield nullptr;
    }
    // Ends at once and records nothing, so a reward given by this route would be missing from
    // given and fail the checks on its size.
    Fibers::Routine GiveFloatAway(std::vector<KorvaneModules::GameItems::GameItemAmount>,
                                  KorvaneModules::Items::ItemContext, Engine::Transform*) override {
        co_return;
    }
};

class DailyRewardsPlacementTest : public ::testing::Test {
protected:
    DailyRewardsPlacementTest() {
        // The last argument, 0, keeps a video driver that the environment has already chosen;
        // offscreen is just the default.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        player = std::make_unique<Engine::Player>();
        // Done before the system exists and before a fiber starts; the destructor detaches again
        // ahead of the player's destruction, since the player is what the fibers are attached to.
        Fibers::FiberCtrl::AttachTo(*player);
        Engine::Screen::SetResolution(270, 585);
        ui = std::make_unique<ScreenManagement::ClientUISystemComposer>(nullptr);
        auto& config = *modules->config;
        config.FeatureEnabled = true;
        config.LevelRequired = 4;
        // Coins grow with the day: 50 on day 1, 100 on day 2 and 150 on day 3. The amount alone
        // thus tells a test which day was granted. Day 2 also carries a second item, to cover an
        // entry with more than one reward.
        for (std::int32_t day = 1; day <= 3; ++day) {
            DailyRewards listed;
            listed.Day = day;
            listed.Rewards->push_back({"Inventory|Coin", 50 * day});
            if (day == 2) listed.Rewards->push_back({"Inventory|BoosterShuffle", 1});
            config.DailyRewardsList->Rewards->push_back(listed);
        }
        // The one store serves as the saved settings, backs the settings getter and sits under the
        // reward factory. With separate stores, the day and the login date would land in different
        // state objects and the checks below would miss one of them.
        system = std::make_unique<DailyRewardsClientSystem>(
            modules, nullptr, std::make_shared<Factory>(store), std::make_shared<Settings>(store), store,
            ui->viewPresenter, giver, clock);
    }
    // Takes things down in the reverse of their construction. The fiber stops first, while the
    // screen and services its routine uses still exist, and one more frame runs before they go.
    // The system holds the presenter that belongs to ui, so it is released before ui, and the
    // player goes last.
    ~DailyRewardsPlacementTest() override {
        fiber.Terminate();
        player->Step(1.0 / 60);
        system.reset();
        ui.reset();
        Fibers::FiberCtrl::Detach();
        player.reset();
    }
    // The fiber sits in the manual bucket, so it is advanced here by hand. It goes ahead of the
    // engine within a frame, so what the placement changes is already there when the engine runs
    // that same frame.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            fiber.Step();
            player->Step(1.0 / 60);
        }
    }
    DailyRewardsMainView* Shown() {
        for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
            if (auto* view = root->GetComponentInChildren<DailyRewardsMainView>(false)) return view;
        return nullptr;
    }
    // Call this after a run has created the calendar: the dictionary and its entry are both
    // dereferenced without a check.
    std::int32_t SavedDay() { return (*store->state->Data)[DailyRewardsProvider::Id]->CurrentDay; }

    std::shared_ptr<ScriptedLocalClock> clock = std::make_shared<ScriptedLocalClock>();
    std::shared_ptr<Store> store = std::make_shared<Store>();
    std::shared_ptr<Modules> modules = std::make_shared<Modules>();
    std::shared_ptr<ClickThroughGiver> giver = std::make_shared<ClickThroughGiver>();
    std::unique_ptr<Engine::Player> player;
    std::unique_ptr<ScreenManagement::ClientUISystemComposer> ui;
    std::unique_ptr<DailyRewardsClientSystem> system;
    // Declared last, so it is destroyed ahead of the other members.
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
};

TEST_F(DailyRewardsPlacementTest, ADueGiftShowsTheScreenGrantsTheDayAndClosesAfterTheClickThrough) {
    DailyRewardsPlacement& placement = *system->placement;
    EXPECT_EQ(placement.ID(), "DailyRewards");
    ASSERT_TRUE(placement.WillRun());
    fiber.Start(placement.Run());
    Step(3);
    ASSERT_NE(Shown(), nullptr) << "the screen stands under the presentation";
    ASSERT_EQ(giver->given.size(), 1u);
    EXPECT_EQ(giver->given[0].items, (std::vector<std::string>{"Inventory|Coin"}));
    EXPECT_EQ(giver->given[0].amounts, (std::vector<std::int32_t>{50}));
    EXPECT_EQ(giver->given[0].title, "Daily Reward");
    EXPECT_TRUE(giver->given[0].darkens);
    EXPECT_TRUE(giver->given[0].requiresClick);
    EXPECT_EQ(giver->given[0].context.SourceCategory, "DailyRewards");
    EXPECT_EQ(giver->given[0].context.SourceDetails, "MainMap");
    EXPECT_EQ(SavedDay(), 1) << "the day is saved before anything is granted";
    EXPECT_EQ(store->state->LastLoggedIn, DateTime()) << "the login waits for the presentation's end";

    giver->clicked = true;
    // The click lets Give return; the frames after it leave room for the login to be stamped and
    // the screen to close.
    Step(4);
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(store->state->LastLoggedIn, clock->now);
    EXPECT_FALSE(placement.WillRun()) << "the same day again";
    // Run is started although WillRun has just said no: it has to check for itself that the gift
    // is not due, and the count of presentations stays at 1.
    fiber.Start(placement.Run());
    Step(2);
    EXPECT_EQ(giver->given.size(), 1u);

    // The next day's entry has two items: one presentation, in configuration order.
    clock->now += TimeSpan::FromDays(1);
    ASSERT_TRUE(placement.WillRun());
    fiber.Start(placement.Run());
    Step(3);
    ASSERT_EQ(giver->given.size(), 2u);
    EXPECT_EQ(giver->given[1].items,
              (std::vector<std::string>{"Inventory|Coin", "Inventory|BoosterShuffle"}));
    EXPECT_EQ(giver->given[1].amounts, (std::vector<std::int32_t>{100, 1}));
    giver->clicked = true;
    Step(4);
    EXPECT_EQ(SavedDay(), 2);
}

// Pins down the order of the two writes. The day is saved before the grant and the login after it,
// so a stop in between costs the player that day's gift but leaves the login due.
TEST_F(DailyRewardsPlacementTest, AStopDuringThePresentationShowsTheScreenAgainADayFurther) {
    fiber.Start(system->placement->Run());
    Step(3);
    giver->clicked = true;
    Step(4);
    clock->now += TimeSpan::FromDays(1);
    fiber.Start(system->placement->Run());
    Step(3);
    ASSERT_EQ(giver->given.size(), 2u);
    fiber.Terminate(); // the game stopped during day 2's presentation
    Step();
    EXPECT_EQ(SavedDay(), 2) << "the day moved before the grant";
    ASSERT_TRUE(system->placement->WillRun()) << "today's login was never recorded";
    // The clock has not moved since the stop. The saved day goes from 2 to 3, so the amount is 50
    // * 3 = 150, where a repeat of day 2 would give 100.
    fiber.Start(system->placement->Run());
    Step(3);
    ASSERT_EQ(giver->given.size(), 3u);
    EXPECT_EQ(giver->given[2].amounts.front(), 150) << "one day further";
    giver->clicked = true;
    Step(4);
    EXPECT_FALSE(system->placement->WillRun());
}

TEST_F(DailyRewardsPlacementTest, SwitchedOffItNeverShowsWhateverTheSavedState) {
    // A copy replaces the config instead of the old object being edited. An object fetched earlier
    // stays enabled, so the switch takes effect only if the system asks for its config again.
    modules->config = std::make_shared<DailyRewardConfig>(*modules->config);
    modules->config->FeatureEnabled = false;
    (*store->state->Data)[DailyRewardsProvider::Id] =
        std::make_shared<KorvaneModules::DailyRewardCommon::DailyRewardData>();
    // Covers a player who has no recorded login and one who last came yesterday, neither of whom
    // has had today's gift.
    for (const DateTime last : {DateTime(), clock->now - TimeSpan::FromDays(1)}) {
        store->state->LastLoggedIn = last;
        EXPECT_FALSE(system->placement->WillRun());
        fiber.Start(system->placement->Run());
        Step(2);
        EXPECT_TRUE(giver->given.empty());
        EXPECT_EQ(Shown(), nullptr);
    }
}

// The calendar under the gift: each tile shows its day's reward (the second item small beside it),
// the days already collected carry a check and today stands in a gold frame.
TEST_F(DailyRewardsPlacementTest, TheCalendarShowsEachDaysRewardsAndMarksTheCollectedDaysAndToday) {
    TestSupport::GameResources resources; // the display table's icons
    // Builds a path below the view such as "Days/Day2/Icon", or "Days/Day2" for an empty part, and
    // gives null when nothing stands there.
    auto tile = [this](int day, const std::string& part) -> Engine::GameObject* {
        Engine::Transform* found =
            Shown()->transform()->Find("Days/Day" + std::to_string(day) + (part.empty() ? "" : "/" + part));
        return found != nullptr ? found->gameObject() : nullptr;
    };
    // The tile part must exist, as its pointer is used directly. A part with no label reads as an
    // empty string, so an expected "" holds for a missing label as well as a blank one.
    auto text = [&tile](int day, const std::string& part) {
        auto* label = tile(day, part)->GetComponentInChildren<Engine::UI::Text>();
        return label != nullptr ? label->text() : std::string();
    };
    // Each turn plays one whole day on the same saved state. On day 2, for example, tile 1 is
    // checked, tile 2 is framed and reads "Today", and tile 3 has neither mark.
    for (int today = 1; today <= 3; ++today) {
        fiber.Start(system->placement->Run());
        Step(3);
        ASSERT_NE(Shown(), nullptr) << "day " << today;
        for (int day = 1; day <= 3; ++day) {
            EXPECT_TRUE(tile(day, "Icon")->activeSelf()) << "day " << day << " shows no reward";
            EXPECT_EQ(text(day, "Amount"), std::to_string(50 * day));
            EXPECT_EQ(tile(day, "ExtraIcon")->activeSelf(), day == 2) << "day " << day;
            EXPECT_EQ(text(day, "ExtraAmount"), day == 2 ? "1" : "");
            EXPECT_EQ(tile(day, "Collected")->activeSelf(), day < today)
                << "day " << day << " on day " << today;
            EXPECT_EQ(tile(day, "TodayFrame")->activeSelf(), day == today)
                << "day " << day << " on day " << today;
            EXPECT_EQ(text(day, "Number"), day == today ? "Today" : "Day " + std::to_string(day));
        }
        // The presentation has to finish before the clock moves on, so that the login is stamped
        // with this day and the next turn finds a gift due.
        giver->clicked = true;
        Step(4);
        clock->now += TimeSpan::FromDays(1);
    }
}

TEST_F(DailyRewardsPlacementTest, TheScreenBehindTheGift) {
    TestSupport::GameResources resources; // the tiles' icons, as a player sees them
    fiber.Start(system->placement->Run());
    Step(3);
    ASSERT_NE(Shown(), nullptr);
    // The size equals the resolution set in the fixture's constructor; change the two together,
    // along with the stored picture.
    TestSupport::ExpectScreenMatches("liveops/screenshots", "daily_rewards_main_view.png", 270, 585);
    // Lets the routine run to its end, so the screen is closed in the normal way before the
    // fixture is taken down.
    giver->clicked = true;
    Step(4);
}

} // namespace DailyRewardsPlacementTest
