/*
 * Drives one progression feature through its button, placement and info button flows and records
 * which views open and in what order. The fixture wires controllers, activator, model and
 * placement around fakes, and Build can wire them again with other settings while the store,
 * client, activation and analytics live on. Flows run on fibers that the tests step by hand, and
 * StepClosingViews plays the user by closing the views that appear. What has been seen is kept in
 * the shared store, so a test that needs a first time again replaces the store's state. Recorded
 * calls and counters keep adding up within a test.
 */
#include "core/analytics/ClientErrorEvent.h"
#include "core/fibers/FiberCtrl.h"
#include "liveops/feature_manager/IFeatureTypeHandler.h"
#include "liveops/progression_features/ProgressionFeatureButton.h"
#include "liveops/progression_features/ProgressionFeatureRegistry.h"
#include "liveops/progression_features/ProgressionFeatureViews.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "tests/liveops/progression_features/ProgressionFeatureTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/views/RecordingViewPresenter.h"

#include <gtest/gtest.h>

namespace ProgressionFeatureTests {

namespace FM = KorvaneModules::FeatureManager;
namespace PF = FeaturesCommon::ProgressionFeature;

namespace ProgressionFeatureFlowsTest {
namespace {

using PF::AutoShowViewBehaviour;

// Supplies the feature type "template-progression" that the intro's analytics event is later
// expected to carry. There is no metadata to upgrade, so the upgrade returns null.
class TypeHandler final : public FM::IFeatureTypeHandler {
public:
    void FeatureRemovedFromDashboard(const FM::ActivatedFeatureInstanceData&) override {}
    std::string FeatureType() const override { return "template-progression"; }
    bool AllowMultipleFeatureInstances() const override { return false; }
    std::int32_t MetaDataVersion() const override { return 1; }
    std::shared_ptr<KorvaneModules::JSON::Hashtable> UpgradeMetaData(const KorvaneModules::JSON::Hashtable&,
                                                                     std::int32_t, std::int32_t) override {
        return nullptr;
    }
};

// Puts the component on a new object without a parent and returns a raw pointer; the object lives
// until something destroys it in the engine.
template <class T> T* MakeView(const char* name) {
    auto* object = Engine::GameObject::Create(name);
    return object->AddComponent<T>();
}

// Keeps the registered animators so that a test can see creation add one and destruction take it
// away.
class AnimatorRegistry final
    : public KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry {
public:
    void Register(
        std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimator> a) override {
        animators.push_back(a);
    }
    void Unregister(
        const std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimator>& a)
        override {
        std::erase(animators, a);
    }
    std::vector<std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimator>>
        animators;
};

// One progression feature wired by hand as its factory would, with views that the test closes.
class ProgressionFeatureFlows : public ::testing::Test {
protected:
    void SetUp() override {
        // The counters rise when a view is really built, which tells a view that was skipped from
        // one that was opened and closed. A test can clear these functions to act as if the view
        // assets were missing.
        assets->createIntro = [this]() -> PF::IProgressionFeatureIntroView* {
            ++introsCreated;
            return MakeView<PF::ProgressionFeatureIntroView>("Intro");
        };
        assets->createInfo = [this]() -> PF::IProgressionFeatureInfoView* {
            ++infosCreated;
            return MakeView<PF::ProgressionFeatureInfoView>("Info");
        };
        // Every test begins with this wiring: enabled, unlocked from level 0, default view
        // behaviours. Tests that need something else call Build again.
        Build({Entry("Feat", true, 0)});
    }

    void Build(std::vector<PF::ProgressionFeatureConfigEntry> entries) {
        // These two were given references to the controller and to the intro and info controllers.
        // They go first so that neither is left attached to the old parts while those are replaced
        // below.
        flowHandler.reset();
        tracker.reset();
        configGetter = ConfigGetterOf(std::move(entries));
        model = std::make_shared<PF::ProgressionFeaturesModel>(store, configGetter);
        activator = std::make_shared<PF::ProgressionFeatureActivator>("Feat", activation, assets, progression,
                                                                      configGetter, model, client);
        // The controller outlives a rebuild, so it has to be pointed at the new activator;
        // otherwise its button would go on showing the state of the old configuration.
        controller->Init(activator);
        auto analyticsOfFeature =
            std::make_shared<PF::ProgressionFeatureAnalytics>(activation, handler, analytics);
        intro = std::make_shared<PF::ProgressionFeatureIntroViewController>(
            assets, presenter, analyticsOfFeature, buttonEvents, "Feat");
        info = std::make_shared<PF::ProgressionFeatureInfoViewController>(assets, presenter, "Feat");
        feature = std::make_shared<PF::ProgressionFeature>(
            PF::ProgressionFeature{"Feat", handler, activator, intro, info, client, assets});
        flowHandler = std::make_unique<PF::ProgressionFeatureButtonFlowHandler>(
            feature, *controller,
            std::make_shared<PF::ProgressionFeatureButtonFlowFactory>(model, configGetter, analytics));
        // Watches both view controllers and writes what was seen or clicked to the model. The
        // first-time behaviours depend on these marks.
        tracker = std::make_unique<PF::ProgressionFeatureViewsTracker>(*info, *intro, "Feat", model);
        placement = std::make_shared<PF::ProgressionFeaturePlacement>(
            "Feat", activator, intro, info, client, configGetter, model, assets, distribution);
    }
    // Both arguments are behaviours of the same type, intro first and info second, so swapping
    // them would compile without a complaint.
    static PF::ProgressionFeatureConfigEntry With(AutoShowViewBehaviour intro, AutoShowViewBehaviour info) {
        auto entry = Entry("Feat", true, 0);
        entry.IntroViewBehaviour = intro;
        entry.InfoViewBehaviour = info;
        return entry;
    }

    // Steps the fibers, closing each view that shows: the intro after pressing its button when
    // pressIntro says so. Returns the names of the views in the order they were shown.
    std::vector<std::string> StepClosingViews(Fibers::Fiber* own = nullptr, bool pressIntro = false) {
        std::vector<std::string> shown;
        // A fixed number of rounds, so a flow that never ends cannot hang the test. A flow that
        // needs more than twenty is left unfinished.
        for (int i = 0; i < 20; ++i) {
            // The caller's fiber sits in the manual bucket and is stepped here; ForceUpdate moves
            // the fibers that the button handlers started themselves.
            if (own != nullptr) own->Step();
            Fibers::FiberCtrl::ForceUpdate();
            // Loops over a copy, because closing a view changes the presenter's list while the
            // loop is still running.
            for (const auto& view : std::vector(presenter->showing)) {
                if (auto* introView = dynamic_cast<PF::ProgressionFeatureIntroView*>(view.get())) {
                    shown.push_back("intro");
                    // The press has to come before Close, since the flow reads the result of the
                    // intro once the view is gone.
                    if (pressIntro) introView->SetIntroButtonClicked();
                    introView->Close();
                } else if (auto* infoView = dynamic_cast<PF::ProgressionFeatureInfoView*>(view.get())) {
                    shown.push_back("info");
                    infoView->Close();
                }
            }
        }
        return shown;
    }
    std::vector<std::string> RunPlacement(bool pressIntro = false) {
        // Shared with the running placement, which reports through it whether later placements
        // should stop. This helper ignores the answer; the gates test makes its own to read it.
        auto breakFlow = std::make_shared<Fibers::EnumeratorResult<bool>>();
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(placement->Run(breakFlow));
        auto shown = StepClosingViews(&fiber, pressIntro);
        // Catches a placement that is still waiting after all the rounds, which an empty list of
        // views would not reveal.
        EXPECT_TRUE(fiber.IsTerminated());
        return shown;
    }
    PF::ProgressionFeatureButton* CreateButton() {
        auto* object = Engine::GameObject::Create("Button");
        auto* button = object->AddComponent<PF::ProgressionFeatureButton>();
        controller->ButtonCreated(button, "Feat");
        return button;
    }
    int RoutineRuns() const {
        // Counts over the whole test, including runs from before a second Build, because the
        // client is not replaced.
        return static_cast<int>(std::count(client->calls.begin(), client->calls.end(), "FeatureButtonFlow"));
    }

    std::shared_ptr<FakeActivation> activation = std::make_shared<FakeActivation>();
    std::shared_ptr<FakeAssets> assets = std::make_shared<FakeAssets>();
    std::shared_ptr<FakeProgression> progression = std::make_shared<FakeProgression>();
    std::shared_ptr<FakeClient> client = std::make_shared<FakeClient>();
    std::shared_ptr<FlagsStore> store = std::make_shared<FlagsStore>();
    std::shared_ptr<TypeHandler> handler = std::make_shared<TypeHandler>();
    std::shared_ptr<TestSupport::RecordingViewPresenter> presenter =
        std::make_shared<TestSupport::RecordingViewPresenter>();
    std::shared_ptr<KorvaneModules::Analytics::RecordingAnalytics> analytics =
        std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<PF::ProgressionFeatureButtonEvents> buttonEvents =
        std::make_shared<PF::ProgressionFeatureButtonEvents>();
    std::shared_ptr<PF::ProgressionFeatureButtonController> controller =
        std::make_shared<PF::ProgressionFeatureButtonController>();
    // Declared before the checker that is built from it, because members are initialised in the
    // order of their declaration.
    Engine::Signal<> featureListUpdated;
    std::shared_ptr<PF::ProgressionFeatureCloudDataDistributionChecker> distribution =
        std::make_shared<PF::ProgressionFeatureCloudDataDistributionChecker>(featureListUpdated);
    std::shared_ptr<PF::ProgressionFeatureConfigGetter> configGetter;
    std::shared_ptr<PF::ProgressionFeaturesModel> model;
    std::shared_ptr<PF::ProgressionFeatureActivator> activator;
    std::shared_ptr<PF::ProgressionFeatureIntroViewController> intro;
    std::shared_ptr<PF::ProgressionFeatureInfoViewController> info;
    std::shared_ptr<PF::ProgressionFeature> feature;
    // This and the tracker are declared after the controllers they refer to, so they are destroyed
    // before them when the fixture goes.
    std::unique_ptr<PF::ProgressionFeatureButtonFlowHandler> flowHandler;
    std::unique_ptr<PF::ProgressionFeatureViewsTracker> tracker;
    std::shared_ptr<PF::ProgressionFeaturePlacement> placement;
    int introsCreated = 0;
    int infosCreated = 0;
};

TEST_F(ProgressionFeatureFlows, PreviewButtonShowsTheUnlockLevelAndIgnoresPresses) {
    Build({Entry("Feat", true, 20, 5)});
    // Progress 7 is level 8, which lies between preview level 5 and unlock level 20.
    progression->progress = 7;
    auto* object = Engine::GameObject::Create("Button");
    auto* button = object->AddComponent<PF::ProgressionFeatureButton>();
    auto* preview = Engine::GameObject::Create("Preview", object->transform());
    auto* normal = Engine::GameObject::Create("Normal", object->transform());
    auto* label = Engine::GameObject::Create("Label", preview->transform())->AddComponent<Engine::UI::Text>();
    // The state roots and the label are set before ButtonCreated, because that call applies the
    // preview state at once.
    button->previewStateRoot = preview;
    button->normalStateRoot = normal;
    button->previewUnlockText = label;
    controller->ButtonCreated(button, "Feat");
    EXPECT_EQ(label->text(), "Unlock at level \n20");
    EXPECT_TRUE(preview->activeSelf());
    EXPECT_FALSE(normal->activeSelf());
    button->InvokeButtonPressed();
    // Gives a flow the chance to start, so that the zero below means the press was ignored and not
    // just still pending.
    Fibers::FiberCtrl::ForceUpdate();
    EXPECT_EQ(RoutineRuns(), 0);

    // A controller holds one button at a time. Handing it a button while it already has one
    // throws, even when it is the same one.
    EXPECT_THROW(controller->ButtonCreated(button, "Feat"), System::InvalidOperationException);

    // A button without its optional objects takes either state without complaint.
    auto* bare = Engine::GameObject::Create("Bare")->AddComponent<PF::ProgressionFeatureButton>();
    bare->SetPreviewState(true, 3);
    bare->SetPreviewState(false, 3);
    Engine::Object::DestroyImmediate(object);
    Engine::Object::DestroyImmediate(bare->gameObject());
}

TEST_F(ProgressionFeatureFlows, AnimationsMoveTheButtonBetweenPreviewAndNormalOnce) {
    Build({Entry("Feat", true, 3, 1)});
    // Progress 0 is level 1, which already meets the preview level of 1 but not the unlock level
    // of 3.
    progression->progress = 0;
    auto* button = CreateButton();
    EXPECT_TRUE(controller->HasAnimationsToPlay()); // previews; the last applied state was normal
    Fibers::Fiber play(controller->PlayAnimations(), Fibers::FiberBucket::Manual);
    play.StepUntilTerminated();
    EXPECT_FALSE(controller->HasAnimationsToPlay());
    // Progress 2 is level 3, the unlock level. The state to show now differs from the one last
    // applied, so there is one more animation to play, and playing it makes the two equal again.
    progression->progress = 2; // unlocked
    EXPECT_TRUE(controller->HasAnimationsToPlay());
    Fibers::Fiber again(controller->PlayAnimations(), Fibers::FiberBucket::Manual);
    again.StepUntilTerminated();
    EXPECT_FALSE(controller->HasAnimationsToPlay());
    // Releases the button without destroying the object, which is why the test can still press it
    // below and has to destroy it itself.
    controller->ButtonDestroyed();
    EXPECT_EQ(controller->ButtonInstance(), nullptr);
    // An active feature would react to a press, so the silence that follows shows that the
    // controller has stopped listening.
    activation->active = true;
    button->InvokeButtonPressed(); // no longer heard
    Fibers::FiberCtrl::ForceUpdate();
    EXPECT_EQ(RoutineRuns(), 0);
    Engine::Object::DestroyImmediate(button->gameObject());
}

TEST_F(ProgressionFeatureFlows, SideButtonShowsWhileActiveOrPreviewingWithAssetsAndClientConsent) {
    Build({Entry("Feat", true, 5, 2)});
    auto animators = std::make_shared<AnimatorRegistry>();
    assets->createButton = [] { return MakeView<PF::ProgressionFeatureButton>("Button"); };
    PF::ProgressionFeatureSideButtonFactory factory("Feat", assets, activator, controller, client, animators);
    // One combination of inputs with the expected answer in shown. The defaults describe an
    // instance that has not ended and has nothing left to claim.
    struct Case {
        bool active;
        std::int32_t progress;
        bool assetsAvailable, clientWants;
        bool ended = false, nothingToClaim = true;
        bool shown = false;
    };
    // With preview level 2 and unlock level 5, progress 0 is level 1 and hides the button,
    // progress 1 is level 2 and previews it, and progress 9 is level 10. Missing assets or a
    // refusing client hide the button even when the feature is active.
    const Case cases[] = {
        {false, 0, true, true, false, true, false}, // locked, before its preview
        {false, 1, true, true, false, true, true},  // previews
        {true, 9, true, true, false, true, true},
        {true, 9, false, true, false, true, false},
        {true, 9, true, false, false, true, false},
        {false, 1, true, false, false, true, false},
        // Over but not yet deactivated: the button stays until the activator ends the instance.
        {true, 9, true, true, true, true, true},
        {true, 9, true, true, true, false, true},
    };
    for (const Case& c : cases) {
        // Every input is written for each case, so no case depends on what the one before it left
        // behind.
        activation->active = c.active;
        activation->ended = c.ended;
        client->readyToDeactivate = c.nothingToClaim;
        progression->progress = c.progress;
        assets->available = c.assetsAvailable;
        client->showButton = c.clientWants;
        EXPECT_EQ(factory.CanBeShown(), c.shown) << c.active << " " << c.progress << " " << c.ended;
    }
    activation->ended = false;
    EXPECT_EQ(factory.Id(), "Feat");
    // Creating the button also hands it to the controller and registers its animator.
    // DestroyInstance must undo both, or the controller would refuse the next button.
    auto* instance = factory.CreateInstance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(controller->ButtonInstance(), instance);
    EXPECT_EQ(animators->animators.size(), 1u);
    factory.DestroyInstance(instance);
    EXPECT_TRUE(animators->animators.empty());
    EXPECT_EQ(controller->ButtonInstance(), nullptr);
}

TEST_F(ProgressionFeatureFlows, TwoQuickPressesStartOneFlow) {
    activation->active = true;
    // Keeps the feature's routine busy for a few frames, so the second press arrives while the
    // first flow is still going.
    client->buttonFlowFrames = 3;
    auto* button = CreateButton();
    button->InvokeButtonPressed();
    // The flow counts as running as soon as the press returns, before any fiber is stepped. That
    // is what lets it turn away a second press in the same frame.
    EXPECT_TRUE(flowHandler->IsRunning());
    button->InvokeButtonPressed();
    StepClosingViews();
    EXPECT_EQ(RoutineRuns(), 1);
    EXPECT_EQ(introsCreated, 0); // PlacementFirstTime: a press opens no intro unless the client asks
    Engine::Object::DestroyImmediate(button->gameObject());
}

TEST_F(ProgressionFeatureFlows, ButtonBehavioursOpenInfoThenIntroThenTheFeatureRoutineOnEveryPress) {
    Build({With(AutoShowViewBehaviour::FeatureButtonAlways, AutoShowViewBehaviour::FeatureButtonAlways)});
    activation->active = true;
    auto* button = CreateButton();
    for (int press = 0; press < 2; ++press) {
        button->InvokeButtonPressed();
        // Info opens before intro although both have the same behaviour, and the second press
        // repeats both because the Always setting ignores the seen marks.
        EXPECT_EQ(StepClosingViews(), (std::vector<std::string>{"info", "intro"}));
    }
    EXPECT_EQ(RoutineRuns(), 2);
    // The id of the running flow is shared by all features, so it must be empty again after a flow
    // ends or the next feature's button would be refused.
    EXPECT_TRUE(PF::ProgressionFeatureButtonFlow::RunningFlowId().empty());
    Engine::Object::DestroyImmediate(button->gameObject());

    // First-time button behaviours open their views on the first press only.
    controller = std::make_shared<PF::ProgressionFeatureButtonController>();
    Build({With(AutoShowViewBehaviour::FeatureButtonFirstTime,
                AutoShowViewBehaviour::FeatureButtonFirstTimePerFeatureInstance)});
    // The presses above marked both views as seen in the store, which survives Build. Without a
    // fresh state the next press would not count as the first.
    store->state = std::make_shared<PF::ProgressionFeaturesPersistableState>();
    button = CreateButton();
    button->InvokeButtonPressed();
    EXPECT_EQ(StepClosingViews(), (std::vector<std::string>{"info", "intro"}));
    button->InvokeButtonPressed();
    EXPECT_TRUE(StepClosingViews().empty());
    // Two runs from the first half and two from this one: the feature's routine also runs on the
    // press that opens no view.
    EXPECT_EQ(RoutineRuns(), 4);
    Engine::Object::DestroyImmediate(button->gameObject());
}

TEST_F(ProgressionFeatureFlows, PlacementFirstTimeIntroOpensOnAPressWhenTheClientAsksUnlessAlreadySeen) {
    activation->active = true;
    // The entry keeps its default intro behaviour, PlacementFirstTime. The client's wish opens the
    // intro on a press, but the seen mark left by the first press still blocks it on the second.
    client->buttonShowsIntro = true;
    auto* button = CreateButton();
    button->InvokeButtonPressed();
    EXPECT_EQ(StepClosingViews(), std::vector<std::string>{"intro"});
    button->InvokeButtonPressed();
    EXPECT_TRUE(StepClosingViews().empty());
    EXPECT_EQ(RoutineRuns(), 2);
    Engine::Object::DestroyImmediate(button->gameObject());
}

TEST_F(ProgressionFeatureFlows, ASecondFeaturesButtonFlowWhileOneRunsIsLoggedAndDropped) {
    Build({With(AutoShowViewBehaviour::FeatureButtonAlways, AutoShowViewBehaviour::Never)});
    activation->active = true;
    auto* button = CreateButton();
    button->InvokeButtonPressed(); // its intro now holds the flow open
    // One update brings the flow as far as its open intro. StepClosingViews is left out on
    // purpose, as it would close the view and let the flow finish.
    Fibers::FiberCtrl::ForceUpdate();
    ASSERT_EQ(PF::ProgressionFeatureButtonFlow::RunningFlowId(), "Feat");

    // A copy that shares the first feature's controllers and differs in its id, which is what the
    // running flow is compared by.
    auto other = std::make_shared<PF::ProgressionFeature>(*feature);
    other->FeatureId = "Other";
    auto otherConfig = ConfigGetterOf({Entry("Other", true, 0)});
    TestSupport::LogCapture log;
    auto secondFlow =
        PF::ProgressionFeatureButtonFlowFactory(model, otherConfig, analytics).CreateFlow(other);
    Fibers::Fiber second(secondFlow->Run(), Fibers::FiberBucket::Manual);
    // The second flow ends by itself instead of waiting for the first, whose intro is still open.
    second.StepUntilTerminated();
    EXPECT_EQ(
        log.Console(Engine::LogType::Error),
        std::vector<std::string>{
            "Attempting to run multiple ProgressionFeatureButtonFlows at once Current: Feat New: Other"});
    ASSERT_FALSE(analytics->events.empty());
    auto error =
        std::dynamic_pointer_cast<const KorvaneAnalytics::ClientErrorEvent>(analytics->events.back());
    ASSERT_NE(error, nullptr);
    // The reported name leaves out the two ids, which travel in Data instead, so it is the same
    // whichever features collide.
    EXPECT_EQ(error->ErrorName, "Attempting to run multiple ProgressionFeatureButtonFlows at once ");
    EXPECT_FALSE(error->StackTrace.empty());
    EXPECT_EQ(error->Data[0], "Feat");
    EXPECT_EQ(error->Data[1], "Other");

    flowHandler.reset(); // a terminated flow gives the record back
    EXPECT_TRUE(PF::ProgressionFeatureButtonFlow::RunningFlowId().empty());
    Engine::Object::DestroyImmediate(button->gameObject());
}

TEST_F(ProgressionFeatureFlows, IntroPressedLogsTheResultRaisesTheClickAfterClosingAndRefreshesTheButton) {
    activation->active = true;
    std::vector<std::string> order;
    auto refreshed =
        buttonEvents->Refresh().Subscribe([&](const std::string& id) { order.push_back("refresh " + id); });
    // Notes whether the intro is still among the showing views when the click is heard.
    // StepClosingViews presses before it closes, and the expected entry is "clicked while open",
    // followed by the button refresh for the same feature.
    auto clicked = intro->IntroButtonClicked().Subscribe(
        [&] { order.push_back(presenter->showing.empty() ? "clicked after close" : "clicked while open"); });
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    // The intro controller is itself the routine that runs, so no button or placement is involved
    // and what is recorded comes from the intro alone.
    fiber.Start(intro);
    StepClosingViews(&fiber, true);
    EXPECT_EQ(order, (std::vector<std::string>{"clicked while open", "refresh Feat"}));
    // One event for the whole visit: it carries the instance from the activation, the type from
    // the handler and whether play was pressed.
    ASSERT_EQ(analytics->events.size(), 1u);
    const auto& event = analytics->events[0];
    EXPECT_EQ(event->EventName(), "introViewResult");
    auto parameters = event->Parameters();
    ASSERT_EQ(parameters.size(), 3u);
    EXPECT_EQ(parameters[0].name, "FeatureInstanceId");
    EXPECT_EQ(parameters[0].value, KorvaneModules::JSON::Value(std::string("instance-1")));
    EXPECT_EQ(parameters[1].value, KorvaneModules::JSON::Value(std::string("template-progression")));
    EXPECT_EQ(parameters[2].name, "PlayClicked");
    EXPECT_EQ(parameters[2].value, KorvaneModules::JSON::Value(true));
    // These marks are set by the tracker that Build attached to the intro controller, not by the
    // test.
    EXPECT_TRUE(model->HasIntroViewBeenSeen("Feat"));
    EXPECT_TRUE(model->HasIntroButtonBeenClicked("Feat"));
}

TEST_F(ProgressionFeatureFlows, MissingViewsAreLoggedAndTheFlowGoesOn) {
    Build({With(AutoShowViewBehaviour::FeatureButtonAlways, AutoShowViewBehaviour::FeatureButtonAlways)});
    activation->active = true;
    // With both functions cleared there is no view to open. Each controller then logs an error and
    // ends, so the flow moves on from info to intro and to the feature's routine.
    assets->createIntro = nullptr;
    assets->createInfo = nullptr;
    TestSupport::LogCapture log;
    auto* button = CreateButton();
    button->InvokeButtonPressed();
    StepClosingViews();
    EXPECT_EQ(log.Console(Engine::LogType::Error),
              (std::vector<std::string>{
                  "ProgressionFeatureInfoViewController missing InfoView asset. Skipping view Feat",
                  "ProgressionFeatureIntroViewController missing IntroView asset. Skipping view Feat"}));
    EXPECT_EQ(RoutineRuns(), 1);
    // An intro that was not shown has no result, so no analytics event is sent for it.
    EXPECT_TRUE(analytics->events.empty());
    Engine::Object::DestroyImmediate(button->gameObject());
}

TEST_F(ProgressionFeatureFlows, PlacementViewsByBehaviour) {
    activation->active = true;
    // Defaults: the intro once per player, then straight to the feature's routine.
    EXPECT_EQ(RunPlacement(), std::vector<std::string>{"intro"});
    EXPECT_TRUE(RunPlacement().empty());
    EXPECT_EQ(std::count(client->calls.begin(), client->calls.end(), "FeatureMainPlacementFlow"), 2);
    // Reset clears what is remembered per feature instance. The default intro is remembered per
    // player, so it stays away here, while the per-instance behaviour below opens again after the
    // same call.
    model->Reset("Feat");
    EXPECT_TRUE(RunPlacement().empty());

    // Per instance: again after each activation.
    store->state = std::make_shared<PF::ProgressionFeaturesPersistableState>();
    Build({With(AutoShowViewBehaviour::PlacementFirstTimePerFeatureInstance, AutoShowViewBehaviour::Never)});
    EXPECT_EQ(RunPlacement(), std::vector<std::string>{"intro"});
    EXPECT_TRUE(RunPlacement().empty());
    model->Reset("Feat");
    EXPECT_EQ(RunPlacement(), std::vector<std::string>{"intro"});

    // The info view at placements only after an intro whose button was pressed.
    store->state = std::make_shared<PF::ProgressionFeaturesPersistableState>();
    Build({With(AutoShowViewBehaviour::Never, AutoShowViewBehaviour::PlacementAlways)});
    // The stored mark of an earlier press is not enough. With the intro set to Never, no intro is
    // pressed during this run, so info stays closed even with PlacementAlways.
    model->SetIntroButtonHasBeenClicked("Feat", true);
    EXPECT_TRUE(RunPlacement().empty());

    store->state = std::make_shared<PF::ProgressionFeaturesPersistableState>();
    Build({With(AutoShowViewBehaviour::PlacementAlways, AutoShowViewBehaviour::PlacementFirstTime)});
    // The first run closes the intro without a press, so info is held back and not yet used up.
    // The second run presses and gets both, and the third gets the intro alone because info has
    // now been seen.
    EXPECT_EQ(RunPlacement(false), std::vector<std::string>{"intro"});
    EXPECT_EQ(RunPlacement(true), (std::vector<std::string>{"intro", "info"}));
    EXPECT_EQ(RunPlacement(true), std::vector<std::string>{"intro"});
}

TEST_F(ProgressionFeatureFlows, PlacementWillRunGates) {
    EXPECT_FALSE(placement->WillRun()); // inactive
    activation->active = true;
    assets->available = false;
    EXPECT_FALSE(placement->WillRun());
    assets->available = true;
    client->placementNeedsData = true;
    EXPECT_FALSE(placement->WillRun());
    // When the client needs its cloud data, the placement waits until the feature list has been
    // updated once; the same question then gets the opposite answer.
    featureListUpdated.Raise();
    EXPECT_TRUE(placement->WillRun());
    client->deactivateEarly = true;
    // Asking is not free of side effects: when the client wants to end early, WillRun itself
    // deactivates the feature, as the next line shows.
    EXPECT_FALSE(placement->WillRun());
    EXPECT_FALSE(activation->active);
    // Run makes its own check as well, so running it for an inactive feature opens no view and
    // does not call the client.
    EXPECT_TRUE(RunPlacement().empty());
    EXPECT_TRUE(client->calls.empty());

    // The client alone decides whether the placement stops.
    client->deactivateEarly = false;
    client->breakPlacement = true;
    activation->active = true;
    // Kept by the test because the placement writes its decision here while its fiber runs. The
    // intro still opens first in this run and has to be closed for the fiber to get that far.
    auto breakFlow = std::make_shared<Fibers::EnumeratorResult<bool>>();
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(placement->Run(breakFlow));
    StepClosingViews(&fiber);
    EXPECT_TRUE(breakFlow->value);
}

TEST_F(ProgressionFeatureFlows, InfoButtonsOpenTheirFeaturesInfoViewOneAtATime) {
    PF::ProgressionFeatureInfoButtonLifecycleHandler handler;
    // Links the id to its info controller. A button finds its view by this id alone, and the
    // feature does not have to be active: the activation stays off throughout this test.
    handler.RegisterViewController(info, "Feat");
    auto* object = Engine::GameObject::Create("InfoButton");
    // The object is kept inactive until the id is set, so the button already knows its feature
    // when it is enabled.
    object->SetActive(false);
    auto* button = object->AddComponent<PF::ProgressionFeatureInfoButton>();
    button->featureId = "Feat";
    object->SetActive(true);
    auto* unknown = Engine::GameObject::Create("Unknown")->AddComponent<PF::ProgressionFeatureInfoButton>();
    // No controller is registered under this id, so its press below is ignored and adds no view.
    unknown->featureId = "Nobody";

    button->InvokePressed();
    button->InvokePressed(); // while one runs
    unknown->InvokePressed();
    EXPECT_EQ(StepClosingViews(), std::vector<std::string>{"info"});
    EXPECT_EQ(infosCreated, 1);
    EXPECT_TRUE(model->HasInfoViewBeenSeen("Feat"));

    // Switches the view off at its controller. The button is still linked and still pressed, but
    // nothing opens.
    info->SetShouldShow(false);
    button->InvokePressed();
    EXPECT_TRUE(StepClosingViews().empty());
    Engine::Object::DestroyImmediate(object);
    Engine::Object::DestroyImmediate(unknown->gameObject());
}

} // namespace
} // namespace ProgressionFeatureFlowsTest

} // namespace ProgressionFeatureTests
