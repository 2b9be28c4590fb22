/*
 * Drives a tutorial booster handler through a use-booster step and checks which boosters it lets
 * through, which calls it makes on the buttons and when its wait ends. The handler shares an
 * events object, a forced-use record, a selector and a recording view with the fixture, so a test
 * raises an event on one side and reads the effect on the other. Fibers advance when Frame steps
 * the player. Two further tests stand apart from the handler: one reads booster ids out of level
 * data, the other runs the smoke test's handler on a real board view.
 */
#include "game/gameboard_core/play/TutorialBoosters.h"

#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/TutorialRecords.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/boosters/BoosterModel.h"
#include "economy/boosters/BoosterSelection.h"
#include "game/gameboard_core/play/BoardViewSmokeTest.h"
#include "game/gameboard_core/play/GameboardCoreView.h"
#include "game/gameboard_core/play/PlayFlowComposers.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/player/Player.h"
#include "tests/support/boosters/FakeBoosters.h"
#include "ui/view_templates/ViewInstantiation.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace TutorialBoostersTest {

using namespace BrisevaleGameboardGameCore;
using KorvaneModules::Boosters::BoosterActivationMode;
using Log = std::vector<std::string>;

// The board view's booster buttons, as calls.
class ButtonsView final : public IBrisevaleGameboardGameCoreView {
public:
    Engine::GameObject* ViewGameObject() const override { return nullptr; }
    Engine::Signal<>& WinLevelClicked() override { return win; }
    Engine::Signal<>& LoseLevelClicked() override { return lose; }
    Engine::Signal<const BoosterPtr&>& BoosterButtonClicked() override { return clicked; }
    void Initialize(const std::vector<BoosterPtr>&,
                    std::shared_ptr<KorvaneModules::Boosters::IBoosterButtonControllerFactory>) override {}
    // The booster calls the tests care about append one line each, in call order, so a test can
    // compare the whole log or just its last entry.
    void SetOnlyBoosterInteractable(const std::string& id) override { log.push_back("only " + id); }
    void HideBoosterBadges(const std::string& id) override { log.push_back("hide badges " + id); }
    void SetAllBoostersNonInteractable() override { log.push_back("lock all"); }
    void SetBoosterNonInteractable(const std::string& id) override { log.push_back("lock " + id); }
    void RestoreBoosterInteractability() override { log.push_back("restore"); }
    void RefreshBoosterButtons() override { log.push_back("refresh"); }
    Engine::UI::RectTransform* GetBoosterButtonRect(const std::string&) override { return nullptr; }
    void SetDifficulty(BoardEngine::LevelDifficulty) override {}
    void SetEndFlowBackdropVisible(bool) override {}
    void ShowBoosterHint(const std::string& text) override { log.push_back("hint " + text); }
    void LiftDeveloperButtons(bool, int) override {}
    void Refresh() override {}
    void TearDown() override {}
    void SimulateWinLevel() override { win.Raise(); }
    Engine::UI::RectTransform* BoardBounds() const override { return nullptr; }
    Engine::Signal<> win, lose;
    Engine::Signal<const BoosterPtr&> clicked;
    Log log;
};

// Holds one forced booster at a time. An empty string means that nothing is forced, so asking
// about an empty id gives false even when no use has begun.
class ForcedUse final : public ITutorialForcedBoosterUse {
public:
    void BeginForcedUse(const std::string& id) override { forced = id; }
    void EndForcedUse() override { forced.clear(); }
    bool IsForcedUse(const std::string& id) const override { return !forced.empty() && forced == id; }
    std::string forced;
};

class TutorialBoostersTest : public ::testing::Test {
protected:
    // Fibers need an attached player before a test starts one. This body runs after all the
    // members are built, so the player already exists.
    TutorialBoostersTest() { Fibers::FiberCtrl::AttachTo(player); }
    // The routine is ended first, while the fiber system is still attached and the events, view
    // and selector it works with are still alive. Members are destroyed only after this body.
    ~TutorialBoostersTest() override {
        fiber.Terminate();
        Fibers::FiberCtrl::Detach();
    }
    // One step is 1/60 s of game time, so 30 calls make half a second.
    void Frame() { player.Step(1.0 / 60); }

    // Declared first and so destroyed last, after the fiber and everything else that may lean on
    // it.
    Engine::Player player;
    std::shared_ptr<KorvaneModules::Boosters::BoosterEvents> events =
        std::make_shared<KorvaneModules::Boosters::BoosterEvents>();
    std::shared_ptr<ForcedUse> forced = std::make_shared<ForcedUse>();
    std::shared_ptr<KorvaneModules::Boosters::BoosterSelector> selector =
        std::make_shared<KorvaneModules::Boosters::BoosterSelector>();
    std::shared_ptr<ButtonsView> view = std::make_shared<ButtonsView>();
    // Built from the four pointers above it. Members are initialised in declaration order, so
    // moving this line up would hand the handler pointers that are not constructed yet.
    TutorialBoosterHandler handler{events, forced, selector, view};
    std::shared_ptr<TestSupport::FakeBooster> hammer =
        std::make_shared<TestSupport::FakeBooster>("hammer", BoosterActivationMode::InGame, 0, false);
    std::shared_ptr<TestSupport::FakeBooster> shuffle =
        std::make_shared<TestSupport::FakeBooster>("shuffle", BoosterActivationMode::InGame, 3, false);
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
};

BoardEngine::TutorialStepUseBooster Step(const char* id) {
    BoardEngine::TutorialStepUseBooster step;
    step.BoosterId = id;
    return step;
}

// Follows the restriction through its whole life: none before Initialize, one booster allowed
// while input is disabled, none again after EnableBoosterInput.
TEST_F(TutorialBoostersTest, AUseBoosterStepForcesItsBoosterAndRefusesTheOthers) {
    EXPECT_TRUE(handler.CanUseBooster(*shuffle)) << "outside a step every booster may be used";
    const auto step = Step("hammer");
    handler.Initialize(step);
    EXPECT_EQ(forced->forced, "hammer");
    // The whole log is compared, so Initialize must make exactly these two calls, with the lock
    // first.
    EXPECT_EQ(view->log, (Log{"lock all", "hide badges hammer"}));
    handler.DisableBoosterInput();
    EXPECT_TRUE(handler.IsRestrictingInput());
    EXPECT_FALSE(handler.CanUseBooster(*shuffle));
    // The step's own booster stays usable under the restriction, although every button was locked
    // in the view.
    EXPECT_TRUE(handler.CanUseBooster(*hammer));
    handler.EnableBoosterInput();
    // Enabling input also ends the forced use, which the fake shows as an empty id.
    EXPECT_EQ(forced->forced, "");
    EXPECT_TRUE(handler.CanUseBooster(*shuffle));
    EXPECT_EQ(view->log.back(), "lock all") << "the board runner restores the buttons after the tutorial";
}

// Walks one wait through a foreign event, a pick, a cancel, a second pick, a lost selection and at
// last the activation. Only the activation ends the routine.
TEST_F(TutorialBoostersTest, WaitingUnlocksOnlyTheTargetAndEndsWhenTheBoosterIsActivated) {
    const auto step = Step("hammer");
    handler.Initialize(step);
    handler.DisableBoosterInput();
    int selectedCount = 0, inBetween = 0;
    handler.BoosterSelected() = [&] { ++selectedCount; };
    // The routine passed in is what the wait runs between the pick and the activation. It counts
    // its runs, so a second run would show.
    fiber.Start(handler.WaitForBooster(step, [&]() -> Fibers::Routine {
        ++inBetween;
        co_return;
    }));
    // No frame has passed since Start, so the routine has already run up to its first wait and
    // unlocked the target.
    EXPECT_EQ(view->log.back(), "only hammer");
    events->NotifyBoosterRunStarted(shuffle);
    Frame();
    EXPECT_EQ(selectedCount, 0) << "other boosters' events are ignored";

    // From here to the next Frame no fiber step runs. The count and the log change inside the
    // notify calls themselves, so the handler reacts at once and not on the next update.
    events->NotifyBoosterRunStarted(hammer);
    EXPECT_EQ(selectedCount, 1);
    EXPECT_EQ(view->log.back(), "lock all");
    events->NotifyBoosterRunCancelled(hammer);
    EXPECT_EQ(view->log.back(), "only hammer") << "a cancelled pick unlocks the button again";
    events->NotifyBoosterRunStarted(hammer);
    // Each start of the target counts, including the one after a cancel: 1 before it, 2 now.
    EXPECT_EQ(selectedCount, 2);
    Frame();
    // Two starts and a cancel fell between two frames, yet the inner routine ran once, for the
    // pick that still stood when the fiber was stepped.
    EXPECT_EQ(inBetween, 1);
    EXPECT_TRUE(selector->IsSelected("hammer")) << "kept picked while the run is pending";
    // Takes the selection away from outside, as another part of the game could. The waiting
    // routine has to put it back on its next step.
    selector->Deselect("hammer");
    Frame();
    EXPECT_TRUE(selector->IsSelected("hammer")) << "selected again within a frame";
    EXPECT_FALSE(fiber.IsTerminated());
    events->NotifyBoosterActivated(hammer);
    Frame();
    EXPECT_TRUE(fiber.IsTerminated());
    // Raised after the routine has ended. The count staying at 2 shows that nothing of the wait
    // still listens.
    events->NotifyBoosterRunStarted(hammer);
    EXPECT_EQ(selectedCount, 2) << "the subscriptions went with the routine";
}

// The five steps name hammer, an empty id, no id at all, shuffle and hammer again. Blank and
// absent ids are dropped, the repeat is merged, and the order of first appearance is kept, which
// leaves hammer and shuffle.
TEST_F(TutorialBoostersTest, TheLevelReaderListsEachTaughtBoosterOnce) {
    auto level = std::make_shared<BoardEngine::LevelAsset>(
        "tutorial",
        R"({"_type_":"Lvl","s":1,"sd":{"b":{"_type_":"b","m":20,"d":0,"t":0,"e":1.0},
            "TutorialDefinition":{"_type_":"TutorialDefinition","tutorialType":1,"steps":[
              {"_type_":"UseBooster","boosterId":"hammer"},{"_type_":"UseBooster","boosterId":""},
              {"_type_":"UseBooster"},{"_type_":"UseBooster","boosterId":"shuffle"},
              {"_type_":"UseBooster","boosterId":"hammer"}]}},
            "bd":{"width":3,"height":3,"cells":[],"pcs":[]}})");
    EXPECT_EQ(TutorialBoosterLevelReader().ReadTutorialBoosterIds(level),
              (std::vector<std::string>{"hammer", "shuffle"}));
    // A null level is valid input and gives an empty list.
    EXPECT_TRUE(TutorialBoosterLevelReader().ReadTutorialBoosterIds(nullptr).empty());
}

// The smoke test's handler table, as the board composer fills it.
class Handlers final : public KorvaneModules::SmokeTest::ISmokeTest {
public:
    bool IsRunning() const override { return false; }
    bool ShouldSkipPlacements() const override { return false; }
    void Start(bool) override {}
    void Stop() override {}
    // Keeps the shared pointer, so the test can fetch the handler and call it without a running
    // smoke test.
    void RegisterHandler(std::shared_ptr<KorvaneModules::SmokeTest::ISmokeTestViewHandler> handler) override {
        handlers.push_back(handler);
    }
    std::int32_t LevelsCompleted() const override { return 0; }
    std::vector<std::shared_ptr<KorvaneModules::SmokeTest::ISmokeTestViewHandler>> handlers;
};

// Brackets the delay instead of hitting it exactly: 25 frames are about 0.42 s and must bring no
// win, 35 frames are about 0.58 s and must have brought one. The due time, frame 30, lies five
// frames from either check.
TEST_F(TutorialBoostersTest, TheSmokeTestWinsTheBoardViewHalfASecondAfterMeetingIt) {
    auto registry = std::make_shared<Handlers>();
    BrisevaleGameboardGameCoreSmokeTestSystemComposer composer(registry);
    // Constructing the composer is enough to register the handler. The assertion guards the index
    // on the next line.
    ASSERT_EQ(registry->handlers.size(), 1u);
    KorvaneModules::SmokeTest::ISmokeTestViewHandler& smoke = *registry->handlers[0];
    EXPECT_EQ(smoke.ViewType(), std::type_index(typeid(BrisevaleGameboardGameCoreView)))
        << "the smoke test matches views by their exact class";
    // The template has to be registered before a view can be instantiated from its path.
    RegisterGameboardCoreViewTemplate();
    auto boardView =
        Client::ViewTemplates::InstantiateView<BrisevaleGameboardGameCoreView>(GameboardCoreViewPath);
    ASSERT_NE(boardView, nullptr);
    int wins = 0;
    // Kept in a local so that the subscription lasts until the end of the test.
    Engine::Subscription won = boardView->WinLevelClicked().Subscribe([&] { ++wins; });
    smoke.Init();
    fiber.Start(smoke.Run(boardView));
    for (int i = 0; i < 25; ++i)
        Frame();
    EXPECT_EQ(wins, 0);
    for (int i = 0; i < 10; ++i)
        Frame();
    // Exactly one win: the handler must not press the button again in the frames after the due
    // time.
    EXPECT_EQ(wins, 1);
    // The exception has to come from the call itself, because the returned routine is discarded
    // and never stepped. The fixture's view shares the interface but not the class.
    EXPECT_THROW((void)smoke.Run(view), System::InvalidCastException)
        << "a view of another class is a caller's error";
    Engine::Object::Destroy(boardView->gameObject());
}

} // namespace TutorialBoostersTest
