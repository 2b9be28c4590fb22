// The battle royale's main view in its placeholder art: the "before" of a won level, the
// elimination animation to the new numbers, a tap that cuts it short, and templates that do not fit
// the data; the end of a won level is drawn offscreen and compared with a fixture.

#include "liveops/battle_royale/game/BattleRoyaleMainView.h"

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/battle_royale/BattleRoyaleGameSide.h"
#include "liveops/battle_royale/BattleRoyaleRuns.h"
#include "liveops/battle_royale/game/BattleRoyaleAvatarWidget.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/ScreenshotCompare.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace BattleRoyaleMainViewTest {

namespace {

using namespace Client::BattleRoyale;
namespace BR = KorvaneModules::BattleRoyale;

// The screenshot fixture is compared at this size, so changing either number calls for a new
// image.
constexpr int kWidth = 270;
constexpr int kHeight = 585;

// The first avatar is the player's own, from "profile". The names depend only on the index, so
// Field(8) begins with the same five avatars as Field(5).
std::vector<BattleRoyaleAvatar> Field(int count) {
    std::vector<BattleRoyaleAvatar> field;
    for (int i = 0; i < count; ++i)
        field.push_back({"avatar" + std::to_string(i), i == 0 ? "profile" : "game"});
    return field;
}

// A won level of a three-level run: from tile 1 with 8 players to tile 2 with 5 of 20.
BattleRoyaleMainViewData After() {
    // The state the animation ends on: the counters read "2/3" and "5/20", and the five avatars
    // are the survivors, with nobody dropped.
    BattleRoyaleMainViewData data;
    data.Levels = {2, 3};
    data.Players = {5, 20};
    data.Reward = KorvaneModules::GameItems::GameItemAmount(
        KorvaneModules::GameItems::GameItemId("Inventory", "Coin"), 100);
    data.Avatars = Field(5);
    data.CurrentProgress = 2;
    return data;
}

BattleRoyaleMainViewData Before() {
    // Derived from After so that the total numbers and the reward agree, and only what the won
    // level changed is set back.
    BattleRoyaleMainViewData data = After();
    data.Levels.Current = 1;
    data.CurrentProgress = 1;
    data.Players.Current = 8;
    // The eight are split in two lists, five who stay and three who fall. The player, at index 0,
    // is among those who stay.
    const auto field = Field(8);
    data.Avatars.assign(field.begin(), field.begin() + 5);
    data.DroppedAvatars.assign(field.begin() + 5, field.end());
    return data;
}

// Shows one main view through the real presenter, with no controller, and lets each test feed it
// data by hand. The tests of the controller destroy this view and open their own.
class BattleRoyaleMainViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An existing setting is kept, as the last argument is 0; otherwise rendering goes
        // offscreen.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        player = std::make_unique<Engine::Player>();
        Fibers::FiberCtrl::AttachTo(*player);
        Engine::Screen::SetResolution(kWidth, kHeight);
        ui = std::make_unique<ScreenManagement::ClientUISystemComposer>(nullptr);
        RegisterBattleRoyaleTemplates();
        root = Engine::Object::Instantiate(std::string(BattleRoyaleMainView::TemplatePath));
        view = root->GetComponent<BattleRoyaleMainView>();
        ASSERT_NE(view, nullptr);
        ui->viewPresenter->ShowInstantly(KorvaneModules::CanvasViewPresentation::CanvasView::Shared(view));
        Step();
    }
    void TearDown() override {
        // A test that has destroyed the view itself sets root to null, which keeps it from being
        // destroyed twice.
        if (root != nullptr) Engine::Object::Destroy(root);
        // One more frame lets the destruction take effect while the presenter and the fibers are
        // still there.
        Step();
        ui.reset();
        Fibers::FiberCtrl::Detach();
        player.reset();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            player->Step(1.0 / 60);
    }
    // Gives the animation at most 600 frames, 10 seconds. The assertion leaves only this helper,
    // so after a failure the calling test goes on.
    void AnimateToTheEnd() {
        for (int i = 0; i < 600 && view->IsAnimating(); ++i)
            Step();
        ASSERT_FALSE(view->IsAnimating());
    }
    // Counts over every group, so tiles left active in the path of another run length would show
    // up in the number.
    int ActiveTiles() const {
        int active = 0;
        for (const auto& group : view->tileGroup)
            for (const auto& tile : group.tiles)
                active += tile.root->activeSelf() ? 1 : 0;
        return active;
    }
    // The image must carry a canvas group, as the component is used unchecked.
    static float Alpha(Engine::GameObject* image) {
        return image->GetComponent<Engine::UI::CanvasGroup>()->alpha();
    }

    std::unique_ptr<Engine::Player> player;
    std::unique_ptr<ScreenManagement::ClientUISystemComposer> ui;
    Engine::GameObject* root = nullptr;
    BattleRoyaleMainView* view = nullptr;
};

// Follows one won level from start to end: eight avatars on tile 1, five jump to tile 2, three
// fall, and the counters move from the old numbers to the new.
TEST_F(BattleRoyaleMainViewTest, AWonLevelShowsTheFieldBeforeThenJumpsDropsAndCounts) {
    EXPECT_EQ(view->AvatarsCapacity(), 12) << "the slots before any data";
    view->UpdateVisuals(Before());
    // Three levels to win make a path of four tiles.
    EXPECT_EQ(ActiveTiles(), 4) << "the path of a three-level run";
    EXPECT_EQ(view->levelCounter->text(), "1/3");
    EXPECT_EQ(view->playersCounter->text(), "8/20");
    EXPECT_EQ(view->rewardAmount->text(), "100");
    EXPECT_EQ(view->descriptionText->text(), "Win 3 levels in a row to share the prize!");
    EXPECT_EQ(view->tooltipPlayerCount->text(), "8 players left");
    EXPECT_TRUE(view->defaultTextPivot->activeSelf());
    EXPECT_FALSE(view->lostTextPivot->activeSelf());
    ASSERT_EQ(view->avatarContainer.userImages.size(), 5u);
    ASSERT_EQ(view->droppedAvatarsContainer.userImages.size(), 3u);
    // The tile is looked up from the data, so the same call with Before and After gives the start
    // and the destination of the jump.
    const BattleRoyaleTile* start = view->GetTile(Before());
    ASSERT_NE(start, nullptr);
    // The kept avatars take pivots 0 to 4, so the first fallen one stands on pivot 5.
    EXPECT_EQ(view->droppedAvatarsContainer.userImages[0]->transform()->position(),
              start->avatarPivots[5].startPivot->position())
        << "the fallen stand after the kept ones";
    Engine::GameObject* me = view->avatarContainer.userImages[0];
    // The third of the fallen, standing on pivot 5 + 2 = 7, the one whose end position is checked
    // below.
    Engine::GameObject* fallen = view->droppedAvatarsContainer.userImages[2];
    const BattleRoyaleTile* destination = view->GetTile(After());
    ASSERT_NE(destination, nullptr);
    // Guards the position checks: if the two tiles or two pivots of a tile lay on the same spot,
    // the checks after the animation would hold without any movement.
    EXPECT_NE(start->avatarPivots[0].startPivot->position(),
              destination->avatarPivots[0].startPivot->position());
    EXPECT_NE(start->avatarPivots[0].startPivot->position(), start->avatarPivots[4].startPivot->position());
    EXPECT_EQ(me->transform()->position(), start->avatarPivots[0].startPivot->position());

    view->Animate(After());
    EXPECT_TRUE(view->tapToContinue->activeSelf()) << "the run goes on: a tap may close at once";
    AnimateToTheEnd();
    EXPECT_EQ(view->levelCounter->text(), "2/3");
    EXPECT_EQ(view->playersCounter->text(), "5/20");
    // The pointer was taken before the animation, so the survivors are the same objects moved
    // along and not new ones made on the destination.
    EXPECT_EQ(me->transform()->position(), destination->avatarPivots[0].startPivot->position());
    EXPECT_EQ(view->avatarContainer.userImages[4]->transform()->position(),
              destination->avatarPivots[4].startPivot->position());
    // The fallen drift off the screen as they sink into the water.
    EXPECT_EQ(fallen->transform()->position(), start->avatarPivots[7].offScreenDestroyPivot->position());
    // The widget clips the avatar at the water line. Its value goes below 1 as the avatar sinks
    // and stays exactly 1 for those who jump.
    auto* sinking = fallen->GetComponent<BattleRoyaleAvatarWidget>();
    ASSERT_NE(sinking, nullptr);
    EXPECT_LT(sinking->clipValue, 1.0f) << "under the water line";
    EXPECT_EQ(me->GetComponent<BattleRoyaleAvatarWidget>()->clipValue, 1.0f) << "the survivors stay dry";
    // The view now holds the new data, and the tooltip follows it from 8 to 5.
    EXPECT_EQ(view->CachedData().Players.Current, 5);
    EXPECT_EQ(view->tooltipPlayerCount->text(), "5 players left");
    TestSupport::ExpectScreenMatches("liveops/screenshots", "battle_royale_main_view.png", kWidth, kHeight);
}

TEST_F(BattleRoyaleMainViewTest, ATapDuringTheAnimationClosesAtOnceOnTheNewNumbers) {
    int dismissed = 0;
    // The subscriptions are kept in variables for the length of the test, so that the handlers
    // stay connected.
    auto subscription = view->Dismiss().Subscribe([&] { ++dismissed; });
    int infos = 0;
    auto info = view->OpenInfoView().Subscribe([&] { ++infos; });
    view->UpdateVisuals(Before());
    view->Animate(After());
    // Three frames are enough to start the animation and far too few to finish it, so the tap
    // lands in the middle.
    Step(3);
    ASSERT_TRUE(view->IsAnimating());
    // During the animation the request is dropped and not stored: the count is still 1, not 2,
    // after the second request below.
    view->InvokeOpenInfoView();
    EXPECT_EQ(infos, 0) << "no info view over an animation";
    // One call stops the animation, raises the event and leaves the new data cached, as if the
    // animation had run to its end.
    view->InvokeDismiss();
    EXPECT_FALSE(view->IsAnimating());
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(view->CachedData().Levels.Current, 2);
    view->InvokeOpenInfoView();
    EXPECT_EQ(infos, 1);
}

TEST_F(BattleRoyaleMainViewTest, DataTheTemplateDoesNotFitShowsWhatItCanAndAnimatesWithoutFailing) {
    // Each case sets a run length and a number of pivots per tile, and expects how many tiles and
    // avatars are then active.
    const struct {
        const char* name;
        std::int32_t levels;
        std::size_t pivots;
        int tiles;
        std::size_t shown;
    } cases[] = {
        {"a run length without a path", 4, 12, 0, 0},
        {"a tile with two pivots for eight avatars", 3, 2, 4, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cuts every tile down to the case's pivots: 12 stays 12, then becomes 2. The minimum
        // keeps resize from adding blank pivots, and the cut lasts, since both cases use one view.
        for (auto& group : view->tileGroup)
            for (auto& tile : group.tiles)
                tile.avatarPivots.resize(std::min(tile.avatarPivots.size(), c.pivots));
        BattleRoyaleMainViewData before = Before(), after = After();
        // Both records need the same total, since the path is chosen by run length. No path has 4
        // levels, hence no active tiles and no place for an avatar.
        before.Levels.Total = after.Levels.Total = c.levels;
        before.Reward.Amount = after.Reward.Amount = 0; // an empty pot reads as nothing
        view->UpdateVisuals(before);
        EXPECT_EQ(ActiveTiles(), c.tiles);
        // Kept and fallen avatars are added up: with two pivots for eight, only the first two are
        // shown and the rest stay inactive.
        std::size_t active = 0;
        for (auto* image : view->avatarContainer.userImages)
            active += image->activeSelf() ? 1 : 0;
        for (auto* image : view->droppedAvatarsContainer.userImages)
            active += image->activeSelf() ? 1 : 0;
        EXPECT_EQ(active, c.shown);
        EXPECT_EQ(view->rewardAmount->text(), "0");
        view->Animate(after);
        // The missing tiles and pivots must not stop the animation from finishing, and the level
        // counter still reaches its new value, for example "2/4".
        AnimateToTheEnd();
        EXPECT_EQ(view->levelCounter->text(), BattleRoyaleCounterText({2, c.levels}));
    }
}

TEST_F(BattleRoyaleMainViewTest, AFailedRunShowsTheLostTextAndThePlayerFallsWithTheOthers) {
    BattleRoyaleMainViewData before = Before(), after = After();
    // Set on both records because the lost text is already expected from the first, before the
    // animation starts.
    after.HasLost = before.HasLost = true;
    after.Levels.Current = 2;
    view->UpdateVisuals(before);
    EXPECT_TRUE(view->lostTextPivot->activeSelf());
    EXPECT_FALSE(view->defaultTextPivot->activeSelf());
    // The player is in the list of kept avatars even on a lost run; it is the flag that makes this
    // one fall too.
    Engine::GameObject* me = view->avatarContainer.userImages[0];
    // A template with nowhere to drift to: the fallen fade where they fell.
    for (auto& group : view->tileGroup)
        for (auto& tile : group.tiles)
            for (auto& pivot : tile.avatarPivots)
                pivot.offScreenDestroyPivot = {};
    view->Animate(after);
    AnimateToTheEnd();
    // With no place to drift to, the avatar fades out instead of leaving the screen.
    EXPECT_EQ(Alpha(me), 0.0f) << "the player is among the fallen";
    // The end point is the destroy pivot of the old tile, at the player's index 0, and not a pivot
    // of the next tile.
    EXPECT_EQ(me->transform()->position(), view->GetTile(before)->avatarPivots[0].destroyPivot->position());
}

// A run kept in plain fields, starting in progress at tile 1 with 8 players. Tests change the
// fields directly between the snapshot and the view; the attempt is fixed and its setter does
// nothing.
struct Progression final : BR::IBattleRoyaleProgression {
    BR::BattleRoyaleProgressionState GetProgressionState() override { return state; }
    void SetProgressionState(BR::BattleRoyaleProgressionState value) override { state = value; }
    std::int32_t GetCurrentAttempt() override { return 1; }
    void SetCurrentAttempt(std::int32_t) override {}
    std::int32_t GetProgress() override { return progress; }
    void SetProgress(std::int32_t value) override { progress = value; }
    std::int32_t GetNumberOfPlayersInCurrentRun() override { return players; }
    void SetNumberOfPlayersInCurrentRun(std::int32_t value) override { players = value; }
    std::int32_t ProgressRequiredForCompletion() override { return 3; }
    BR::BattleRoyaleProgressionState state = BR::BattleRoyaleProgressionState::InProgress;
    std::int32_t progress = 1, players = 8;
};

// Scheduled data that fits the run above: 3 wins needed, 20 players at the start and no cool-down.
struct Data final : BR::IBattleRoyaleFeatureDataRetriever {
    std::int32_t GetProgressRequiredForCompletion() override { return 3; }
    std::int32_t GetStartingNumberOfPlayers() override { return 20; }
    bool IsCooldownTimerEnabled() override { return false; }
    std::int32_t GetCooldownTimeDuration() override { return 0; }
    KorvaneModules::GameItems::GameItemsPackage GetRewardsPackage() override { return {}; }
    BR::EliminationAlgorithmPrecalculatedSettings GetEliminationAlgorithmSettings() override { return {}; }
};

struct Generator final : IBattleRoyaleAvatarGenerator {
    std::vector<BattleRoyaleAvatar> GetCurrentSprintAvatars(std::int32_t max) override {
        // Below 1 there is no limit. Otherwise at most one more than max is returned: for 8
        // players, max 4 gives 5 avatars and max 12 gives all 8.
        return Field(max < 1 ? progression->players : std::min(progression->players, max + 1));
    }
    std::vector<BattleRoyaleAvatar> GenerateRandomAvatars(std::int32_t n) override { return Field(n); }
    // Has to be set before the first call, as it is read unchecked. Sharing the run keeps the
    // avatars in step with the number of players.
    std::shared_ptr<Progression> progression;
};

struct Gem final : IBattleRoyaleGemRewardResolver {
    KorvaneModules::GameItems::GameItemAmount GetGemReward() override {
        return KorvaneModules::GameItems::GameItemAmount(
            KorvaneModules::GameItems::GameItemId("Inventory", "Coin"), 100);
    }
};

// Only counts that it was shown. The routine finishes without waiting, so the controller is not
// held up by a reward screen.
struct Reward final : IBattleRoyaleRewardController {
    Fibers::Routine ShowView() override {
        ++shown;
        co_return;
    }
    int shown = 0;
};

// The controller over the real presenter: the "before" of the snapshot, the animation to now, a tap
// that closes, and the reward only after a completed run.
TEST_F(BattleRoyaleMainViewTest, TheControllerAnimatesFromTheSnapshotClosesAtATapAndHandsOnACompletedRun) {
    // The test opens its own view through the controller, so the one from SetUp goes first; root
    // is cleared for TearDown.
    Engine::Object::Destroy(root);
    root = nullptr;
    Step();
    // The same path twice: a run that goes on and one that has just been completed. Only the
    // second may lead to the reward.
    for (const bool completed : {false, true}) {
        SCOPED_TRACE(completed ? "completed" : "in progress");
        auto progression = std::make_shared<Progression>();
        auto generator = std::make_shared<Generator>();
        generator->progression = progression;
        auto animation = std::make_shared<BattleRoyaleViewAnimationState>(generator, progression);
        // Must come before the lines below, which move the run on. The difference between this
        // snapshot and the later state is what gets animated.
        animation->TakeSnapshot(); // tile 1, eight players
        progression->progress = completed ? 3 : 2;
        progression->players = 5;
        if (completed) progression->state = BR::BattleRoyaleProgressionState::Completed;
        auto reward = std::make_shared<Reward>();
        // Filled in by the factory below once the controller opens the view; until then the null
        // lets the loop go on.
        BattleRoyaleMainView* shown = nullptr;
        BattleRoyaleMainViewController controller(
            [&] {
                shown = Engine::Object::Instantiate(std::string(BattleRoyaleMainView::TemplatePath))
                            ->GetComponent<BattleRoyaleMainView>();
                return shown;
            },
            ui->viewPresenter,
            std::make_shared<BattleRoyaleMainViewDataBuilder>(progression, std::make_shared<Data>(),
                                                              std::make_shared<Gem>(), generator),
            animation, progression, reward);
        Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
        fiber.Start(controller.ShowView());
        // Steps the fiber and the engine in turn until the view is open and animating, for at most
        // 30 frames.
        for (int i = 0; i < 30 && (shown == nullptr || !shown->IsAnimating()); ++i) {
            fiber.Step();
            Step();
        }
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(shown->IsAnimating()) << "a snapshot animates";
        // Had the snapshot been kept, opening the view again would play the same animation once
        // more.
        EXPECT_FALSE(animation->ShouldAnimate()) << "cleared as the animation starts";
        EXPECT_EQ(shown->droppedAvatarsContainer.userImages.size(), 3u) << "8 before, 5 now";
        Engine::Ref<Engine::GameObject> object(shown->gameObject());
        // Taps in the middle of the animation; the routine then has up to 120 frames, two seconds,
        // to close the view and end.
        shown->InvokeDismiss();
        for (int i = 0; i < 120 && !fiber.IsTerminated(); ++i) {
            fiber.Step();
            Step();
        }
        ASSERT_TRUE(fiber.IsTerminated());
        // One frame more, after which the reference must no longer find the object.
        Step();
        EXPECT_FALSE(object) << "the view is destroyed";
        EXPECT_EQ(reward->shown, completed ? 1 : 0);
    }
}

// Opened from the side button there is no snapshot and so no tap-to-continue: the view used to have
// no way out, and a tap on it reached the home screen below (the level's button opened over it).
TEST_F(BattleRoyaleMainViewTest, WithoutASnapshotTheCloseControlClosesAndTheWaterTakesTheTaps) {
    Engine::Object::Destroy(root);
    root = nullptr;
    Step();
    // A screen of other proportions than the 270 by 585 of SetUp, so that the presenter really has
    // to scale the view.
    Engine::Screen::SetResolution(540, 960);
    auto progression = std::make_shared<Progression>();
    // A run not yet begun: no wins and 50 players. The animation state gets no snapshot, so the
    // controller has nothing to animate.
    progression->progress = 0;
    progression->players = 50;
    auto generator = std::make_shared<Generator>();
    generator->progression = progression;
    auto animation = std::make_shared<BattleRoyaleViewAnimationState>(generator, progression);
    BattleRoyaleMainView* shown = nullptr;
    BattleRoyaleMainViewController controller(
        [&] {
            shown = Engine::Object::Instantiate(std::string(BattleRoyaleMainView::TemplatePath))
                        ->GetComponent<BattleRoyaleMainView>();
            return shown;
        },
        ui->viewPresenter,
        std::make_shared<BattleRoyaleMainViewDataBuilder>(progression, std::make_shared<Data>(),
                                                          std::make_shared<Gem>(), generator),
        animation, progression, std::make_shared<Reward>());
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    fiber.Start(controller.ShowView());
    // Runs all 30 frames without an early exit, as there is no animation whose start could be
    // waited for.
    for (int i = 0; i < 30; ++i) {
        fiber.Step();
        Step();
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->IsAnimating());
    EXPECT_FALSE(shown->tapToContinue->activeSelf()) << "nothing to skip";
    // Placed before the presenter scaled the view to the screen, the field still stands on its tile.
    const BattleRoyaleTile* tile = shown->GetTile(shown->CachedData());
    ASSERT_NE(tile, nullptr);
    ASSERT_FALSE(shown->avatarContainer.userImages.empty());
    for (std::size_t i = 0; i < shown->avatarContainer.userImages.size(); ++i) {
        // World positions are compared, so an avatar that kept its place from before the scaling
        // would be off its pivot. Half a unit is allowed for rounding.
        const Engine::Vector3 at = shown->avatarContainer.userImages[i]->transform()->position();
        const Engine::Vector3 pivot = tile->avatarPivots[i].startPivot->position();
        EXPECT_NEAR(at.x, pivot.x, 0.5f) << "avatar " << i;
        EXPECT_NEAR(at.y, pivot.y, 0.5f) << "avatar " << i;
    }
    ASSERT_TRUE(shown->closeButton);
    EXPECT_TRUE(shown->closeButton->gameObject()->activeInHierarchy());
    // Found by its name in the template and used unchecked, so renaming that child breaks the test
    // here.
    const auto* water = shown->transform()->Find("Water")->gameObject()->GetComponent<Engine::UI::Image>();
    ASSERT_NE(water, nullptr);
    // Being a raycast target makes the water catch taps that miss every button, so they do not
    // reach the screen underneath.
    EXPECT_TRUE(water->raycastTarget()) << "a tap beside the controls stays on the view";
    EXPECT_EQ(water->color().a, 1.0f) << "the board under the view does not show through";
    // Every counter says what it counts, on a line of its own above the value.
    for (const char* counter : {"Counters/Levels", "Counters/Players", "Counters/Pot"}) {
        Engine::Transform* box = shown->transform()->Find(counter);
        ASSERT_NE(box, nullptr) << counter;
        Engine::Transform* caption = box->Find("Caption");
        Engine::Transform* value = box->Find("Value");
        ASSERT_TRUE(caption && value) << counter;
        const auto* captionRect = Engine::UI::RectTransform::Of(caption->gameObject());
        const auto* valueRect = Engine::UI::RectTransform::Of(value->gameObject());
        // Anchors run from bottom to top, so the caption's lower edge must be at or above the
        // upper edge of the value. Equal edges are allowed: the two then touch but do not overlap.
        EXPECT_GE(captionRect->anchorMin().y, valueRect->anchorMax().y) << counter;
        EXPECT_FALSE(caption->gameObject()->GetComponentInChildren<Engine::UI::Text>()->text().empty())
            << counter;
    }
    // The routine is still waiting after 30 frames, so the view did not close by itself and the
    // click below is what ends it.
    ASSERT_FALSE(fiber.IsTerminated());
    // Goes through the button's own click event and not through InvokeDismiss, which proves that
    // the button is wired to the view's dismissal.
    shown->closeButton->onClick().Invoke();
    for (int i = 0; i < 120 && !fiber.IsTerminated(); ++i) {
        fiber.Step();
        Step();
    }
    EXPECT_TRUE(fiber.IsTerminated());
}

} // namespace

} // namespace BattleRoyaleMainViewTest
