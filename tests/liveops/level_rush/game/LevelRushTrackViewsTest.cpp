// The progress screen's track of the shipped placeholder art, laid out for real: where the stage
// markers go, what the meter fills to, the chest's reward tooltip and the attempts row.

#include "boot/camera_stacking/ICameraLayer.h"
#include "boot/camera_stacking/ICameraStack.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/rewards/chest/ChestVisuals.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/level_rush/game/LevelRushScreens.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "ui/tooltips/SimpleTooltip.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace GI = KorvaneModules::GameItems;
namespace LR = KorvaneModules::LevelRush;

namespace LevelRushTrackViewsTest {

using namespace Client::LevelRush;

// Gives the view a ladder from plain level counts: {2, 3, 4} becomes three tiers needing 2, 3 and
// 4 levels. Zero and negative counts pass through unchanged, so the view under test has to cope
// with them.
struct Ladder final : LR::ILevelRushTiers {
    std::vector<std::int32_t> levels;
    std::vector<LR::LevelRushTier> Tiers() override {
        std::vector<LR::LevelRushTier> tiers(levels.size());
        for (std::size_t i = 0; i < levels.size(); ++i)
            tiers[i].NumberOfLevelsToComplete = levels[i];
        return tiers;
    }
};

// A scripted view state. With `previous` unset, both progress getters give the same value, so
// there is no climb to play. Current and previous rewards are the same list, so a test sees
// progress change but never a reward change.
struct State final : IProgressViewState {
    ViewProgress progress;
    // What the last opening showed, when it differs from now.
    std::optional<ViewProgress> previous;
    std::vector<ViewReward> rewards;
    ViewProgress CurrentProgress() override { return progress; }
    ViewProgress PreviousProgress() override { return previous.value_or(progress); }
    std::vector<ViewReward> CurrentRewards() override { return rewards; }
    std::vector<ViewReward> PreviousRewards() override { return rewards; }
    bool HasShownEndedView() override { return false; }
    // Does nothing, so a `previous` set by a test stays in place however often the view asks for
    // it to be overwritten.
    void OverwritePreviousWithCurrent() override {}
    void MarkEndedViewShown() override {}
};

// A rewards source with nothing to give: every query answers empty, zero or false. Which tiers
// look claimable in these tests comes from the Availability values in State, not from here.
struct Rewards final : LR::ILevelRushRewards {
    Engine::Signal<std::int32_t> claimed;
    Engine::Signal<std::int32_t>& TierClaimed() override { return claimed; }
    std::int32_t TierCount() override { return 0; }
    bool HasRewardsForTier(std::int32_t) override { return false; }
    GI::GameItemsPackage GetRewardsForTier(std::int32_t) override { return {}; }
    bool ClaimRewardsForTier(std::int32_t) override { return false; }
    bool HasUnclaimed() override { return false; }
    bool HasWonAllRewards() override { return false; }
    std::int32_t GetUnclaimedCount() override { return 0; }
    GI::GameItemsPackage GetUnclaimed() override { return {}; }
    void ClaimAll() override {}
};

// One plain icon per reward, so a tooltip has something to open with.
struct Icons final : ILevelRushRewardIconFactory {
    // A new object on each call, one per reward, which is why the tooltip test expects exactly one
    // child under the content root.
    std::vector<Engine::UI::RectTransform*> Create(const ViewReward&) override {
        return {Engine::UI::RectTransform::Of(Engine::GameObject::Create("Icon"))};
    }
};

// Offers a single camera as a layer. The pointer is not owned: the test that creates the camera
// object also destroys it.
class OneCameraLayer final : public KorvaneModules::CameraStacking::ICameraLayer {
public:
    explicit OneCameraLayer(Engine::Camera* camera) : camera_(camera) {}
    void Cameras(std::vector<Engine::Camera*>& cameras) const override { cameras.push_back(camera_); }
    int SortOrder() const override { return 0; }
    void SetCameraEnabled(bool) override {}

private:
    Engine::Camera* camera_;
};

// A stack that just stores its layers. Add neither raises `changed` nor fills `cameras`, so a
// reader of this stack finds the camera through Layers or Top, while OrderedAndEnabledCameras
// stays empty.
class FixedCameraStack final : public KorvaneModules::CameraStacking::ICameraStack {
public:
    using Details = KorvaneModules::CameraStacking::CameraStackChangeDetails;
    using Layer = KorvaneModules::CameraStacking::ICameraLayer;
    Engine::Signal<const Details&>& Changed() override { return changed; }
    const std::vector<Engine::Camera*>& OrderedAndEnabledCameras() const override { return cameras; }
    const std::vector<std::shared_ptr<Layer>>& Layers() const override { return layers; }
    std::shared_ptr<Layer> Top() const override { return layers.empty() ? nullptr : layers.back(); }
    void Add(std::shared_ptr<Layer> layer) override { layers.push_back(std::move(layer)); }
    void Remove(const std::shared_ptr<Layer>&) override {}

    Engine::Signal<const Details&> changed;
    std::vector<Engine::Camera*> cameras;
    std::vector<std::shared_ptr<Layer>> layers;
};

class LevelRushTrackViewsTest : public ::testing::Test {
protected:
    // The order matters: fibers attach to an existing player, and the screen size is set before
    // the UI system is built. The templates are registered last, but before any test instantiates
    // a screen by its name.
    LevelRushTrackViewsTest() {
        player = std::make_unique<Engine::Player>();
        Fibers::FiberCtrl::AttachTo(*player);
        Engine::Screen::SetResolution(540, 1170);
        ui = std::make_unique<ScreenManagement::ClientUISystemComposer>(nullptr);
        RegisterLevelRushTemplates();
    }
    // Tears down in reverse. The screen is destroyed first and a frame is run while the player, UI
    // and fibers still exist; the fibers are detached before the player they were attached to goes
    // away.
    ~LevelRushTrackViewsTest() override {
        if (root != nullptr) Engine::Object::Destroy(root);
        Step();
        tooltips.reset();
        ui.reset();
        Fibers::FiberCtrl::Detach();
        player.reset();
    }

    // Advances the game by frames of 1/60 s, so waits in the tests are exact: 12 frames are 0.2 s
    // and 60 frames are one second.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            player->Step(1.0 / 60);
    }

    // The screen laid out for a ladder, the player on `stage` with the first `won` tiers won.
    LevelRushProgressView* Show(std::vector<std::int32_t> levels, std::int32_t stage, std::size_t won = 0,
                                std::optional<std::int32_t> lastSeenStage = std::nullopt) {
        root = Engine::Object::Instantiate(std::string("LevelRush/LevelRushProgressView"));
        auto* view = root->GetComponent<LevelRushProgressView>();
        // The dependencies go in before the view is presented, so they are in place when its first
        // frame runs.
        view->InjectDependencies(std::make_shared<Icons>(), std::make_shared<Rewards>());
        ui->viewPresenter->ShowInstantly(KorvaneModules::CanvasViewPresentation::CanvasView::Shared(view));
        Step();
        auto ladder = std::make_shared<Ladder>();
        ladder->levels = levels;
        auto state = std::make_shared<State>();
        state->progress.currentStage = stage;
        state->progress.attemptsRemaining = 2;
        state->progress.attemptsAllowed = 3;
        // The previous progress is a copy of the current one with the stage alone replaced, so the
        // attempts stay equal and the climb is the sole difference.
        if (lastSeenStage) {
            state->previous = state->progress;
            state->previous->currentStage = *lastSeenStage;
        }
        std::int32_t sum = 0;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            // Unlock totals run up the ladder, with a negative count taken as zero: {2, -4, 3}
            // gives 2, 2 and 5. Without the max, the second total would fall to -2 and the third
            // to 1.
            sum += std::max(0, levels[i]);
            ViewReward reward;
            reward.TierIndex = static_cast<std::int32_t>(i);
            reward.CumulativeSuccessesToUnlock = sum;
            reward.Availability =
                i < won ? ViewReward::ClaimState::Claimable : ViewReward::ClaimState::Locked;
            state->rewards.push_back(reward);
        }
        LevelRushProgressViewData data;
        data.MainViewShown = true;
        data.Tiers = ladder;
        data.ViewState = state;
        view->Refresh(data);
        // The extra frames let the layout run after Refresh, so that the positions read by the
        // tests are the settled ones.
        Step(4);
        return view;
    }

    // Collects active tiers only. The tests index the result by tier number, so they rely on each
    // tier of the ladder being shown and on the children coming in ladder order.
    static std::vector<LevelRushTier*> Tiers(LevelRushProgressView* view) {
        std::vector<LevelRushTier*> shown;
        for (LevelRushTier* tier : view->gameObject()->GetComponentsInChildren<LevelRushTier>(false))
            shown.push_back(tier);
        return shown;
    }

    // Whether a UI object's centre lies inside the scroll's viewport on screen.
    static bool InViewport(LevelRushProgressView* view, Engine::Transform* object) {
        // Corner 0 is the bottom left and corner 2 the top right, so these two bound the viewport.
        // A single point of the object is tested, edges included; an object that partly sticks out
        // can still pass.
        auto* viewport = view->scrollRect->viewport();
        const auto corners = viewport->GetWorldCorners();
        Engine::UI::RectTransform::Of(object->gameObject())->SyncUp();
        const Engine::Vector3 at = object->position();
        return at.x >= corners[0].x && at.x <= corners[2].x && at.y >= corners[0].y && at.y <= corners[2].y;
    }

    std::unique_ptr<Engine::Player> player;
    std::unique_ptr<ScreenManagement::ClientUISystemComposer> ui;
    std::unique_ptr<Client::Tooltips::SimpleTooltipHandler> tooltips;
    // The screen currently shown, destroyed by the destructor. Show overwrites this pointer, so a
    // test that shows more than one screen must destroy the old one first.
    Engine::GameObject* root = nullptr;
};

// The marker count is the sum of the positive level counts plus one for the start: {2, 3, 4} gives
// 9 + 1 = 10, and {2, 0, 3} gives 5 + 1 = 6.
TEST_F(LevelRushTrackViewsTest, MarkersClimbEvenlyToEachTiersRewardAndStayThereAfterALayoutPass) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> levels;
        std::size_t markers;
    };
    const Case cases[] = {
        {"three tiers", {2, 3, 4}, 10},
        {"one tier of one level", {1}, 2},
        {"a tier of no levels adds no marker", {2, 0, 3}, 6},
        {"a negative count adds none either", {2, -4, 3}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelRushProgressView* view = Show(c.levels, 1);
        const auto& planned = view->StageMarkerPositions();
        // An assertion rather than an expectation, because the loops below index both lists up to
        // this count.
        ASSERT_EQ(planned.size(), c.markers);
        const auto& placed = view->progressBar->StageMarkers();
        ASSERT_EQ(placed.size(), c.markers);
        // Drawn where they were planned, frames after the layout: the canvas did not pull them back.
        for (std::size_t i = 0; i < c.markers; ++i) {
            EXPECT_NEAR(placed[i]->transform()->position().y, planned[i].y, 0.5f) << "marker " << i;
            // Equal heights are accepted; what fails is a marker lower than the one before it.
            if (i > 0) EXPECT_GE(planned[i].y, planned[i - 1].y) << "marker " << i;
        }
        // Each shown tier's completing marker is level with its reward button.
        const std::vector<LevelRushTier*> tiers = Tiers(view);
        // `stage` is the index of the marker that completes the tier, marker 0 being the start.
        // For {2, 0, 3} it goes 2, 2, 5: the first tier is compared at marker 2, the empty one is
        // skipped, and the third is compared at marker 5.
        std::size_t stage = 0;
        for (std::size_t t = 0; t < c.levels.size(); ++t) {
            stage += static_cast<std::size_t>(std::max(0, c.levels[t]));
            if (c.levels[t] > 0)
                EXPECT_NEAR(planned[stage].y, tiers[t]->RewardTransform()->position().y, 0.5f)
                    << "tier " << t;
        }
        // The screen goes before the next case replaces `root`, and with it the lists that
        // `planned` and `placed` refer to. Clearing the pointer keeps the destructor from
        // destroying the same object again.
        Engine::Object::Destroy(root);
        root = nullptr;
        Step();
    }
}

// With nine levels there are markers 0 to 9, and stage 3 belongs to marker 3. The meter, the
// marker colours, the indicator and the character are all checked against that one marker.
TEST_F(LevelRushTrackViewsTest, TheMeterFillsToTheCurrentMarkerAndColoursTheMarkersBelowIt) {
    LevelRushProgressView* view = Show({2, 3, 4}, 3);
    LevelRushProgressBar* bar = view->progressBar.get();
    ViewProgress at;
    at.currentStage = 3;
    bar->SnapTo(at);
    const auto& markers = bar->StageMarkers();
    const float first = markers.front()->transform()->position().y;
    const float last = markers.back()->transform()->position().y;
    // The expected fill is worked out from the markers' real heights instead of 3/9, so the check
    // also holds where the markers are not evenly spaced.
    EXPECT_NEAR(bar->meterFill->fillAmount(),
                (markers[3]->transform()->position().y - first) / (last - first), 1e-3f);
    // The meter's span runs from the first marker to the last, so the fill's top is the marker.
    auto* meter = Engine::UI::RectTransform::Of(bar->meterFill->gameObject());
    const auto corners = meter->GetWorldCorners();
    EXPECT_NEAR(corners[0].y, first, 0.5f);
    EXPECT_NEAR(corners[1].y, last, 0.5f);
    // The first and last markers are left out of the colour check. Of the others, 1 to 3 must be
    // filled, the current one included, and 4 to 8 unfilled.
    for (std::size_t i = 1; i + 1 < markers.size(); ++i) {
        auto* graphic = markers[i]->GetComponentInChildren<Engine::UI::Graphic>(true);
        EXPECT_EQ(graphic->color(), i <= 3 ? bar->filledMarkerColor : bar->unfilledMarkerColor)
            << "marker " << i;
    }
    // The indicator sits on the current marker and names it.
    EXPECT_NEAR(bar->stageIndicator->transform()->position().y, markers[3]->transform()->position().y, 0.5f);
    EXPECT_EQ(bar->stageIndicator->label->text(), "3");
    EXPECT_NEAR(view->characterController->transform()->position().y, markers[3]->transform()->position().y,
                0.5f);
}

TEST_F(LevelRushTrackViewsTest, AfterAQuickClimbTheIndicatorNamesTheStageTheTiersCount) {
    // Last seen on stage 6, now on 9 with the third tier won: a climb too quick for the one stage
    // trigger a frame to reach its end.
    LevelRushProgressView* view = Show({3, 3, 3}, 9, 3, 6);
    // At 0.01 s a stage, three stages take 0.03 s, less than two frames of 1/60 s. There are then
    // fewer frames than stages, which is the situation this test needs.
    root->GetComponent<LevelRushAnimationConfig>()->durationPerStage = 0.01f;
    LevelRushProgressBar* bar = view->progressBar.get();
    // Until UpdateProgress is called, the screen still shows the stage last seen.
    EXPECT_EQ(bar->stageIndicator->label->text(), "6");
    view->UpdateProgress();
    // A full second, far longer than the climb, so the label and position read below are final.
    Step(60);
    EXPECT_EQ(bar->stageIndicator->label->text(), "9");
    const auto& markers = bar->StageMarkers();
    EXPECT_NEAR(bar->stageIndicator->transform()->position().y, markers[9]->transform()->position().y, 0.5f);
}

// Stage 3 lies inside the second tier while the first tier is won but unclaimed, so one scroll
// position has to show the claim button, the current marker and the indicator together.
TEST_F(LevelRushTrackViewsTest, TheCurrentStageAndTheWonTiersClaimButtonAreScrolledIntoView) {
    LevelRushProgressView* view = Show({2, 3, 4}, 3, 1);
    view->autoScroll->ScrollTo(3);
    Step(2);
    const std::vector<LevelRushTier*> tiers = Tiers(view);
    // The button must be active first; the position of a hidden button would say nothing about
    // what the player sees.
    ASSERT_TRUE(tiers[0]->rewardButton->claimButton->activeSelf());
    EXPECT_TRUE(InViewport(view, tiers[0]->rewardButton->claimButton->transform()));
    EXPECT_TRUE(InViewport(view, view->progressBar->StageMarkers()[3]->transform()));
    EXPECT_TRUE(InViewport(view, view->progressBar->stageIndicator->transform()));
    // The top of the ladder scrolls the last tier into view.
    view->autoScroll->ScrollTo(9);
    Step(2);
    // Stage 9 is 2 + 3 + 4, the last marker, so the third tier's reward belongs there.
    EXPECT_TRUE(InViewport(view, tiers[2]->RewardTransform()));
}

TEST_F(LevelRushTrackViewsTest, TappingAClosedChestTogglesItsRewardTooltipAndAnOpenChestShowsNone) {
    auto stack = std::make_shared<FixedCameraStack>();
    auto* cameraObject = Engine::GameObject::Create("Camera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    // Half the screen height of 1170. With the camera at (270, 585), the middle of a 540 by 1170
    // screen, one world unit is one pixel and world positions match screen positions.
    camera->SetOrthographicSize(585);
    cameraObject->transform()->SetPosition({270, 585, -10});
    stack->Add(std::make_shared<OneCameraLayer>(camera));
    // The tooltip handler is set up before the screen is shown. It lives in the fixture, so it
    // lasts until the destructor has removed the screen.
    tooltips = std::make_unique<Client::Tooltips::SimpleTooltipHandler>(stack);

    LevelRushProgressView* view = Show({2, 3}, 1);
    const std::vector<LevelRushTier*> tiers = Tiers(view);
    LevelRushTierTooltip* tooltip = tiers[1]->tooltip.get();
    ASSERT_NE(tooltip->tooltipWidget.get(), nullptr);
    Engine::GameObject* panel = tooltip->tooltipWidget->activablePivot->gameObject();
    EXPECT_FALSE(panel->activeSelf());

    // Raises the chest's click signal directly, so the test does not depend on pointer input or
    // hit testing.
    tiers[1]->chest->Clicked().Raise();
    // Twenty frames, a third of a second, give the tooltip time to open before it is checked.
    Step(20);
    EXPECT_TRUE(tooltip->IsShown());
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(tooltip->tooltipWidget->ContentRoot()->transform()->childCount(), 1);

    // The same click on the same chest now has to close the tooltip.
    tiers[1]->chest->Clicked().Raise();
    Step(20);
    EXPECT_FALSE(tooltip->IsShown());
    EXPECT_FALSE(panel->activeSelf());

    // A claimed tier's chest stands open: nothing left to preview.
    LevelRushTierData claimed;
    claimed.IsOpen = true;
    tiers[0]->Refresh(claimed);
    tiers[0]->chest->Clicked().Raise();
    Step(20);
    EXPECT_FALSE(tiers[0]->tooltip->IsShown());
    // The fixture destroys `root` alone, so the camera object is removed here.
    Engine::Object::Destroy(cameraObject);
}

TEST_F(LevelRushTrackViewsTest, TheLivesRowShowsTheAttemptsLeftAndTheConsequenceDropsOneAfterAQuarterSecond) {
    root = Engine::Object::Instantiate(std::string("LevelRush/LevelRushConsequence"));
    auto* widget = root->GetComponent<LevelRushConsequenceWidget>();
    LevelRushButtonLives* row = widget->livesIndicator.get();
    ASSERT_EQ(row->lives.size(), 5u);
    // Captures the variable `row` by reference, not the widget it points to, so the same lambda
    // counts the second widget's lives once `row` is reassigned below.
    const auto shown = [&row] {
        int n = 0;
        for (const auto& life : row->lives)
            n += life->activeSelf() ? 1 : 0;
        return n;
    };
    // Attempts are clamped to the five icons of the row: -1 shows none and 9 shows five.
    const std::pair<std::int32_t, int> cases[] = {{-1, 0}, {0, 0}, {2, 2}, {5, 5}, {9, 5}};
    for (const auto& [attempts, lives] : cases) {
        row->SetLives(attempts);
        EXPECT_EQ(shown(), lives) << attempts << " attempts";
    }

    Engine::Object::Destroy(root);
    Step();
    // A fresh widget, so that From and To are set before its first frame, when Start runs.
    root = Engine::Object::Instantiate(std::string("LevelRush/LevelRushConsequence"));
    widget = root->GetComponent<LevelRushConsequenceWidget>();
    row = widget->livesIndicator.get();
    widget->From = 3;
    widget->To = 2;
    Step(); // Start
    EXPECT_EQ(shown(), 3);
    Step(12); // 0.2 s
    EXPECT_EQ(shown(), 3);
    // 12 + 6 frames are 0.3 s, beyond the quarter second, while the 0.2 s checked before was still
    // short of it.
    Step(6); // past 0.25 s
    EXPECT_EQ(shown(), 2);
}

} // namespace LevelRushTrackViewsTest
