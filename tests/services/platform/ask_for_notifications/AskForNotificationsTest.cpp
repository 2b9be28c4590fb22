/*
 * Checks when the player is asked to turn on notifications and what follows from the answer. The
 * fixture joins the real rules and saved data to a config, a level and a push service that tests
 * change directly, with preferences kept in a temporary folder. ShouldShow decides by level,
 * config, earlier acceptance, permission state and device, and a yes uses up that level's chance.
 * The flow tests then drive the whole placement as a fiber, click a button on the popup, and read
 * the break flag and the analytics events.
 */
#include "services/platform/ask_for_notifications/AskForNotifications.h"

#include "core/fibers/Fiber.h"
#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "core/signed_prefs/KorvanePrefsExtensions.h"
#include "platform/android/DesktopNotificationsPlugin.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "platform/engine/ui/Selectable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/views/RecordingViewPresenter.h"
#include "ui/ask_for_notifications/AskForNotificationsControllers.h"

#include <gtest/gtest.h>

namespace AskForNotificationsTest {

namespace {

using namespace KorvaneModules::AskForNotifications;
namespace Push = KorvaneModules::PushNotifications;

class Config final : public KorvaneModules::Configuration::IConfigGetter<AskForNotificationsConfig> {
public:
    std::shared_ptr<AskForNotificationsConfig> Get() override { return config; }
    // Tests replace or null this pointer while the rules hold on to the getter, so a change
    // applies from the next call.
    std::shared_ptr<AskForNotificationsConfig> config = std::make_shared<AskForNotificationsConfig>();
};

class Levels final : public IAskForNotificationsLevelProgressProvider {
public:
    std::int32_t FarthestUnlockedLevel() override { return level; }
    std::int32_t FarthestUnlockedHumanNumber() override { return level; }
    std::int32_t level = 1;
};

// One flag answers all the permission questions: registering sets it, after which
// ShouldAskForPermission is false. The counter shows how often registration was really requested.
class LegacyPush final : public Push::IPushNotification {
public:
    Engine::Signal<const Push::PushNotificationData&>& PushNotificationReceived() override { return signal; }
    Engine::Signal<const Push::PushNotificationData&>& PushNotificationOpened() override { return signal; }
    bool ShouldAskForPermission() override { return !requested; }
    bool IsRegisteredForNotifications() override { return requested; }
    bool IsPushNotificationsEnabled() override { return requested; }
    std::optional<std::string> GetPlayerId() override { return std::nullopt; }
    void RegisterForPush() override {
        ++registrations;
        requested = true;
    }
    void RegisterTagsProvider(std::shared_ptr<Push::IPushTagProvider>) override {}
    void EnableSubscription() override {}
    void DisableSubscription() override {}
    std::string GetToken() override { return ""; }

    bool requested = false;
    int registrations = 0;
    Engine::Signal<const Push::PushNotificationData&> signal;
};

class AskForNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Preferences must be open before they can be emptied, and emptying them keeps saved
        // levels and counts from one test out of the next.
        Engine::PlayerPrefs::Open(folder.Path());
        Engine::PlayerPrefs::DeleteAll();
        ::KorvanePrefsExtensions::Initialize("3f2504e0-4f89-11d3-9a0c-0305e82c3301");
        // With these values the prompt is due at level 10 and at each fifth level after it: 15,
        // 20, 25 and so on.
        config->config->LevelRequired = 10;
        config->config->RepeatStep = 5;
        // A phone, which shows its notifications; the desktop shows none (below).
        Android::DesktopNotificationsPlugin::Current().showsNotifications = true;
    }
    void TearDown() override {
        // The plugin is reached through a static accessor, so its setting would otherwise carry
        // over into later tests.
        Android::DesktopNotificationsPlugin::Reset();
        Engine::PlayerPrefs::Close();
    }
    // Builds a new initializer over the shared data on each call, as a restart would, so only the
    // saved count can influence a second run.
    void Initialize() { ViewShownCountInitializer(ask, data, levels).Initialize(); }

    TestSupport::TempFolder folder;
    std::shared_ptr<Config> config = std::make_shared<Config>();
    std::shared_ptr<Levels> levels = std::make_shared<Levels>();
    std::shared_ptr<LegacyPush> push = std::make_shared<LegacyPush>();
    std::shared_ptr<PersistedNotificationData> data = std::make_shared<PersistedNotificationData>();
    std::shared_ptr<AskForNotifications> ask = std::make_shared<AskForNotifications>(config, data, push);
    std::shared_ptr<ViewControllerConditions> conditions =
        std::make_shared<ViewControllerConditions>(ask, levels);
};

TEST_F(AskForNotificationsTest, ThePromptIsOfferedAtTheRequiredLevelThenEveryStepOnceALevel) {
    std::vector<int> offered;
    for (int level = 1; level <= 26; ++level) {
        levels->level = level;
        // ShouldShow is more than a query: answering true records the level, so it is called
        // exactly once for each level here.
        if (conditions->ShouldShow()) offered.push_back(level);
    }
    EXPECT_EQ(offered, (std::vector<int>{10, 15, 20, 25}));
    // One chance a level, and the record persists.
    levels->level = 30;
    EXPECT_TRUE(conditions->ShouldShow());
    // A new conditions object over the same data also refuses, so the chance is remembered in the
    // saved data and not in the object.
    EXPECT_FALSE(ViewControllerConditions(ask, levels).ShouldShow());
    EXPECT_EQ(::KorvanePlayerPrefs::GetInt(PersistedNotificationData::LastLevelKey), 30);
}

TEST_F(AskForNotificationsTest, NoPromptWithoutAStepAfterAcceptanceOrOnceThePermissionWasAsked) {
    // Level 15 would be due under the fixture's config, so each refusal below comes from the one
    // condition being changed.
    levels->level = 15;
    config->config->RepeatStep = 0;
    EXPECT_FALSE(conditions->ShouldShow());
    config->config = nullptr; // the module absent
    EXPECT_FALSE(conditions->ShouldShow());

    config->config = std::make_shared<AskForNotificationsConfig>(AskForNotificationsConfig{10, 5});
    data->SetUserAcceptedNotification(true);
    EXPECT_FALSE(conditions->ShouldShow());
    data->SetUserAcceptedNotification(false);
    push->requested = true; // asked elsewhere, say by the support conversation
    EXPECT_FALSE(conditions->ShouldShow());
    push->requested = false;
    // The four refusals above did not use up level 15; with every obstacle gone it is still
    // offered.
    EXPECT_TRUE(conditions->ShouldShow());

    // A developer's forced showing answers once.
    ViewControllerConditionsCheatDecorator cheat(conditions);
    cheat.SetForceShow(true);
    EXPECT_TRUE(cheat.ShouldShow());
    EXPECT_FALSE(cheat.ForceShow());
    // The forced answer cleared its own flag, so the normal conditions decide again, and they
    // refuse because level 15 was spent before the decorator was made.
    EXPECT_FALSE(cheat.ShouldShow());
}

// The prompt promises notifications: on the desktop, which never shows the player one, it asks at
// no level, and the levels it passed keep their chance for a device that does.
TEST_F(AskForNotificationsTest, ADeviceThatShowsNoNotificationsIsNeverAskedToTurnThemOn) {
    Android::DesktopNotificationsPlugin::Current().showsNotifications = false;
    for (int level = 1; level <= 26; ++level) {
        levels->level = level;
        EXPECT_FALSE(conditions->ShouldShow()) << "level " << level;
    }
    Android::DesktopNotificationsPlugin::Current().showsNotifications = true;
    // 25 was due during the loop, being 10 plus three steps of 5. Had a refusal been recorded as
    // an offer, this would be false.
    levels->level = 25;
    EXPECT_TRUE(conditions->ShouldShow()) << "level 25 was never offered";
}

TEST_F(AskForNotificationsTest, TheShownCountStartsWithThePromptsAPlayerAlreadyPassed) {
    // Level 27 is 17 past the required level; whole division gives 3 steps, and the first prompt
    // makes 4, for levels 10, 15, 20 and 25.
    levels->level = 27;
    Initialize();
    EXPECT_EQ(data->ViewShownCount(), 4); // 17 / 5 + 1
    // A count other than 0 is taken as already started, so initialising again must not replace it
    // with 4.
    data->SetViewShownCount(2);
    Initialize();
    EXPECT_EQ(data->ViewShownCount(), 2);

    // Setting the count back to 0 makes the initializer work it out again.
    data->SetViewShownCount(0);
    config->config = std::make_shared<AskForNotificationsConfig>();
    levels->level = 0;
    Initialize();
    EXPECT_EQ(data->ViewShownCount(), 1);

    data->SetViewShownCount(0);
    config->config = std::make_shared<AskForNotificationsConfig>(AskForNotificationsConfig{10, 5});
    // One level short of the requirement no prompt has been passed, so the count stays at 0.
    levels->level = 9;
    Initialize();
    EXPECT_EQ(data->ViewShownCount(), 0);
    EXPECT_EQ(::KorvanePlayerPrefs::GetInt("AskForNotifications|ViewShownCount"), 0);
}

class PromptFlowTest : public AskForNotificationsTest {
protected:
    // Holds what a run leaves behind: whether the placement asked for the flow to stop, and each
    // analytics event as one line of text with its parameters.
    struct Result {
        bool broke = false;
        std::vector<std::string> events;
    };
    // Runs the placement to its end; `press` clicks on the popup once it shows.
    Result
    RunPlacement(const std::function<void(Client::AskForNotifications::AskForNotificationsView&)>& press,
                 bool askWillRunFirst) {
        auto presenter = std::make_shared<TestSupport::RecordingViewPresenter>();
        auto analytics = std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
        auto reporter = std::make_shared<AskForNotificationsAnalyticsReporter>(
            analytics, std::make_shared<AskForNotificationsViewShownCountGetter>(data), levels);
        auto factory = std::make_shared<AskForNotificationsViewControllerFactory>(
            ask, std::make_shared<AssetModel>(), reporter);
        AskForNotificationsPlacement placement(factory, presenter, conditions);
        EXPECT_EQ(placement.ID(), "AskForNotifications");
        auto breakFlow = std::make_shared<Fibers::EnumeratorResult<bool>>();
        // Both ways must work: ShouldShow says yes only once a level, yet Run has to show the
        // popup whether or not WillRun was asked before it.
        if (askWillRunFirst) EXPECT_TRUE(placement.WillRun());
        // In the manual bucket the fiber moves only when stepped here, so the popup can be clicked
        // between two steps.
        Fibers::Fiber fiber(placement.Run(breakFlow), Fibers::FiberBucket::Manual);
        fiber.Step();
        // When the level is not due nothing is showing, so the press callback is skipped and the
        // placement simply runs out.
        if (presenter->showing.size() == 1) {
            auto* view = presenter->showing[0]
                             ->ViewGameObject()
                             ->GetComponent<Client::AskForNotifications::AskForNotificationsView>();
            EXPECT_NE(view, nullptr);
            if (view) press(*view);
        }
        fiber.StepUntilTerminated();
        EXPECT_TRUE(presenter->showing.empty());
        player.Step(1.0 / 60);
        Result result{breakFlow->value, {}};
        for (const auto& event : analytics->events) {
            std::string line = event->EventName();
            // A parameter is tried as a bool first and otherwise read as a 32-bit integer, so an
            // event with another parameter type needs a new case here.
            for (const auto& parameter : event->Parameters())
                line += " " + parameter.name + "=" +
                        (parameter.value.As<bool>() ? (*parameter.value.As<bool>() ? "true" : "false")
                                                    : std::to_string(*parameter.value.As<std::int32_t>()));
            result.events.push_back(line);
        }
        return result;
    }
    Engine::Player player;
};

TEST_F(PromptFlowTest, AcceptingAsksForPermissionOnceAndStopsThePlacement) {
    levels->level = 10;
    // No count was initialised, so it starts at 0 and this first showing is reported as Counter=1.
    auto result = RunPlacement([](auto& view) { view.acceptButton->onClick().Invoke(); }, true);
    EXPECT_TRUE(result.broke);
    EXPECT_EQ(result.events,
              (std::vector<std::string>{"askForNotificationPopUpShown Counter=1 CurrentLevel=10",
                                        "askForNotificationPopUpClosed Output=true ClosedManually=false"}));
    EXPECT_TRUE(::KorvanePlayerPrefs::GetBool("AskForNotificationManager|AcceptedNotification"));
    EXPECT_EQ(push->registrations, 1);
    // 15 is the next level due, and it is refused because the player has accepted and the
    // permission has been requested.
    levels->level = 15;
    EXPECT_FALSE(conditions->ShouldShow());
}

TEST_F(PromptFlowTest, DismissingLetsThePlacementGoOnAndCountsFromTheStartingCount) {
    // A player who starts at the required level before ever seeing the prompt begins at 1.
    levels->level = 10;
    // At level 10 the starting count is 0 / 5 + 1 = 1, so the showing that follows is reported as
    // Counter=2.
    Initialize();
    auto result = RunPlacement([](auto& view) { view.closeButton->onClick().Invoke(); }, false);
    EXPECT_FALSE(result.broke);
    EXPECT_EQ(result.events,
              (std::vector<std::string>{"askForNotificationPopUpShown Counter=2 CurrentLevel=10",
                                        "askForNotificationPopUpClosed Output=false ClosedManually=true"}));
    // Closing the popup must neither request the permission nor save an acceptance, which leaves
    // later levels free to ask again.
    EXPECT_EQ(push->registrations, 0);
    EXPECT_FALSE(data->UserAcceptedNotification());
}

TEST_F(PromptFlowTest, NotTheRightLevelShowsNothing) {
    // 11 is past the required level but not a whole step from it, so no popup appears, the
    // callback is not run and no event is sent.
    levels->level = 11;
    bool pressed = false;
    auto result = RunPlacement([&](auto&) { pressed = true; }, false);
    EXPECT_FALSE(pressed);
    EXPECT_TRUE(result.events.empty());
}

} // namespace

} // namespace AskForNotificationsTest
