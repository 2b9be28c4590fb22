/*
 * Tests the controller that creates the hub's view, shows and hides it, and decides what a tap on
 * a row does. It runs against the real registry, infos, availability and gatherer, while the
 * presenter, the switcher and the selection are doubles that count, record or stand still.
 * PrewarmView has to run to its end before the view can be shown or tapped. A tap then leads
 * either to a switch request or to a download that moves on with Frames.
 */
#include "game/games_hub/GamesHubViewController.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/games_hub/GameContentAvailability.h"
#include "game/games_hub/GameCoreInfo.h"
#include "game/games_hub/GameCoreInfoRegistry.h"
#include "game/games_hub/GameRegistry.h"
#include "game/games_hub/GameSwitching.h"
#include "game/games_hub/SelectedGameProvider.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/player/Player.h"
#include "platform/system/Exceptions.h"
#include "tests/support/games_hub/FakeGame.h"
#include "tests/support/games_hub/FakePrerequisites.h"

#include <gtest/gtest.h>

namespace GamesHubViewControllerTest {

using namespace KorvaneModules;
using namespace KorvaneModules::GamesHub;

// Counts the instant calls and does not touch the view, so any change in the view's active state
// seen by a test was made by the controller.
class Presenter final : public CanvasViewPresentation::IViewPresenter {
public:
    Engine::Signal<ViewFramework::IView*>& ViewShown() override { return shown_; }
    Engine::Signal<ViewFramework::IView*>& ViewHidden() override { return hidden_; }
    void ShowInstantly(std::shared_ptr<ViewFramework::IView>) override { ++shows; }
    void HideInstantly(std::shared_ptr<ViewFramework::IView>) override { ++hides; }
    Fibers::Routine Show(std::shared_ptr<ViewFramework::IView>) override { co_return; }
    Fibers::Routine Hide(std::shared_ptr<ViewFramework::IView>) override { co_return; }
    int shows = 0, hides = 0;

private:
    Engine::Signal<ViewFramework::IView*> shown_, hidden_;
};

class Switcher final : public Lifetime::IGameSwitcher {
public:
    void Switch(const GameId& gameId) override { switched.push_back(gameId.ToString()); }
    std::vector<std::string> switched;
};

// Always answers "near" and ignores Select, so a requested switch never alters what counts as
// selected.
class Selection final : public ISelectedGameProvider {
public:
    Engine::Signal<const GameId&>& SelectedChanged() override { return changed_; }
    GameId Selected() override { return GameId("near"); }
    void Select(const GameId&) override {}

private:
    Engine::Signal<const GameId&> changed_;
};

class GamesHubViewControllerFixture : public ::testing::Test {
protected:
    GamesHubViewControllerFixture() {
        // The assets create the view from this template, so without it prewarming would have
        // nothing to build.
        Engine::ObjectTemplates::Register(
            GamesHubAssets::ViewPath, [](Engine::GameObject& root) { root.AddComponent<GamesHubView>(); });
        for (const char* id : {"near", "far", "farther"})
            registry->Register(TestSupport::FakeGame::Make(id));
        // "far" and "farther" are lazy CDN deliveries and must be fetched first. "near" has no
        // entry and is available at once.
        std::vector<std::shared_ptr<GameCore::GameCoreAssetDelivery>> deliveries;
        for (const char* id : {"far", "farther"})
            deliveries.push_back(std::make_shared<GameCore::GameCoreAssetDelivery>(
                std::make_shared<GameCore::GameCoreInfo>(id, id), GameDownloadStrategy::Lazy,
                GameBundleLocation::Cdn));
        // Assigned here and not at their declarations, because each of these objects needs the one
        // made just before it.
        infos = std::make_shared<GameCore::GameCoreInfoRegistry>(
            std::vector<std::shared_ptr<GameCore::GameCoreInfo>>{}, deliveries);
        availability = std::make_shared<GameCore::GameContentAvailability>(prerequisites, infos);
        controller = std::make_shared<GamesHubViewController>(
            presenter, std::make_shared<GamesHubAssets>(),
            std::make_shared<GamesHubViewDataGatherer>(registry, selection, availability, infos), registry,
            selection, switcher, availability, nullptr);
    }
    // Lets the controller go first, while the player and the doubles it works with still exist.
    ~GamesHubViewControllerFixture() override { controller.reset(); }
    // Steps the routine in a manual fiber until it ends, so the view is ready on return without
    // any call to Frames.
    void Prewarm() {
        Fibers::Fiber fiber(controller->PrewarmView(), Fibers::FiberBucket::Manual);
        fiber.StepUntilTerminated();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Fibers::FiberCtrl::ForceUpdate();
    }

    Engine::Player player;
    std::shared_ptr<Presenter> presenter = std::make_shared<Presenter>();
    std::shared_ptr<Switcher> switcher = std::make_shared<Switcher>();
    std::shared_ptr<Selection> selection = std::make_shared<Selection>();
    std::shared_ptr<GameRegistry> registry = std::make_shared<GameRegistry>();
    std::shared_ptr<TestSupport::FakePrerequisites> prerequisites =
        std::make_shared<TestSupport::FakePrerequisites>();
    std::shared_ptr<GameCore::GameCoreInfoRegistry> infos;
    std::shared_ptr<GameCore::GameContentAvailability> availability;
    std::shared_ptr<GamesHubViewController> controller;
};

TEST_F(GamesHubViewControllerFixture, TheViewIsShownOnlyOnceItWasPrewarmed) {
    // Showing without a view is an error by the caller and throws, whereas hiding without one does
    // nothing.
    EXPECT_THROW(controller->ShowViewInstantly(), System::InvalidOperationException);
    controller->HideViewInstantly();
    Prewarm();
    ASSERT_NE(controller->View(), nullptr);
    // Prewarming leaves the view inactive, so it can be done ahead of time without anything
    // appearing.
    EXPECT_FALSE(controller->View()->gameObject()->activeSelf());
    controller->ShowViewInstantly();
    EXPECT_TRUE(controller->View()->gameObject()->activeSelf());
    EXPECT_EQ(presenter->shows, 1);
    controller->HideViewInstantly();
    controller->HideViewInstantly();
    // Three hides were asked for in all, one of them before the view existed. Only the one that
    // met a visible view reached the presenter.
    EXPECT_EQ(presenter->hides, 1) << "hiding a hidden view does nothing";
}

TEST_F(GamesHubViewControllerFixture, ATapSwitchesToAnAvailableGameOrFetchesOneAtATime) {
    Prewarm();
    auto& view = *controller->View();
    // An id that is not registered is ignored: it neither switches nor starts a download.
    view.RowTapped().Raise(GameId("unknown"));
    view.RowTapped().Raise(GameId("near"));
    EXPECT_EQ(switcher->switched, (std::vector<std::string>{"near"}));

    view.RowTapped().Raise(GameId("far"));
    // The download is under way as soon as the tap returns, which is what blocks the next tap.
    EXPECT_TRUE(controller->IsDownloading());
    // Dropped and not queued: after six frames the first download has finished and still only one
    // fetch was asked for.
    view.RowTapped().Raise(GameId("farther"));
    Frames(6);
    EXPECT_FALSE(controller->IsDownloading());
    EXPECT_EQ(prerequisites->priorities.size(), 1u) << "the second tap came while a download ran";
    EXPECT_EQ(switcher->switched.size(), 1u) << "a fetch does not switch by itself";
    // The same row now takes the other branch: "far" has been fetched, so this second tap requests
    // the switch.
    view.RowTapped().Raise(GameId("far"));
    EXPECT_EQ(switcher->switched.back(), "far") << "now available";
}

} // namespace GamesHubViewControllerTest
