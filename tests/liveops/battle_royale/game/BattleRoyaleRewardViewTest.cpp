// The end of a won run: the pot and each share on the reward view, and the hand-out's order over
// the real presenter (ready, presentation, claim), a stop during the presentation included.

#include "liveops/battle_royale/game/BattleRoyaleRewardView.h"

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/battle_royale/BattleRoyaleRuns.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/ScreenshotCompare.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace BattleRoyaleRewardViewTest {

namespace {

using namespace Client::BattleRoyale;
namespace BR = KorvaneModules::BattleRoyale;
namespace GI = KorvaneModules::GameItems;
namespace RG = KorvaneModules::RewardGiver;

// SetUp gives the screen this size and the screenshot check is passed the same numbers, so a
// change here also needs a new reference image.
constexpr int kWidth = 270;
constexpr int kHeight = 585;

std::vector<BattleRoyaleAvatar> Field(int count) {
    std::vector<BattleRoyaleAvatar> field;
    for (int i = 0; i < count; ++i)
        field.push_back({"winner" + std::to_string(i), "game"});
    return field;
}

// Rewards and Flows hold a reference to the same log, so the order of calls across the two can be
// read as one sequence. It must outlive both.
struct Log {
    std::vector<std::string> steps;
};

struct Rewards final : BR::IBattleRoyaleRewards {
    explicit Rewards(Log& log) : log_(log) {}
    GI::GameItemsPackage GetRewards() override { return {}; }
    // The call is logged even when it has no effect, while the claim itself needs the ready mark
    // first. A claim made too early would therefore show up in the steps and leave claimed false.
    void TryToClaimRewards() override {
        log_.steps.push_back("claim");
        if (ready && !claimed) claimed = true;
    }
    // The amount is fixed at 33 and does not follow the number of players. The two-winner case
    // expects a share label of 50, so that label can't come from here, while "present 33" in the
    // log can.
    GI::GameItemsPackage GetFinalReward() override {
        GI::GameItemsPackage package;
        package.Items = {{GI::GameItemId("Inventory", "Coin"), 33}};
        return package;
    }
    void ResetRewardsClaimed() override {}
    bool HasClaimedRewards() override { return claimed; }
    // Nothing clears the mark again, so it outlasts a stopped hand-out, and a second hand-out logs
    // "ready" once more.
    void ReadyToClaimReward() override {
        log_.steps.push_back("ready");
        ready = true;
    }
    bool ready = false, claimed = false;
    Log& log_;
};

struct Progression final : BR::IBattleRoyaleProgression {
    BR::BattleRoyaleProgressionState GetProgressionState() override { return state; }
    void SetProgressionState(BR::BattleRoyaleProgressionState value) override { state = value; }
    std::int32_t GetCurrentAttempt() override { return 1; }
    void SetCurrentAttempt(std::int32_t) override {}
    std::int32_t GetProgress() override { return 3; }
    void SetProgress(std::int32_t) override {}
    std::int32_t GetNumberOfPlayersInCurrentRun() override { return players; }
    void SetNumberOfPlayersInCurrentRun(std::int32_t value) override { players = value; }
    std::int32_t ProgressRequiredForCompletion() override { return 3; }
    // The run is already won when a test begins, so no level has to be played first.
    BR::BattleRoyaleProgressionState state = BR::BattleRoyaleProgressionState::Completed;
    std::int32_t players = 3;
};

struct Generator final : IBattleRoyaleAvatarGenerator {
    std::vector<BattleRoyaleAvatar> GetCurrentSprintAvatars(std::int32_t) override { return Field(*players); }
    std::vector<BattleRoyaleAvatar> GenerateRandomAvatars(std::int32_t n) override { return Field(n); }
    // Points at the player count in Progression and is read at the time of the call, so changing
    // that count changes the field without a new generator. It is null until SetUp sets it.
    const std::int32_t* players = nullptr;
};

struct Gem final : IBattleRoyaleGemRewardResolver {
    GI::GameItemAmount GetGemReward() override {
        return GI::GameItemAmount(GI::GameItemId("Inventory", "Coin"), 100);
    }
};

// A presentation that lasts until told to end.
struct Flows final : RG::IRewardFlowFactory {
    struct Flow final : RG::IRewardFlow {
        Flow(Flows& owner, std::shared_ptr<const RG::RewardFlowData> data)
            : owner_(owner), data_(std::move(data)) {}
        // Copies what it was given into the factory, where the test can still read it after the
        // flow is gone, then yields until the test sets done. At least one reward is required,
        // since at(0) throws on an empty list.
        Fibers::Routine Run() override {
            owner_.log.steps.push_back("present " + std::to_string(data_->Rewards().at(0).Amount));
            owner_.title = data_->Title();
            owner_.darkened = data_->ShouldDarkenBackground();
            owner_.clickRequired = data_->RequireClick();
            while (!owner_.done)
                co_yield nullptr;
        }
        Flows& owner_;
        std::shared_ptr<const RG::RewardFlowData> data_;
    };
    explicit Flows(Log& l) : log(l) {}
    std::shared_ptr<RG::IRewardFlow> CreateFlow(std::shared_ptr<const RG::RewardFlowData> data) override {
        return std::make_shared<Flow>(*this, std::move(data));
    }
    std::shared_ptr<RG::IFloatAwayRewardFlow> CreateFloatAwayFlow(std::vector<GI::GameItemAmount>,
                                                                  Engine::Transform*, float,
                                                                  std::optional<float>,
                                                                  std::optional<float>) override {
        return nullptr;
    }
    Log& log;
    bool done = false;
    // These starting values are the opposite of what the hand-out test expects, so its checks on
    // title, background and click can't pass unless a flow has really run.
    std::string title = "unset";
    bool darkened = true, clickRequired = true;
};

class BattleRoyaleRewardViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a video driver that the environment has already chosen.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        player = std::make_unique<Engine::Player>();
        // The fiber control is attached to the player, so the player has to exist first, and
        // TearDown detaches it before the player is destroyed.
        Fibers::FiberCtrl::AttachTo(*player);
        Engine::Screen::SetResolution(kWidth, kHeight);
        ui = std::make_unique<ScreenManagement::ClientUISystemComposer>(nullptr);
        RegisterBattleRoyaleTemplates();
        generator->players = &progression->players;
    }
    // Takes things down from the top: the fiber is stopped, one more frame runs while the UI still
    // exists, and then the UI, the fiber control and the player go in that order.
    void TearDown() override {
        fiber.Terminate();
        Step();
        ui.reset();
        Fibers::FiberCtrl::Detach();
        player.reset();
    }
    // Moves the test's own fiber first and then the engine by a sixtieth of a second. Once the
    // fiber has ended, the engine frames go on alone, which lets destroyed objects be followed by
    // a further frame.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            if (!fiber.IsTerminated()) fiber.Step();
            player->Step(1.0 / 60);
        }
    }
    // Builds a controller over the fixture's shared stubs, so what one controller did to the
    // rewards is seen by the next. The view factory also stores its result in the fixture, which
    // makes a null view the sign that no view was asked for.
    BattleRoyaleRewardController Controller() {
        return BattleRoyaleRewardController(
            [this] {
                view = Engine::Object::Instantiate(std::string(BattleRoyaleRewardView::TemplatePath))
                           ->GetComponent<BattleRoyaleRewardView>();
                return view;
            },
            ui->viewPresenter, rewards, progression, std::make_shared<Gem>(), generator, flows);
    }

    std::unique_ptr<Engine::Player> player;
    std::unique_ptr<ScreenManagement::ClientUISystemComposer> ui;
    Log log;
    std::shared_ptr<Rewards> rewards = std::make_shared<Rewards>(log);
    std::shared_ptr<Progression> progression = std::make_shared<Progression>();
    std::shared_ptr<Generator> generator = std::make_shared<Generator>();
    std::shared_ptr<Flows> flows = std::make_shared<Flows>(log);
    BattleRoyaleRewardView* view = nullptr;
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
};

TEST_F(BattleRoyaleRewardViewTest, ThePotIsSharedAmongTheWinnersAndOneWinnerTakesItAll) {
    // The description counts the other winners, not the whole field: 3 winners read "2 players"
    // and 2 winners read "1 player" in the singular. A sole winner has no description to check.
    const struct {
        std::int32_t winners;
        const char* share;
        const char* description;
        bool single;
    } cases[] = {{3, "33", "You share the prize with 2 players", false},
                 {2, "50", "You share the prize with 1 player", false},
                 {1, "100", "", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.winners);
        progression->players = c.winners;
        auto controller = Controller();
        fiber.Start(controller.ShowView());
        Step(3);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->maxReward->text(), "100");
        EXPECT_EQ(view->rewardShare->text(), c.share);
        if (!c.single) EXPECT_EQ(view->sharedRewardDescription->text(), c.description);
        EXPECT_EQ(view->singleWinnerPivots[0]->activeSelf(), c.single);
        EXPECT_EQ(view->multipleWinnersPivots[0]->activeSelf(), !c.single);
        EXPECT_EQ(view->avatarContainer.userImages.size(), static_cast<std::size_t>(c.winners));
        if (c.winners == 3)
            TestSupport::ExpectScreenMatches("liveops/screenshots", "battle_royale_reward_view.png", kWidth,
                                             kHeight);
        // The fiber is stopped before its view is destroyed. The pointer is then cleared so that
        // the next case's null check proves a new view was made.
        fiber.Terminate();
        Engine::Object::Destroy(view->gameObject());
        Step();
        view = nullptr;
    }
}

TEST_F(BattleRoyaleRewardViewTest, TheHandOutIsReadyThenPresentedThenClaimedAndAStopInBetweenPaysLater) {
    auto controller = Controller();
    fiber.Start(controller.ShowView());
    Step(3);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(log.steps.empty()) << "nothing before the player continues";
    view->InvokeContinue();
    Step(3);
    // No "claim" yet: the presentation is still yielding because done is false, and the claim has
    // to wait for its end.
    EXPECT_EQ(log.steps, (std::vector<std::string>{"ready", "present 33"}));
    EXPECT_EQ(flows->title, "");
    EXPECT_FALSE(flows->darkened);
    EXPECT_FALSE(flows->clickRequired);
    // The game stops during the presentation: ready, not claimed.
    fiber.Terminate();
    Engine::Object::Destroy(view->gameObject());
    Step();
    EXPECT_FALSE(rewards->claimed);

    log.steps.clear();
    auto again = Controller();
    fiber.Start(again.ShowView());
    Step(3);
    ASSERT_NE(view, nullptr) << "the unclaimed pot shows again";
    view->InvokeContinue();
    // Set before the fiber is stepped again, so the presentation finds it true and ends without
    // waiting. The loop below then allows at most 120 frames, two seconds of engine time, for the
    // rest of the hand-out.
    flows->done = true;
    for (int i = 0; i < 120 && !fiber.IsTerminated(); ++i)
        Step();
    EXPECT_EQ(log.steps, (std::vector<std::string>{"ready", "present 33", "claim"}));
    EXPECT_TRUE(rewards->claimed);

    // Claimed: nothing shows any more.
    view = nullptr;
    // The view pointer was cleared just above, so it stays null only if this controller never
    // calls the view factory.
    auto third = Controller();
    fiber.Start(third.ShowView());
    Step(3);
    EXPECT_EQ(view, nullptr);
}

} // namespace

} // namespace BattleRoyaleRewardViewTest
