// The glue the composition adds: the restart flow (intro, then the placement flow) as the hub's one
// restart hook, held weakly; the hub's reset of the feature's intro state; the side buttons rebuilt
// once the pot is handed out; the developer console group over its injected collaborators.

#include "liveops/battle_royale/game/BattleRoyaleClientSystem.h"

#include "base/build/DevelopmentBuild.h"
#include "base/reflection/TypeRegistry.h"
#include "core/console/ConsoleCommand.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "liveops/battle_royale/BattleRoyaleRuns.h"
#include "liveops/battle_royale/BattleRoyaleSprint.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "liveops/progression_features/ProgressionFeatureRegistry.h"
#include "liveops/progression_features/ProgressionFeatureViews.h"
#include "platform/engine/player/Player.h"
#include "tests/support/DevelopmentBuildOnly.h"

#include <gtest/gtest.h>
#include <map>

namespace PF = FeaturesCommon::ProgressionFeature;

namespace BR = KorvaneModules::BattleRoyale;

namespace BattleRoyaleClientSystemTest {
namespace {

using namespace Client::BattleRoyale;
using State = BR::BattleRoyaleProgressionState;

// Checks the wiring between the battle royale's flows, its event hub, the side buttons and the
// developer console. Small fakes replace the collaborators, and several of them write a word into
// one shared Log, so a test proves both what ran and in which order by comparing the entries.
// Routines are run by fibers on the fixture's player, which the tests step by hand. Several tests
// also drop their own pointers to show that the hub's hook and the console keep nothing alive.
struct Log {
    std::vector<std::string> entries;
    void Add(const std::string& entry) { entries.push_back(entry); }
};

// Only the state can change; the other setters do nothing. A test picks the path of a flow by
// setting it: Ready lets a placement start, InProgress leads to the main view.
struct Progression final : BR::IBattleRoyaleProgression {
    State GetProgressionState() override { return state; }
    void SetProgressionState(State value) override { state = value; }
    std::int32_t GetCurrentAttempt() override { return 1; }
    void SetCurrentAttempt(std::int32_t) override {}
    std::int32_t GetProgress() override { return 0; }
    void SetProgress(std::int32_t) override {}
    std::int32_t GetNumberOfPlayersInCurrentRun() override { return 10; }
    void SetNumberOfPlayersInCurrentRun(std::int32_t) override {}
    std::int32_t ProgressRequiredForCompletion() override { return 4; }
    State state = State::Ready;
};

// Records the calls without touching the progression, so the state is still Ready after a "start".
struct Sprint final : BR::IBattleRoyaleSprintAggregate {
    explicit Sprint(Log& log) : log_(log) {}
    void StartSprint() override { log_.Add("start"); }
    void UpdateSprint() override { log_.Add("update"); }
    void TerminateSprint() override { log_.Add("terminate"); }
    Log& log_;
};

// Leaves a mark only when a snapshot is taken, which is what lets the console test see it come
// before the sprint's update.
struct Animation final : IBattleRoyaleViewAnimationState {
    explicit Animation(Log& log) : log_(log) {}
    bool ShouldAnimate() override { return false; }
    std::optional<BattleRoyaleViewAnimationStateDTO> GetSnapshot() override { return std::nullopt; }
    void ClearSnapshot() override {}
    void TakeSnapshot() override { log_.Add("snapshot"); }
    Log& log_;
};

// One class serves as main, reward and lobby controller, because a single ShowView overrides the
// function of that signature in all three interfaces. The name it was given tells in the log which
// of them was shown.
struct Screen final : IBattleRoyaleMainViewController,
                      IBattleRoyaleRewardController,
                      IBattleRoyaleLobbyViewController {
    Screen(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    Fibers::Routine ShowView() override {
        log_.Add(name_);
        co_return;
    }
    std::string name_;
    Log& log_;
};

// Ends by itself without waiting for a button. The callback runs inside the routine and plays the
// part of the player's press.
struct Intro final : PF::IProgressionFeatureIntroViewController {
    Intro(Log& log, std::function<void()> onRun) : log_(log), onRun_(std::move(onRun)) {}
    Fibers::Routine Run() override {
        log_.Add("intro");
        // An empty callback means the intro was closed without Play.
        if (onRun_) onRun_();
        co_return;
    }
    void OnExit() override {}
    Engine::Signal<>& ViewShown() override { return shown_; }
    Engine::Signal<>& IntroButtonClicked() override { return clicked_; }
    Log& log_;
    std::function<void()> onRun_;
    Engine::Signal<> shown_, clicked_;
};

// Remembers the press of the intro's button and the ids it was asked to reset. Reset only records
// the id and leaves clicked as it is, so the test has to clear the press by hand.
struct FeaturesModel final : PF::IProgressionFeaturesModel {
    bool HasIntroViewBeenSeen(const std::string&) override { return false; }
    bool HasInfoViewBeenSeen(const std::string&) override { return false; }
    void SetIntroViewHasBeenSeen(const std::string&, bool) override {}
    void SetInfoViewHasBeenSeen(const std::string&, bool) override {}
    bool HasIntroButtonBeenClicked(const std::string&) override { return clicked; }
    void SetIntroButtonHasBeenClicked(const std::string&, bool value) override { clicked = value; }
    void Reset(const std::string& id) override { resets.push_back(id); }
    bool clicked = false;
    std::vector<std::string> resets;
};

// Whether the feature is active is a plain flag the test flips. Both signals are the same object,
// which is enough as long as nothing fires them.
struct Activator final : IBattleRoyaleActivator {
    Engine::Signal<>& FeatureActivated() override { return signal_; }
    Engine::Signal<>& FeatureDeactivated() override { return signal_; }
    bool IsActive() override { return active; }
    bool ShouldActivate() override { return false; }
    bool ShouldDeactivate() override { return false; }
    void Activate() override {}
    void Deactivate() override {}
    Engine::Signal<> signal_;
    bool active = true;
};

struct Refresher final : KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher {
    void RefreshActiveContainers() override { ++refreshes; }
    int refreshes = 0;
};

// Says at once that there is a profile, so the placement flow is never held up at that point.
struct HasProfile final : IProfileCreator {
    Fibers::Routine TryCreateProfile(std::shared_ptr<Fibers::EnumeratorResult<bool>> hasProfile) override {
        hasProfile->value = true;
        co_return;
    }
};

class BattleRoyaleClientSystemTest : public ::testing::Test {
protected:
    void SetUp() override { Fibers::FiberCtrl::AttachTo(player); }
    void TearDown() override { Fibers::FiberCtrl::Detach(); }
    // Steps a routine to its end, 20 steps at most, so that one that never finishes fails here
    // instead of hanging. The ASSERT leaves only this helper; the calling test goes on.
    void Run(Fibers::Routine routine) {
        Fibers::Fiber fiber(std::move(routine));
        for (int i = 0; i < 20 && !fiber.IsTerminated(); ++i)
            player.Step(1.0 / 60);
        ASSERT_TRUE(fiber.IsTerminated());
    }

    Engine::Player player;
    // The fakes keep a reference to this log, so it has to outlive them.
    Log log;
    std::shared_ptr<Progression> progression = std::make_shared<Progression>();
    std::shared_ptr<FeaturesModel> model = std::make_shared<FeaturesModel>();
    std::shared_ptr<BattleRoyaleEvents> hub = std::make_shared<BattleRoyaleEvents>();
};

TEST_F(BattleRoyaleClientSystemTest, TheHubRestartsWithTheIntroThenThePlacementFlowAndResetsTheIntroState) {
    auto sprint = std::make_shared<Sprint>(log);
    auto placement = std::make_shared<BattleRoyalePlacementFlow>(
        sprint, progression,
        [creator = std::make_shared<HasProfile>()](std::shared_ptr<Fibers::EnumeratorResult<bool>> box) {
            return creator->TryCreateProfile(std::move(box));
        },
        model, std::make_shared<Screen>("lobby", log));
    auto feature = std::make_shared<PF::ProgressionFeature>();
    // Play on the intro: its press is what the placement flow reads.
    feature->IntroViewController = std::make_shared<Intro>(log, [this] { model->clicked = true; });
    auto restart = std::make_shared<BattleRoyaleRestartPlacementFlow>(feature, placement);
    BattleRoyaleEventsListener listener(restart, hub, model);
    // Connects the listener to the hub; the restart and the reset below reach the flow and the
    // model through it.
    listener.Initialize();

    Run(hub->InvokeRestartPlacementFlow());
    // The intro sets clicked, the state is Ready and there is a profile, so the sprint starts and
    // then the lobby is shown.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"intro", "start", "lobby"}));

    hub->InvokeResetProgression();
    // The hub's reset carries no id; the listener supplies the feature's own.
    EXPECT_EQ(model->resets, std::vector<std::string>{"BattleRoyale"});

    // Closed without Play, or with a run not Ready: the intro only.
    log.entries.clear();
    model->clicked = false;
    feature->IntroViewController = std::make_shared<Intro>(log, nullptr);
    // The state is still Ready here, so the cleared press alone is what stops the placement flow
    // after the intro.
    Run(hub->InvokeRestartPlacementFlow());
    EXPECT_EQ(log.entries, std::vector<std::string>{"intro"});

    // The hook holds the flow weakly: once the composition lets it go, a restart does nothing.
    const std::weak_ptr<BattleRoyaleRestartPlacementFlow> weak = restart;
    restart.reset();
    // The test held the last strong pointer. If the listener or the hub kept one too, the flow
    // would still be alive here.
    EXPECT_TRUE(weak.expired());
    log.entries.clear();
    // The routine must still be valid and come to its end, even though there is no flow left to
    // run.
    Run(hub->InvokeRestartPlacementFlow());
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(BattleRoyaleClientSystemTest, ThePotHandedOutRebuildsTheSideButtons) {
    auto events = std::make_shared<BR::BattleRoyaleEvents>();
    auto refresher = std::make_shared<Refresher>();
    BattleRoyaleSideButtonRefresher sideButtons(refresher, events);
    sideButtons.Initialize();
    // Progress of the sprint alone must not rebuild the buttons; it takes the handing out of the
    // rewards.
    events->InvokeSprintUpdated();
    EXPECT_EQ(refresher->refreshes, 0);
    // An empty package is enough, because the rebuild depends on the event and not on what was
    // won.
    events->InvokeRewardsDistributed({});
    EXPECT_EQ(refresher->refreshes, 1);
}

TEST_F(BattleRoyaleClientSystemTest,
       TheConsoleGroupIsDeclaredInADevelopmentBuildOnlyAndActsOnWhatItWasGiven) {
    namespace RT = KorvaneModules::ReflectionUtilities;
    // The kind of build is passed as an argument, so both outcomes can be checked in whichever
    // build the test runs.
    for (bool development : {true, false}) {
        RT::TypeRegistry registry;
        RegisterBattleRoyaleClientCommandTypes(registry, development);
        const auto* type = registry.FindByFullName("Client.BattleRoyale.BattleRoyaleCommandHandler");
        ASSERT_EQ(type != nullptr, development);
        // Outside development the missing type is the expected result, and there are no methods to
        // look at.
        if (type == nullptr) continue;
        std::map<std::string, std::string> declared;
        for (const auto* method : type->GetMethods(RT::AllMembers))
            for (const auto& attribute : method->Attributes())
                if (const auto* command = attribute.As<KorvaneModules::RuntimeConsole::ConsoleCommand>()) {
                    EXPECT_EQ(command->commandContext, "BattleRoyale");
                    declared[command->commandName] = command->commandDescription;
                }
        // Compares the whole map, so a missing command, an extra one or a changed description
        // fails, while the order of declaration does not matter.
        EXPECT_EQ(declared, (std::map<std::string, std::string>{
                                {"OpenMainView", "Opens the floor is lava main view"},
                                {"IsActive", "Prints if the feature is active"},
                                {"AreAssetsAvailable", "Prints if the assets are available"},
                                {"StartSprint", "Starts the floor is lava sprint"},
                                {"UpdateSprint", "Updates the lava run sprint"},
                            }));
    }
    // The declarations above are checked in any build; the commands themselves are run only in a
    // development build.
    SKIP_OUTSIDE_DEVELOPMENT_BUILD();

    auto sprint = std::make_shared<Sprint>(log);
    auto animation = std::make_shared<Animation>(log);
    auto mainView = std::make_shared<Screen>("main", log);
    // The reward screen logs under its own name, so taking the wrong branch would show up as
    // "reward" in place of "main".
    auto mainFlow = std::make_shared<BattleRoyaleMainFlow>(mainView, std::make_shared<Screen>("reward", log),
                                                           progression, hub);
    auto activator = std::make_shared<Activator>();
    // The collaborators are handed to the class itself, since the commands are static functions.
    // The null in fourth place is the assets, which the AreAssetsAvailable case relies on.
    BattleRoyaleCommandHandler::InjectDependencies(mainFlow, activator, sprint, nullptr, animation);
    const struct {
        const char* name;
        std::function<void()> command;
        std::vector<std::string> effect;
    } cases[] = {
        {"StartSprint", &BattleRoyaleCommandHandler::StartSprint, {"start"}},
        {"UpdateSprint: the snapshot first",
         &BattleRoyaleCommandHandler::UpdateSprint,
         {"snapshot", "update"}},
        {"OpenMainView on a run in progress", &BattleRoyaleCommandHandler::OpenMainView, {"main"}},
        {"IsActive only logs", &BattleRoyaleCommandHandler::IsActive, {}},
        {"AreAssetsAvailable without assets", &BattleRoyaleCommandHandler::AreAssetsAvailable, {}},
    };
    // Set before the cases because OpenMainView chooses its screen by the state of the run.
    progression->state = State::InProgress;
    for (const auto& c : cases) {
        log.entries.clear();
        c.command();
        // A command cannot be waited for, so a few steps give a flow it started the time to reach
        // its screen.
        for (int i = 0; i < 5; ++i)
            player.Step(1.0 / 60);
        EXPECT_EQ(log.entries, c.effect) << c.name;
    }

    // A sprint is drawn from a running event's settings: with none running the sprint commands
    // leave it alone.
    activator->active = false;
    for (const auto& command :
         {&BattleRoyaleCommandHandler::StartSprint, &BattleRoyaleCommandHandler::UpdateSprint}) {
        log.entries.clear();
        command();
        EXPECT_TRUE(log.entries.empty());
    }
    // Active again, so that the silence checked next is due to the missing collaborators and not
    // to the missing event.
    activator->active = true;

    // The console holds nothing alive: with the collaborators gone every command does nothing.
    sprint.reset();
    mainFlow.reset();
    log.entries.clear();
    BattleRoyaleCommandHandler::StartSprint();
    BattleRoyaleCommandHandler::UpdateSprint();
    BattleRoyaleCommandHandler::OpenMainView();
    // A screen opened by a fiber might log only after a step, so one is taken before the log is
    // checked.
    player.Step(1.0 / 60);
    EXPECT_TRUE(log.entries.empty());
}

} // namespace
} // namespace BattleRoyaleClientSystemTest
