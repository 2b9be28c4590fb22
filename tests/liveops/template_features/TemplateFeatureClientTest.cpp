/*
 * Takes the template feature through its whole life by way of its composers. The activator makes a
 * listed instance active, the placement or the side button starts its flow, and the flow shows the
 * intro and main views or, once the time is up, hands over the end rewards and deactivates the
 * instance. Tests move time by changing the clock and move fibers by calling Frames, so the usual
 * pattern is to act, step some frames and then look at the presenter, the reward giver or the
 * model.
 */
#include "liveops/template_features/TemplateFeatureClient.h"

#include "liveops/feature_activation/FeatureActivators.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "tests/liveops/template_features/TemplateFeatureClientTest.h"

#include <memory>
#include <string>
#include <vector>

namespace TemplateFeatureClientTest {

namespace FM = KorvaneModules::FeatureManager;
namespace LA = KorvaneModules::LevelAbstractions;

using namespace FeatureManagerTesting;
using namespace TemplateFeatureTesting;
using namespace Client::TemplateFeature;
using KorvaneModules::JSON::ArrayList;
using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

class TemplateFeatureClientTest : public FeatureManagerFixture {
protected:
    // Builds from the inside out: the model over the feature manager, the state over the model's
    // persistence, and the client over both. The order matters because each composer takes parts
    // of the ones before it.
    TemplateFeatureClientTest() {
        RegisterTemplateFeatureTemplates();
        // The deleter does nothing because the fixture owns the manager. This pointer only lends
        // it to the model, and the base fixture is destroyed after the members of this class.
        auto shared = std::shared_ptr<FM::IFeatureManager>(&Manager(), [](FM::IFeatureManager*) {});
        model = std::make_unique<TemplateFeatureSystemComposer>(shared, nullptr, nullptr);
        state = std::make_unique<TemplateFeatureModelSystemComposer>(model->rewardsProvider,
                                                                     model->featurePersistence);
        // The test keeps hold of this switch, so setting `available` later changes what the
        // already built client sees.
        bundle = std::make_shared<SwitchableAssets<ITemplateFeatureAssetModel>>(
            std::make_shared<TemplateTableModel<TemplateFeatureAssetModelBase>>(
                std::map<std::string, std::string>{{IntroViewAsset, IntroViewTemplate},
                                                   {MainViewAsset, MainViewTemplate},
                                                   {SideButtonAsset, SideButtonTemplate}}));
        assets = std::make_shared<TemplateFeatureAssets>(bundle);
        client = std::make_unique<TemplateFeatureClientSystemComposer>(
            model->featureHandler, model->activation, assets, state->progression, state->rewards,
            model->featurePersistence, giver, presenter, placements, sideButtons, animators, activators,
            sessions, refresher);
        // The client composer has registered its placement and activator while being built, so
        // both registries have a first entry by now.
        placement = std::dynamic_pointer_cast<TemplateFeaturePlacement>(placements->runnables.front());
        activator = activators->Activators().front();
    }
    // Buttons go back to the factory while the client that provides it still exists. A placement
    // that is still waiting is dropped next, and the client goes last.
    ~TemplateFeatureClientTest() override {
        for (auto* button : buttons)
            client->SideButtonFactory()->DestroyInstance(button);
        placementFiber.reset();
        client.reset();
    }

    // Collects what the client registers. The requested name is ignored, and there are no priority
    // runnables.
    struct Placements final : KorvaneModules::Placements::IPlacementRunnableRegistry {
        void RegisterRunnable(std::shared_ptr<KorvaneModules::Placements::IPlacementRunnable> r) override {
            runnables.push_back(r);
        }
        KorvaneModules::Placements::RunnableList GetAllRunnables(const std::string&) override {
            return runnables;
        }
        KorvaneModules::Placements::RunnableList GetPriorityRunnables(const std::string&) override {
            return {};
        }
        KorvaneModules::Placements::RunnableList runnables;
    };

    // An instance of the type that runs `seconds` more, its end rewards as given.
    void Start(std::int64_t seconds = 600, bool withRewards = true, const std::string& id = "t1") {
        // The instance began 10 seconds ago, so it is already running when the activator looks.
        FM::Feature feature = List(id, clock->now - 10, clock->now + seconds, 2, FeatureTypeName);
        ArrayList rewards;
        if (withRewards)
            rewards.push_back(Hashtable{{"Id", Value("Inventory|Coin")}, {"Amount", Value(100)}});
        // Without rewards the key is still present, with an empty list, so that case is about
        // nothing to give and not about missing data.
        feature->MetaData->Set("EndRewards", Value(std::move(rewards)));
        cache->Set(*feature);
        activator->Run();
        // A fatal assertion needs a function that returns void. It leaves only this helper, not
        // the calling test.
        ASSERT_TRUE(model->activation->HasActiveFeature());
    }
    // Jumps well past the default 600 seconds. Only the clock changes: the instance stays active
    // until the activator or a flow looks at it.
    void Expire() { clock->now += 10'000; }

    // Starts a new run in place of any earlier one and gives it five frames. If `ranToEnd` is
    // false, the placement is still waiting, for example on an open view; the fiber is kept so
    // that a test can click and step on.
    void RunPlacement() {
        placementFiber = std::make_unique<Fibers::Fiber>(
            placement->Run(std::make_shared<Fibers::EnumeratorResult<bool>>()));
        Frames();
        ranToEnd = placementFiber->IsTerminated();
    }
    // Finds the first view on show of the given type, or null. The presenter keeps ownership, so
    // the pointer should not be used after the view has closed.
    template <class T> T* Shown() {
        for (const auto& view : presenter->showing)
            if (auto* typed = dynamic_cast<T*>(view.get())) return typed;
        return nullptr;
    }
    TemplateFeatureSideButton* CreateButton() {
        auto* button = static_cast<TemplateFeatureSideButton*>(client->SideButtonFactory()->CreateInstance());
        // The factory returns null when the assets are not available. Only real buttons are
        // remembered, because the destructor hands each of them back.
        if (button) buttons.push_back(button);
        return button;
    }
    // Sends the press through the button's pointer handler. Whatever it starts in a fiber still
    // needs Frames to move on.
    void Click(const Engine::Ref<Engine::UI::Button>& button) {
        Engine::UI::PointerEventData data;
        button->OnPointerClick(data);
    }

    std::unique_ptr<TemplateFeatureSystemComposer> model;
    std::unique_ptr<TemplateFeatureModelSystemComposer> state;
    std::shared_ptr<SwitchableAssets<ITemplateFeatureAssetModel>> bundle;
    std::shared_ptr<TemplateFeatureAssets> assets;
    std::shared_ptr<RecordingRewardGiver> giver = std::make_shared<RecordingRewardGiver>();
    std::shared_ptr<TestSupport::RecordingViewPresenter> presenter =
        std::make_shared<TestSupport::RecordingViewPresenter>();
    std::shared_ptr<Placements> placements = std::make_shared<Placements>();
    std::shared_ptr<KorvaneModules::FeatureSideButtons::FeatureSideButtonsRegistry> sideButtons =
        std::make_shared<KorvaneModules::FeatureSideButtons::FeatureSideButtonsRegistry>();
    std::shared_ptr<RecordingAnimators> animators = std::make_shared<RecordingAnimators>();
    std::shared_ptr<KorvaneModules::FeatureActivation::FeatureActivatorRegistry> activators =
        std::make_shared<KorvaneModules::FeatureActivation::FeatureActivatorRegistry>();
    std::shared_ptr<LA::LevelSessionEvents> sessions = std::make_shared<LA::LevelSessionEvents>();
    std::shared_ptr<RecordingRefresher> refresher = std::make_shared<RecordingRefresher>();
    std::unique_ptr<TemplateFeatureClientSystemComposer> client;
    std::shared_ptr<TemplateFeaturePlacement> placement;
    std::shared_ptr<KorvaneModules::FeatureActivation::IFeatureActivator> activator;
    std::vector<TemplateFeatureSideButton*> buttons;
    std::unique_ptr<Fibers::Fiber> placementFiber;
    bool ranToEnd = false;
};

TEST_F(TemplateFeatureClientTest, ComposerRegistersActivatorPlacementAndButtonUnderTheFeaturesNames) {
    EXPECT_EQ(placement->ID(), "TemplateFeature");
    EXPECT_TRUE(placement->WillRun()) << "even with no instance";
    ASSERT_EQ(sideButtons->Factories().size(), 1u);
    EXPECT_EQ(sideButtons->Factories()[0]->Id(), "TemplateFeature");
    EXPECT_EQ(client->SideButtonFactory()->ContainerId(), "FeaturesLeft");
    EXPECT_EQ(activator->Name(), "TemplateFeatureActivator");
}

// The placement waits for as long as the intro is open. Closing it ends the run and stores that it
// was seen, so the second run has nothing to show and finishes within its frames.
TEST_F(TemplateFeatureClientTest, FirstPlacementShowsTheIntroAndClosingItMarksItSeenForGood) {
    Start();
    RunPlacement();
    auto* intro = Shown<TemplateFeatureIntroView>();
    ASSERT_NE(intro, nullptr);
    Click(intro->closeButton);
    Frames();
    EXPECT_TRUE(placementFiber->IsTerminated());
    EXPECT_TRUE(presenter->showing.empty()) << "no main view without play";
    EXPECT_TRUE(model->featurePersistence->GetIntroSeen());
    RunPlacement();
    EXPECT_TRUE(ranToEnd);
    EXPECT_TRUE(presenter->showing.empty()) << "the placement never opens the main view by itself";
}

TEST_F(TemplateFeatureClientTest, PlayOnTheIntroOpensTheMainViewWithTheLevelsWon) {
    Start();
    // Results are sent after Start, since wins count only for a running instance. Two wins and one
    // loss give the "2" expected on the main view.
    sessions->InvokeFinalResult(std::make_shared<Session>(true));
    sessions->InvokeFinalResult(std::make_shared<Session>(false));
    sessions->InvokeFinalResult(std::make_shared<Session>(true));
    RunPlacement();
    // Play closes the intro and opens the main view inside the same placement run, so the fiber
    // ends only when the main view is closed too.
    Click(Shown<TemplateFeatureIntroView>()->playButton);
    Frames();
    auto* main = Shown<TemplateFeatureMainView>();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->levelsWonText->text(), "2");
    EXPECT_EQ(Shown<TemplateFeatureIntroView>(), nullptr);
    Click(main->closeButton);
    Frames();
    EXPECT_TRUE(placementFiber->IsTerminated());
}

// A win has to fall between the start and the expiry: the one before Start and the one after
// Expire leave the count alone, which is why it stays at 1.
TEST_F(TemplateFeatureClientTest, WonLevelsCountOnlyWhileTheInstanceRunsAndBounceTheButtonOnce) {
    sessions->InvokeFinalResult(std::make_shared<Session>(true));
    Start();
    EXPECT_EQ(state->progression->LevelsWon(), 0) << "no instance when it was won";
    ASSERT_NE(CreateButton(), nullptr);
    // Creating the button is what registers its animator.
    ASSERT_EQ(animators->animators.size(), 1u);
    auto animator = animators->animators.front();
    EXPECT_FALSE(animator->HasAnimationsToPlay());
    sessions->InvokeFinalResult(std::make_shared<Session>(true));
    EXPECT_EQ(state->progression->LevelsWon(), 1);
    EXPECT_TRUE(animator->HasAnimationsToPlay());
    // Runs the animation in a fiber of its own, with 60 frames to finish in. Playing uses up the
    // pending bounce, so a second bounce needs another win.
    Fibers::Fiber bounce(animator->PlayAnimations());
    Frames(60);
    EXPECT_FALSE(animator->HasAnimationsToPlay()) << "once";
    Expire();
    sessions->InvokeFinalResult(std::make_shared<Session>(true));
    EXPECT_EQ(state->progression->LevelsWon(), 1) << "not after expiry";
}

TEST_F(TemplateFeatureClientTest, TheButtonNeedsTheBundleAndTwoQuickPressesStartOneMainFlow) {
    Start();
    // Without the bundle the factory gives no button at all, and once it is back the same factory
    // works again.
    bundle->available = false;
    EXPECT_EQ(CreateButton(), nullptr);
    bundle->available = true;
    EXPECT_TRUE(client->SideButtonFactory()->CanBeShown());
    TemplateFeatureSideButton* button = CreateButton();
    ASSERT_NE(button, nullptr);
    Click(button->button);
    // The second press comes before a frame has been stepped, so the first has to mark the flow as
    // running straight away. Otherwise two intros would be counted below.
    Click(button->button);
    Frames();
    int intros = 0;
    for (const auto& view : presenter->showing)
        intros += dynamic_cast<TemplateFeatureIntroView*>(view.get()) != nullptr;
    EXPECT_EQ(intros, 1);
    // The flow is still waiting on the open intro, so it counts as running.
    EXPECT_TRUE(client->SideButtonFactory()->IsMainFlowRunning());
    Expire();
    EXPECT_FALSE(client->SideButtonFactory()->CanBeShown());
}

TEST_F(TemplateFeatureClientTest, PressingTheButtonOfAnExpiredInstancePaysClaimsAndEnds) {
    Start();
    TemplateFeatureSideButton* button = CreateButton();
    Expire();
    // On an expired instance the button pays out instead of opening a view. The giver takes no
    // frames by default, so giving, claiming and deactivating fit into the five frames that
    // follow.
    Click(button->button);
    Frames();
    ASSERT_EQ(giver->flows.size(), 1u);
    EXPECT_EQ(giver->flows[0]->Title(), "Template Feature Rewards");
    EXPECT_TRUE(giver->flows[0]->ShouldDarkenBackground());
    EXPECT_TRUE(giver->flows[0]->RequireClick());
    ASSERT_EQ(giver->flows[0]->Rewards().size(), 1u);
    EXPECT_EQ(giver->flows[0]->Rewards()[0].Amount, 100);
    EXPECT_EQ(giver->contexts[0].SourceCategory, "TemplateFeature");
    EXPECT_EQ(giver->contexts[0].Location, "");
    EXPECT_FALSE(model->activation->HasActiveFeature());
}

TEST_F(TemplateFeatureClientTest, ACutOffPresentationHasAlreadyClaimedSoARestartNeverPaysTwice) {
    Start();
    Expire();
    // A flow of 1000 frames is still under way after the five that RunPlacement steps, so the
    // termination below lands in the middle of the presentation.
    giver->framesPerFlow = 1000;
    RunPlacement();
    ASSERT_EQ(giver->flows.size(), 1u);
    placementFiber->Terminate();
    // Rewards are marked as claimed before they are presented, and the instance is deactivated
    // after. A cut in between therefore leaves a claimed instance that is still active.
    EXPECT_TRUE(state->rewards->HaveRewardsBeenClaimed());
    EXPECT_TRUE(model->activation->HasActiveFeature());
    // Stands for the next start of the app: the expired instance owes nothing any more, so the
    // activator ends it without a second reward flow.
    activator->Run();
    EXPECT_FALSE(model->activation->HasActiveFeature()) << "nothing owed: the next activator run ends it";
    EXPECT_EQ(giver->flows.size(), 1u);
}

// An expired instance is kept when it has rewards that are not yet claimed, so that a placement or
// the button can still pay them. With no rewards, or with claimed ones, the activator ends it.
TEST_F(TemplateFeatureClientTest, ActivatorKeepsAnExpiredInstanceOnlyWhileItsRewardsAreOwed) {
    struct Case {
        const char* name;
        bool bundle, rewards, claimed, activeAfter;
    };
    const Case cases[] = {
        {"owed rewards keep it", true, true, false, true},
        {"claimed rewards let it go", true, true, true, false},
        {"no rewards let it go", true, false, false, false},
        {"no bundle: nothing happens", false, false, false, true},
    };
    for (const Case& c : cases) {
        Start(600, c.rewards, c.name);
        if (c.claimed) state->rewards->ClaimRewards();
        Expire();
        // The bundle is switched off only after Start, because the activator does nothing without
        // it and Start needs it to activate the instance.
        bundle->available = c.bundle;
        activator->Run();
        EXPECT_EQ(model->activation->HasActiveFeature(), c.activeAfter) << c.name;
        // Undoes the case before the next one: the assets come back, an instance that was kept is
        // ended, the listed features are cleared and the clock returns by the amount that Expire
        // added.
        bundle->available = true;
        model->activation->DeactivateFeature();
        FeatureManagerFixture::provider->available.clear();
        clock->now -= 10'000;
    }
}

// With nothing to pay, the placement ends the instance by itself and never calls the reward giver.
TEST_F(TemplateFeatureClientTest, AnExpiredInstanceWithoutRewardsEndsAtThePlacementWithNoPresentation) {
    Start(600, false);
    Expire();
    RunPlacement();
    EXPECT_TRUE(ranToEnd);
    EXPECT_TRUE(giver->flows.empty());
    EXPECT_FALSE(model->activation->HasActiveFeature());
}

TEST_F(TemplateFeatureClientTest, AButtonLeftAfterItsInstanceEndedWarnsRefreshesAndShowsNothing) {
    Start();
    TemplateFeatureSideButton* button = CreateButton();
    // Ends the instance behind the button's back, which leaves a button on screen with nothing to
    // open.
    model->activation->DeactivateFeature();
    // Drops earlier output, so the warning found below must come from the press.
    console.clear();
    Click(button->button);
    Frames();
    EXPECT_TRUE(ConsoleHas("the main flow started without an active instance"));
    EXPECT_EQ(refresher->refreshes, 1);
    EXPECT_TRUE(presenter->showing.empty());
    // The running mark is cleared on this early way out as well, so the button is not left
    // blocked.
    EXPECT_FALSE(client->SideButtonFactory()->IsMainFlowRunning());
}

TEST_F(TemplateFeatureClientTest, WithoutTheBundleThePlacementFinishesAtOnce) {
    Start();
    bundle->available = false;
    RunPlacement();
    EXPECT_TRUE(ranToEnd);
    EXPECT_TRUE(presenter->showing.empty());
    // The intro was never shown, so it must not be stored as seen; it can still appear once the
    // assets are there.
    EXPECT_FALSE(model->featurePersistence->GetIntroSeen());
}

} // namespace TemplateFeatureClientTest

namespace TemplateFeatureClientTest {

TEST_F(TemplateFeatureClientTest, MetaDataThatDoesNotDecodeLeavesTheInstanceWithoutAButton) {
    FM::Feature feature = List("bad", clock->now - 10, clock->now + 600, 2, FeatureTypeName);
    // A string stands where a list of rewards belongs, so decoding fails. The activator then logs
    // the instance's id and leaves it inactive, which also keeps the side button away.
    feature->MetaData->Set("EndRewards", Value(std::string("fifty coins")));
    cache->Set(*feature);
    // Runs the activator directly, since Start would assert that the instance became active.
    activator->Run();
    EXPECT_FALSE(client->SideButtonFactory()->CanBeShown()) << "no button";
    EXPECT_FALSE(model->activation->HasActiveFeature());
    EXPECT_TRUE(ConsoleHas("TemplateFeature: the meta data of bad does not decode; it is not activated"));
}

} // namespace TemplateFeatureClientTest
