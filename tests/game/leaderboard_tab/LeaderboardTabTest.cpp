/*
 * Tests how the leaderboard tab opens, warms up and announces itself as its configuration and
 * assets change. The fixture wires three real composers in a fixed order: the adapters yield the
 * show conditions, which the prewarm and tab composers then share. Fakes stand at the edges: a
 * loader that keeps the registered boot task until a test runs it, a repository whose signal plays
 * a configuration update, and a displayer that counts calls. Tests flip the asset and config flags
 * and then raise the signal. A separate test covers the adapter that turns a package's button
 * object into a tab button.
 */
#include "game/leaderboard_tab/LeaderboardTab.h"

#include "boot/content/ISystemContentLoader.h"
#include "core/fibers/Fiber.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "game/main_flow/ConditionalTabClickWirer.h"
#include "game/main_flow/MainFlowTabButton.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "social/leaderboard/game/LeaderboardForCanvas.h"
#include "social/team_views/TeamsAssets.h"

#include <gtest/gtest.h>

namespace LeaderboardTabTest {

namespace {

using namespace Client::Leaderboard;

class Repository final : public KorvaneModules::Configuration::IConfigurationRepository {
public:
    std::int32_t GetVersion() override { return 1; }
    Engine::Signal<>& ConfigurationUpdated() override { return updated; }
    Engine::Signal<> updated;
};

// Nothing registered here runs by itself: the id and weight are noted as "id:weight" and the
// routine is stored until RunBootTask steps it.
class Loader final : public KorvaneModules::SystemContentLoader::ISystemContentLoader {
public:
    void RegisterInitializer(std::string id, Fibers::Routine enumerator, std::int32_t weight) override {
        ids.push_back(id + ":" + std::to_string(weight));
        routines.push_back(std::move(enumerator));
    }
    void RegisterNetworkTask(std::string, Fibers::Routine, float, std::int32_t) override {}
    Fibers::Routine
    Run(std::shared_ptr<KorvaneModules::SystemContentLoader::SystemContentLoaderProgress>) override {
        co_return;
    }
    std::int32_t NumTasks() const override { return 0; }
    std::int32_t CompleteTasks() const override { return 0; }
    std::int32_t TotalTaskWeight() const override { return 0; }
    std::int32_t CompletedTaskWeight() const override { return 0; }
    std::int64_t NetworkBlockingTimeMs() const override { return 0; }
    std::vector<std::string> ids;
    std::vector<Fibers::Routine> routines;
};

class Displayer final : public ILeaderboardViewDisplayer {
public:
    void ShowViewInstantly() override { ++shows; }
    void HideViewInstantly() override {}
    void Prewarm() override { ++prewarms; }
    Fibers::Routine ShowView() override { co_return; }
    int shows = 0, prewarms = 0;
};

// Serves both as the asset source and as the config provider, so one object holds the two flags
// that a test needs to flip. Both are read at each call, so a change takes effect without any
// notice.
class Assets final : public ILeaderboardAssets, public ITeamsAssets, public ILeaderboardConfigProvider {
public:
    bool AreAssetsAvailable() override { return leaderboardAssets; }
    std::shared_ptr<MainFlowTabs::MainFlowTabButton> CreateLeaderboardTabButton() override {
        return std::make_shared<MainFlowTabs::MainFlowTabButton>();
    }
    KorvaneModules::Leaderboard::LeaderboardConfig Get() override { return {active, 100}; }
    bool leaderboardAssets = true, active = false;
};
// Kept apart from Assets, so the teams' set can be missing while the leaderboard's own is present.
class TeamsAssets final : public ITeamsAssets {
public:
    bool AreAssetsAvailable() override { return available; }
    bool available = true;
};

class Wirer final : public MainFlowTabs::IConditionalTabClickWirer {
public:
    // Keeps the availability check in place of hooking it to a button, so that tests can ask it
    // whether a tap would go through.
    void Wire(MainFlowTabs::MainFlowTabButton*, std::function<bool()> isAvailable) override {
        tapAllowed = std::move(isAvailable);
    }
    std::function<bool()> tapAllowed;
};

struct LeaderboardTabTest : ::testing::Test {
    LeaderboardTabTest() {
        // Has to come first, because the two composers below take their show conditions from it.
        adapters = std::make_shared<LeaderboardClientAdaptersSystemComposer>(
            nullptr, nullptr, std::make_shared<ProfileViewsEvents>(), assets, assets, teams);
        prewarm = std::make_shared<LeaderboardClientPrewarmSystemComposer>(
            loader, repository, displayer, adapters->leaderboardTabShowConditions);
        tab = std::make_shared<LeaderboardClientMainFlowTabSystemComposer>(
            registry, displayer, adapters->leaderboardTabShowConditions, assets, repository, wirer);
        availability = tab->leaderboardTabController->AvailabilityChanged().Subscribe([this] { ++changes; });
    }
    void RunBootTask() {
        ASSERT_EQ(loader->routines.size(), 1u);
        // The routine is moved out, so the task can run once per test; the vector keeps its size,
        // and a second call would pass the check above with nothing left to run.
        Fibers::Fiber fiber(std::move(loader->routines[0]), Fibers::FiberBucket::Manual);
        EXPECT_FALSE(fiber.Step()); // ends at once, without waiting
    }
    std::shared_ptr<Assets> assets = std::make_shared<Assets>();
    std::shared_ptr<TeamsAssets> teams = std::make_shared<TeamsAssets>();
    std::shared_ptr<Repository> repository = std::make_shared<Repository>();
    std::shared_ptr<Loader> loader = std::make_shared<Loader>();
    std::shared_ptr<Displayer> displayer = std::make_shared<Displayer>();
    std::shared_ptr<Wirer> wirer = std::make_shared<Wirer>();
    std::shared_ptr<MainFlowTabs::MainFlowTabsRegistry> registry =
        std::make_shared<MainFlowTabs::MainFlowTabsRegistry>();
    std::shared_ptr<LeaderboardClientAdaptersSystemComposer> adapters;
    std::shared_ptr<LeaderboardClientPrewarmSystemComposer> prewarm;
    std::shared_ptr<LeaderboardClientMainFlowTabSystemComposer> tab;
    // Declared after tab and so destroyed before it: the subscription goes while the controller it
    // listens to still exists.
    Engine::Subscription availability;
    int changes = 0;
};

TEST_F(LeaderboardTabTest, SwitchedOffLeaderboardShowsTheButtonButNeitherOpensNorPrewarms) {
    EXPECT_EQ(loader->ids, std::vector<std::string>{"LeaderboardViewPrewarm:1"});
    EXPECT_EQ(registry->IterateControllers().size(), 1u);
    auto& controller = *tab->leaderboardTabController;
    EXPECT_EQ(controller.TabSortOrder(), 2);
    EXPECT_TRUE(controller.CanCreateTabButton());
    ASSERT_TRUE(controller.CreateTabButton());
    ASSERT_TRUE(wirer->tapAllowed);
    EXPECT_FALSE(wirer->tapAllowed());
    RunBootTask();
    repository->updated.Raise();
    EXPECT_EQ(displayer->prewarms, 0);

    assets->active = true;
    // No update is raised here, so this shows that the stored check looks at the current state on
    // each tap and does not remember an earlier answer.
    EXPECT_TRUE(wirer->tapAllowed());
    teams->available = false; // needs both asset sets
    EXPECT_FALSE(wirer->tapAllowed());
}

TEST_F(LeaderboardTabTest, EveryUpdateWhileShowablePrewarmsAndOnlyChangesAnnounceTheTab) {
    assets->active = true;
    RunBootTask();
    EXPECT_EQ(displayer->prewarms, 1);
    repository->updated.Raise();
    repository->updated.Raise();
    // One prewarm from the boot task and one from each of the two updates, though nothing changed
    // between the updates.
    EXPECT_EQ(displayer->prewarms, 3);
    EXPECT_EQ(changes, 1); // false -> true once

    assets->leaderboardAssets = false;
    // With the assets gone the tab is no longer showable: true to false is announced, while the
    // prewarm count stays at 3.
    repository->updated.Raise();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(displayer->prewarms, 3);
    repository->updated.Raise();
    EXPECT_EQ(changes, 2);
    tab->leaderboardTabController->ShowViewInstantly();
    EXPECT_EQ(displayer->shows, 1);
}

// The package's assets, as far as the tab asks them.
class PackageAssets final : public KorvaneModules::LeaderboardForCanvas::ILeaderboardAssets {
public:
    bool AreAssetsAvailable() override { return available; }
    Engine::GameObject* CreateLeaderboardTabButton() override {
        // The two children are what the adapter has to find and expose as the button's selected
        // and deselected roots.
        Engine::GameObject* button = Engine::GameObject::Create("LeaderboardTabButton(Clone)");
        Engine::GameObject::Create("Selected", button->transform());
        Engine::GameObject::Create("Deselected", button->transform());
        return button;
    }
    KorvaneModules::LeaderboardForCanvas::LeaderboardView* CreateLeaderboardView() override {
        return nullptr;
    }
    Fibers::Routine
    CreateLeaderboardViewAsync(KorvaneModules::LeaderboardForCanvas::AssetResult<
                               KorvaneModules::LeaderboardForCanvas::LeaderboardView>) override {
        co_return;
    }
    KorvaneModules::LeaderboardForCanvas::LeaderboardPlayerEntry* CreateLeaderboardPlayerEntry() override {
        return nullptr;
    }
    KorvaneModules::LeaderboardForCanvas::LeaderboardTeamEntry* CreateLeaderboardTeamEntry() override {
        return nullptr;
    }
    Engine::SpriteAtlas* GetLeaderboardAtlas() override { return nullptr; }
    bool available = true;
};

TEST(LeaderboardTabAdapters, TheBundlesTabButtonGetsTheBarsComponentStartingDeselected) {
    auto assets = std::make_shared<PackageAssets>();
    LeaderboardAssetsForTab forTab(assets);
    EXPECT_TRUE(forTab.AreAssetsAvailable());
    // The adapter asks the package each time, so it follows the flag after construction.
    assets->available = false;
    EXPECT_FALSE(forTab.AreAssetsAvailable());
    auto button = forTab.CreateLeaderboardTabButton();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->selectedRoot);
    ASSERT_TRUE(button->deselectedRoot);
    EXPECT_FALSE(button->selectedRoot->activeSelf());
    EXPECT_TRUE(button->deselectedRoot->activeSelf());
    Engine::Object::DestroyImmediate(button->gameObject());
    EXPECT_FALSE(TeamsAssetsForLeaderboard(nullptr).AreAssetsAvailable()) << "no teams assets: none there";
}

} // namespace

} // namespace LeaderboardTabTest
