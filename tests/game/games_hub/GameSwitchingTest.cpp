/*
 * Tests how the running game is chosen and changed: from the link that opened the application, by
 * a switch request, and by links that arrive later. The recording doubles append to one shared
 * Log, so the order of effects across transition, tabs, activators and selection is compared as a
 * single list. The Switching fixture feeds those doubles to the real composer with the games "a",
 * "b" and "remote", of which "a" starts selected. A switch runs as a fiber over several frames, so
 * each test steps it just far enough before it looks at the result.
 */
#include "game/games_hub/GameSwitching.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "game/games_hub/GameContentActivation.h"
#include "game/games_hub/GameContentAvailability.h"
#include "game/games_hub/GameCoreInfo.h"
#include "game/games_hub/GameCoreInfoRegistry.h"
#include "game/games_hub/GameDeepLinks.h"
#include "game/games_hub/GameRegistry.h"
#include "game/games_hub/GamesHubRecords.h"
#include "game/games_hub/SelectedGameProvider.h"
#include "game/main_flow/MainFlowTabs.h"
#include "levels/abstractions/LevelSession.h"
#include "platform/engine/loop/Application.h"
#include "platform/system/Exceptions.h"
#include "services/deep_links/DeepLink.h"
#include "tests/support/games_hub/FakeGame.h"
#include "tests/support/games_hub/FakePrerequisites.h"
#include "tests/support/games_hub/TestUserSettings.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace GameSwitchingTest {

using namespace KorvaneModules::GamesHub;
namespace Transitions = KorvaneModules::Transitions;
using namespace KorvaneModules::GamesHub::Lifetime;
using namespace KorvaneModules::GamesHub::GameCore;
using TestSupport::FakeGame;
using Log = std::vector<std::string>;

TEST(DeepLinkInitialGameSource, NamesTheGameOfAUsableLink) {
    struct Case {
        const char* url;
        const char* game; // null: none
    };
    // A link counts only with a scheme and a filled game parameter; host, path and other
    // parameters do not matter. With the parameter given twice the first wins, so
    // "app:x?game=a&game=b" names "a". Empty or malformed text gives no game and must not throw.
    const Case cases[] = {
        {"brisevale://switch?game=puzzle", "puzzle"},
        {"https://any.host/any/path?x=1&game=Board", "Board"},
        {"brisevale://switch?game=", nullptr},
        {"brisevale://switch?other=puzzle", nullptr},
        {"brisevale://switch", nullptr},
        {"switch?game=puzzle", nullptr},
        {"", nullptr},
        {"::::", nullptr},
        {"app:x?game=a&game=b", "a"},
    };
    for (const auto& c : cases) {
        const auto id = DeepLinkInitialGameSource::TryGetGameId(c.url);
        if (c.game == nullptr) {
            EXPECT_FALSE(id.has_value()) << c.url;
        } else {
            // Has to be an ASSERT: the next line dereferences the optional, which is undefined
            // when it is empty.
            ASSERT_TRUE(id.has_value()) << c.url;
            EXPECT_EQ(*id, GameId(c.game));
        }
    }
}

// Answers with the same link on every read, because Consume does nothing. An empty url stands for
// having no link.
class FixedRetriever final : public KorvaneModules::DeepLinks::IDeepLinkRetriever {
public:
    explicit FixedRetriever(std::string url) : url_(std::move(url)) {}
    bool HasDeepLink() override { return !url_.empty(); }
    std::string GetUrl() override { return url_; }
    void Consume() override {}

private:
    std::string url_;
};

TEST(DeepLinkInitialGameSource, TheOpeningLinkIsTheFirstChoiceWithoutAnAnnouncement) {
    const auto registry = std::make_shared<GameRegistry>();
    // "b" is registered second, so selecting it below can only come from the link and not from
    // being the first game.
    registry->Register(FakeGame::Make("a"));
    registry->Register(FakeGame::Make("b"));
    const auto settings = std::make_shared<TestSupport::TestUserSettings>();
    settings->Define<GamesHubSelectedGameState>();
    const auto source = std::make_shared<DeepLinkInitialGameSource>(
        std::make_shared<FixedRetriever>("brisevale://open?game=b"));
    SelectedGameProvider provider(registry, settings, source);
    int announced = 0;
    // Subscribed before the first call of Selected(), so an announcement raised by the initial
    // choice would be counted.
    auto subscription = provider.SelectedChanged().Subscribe([&](const GameId&) { ++announced; });
    EXPECT_EQ(provider.Selected(), GameId("b"));
    EXPECT_EQ(announced, 0);
    // The link can still be read after the provider has made its choice from it.
    EXPECT_TRUE(source->TryGetInitialGame().has_value());
}

// Logs the start of each show and hide and then yields once, so a switch stays in progress across
// frames. The tests for overlapping, failing and terminated switches depend on that pause.
class RecordingTransition final : public Transitions::ITransitionController {
public:
    explicit RecordingTransition(Log& log) : log_(log) {}
    Fibers::Routine ShowDefaultTransitionView(bool) override {
        log_.push_back("show transition");
        co_yield nullptr;
        // Thrown after the yield, so the switch is already under way when it fails and a test can
        // first see IsSwitching() as true.
        if (failShow) throw System::InvalidOperationException("transition failed");
    }
    Fibers::Routine HideTransition(bool) override {
        log_.push_back("hide transition");
        co_yield nullptr;
    }
    Fibers::Routine ShowTransitionView(std::shared_ptr<Transitions::ITransitionView>, bool) override {
        co_return;
    }
    bool HasActiveTransitionView() const override { return false; }
    bool IsAnimatingTransition() const override { return false; }
    bool IsAnimatingOut() const override { return false; }
    Transitions::TransitionViewEvent& OnTransitionViewRemoved() override { return removed_; }
    Transitions::TransitionViewEvent& OnTransitionViewShown() override { return shown_; }
    bool failShow = false;

private:
    // Held by reference: the log must outlive this object, and the other recorders in this file
    // share it.
    Log& log_;
    Transitions::TransitionViewEvent removed_;
    Transitions::TransitionViewEvent shown_;
};

// Only the two instant calls leave a trace in the log. There is never a current or previous tab,
// so code that uses it has to cope with null.
class RecordingTabs final : public MainFlowTabs::IMainFlowTabSwitcher {
public:
    explicit RecordingTabs(Log& log) : log_(log) {}
    Engine::Signal<std::shared_ptr<MainFlowTabs::ITabController>>& OnTabSwitched() override {
        return switched_;
    }
    void HideCurrentTabInstantly() override { log_.push_back("hide tab"); }
    void ShowCurrentTabInstantly() override { log_.push_back("show tab"); }
    void SwitchToTab(std::shared_ptr<MainFlowTabs::ITabController>) override {}
    void RequestTab(std::shared_ptr<MainFlowTabs::ITabController>) override {}
    void SwitchToPreviousTab() override {}
    std::shared_ptr<MainFlowTabs::ITabController> CurrentTab() const override { return nullptr; }
    std::shared_ptr<MainFlowTabs::ITabController> PreviousTab() const override { return nullptr; }

private:
    Log& log_;
    Engine::Signal<std::shared_ptr<MainFlowTabs::ITabController>> switched_;
};

// Logs its game's id and finishes without yielding, so activation and deactivation add no frames
// of their own to a switch.
class RecordingActivator final : public IGameContentActivator {
public:
    RecordingActivator(const char* id, Log& log) : id_(id), log_(log) {}
    // The type is written in full because this method's name hides the type GameId inside the
    // class.
    KorvaneModules::GamesHub::GameId GameId() const override { return id_; }
    Fibers::Routine ActivateAsync() override {
        log_.push_back("activate " + id_.ToString());
        co_return;
    }
    Fibers::Routine DeactivateAsync() override {
        log_.push_back("deactivate " + id_.ToString());
        co_return;
    }

private:
    KorvaneModules::GamesHub::GameId id_;
    Log& log_;
};

// Leaves every test with "a" selected and an empty log, so whatever is logged afterwards comes
// from the switch under test.
class Switching : public testing::Test {
protected:
    Switching() {
        // The selection is stored in this record, so it is defined before anything asks the
        // provider for the selected game.
        settings->Define<GamesHubSelectedGameState>();
        for (const char* id : {"a", "b", "remote"})
            registry->Register(FakeGame::Make(id));
        // "remote" gets no activator; a switch to it is refused before activation is reached.
        activations->Register(std::make_shared<RecordingActivator>("a", log));
        activations->Register(std::make_shared<RecordingActivator>("b", log));
        subscription = provider->SelectedChanged().Subscribe(
            [this](const GameId& id) { log.push_back("selected " + id.ToString()); });
        // Settles the initial choice now. It raises no announcement although the subscription
        // exists, which keeps the log empty for tests that compare it as a whole.
        EXPECT_EQ(provider->Selected(), GameId("a"));
    }
    // Runs before any member is destroyed, so a fiber left suspended by a failed test cannot
    // resume later and write to a log that is gone.
    ~Switching() override { Fibers::FiberCtrl::TerminateAll(); }

    // Runs the fiber controller for the given number of updates. Callers pass more than a switch
    // needs, so 10 means "until done" and not an exact length.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Fibers::FiberCtrl::ForceUpdate();
    }

    // Declared first because the recorders keep references to it; members are destroyed in reverse
    // order, so the log goes last.
    Log log;
    std::shared_ptr<GameRegistry> registry = std::make_shared<GameRegistry>();
    std::shared_ptr<TestSupport::TestUserSettings> settings =
        std::make_shared<TestSupport::TestUserSettings>();
    // The source offers no initial game, so the provider falls back to its own choice, "a".
    std::shared_ptr<SelectedGameProvider> provider = std::make_shared<SelectedGameProvider>(
        registry, settings, std::make_shared<NullInitialGameSelectionSource>());
    std::shared_ptr<RecordingTransition> transition = std::make_shared<RecordingTransition>(log);
    std::shared_ptr<GameContentActivationRegistry> activations =
        std::make_shared<GameContentActivationRegistry>();
    // Only "remote" has a delivery entry, a lazy one from the CDN, which makes it unavailable
    // until fetched. Games without an entry, here "a" and "b", count as available.
    std::shared_ptr<GameContentAvailability> availability = std::make_shared<GameContentAvailability>(
        std::make_shared<TestSupport::FakePrerequisites>(),
        std::make_shared<GameCoreInfoRegistry>(std::vector<std::shared_ptr<GameCoreInfo>>{},
                                               std::vector{std::make_shared<GameCoreAssetDelivery>(
                                                   std::make_shared<GameCoreInfo>("remote", "Remote"),
                                                   GameDownloadStrategy::Lazy, GameBundleLocation::Cdn)}));
    // Declared after everything it takes, since members are initialised in declaration order.
    GameSwitchFlowSystemComposer composer{
        provider, registry, transition, std::make_shared<RecordingTabs>(log), activations, availability};
    // Its handler captures this fixture. As the last member it is released first, while the log
    // still exists.
    Engine::Subscription subscription;
};

TEST_F(Switching, ASwitchActivatesSelectsAndDeactivatesBehindTheTransition) {
    composer.gameSwitcher->Switch(GameId("b"));
    Frames(10);
    // The new game is activated before it is selected, and the old one is deactivated only
    // afterwards, so listeners to the selection find both contents loaded. The tab is hidden and
    // shown again while the transition still covers the screen.
    EXPECT_EQ(log, (Log{"show transition", "activate b", "selected b", "deactivate a", "hide tab", "show tab",
                        "hide transition"}));
    EXPECT_EQ(provider->Selected(), GameId("b"));
    EXPECT_EQ(settings->State<GamesHubSelectedGameState>()->SelectedGameId, "b");
}

TEST_F(Switching, RefusedSwitchesShowNothing) {
    // One id for each reason to refuse: already selected, no game, not registered, and registered
    // but not yet available.
    for (const GameId& id : {GameId("a"), GameId::None, GameId("zz"), GameId("remote")}) {
        composer.gameSwitcher->Switch(id);
        Frames(3);
    }
    // An empty log proves that the refusal comes before the transition starts, so the player sees
    // no flicker.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(provider->Selected(), GameId("a"));
}

TEST_F(Switching, ASecondRequestWhileSwitchingIsDropped) {
    composer.gameSwitcher->Switch(GameId("b"));
    // Arrives while the first switch waits in the transition. It is dropped and not queued: a
    // queued request would lead back to "a" within the ten frames, but "b" stays selected.
    composer.gameSwitcher->Switch(GameId("a"));
    Frames(10);
    EXPECT_EQ(provider->Selected(), GameId("b"));
    EXPECT_EQ(std::count(log.begin(), log.end(), "show transition"), 1);

    // Run in a fiber of its own, the flow itself refuses to start while a switch runs.
    log.clear();
    Fibers::Fiber first(composer.gameSwitchFlow->SwitchTo(GameId("a")), Fibers::FiberBucket::Manual);
    // Runs the first flow up to the yield inside the transition, so it holds the switching state
    // when the second one starts.
    first.Step();
    Fibers::Fiber second(composer.gameSwitchFlow->SwitchTo(GameId("a")), Fibers::FiberBucket::Manual);
    // False means the second routine ended on its first step, without showing a transition.
    EXPECT_FALSE(second.Step());
    first.StepUntilTerminated();
    EXPECT_EQ(std::count(log.begin(), log.end(), "show transition"), 1);
    EXPECT_EQ(provider->Selected(), GameId("a"));
}

TEST_F(Switching, AFailedOrTerminatedSwitchCanBeFollowedByAnother) {
    // The concrete type is needed for IsSwitching().
    const auto flow = std::dynamic_pointer_cast<GameSwitchFlow>(composer.gameSwitchFlow);
    transition->failShow = true;
    // The switch starts and waits at the transition's yield; the next update resumes it into the
    // exception. The switching state must be released on that path too, or every later request
    // would be dropped.
    composer.gameSwitcher->Switch(GameId("b"));
    EXPECT_TRUE(flow->IsSwitching());
    // The fiber controller ends a fiber whose routine fails, and reports the failure.
    EXPECT_THROW(Frames(1), std::exception);
    EXPECT_FALSE(flow->IsSwitching());
    transition->failShow = false;

    Fibers::Fiber terminated(flow->SwitchTo(GameId("b")), Fibers::FiberBucket::Manual);
    terminated.Step();
    EXPECT_TRUE(flow->IsSwitching());
    // Ends the flow while it is suspended, so it never reaches its last statement, and the
    // switching state still has to be cleared.
    terminated.Terminate();
    EXPECT_FALSE(flow->IsSwitching());

    // A full switch after both broken ones shows that neither left anything behind that blocks it.
    composer.gameSwitcher->Switch(GameId("b"));
    Frames(10);
    EXPECT_EQ(provider->Selected(), GameId("b"));
}

// The least a session needs in order to be started and ended; the tests never look at its values.
class SessionData final : public KorvaneModules::LevelAbstractions::ILevelSessionData {
public:
    const std::string& SessionId() const override { return id_; }
    bool CompletedLevel() const override { return false; }
    const KorvaneModules::LevelAbstractions::LevelPlayingContext& Context() const override {
        return context_;
    }
    std::shared_ptr<KorvaneModules::LevelAbstractions::ICustomLevelSessionData>
    FindCustomData(std::type_index) const override {
        return nullptr;
    }

private:
    std::string id_ = "s";
    KorvaneModules::LevelAbstractions::LevelPlayingContext context_{"f", "regular", "normal"};
};

// Lets a test decide when start-up is over: BootWasCompleted() raises the signal directly to its
// listeners.
class LifeCycle final : public KorvaneModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    Engine::Signal<>& ApplicationWillEnterForeground() override { return foreground; }
    Engine::Signal<>& BootCompleted() override { return bootCompleted; }
    void BootWasCompleted() override { bootCompleted.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    Engine::Signal<> foreground, bootCompleted;
};

class RecordingSwitcher final : public IGameSwitcher {
public:
    void Switch(const GameId& gameId) override { requests.push_back(gameId.ToString()); }
    Log requests;
};

// Follows one link target through start-up, a running session and the two ways a session can be
// left, and records which links lead to a switch request.
TEST(GameDeepLinkResume, SwitchesOnlyOnTheHomeScreensAfterStartUp) {
    const auto lifeCycle = std::make_shared<LifeCycle>();
    const auto sessions = std::make_shared<KorvaneModules::LevelAbstractions::LevelSessionEvents>();
    const auto registry = std::make_shared<GameRegistry>();
    registry->Register(FakeGame::Make("a"));
    registry->Register(FakeGame::Make("b"));
    const auto switcher = std::make_shared<RecordingSwitcher>();
    // Built before start-up completes, so that it is there to hear the BootCompleted signal.
    GameDeepLinkResumeSystemComposer composer(lifeCycle, sessions, registry, switcher);
    const auto data = std::make_shared<SessionData>();

    Engine::Application::ActivateDeepLink("brisevale://x?game=b"); // before start-up: left to the source
    lifeCycle->BootWasCompleted();
    Engine::Application::ActivateDeepLink("brisevale://x?game=b");
    // An unregistered game, an empty name and text that is no link are each ignored without a
    // request.
    Engine::Application::ActivateDeepLink("brisevale://x?game=unknown");
    Engine::Application::ActivateDeepLink("brisevale://x?game=");
    Engine::Application::ActivateDeepLink("not a link");
    sessions->InvokeSessionStarted(data);
    Engine::Application::ActivateDeepLink("brisevale://x?game=a");
    // Abandoning before the first attempt ends the session as far as links go, just as
    // InvokeSessionEnded does further down. Missing either one would leave links ignored for good.
    sessions->InvokeAbandonedPreAttempt(data);
    Engine::Application::ActivateDeepLink("brisevale://x?game=a");
    sessions->InvokeSessionStarted(data);
    sessions->InvokeSessionEnded(data);
    Engine::Application::ActivateDeepLink("brisevale://x?game=b");
    // "b" comes from the first link after start-up, "a" from the one after the abandoned session,
    // and the last "b" from the one after the ended session. The link sent during a session left
    // no entry and is not replayed later.
    EXPECT_EQ(switcher->requests, (Log{"b", "a", "b"}));
}

} // namespace GameSwitchingTest
