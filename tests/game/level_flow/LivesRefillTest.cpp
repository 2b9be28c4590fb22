/*
 * Runs the lives refill screen through a real player and UI, with fakes or a test economy behind
 * it, and checks the lives consequence on its own. Most tests first call Compose, which wires the
 * services, and then Open, which starts a flow on the fixture's fiber. They read the LivesView on
 * top, press its buttons and step frames, because the flow and the view move on only with frames.
 * A flow shows its view, refreshes it with new data when the timer expires, and ends once the view
 * is closed. The fakes are shared with the running flow, so changing their fields changes what its
 * next refresh reads.
 */
#include "game/level_flow/LivesRefill.h"

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "core/localization/L.h"
#include "economy/items/lives/ILives.h"
#include "economy/items/lives/Lives.h"
#include "economy/purchase_runners/PurchaseRunners.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/level_flow/LivesConsequence.h"
#include "game/level_playing_visuals/LevelPlayingContextComponents.h"
#include "liveops/consequences/assets/ConsequencesAssets.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "social/teams/LivesInbox.h"
#include "tests/support/LogCapture.h"
#include "tests/support/economy/EconomyWorld.h"
#include "tests/support/economy/ShopStandIns.h"
#include "tests/ui/support/FixedTranslations.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <gtest/gtest.h>

namespace LivesRefillTest {

using namespace KorvaneModules;
using namespace Client::LivesRefill;
using LevelAbstractions::LevelPlayingContext;

// Lives held in plain fields that a test may change at any time. Consuming does not stop at zero,
// and filling sets the count to max whatever it was.
class FakeLives final : public Lives::ILives {
public:
    // Never calls back, so with these lives an open screen learns of a change only by asking for
    // fresh data.
    Engine::Subscription SubscribeLifeCountChanged(std::function<void()>) override { return {}; }
    std::int32_t GetLivesCount() override { return count; }
    void FillAllLives(const Lives::LivesContext*) override { count = max; }
    void ConsumeOneLife(const Lives::LivesContext*) override { --count; }
    // Unlimited lives win over the count: zero lives with unlimited on is not being out of lives.
    bool IsOutOfLives() override { return count <= 0 && !unlimited; }
    std::int32_t LifeRegenerationMaxCount() override { return max; }
    std::int32_t GetRegenerationTimeLeft() override { return regeneration; }
    bool HasUnlimitedLives() override { return unlimited; }
    std::int32_t GetTimeLeftForUnlimitedLives() override { return unlimitedSeconds; }
    std::int32_t count = 0;
    std::int32_t max = 5;
    std::int32_t regeneration = 1500;
    bool unlimited = false;
    std::int32_t unlimitedSeconds = 0;
};

// Hands out a default config, from which the refill price of 1200 in these tests comes.
class FixedLivesConfig final : public LivesForInventoryItems::ILivesConfigGetter {
public:
    std::shared_ptr<LivesForInventoryItems::LivesConfig> Get() override { return config; }
    std::shared_ptr<LivesForInventoryItems::LivesConfig> config =
        std::make_shared<LivesForInventoryItems::LivesConfig>();
};

// Only the number of unclaimed items matters to the screen here; the item list stays empty.
class Inbox final : public Teams::ILifeInboxItemRetriever {
public:
    std::int32_t GetUnclaimedItemCount() override { return unclaimed; }
    std::vector<std::shared_ptr<Teams::LifeInboxItem>> GetInboxItems() override { return {}; }
    std::int32_t unclaimed = 0;
};

// Counts purchases; none is ever paid.
class RefusingRunners final : public Purchasing::IPurchaseRunnerFactory {
public:
    // The null runner is what the screen has to treat as a cancelled purchase, while the counter
    // shows that a purchase was asked for.
    std::shared_ptr<Purchasing::IPurchaseRunner> Create(Purchasing::PurchaseRunnerData) override {
        ++created;
        return nullptr;
    }
    int created = 0;
};

// Counts set-ups and clean-ups. Each Setup replaces the stored reward callback, so calling pay
// acts for the ad slot that was set up last.
class Placement final : public Ads::IRewardedAdsPlacement {
public:
    void Setup(std::shared_ptr<Ads::IRewardedVideoAdsView>, std::function<void()> onRewards) override {
        ++setups;
        pay = std::move(onRewards);
    }
    void CleanUp() override { ++cleanUps; }
    int setups = 0;
    int cleanUps = 0;
    std::function<void()> pay;
};

// Keeps the newest placement within reach, since the flow asks for it internally and the test has
// no other way to it.
class Placements final : public Ads::IRewardedAdsPlacementFactory {
public:
    std::shared_ptr<Ads::IRewardedAdsPlacement> Create() override {
        last = std::make_shared<Placement>();
        return last;
    }
    std::shared_ptr<Placement> last;
};

class LivesRefillTest : public ::testing::Test {
protected:
    // The player and the translations have to be in place before a flow runs, as the flow is
    // stepped by the one and the view's texts come through the other.
    LivesRefillTest() {
        Fibers::FiberCtrl::AttachTo(player);
        L::SetRuntime(translations);
    }
    ~LivesRefillTest() override {
        // Ends a flow that a test left open, and the frame after it lets the screen go while the
        // player, the UI and the fibers are all still there. Only then are the fibers detached.
        fiber.Terminate();
        Frame();
        Fibers::FiberCtrl::Detach();
    }

    // Wires the screen with the given services and the fixture's own placements, inbox and close
    // request. A new composer replaces the one before it.
    void Compose(std::shared_ptr<Lives::ILives> livesService,
                 std::shared_ptr<LivesForInventoryItems::ILivesConfigGetter> livesConfig,
                 std::shared_ptr<Purchasing::IPurchaseRunnerFactory> runners) {
        composer = std::make_unique<LivesRefillSystemComposer>(ui.viewPresenter, std::move(livesConfig),
                                                               std::move(livesService), std::move(runners),
                                                               placements, inbox, closeRequest);
    }
    void Compose() { Compose(lives, config, refusing); }

    // Starts a flow and steps two frames so that its view can appear. The flow is kept in a member
    // because its routine goes on running long after this returns.
    void Open(bool hideGoToTeams = true, std::optional<LevelPlayingContext> theme = std::nullopt) {
        flow = composer->FlowFactory()->CreateFlow(hideGoToTeams, std::move(theme));
        fiber.Start(flow->Run());
        Frames(2);
    }
    // Null both when nothing is on top and when the top view is of another kind, so tests use it
    // to check that the screen is gone as well.
    LivesView* Shown() { return dynamic_cast<LivesView*>(ui.topViewGetter->Get().get()); }
    void Frame() { player.Step(1.0 / 60); }
    // Moves time on in steps of 0.1 until at least the given seconds have passed. Ten additions of
    // 0.1 stay just below 1.0 in a double, so Advance(1.0) makes eleven steps, about 1.1 seconds.
    void Advance(double seconds) {
        for (double passed = 0; passed < seconds; passed += 0.1)
            player.Step(0.1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Not a mere query: it steps two frames first. It asks for both the end of the run and the
    // absence of the view, so neither a flow that hangs nor a view left behind passes.
    bool Closed() {
        Frames(2);
        return fiber.IsTerminated() && Shown() == nullptr;
    }
    static std::string Text(const Engine::Ref<Engine::UI::Text>& label) { return label.get()->text(); }
    static std::string Text(const Engine::Ref<Engine::UI::RichTextLabel>& label) {
        return label.get()->text();
    }
    // Reads the object's own flag only, so the answer does not depend on whether its parents are
    // active.
    static bool Active(const Engine::Ref<Engine::GameObject>& object) { return object.get()->activeSelf(); }

    // Members are destroyed in reverse order, so the player declared first goes last and the fiber
    // declared last goes first, before the flow it runs.
    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    std::shared_ptr<UiWidgetTests::FixedTranslations> translations =
        std::make_shared<UiWidgetTests::FixedTranslations>();
    std::shared_ptr<FakeLives> lives = std::make_shared<FakeLives>();
    std::shared_ptr<FixedLivesConfig> config = std::make_shared<FixedLivesConfig>();
    std::shared_ptr<Inbox> inbox = std::make_shared<Inbox>();
    std::shared_ptr<Teams::LivesViewCloseRequest> closeRequest =
        std::make_shared<Teams::LivesViewCloseRequest>();
    std::shared_ptr<RefusingRunners> refusing = std::make_shared<RefusingRunners>();
    std::shared_ptr<Placements> placements = std::make_shared<Placements>();
    std::unique_ptr<LivesRefillSystemComposer> composer;
    std::shared_ptr<ILivesFlow> flow;
    // The Update bucket is stepped by the player's frames, so no test has to step this fiber by
    // hand.
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
};

TEST_F(LivesRefillTest, TheScreenShowsEachStateOfTheLives) {
    struct Case {
        const char* name;
        std::int32_t count;
        bool unlimited;
        std::int32_t unclaimed;
        const char* status;
        LivesViewStatus expected;
        bool buy;
        bool inbox;
        bool offer;
        std::int32_t timerSeconds; // -1: hidden
    };
    // The offer card sells lives that the limit would cut: it shows only without any.
    const Case cases[] = {
        {"out of lives", 0, false, 0, "Out of Lives", LivesViewStatus::Regenerating, true, false, true, 1500},
        {"some lives", 3, false, 0, "Lives", LivesViewStatus::Regenerating, true, false, false, 1500},
        {"full", 5, false, 0, "Lives Full", LivesViewStatus::Full, false, false, false, -1},
        {"unlimited and missing", 2, true, 0, "Unlimited Lives", LivesViewStatus::Unlimited, true, false,
         false, 7200},
        {"unlimited and none", 0, true, 0, "Unlimited Lives", LivesViewStatus::Unlimited, true, false, false,
         7200},
        {"unlimited and full", 5, true, 0, "Unlimited Lives", LivesViewStatus::Unlimited, false, false, false,
         7200},
        {"lives in the inbox", 1, false, 2, "Lives", LivesViewStatus::Regenerating, false, true, false, 1500},
        {"inbox but full", 5, false, 2, "Lives Full", LivesViewStatus::Full, false, false, false, -1},
    };
    // One composer serves all rows, so each Open also shows that a new flow reads the lives afresh
    // and keeps nothing of the row before.
    Compose();
    for (const Case& c : cases) {
        lives->count = c.count;
        lives->unlimited = c.unlimited;
        // Set for every row, yet only the unlimited ones may show it: the regenerating rows count
        // down from the fake's 1500 instead.
        lives->unlimitedSeconds = 7200;
        inbox->unclaimed = c.unclaimed;
        Open();
        LivesView* view = Shown();
        ASSERT_NE(view, nullptr) << c.name;
        ASSERT_TRUE(view->ViewData().has_value()) << c.name;
        EXPECT_EQ(view->ViewData()->Status, c.expected) << c.name;
        EXPECT_EQ(Text(view->statusText), c.status) << c.name;
        EXPECT_EQ(Active(view->regeneratingPivot), c.expected == LivesViewStatus::Regenerating) << c.name;
        EXPECT_EQ(Active(view->fullPivot), c.expected == LivesViewStatus::Full) << c.name;
        EXPECT_EQ(Active(view->unlimitedPivot), c.expected == LivesViewStatus::Unlimited) << c.name;
        EXPECT_EQ(Text(view->livesAmount), std::to_string(c.count)) << c.name;
        // The same price in every row, whether five lives are missing or none, so it does not
        // depend on how many the refill adds.
        EXPECT_EQ(Text(view->refillCost), "Refill <sprite name=\"Currency_Coin\"> 1200") << c.name;
        // Buying depends on missing lives even while they are unlimited: two of five can be bought
        // up, five of five cannot. Unclaimed lives in the inbox take the button away.
        EXPECT_EQ(Active(view->buyButtonContainer), c.buy) << c.name;
        // Needs both unclaimed lives and room for them: one life with two in the inbox shows the
        // button, five lives with two in the inbox do not.
        EXPECT_EQ(Active(view->inboxButtonContainer), c.inbox) << c.name;
        EXPECT_EQ(Active(view->offerCardContainer), c.offer) << c.name;
        CountdownTimer* timer = view->timer.get();
        // Full lives leave nothing to wait for, so that status hides the timer, which the table
        // writes as -1.
        EXPECT_EQ(timer->gameObject()->activeSelf(), c.timerSeconds >= 0) << c.name;
        if (c.timerSeconds >= 0) EXPECT_EQ(timer->SecondsLeft(), c.timerSeconds) << c.name;
        view->closeButton.get()->onClick().Invoke();
        // An ASSERT, because a screen left open would be read as the next row's.
        ASSERT_TRUE(Closed()) << c.name;
    }
}

TEST_F(LivesRefillTest, ExpiryAsksForFreshDataThatMovesOrRestartsTheTimer) {
    lives->count = 1;
    lives->regeneration = 2;
    Compose();
    Open();
    LivesView* view = Shown();
    CountdownTimer* timer = view->timer.get();
    EXPECT_EQ(Text(timer->label), "00:00:02");
    // Changed behind the open screen's back; nothing announces it, so the view keeps showing one
    // life until its two seconds are over.
    lives->count = 2;
    lives->regeneration = 3;
    Advance(1.5);
    EXPECT_EQ(view->ViewData()->CurrentAmountOfLives, 1) << "no refresh before the time is up";
    // About 2.6 seconds have now passed since the opening, so the two-second deadline lies behind
    // and the view has fetched the new lives.
    Advance(1.0);
    EXPECT_EQ(view->ViewData()->CurrentAmountOfLives, 2);
    EXPECT_EQ(timer->SecondsLeft(), 3) << "same status: the deadline moves";
    EXPECT_TRUE(timer->IsRunning());

    lives->unlimited = true;
    lives->unlimitedSeconds = 60;
    // The three-second deadline was set some 0.6 seconds before this point, and 0.6 + 2.6 = 3.2
    // takes the timer past it. Only then does the view see that the lives became unlimited.
    Advance(2.6);
    EXPECT_EQ(view->ViewData()->Status, LivesViewStatus::Unlimited);
    EXPECT_EQ(timer->SecondsLeft(), 60) << "a new status starts the timer anew";
}

TEST_F(LivesRefillTest, ThemeAndInboxFlagFollowTheCallerAndAreUndoneOnClose) {
    lives->count = 1;
    Compose();
    // False has to arrive as it is in the close request, which is what the inbox reads.
    Open(false);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_FALSE(closeRequest->HideGoToTeamsInInbox());
    EXPECT_EQ(Shown()->ViewData()->LevelPlayingContext->Difficulty(), "normal") << "no theme: the normal one";
    // Without a theme the flow fills in a context of its own, so the view data always has one to
    // read in these cases.
    EXPECT_EQ(Shown()->ViewData()->LevelPlayingContext->FlowContext(), LevelPlayingContext::Any);
    // Closes the screen from outside, with no button of the view involved, and the run has to end
    // as it does after a tap.
    closeRequest->RequestClose();
    ASSERT_TRUE(Closed()) << "the team inbox may close the screen";

    // The same composer opens a second flow, whose theme and flag must replace those of the first.
    Open(true, LevelPlayingContext("BrisevaleGameboard", "regular", "hard"));
    EXPECT_TRUE(closeRequest->HideGoToTeamsInInbox());
    EXPECT_EQ(Shown()->ViewData()->LevelPlayingContext->Difficulty(), "hard");
    // The view's theme wears each view data's context.
    Engine::GameObject* themed = Engine::GameObject::Create("Difficulty");
    themed->transform()->SetParent(Shown()->transform(), false);
    auto* difficultyLabel = themed->AddComponent<Engine::UI::RichTextLabel>();
    themed->AddComponent<Client::LevelPlayingContext::LevelPlayingDifficultyTextVisuals>();
    // Works on a copy, so only the Refresh below can bring the new difficulty to the view.
    LivesViewData data = *Shown()->ViewData();
    data.LevelPlayingContext = LevelPlayingContext("BrisevaleGameboard", "regular", "superhard");
    Shown()->Refresh(data);
    EXPECT_EQ(difficultyLabel->text(), "Super Hard");
    Shown()->RequestClose();
    ASSERT_TRUE(Closed());
    // The flag was true while this screen was open, so it has to be put back on closing or it
    // would carry over to an inbox opened elsewhere.
    EXPECT_FALSE(closeRequest->HideGoToTeamsInInbox());
    // Looks at the placement created last, so a second clean-up of the same one would show here as
    // 2.
    EXPECT_EQ(placements->last->cleanUps, 1);

    Open(true);
    // Stops the run from outside, without the view being asked to close, so the view and the flag
    // both depend on what the flow does when it is ended early.
    fiber.Terminate();
    Frame();
    EXPECT_EQ(Shown(), nullptr) << "a terminated run takes its screen down";
    EXPECT_FALSE(closeRequest->HideGoToTeamsInInbox());
    // With no screen open there is nothing left to close, and a request must then pass without
    // effect.
    closeRequest->RequestClose();
}

TEST_F(LivesRefillTest, ARefillWithFullLivesClosesWithoutBuyingAndACancelledOneChangesNothing) {
    // The fake's limit is five, so there is nothing to refill and a tap on the button only closes
    // the screen.
    lives->count = 5;
    Compose();
    Open();
    Shown()->refillButton.get()->onClick().Invoke();
    ASSERT_TRUE(Closed());
    EXPECT_EQ(refusing->created, 0);

    lives->count = 2;
    Open();
    Shown()->refillButton.get()->onClick().Invoke();
    Frames(3);
    // Exactly one runner was asked for, and the null it got back counts as a cancelled purchase.
    EXPECT_EQ(refusing->created, 1);
    ASSERT_NE(Shown(), nullptr) << "a cancelled refill leaves the screen open";
    EXPECT_EQ(lives->count, 2);
    // Idle means that no exchange animation was started for the purchase that did not happen.
    EXPECT_TRUE(Shown()->IsIdle());
}

TEST_F(LivesRefillTest, ARefillPaysThePriceFillsTheLivesAnimatesAndCloses) {
    TestSupport::EconomyWorld world;
    // The world starts the fibers afresh: the frames of this test step them again.
    Fibers::FiberCtrl::AttachTo(player);
    // The default config goes in before the boot is completed, so the economy starts with it.
    world.configuration->Set(std::make_shared<LivesForInventoryItems::LivesConfig>());
    world.BootCompleted();
    // Leaves exactly one life, so the refill has four to add.
    while (world.Count("Life") > 1)
        world.lives->Lives->ConsumeOneLife(nullptr);
    world.Grant("Coin", 1500);
    // A real purchase factory over the world's shop, with a coin shop that does not open, so a
    // purchase short of coins has nowhere to go on to.
    auto runners = std::make_shared<Purchasing::PurchaseRunnerFactory>(
        world.shop->shop, std::make_shared<TestSupport::ClosedShopViewFlowRunnerFactory>());
    Compose(world.lives->Lives, world.lives->LivesConfigGetter, runners);
    Open();
    LivesView* view = Shown();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Text(view->statusText), "Lives");
    view->refillButton.get()->onClick().Invoke();
    ASSERT_TRUE(Closed());
    // The price is 1200, so 1500 coins leave 300, and the lives go from one back up to five.
    EXPECT_EQ(world.Count("Coin"), 300);
    EXPECT_EQ(world.Count("Life"), 5);

    // Short of coins, and no coin shop to go to: nothing is spent.
    world.lives->Lives->ConsumeOneLife(nullptr);
    // One life is missing again, but 300 coins do not cover 1200. The tap must leave coins, lives
    // and the screen as they are.
    Open();
    Shown()->refillButton.get()->onClick().Invoke();
    Frames(3);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(world.Count("Coin"), 300);
    EXPECT_EQ(world.Count("Life"), 4);
}

TEST_F(LivesRefillTest, DataThatComesDuringTheExchangeWaitsAndTheLatestApplies) {
    // The view is made straight from the asset model, with no flow behind it, so only this test
    // decides when data arrives.
    AssetModel assets;
    std::shared_ptr<ILivesView> shared = assets.CreateLivesView();
    auto* view = dynamic_cast<LivesView*>(shared.get());
    ASSERT_NE(view, nullptr);
    LivesViewData first;
    first.CurrentAmountOfLives = 1;
    first.MaxAmountOfLives = 5;
    first.LivesRegenerationTimeLeft = 100;
    view->Refresh(first);
    EXPECT_TRUE(view->IsIdle());
    // Starts the exchange of 1200 coins for four lives. Until it is over the view is not idle and
    // its timer is paused.
    view->RefillPurchased({GameItems::GameItemAmount({"Inventory", "Coin"}, 1200),
                           GameItems::GameItemAmount({"Inventory", "Life"}, 4)});
    EXPECT_FALSE(view->IsIdle());
    EXPECT_TRUE(view->timer.get()->IsPaused());
    LivesViewData second = first;
    second.CurrentAmountOfLives = 4;
    LivesViewData latest = first;
    latest.CurrentAmountOfLives = 5;
    latest.Status = LivesViewStatus::Full;
    view->Refresh(second);
    // Takes the place of the data held since the line before: there is a single slot, not a queue,
    // so the four lives are never shown.
    view->Refresh(latest);
    // The shown data must still be the one life from before the purchase, or the number would jump
    // ahead of the animation.
    EXPECT_EQ(view->ViewData()->CurrentAmountOfLives, 1);
    EXPECT_EQ(view->HeldViewData()->CurrentAmountOfLives, 5);
    // Waits for the exchange to finish, at most 600 frames or ten seconds, so a stuck animation
    // fails the ASSERT below instead of looping forever.
    for (int i = 0; i < 600 && !view->IsIdle(); ++i)
        Frame();
    ASSERT_TRUE(view->IsIdle());
    EXPECT_FALSE(view->timer.get()->IsPaused());
    // The held data was applied and its slot emptied, so it cannot be applied again after a later
    // exchange.
    EXPECT_FALSE(view->HeldViewData().has_value());
    EXPECT_EQ(view->ViewData()->Status, LivesViewStatus::Full);
    EXPECT_EQ(Text(view->statusText), "Lives Full");
    // No presenter ever took this view, so the test removes it itself.
    Engine::Object::Destroy(view->gameObject());
    Frame();
}

TEST_F(LivesRefillTest, EveryAdSlotIsOfferedAndAnAdThatPaysClosesTheScreen) {
    // Registers the screen's template anew under the same path, the usual layout plus two ad
    // slots. This has to happen before Open, which creates the view from it.
    Engine::ObjectTemplates::Register(LivesViewPath, [](Engine::GameObject& root) {
        BuildLivesView(root);
        auto* view = root.GetComponent<LivesView>();
        for (const char* name : {"AdSlotA", "AdSlotB"}) {
            Engine::GameObject* slot = Client::ViewTemplates::Child(root, name, {0.5f, 0.2f}, {0.5f, 0.2f});
            auto* widget = slot->AddComponent<LivesAdWidget>();
            widget->adGroupContext = "Lives";
            widget->widgetPivot = slot->transform();
            // The view offers the widgets in this list, so a slot has to be added here as well as
            // placed under the root.
            view->adWidgets.emplace_back(widget);
        }
    });
    lives->count = 0;
    Compose();
    Open();
    ASSERT_NE(Shown(), nullptr);
    // One placement is set up once per slot, hence two.
    EXPECT_EQ(placements->last->setups, 2);
    EXPECT_EQ(Shown()->AdWidgets().front()->SupportsAdsWidgetContext(), "Lives");
    // Plays the part of an ad watched to its end, through the callback of the slot set up last.
    placements->last->pay();
    ASSERT_TRUE(Closed());
    EXPECT_EQ(placements->last->cleanUps, 1);
}

TEST_F(LivesRefillTest, AScreenWithoutALivesViewEndsTheRunAtOnceWithAnError) {
    // An empty template still gives an object, but one without a LivesView on it.
    Engine::ObjectTemplates::Register(LivesViewPath, [](Engine::GameObject&) {});
    TestSupport::LogCapture log;
    Compose();
    flow = composer->FlowFactory()->CreateFlow(true, std::nullopt);
    fiber.Start(flow->Run());
    // A single frame instead of Open's two, because the run has to end on its first one.
    Frame();
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(log.Count(TestSupport::LogCapture::Level::Error), 1);
    // The flow was asked to hide the way to the teams, but a run that shows no screen must not
    // leave that flag set.
    EXPECT_FALSE(closeRequest->HideGoToTeamsInInbox());
}

TEST_F(LivesRefillTest, ALivesButtonOpensOneScreenAtATime) {
    lives->count = 0;
    Compose();
    Engine::GameObject* hud = Engine::GameObject::Create("Hud");
    Engine::GameObject* buttonObject = Client::ViewTemplates::Child(*hud, "LivesButton", {0, 0}, {0, 0});
    // As in a template, the button's reference is set before it wakes up.
    buttonObject->SetActive(false);
    auto* button = buttonObject->AddComponent<Engine::UI::Button>();
    buttonObject->AddComponent<LivesRefillWidget>()->inventoryButton = button;
    // The widget wakes here with its button already known, so the taps below reach it.
    buttonObject->SetActive(true);

    button->onClick().Invoke();
    Frames(2);
    LivesView* first = Shown();
    ASSERT_NE(first, nullptr);
    // The run comes from the widget and not from Open, so the flag is the widget's own choice.
    EXPECT_FALSE(closeRequest->HideGoToTeamsInInbox()) << "a lives button lets the inbox lead to the team";
    EXPECT_EQ(first->ViewData()->LevelPlayingContext->Difficulty(), "normal");
    button->onClick().Invoke();
    Frames(2);
    // Comparing pointers tells the same screen from a second one with equal content.
    EXPECT_EQ(Shown(), first) << "a tap while the screen is open does nothing";
    first->closeButton.get()->onClick().Invoke();
    // Closed() would look at the fixture's fiber, which this run does not use, so the test steps
    // frames and reads the top view instead.
    Frames(3);
    EXPECT_EQ(Shown(), nullptr);
    button->onClick().Invoke();
    Frames(2);
    ASSERT_NE(Shown(), nullptr) << "once closed, the button opens it again";
    Shown()->closeButton.get()->onClick().Invoke();
    Frames(3);
    // Removes the button before the fixture is taken apart, with a frame for it to happen.
    Engine::Object::Destroy(hud);
    Frame();
}

// Names each widget after the method that made it, so a test can tell by name which one was
// chosen.
class ConsequenceAssets final : public Client::Consequences::IConsequencesAssets {
public:
    bool AreAssetsAvailable() override { return available; }
    Engine::GameObject* CreateLosingLifeWidget() override { return Make("LosingLife"); }
    Engine::GameObject* CreateLosingLastLifeWidget() override { return Make("LosingLastLife"); }
    Engine::GameObject* CreateInfiniteLifeWidget() override { return Make("InfiniteLife"); }
    Engine::GameObject* CreateWinStreakLossWidget() override { return Make("WinStreak"); }
    bool available = true;

private:
    static Engine::GameObject* Make(const char* name) { return Engine::GameObject::Create(name); }
};

// A row is relevant only if the bundle is there and the lives are counted. The widget follows the
// lives alone: unlimited gives "InfiniteLife", a count of 0 "LosingLastLife" and a count of 3
// "LosingLife".
TEST(LivesConsequence, RelevantOnlyWithTheBundleAndCountedLivesAndItPicksTheWidgetByLives) {
    auto assets = std::make_shared<ConsequenceAssets>();
    auto lives = std::make_shared<FakeLives>();
    Client::Lives::LivesConsequence consequence(assets, lives);
    EXPECT_EQ(consequence.Identifier(), "Lives");
    struct Case {
        bool available;
        bool unlimited;
        std::int32_t count;
        bool relevant;
        const char* widget;
    };
    const Case cases[] = {{true, false, 3, true, "LosingLife"},
                          {true, false, 0, true, "LosingLastLife"},
                          {true, true, 3, false, "InfiniteLife"},
                          {false, false, 3, false, "LosingLife"}};
    for (const Case& c : cases) {
        assets->available = c.available;
        lives->unlimited = c.unlimited;
        lives->count = c.count;
        EXPECT_EQ(consequence.IsRelevant(), c.relevant) << c.widget;
        // Asked for in the irrelevant rows too: the choice of widget does not depend on
        // IsRelevant, so a caller has to check that first.
        Engine::GameObject* widget = consequence.GetConsequenceWidget();
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->name(), c.widget);
        // Removed at once, since this test has no player whose next frame could carry out an
        // ordinary Destroy.
        Engine::Object::DestroyImmediate(widget);
    }
}

} // namespace LivesRefillTest
