/*
 * The real views system is composed over AdsWorld, with fakes for widget, sequence view, screen,
 * view presenter, dialogs and boot loader that record what is asked of them. ViewsTest writes the
 * template databases, registers the templates, composes the system, runs its boot tasks and only
 * then creates a controller. A test offers a rule, sets up a screen, steps frames until the widget
 * appears, clicks it and compares `receipts`. An offer with one term is received right after its
 * ad, while one with several terms continues in the sequence view and is received once, when that
 * view is done.
 */
#include "economy/ads/rewarded/RewardedVideoAdsViews.h"

#include "boot/content/ISystemContentLoader.h"
#include "core/analytics/IAnalytics.h"
#include "economy/ads/analytics/AdsAnalytics.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "tests/economy/ads/rewarded/RewardedAdsTestSupport.h"
#include "tests/support/TempFolder.h"
#include "tests/support/economy/EconomyWorld.h"

#include <gtest/gtest.h>

namespace RewardedVideoAdsViewsTest {

namespace {

using namespace RewardedAdsTestSupport;
using namespace KorvaneModules::RewardedVideoAdsViews;

class TestWidget final : public BaseRewardedVideoAdsWidget {
public:
    void DisplayPossibleRewards(const GameItemAmounts& rewards) override { possible = rewards; }
    void DisplayGrantedRewards(IRewardedVideoAdsSequence& sequence) override {
        // The unlocked rewards are collected at the moment of the call, so each entry keeps that
        // state even if the sequence moves on afterwards.
        granted.push_back(CollectUnlockedRewards(sequence));
    }
    void DisplayFailedAd() override { ++failed; }
    GameItemAmounts possible;
    std::vector<GameItemAmounts> granted;
    int failed = 0;
};

class TestSequenceView final : public BaseRewardedVideoVideoAdsSequenceView {
public:
    void InitializeVisualsForSequence(IRewardedVideoAdsSequence&) override { ++initialized; }
    // Ends without waiting, so a test needs no frames for an animation; `updated` tells how many
    // times the view was asked to refresh.
    Fibers::Routine UpdateVisualsForSequence(std::shared_ptr<IRewardedVideoAdsSequence>) override {
        ++updated;
        co_return;
    }
    int initialized = 0, updated = 0;
};

class Screen final : public IRewardedVideoAdsView {
public:
    explicit Screen(std::string context) : context_(std::move(context)) {}
    // The screen creates its pivot and is the one to destroy it, so a widget placed on it should
    // not be used after the screen is gone.
    ~Screen() override { Engine::Object::DestroyImmediate(pivot); }
    std::string SupportsAdsWidgetContext() const override { return context_; }
    void PositionAdsWidget(IRewardedVideoAdsWidget& widget) override {
        widget.Widget()->SetParent(pivot->transform(), false);
        // Counted rather than flagged, so a test can tell one positioning from a repeated one.
        ++positioned;
    }
    Engine::GameObject* pivot = Engine::GameObject::Create("Pivot");
    int positioned = 0;

private:
    std::string context_;
};

// Remembers a single view in `top`. Hiding clears it whichever view is passed, and the shown and
// hidden signals are handed out but not raised, so code under test cannot wait for them here.
// `shows` and `hides` count the routines only; the instant variants change `top` without being
// counted.
class Presenter final : public CanvasViewPresentation::IViewPresenter {
public:
    Engine::Signal<ViewFramework::IView*>& ViewShown() override { return shown_; }
    Engine::Signal<ViewFramework::IView*>& ViewHidden() override { return hidden_; }
    void ShowInstantly(std::shared_ptr<ViewFramework::IView> view) override { top = std::move(view); }
    void HideInstantly(std::shared_ptr<ViewFramework::IView>) override { top.reset(); }
    Fibers::Routine Show(std::shared_ptr<ViewFramework::IView> view) override {
        ++shows;
        top = std::move(view);
        co_return;
    }
    Fibers::Routine Hide(std::shared_ptr<ViewFramework::IView>) override {
        ++hides;
        top.reset();
        co_return;
    }
    std::shared_ptr<ViewFramework::IView> top;
    int shows = 0, hides = 0;

private:
    Engine::Signal<ViewFramework::IView*> shown_, hidden_;
};

class Dialogs final : public SharedViewControllers::ISharedViewControllersFactory {
public:
    class Dialog final : public SharedViewControllers::IBasicDialogViewController {
    public:
        // The dialog writes into its factory's `shown` list through a reference, so the factory
        // has to outlive each dialog it creates.
        explicit Dialog(Dialogs& owner) : owner_(owner) {}
        void ShowView(const std::string& header, const std::string& message,
                      const std::optional<std::string>&, const std::optional<std::string>&) override {
            // Both longer overloads drop the button texts and end up in the two-argument one, so a
            // dialog is recorded once, as "header / message", whichever overload was used.
            ShowView(header, message);
        }
        void ShowView(const std::string& header, const std::string& message, const std::string&) override {
            ShowView(header, message);
        }
        void ShowView(const std::string& header, const std::string& message) override {
            owner_.shown.push_back(header + " / " + message);
        }
        Fibers::Routine WaitForResultAndClose(
            std::shared_ptr<Fibers::EnumeratorResult<SharedViewControllers::BasicDialogResult>>) override {
            // The wait ends at once and leaves the result as the caller made it, so no button
            // choice is simulated.
            co_return;
        }

    private:
        Dialogs& owner_;
    };
    std::shared_ptr<SharedViewControllers::IBasicDialogViewController>
    CreateBasicDialogViewController() override {
        return std::make_shared<Dialog>(*this);
    }
    std::shared_ptr<SharedViewControllers::ISpinnerViewController> CreateSpinnerViewController() override {
        return nullptr;
    }
    std::vector<std::string> shown;
};

class Connectivity final : public RuntimeTools::IInternetConnectionStatus {
public:
    bool IsConnected() const override { return connected; }
    bool connected = true;
};

// Stores the initializers without running them; the fixture does that after composing. Each is
// noted as id and weight, for example "Ads Analytics:1", so one comparison checks names, order and
// weights. Network tasks are dropped.
class BootTasks final : public SystemContentLoader::ISystemContentLoader {
public:
    void RegisterInitializer(std::string id, Fibers::Routine enumerator, std::int32_t weight) override {
        ids.push_back(id + ":" + std::to_string(weight));
        routines.push_back(std::move(enumerator));
    }
    void RegisterNetworkTask(std::string, Fibers::Routine, float, std::int32_t) override {}
    Fibers::Routine Run(std::shared_ptr<SystemContentLoader::SystemContentLoaderProgress>) override {
        co_return;
    }
    std::int32_t NumTasks() const override { return static_cast<std::int32_t>(ids.size()); }
    // Progress is not simulated: these figures stay at zero even after the fixture has run the
    // routines.
    std::int32_t CompleteTasks() const override { return 0; }
    std::int32_t TotalTaskWeight() const override { return 0; }
    std::int32_t CompletedTaskWeight() const override { return 0; }
    std::int64_t NetworkBlockingTimeMs() const override { return 0; }
    std::vector<std::string> ids;
    std::vector<Fibers::Routine> routines;
};

class LevelSeven final : public Ads::IGameProgressionProvider {
public:
    std::int32_t Get() override { return level; }
    // Stays at 7 unless a test changes it, which gives two controllers in one test the same level.
    std::int32_t level = 7;
};

class Persist final : public IPersistedRewardsByContext {
public:
    // Only "LevelStart" keeps its rewards for later; "Aftermath" rewards are not persisted.
    bool ShouldPersistForContext(const std::string& context) override { return context == "LevelStart"; }
};

class FixedTutorialContext final : public IRewardedVideoAdsTutorialContextProvider {
public:
    std::string GetContextForTutorial(const std::string& context) override { return context; }
};

class ViewsTest : public ::testing::Test {
protected:
    // The order matters here. The databases and templates must be in place before the boot tasks
    // run, the composer has to exist for those tasks to be registered, and the controller is
    // created after boot is reported complete.
    ViewsTest() {
        // Each database lists a template by path, and the same path is registered below; the two
        // strings have to match exactly for the template to be found.
        resources.Write("RewardedAds/RewardedAdsWidgetDatabase.json",
                        R"({"templates": ["Tests/Ads/Widget"]})");
        resources.Write("RewardedAds/RewardedAdsSequenceViewDatabase.json",
                        R"({"templates": ["Tests/Ads/SequenceView"]})");
        resources.Write("RewardedAds/RewardedAdsTutorialDatabase.json",
                        R"({"templates": ["Tests/Ads/Tooltip"]})");
        Engine::ObjectTemplates::Register("Tests/Ads/Widget", [](Engine::GameObject& root) {
            auto* widget = root.AddComponent<TestWidget>();
            // The widget serves both contexts, while the sequence view and the tooltip are limited
            // to "Aftermath", so a test on "LevelStart" has to use an offer that does not need the
            // sequence view.
            widget->supportedAdContext = {"Aftermath", "LevelStart"};
            widget->tutorialPivot =
                Engine::GameObject::Create("TutorialPivot", root.transform())->transform();
        });
        Engine::ObjectTemplates::Register("Tests/Ads/SequenceView", [](Engine::GameObject& root) {
            root.AddComponent<TestSequenceView>()->supportedAdContext = {"Aftermath"};
        });
        Engine::ObjectTemplates::Register("Tests/Ads/Tooltip", [](Engine::GameObject& root) {
            root.AddComponent<AutomaticTooltipRewardedVideoVideoVideoVideoAdsTutorial>()
                ->supportedAdContext = {"Aftermath"};
        });
        tutorials = std::make_shared<RewardedVideoAdsTutorialPersistence>(
            std::make_shared<RewardedVideoAdsStorageFactory>(), std::make_shared<FixedTutorialContext>());
        // Composing registers the boot tasks with `bootTasks`, which is why the loop below finds
        // them there.
        composer = std::make_unique<RewardedVideoAdsViewsSystemComposer>(
            world.factory, presenter, connectivity,
            std::make_shared<AdsAnalytics::AdsAnalyticsFacade>(analytics, world.adLayer), bootTasks,
            tutorials, world.session, progression, dialogs, std::make_shared<Persist>(), lifeCycle);
        for (Fibers::Routine& task : bootTasks->routines) {
            // Each routine is moved out of the list and run to its end before the next one starts,
            // in the order of registration and without stepping the player.
            Fibers::Fiber boot(std::move(task), Fibers::FiberBucket::Manual);
            boot.StepUntilTerminated();
        }
        lifeCycle->BootWasCompleted();
        controller = composer->rewardedVideoAdsViewControllerFactory->Create();
        received = controller->RewardsReceived().Subscribe(
            [this](const GameItemAmounts& rewards) { receipts.push_back(rewards); });
    }
    // Left to the order of declaration, `received` and `receipts` would be destroyed before the
    // controller. The reset lets the controller go first, while everything it was given or reports
    // to still exists.
    ~ViewsTest() override { controller.reset(); }

    // Has to come before SetupView for the same context, as placing an offer raises no change
    // signal.
    void Offer(std::shared_ptr<BasePlacementTypeRewards> rule, const std::string& context = "Aftermath") {
        world.configuration->Place(context, Sequences(std::move(rule)));
    }
    // Null both when there is no widget and when the current one is of another type, so tests
    // assert on it before clicking.
    TestWidget* Widget() { return dynamic_cast<TestWidget*>(controller->CurrentWidget()); }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& event : analytics->events)
            names.push_back(event->EventName());
        return names;
    }
    // Rewards are offered by bare name, such as "Coin", and come back under the "Ads" domain; this
    // builds the form that is expected back.
    static GameItemAmount Ads(const std::string& item, std::int32_t amount) {
        return {GameItemId("Ads", item), amount};
    }

    // Declared before the world and the composer, so it is destroyed after both.
    TestSupport::ResourceRoot resources{"rewarded-ads"};
    AdsWorld world;
    std::shared_ptr<Presenter> presenter = std::make_shared<Presenter>();
    std::shared_ptr<Connectivity> connectivity = std::make_shared<Connectivity>();
    std::shared_ptr<Analytics::RecordingAnalytics> analytics =
        std::make_shared<Analytics::RecordingAnalytics>();
    std::shared_ptr<BootTasks> bootTasks = std::make_shared<BootTasks>();
    std::shared_ptr<Dialogs> dialogs = std::make_shared<Dialogs>();
    std::shared_ptr<LevelSeven> progression = std::make_shared<LevelSeven>();
    std::shared_ptr<TestSupport::FakeLifeCycleEvents> lifeCycle =
        std::make_shared<TestSupport::FakeLifeCycleEvents>();
    std::shared_ptr<IRewardedVideoAdsTutorialPersistence> tutorials;
    std::unique_ptr<RewardedVideoAdsViewsSystemComposer> composer;
    std::shared_ptr<IRewardedVideoAdsViewController> controller;
    std::vector<GameItemAmounts> receipts;
    Engine::Subscription received;
};

TEST_F(ViewsTest, BootTasksInTheirOrderWithWeightOne) {
    // The vectors are compared as a whole, so a task that is added, dropped or moved fails here,
    // as does a changed weight.
    EXPECT_EQ(bootTasks->ids,
              (std::vector<std::string>{"RewardedAdsSequenceViewDatabase:1", "RewardedAdsWidgetDatabase:1",
                                        "RewardedAdsTutorialDatabase:1", "Ads Analytics:1"}));
}

TEST_F(ViewsTest, WithoutFillNoWidgetIsShown) {
    Offer(Simple({Reward("Coin", 10)}));
    auto screen = std::make_shared<Screen>("Aftermath");
    controller->SetupView(screen);
    world.Frames(5);
    EXPECT_EQ(controller->CurrentWidget(), nullptr);
    EXPECT_EQ(screen->positioned, 0);
}

TEST_F(ViewsTest, OneTermAdIsReceivedAtOnceAndTheTutorialShownOnce) {
    world.Fill();
    Offer(Simple({Reward("Coin", 10)}));
    auto screen = std::make_shared<Screen>("Aftermath");
    controller->SetupView(screen);
    // Nothing is offered for "LevelStart", so this screen brings no widget of its own; the one for
    // "Aftermath" has to appear on the first screen all the same.
    controller->SetupView(std::make_shared<Screen>("LevelStart"));
    world.Frames(4);
    ASSERT_NE(Widget(), nullptr);
    EXPECT_EQ(screen->positioned, 1);
    EXPECT_EQ(Widget()->possible, GameItemAmounts{Ads("Coin", 10)});
    EXPECT_TRUE(tutorials->HasShownTutorialForContext("Aftermath"));
    auto* tooltip =
        Widget()->GetComponentInChildren<AutomaticTooltipRewardedVideoVideoVideoVideoAdsTutorial>();
    ASSERT_NE(tooltip, nullptr);
    // The tooltip's canvas sorts just below the widget's, 95 against 100.
    EXPECT_EQ(tooltip->GetComponent<Engine::UI::Canvas>()->sortingOrder(), 95);
    EXPECT_EQ(Widget()->GetComponent<Engine::UI::Canvas>()->sortingOrder(), 100);

    Widget()->RegisterWidgetClicked();
    // The second click falls in the same frame as the first and has to be ignored: one ad, one
    // receipt, one grant and a single click event are expected below.
    Widget()->RegisterWidgetClicked();
    world.Frames(2);
    EXPECT_EQ(world.mediation->AdsShown(), 1);
    EXPECT_EQ(receipts, std::vector<GameItemAmounts>{GameItemAmounts{Ads("Coin", 10)}});
    EXPECT_EQ(Widget()->granted.size(), 1u);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"adPlacementDisplayed", "adPlacementButtonClicked"}));
    const auto parameters = analytics->events[0]->Parameters();
    // Analytics gets the bare item name "Coin", unlike the ad layer, which is given "Ads|Coin".
    EXPECT_EQ(*parameters[1].value.AsString(), R"([{"ItemType":"Coin","Amount":10}])");
}

TEST_F(ViewsTest, ThreeTermsOpenTheSequenceViewAndReceiveOnceAfterIt) {
    world.Fill();
    Offer(
        Consecutive({Simple({Reward("Coin", 1)}), Simple({Reward("Coin", 2)}), Simple({Reward("Life", 1)})}));
    controller->SetupView(std::make_shared<Screen>("Aftermath"));
    world.Frames(4);
    ASSERT_NE(Widget(), nullptr);
    // This click plays the ad of the first term and opens the sequence view; each of the two later
    // clicks in the view plays one more, three ads in all.
    Widget()->RegisterWidgetClicked();
    world.Frames(3);
    auto view = std::dynamic_pointer_cast<TestSequenceView>(presenter->top);
    ASSERT_NE(view, nullptr);
    // The first term is already unlocked, but nothing is received while the sequence view is open.
    EXPECT_TRUE(receipts.empty());
    EXPECT_EQ(view->initialized, 1);
    view->WatchAdClickRegistered();
    world.Frames(2);
    EXPECT_EQ(view->updated, 1);
    view->WatchAdClickRegistered();
    world.Frames(3);
    // The view is hidden after the last ad without a claim click.
    EXPECT_EQ(presenter->hides, 1);
    // The terms are listed one by one and not summed: Coin 1 and Coin 2 stay two entries instead
    // of one of 3.
    const GameItemAmounts everyTerm{Ads("Coin", 1), Ads("Coin", 2), Ads("Life", 1)};
    EXPECT_EQ(receipts, std::vector<GameItemAmounts>{everyTerm});
}

TEST_F(ViewsTest, SequenceViewShowsTheDialogWhenNoAdLoadsAndClaimsEarly) {
    world.Fill();
    Offer(Consecutive({Simple({Reward("Coin", 1)}), Simple({Reward("Coin", 2)})}));
    controller->SetupView(std::make_shared<Screen>("Aftermath"));
    world.Frames(4);
    // The video for the first term is already loaded, so the widget's click still plays it. Only
    // the load for the second term finds nothing, which leads to the dialog.
    world.mediation->Fill(false);
    Widget()->RegisterWidgetClicked();
    world.Frames(3);
    auto view = std::dynamic_pointer_cast<TestSequenceView>(presenter->top);
    ASSERT_NE(view, nullptr);
    view->WatchAdClickRegistered();
    world.Frames(2);
    EXPECT_EQ(dialogs->shown, std::vector<std::string>{"Something went wrong / Please try again later"});
    // After the dialog the view has to stop waiting, or the claim click below would have no
    // effect.
    EXPECT_FALSE(view->IsWaitingForAd());
    view->ClaimClickRegistered();
    world.Frames(2);
    // Claiming early pays only what was unlocked: Coin 1 from the first term, without the Coin 2
    // of the unwatched second.
    EXPECT_EQ(receipts, std::vector<GameItemAmounts>{GameItemAmounts{Ads("Coin", 1)}});
}

TEST_F(ViewsTest, OfflineClicksAndFailedAdsLeaveTheWidgetClickable) {
    world.Fill();
    Offer(Simple({Reward("Coin", 10)}));
    controller->SetupView(std::make_shared<Screen>("Aftermath"));
    world.Frames(4);
    connectivity->connected = false;
    Widget()->RegisterWidgetClicked();
    world.Frames(2);
    // A video is loaded at this point, so it is the missing connection that keeps the ad from
    // being shown.
    EXPECT_EQ(world.mediation->AdsShown(), 0);
    connectivity->connected = true;
    world.mediation->SetWatchedToEnd(false);
    Widget()->RegisterWidgetClicked();
    world.Frames(2);
    // The count is 1 and not 2: the skipped ad is displayed as a failure, the offline click is
    // not.
    EXPECT_EQ(Widget()->failed, 1);
    EXPECT_TRUE(receipts.empty());
    world.mediation->SetWatchedToEnd(true);
    // Loads a video by hand so that the third click has one to play; its receipt shows that
    // neither earlier attempt left the widget blocked.
    world.Fill();
    world.mediation->LoadAd();
    Widget()->RegisterWidgetClicked();
    world.Frames(2);
    EXPECT_EQ(receipts.size(), 1u);
}

TEST_F(ViewsTest, CleanUpDuringTheSequenceDropsItsReceipt) {
    world.Fill();
    Offer(Consecutive({Simple({Reward("Coin", 1)}), Simple({Reward("Coin", 2)})}));
    controller->SetupView(std::make_shared<Screen>("Aftermath"));
    world.Frames(4);
    Widget()->RegisterWidgetClicked();
    world.Frames(3);
    ASSERT_NE(std::dynamic_pointer_cast<TestSequenceView>(presenter->top), nullptr);
    // The first ad has been watched by now, so Coin 1 is unlocked but not yet received. Cleaning
    // up drops it, takes the widget away and closes the sequence view, even though frames go on
    // afterwards.
    controller->CleanUp();
    world.Frames(3);
    EXPECT_TRUE(receipts.empty());
    EXPECT_EQ(controller->CurrentWidget(), nullptr);
    EXPECT_EQ(presenter->top, nullptr);
}

TEST_F(ViewsTest, PreLevelRewardsArePersistedAndShownAgainAtTheSameLevel) {
    world.Fill();
    world.session->playingContext = "Main|Normal";
    Offer(Simple({Reward("Coin", 10)}), "LevelStart");
    controller->SetupView(std::make_shared<Screen>("LevelStart"));
    world.Frames(4);
    Widget()->RegisterWidgetClicked();
    world.Frames(2);
    ASSERT_EQ(receipts.size(), 1u);
    controller->CleanUp();

    // A second controller from the same factory, with the level still at 7. It can know of the
    // Coin 10 only through what the first one persisted.
    auto again = composer->rewardedVideoAdsViewControllerFactory->Create();
    std::vector<GameItemAmounts> shown;
    // Subscribed before SetupView, so a receipt raised too early would be caught by the emptiness
    // check after one frame.
    Engine::Subscription subscription =
        again->RewardsReceived().Subscribe([&](const GameItemAmounts& rewards) { shown.push_back(rewards); });
    again->SetupView(std::make_shared<Screen>("LevelStart"));
    world.Frame();
    EXPECT_TRUE(shown.empty());
    // The stored rewards arrive within these two frames and not in the first, which gives a screen
    // time to subscribe after setting up its view.
    world.Frames(2);
    EXPECT_EQ(shown, std::vector<GameItemAmounts>{GameItemAmounts{Ads("Coin", 10)}});
    // Still the one ad from the first controller: the second receipt came from storage, without
    // another video.
    EXPECT_EQ(world.mediation->AdsShown(), 1);
    again->MarkRewardsConsumed();
    again->CleanUp();
}

} // namespace

} // namespace RewardedVideoAdsViewsTest
