/*
 * Plays the spin wheel from button click to saved state, frame by frame, with videos, random
 * numbers and reward presentation under the tests' control. WheelScreens wires the wheel's own
 * displayer, controllers and gatherer over one set of rules, so a spin recorded by one part is
 * seen by the others. A test opens the screen, clicks, steps enough time for the turn and the
 * prize, and then reads the view, the recorders and the state. The last two tests add the
 * placement and the side button container, to follow the button's countdown after the screen
 * closes.
 */
#include "core/fibers/FiberCtrl.h"
#include "economy/ads/RewardedVideoAds.h"
#include "economy/items/catalogue/InventoryItemCatalogue.h"
#include "liveops/daily_spin_wheel/DailySpinWheelSideButton.h"
#include "liveops/daily_spin_wheel/DailySpinWheelViews.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Selectable.h"
#include "tests/liveops/daily_spin_wheel/DailySpinWheelTestSupport.h"
#include "tests/support/ads/NeutralRewardedVideoPresenter.h"
#include "tests/support/economy/RewardScene.h"
#include "tests/support/views/RecordingViewPresenter.h"
#include "tests/ui/support/FixedTranslations.h"
#include "ui/timers/UITimer.h"

#include <gtest/gtest.h>

namespace DailySpinWheelTests {

namespace DailySpinWheelFlowTest {
namespace {

using namespace KorvaneModules;

// The two switches are independent: available answers whether a video can be shown, and
// watchedToTheEnd is the result reported when one has played. Asking for a video is merely counted
// and does not make one available; a test has to do that itself.
class ScriptedVideos final : public TestSupport::NeutralRewardedVideoPresenter {
public:
    bool available = true;
    bool watchedToTheEnd = true;
    std::vector<std::string> shown;
    int requests = 0;
    void RequestVideo() override { ++requests; }
    bool IsRequestingVideoForContext(const Ads::AdGroupContext&) override { return false; }
    bool IsPlacementEnabled(const Ads::AdGroupContext&) override { return true; }
    bool CanShowRewardedVideo(const Ads::AdGroupContext&) override { return available; }
    Fibers::Routine FetchAndShowRewardedVideo(Ads::RewardedVideoParameters parameters,
                                              std::function<void(bool)> done, float) override {
        // Yields the other routine as a nested one, so both ways of showing a video leave the same
        // record and report through the same callback. The timeout plays no part.
        co_yield ShowRewardedVideo(std::move(parameters), std::move(done));
    }
    Fibers::Routine ShowRewardedVideo(Ads::RewardedVideoParameters parameters,
                                      std::function<void(bool)> done) override {
        shown.push_back(parameters.adGroupContext.value);
        // Holds the result back for a frame, so the caller cannot rely on having the answer in the
        // frame of the click.
        co_yield nullptr;
        done(watchedToTheEnd);
    }
};

class RecordingAdsAnalytics final : public Ads::IAdsAnalyticsFacade {
public:
    // Clicks and displays share one list, so their order can be checked as well as their presence.
    std::vector<std::string> log;
    void LogVideoPlacementDisplayed(const Ads::RewardedVideoParameters& p) override {
        log.push_back("displayed " + p.adGroupContext.value);
    }
    void LogRewardedVideoButtonClicked(const std::string& location) override {
        log.push_back("clicked " + location);
    }
};

class NoItemData final : public Client::InventoryItems::IInventoryItemDataProvider {
public:
    Client::InventoryItems::InventoryItemMetaData GetItemData(const std::string& itemId) override {
        Client::InventoryItems::InventoryItemMetaData data;
        data.ItemId = itemId;
        // Decided by the end of the id alone: "Hammer" is a plain count, while an id ending in
        // "_Unlimited" is shown as a time.
        data.IsTimeFormatted = itemId.ends_with("_Unlimited");
        return data;
    }
};

// Counts the rebuilds the wheel asks for.
class RecordingRefresher final : public FeatureSideButtons::IFeatureSideButtonsRefresher {
public:
    // When set, each refresh is passed on after being counted, so the side buttons are really
    // rebuilt; when empty, the refresher just counts.
    std::shared_ptr<FeatureSideButtons::IFeatureSideButtonsRefresher> containers;
    int refreshes = 0;
    void RefreshActiveContainers() override {
        ++refreshes;
        if (containers) containers->RefreshActiveContainers();
    }
};

// The wheel's screens over scripted rules, videos and presentation, stepped frame by frame.
struct WheelScreens {
    UiWidgetTests::ScopedTranslations translations;
    Engine::Player player;
    WheelRules rules;
    std::shared_ptr<TestSupport::RecordingViewPresenter> presenter =
        std::make_shared<TestSupport::RecordingViewPresenter>();
    std::shared_ptr<ScriptedVideos> videos = std::make_shared<ScriptedVideos>();
    std::shared_ptr<RecordingAdsAnalytics> adsAnalytics = std::make_shared<RecordingAdsAnalytics>();
    std::shared_ptr<RecordingRewardGiver> giver = std::make_shared<RecordingRewardGiver>();
    std::shared_ptr<QueuedRandom> random = std::make_shared<QueuedRandom>();
    std::shared_ptr<AssetModel> assets = std::make_shared<AssetModel>();
    std::shared_ptr<DailySpinWheelViewDisplayer> displayer;
    // Knows a single container, "SideButtons". The container objects made in the placement tests
    // must carry the same name as their categoryId to match it.
    FeatureSideButtons::FeatureSideButtonsSystem sideButtons{
        std::make_shared<const FeatureSideButtons::FeatureSideButtonsPriorityConfig>(
            FeatureSideButtons::FeatureSideButtonsPriorityConfig{
                .Containers = std::vector<FeatureSideButtons::FeatureSideButtonContainerConfig>{
                    {.Id = "SideButtons", .Priorities = {"DailySpinWheel"}}}})};
    std::shared_ptr<RecordingRefresher> refresher = std::make_shared<RecordingRefresher>();
    // Sits in the update bucket, so stepping the player advances it and no separate fiber step is
    // needed.
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};

    WheelScreens() {
        // The player must carry the fibers before Open or a placement run starts one on it.
        Fibers::FiberCtrl::AttachTo(player);
        RegisterDailySpinWheelTemplates();
        // Joins the counter to the real containers: without this a refresh would be counted but no
        // side button would appear.
        refresher->containers = sideButtons.refresher;
        // Makes a prize take several frames to present, which is why the tests step five frames or
        // more after a turn before they look at the outcome.
        giver->framesPerFlow = 3;
        auto selector = std::make_shared<DailySpinWheelRewardSelector>(random);
        // The gatherer and the controllers below share the usage rules and the video presenter.
        // That is how a spin recorded by a controller changes which button the next gathering
        // offers.
        auto gatherer = std::make_shared<DailySpinWheelViewDataGatherer>(rules.config, selector, rules.usage,
                                                                         rules.cooldown, videos);
        auto info = std::make_shared<DailySpinWheelInfoViewDisplayer>(
            std::make_shared<DailySpinWheelInfoViewInstantiator>(assets),
            std::make_shared<DailySpinWheelInfoViewControllerFactory>(presenter));
        auto controllers =
            std::make_shared<DailySpinWheelViewControllerFactory>(DailySpinWheelViewControllerServices{
                rules.dailyReward, gatherer, info, std::make_shared<DailySpinWheelRewardGiver>(giver),
                rules.close, presenter, rules.usage, videos, adsAnalytics, rules.clock});
        displayer = std::make_shared<DailySpinWheelViewDisplayer>(
            std::make_shared<DailySpinWheelViewInstantiator>(
                assets,
                std::make_shared<DailySpinWheelRewardWidgetFactory>(assets, std::make_shared<NoItemData>())),
            controllers);
    }
    // The routine is stopped before the fibers are detached, while the player and the services it
    // uses still exist as members.
    ~WheelScreens() {
        fiber.Terminate();
        Fibers::FiberCtrl::Detach();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            player.Step(1.0 / 60);
    }
    void Seconds(double seconds) { TestSupport::StepSeconds(player, seconds); }
    // Two frames are enough for the wheel to reach the presenter, so View can be used right after
    // this.
    void Open() {
        fiber.Start(displayer->Display());
        Frames(2);
    }
    // Reads the front of the list, where the wheel stays even when the info screen is added behind
    // it. Gives null when nothing is showing or the front is another kind of view.
    DailySpinWheelView* View() const {
        if (presenter->showing.empty()) return nullptr;
        return dynamic_cast<DailySpinWheelView*>(presenter->showing.front().get());
    }
    // Tells whether the routine last started on the fiber is still running, be it a plain Open or
    // a placement's run.
    bool Open_() const { return !fiber.IsTerminated(); }
};

TEST(DailySpinWheelScreen, FreeSpinGivesThePrizeThenShowsTheCountdown) {
    WheelScreens screens;
    // With no video to offer, the spent free spin leads to the disabled button and its countdown
    // instead of the ad spin.
    screens.videos->available = false;
    screens.random->floats.push_back(1.5F); // the second slot
    screens.Open();
    DailySpinWheelView* view = screens.View();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->widget->Slots().size(), 2U);
    EXPECT_TRUE(view->widget->enabledSpinPivot->activeSelf());

    view->widget->spinButton->onClick().Invoke();
    EXPECT_TRUE(view->IsSpinning());
    // Longer than the turn itself, so the wheel has come to rest when the next line looks.
    screens.Seconds(4.5);
    EXPECT_FALSE(view->IsSpinning());
    screens.Frames(5);
    ASSERT_EQ(screens.giver->flows.size(), 1U);
    EXPECT_EQ(screens.giver->flows[0]->Rewards()[0].Id.ItemName(), "Hammer");
    // Two slots share the circle, 360 / 2 = 180 degrees apart, so the second one is reached at one
    // step, -180.
    EXPECT_FLOAT_EQ(view->widget->WheelRotation(), -180.0F);
    EXPECT_EQ(screens.rules.State().SpinsUsedToday, 1);
    EXPECT_EQ(screens.rules.State().LastLoggedIn, screens.rules.clock->now);
    // Refreshed to the spent state with a countdown to midnight.
    EXPECT_TRUE(view->widget->disabledSpinPivot->activeSelf());
    EXPECT_EQ(view->disabledSpinButtonTimer->TimesUpText(), "SPIN!");
    view->SimulateCloseClick();
    screens.Frames(3);
    EXPECT_TRUE(screens.presenter->showing.empty());
    EXPECT_FALSE(screens.Open_());
}

TEST(DailySpinWheelScreen, ClosesAfterTheLastFreeSpinWhenAskedTo) {
    WheelScreens screens;
    // Set before the screen opens. Nothing in this test clicks close, so the screen has to end by
    // itself once the prize has been given, even though a video is available.
    screens.rules.config->config->HideFeatureIfNoSpinsAvailable = true;
    screens.Open();
    screens.View()->SimulateSpinClick();
    screens.Seconds(4.5);
    screens.Frames(6);
    EXPECT_EQ(screens.giver->flows.size(), 1U);
    EXPECT_TRUE(screens.presenter->showing.empty());
    EXPECT_FALSE(screens.Open_());
}

TEST(DailySpinWheelScreen, CloseDuringASpinStillGivesItsPrize) {
    WheelScreens screens;
    screens.Open();
    DailySpinWheelView* view = screens.View();
    view->SimulateSpinClick();
    // Stops part of the way through: the other tests allow 4.5 seconds for a full turn.
    screens.Seconds(1.0);
    ASSERT_TRUE(view->IsSpinning());
    // The close takes effect within the call: the turn has ended before another frame is stepped.
    // The prize is still owed, though, so the view stays up until its presentation is over, and
    // the spin counts as used.
    view->SimulateCloseClick();
    EXPECT_FALSE(view->IsSpinning());
    EXPECT_FLOAT_EQ(view->widget->WheelRotation(), 0.0F);
    // Still on screen while the prize is presented.
    EXPECT_EQ(screens.presenter->showing.size(), 1U);
    screens.Frames(8);
    EXPECT_EQ(screens.giver->flows.size(), 1U);
    EXPECT_EQ(screens.rules.State().SpinsUsedToday, 1);
    EXPECT_TRUE(screens.presenter->showing.empty());
    EXPECT_FALSE(screens.Open_());
}

TEST(DailySpinWheelScreen, AdSpinAfterTheFreeSpinRecordsBoth) {
    WheelScreens screens;
    screens.Open();
    DailySpinWheelView* view = screens.View();
    view->SimulateSpinClick();
    screens.Seconds(4.5);
    screens.Frames(6);
    ASSERT_TRUE(view->widget->adSpinPivot->activeSelf());

    // A video that is not watched to its end earns no spin: the wheel stays at rest and the count
    // remains 1.
    screens.videos->watchedToTheEnd = false;
    view->widget->adSpinButton->onClick().Invoke();
    screens.Frames(4);
    EXPECT_FALSE(view->IsSpinning());
    EXPECT_EQ(screens.rules.State().SpinsUsedToday, 1);

    screens.videos->watchedToTheEnd = true;
    view->widget->adSpinButton->onClick().Invoke();
    screens.Frames(4);
    EXPECT_TRUE(view->IsSpinning());
    screens.Seconds(4.5);
    screens.Frames(6);
    EXPECT_EQ(screens.giver->flows.size(), 2U);
    EXPECT_EQ(screens.rules.State().SpinsUsedToday, 2);
    EXPECT_EQ(screens.rules.State().AdSpinLastUsedDate, screens.rules.clock->now);
    // The abandoned video is listed as well, since a video is recorded when it starts and not when
    // it pays out.
    EXPECT_EQ(screens.videos->shown, (std::vector<std::string>{"WheelOfFortune", "WheelOfFortune"}));
    // The click is logged ahead of the video's display, so the first two entries fix that order
    // for the first tap.
    EXPECT_EQ(screens.adsAnalytics->log.front(), "clicked WheelOfFortune");
    EXPECT_EQ(screens.adsAnalytics->log[1], "displayed WheelOfFortune");
    // The ad spin of the day is used: no video is offered again.
    EXPECT_TRUE(view->widget->disabledSpinPivot->activeSelf());
}

// The ad spin was offered with a video loaded; a video closed before its end asks for the next at
// once, and a tap while none is loaded says so on the button, asks for one and plays nothing.
TEST(DailySpinWheelScreen, AnAdSpinWithoutAVideoSaysSoAndAsksForTheNext) {
    WheelScreens screens;
    screens.Open();
    DailySpinWheelView* view = screens.View();
    view->SimulateSpinClick();
    screens.Seconds(4.5);
    screens.Frames(6);
    ASSERT_TRUE(view->widget->adSpinPivot->activeSelf());
    // Reads the label anew on each call, because the button's text changes during the test.
    const auto label = [&] { return view->widget->adSpinLabel->text(); };
    EXPECT_EQ(label(), "Watch ad: SPIN!");

    screens.videos->watchedToTheEnd = false;
    // Requests made up to this point are not of interest, so the checks below count from here.
    const int before = screens.videos->requests;
    view->widget->adSpinButton->onClick().Invoke();
    screens.Frames(4);
    EXPECT_EQ(screens.videos->requests, before + 1) << "no video asked for after an early close";

    screens.videos->available = false;
    // The button is still on screen from when a video was loaded, so the tap has to check again.
    // It finds none: the label changes, the request count rises to before + 2, and the list of
    // shown videos stays at 1.
    view->widget->adSpinButton->onClick().Invoke();
    screens.Frames(2);
    EXPECT_EQ(label(), "No video available right now");
    EXPECT_EQ(screens.videos->requests, before + 2);
    EXPECT_EQ(screens.videos->shown.size(), 1U) << "a video played without one loaded";

    screens.videos->available = true;
    screens.videos->watchedToTheEnd = true;
    // The same button works again once a video is there: the tap puts the usual label back and
    // starts the second video.
    view->widget->adSpinButton->onClick().Invoke();
    screens.Frames(2);
    EXPECT_EQ(label(), "Watch ad: SPIN!");
    EXPECT_EQ(screens.videos->shown.size(), 2U);
}

TEST(DailySpinWheelScreen, InfoOpensOnlyWhileTheWheelRests) {
    WheelScreens screens;
    screens.Open();
    DailySpinWheelView* view = screens.View();
    view->SimulateSpinClick();
    // Pressed while the wheel is turning, so it must be ignored: the wheel remains the single view
    // on screen. The same press after the prize opens the second view.
    view->infoButton->onClick().Invoke();
    screens.Frames(2);
    EXPECT_EQ(screens.presenter->showing.size(), 1U);
    screens.Seconds(4.5);
    screens.Frames(6);
    view->infoButton->onClick().Invoke();
    screens.Frames(2);
    ASSERT_EQ(screens.presenter->showing.size(), 2U);
    // The info view was added last, so it is found at the back while the wheel keeps the front.
    auto* info = dynamic_cast<DailySpinWheelInfoView*>(screens.presenter->showing.back().get());
    ASSERT_NE(info, nullptr);
    info->closeButton->onClick().Invoke();
    screens.Frames(2);
    EXPECT_EQ(screens.presenter->showing.size(), 1U);
}

TEST(DailySpinWheelPlacementRun, OpensOnceThenTheSideButtonCountsDown) {
    WheelScreens screens;
    auto placement = std::make_shared<DailySpinWheelPlacement>(screens.rules.placement, screens.displayer,
                                                               screens.refresher, screens.rules.viewStatus);
    auto controller = std::make_shared<DailySpinWheelSideButtonController>(
        screens.displayer, screens.refresher,
        std::make_shared<DailySpinWheelSideButtonDataGatherer>(screens.rules.usage, screens.rules.cooldown));
    screens.sideButtons.registry->Register(std::make_shared<DailySpinWheelSideButtonFactory>(
        screens.rules.sideButton, controller, screens.assets));
    auto* home = Engine::GameObject::Create("SideButtons");
    // Filled in before it wakes, as a view template's container is.
    home->SetActive(false);
    home->AddComponent<FeatureSideButtons::FeatureSideButtonContainer>()->categoryId = "SideButtons";
    home->SetActive(true);
    // The wheel has not yet been shown to this player, so the woken container gets no button,
    // although the factory is registered. The button appears with the refresh that follows the
    // run.
    EXPECT_EQ(home->transform()->childCount(), 0);

    ASSERT_TRUE(placement->WillRun());
    screens.fiber.Start(placement->Run());
    screens.Frames(2);
    ASSERT_NE(screens.View(), nullptr);
    // Turns false while the wheel is still open, before a spin is made, so the placement cannot
    // run a second time.
    EXPECT_FALSE(placement->WillRun());
    screens.View()->SimulateSpinClick();
    screens.Seconds(4.5);
    screens.Frames(6);
    screens.View()->SimulateCloseClick();
    screens.Frames(3);
    EXPECT_FALSE(screens.Open_());
    EXPECT_EQ(screens.refresher->refreshes, 1);
    ASSERT_EQ(home->transform()->childCount(), 1);
    auto* button = home->transform()->GetChild(0)->gameObject()->GetComponent<DailySpinWheelSideButton>();
    ASSERT_NE(button, nullptr);
    // 12 * 3600 = 43200 seconds, the half day left on the scripted clock. The deadline is compared
    // with the machine's real time, which moves on while the test runs, hence the margin of five
    // seconds.
    EXPECT_NEAR((button->timer->DeadlineUtc() - System::DateTime::UtcNow()).TotalSeconds(), 12 * 3600, 5.0);

    // Two quick presses open one screen.
    button->button->onClick().Invoke();
    button->button->onClick().Invoke();
    screens.Frames(2);
    EXPECT_EQ(screens.presenter->showing.size(), 1U);
    screens.View()->SimulateCloseClick();
    screens.Frames(3);
    EXPECT_TRUE(screens.presenter->showing.empty());
    // Closing a wheel opened from the side button refreshes the containers as well: one refresh
    // came from the placement and one from this press. The second quick press adds none.
    EXPECT_EQ(screens.refresher->refreshes, 2);
    EXPECT_EQ(home->transform()->childCount(), 1);
    EXPECT_FALSE(controller->IsOpening());
}

// A later day: the button is on the home screen, reading "SPIN!", when the wheel opens by itself.
// After the day's spin it counts down at once, though the rebuild of the containers keeps it.
TEST(DailySpinWheelPlacementRun, TheButtonAlreadyOnScreenCountsDownAfterTheSpin) {
    WheelScreens screens;
    // Set before the container wakes, so that the button is already there at the start, unlike in
    // the test above.
    screens.rules.State().WasMainViewEverShown = true;
    auto controller = std::make_shared<DailySpinWheelSideButtonController>(
        screens.displayer, screens.refresher,
        std::make_shared<DailySpinWheelSideButtonDataGatherer>(screens.rules.usage, screens.rules.cooldown));
    // This placement is also given the controller that the side button factory uses, which the
    // test above leaves out.
    auto placement = std::make_shared<DailySpinWheelPlacement>(
        screens.rules.placement, screens.displayer, screens.refresher, screens.rules.viewStatus, controller);
    screens.sideButtons.registry->Register(std::make_shared<DailySpinWheelSideButtonFactory>(
        screens.rules.sideButton, controller, screens.assets));
    auto* home = Engine::GameObject::Create("SideButtons");
    home->SetActive(false);
    home->AddComponent<FeatureSideButtons::FeatureSideButtonContainer>()->categoryId = "SideButtons";
    home->SetActive(true);
    ASSERT_EQ(home->transform()->childCount(), 1);
    // Kept for the whole test, so that the pointer can later show whether the rebuild left this
    // very button in place.
    auto* button = home->transform()->GetChild(0)->gameObject()->GetComponent<DailySpinWheelSideButton>();
    ASSERT_NE(button, nullptr);
    // A deadline that is past or at most a second away means the countdown is over and the button
    // offers a spin.
    EXPECT_LE((button->timer->DeadlineUtc() - System::DateTime::UtcNow()).TotalSeconds(), 1.0)
        << "the day's spin is waiting";

    ASSERT_TRUE(placement->WillRun());
    screens.fiber.Start(placement->Run());
    screens.Frames(2);
    ASSERT_NE(screens.View(), nullptr);
    screens.View()->SimulateSpinClick();
    screens.Seconds(4.5);
    screens.Frames(6);
    screens.View()->SimulateCloseClick();
    screens.Frames(3);
    ASSERT_FALSE(screens.Open_());
    ASSERT_EQ(home->transform()->childCount(), 1);
    // Compares the objects themselves. A newly made button would start with the right countdown
    // anyway and prove nothing about updating one that stays.
    EXPECT_EQ(home->transform()->GetChild(0)->gameObject()->GetComponent<DailySpinWheelSideButton>(), button)
        << "the button was made again: this test no longer shows a kept button";
    EXPECT_NEAR((button->timer->DeadlineUtc() - System::DateTime::UtcNow()).TotalSeconds(), 12 * 3600, 5.0);
}

} // namespace
} // namespace DailySpinWheelFlowTest

} // namespace DailySpinWheelTests
