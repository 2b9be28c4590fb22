// The league's bundle rules, its end-of-content mode, the main-screen buttons, the side button,
// the hooks, the reward tooltip and the next-level getter.

#include "core/assets/AssetSyncEventListener.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "levels/abstractions/LevelDatabase.h"
#include "platform/engine/core/Transform.h"
#include "services/assets/AutomaticAssetBundlePrerequisite.h"
#include "tests/liveops/eoc_tournament/game/EocTournamentScreensTestSupport.h"
#include "tests/support/economy/RewardScene.h"
#include "tests/ui/support/FixedTranslations.h"

#include <gtest/gtest.h>

namespace EocScreensTests {

namespace Eoc = KorvaneModules::EocTournament;
namespace GI = KorvaneModules::GameItems;

namespace EocTournamentButtonsTest {
namespace {

// Checks the league's buttons, mode, hooks, tooltip and next-level getter by wiring the real
// classes to fakes whose state the tests set directly. MainScreen and SideButton extend the shared
// League scene and build one controller with its collaborators. Tests usually change a field, then
// raise a signal, click or run some frames, because writing a field tells nobody by itself. The
// expected results therefore show both which state is read and which event makes a controller read
// it again.
struct ActivationEvents final : IEocTournamentActivationEvents {
    Engine::Signal<> activated, deactivated;
    Engine::Signal<>& Activated() override { return activated; }
    Engine::Signal<>& Deactivated() override { return deactivated; }
};

struct LeaderboardEvents final : Eoc::IEocLeaderboardEvents {
    Engine::Signal<> updated, joined;
    Engine::Signal<>& LeaderboardUpdated() override { return updated; }
    Engine::Signal<>& Joined() override { return joined; }
};

// Switch stores the new mode before it raises the signal, so a listener that asks from inside its
// handler gets the new answer. Writing isDefault directly changes the mode silently, which suits
// tests that set it up before anything reads it.
struct Mode final : IEocModeProvider {
    bool isDefault = false;
    Engine::Signal<> changed;
    Engine::Signal<>& EocModeChanged() override { return changed; }
    bool IsDefaultEocMode() override { return isDefault; }
    void Switch(bool toDefault) {
        isDefault = toDefault;
        changed.Raise();
    }
};

// Counts the requests for a level and starts none, so a test can press Play repeatedly without
// leaving the screen.
struct Starter final : IEocTournamentLevelSessionStarter {
    int starts = 0;
    void TryStartLevelSession() override { ++starts; }
};

struct Interactions final : IEocTournamentInteractionAnalytics {
    int logged = 0;
    void LogInteraction() override { ++logged; }
};

// ---- bundle ------------------------------------------------------------------------------------------

TEST(EocAssets, TheBundleIsFetchedFifteenLevelsBeforeTheMinimum) {
    struct Case {
        std::int32_t minLevel, level;
        bool prerequisite;
    };
    // The threshold is the minimum less 15. A minimum of 100 gives 85, so level 84 waits and level
    // 85 fetches. A minimum of 16 gives exactly level 1, while 15 and 10 give 0 and -5, which the
    // first level has already passed.
    const Case cases[] = {{15, 1, true},   {16, 1, true},     {10, 1, true},   {100, 84, false},
                          {100, 85, true}, {300, 284, false}, {300, 285, true}};
    auto levels = std::make_shared<Levels>();
    auto themes = std::make_shared<EocTournamentThemeNameProvider>();
    EocTournamentPrerequisitesProvider provider(levels, themes);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.minLevel) + " at level " + std::to_string(c.level));
        levels->current = c.level;
        EocTournamentMetaData meta;
        meta.MinLevelProgress = c.minLevel;
        EXPECT_EQ(provider.ShouldStartDownload(meta), c.prerequisite);
        const auto list = provider.Get(meta);
        // The list has to agree with ShouldStartDownload: one entry when the download is due and
        // an empty list otherwise, not an entry that is null.
        ASSERT_EQ(list.size(), c.prerequisite ? 1U : 0U);
        // With an empty list there is no first element to look at below.
        if (!c.prerequisite) continue;
        auto* bundle =
            dynamic_cast<KorvaneModules::AssetDelivery::AutomaticAssetBundlePrerequisite*>(list[0].get());
        ASSERT_NE(bundle, nullptr);
        EXPECT_EQ(bundle->AssetId().Id(), "EocTournamentDefault");
        EXPECT_TRUE(bundle->AssetId().Tags().empty());
    }
}

TEST(EocAssets, TheThemeIsShownAsTheLeagueWhateverTheInstance) {
    const TestSupport::GameResources resources; // the name is the shipped display table's
    EocTournamentThemeNameProvider themes;
    KorvaneModules::FeatureThemes::FeatureData some, other;
    // One feature has its type set and the other is left as constructed; the equal names show that
    // the argument plays no part in the result.
    other.Type = "eoc-tournament";
    EXPECT_EQ(themes.Get(some), "League");
    EXPECT_EQ(themes.Get(other), "League");
    EXPECT_EQ(themes.FeatureType(), "eoc-tournament");
    EXPECT_EQ(themes.GetTheme(), "EocTournamentDefault");
}

// ---- end-of-content mode -----------------------------------------------------------------------------

TEST(EocMode, TheLeagueShowsOnlyWhenItCanRunIsHereAndHasNotEnded) {
    struct Case {
        const char* what;
        bool active, canActivate, assets, finished, isDefault;
    };
    // The league needs an instance that is active or can be activated, its bundle, and a model
    // that is not finished. Lacking any of these gives the default mode. The fourth row shows that
    // an active instance is enough when canActivate is false, and the last that a finished model
    // overrides everything else.
    const Case cases[] = {
        {"nothing active or available", false, false, true, false, true},
        {"available, bundle not yet here", false, true, false, false, true},
        {"available with its bundle", false, true, true, false, false},
        {"active with its bundle", true, false, true, false, false},
        {"active but past its end", true, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        League league;
        league.query->active = c.active;
        league.query->canActivate = c.canActivate;
        league.assets->available = c.assets;
        league.model->finished = c.finished;
        // Both event sources are null here, so the answer has to come from the query, the assets
        // and the model alone.
        EocModeProvider mode(league.query, league.assets, nullptr, nullptr, league.model);
        EXPECT_EQ(mode.IsDefaultEocMode(), c.isDefault);
    }
}

// The mode begins as default because the bundle is absent. Its arrival changes the answer at once,
// but the first announcement waits for the sync event. Two activations then add nothing, since the
// mode is still the one last announced. Losing the chance to activate brings the default back, and
// the deactivation event makes the second announcement.
TEST(EocMode, OnlyItsEventsAnnounceAChangeAndOnlyOnce) {
    League league;
    league.query->active = false;
    league.query->canActivate = true;
    league.assets->available = false;
    auto events = std::make_shared<ActivationEvents>();
    auto sync = std::make_shared<KorvaneModules::ViewAssetBundles::AssetSyncEventListener>();
    EocModeProvider mode(league.query, league.assets, events, sync, league.model);
    int changes = 0;
    auto subscription = mode.EocModeChanged().Subscribe([&] { ++changes; });
    league.assets->available = true;
    // Asking must not count as announcing: if this call updated the remembered mode, the sync
    // below would find no difference and the count would stay at 0.
    EXPECT_FALSE(mode.IsDefaultEocMode()) << "a caller sees the change at once";
    EXPECT_EQ(changes, 0) << "announced only by an event";
    sync->NotifyAssetsSynced();
    EXPECT_EQ(changes, 1);
    events->activated.Raise();
    events->activated.Raise();
    EXPECT_EQ(changes, 1);
    league.query->canActivate = false;
    events->deactivated.Raise();
    EXPECT_EQ(changes, 2);
}

// ---- main-screen buttons -----------------------------------------------------------------------------

struct MainScreen : League {
    std::shared_ptr<Levels> levels = std::make_shared<Levels>();
    std::shared_ptr<ActivationEvents> activation = std::make_shared<ActivationEvents>();
    std::shared_ptr<LeaderboardEvents> boardEvents = std::make_shared<LeaderboardEvents>();
    std::shared_ptr<Mode> mode = std::make_shared<Mode>();
    std::shared_ptr<Starter> starter = std::make_shared<Starter>();
    std::shared_ptr<Interactions> interactions = std::make_shared<Interactions>();
    UiWidgetTests::ScopedTranslations translations;
    // Parent for whatever the controller creates; ButtonSets counts its children to catch a second
    // set.
    Engine::GameObject* screen = Engine::GameObject::Create("MainScreen");
    std::shared_ptr<EocTournamentMainViewButtonsController> controller;

    // Level 101 puts the player past the story, the usual state for these tests. The controller is
    // built but not initialized, so a test can still change the level, the layer or the query
    // before the buttons are made.
    MainScreen() {
        levels->current = 101;
        controller =
            std::make_shared<EocTournamentMainViewButtonsController>(EocTournamentMainViewButtonsServices{
                std::make_shared<EocTournamentMainViewButtonsDataGatherer>(query, progress, model), levels,
                starter, model, mainFlow, activation, boardEvents, progress, assets, mode, interactions});
    }
    // Runs before the members and the League base are destroyed, so the controller is torn down
    // while the services it was given still exist.
    ~MainScreen() { controller->Teardown(); }
    // Null until the controller has created the buttons, which it does not do for a player still
    // in the story.
    EocTournamentMainViewButtons* Buttons() { return controller->Buttons(); }
    int ButtonSets() const { return screen->transform()->childCount(); }
};

TEST(EocMainViewButtons, AStoryPlayerGetsNoneAndTheLastLevelBringsEnterWithRoundOne) {
    MainScreen main;
    main.levels->current = 100;
    // Set before the buttons exist, so that the check below proves they take their layer from the
    // parent.
    main.screen->SetLayer(5);
    main.controller->Initialize(main.screen->transform());
    EXPECT_EQ(main.Buttons(), nullptr);
    main.levels->current = 101;
    // The new level number alone goes unnoticed; this notification makes the controller build the
    // buttons on a screen that is already open.
    main.levels->changed();
    ASSERT_NE(main.Buttons(), nullptr);
    EXPECT_EQ(main.ButtonSets(), 1);
    EXPECT_EQ(main.Buttons()->enterButton->gameObject()->layer(), 5) << "drawn by the screen's camera";
    EXPECT_TRUE(Shown(main.Buttons()->enterButton));
    EXPECT_FALSE(Shown(main.Buttons()->playButton));
    // The label shows progress plus one, so a player without progress reads round 1.
    EXPECT_EQ(main.Buttons()->progressLabels[0]->text(), "Round: 1");
}

TEST(EocMainViewButtons, EnterJoinsThenPlayStartsALevelAndAFinishedLeagueHidesThem) {
    MainScreen main;
    main.controller->Initialize(main.screen->transform());
    Click(main.Buttons()->enterButton);
    // The entrance view needs frames to open before its own button can be found and pressed; the
    // six frames after that press let the join finish and the flow end.
    main.Frames(2);
    Click(main.Top<EocTournamentEntranceView>()->enterButton);
    main.Frames(6);
    EXPECT_TRUE(main.model->joined);
    EXPECT_FALSE(main.controller->IsFlowRunning());
    EXPECT_TRUE(Shown(main.Buttons()->playButton));
    EXPECT_FALSE(Shown(main.Buttons()->enterButton));

    Click(main.Buttons()->playButton);
    EXPECT_EQ(main.starter->starts, 1);
    // The count covers both the Enter and the Play press, and only one of them is logged as an
    // interaction.
    EXPECT_EQ(main.interactions->logged, 1);
    // The label follows the progress change on its own, with no new Initialize: progress 1 reads
    // round 2.
    main.progress->IncreaseProgress();
    EXPECT_EQ(main.Buttons()->progressLabels[0]->text(), "Round: 2");

    // The league ends while the screen is open: Play still asks for a level, with both hidden.
    main.model->finished = true;
    Click(main.Buttons()->playButton);
    EXPECT_EQ(main.starter->starts, 2);
    EXPECT_FALSE(Shown(main.Buttons()->playButton));
    EXPECT_FALSE(Shown(main.Buttons()->enterButton));
    // The event hides the root object that holds the buttons, not just the two buttons inside it.
    main.activation->deactivated.Raise();
    EXPECT_FALSE(main.Buttons()->gameObject()->activeSelf());
}

TEST(EocMainViewButtons, TheDefaultModeHidesThemAndTheirReturnMakesNoSecondSet) {
    MainScreen main;
    main.controller->Initialize(main.screen->transform());
    // The set is deactivated and kept, not destroyed: Buttons still returns it, and switching back
    // shows the same set, so the child count stays at 1.
    main.mode->Switch(true);
    EXPECT_FALSE(main.Buttons()->gameObject()->activeSelf());
    main.mode->Switch(false);
    EXPECT_TRUE(main.Buttons()->gameObject()->activeSelf());
    EXPECT_EQ(main.ButtonSets(), 1);
}

TEST(EocMainViewButtons, ALeagueThatMayStartShowsTheRoundWithBothButtonsHidden) {
    MainScreen main;
    // Being past the story is enough for the set to be created, but Enter and Play both stay
    // hidden while no instance is active.
    main.query->active = false;
    main.controller->Initialize(main.screen->transform());
    ASSERT_NE(main.Buttons(), nullptr);
    EXPECT_FALSE(Shown(main.Buttons()->enterButton));
    EXPECT_FALSE(Shown(main.Buttons()->playButton));
    EXPECT_EQ(main.Buttons()->progressLabels[0]->text(), "Round: 1");
}

// ---- side button -------------------------------------------------------------------------------------

struct Refresher final : KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher {
    int refreshes = 0;
    void RefreshActiveContainers() override { ++refreshes; }
};

// Keeps a balance, not a total: registering adds one and unregistering takes one away, so 0 after
// the button is destroyed means the two calls were paired.
struct Animators final : KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry {
    int registered = 0;
    void Register(
        std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimator>) override {
        ++registered;
    }
    void Unregister(
        const std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimator>&)
        override {
        --registered;
    }
};

// Begins in the state in which the button shows: past the story, joined and with the league
// running. Tests then take away the condition they are about. The factory and the tests share one
// controller, so a test can query it directly about a button the factory made.
struct SideButton : League {
    std::shared_ptr<Levels> levels = std::make_shared<Levels>();
    std::shared_ptr<LeaderboardEvents> boardEvents = std::make_shared<LeaderboardEvents>();
    std::shared_ptr<Mode> mode = std::make_shared<Mode>();
    std::shared_ptr<Refresher> refresher = std::make_shared<Refresher>();
    std::shared_ptr<Animators> animators = std::make_shared<Animators>();
    std::shared_ptr<EocTournamentSideButtonController> controller;
    std::shared_ptr<EocTournamentSideButtonFactory> factory;

    SideButton() {
        levels->current = 101;
        model->joined = true;
        controller = std::make_shared<EocTournamentSideButtonController>(
            mainFlow, refresher, std::make_shared<EocTournamentSideButtonDataGatherer>(query, model),
            boardEvents, progress);
        factory = std::make_shared<EocTournamentSideButtonFactory>(
            std::make_shared<EocTournamentSideButtonShowConditions>(query, model, assets, levels, mode),
            controller, assets, animators);
    }
    Fibers::Routine PlayAnimations() { return controller->PlayAnimations(); }
};

TEST(EocSideButton, ItShowsForAJoinedRunningLeagueOnly) {
    struct Case {
        const char* what;
        bool joined, finished, active, assets, isDefault;
        std::int32_t level;
        bool shown;
    };
    // The first row meets every condition, and each later row differs from it in a single field,
    // so a failing row points to the condition that was not respected.
    const Case cases[] = {
        {"joined and running", true, false, true, true, false, 101, true},
        {"not joined", false, false, true, true, false, 101, false},
        {"inactive", true, false, false, true, false, 101, false},
        {"no bundle", true, false, true, false, false, 101, false},
        {"in the default mode", true, false, true, true, true, 101, false},
        {"still in the story", true, false, true, true, false, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SideButton side;
        side.model->joined = c.joined;
        side.model->finished = c.finished;
        side.query->active = c.active;
        side.assets->available = c.assets;
        side.mode->isDefault = c.isDefault;
        side.levels->current = c.level;
        EXPECT_EQ(side.factory->CanBeShown(), c.shown);
        EXPECT_EQ(side.factory->Id(), "EocTournament");
    }
}

TEST(EocSideButton, TheRankLabelIsEmptyUntilThereIsARank) {
    SideButton side;
    // The factory returns a more general type; the cast gives access to the label and proves that
    // the right component was created.
    auto* button = dynamic_cast<EocTournamentSideButton*>(side.factory->CreateInstance());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(side.animators->registered, 1);
    EXPECT_EQ(button->rankLabel->text(), "");
    side.model->rank = 4;
    // The rank is stored one line earlier, but the label is rewritten in response to the
    // leaderboard update.
    side.boardEvents->updated.Raise();
    EXPECT_EQ(button->rankLabel->text(), "4");
    side.query->active = false;
    // The model still holds rank 4, so the label has to be cleared because of the inactive league
    // and not for lack of a rank.
    side.boardEvents->updated.Raise();
    EXPECT_EQ(button->rankLabel->text(), "") << "an inactive league shows no rank";
    side.factory->DestroyInstance(button);
    EXPECT_EQ(side.animators->registered, 0);
}

TEST(EocSideButton, ProgressMadeBeforeReturningHomeAnimatesOnceByItsDelta) {
    SideButton side;
    auto* button = dynamic_cast<EocTournamentSideButton*>(side.factory->CreateInstance());
    // Two steps are made before anything is played; one run of the animation covers both, after
    // which nothing is left to play.
    side.progress->IncreaseProgress();
    side.progress->IncreaseProgress();
    EXPECT_TRUE(side.controller->HasAnimationsToPlay());
    side.Start(side.PlayAnimations());
    side.Frames(60);
    EXPECT_FALSE(side.controller->HasAnimationsToPlay());

    // A reset leaves nothing to animate, and the wish is cleared all the same.
    side.progress->progress = 0;
    side.progress->progressed.Raise(1);
    side.Start(side.PlayAnimations());
    EXPECT_FALSE(side.Running());
    EXPECT_FALSE(side.controller->HasAnimationsToPlay());
    side.factory->DestroyInstance(button);
}

TEST(EocSideButton, APressOpensTheLeagueOnceAndAJoinRebuildsTheContainers) {
    SideButton side;
    side.model->joined = false;
    auto* button = dynamic_cast<EocTournamentSideButton*>(side.factory->CreateInstance());
    Click(button->button);
    // Pressed again before any frame has run, while the first press's flow is under way; the
    // second press must not open another view.
    Click(button->button);
    side.Frames(2);
    EXPECT_TRUE(side.controller->IsFlowRunning());
    ASSERT_EQ(side.presenter->showing.size(), 1U) << "one press, one league";
    // Whether the side button may show depends on having joined, so a join has to make the
    // containers evaluate their buttons again.
    side.boardEvents->joined.Raise();
    EXPECT_EQ(side.refresher->refreshes, 1);
    // The league view is still open here, so destroying the button has to stop a flow in progress.
    side.factory->DestroyInstance(button);
    EXPECT_FALSE(side.controller->IsFlowRunning()) << "the button's flow goes with it";
}

// ---- hooks -------------------------------------------------------------------------------------------

TEST(EocHooks, TheRoundTitleAndTheConsequenceWhileJoinedAndRunning) {
    struct Case {
        const char* what;
        bool joined, finished, isDefault;
        bool provides, relevant;
    };
    // The hooks ask the mode provider, while the consequence is given no mode and depends on the
    // model. The last row therefore sets both finished and isDefault, because the fake mode does
    // not follow the model.
    const Case cases[] = {
        {"joined and running", true, false, false, true, true},
        {"not joined yet", false, false, false, false, false},
        {"finished: the game is back in the default mode", true, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        League league;
        UiWidgetTests::ScopedTranslations translations;
        league.model->joined = c.joined;
        league.model->finished = c.finished;
        league.progress->progress = 4;
        auto mode = std::make_shared<Mode>();
        mode->isDefault = c.isDefault;
        EocTournamentHookConditions hooks(mode, league.assets, league.model, league.progress);
        EocTournamentConsequence consequence(league.model, league.assets);
        EXPECT_EQ(hooks.CanProvide(), c.provides);
        // Progress 4 gives round 5. The title is expected in all the cases, even those where
        // CanProvide is false, so it does not depend on that check.
        EXPECT_EQ(hooks.Title(), "Round 5");
        EXPECT_EQ(consequence.IsRelevant(), c.relevant);
        EXPECT_EQ(consequence.Identifier(), "EocTournament");
    }
}

// ---- reward tooltip ----------------------------------------------------------------------------------

struct Widgets final : Client::Rewards::IRewardWidgetFactory {
    // Returns null for ids whose serialized form starts with "Unknown", standing for items without
    // a widget, and a new widget for other ids. The amount is ignored.
    Client::Rewards::RewardWidget* GetConfiguredRewardWidget(const GI::GameItemId& id,
                                                             std::int32_t) override {
        if (GI::GameItemIdSerializer::Serialize(id).starts_with("Unknown")) return nullptr;
        return Engine::GameObject::Create("Widget")->AddComponent<Client::Rewards::RewardWidget>();
    }
};

TEST(EocTooltip, ASecondListReplacesTheFirstAndUnknownItemsAreLeftOut) {
    League league;
    auto* row = league.assets->CreateEocTournamentLeaderboardEntry();
    EocTournamentTooltip& tooltip = *row->tooltip;
    EocTournamentTooltipLifecycleController controller(std::make_shared<Widgets>());
    // Connects the tooltip to the widget factory, so it comes before the first Initialize, which
    // needs widgets.
    controller.InitializeComponent(&tooltip);
    // Set before the list is filled, since the widgets are expected to take the layer of the group
    // they are placed in.
    tooltip.layoutGroup->gameObject()->SetLayer(5);
    tooltip.Initialize(std::vector<GI::GameItemAmount>{{GI::GameItemId("Inventory", "Coin"), 10},
                                                       {GI::GameItemId("Inventory", "Hammer"), 1}});
    EXPECT_EQ(tooltip.layoutGroup->childCount(), 2);
    EXPECT_EQ(tooltip.layoutGroup->GetChild(0)->gameObject()->layer(), 5);
    // The two old widgets go, the unknown item is skipped and the coin remains, giving 1; adding
    // to the old list would give 3. No frame runs in between, so the old widgets must have left
    // the group by the time Initialize returns.
    tooltip.Initialize(std::vector<GI::GameItemAmount>{{GI::GameItemId("Unknown", "Thing"), 1},
                                                       {GI::GameItemId("Inventory", "Coin"), 20}});
    EXPECT_EQ(tooltip.layoutGroup->childCount(), 1);
    // An absent list is accepted and empties the tooltip, so the earlier coin does not linger.
    tooltip.Initialize(std::nullopt);
    EXPECT_EQ(tooltip.layoutGroup->childCount(), 0);
}

// ---- next level --------------------------------------------------------------------------------------

struct Proxy final : KorvaneModules::LevelAbstractions::ILevelProxy {
    // Counted from zero, while the human number and the asset name count from one: index 2 is
    // number 3 and "level3".
    std::int32_t index = 0;
    std::string ContentHash() const override { return ""; }
    std::int32_t Index() const override { return index; }
    std::int32_t HumanNumber() const override { return index + 1; }
    std::string LevelAssetName() const override { return "level" + std::to_string(index + 1); }
    std::string LevelType() const override { return ""; }
    std::string Difficulty() const override { return ""; }
    std::string TrackId() const override { return ""; }
    std::string DisplayName() const override { return ""; }
    bool HasTutorial() const override { return false; }
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelLocationData> LocationData() const override {
        return nullptr;
    }
    std::shared_ptr<BoardEngine::ILevelAsset> LoadLevelAsset() override { return nullptr; }
    std::int32_t GetLevelEnumValue(std::type_index) const override { return 0; }
};

struct Database final : KorvaneModules::LevelAbstractions::ILevelDatabase {
    std::string Id() const override { return "main"; }
    std::int32_t NumAvailableLevels() const override { return 3; }
    // Makes a new proxy that carries the requested index, so the test can read back which index
    // the getter asked for.
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelProxy> GetProxy(std::int32_t index) override {
        auto proxy = std::make_shared<Proxy>();
        proxy->index = index;
        return proxy;
    }
};

// The database is null until a test assigns one, which gives the case without a database.
struct DatabaseGetter final : KorvaneModules::LevelAbstractions::IMainLevelsDatabaseGetter {
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelDatabase> database;
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelDatabase> Get() override { return database; }
};

TEST(EocNextLevel, TheProxyAtTheProgressionsIndexOrNoneWithoutADatabase) {
    auto getter = std::make_shared<DatabaseGetter>();
    auto levels = std::make_shared<Levels>();
    // Built while there is no database. The same getter later finds the one that is assigned, so
    // it has to look the database up on each Get and not once at construction.
    NextLevelProxySystem system(getter, levels);
    EXPECT_EQ(system.nextLevelProxyGetter->Get(), nullptr);
    getter->database = std::make_shared<Database>();
    auto proxy = system.nextLevelProxyGetter->Get();
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->Index(), 0);
    // The progression holds a level number counted from one, so 3 leads to the proxy at index 2;
    // the getter follows the change without being told.
    levels->current = 3;
    EXPECT_EQ(system.nextLevelProxyGetter->Get()->Index(), 2);
}

} // namespace
} // namespace EocTournamentButtonsTest

} // namespace EocScreensTests
