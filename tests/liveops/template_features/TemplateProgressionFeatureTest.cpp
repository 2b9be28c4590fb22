// The template progression feature over the real feature manager and the real progression
// framework: templates from the app's table behind a bundle the test switches, a presenter that
// shows at once and a recording reward giver.

#include "boot/placements/Placements.h"
#include "core/fibers/FiberEnvironment.h"
#include "liveops/feature_activation/FeatureActivators.h"
#include "liveops/feature_timers/FeatureTimers.h"
#include "liveops/progression_features/ProgressionFeatureFactories.h"
#include "liveops/progression_features/ProgressionFeatureRegistry.h"
#include "liveops/template_features/TemplateProgressionFeatureClient.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "tests/liveops/progression_features/ProgressionFeatureTestSupport.h"
#include "tests/liveops/template_features/TemplateFeatureClientTest.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace PF = FeaturesCommon::ProgressionFeature;

namespace TemplateProgressionFeatureTest {

namespace FM = KorvaneModules::FeatureManager;
namespace LA = KorvaneModules::LevelAbstractions;

using namespace FeatureManagerTesting;
using namespace TemplateFeatureTesting;
using namespace Client::TemplateProgressionFeature;
using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;
namespace PL = KorvaneModules::Placements;

// Keeps runnables in the order of registration and returns them whatever placement is asked for.
// No runnable has priority, so a test finds the feature's one at the front of the list.
struct Placements final : PL::IPlacementRunnableRegistry {
    void RegisterRunnable(std::shared_ptr<PL::IPlacementRunnable> runnable) override {
        runnables.push_back(runnable);
    }
    PL::RunnableList GetAllRunnables(const std::string&) override { return runnables; }
    PL::RunnableList GetPriorityRunnables(const std::string&) override { return {}; }
    PL::RunnableList runnables;
};

// Turns each event into a short string, so a test can compare a whole sequence with one expected
// vector and notice extra or repeated events too.
struct RecordingInteractions final : FM::Analytics::IFeatureInteractionAnalytics {
    void LogFeatureInteracted(const FM::Analytics::FeatureInteractedData& d) override {
        interacted.push_back(d.FeatureInstanceId);
    }
    // Joins instance id, type, milestone, state and iteration with colons. A missing type is
    // written as nothing and a missing iteration as -1, so "p1::0:done:0" reads as instance p1, no
    // type text, milestone 0, completed, iteration 0.
    void LogFeatureMilestoneReached(const FM::Analytics::FeatureMilestoneReachedData& d) override {
        milestones.push_back(d.FeatureInstanceId + ":" + d.MilestoneType.value_or("") + ":" +
                             std::to_string(d.Milestone) + ":" + (d.Completed ? "done" : "open") + ":" +
                             std::to_string(d.Iteration.value_or(-1)));
    }
    std::vector<std::string> interacted, milestones;
};

// Builds the list of Id and Amount tables that the instance's "EndRewards" entry holds. The ids
// are JSON values, so callers wrap their strings.
Value Rewards(const std::vector<std::pair<Value, int>>& items) {
    ArrayList list;
    for (const auto& [id, amount] : items)
        list.push_back(Hashtable{{"Id", id}, {"Amount", Value(amount)}});
    return Value(std::move(list));
}

// A test calls Wire first, because the constructor builds none of the feature's objects. Start
// then lists and activates an instance, and Press, RunPlacement and Expire move it along. Wire may
// be called again with other entries, as the unlock test does.
class TemplateProgressionFeatureTest : public FeatureManagerFixture {
protected:
    TemplateProgressionFeatureTest() {
        RegisterTemplateProgressionFeatureTemplates();
        // The environment is shared by everything that runs fibers, so it is copied before the
        // frame time is replaced and put back in the destructor. The fixed 1/60 second makes
        // animation lengths the same on every run.
        savedEnvironment = Fibers::FiberEnvironment::Current();
        Fibers::FiberEnvironment::Current().deltaTime = [] { return 1.0f / 60; };
    }
    // Teardown goes from users to what they use. Buttons return to the factory that made them
    // while it still exists, the fiber goes before the client whose flow it may be in the middle
    // of, and the client before the internals it was built on.
    ~TemplateProgressionFeatureTest() override {
        for (auto* button : buttons)
            sideButtons->Factories().front()->DestroyInstance(button);
        fiber.reset();
        client.reset();
        internal.reset();
        Fibers::FiberEnvironment::Current() = savedEnvironment;
    }

    void Wire(std::vector<FeaturesCommon::ProgressionFeature::ProgressionFeatureConfigEntry> entries = {
                  ProgressionFeatureTests::Entry(Name, true, 1)}) {
        // The fixture owns the manager, so this pointer has an empty deleter. Without it, the last
        // composer to let go would delete an object that is not its own.
        auto shared = std::shared_ptr<FM::IFeatureManager>(&Manager(), [](FM::IFeatureManager*) {});
        auto configGetter = ProgressionFeatureTests::ConfigGetterOf(std::move(entries));
        // The flags are rebuilt on each call but read from the same store, so what a test has
        // marked as seen is not tied to one flags object.
        flags = std::make_shared<PF::ProgressionFeaturesModel>(store, configGetter);
        internal = std::make_shared<PF::ProgressionFeatureFactoryInternal>(
            PF::ProgressionFeatureFactoryInternal::Services{
                shared, mainProgression, configGetter, flags, activators, sideButtons, animators, recorded,
                presenter, std::make_shared<PF::ProgressionFeatureButtonEvents>(),
                std::make_shared<PF::ProgressionFeatureInfoButtonLifecycleHandler>(),
                std::make_shared<PF::ProgressionFeaturesRegistry>(), placements, sessions,
                std::make_shared<PF::ProgressionFeatureCloudDataDistributionChecker>(
                    Manager().OnFeatureListUpdated()),
                std::make_shared<Client::FeatureTimer::FeatureTimerRegistry>(shared)});
        // The order of the composers follows their needs: the state composer takes the rewards
        // provider and persistence from the model, and the client takes the handler, the
        // progression and the rewards from both.
        model = std::make_unique<TemplateProgressionFeatureSystemComposer>(shared, interactions);
        state = std::make_unique<TemplateProgressionModelSystemComposer>(model->rewardsProvider,
                                                                         model->featurePersistence);
        // The wrapper adds the availability switch that the button test flips, over a model that
        // maps the three asset names to their templates. There is no entry for an info view.
        bundle = std::make_shared<SwitchableAssets<ITemplateProgressionFeatureAssetModel>>(
            std::make_shared<TemplateTableModel<TemplateProgressionFeatureAssetModelBase>>(
                std::map<std::string, std::string>{{MainViewAsset, MainViewTemplate},
                                                   {ButtonAsset, ButtonTemplate},
                                                   {IntroViewAsset, IntroViewTemplate}}));
        assets = std::make_shared<TemplateProgressionFeatureAssets>(bundle);
        client = std::make_unique<TemplateProgressionFeatureClientSystemComposer>(
            std::make_shared<PF::ProgressionFeatureFactory>(internal), model->featureHandler, assets,
            state->progression, state->rewards, giver, presenter, shared);
        // Kept so that tests can drive activation by hand: nothing in this fixture runs the
        // activator except explicit calls to Run and the feature's own flows.
        activator = client->Feature()->ProgressionFeatureActivator;
    }

    // A listed instance of the type that runs `seconds` more, with these end rewards.
    void ListInstance(const std::string& id, std::int64_t seconds, Value endRewards) {
        // The start lies ten seconds in the past, so the instance is already running when it is
        // listed.
        FM::Feature feature = List(id, clock->now - 10, clock->now + seconds, 2, FeatureTypeName);
        feature->MetaData->Set("EndRewards", std::move(endRewards));
        // Comes after the rewards have been set, so the cache receives an instance with complete
        // meta data.
        cache->Set(*feature);
    }
    // Lists "p1" for 600 seconds and activates it. The ASSERT returns from this helper only; a
    // failure is recorded, but the calling test goes on.
    void Start(Value endRewards = Rewards({{Value("Inventory|Coin"), 100}})) {
        ListInstance("p1", 600, std::move(endRewards));
        activator->Run();
        ASSERT_TRUE(activator->IsActive());
    }
    // Jumps well past the 600 seconds an instance gets here. It changes only the clock, so the
    // instance stays active until the activator or one of the feature's flows looks at it again.
    void Expire() { clock->now += 10'000; }

    // Finds the first view of the type among those on screen now, or null if there is none. Closed
    // views are gone from the list, so null also serves as proof that a view was hidden.
    template <class T> T* Shown() {
        for (const auto& view : presenter->showing)
            if (auto* typed = dynamic_cast<T*>(view.get())) return typed;
        return nullptr;
    }
    // Remembers the button for the destructor, which gives it back to the factory. A null result
    // is not stored, so the list holds usable buttons only.
    TemplateProgressionFeatureButton* CreateButton() {
        auto* button = dynamic_cast<TemplateProgressionFeatureButton*>(
            sideButtons->Factories().front()->CreateInstance());
        if (button) buttons.push_back(button);
        return button;
    }
    void Click(const Engine::Ref<Engine::UI::Button>& button) {
        Engine::UI::PointerEventData data;
        button->OnPointerClick(data);
    }
    // Reuses the first button if there is one, so a test can create it at a moment of its choice,
    // for example before the instance expires. The frames afterwards let the flow behind the press
    // run on to its next wait for the player.
    void Press() {
        if (buttons.empty()) ASSERT_NE(CreateButton(), nullptr);
        Click(buttons.front()->button);
        Frames();
    }
    // Needs Wire to have registered the runnable, as front() on an empty list is undefined. The
    // flow's bool result is dropped; tests look at the fiber and at what is shown instead.
    // Assigning the new fiber destroys the one before it.
    void RunPlacement() {
        auto placement =
            std::dynamic_pointer_cast<PL::IPlacementRunnableCanBreak>(placements->runnables.front());
        ASSERT_NE(placement, nullptr);
        fiber = std::make_unique<Fibers::Fiber>(
            placement->Run(std::make_shared<Fibers::EnumeratorResult<bool>>()));
        Frames();
    }
    // Marks the intro as seen, so that a press goes straight to the main view or the end flow.
    void IntroAlreadySeen() { flags->SetIntroViewHasBeenSeen(Name, true); }
    // Reads the count from the instance data held by the feature manager, not through the
    // progression object, so a test can tell that a win reached the stored state. An instance must
    // be active, because the result is dereferenced unchecked.
    std::int32_t LevelsWonInState() {
        return Manager()
            .GetActivatedFeature(model->featureHandler)
            ->GetCustomInstanceData<TemplateProgressionFeatureInstanceCustomData>()
            ->LevelsWon;
    }

    // The doubles and registries with initialisers here exist before Wire, which passes them in.
    // Those without one are empty until Wire fills them and are replaced each time it runs.
    std::shared_ptr<RecordingInteractions> interactions = std::make_shared<RecordingInteractions>();
    std::shared_ptr<ProgressionFeatureTests::FakeProgression> mainProgression =
        std::make_shared<ProgressionFeatureTests::FakeProgression>();
    std::shared_ptr<ProgressionFeatureTests::FlagsStore> store =
        std::make_shared<ProgressionFeatureTests::FlagsStore>();
    std::shared_ptr<PF::ProgressionFeaturesModel> flags;
    std::shared_ptr<KorvaneModules::FeatureActivation::FeatureActivatorRegistry> activators =
        std::make_shared<KorvaneModules::FeatureActivation::FeatureActivatorRegistry>();
    std::shared_ptr<KorvaneModules::FeatureSideButtons::FeatureSideButtonsRegistry> sideButtons =
        std::make_shared<KorvaneModules::FeatureSideButtons::FeatureSideButtonsRegistry>();
    std::shared_ptr<RecordingAnimators> animators = std::make_shared<RecordingAnimators>();
    std::shared_ptr<TestSupport::RecordingViewPresenter> presenter =
        std::make_shared<TestSupport::RecordingViewPresenter>();
    std::shared_ptr<Placements> placements = std::make_shared<Placements>();
    std::shared_ptr<LA::LevelSessionEvents> sessions = std::make_shared<LA::LevelSessionEvents>();
    std::shared_ptr<RecordingRewardGiver> giver = std::make_shared<RecordingRewardGiver>();
    std::shared_ptr<PF::ProgressionFeatureFactoryInternal> internal;
    std::unique_ptr<TemplateProgressionFeatureSystemComposer> model;
    std::unique_ptr<TemplateProgressionModelSystemComposer> state;
    std::shared_ptr<SwitchableAssets<ITemplateProgressionFeatureAssetModel>> bundle;
    std::shared_ptr<TemplateProgressionFeatureAssets> assets;
    std::unique_ptr<TemplateProgressionFeatureClientSystemComposer> client;
    std::shared_ptr<PF::IProgressionFeatureActivator> activator;
    // Plain pointers, because the buttons are destroyed through the side button factory and not by
    // this list.
    std::vector<TemplateProgressionFeatureButton*> buttons;
    // Held by the fixture so that a flow started in a helper lives on after it. A test can then
    // advance it with Frames or cut it off with reset.
    std::unique_ptr<Fibers::Fiber> fiber;
    Fibers::FiberEnvironment savedEnvironment;
};

TEST_F(TemplateProgressionFeatureTest, HandlerUpgradesBareRewardIdsAndMergesByLevelsWon) {
    Wire();
    auto handler = model->featureHandler;
    EXPECT_EQ(handler->FeatureType(), "template-progression-feature");
    EXPECT_FALSE(handler->AllowMultipleFeatureInstances());
    EXPECT_EQ(handler->MetaDataVersion(), 2);
    const auto handlers = Manager().GetAllFeatureHandlers();
    EXPECT_NE(std::find(handlers.begin(), handlers.end(), FM::FeatureHandler(handler)), handlers.end())
        << "the progression factory registers it";

    // The four entries cover the upgrade's cases in order: a bare id gets the "Inventory|" prefix,
    // an id that already has it is left alone, a missing id stays missing, and an empty id stays
    // empty instead of becoming a lone prefix.
    Hashtable v1{
        {"EndRewards", Value(ArrayList{Hashtable{{"Id", Value("Coin")}, {"Amount", Value(1)}},
                                       Hashtable{{"Id", Value("Inventory|Coin")}, {"Amount", Value(2)}},
                                       Hashtable{{"Amount", Value(3)}},
                                       Hashtable{{"Id", Value("")}, {"Amount", Value(4)}}})}};
    const auto upgraded = handler->UpgradeMetaData(v1, 1, 2);
    const ArrayList& list = *upgraded->Find("EndRewards")->AsArray();
    EXPECT_EQ(*list[0].AsObject()->Find("Id")->AsString(), "Inventory|Coin");
    EXPECT_EQ(*list[1].AsObject()->Find("Id")->AsString(), "Inventory|Coin");
    EXPECT_EQ(list[2].AsObject()->Find("Id"), nullptr) << "no id stays without one";
    EXPECT_EQ(*list[3].AsObject()->Find("Id")->AsString(), "");

    struct Case {
        int local, cloud;
        bool cloudWins;
    };
    // The cloud state wins only with strictly more levels: 5 over 3 does, while 5 against 5 keeps
    // the local one.
    for (const Case c : {Case{3, 5, true}, Case{5, 5, false}, Case{6, 2, false}}) {
        auto local = std::make_shared<TemplateProgressionFeatureInstanceCustomData>();
        local->LevelsWon = c.local;
        auto cloud = std::make_shared<TemplateProgressionFeatureInstanceCustomData>();
        cloud->LevelsWon = c.cloud;
        // Set on the cloud side alone, so the cases where local wins also show that a claimed flag
        // in the cloud does not decide the merge.
        cloud->RewardsClaimed = true;
        std::shared_ptr<TemplateProgressionFeatureInstanceCustomData> merged;
        handler->MergeFeatureInstanceStates(merged, local, cloud);
        // Shared pointers compare by address, so this checks that the merge picks one state whole
        // and does not build a mixture of the two.
        EXPECT_EQ(merged, c.cloudWins ? cloud : local) << c.local << " vs " << c.cloud;
    }
}

TEST_F(TemplateProgressionFeatureTest, TheInstanceUnlocksAtTheConfiguredLevelNumber) {
    struct Case {
        std::int32_t unlocksAt, levelIndex;
        bool active;
    };
    // Progress is a zero-based index and the configured number counts from one. With 3 configured,
    // index 1 is level 2 and still locked, while index 2 is level 3 and unlocks. Zero unlocks at
    // once, and -1 stays locked even at index 50.
    for (const Case c :
         {Case{1, 0, true}, Case{0, 0, true}, Case{3, 1, false}, Case{3, 2, true}, Case{-1, 50, false}}) {
        Wire({ProgressionFeatureTests::Entry(Name, true, c.unlocksAt)});
        mainProgression->progress = c.levelIndex;
        // The id carries both numbers, so each round has an instance of its own and cannot pick up
        // state stored by an earlier one.
        ListInstance("p-" + std::to_string(c.unlocksAt) + "-" + std::to_string(c.levelIndex), 600,
                     Rewards({{Value("Inventory|Coin"), 1}}));
        activator->Run();
        EXPECT_EQ(activator->IsActive(), c.active)
            << "unlocks at " << c.unlocksAt << ", index " << c.levelIndex;
        // Ends the round's instance and empties the provider before the next one is wired, so just
        // one instance is on offer each time.
        if (activator->IsActive()) activator->Deactivate();
        provider->available.clear();
        // Wire registers with these again on its next call, and the helpers take the front entry.
        // Fresh registries keep that entry from belonging to an earlier round.
        activators = std::make_shared<KorvaneModules::FeatureActivation::FeatureActivatorRegistry>();
        sideButtons = std::make_shared<KorvaneModules::FeatureSideButtons::FeatureSideButtonsRegistry>();
        placements = std::make_shared<Placements>();
    }
}

TEST_F(TemplateProgressionFeatureTest, MetaDataThatDoesNotDecodeLeavesTheInstanceUnstartedAndLogged) {
    Wire();
    // A plain string stands where the reward list belongs. The instance is refused at activation,
    // with its id in the log, and the side button stays hidden with it.
    ListInstance("bad", 600, Value("not a list"));
    activator->Run();
    EXPECT_FALSE(activator->IsActive());
    EXPECT_TRUE(ConsoleHas("TemplateProgressionFeature: the meta data of bad does not decode"));
    EXPECT_FALSE(sideButtons->Factories().front()->CanBeShown()) << "no button";
}

TEST_F(TemplateProgressionFeatureTest, WonLevelsFromSessionResultsRaiseTheCountShownOnTheMainView) {
    Wire();
    // This win comes before any instance is active and must not be counted later. The win, loss
    // and win after Start give the expected 2.
    sessions->InvokeFinalResult(std::make_shared<Session>(true));
    Start();
    sessions->InvokeFinalResult(std::make_shared<Session>(true));
    sessions->InvokeFinalResult(std::make_shared<Session>(false));
    sessions->InvokeFinalResult(std::make_shared<Session>(true));
    EXPECT_EQ(state->progression->LevelsWon(), 2) << "only wins while the instance runs";
    // The same count read from the stored instance, so the progression object is not just keeping
    // a number of its own.
    EXPECT_EQ(LevelsWonInState(), 2);

    IntroAlreadySeen();
    Press();
    auto* main = Shown<TemplateProgressionFeatureMainView>();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->levelsWonText->text(), "2");
    Click(main->closeButton);
    Frames();
    EXPECT_TRUE(presenter->showing.empty());
    EXPECT_TRUE(giver->flows.empty()) << "a running instance pays nothing";
    EXPECT_TRUE(activator->IsActive());

    Expire();
    // The instance has ended by the clock but has not been deactivated yet, so the end time itself
    // has to stop the counting.
    sessions->InvokeFinalResult(std::make_shared<Session>(true));
    EXPECT_EQ(state->progression->LevelsWon(), 2) << "not after the end";
}

TEST_F(TemplateProgressionFeatureTest, TheFirstPressShowsTheIntroThenTheMainViewAndLogsTheInteraction) {
    Wire();
    Start();
    Press();
    auto* intro = Shown<TemplateProgressionFeatureIntroView>();
    ASSERT_NE(intro, nullptr);
    // Checked while the intro is still open: the press alone logs the interaction, whatever the
    // player does next. Comparing the whole vector also rules out a second entry.
    EXPECT_EQ(interactions->interacted, std::vector<std::string>{"p1"});
    Click(intro->playButton);
    Frames();
    EXPECT_EQ(Shown<TemplateProgressionFeatureIntroView>(), nullptr);
    EXPECT_NE(Shown<TemplateProgressionFeatureMainView>(), nullptr);
    EXPECT_TRUE(flags->HasIntroViewBeenSeen(Name));
    // Play sets this flag as well as the seen one. Closing the intro sets only the seen flag, as
    // the placement test shows.
    EXPECT_TRUE(flags->HasIntroButtonBeenClicked(Name));
    EXPECT_EQ(assets->CreateInfoView(), nullptr) << "the feature has no info view";
}

TEST_F(TemplateProgressionFeatureTest, AfterTheEndAPressPaysTheRewardsOnceLogsTheMilestoneAndDeactivates) {
    Wire();
    Start(Rewards({{Value("Inventory|Coin"), 100}, {Value("Inventory|BoosterShuffle"), 1}}));
    IntroAlreadySeen();
    // The button is made while the instance still runs, and Press picks up this same one after the
    // end.
    ASSERT_NE(CreateButton(), nullptr);
    Expire();
    // The activator would normally end an expired instance here. It holds back because the rewards
    // have not been claimed, which leaves the button's press something to pay.
    activator->Run();
    EXPECT_TRUE(activator->IsActive()) << "not ready to end while its rewards are owed";
    // The reward flow now spans several frames, so deactivation is checked against a flow that
    // takes time and not one that ends at once.
    giver->framesPerFlow = 3;
    Press();
    Frames();
    ASSERT_EQ(giver->flows.size(), 1u);
    EXPECT_EQ(giver->flows[0]->Title(), "Template Progression Rewards");
    // An ASSERT, since the next line indexes the second reward.
    ASSERT_EQ(giver->flows[0]->Rewards().size(), 2u);
    EXPECT_EQ(giver->flows[0]->Rewards()[1].Id.SerializedId(), "Inventory|BoosterShuffle");
    EXPECT_EQ(giver->contexts[0].SourceCategory, "TemplateProgressionFeature");
    EXPECT_EQ(giver->finished, 1);
    EXPECT_EQ(interactions->milestones, std::vector<std::string>{"p1::0:done:0"});
    EXPECT_FALSE(activator->IsActive());
    EXPECT_EQ(Shown<TemplateProgressionFeatureMainView>(), nullptr) << "no main view after the end";

    // A second pass finds nothing owed and only deactivates.
    fiber = std::make_unique<Fibers::Fiber>(
        client->Client()->FeatureMainPlacementFlow(std::make_shared<Fibers::EnumeratorResult<bool>>()));
    // The flow is called directly because the instance is already inactive. The count of one
    // reward flow must not rise.
    Frames();
    EXPECT_EQ(giver->flows.size(), 1u);
}

TEST_F(TemplateProgressionFeatureTest, TheRewardsAreClaimedBeforeTheyAreGrantedSoARestartNeverPaysTwice) {
    Wire();
    Start();
    Expire();
    // Far more frames than are stepped here, so the checks below see the state in the middle of
    // the presentation.
    giver->framesPerFlow = 1000;
    fiber = std::make_unique<Fibers::Fiber>(
        client->Client()->FeatureMainPlacementFlow(std::make_shared<Fibers::EnumeratorResult<bool>>()));
    Frames();
    ASSERT_EQ(giver->flows.size(), 1u);
    EXPECT_EQ(giver->finished, 0) << "still presenting";
    // The claim is already recorded although the giver has finished nothing. If it were recorded
    // after the grant, a restart at this point would find the rewards still owed and pay them
    // again.
    EXPECT_TRUE(state->rewards->RewardsClaimed());
    EXPECT_FALSE(state->rewards->HasEndRewards());
    EXPECT_TRUE(client->Client()->ReadyToDeactivate());
    // Cut off here, the next run's activator ends the instance without paying again.
    fiber.reset();
    // With the flow gone, only the recorded claim tells the activator that nothing is owed, so it
    // ends the instance itself.
    activator->Run();
    EXPECT_FALSE(activator->IsActive());
    EXPECT_EQ(giver->flows.size(), 1u);
}

TEST_F(TemplateProgressionFeatureTest, AnInstanceWithoutRewardsEndsAsSoonAsItIsOver) {
    Wire();
    Start(Value(ArrayList{}));
    // An empty list counts as nothing owed from the start, so the end of the instance needs no
    // press or placement.
    EXPECT_FALSE(state->rewards->HasEndRewards());
    // Owing nothing is not enough to end it: before its time is up, the same call leaves the
    // instance active.
    activator->Run();
    EXPECT_TRUE(activator->IsActive()) << "running";
    Expire();
    activator->Run();
    EXPECT_FALSE(activator->IsActive());
    EXPECT_TRUE(giver->flows.empty());
}

TEST_F(TemplateProgressionFeatureTest, ThePlacementShowsTheIntroOnceAndRunsTheEndFlowOnlyAfterTheEnd) {
    Wire();
    Start();
    ASSERT_EQ(placements->runnables.size(), 1u);
    EXPECT_EQ(placements->runnables.front()->ID(), "TemplateProgressionFeature");
    RunPlacement();
    auto* intro = Shown<TemplateProgressionFeatureIntroView>();
    ASSERT_NE(intro, nullptr) << "the default behaviour shows the intro at the placement the first time";
    // Closed with the close button and not with play, so the intro counts as seen while the button
    // flag checked below stays unset.
    Click(intro->closeButton);
    Frames();
    EXPECT_TRUE(fiber->IsTerminated());
    EXPECT_TRUE(presenter->showing.empty()) << "a running instance's placement opens nothing more";
    EXPECT_FALSE(flags->HasIntroButtonBeenClicked(Name));
    // The seen flag alone keeps the intro away now. The flow must also finish by itself, since a
    // placement that kept waiting would not terminate.
    RunPlacement();
    EXPECT_TRUE(fiber->IsTerminated());
    EXPECT_TRUE(presenter->showing.empty()) << "seen once";
    Expire();
    // The same runnable now takes the end flow: it gives the rewards once and deactivates the
    // instance without any press of the button.
    RunPlacement();
    EXPECT_EQ(giver->flows.size(), 1u);
    EXPECT_FALSE(activator->IsActive());
}

TEST_F(TemplateProgressionFeatureTest, TheButtonNeedsTheBundleAndPulsesOncePerChangeOfTheCount) {
    Wire();
    Start();
    // The instance stays active while the switch is off, so the bundle alone decides whether the
    // button can be shown.
    bundle->available = false;
    EXPECT_FALSE(sideButtons->Factories().front()->CanBeShown()) << "hidden behind its bundle";
    bundle->available = true;
    EXPECT_TRUE(sideButtons->Factories().front()->CanBeShown());
    // Won before the button exists. Creating the button takes 1 as the known count, so there is no
    // change left to animate.
    sessions->InvokeFinalResult(std::make_shared<Session>(true));
    ASSERT_NE(CreateButton(), nullptr);
    auto controller = client->ButtonController();
    EXPECT_EQ(controller->LastKnownLevelsWon(), 1);
    EXPECT_FALSE(controller->HasAnimationsToPlay()) << "a button made after the change does not pulse for it";

    // Two wins while away from home: one pulse on the way back.
    sessions->InvokeFinalResult(std::make_shared<Session>(true));
    // The count goes from 1 to 3. The controller compares it with the last known count and does
    // not queue a pulse for each win, so one pulse covers both.
    sessions->InvokeFinalResult(std::make_shared<Session>(true));
    EXPECT_TRUE(controller->HasAnimationsToPlay());
    Engine::Transform* transform = buttons.front()->transform();
    const float before = transform->localScale().x;
    // Creating the fiber runs the animation up to its first wait. The new count is taken as known
    // right there, so nothing is pending even though the pulse is still playing.
    Fibers::Fiber pulse(controller->PlayAnimations());
    EXPECT_FALSE(controller->HasAnimationsToPlay());
    float largest = before;
    // At most 60 frames, one second at the fixed frame time, so a pulse that never ended would
    // fail the check below instead of hanging the test.
    for (int frame = 0; frame < 60 && !pulse.IsTerminated(); ++frame) {
        Frames(1);
        largest = std::max(largest, transform->localScale().x);
    }
    EXPECT_TRUE(pulse.IsTerminated());
    // Frames sample the curve at intervals and may miss its 1.3 peak, so the bound is a looser 1.1
    // times the size before.
    EXPECT_GT(largest, before * 1.1f);
    EXPECT_NEAR(transform->localScale().x, before, 1e-4f) << "back to its size";
}

TEST(TemplateProgressionFeatureButtonControllerTest, ThePunchGrowsToOnePointThreeAndBack) {
    using Controller = TemplateProgressionFeatureButtonController;
    // Time runs from 0 to 1 with the peak in the middle. At 0.25 and 0.75 half of the 0.3 growth
    // is reached, which gives 1.15, and both ends are exactly 1, so the button keeps no leftover
    // scale.
    const std::pair<float, float> cases[] = {{0, 1}, {0.25f, 1.15f}, {0.5f, 1.3f}, {0.75f, 1.15f}, {1, 1}};
    for (const auto& [t, factor] : cases)
        EXPECT_NEAR(Controller::PunchFactor(t), factor, 1e-5f) << t;
}

} // namespace TemplateProgressionFeatureTest
