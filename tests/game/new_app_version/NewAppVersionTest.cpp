/*
 * Drives the update prompt from a version configuration to the view on screen. The fixture links a
 * version manager, a controller, a flow and a home-screen action, and runs the action in a fiber
 * that moves only when a test steps the player. A version below the required minimum forces a
 * prompt that returns after each tap, while one below the latest gives a prompt that can be put
 * off and is held back by a progression gate. A terminated fiber means that the home screen may go
 * on.
 */
#include "game/new_app_version/NewAppVersion.h"

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <string>

namespace NewAppVersionTest {

using namespace KorvaneModules;
using namespace Client::NewAppVersion;
using LiveVersionManager::IsVersionBelow;
using LiveVersionManager::LiveVersionConfig;

TEST(LiveVersionComparison, ReadsDottedNumbersAndTreatsUnreadableAsUpToDate) {
    struct Case {
        const char* current;
        const char* target;
        bool below;
    };
    // Parts are compared as numbers, so 29 is above 3 and 9 is below 10. A part that is absent
    // ranks below zero, which makes "1.2" lower than "1.2.0". Any unreadable text on either side,
    // such as an empty part, a sign or a trailing dot, gives false.
    const Case cases[] = {
        {"1.29.4", "1.29.5", true}, {"1.29.4", "1.29.4", false}, {"1.29.4", "1.3", false},
        {"1.2", "1.2.0", true},     {"1.2", "1.2.1", true},      {"1.9", "1.10", true},
        {"1.0", "", false},         {"1.0", "2.x", false},       {"abc", "2.0", false},
        {"1..2", "2.0", false},     {"1.0", "-2", false},        {"1.0", "2.0.", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsVersionBelow(c.current, c.target), c.below) << c.current << " < " << c.target;

    // Starts after the table has run, because the unreadable rows there log errors too and the
    // list below must hold exactly two.
    TestSupport::LogCapture capture;
    IsVersionBelow("1.0", "2.x");
    IsVersionBelow("abc", "2.0");
    EXPECT_EQ(
        capture.Console(Engine::LogType::Error),
        (std::vector<std::string>{
            "[LiveVersion] Failed to parse target version '2.x'. Treating as up-to-date to avoid false "
            "force-quits.",
            "[LiveVersion] Failed to parse current version 'abc'. Treating as up-to-date to avoid false "
            "force-quits."}));
}

// The threshold itself is enough: level 10 passes a minimum of 10 and level 9 does not.
class Gate final : public LiveVersionManager::IUpdateNotificationGate {
public:
    bool IsPlayerEligibleForSoftUpdatePrompt(std::int32_t minimumProgression) override {
        return level >= minimumProgression;
    }
    std::int32_t level = 1;
};

class NewAppVersionTest : public ::testing::Test {
protected:
    NewAppVersionTest() {
        Fibers::FiberCtrl::AttachTo(player);
        // The manager gets the configuration through a callback, so a test can change it at any
        // time, even while a prompt is open. The running version is fixed at 1.5.0, the number to
        // compare with the versions in the tests below.
        auto manager = std::make_shared<LiveVersionManager::LiveVersionManager>(
            [this] { return config; }, "1.5.0", gate, [this] { ++storeOpened; });
        controller = std::make_shared<NewAppVersionAvailableController>(manager);
        action = std::make_shared<NewAppVersionAvailableHomeScreenAction>(
            controller, std::make_shared<NewAppVersionAvailableFlow>(std::make_shared<AssetModel>(),
                                                                     controller, ui.viewPresenter));
    }
    ~NewAppVersionTest() override {
        // A test may end with a prompt still open, so the fiber is stopped first. One more frame
        // then runs while fibers are still attached, and the detaching comes before the player is
        // destroyed.
        fiber.Terminate();
        Frame();
        Fibers::FiberCtrl::Detach();
    }

    void Frame() { player.Step(1.0 / 60); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Two frames are enough for a run with nothing to show to end, and for a prompt to reach the
    // top, so tests check either result right after this call. The same fiber is used again for
    // later runs.
    void Start() {
        fiber.Start(action->Run());
        Frames(2);
    }
    // Null when no view is on top or when the top view is of another type. The pointer does not
    // keep the view alive, so fetch it again after a button has closed the prompt.
    NewAppVersionAvailableView* Shown() {
        return dynamic_cast<NewAppVersionAvailableView*>(ui.topViewGetter->Get().get());
    }

    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    std::optional<LiveVersionConfig> config;
    int storeOpened = 0;
    std::shared_ptr<NewAppVersionAvailableController> controller;
    std::shared_ptr<NewAppVersionAvailableHomeScreenAction> action;
    // Declared last and so destroyed first, before the action whose run it carries.
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
};

TEST_F(NewAppVersionTest, NoConfigurationOrDisabledOrUpToDateShowsNothing) {
    Start();
    EXPECT_TRUE(fiber.IsTerminated()) << "no configuration";
    // 1.5.0 is below both versions here, so only the disabled flag keeps the prompt away.
    config = LiveVersionConfig{.Enabled = false, .LatestVersion = "2.0", .MinimumRequiredVersion = "2.0"};
    Start();
    EXPECT_TRUE(fiber.IsTerminated()) << "disabled";
    // The latest version "1.5" has no third part and so ranks below the running 1.5.0, which
    // therefore counts as up to date.
    config = LiveVersionConfig{.Enabled = true, .LatestVersion = "1.5", .MinimumRequiredVersion = "1.0"};
    Start();
    EXPECT_TRUE(fiber.IsTerminated()) << "up to date";
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(NewAppVersionTest, ForcedPromptHasNoLaterButtonAndComesBackAfterEachUpdateTap) {
    config = LiveVersionConfig{.Enabled = true, .LatestVersion = "2.0", .MinimumRequiredVersion = "1.6"};
    // Level 0 is far under the minimum of 50, so the prompt that follows shows that a forced
    // update ignores the progression gate.
    gate->level = 0;
    config->MinimumProgressionForUpdateMessage = 50;
    Start();
    NewAppVersionAvailableView* first = Shown();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->laterButton.get()->gameObject()->activeSelf());
    EXPECT_EQ(first->bodyText.get()->text(), "A new version is required to continue. Please update now.");
    EXPECT_EQ(first->titleText.get()->text(), "Update Available");
    EXPECT_EQ(first->updateButtonLabel.get()->text(), "Update Now");
    // Opening the store does not settle a forced update: 1.5.0 is still below 1.6 when the action
    // checks again, so it shows another prompt and keeps running.
    first->updateButton.get()->onClick().Invoke();
    Frames(3);
    EXPECT_EQ(storeOpened, 1);
    EXPECT_FALSE(fiber.IsTerminated()) << "the other home-screen actions wait behind it";
    NewAppVersionAvailableView* second = Shown();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first) << "a fresh view for each showing";

    // The requirement goes away during the run (say, a new configuration): the soft test is next,
    // and its progression gate still holds it back.
    config->MinimumRequiredVersion = "1.0";
    second->updateButton.get()->onClick().Invoke();
    Frames(3);
    // 1.5.0 is no longer below the minimum of 1.0 but still below the latest 2.0. The gate refuses
    // level 0, so no soft prompt follows and the run ends.
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(NewAppVersionTest, SoftPromptShowsOncePerRunAndOnlyPastTheProgressionGate) {
    config = LiveVersionConfig{.Enabled = true, .LatestVersion = "1.6"};
    config->MinimumProgressionForUpdateMessage = 10;
    gate->level = 9;
    Start();
    EXPECT_TRUE(fiber.IsTerminated()) << "below the threshold";

    // The refused run must not use up the single showing, so raising the level by one is enough to
    // bring the prompt now.
    gate->level = 10;
    Start();
    NewAppVersionAvailableView* view = Shown();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->laterButton.get()->gameObject()->activeSelf());
    EXPECT_EQ(view->bodyText.get()->text(), "A new version is available. Update now for the latest content!");
    view->laterButton.get()->onClick().Invoke();
    Frames(3);
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(storeOpened, 0);

    // The version is still behind and the gate still passes, so only the memory of the earlier
    // showing holds the prompt back. That memory lives in the objects the fixture builds, which is
    // why each test starts afresh.
    Start();
    EXPECT_TRUE(fiber.IsTerminated()) << "once per run of the app";
    EXPECT_EQ(Shown(), nullptr);
}

TEST_F(NewAppVersionTest, AForcedPromptWhoseViewCannotBeMadeLogsAndLetsTheHomeScreenGoOn) {
    // The asset model registers the prompt's template when it is made: only one that builds no
    // view leaves the prompt without one.
    Engine::ObjectTemplates::Register(NewAppVersionViewPath, [](Engine::GameObject&) {});
    config = LiveVersionConfig{.Enabled = true, .MinimumRequiredVersion = "2.0"};
    TestSupport::LogCapture capture;
    Start();
    // A forced prompt normally repeats until the requirement is gone. Without a view there is no
    // button to tap, so the run has to end here or the home screen would wait for good.
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_TRUE(capture.Logged("NewAppVersion: The update prompt's view could not be made"));
}

TEST_F(NewAppVersionTest, RefreshSkipsMissingFields) {
    auto* object = Engine::GameObject::Create("Bare");
    // None of the view's labels or buttons are set, so both the forced and the soft refresh have
    // to skip each field that is empty.
    auto* view = object->AddComponent<NewAppVersionAvailableView>();
    view->Refresh(true);
    view->Refresh(false);
    int later = 0;
    Engine::Subscription subscription = view->LaterClicked().Subscribe([&later] { ++later; });
    // Called directly, since there is no button to click. The event has to be raised even on a
    // view without any fields.
    view->CancelButtonClicked();
    EXPECT_EQ(later, 1);
    Engine::Object::Destroy(object);
}

} // namespace NewAppVersionTest
