/*
 * Drives the win streak's widget, progress bar, info view and refill offer on an engine player
 * owned by the fixture, while fakes supply the streak, rewards and dialogs. Data goes from the
 * streak through a gatherer into plain view data, and a widget's Refresh turns that into labels,
 * pictures and reward widgets. Views that stay open are routines stepped by hand, so a test can
 * click a button and see whether the routine ends. The last tests cover when the refill is offered
 * after a level and how that offer is registered.
 */
#include "liveops/win_streak/WinStreakViews.h"

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "economy/items/catalogue/DisplayCatalogue.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "levels/abstractions/LevelSession.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/ScreenshotCompare.h"
#include "tests/support/economy/RewardScene.h"
#include "ui/mesh_widgets/FillModifier.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

namespace LWS = KorvaneModules::LevelWinStreak;

namespace WinStreakViewsTest {

using namespace Client::WinStreak;
namespace KM = KorvaneModules;
namespace GI = KorvaneModules::GameItems;
using Avail = KM::StreakCore::StreakAvailabilityState;
using KM::StreakCore::StreakRefillResult;

GI::GameItemAmount Item(const char* id, std::int32_t amount) {
    GI::GameItemId itemId;
    itemId.SetSerializedId(std::string(id));
    return {itemId, amount};
}

class FakeStreak final : public LWS::ILevelWinStreak {
public:
    KM::StreakCore::StreakState state;
    std::map<std::int32_t, std::vector<GI::GameItemAmount>> tiers;
    std::vector<StreakRefillResult> refillResults;
    std::vector<KM::StreakCore::StreakContext> refills;
    std::int32_t refillCost = 250;
    bool canRefill = true;

    KM::StreakCore::StreakState GetStreakState() override { return state; }
    KM::StreakCore::StreakReward GetCurrentStreakTierRewards() override { return {}; }
    KM::StreakCore::StreakReward GetStreakTierRewards(std::int32_t tier) override {
        // Indexing the map adds an empty list for a tier that was not set, so an unknown tier pays
        // nothing instead of failing.
        return KM::StreakCore::StreakReward(tiers[tier]);
    }
    std::int32_t GetStreakRefillCost() override { return refillCost; }
    bool CanRefillStreak() override { return canRefill; }
    // Records the context of each attempt, then takes the next scripted result; once the script is
    // empty, attempts succeed. The state isn't changed, so a test sees the caller's reaction and
    // not a real refill.
    StreakRefillResult TryRefillStreak(const KM::StreakCore::StreakContext& context) override {
        refills.push_back(context);
        if (refillResults.empty()) return StreakRefillResult::Succeeded;
        const StreakRefillResult result = refillResults.front();
        refillResults.erase(refillResults.begin());
        return result;
    }
};

class FixedDisplay final : public IWinStreakDisplayStateProvider {
public:
    WinStreakDisplayState state{Avail::Available, 10};
    WinStreakDisplayState Get() override { return state; }
};

// Makes a new widget on its own object for each request, so the count tells how often rewards were
// built and the objects can be counted as children.
class CountingRewardWidgets final : public Client::Rewards::IRewardWidgetFactory {
public:
    int created = 0;
    Client::Rewards::RewardWidget* GetConfiguredRewardWidget(const GI::GameItemId& id,
                                                             std::int32_t) override {
        ++created;
        return Engine::GameObject::Create(id.ToString())->AddComponent<Client::Rewards::RewardWidget>();
    }
};

class CountingInfoDisplayer final : public IWinStreakInfoViewDisplayer {
public:
    int displays = 0;
    bool open = false;
    // Stays unfinished while open is true, as a view on screen does. Clearing open isn't enough by
    // itself: the routine must be stepped once more to notice it and end.
    Fibers::Routine Display() override {
        ++displays;
        open = true;
        while (open)
            co_yield nullptr;
    }
};

class FakeDialog final : public KM::SharedViewControllers::IBasicDialogViewController {
public:
    std::vector<std::pair<std::string, std::string>> shown;
    bool answered = false;
    void ShowView(const std::string&, const std::string&, const std::optional<std::string>&,
                  const std::optional<std::string>&) override {}
    void ShowView(const std::string&, const std::string&, const std::string&) override {}
    // Just this overload is recorded. Text passed through the others is dropped, so an empty list
    // says nothing about them.
    void ShowView(const std::string& header, const std::string& message) override {
        shown.emplace_back(header, message);
    }
    Fibers::Routine WaitForResultAndClose(
        std::shared_ptr<Fibers::EnumeratorResult<KM::SharedViewControllers::BasicDialogResult>>) override {
        while (!answered)
            co_yield nullptr;
    }
};

class ViewsTest : public ::testing::Test {
protected:
    ViewsTest() {
        // Routines started by widgets advance with the player's steps, so the fibers are attached
        // to it first. The templates have to be registered before NewWidget can instantiate one by
        // path.
        Fibers::FiberCtrl::AttachTo(player);
        RegisterWinStreakTemplates();
    }
    // The body of a destructor runs before the members go, so the fibers are detached while the
    // player still exists.
    ~ViewsTest() override { Fibers::FiberCtrl::Detach(); }
    void Frame() { player.Step(1.0 / 60); }
    WinStreakWidget* NewWidget() {
        return Engine::Object::Instantiate(WidgetPath)->GetComponent<WinStreakWidget>();
    }

    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
};

// Builds view data where tier t holds t bombs and is reached when the current tier is at least t.
// Available(1, 3, 2) gives tiers with 1, 2 and 3 bombs, the first of them reached, and a streak of
// 2 wins. The streak length is independent of the tier.
WinStreakWidgetViewData Available(std::int32_t tier, std::int32_t tiers, std::int32_t length) {
    WinStreakWidgetViewData data;
    data.AvailabilityState = Avail::Available;
    data.CurrentTier = tier;
    data.MaxTier = tiers;
    data.StreakLength = length;
    for (std::int32_t t = 1; t <= tiers; ++t)
        data.Tiers.push_back({t, {Item("Inventory|BoosterBomb", t)}, tier >= t});
    return data;
}

TEST(WinStreakWidgetViewDataGatherer, TiersCarryTheirOwnItemsAndWhetherTheyAreReached) {
    auto streak = std::make_shared<FakeStreak>();
    streak->state.CurrentTier = 2;
    streak->state.MaxTier = 3;
    streak->state.StreakLength = 7;
    // Tier 3 has an empty list and must still come out as an entry, or the tiers would no longer
    // match their positions. With the current tier at 2, tiers 1 and 2 count as reached and 3
    // doesn't.
    streak->tiers = {{1, {Item("Inventory|BoosterBomb", 1)}},
                     {2, {Item("Inventory|BoosterRocket", 1), Item("Inventory|Coin", 20)}},
                     {3, {}}};
    auto display = std::make_shared<FixedDisplay>();
    display->state = {Avail::Locked, 10};
    const WinStreakWidgetViewData data = WinStreakWidgetViewDataGatherer(streak, display).Get();
    EXPECT_EQ(data.AvailabilityState, Avail::Locked) << "the display's availability, not the rules'";
    EXPECT_EQ(data.UnlockLevel, 10);
    EXPECT_EQ(data.StreakLength, 7);
    ASSERT_EQ(data.Tiers.size(), 3u);
    EXPECT_EQ(data.Tiers[1].Rewards.size(), 2u);
    EXPECT_EQ((std::vector<bool>{data.Tiers[0].IsReached, data.Tiers[1].IsReached, data.Tiers[2].IsReached}),
              (std::vector<bool>{true, true, false}));
}

TEST_F(ViewsTest, EachStateShowsOnlyItsPivotAndLockedOrDisabledLeaveTheBarAndRewards) {
    struct Case {
        Avail state;
        bool active, locked, unavailable;
    };
    for (const Case& c : {Case{Avail::Available, true, false, false}, Case{Avail::Locked, false, true, false},
                          Case{Avail::Disabled, false, false, true}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        WinStreakWidget* widget = NewWidget();
        auto factory = std::make_shared<CountingRewardWidgets>();
        widget->InjectDependencies(factory);
        // A marker text: if it is still there after Refresh, the bar was left alone. A hidden
        // pivot alone wouldn't show that.
        widget->winstreakBar->progressLabel->SetText("untouched");
        WinStreakWidgetViewData data = Available(1, 3, 2);
        data.AvailabilityState = c.state;
        data.UnlockLevel = 10;
        widget->Refresh(data);
        EXPECT_EQ(widget->activePivot->activeSelf(), c.active);
        EXPECT_EQ(widget->lockedPivot->activeSelf(), c.locked);
        EXPECT_EQ(widget->unavailablePivot->activeSelf(), c.unavailable);
        EXPECT_TRUE(widget->BoosterImages[1]->activeSelf()) << "pictures follow the streak in every state";
        if (c.state == Avail::Locked) {
            EXPECT_EQ(widget->unlockLabel->text(), "Unlocks at level 10");
            // What unlocks is said beside when.
            std::vector<std::string> texts;
            for (const auto* text : widget->lockedPivot->GetComponentsInChildren<Engine::UI::Text>())
                texts.push_back(text->text());
            EXPECT_NE(std::find(texts.begin(), texts.end(), "Win Streak"), texts.end());
        }
        if (c.active) {
            EXPECT_EQ(widget->winstreakBar->progressLabel->text(), "1/3");
            EXPECT_EQ(widget->totalStreakLabel->text(), "2");
            EXPECT_EQ(factory->created, 3);
        } else {
            EXPECT_EQ(widget->winstreakBar->progressLabel->text(), "untouched");
            EXPECT_EQ(factory->created, 0);
        }
        Engine::Object::Destroy(widget->gameObject());
    }
}

// Before the first win the picture corner still shows where the boosters will come, in every state.
TEST_F(ViewsTest, AStreakOfZeroLeavesNoBlankPictureCorner) {
    for (Avail state : {Avail::Available, Avail::Locked}) {
        SCOPED_TRACE(static_cast<int>(state));
        WinStreakWidget* widget = NewWidget();
        widget->InjectDependencies(std::make_shared<CountingRewardWidgets>());
        WinStreakWidgetViewData data = Available(0, 3, 0);
        data.AvailabilityState = state;
        data.UnlockLevel = 9;
        widget->Refresh(data);
        Engine::Transform* corner = widget->transform()->Find("Boosters");
        ASSERT_NE(corner, nullptr);
        // An image counts when its alpha is above zero, since an active object with a fully
        // transparent image would still look blank.
        int drawn = 0;
        for (const auto* image : corner->gameObject()->GetComponentsInChildren<Engine::UI::Image>(false))
            drawn += image->color().a > 0.0f ? 1 : 0;
        EXPECT_GT(drawn, 0) << "the picture corner is blank at a streak of 0";
        Engine::Object::Destroy(widget->gameObject());
    }
}

TEST_F(ViewsTest, TheBoosterPictureOfTheStreakIsTheOnlyOneShownAndTheLastStandsForLongerStreaks) {
    WinStreakWidget* widget = NewWidget();
    widget->BoosterImages.clear();
    for (int i = 0; i < 5; ++i)
        widget->BoosterImages.emplace_back(Engine::GameObject::Create("Picture", widget->transform()));
    // An empty reference goes in at index 2, which makes six slots with five pictures. A streak of
    // n takes slot n - 1, capped at the last: 9 gives 5, 4 gives 3, and 3 lands on the empty slot,
    // where nothing is shown and nothing may be dereferenced.
    widget->BoosterImages.insert(widget->BoosterImages.begin() + 2, Engine::Ref<Engine::GameObject>());
    // Index 2 is absent: the five pictures sit at 0, 1, 3, 4, 5.
    auto shown = [&] {
        std::vector<int> on;
        for (std::size_t i = 0; i < widget->BoosterImages.size(); ++i)
            if (widget->BoosterImages[i] && widget->BoosterImages[i]->activeSelf())
                on.push_back(static_cast<int>(i));
        return on;
    };
    struct Case {
        std::int32_t length;
        std::vector<int> shown;
    };
    // The same widget goes through the lengths in this order, so a refresh must also hide the
    // earlier picture; the step from 4 to 3 ends with none showing.
    for (const Case& c : {Case{9, {5}}, Case{1, {0}}, Case{4, {3}}, Case{3, {}}, Case{0, {}}}) {
        widget->Refresh(Available(0, 3, c.length));
        EXPECT_EQ(shown(), c.shown) << "streak " << c.length;
    }
}

TEST_F(ViewsTest, TheBarFillsAndPlacesOneDividerOnEachInnerBoundary) {
    WinstreakBar* bar = NewWidget()->winstreakBar.get();
    // Collects where the visible dividers stand and checks how: both anchors share one x, so a
    // divider keeps its width whatever the bar's, and it is shifted left by half that width.
    auto shownAt = [&] {
        std::vector<float> at;
        for (const auto& divider : bar->Dividers())
            if (divider->gameObject()->activeSelf()) {
                at.push_back(divider->anchorMin().x);
                EXPECT_EQ(divider->anchorMax().x, divider->anchorMin().x);
                EXPECT_FLOAT_EQ(divider->anchoredPosition().x, -0.5F * divider->rect().width);
            }
        return at;
    };
    bar->Refresh(3, 3);
    EXPECT_TRUE(bar->fullPivot->activeSelf());
    EXPECT_FALSE(bar->notFullPivot->activeSelf());
    EXPECT_EQ(bar->progressLabel->text(), "3/3");
    EXPECT_FLOAT_EQ(bar->barFill->FillAmount(), 1.0F);
    const std::vector<float> thirds = shownAt();
    ASSERT_EQ(thirds.size(), 2u);
    EXPECT_FLOAT_EQ(thirds[0], 1.0F / 3);
    EXPECT_FLOAT_EQ(thirds[1], 2.0F / 3);

    // Zero of zero has equal numbers but doesn't count as full. The fill must come out as 0, where
    // a plain floating-point 0 / 0 would give NaN.
    bar->Refresh(0, 0);
    EXPECT_FALSE(bar->fullPivot->activeSelf());
    EXPECT_EQ(bar->progressLabel->text(), "0/0");
    EXPECT_FLOAT_EQ(bar->barFill->FillAmount(), 0.0F);
    EXPECT_TRUE(shownAt().empty());

    bar->Refresh(1, 5);
    EXPECT_FLOAT_EQ(bar->barFill->FillAmount(), 0.2F);
    // The refresh to five tiers needed four dividers. Going down to two tiers leaves one visible
    // at 1/2 and three hidden. A float holds 0.5 exactly, so comparing with plain equality works
    // here.
    bar->Refresh(1, 2);
    EXPECT_EQ(bar->Dividers().size(), 4u) << "extra dividers are kept, hidden";
    EXPECT_EQ(shownAt(), (std::vector<float>{0.5F}));
    EXPECT_FALSE(bar->fullPivot->activeSelf());
}

TEST_F(ViewsTest, TheSameRewardsTwiceAreCreatedOnceAndOthersReplaceThem) {
    WinStreakWidget* widget = NewWidget();
    auto factory = std::make_shared<CountingRewardWidgets>();
    widget->InjectDependencies(factory);
    widget->Refresh(Available(1, 2, 1));
    // The tier, the reached marks and the length differ here but the items don't, so the two
    // reward widgets stay.
    widget->Refresh(Available(2, 2, 5));
    EXPECT_EQ(factory->created, 2);
    EXPECT_EQ(widget->rewardsContainer->childCount(), 2);
    WinStreakWidgetViewData other = Available(1, 2, 1);
    // One amount goes from 2 to 3, and that replaces the whole set: 2 + 2 = 4 created.
    other.Tiers[1].Rewards[0].Amount = 3;
    widget->Refresh(other);
    EXPECT_EQ(factory->created, 4);
    // The children are counted after a frame, which gives the destroyed widgets time to leave the
    // container.
    Frame();
    EXPECT_EQ(widget->rewardsContainer->childCount(), 2) << "the earlier widgets are destroyed";
}

TEST_F(ViewsTest, AStartedWidgetIsRefreshedOnceAndTwoQuickInfoClicksOpenOneInfoView) {
    auto streak = std::make_shared<FakeStreak>();
    // The fields are filled by position; the first four are current tier 2, last tier 0, maximum
    // tier 3 and streak length 4.
    streak->state = {2, 0, 3, 4, 4, Avail::Available};
    streak->tiers = {{1, {Item("Inventory|BoosterBomb", 1)}},
                     {2, {Item("Inventory|BoosterRocket", 1)}},
                     {3, {Item("Inventory|Coin", 30)}}};
    auto display = std::make_shared<FixedDisplay>();
    auto info = std::make_shared<CountingInfoDisplayer>();
    // The composer is made before the widget and kept until the end. Nothing in the test refreshes
    // the widget or injects into it by hand, so what the first frame shows comes from the
    // composer.
    ClientLevelWinStreakWidgetSystemComposer composer(streak, display,
                                                      std::make_shared<CountingRewardWidgets>(), info);
    WinStreakWidget* widget = NewWidget();
    Frame();
    EXPECT_EQ(widget->totalStreakLabel->text(), "4");
    EXPECT_EQ(widget->RewardWidgetCount(), 3u) << "the reward factory was handed over";
    streak->state.StreakLength = 9;
    Frame();
    EXPECT_EQ(widget->totalStreakLabel->text(), "4") << "a widget shows the state it started with";

    widget->infoButtons[0]->onClick().Invoke();
    widget->infoButtons[0]->onClick().Invoke();
    EXPECT_EQ(info->displays, 1);
    // Closing takes a flag and a frame: the display's routine must run once more to end, and until
    // then a click would count as one made while the view is open.
    info->open = false;
    Frame();
    widget->infoButtons[0]->onClick().Invoke();
    EXPECT_EQ(info->displays, 2) << "a closed info view may be opened again";
    info->open = false;
    Frame();

    Engine::Object::Destroy(widget->gameObject());
    Frame();
    EXPECT_EQ(info->displays, 2);
}

TEST_F(ViewsTest, TheInfoViewShowsUntilItsCloseButtonAndIsDestroyed) {
    ClientLevelWinStreakInfoSystemComposer composer(ui.viewPresenter);
    std::vector<KM::ViewFramework::IView*> shown, hidden;
    auto s =
        ui.viewPresenter->ViewShown().Subscribe([&](KM::ViewFramework::IView* v) { shown.push_back(v); });
    auto h =
        ui.viewPresenter->ViewHidden().Subscribe([&](KM::ViewFramework::IView* v) { hidden.push_back(v); });
    // In the manual bucket the fiber moves when the test steps it, so frames don't advance the
    // display. Two steps bring the view up.
    Fibers::Fiber fiber(composer.infoViewDisplayer->Display(), Fibers::FiberBucket::Manual);
    fiber.Step();
    fiber.Step();
    ASSERT_EQ(shown.size(), 1u);
    auto* view = dynamic_cast<WinStreakInfoView*>(shown[0]);
    ASSERT_NE(view, nullptr);
    // Taken while the view is alive; the reference turns false when the object is destroyed, which
    // a raw pointer couldn't tell.
    Engine::Ref<Engine::GameObject> object(view->gameObject());
    Frame();
    view->closeButton->onClick().Invoke();
    EXPECT_FALSE(fiber.Step()) << "closing ends the display";
    EXPECT_EQ(hidden.size(), 1u);
    Frame();
    EXPECT_FALSE(object) << "the view's object is destroyed on tear-down";
}

// ---- refill ------------------------------------------------------------------------------------------

class RefillTest : public ViewsTest {
protected:
    TestSupport::GameResources resources;
    struct Source final : KM::Configuration::IConfigGetter<WinStreakConfig> {
        std::shared_ptr<WinStreakConfig> config = std::make_shared<WinStreakConfig>();
        std::shared_ptr<WinStreakConfig> Get() override { return config; }
    };

    RefillTest() {
        // The last argument, 0, keeps a video driver that the environment has already chosen.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // The size equals the one the screenshot test compares against, so both have to change
        // together.
        Engine::Screen::SetResolution(270, 480);
        source->config->RefillPrice->Id = "Inventory|Coin";
        source->config->RefillPrice->Amount = 250;
        streak->state = {0, 3, 5, 0, 6, Avail::Available};
        auto gatherer = std::make_shared<WinStreakRefillViewDataGatherer>(streak, source);
        displayer = std::make_shared<WinStreakRefillViewDisplayer>(
            std::make_shared<WinStreakRefillViewInstantiator>(std::make_shared<WinStreakRefillAssetModel>()),
            std::make_shared<WinStreakRefillViewControllerFactory>(ui.viewPresenter, gatherer, streak,
                                                                   dialog));
        // The subscription is made before the display starts, or the shown event would pass
        // unheard and view would stay null.
        shownSub = ui.viewPresenter->ViewShown().Subscribe([this](KM::ViewFramework::IView* v) {
            if (auto* refill = dynamic_cast<WinStreakRefillView*>(v)) view = refill;
        });
        fiber.Start(displayer->Display());
        fiber.Step();
        fiber.Step();
    }
    // Ends a display still waiting on its view while the streak, the dialog and the presenter it
    // uses still exist.
    ~RefillTest() override { fiber.Terminate(); }

    std::shared_ptr<FakeStreak> streak = std::make_shared<FakeStreak>();
    std::shared_ptr<Source> source = std::make_shared<Source>();
    std::shared_ptr<FakeDialog> dialog = std::make_shared<FakeDialog>();
    std::shared_ptr<WinStreakRefillViewDisplayer> displayer;
    WinStreakRefillView* view = nullptr;
    Engine::Subscription shownSub;
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
};

TEST_F(RefillTest, TheViewShowsThePlainPriceAndASucceededRefillClosesIt) {
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->costLabel->text(), "250");
    const Engine::UI::Image* icon = nullptr;
    // The icon is found by the name of its object, so renaming that object fails this test at the
    // assert below.
    for (const Engine::UI::Image* image : view->gameObject()->GetComponentsInChildren<Engine::UI::Image>())
        if (image->gameObject()->name() == "Coin") icon = image;
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon->sprite(), nullptr) << "the coin beside the price is a plain square";
    EXPECT_EQ(icon->sprite(), Client::InventoryItems::ItemDisplayIcon("Inventory|Coin"));
    view->refillButton->onClick().Invoke();
    ASSERT_EQ(streak->refills.size(), 1u);
    const auto& context = streak->refills[0];
    EXPECT_EQ((std::vector<std::string>{context.SourceCategory, context.SourceDetails, context.Location,
                                        context.FeatureInstanceId}),
              (std::vector<std::string>{"winStreak", "refill", "levelEnd", ""}));
    // A step that returns false means the display has finished, so the success alone closed the
    // view, with no dialog in between.
    EXPECT_FALSE(fiber.Step());
    EXPECT_TRUE(dialog->shown.empty());
}

// The offer to save the streak, drawn: the price with the coin's icon on its button.
TEST_F(RefillTest, TheSaveYourStreakViewAsDrawn) {
    ASSERT_NE(view, nullptr);
    Frame();
    TestSupport::ExpectScreenMatches("liveops/screenshots", "win_streak_refill_view.png", 270, 480);
}

TEST_F(RefillTest, ARefusedRefillExplainsItselfAndTheViewStaysOpen) {
    ASSERT_NE(view, nullptr);
    // Results are used in order, one a click. The second click is taken while the first dialog is
    // still unanswered, so a pending dialog doesn't block the button.
    streak->refillResults = {StreakRefillResult::AlreadyProgressed, StreakRefillResult::LackOfFunds};
    view->refillButton->onClick().Invoke();
    view->refillButton->onClick().Invoke();
    using Pair = std::pair<std::string, std::string>;
    EXPECT_EQ(dialog->shown,
              (std::vector<Pair>{
                  {"Save Your Streak", "Your streak has already moved on, so there is nothing to restore."},
                  {"Save Your Streak", "You don't have enough to restore your streak."}}));
    EXPECT_TRUE(fiber.Step()) << "the view stays open";
    dialog->answered = true;
    Frame();
    EXPECT_TRUE(fiber.Step());
}

TEST_F(RefillTest, DecliningOrTheCloseButtonEndsTheDisplayWithNothingSpent) {
    for (int button = 0; button < 2; ++button) {
        SCOPED_TRACE(button == 0 ? "decline" : "close");
        if (button == 1) {
            // The first round uses the display begun in the constructor. The second starts
            // another, and view is reset to null so that the assert proves a new view was shown
            // and not the pointer left from round one.
            view = nullptr;
            fiber.Start(displayer->Display());
            fiber.Step();
            fiber.Step();
        }
        ASSERT_NE(view, nullptr);
        Engine::Ref<Engine::GameObject> object(view->gameObject());
        (button == 0 ? view->declineButton : view->closeButton)->onClick().Invoke();
        EXPECT_FALSE(fiber.Step());
        Frame();
        EXPECT_FALSE(object);
    }
    EXPECT_TRUE(streak->refills.empty());
}

TEST_F(RefillTest, TheGathererReadsTheCurrencyRestoredAndLostTiers) {
    const WinStreakRefillViewData data = WinStreakRefillViewDataGatherer(streak, source).Get();
    EXPECT_EQ(data.RefillCost, 250);
    EXPECT_EQ(data.RefillCurrencyId.ToString(), "Inventory|Coin");
    // The refill restores to the maximum tier, 5, while the lost tier is read from the last tier,
    // 3.
    EXPECT_EQ(data.RestoredTier, 5);
    EXPECT_EQ(data.LostTier, 3);
}

class Session final : public KM::LevelAbstractions::ILevelSessionData {
public:
    explicit Session(bool won) : won_(won) {}
    const std::string& SessionId() const override { return id_; }
    bool CompletedLevel() const override { return won_; }
    const KM::LevelAbstractions::LevelPlayingContext& Context() const override { return context_; }
    std::shared_ptr<KM::LevelAbstractions::ICustomLevelSessionData>
    FindCustomData(std::type_index) const override {
        return nullptr;
    }

private:
    bool won_;
    std::string id_ = "s";
    KM::LevelAbstractions::LevelPlayingContext context_{"Main", "regular", "normal"};
};

class Registry final : public KM::Placements::IPlacementRunnableRegistry {
public:
    std::vector<std::shared_ptr<KM::Placements::IPlacementRunnable>> runnables;
    void RegisterRunnable(std::shared_ptr<KM::Placements::IPlacementRunnable> runnable) override {
        runnables.push_back(std::move(runnable));
    }
    KM::Placements::RunnableList GetAllRunnables(const std::string&) override { return {}; }
    KM::Placements::RunnableList GetPriorityRunnables(const std::string&) override { return {}; }
};

// Ends on its first step, so stepping the placement until it finishes doesn't wait on a view.
class CountingRefillDisplayer final : public IWinStreakRefillViewDisplayer {
public:
    int displays = 0;
    Fibers::Routine Display() override {
        ++displays;
        co_return;
    }
};

TEST(WinStreakRefillPlacement, OffersTheRefillOnlyAfterTheLossThatBrokeAReachedTierAndOnce) {
    struct Case {
        const char* name;
        bool won;
        std::int32_t currentTier, lastTier;
        bool canRefill, willRun;
    };
    // An offer needs three things together: a lost level reported in this session, a last tier
    // above 0 and a refill that is possible. The second, third and last rows each take away one of
    // them: the means to pay, the lost tier and the report. The won row has neither a loss nor a
    // lost tier.
    const Case cases[] = {
        {"loss broke tier 3, affordable", false, 0, 3, true, true},
        {"loss broke tier 3, not affordable", false, 0, 3, false, false},
        {"second loss in a row: nothing left to restore", false, 0, 0, true, false},
        {"won level", true, 1, 0, true, false},
        {"no level played since the start", false, 0, 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto streak = std::make_shared<FakeStreak>();
        streak->state = {c.currentTier, c.lastTier, 5, 0, 6, Avail::Available};
        streak->canRefill = c.canRefill;
        auto displayer = std::make_shared<CountingRefillDisplayer>();
        KM::LevelAbstractions::LevelSessionEvents events;
        WinStreakRefillPlacement placement(streak, displayer, events);
        EXPECT_EQ(placement.ID(), "WinStreakRefill");
        // The last row raises no result although its streak still says tier 3 was lost, as saved
        // state can after a restart. The name is wrapped in a string so that the text is compared
        // and not the addresses.
        if (std::string(c.name) != "no level played since the start")
            events.InvokeFinalResult(std::make_shared<Session>(c.won));
        ASSERT_EQ(placement.WillRun(), c.willRun);
        if (!c.willRun) continue;
        Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
        fiber.Start(placement.Run());
        while (fiber.Step()) {
        }
        EXPECT_EQ(displayer->displays, 1);
        // The fake streak still reports tier 3 as lost and refillable, so the placement itself
        // must remember that the offer was made.
        EXPECT_FALSE(placement.WillRun()) << "one offer per loss";
    }
}

TEST(WinStreakRefillPlacement, TheRefillComposerRegistersItOnlyWithARegistryAndSessionEvents) {
    auto streak = std::make_shared<FakeStreak>();
    auto registry = std::make_shared<Registry>();
    auto events = std::make_shared<KM::LevelAbstractions::LevelSessionEvents>();
    // The registry and the events are left out here, and the composer then builds no placement.
    ClientLevelWinStreakRefillSystemComposer without(streak, nullptr, nullptr, nullptr);
    EXPECT_EQ(without.RefillPlacement(), nullptr);
    ClientLevelWinStreakRefillSystemComposer with(streak, nullptr, nullptr, nullptr, registry, events);
    ASSERT_EQ(registry->runnables.size(), 1u);
    // The pointers are compared because the registered runnable must be the placement the composer
    // hands out, not a second one with its own memory of the last loss.
    EXPECT_EQ(registry->runnables[0], with.RefillPlacement());
}

} // namespace WinStreakViewsTest
