/*
 * Runs tutorial steps frame by frame against a small fake map view and checks what the player
 * would see and be able to touch. Each step test sets a build callback, then calls Start, which
 * runs the controller's routine in a hand-stepped fiber; the registered template calls the
 * callback when the overlay content is created. Frames then advances the world and the fiber
 * together, and the test reads the overlay, the view's controls and the fiber's state. A step is
 * over when its fiber has terminated, which comes after the fade-out, so the tests leave extra
 * frames for it. The press-and-hold and timeout tests run their conditions directly, without an
 * overlay.
 */
#include "story/view_tutorials/TutorialStepContent.h"

#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/render/HighlightsRenderFeature.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "story/view_tutorials/TutorialStepElements.h"
#include "tests/story/view_tutorials/ViewTutorialsTestSupport.h"

#include <gtest/gtest.h>

namespace VT = KorvaneModules::ViewTutorials;

namespace {

using namespace ViewTutorialsTestSupport;
using Engine::UI::RectTransform;
// Seconds per step of the world. The tests treat 36 frames as 0.6 s, which makes 60 frames one
// second.
constexpr float Frame = StoryTestSupport::Frame;

// A condition the test ends by hand.
class Manual final : public Engine::Component, public VT::ITutorialCompleteStep {
public:
    // Looks at done once per resume, so setting the flag takes effect when the fiber is next
    // stepped. The finished count goes up just when the loop itself sees the flag; a routine that
    // is stopped from outside leaves it at 0.
    Fibers::Routine WaitForCompleteStepCondition(std::shared_ptr<VT::ITutorialViewQuery>) override {
        ++started;
        while (!done)
            co_yield nullptr;
        ++finished;
    }
    bool done = false;
    int started = 0, finished = 0;
};

RectTransform* Child(Engine::GameObject* parent, const std::string& name, Engine::Vector2 size,
                     Engine::Vector2 position = {0, 0}) {
    auto* go = Engine::GameObject::Create(name, parent->transform());
    auto* rect = RectTransform::Of(go);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

// A map view with two buttons and a scroll view on a 400 × 800 screen; the step content the
// test builds is registered as "TestStepContent".
class StepContentFixture : public ::testing::Test {
protected:
    StepContentFixture() {
        // The callback is looked up when the template is instantiated, not when it is registered.
        // A test can therefore set build after the fixture is constructed, or change it between
        // steps, as long as that happens before Start.
        Engine::ObjectTemplates::Register("TestStepContent", [this](Engine::GameObject& root) {
            RectTransform::Of(&root);
            auto* content = root.AddComponent<VT::TutorialStepContent>();
            if (build) build(root, *content);
        });
        Engine::Screen::SetResolution(400, 800);
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
        canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::UI::Canvas>();
        auto* viewRect = Child(canvas->gameObject(), "MapView", {400, 800});
        view = viewRect->gameObject()->AddComponent<TestView>();
        play = MakeButton("Play", {0, 0});
        // Positions are offsets from the view's centre, which is screen point (200, 400). Shop
        // therefore sits at (200, 700) and Play at (200, 400), the points the touch tests use.
        shop = MakeButton("Shop", {0, 300});
        scroll = Child(view->gameObject(), "List", {400, 100}, {0, -300})
                     ->gameObject()
                     ->AddComponent<Engine::UI::ScrollRect>();
        canvas->UpdateRoot();
        // The query and its listener are members, so they exist before this constructor body runs
        // and are already attached to the presenter when the view is shown.
        presenter->Show(view);
    }
    // The render toggle is static and outlives the fixture, so it is put back for the next test.
    ~StepContentFixture() override { Engine::HighlightsRenderFeature::SetRuntimeToggle(true); }

    Engine::UI::Button* MakeButton(const std::string& name, Engine::Vector2 at) {
        auto* rect = Child(view->gameObject(), name, {100, 100}, at);
        rect->gameObject()->AddComponent<Engine::UI::Image>();
        return rect->gameObject()->AddComponent<Engine::UI::Button>();
    }
    VT::TutorialStep Step() const {
        VT::TutorialStep made;
        made.stepName = "s";
        made.viewName = "MapView";
        // Must match the name registered in the constructor, or the step would not load the test's
        // content.
        made.tutorialStepContentName = "TestStepContent";
        return made;
    }
    // The world moves first, so the fiber sees the new time and input of the same frame.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.player.Step(Frame);
            fiber->Step();
        }
    }
    void Start() {
        step = Step();
        fiber = std::make_unique<Fibers::Fiber>(controller->Run(step), Fibers::FiberBucket::Manual);
        // The first step runs at once, so tests can inspect the overlay right after Start without
        // advancing a frame.
        fiber->Step();
    }
    Engine::GameObject* Overlay() const { return overlay->OverlayInstance(); }
    // Searches inactive objects too, because several tests look up objects that a behaviour has
    // switched off. It needs an existing overlay, whereas InContent returns null without one.
    Engine::GameObject* Named(const std::string& name) const {
        for (auto* t : Overlay()->GetComponentsInChildren<Engine::Transform>(true))
            if (t->gameObject()->name() == name) return t->gameObject();
        return nullptr;
    }
    template <class T> T* InContent() const {
        return Overlay() ? Overlay()->GetComponentInChildren<T>(true) : nullptr;
    }

    StoryTestSupport::StoryWorld world;
    std::shared_ptr<TestPresenter> presenter = std::make_shared<TestPresenter>();
    std::shared_ptr<VT::TutorialViewQuery> query = std::make_shared<VT::TutorialViewQuery>(
        std::make_shared<VT::ViewTutorialsViewStackEventsListener>(presenter));
    std::shared_ptr<VT::TutorialStepContentOverlay> overlay =
        std::make_shared<VT::TutorialStepContentOverlay>();
    std::shared_ptr<VT::TutorialStepContentController> controller =
        std::make_shared<VT::TutorialStepContentController>(
            query, std::make_shared<VT::TutorialStepContentLoaderFactory>(overlay),
            std::make_shared<VT::TutorialDataProviderRegistry>());
    std::function<void(Engine::GameObject&, VT::TutorialStepContent&)> build;
    Engine::UI::Canvas* canvas = nullptr;
    TestView* view = nullptr;
    Engine::UI::Button* play = nullptr;
    Engine::UI::Button* shop = nullptr;
    Engine::UI::ScrollRect* scroll = nullptr;
    VT::TutorialStep step;
    // Declared last, so it is destroyed first, while the world, controller and step its routine
    // works with are still alive.
    std::unique_ptr<Fibers::Fiber> fiber;
};

TEST_F(StepContentFixture, TheOverlayFadesInOverTheViewAndTakesItsControlsUntilItHasFadedOut) {
    // Shop is off before the step starts, so the end of the test can tell restoring the earlier
    // state apart from simply enabling everything.
    shop->SetEnabled(false);
    build = [](Engine::GameObject& root, VT::TutorialStepContent&) { root.AddComponent<Manual>(); };
    // Starts switched off so that both changes are visible: the overlay turns it on and its
    // removal brings back the earlier value.
    Engine::HighlightsRenderFeature::SetRuntimeToggle(false);
    Start();
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Overlay()->transform()->parent(), view->gameObject()->transform());
    EXPECT_EQ(Overlay()->GetComponent<Engine::UI::Canvas>()->sortingOrder(), 10000);
    EXPECT_TRUE(Engine::HighlightsRenderFeature::RuntimeToggle());
    EXPECT_FALSE(play->enabled());
    EXPECT_FALSE(scroll->enabled());
    auto* group = Overlay()->GetComponent<Engine::UI::CanvasGroup>();
    // 6 frames are 0.1 s, halfway through the 0.2 s fade. The 8 after them bring it to about 0.23
    // s, past the end.
    Frames(6);
    EXPECT_LT(group->alpha(), 1.0f);
    Frames(8);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f) << "the fade-in's end after 0.2 s";

    InContent<Manual>()->done = true;
    Frames(2);
    ASSERT_NE(Overlay(), nullptr) << "fading out";
    // The alpha is read before each frame, so once the overlay is gone this holds the value from
    // its last frame. Expecting 0 there proves the fade-out ran to its end before the overlay was
    // removed.
    float last = 1;
    while (Overlay() != nullptr) {
        last = Overlay()->GetComponent<Engine::UI::CanvasGroup>()->alpha();
        Frames(1);
    }
    EXPECT_FLOAT_EQ(last, 0.0f);
    EXPECT_TRUE(fiber->IsTerminated());
    EXPECT_FALSE(Engine::HighlightsRenderFeature::RuntimeToggle());
    EXPECT_TRUE(play->enabled()) << "what the step switched off comes back";
    EXPECT_TRUE(scroll->enabled());
    EXPECT_FALSE(shop->enabled()) << "what was off before the step stays off";
}

TEST_F(StepContentFixture, DestroyingWithoutAnOverlayEndsAtOnceAndLeavesTheRenderPassAlone) {
    Engine::HighlightsRenderFeature::SetRuntimeToggle(true);
    Fibers::Fiber destroy(overlay->DestroyOverlay(), Fibers::FiberBucket::Manual);
    // A false result from Step means the routine has ended, here on its very first step.
    EXPECT_FALSE(destroy.Step());
    EXPECT_TRUE(Engine::HighlightsRenderFeature::RuntimeToggle());
}

TEST_F(StepContentFixture, AnyEndsAfterTheFirstConditionAndAllAfterTheLast) {
    for (auto type : {VT::RequiredCompletedConditions::Any, VT::RequiredCompletedConditions::All}) {
        build = [type](Engine::GameObject& root, VT::TutorialStepContent& content) {
            content.conditionType = type;
            root.AddComponent<Manual>();
            root.AddComponent<Manual>();
            // A condition on a child is an element, not the step's rule.
            Engine::GameObject::Create("Child", root.transform())->AddComponent<Manual>();
        };
        Start();
        auto conditions = Overlay()->GetComponentsInChildren<Manual>(true);
        ASSERT_EQ(conditions.size(), 3u);
        // The search lists the root's components before the child's, so 0 and 1 are the step's own
        // conditions and 2 is the child's. Finishing 1 first also shows that the order of
        // completion does not matter.
        conditions[1]->done = true;
        Frames(3);
        if (type == VT::RequiredCompletedConditions::Any) {
            ASSERT_NE(Overlay(), nullptr) << "fading out";
            // The overlay is still fading, so the object exists, but its routine is no longer
            // resumed. Setting the flag now must leave the finished count at 0.
            conditions[0]->done = true;
            Frames(1);
            EXPECT_EQ(conditions[0]->finished, 0) << "the other condition was stopped with the step";
            Frames(30);
            EXPECT_TRUE(fiber->IsTerminated()) << "Any: one finished condition ends the step";
            continue;
        }
        EXPECT_FALSE(fiber->IsTerminated()) << "All: the other one still runs";
        conditions[0]->done = true;
        Frames(30);
        EXPECT_TRUE(fiber->IsTerminated()) << static_cast<int>(type);
    }
}

TEST_F(StepContentFixture, AClickOnTheElementsButtonEndsTheStepThroughTheOverlay) {
    // Off at the start, so that the condition has to enable the button itself. Unlike a control
    // the overlay merely switched off, it is not returned to its earlier state at the end.
    shop->SetEnabled(false);
    build = [](Engine::GameObject& root, VT::TutorialStepContent&) {
        root.AddComponent<VT::TutorialCompleteStepOnElement>()->triggerStepCompleteViewElementPath = {"Shop",
                                                                                                      false};
    };
    Start();
    // 15 frames are 0.25 s, enough for the 0.2 s fade-in to be over before touches are tested.
    Frames(15);
    EXPECT_TRUE(shop->enabled()) << "the condition enables its button";
    auto* blocker = Overlay()->GetComponent<VT::TutorialRaycastBlocker>();
    ASSERT_EQ(blocker->AllowedTargetCount(), 1u);
    // The canvas is brought up to date before raycasting, since the overlay was added after the
    // fixture's own update.
    canvas->UpdateRoot();
    const auto shopHits = Engine::UI::EventSystem::RaycastAll({200, 700});
    ASSERT_FALSE(shopHits.empty());
    EXPECT_EQ(shopHits.front().gameObject, shop->gameObject()) << "a touch on the allowed button reaches it";
    const auto playHits = Engine::UI::EventSystem::RaycastAll({200, 400});
    ASSERT_FALSE(playHits.empty());
    EXPECT_NE(playHits.front().gameObject, play->gameObject()) << "anywhere else the overlay takes the touch";

    // The tap goes through the input queue and the raycast, so this also proves that the overlay
    // lets it reach the button.
    Engine::Input::QueueTap({200, 700});
    Frames(3);
    Frames(20);
    EXPECT_TRUE(fiber->IsTerminated());
    EXPECT_TRUE(shop->enabled()) << "enabled by the condition, it stays enabled";
}

// A step pointing at a button that takes no tap (a level button with no level left) would hold the
// screen for good: it ends once the button has refused for a while, not while it is off a moment.
TEST_F(StepContentFixture, AClickConditionWhoseButtonsRefuseTapsForGoodEnds) {
    build = [](Engine::GameObject& root, VT::TutorialStepContent&) {
        root.AddComponent<VT::TutorialCompleteStepOnElement>()->triggerStepCompleteViewElementPath = {"Shop",
                                                                                                      false};
    };
    // Half of the refusal limit, in frames. The first refusal lasts 0.5 of the limit, then the
    // button accepts taps for 1.5 limits and the step must go on. The second refusal lasts 1.5
    // limits, which leaves half a limit for the fade-out.
    const int aFewFrames =
        static_cast<int>(VT::TutorialElementButtonsStep::kRefusedTargetSeconds / Frame / 2);
    shop->SetInteractable(false);
    Start();
    Frames(aFewFrames);
    shop->SetInteractable(true);
    Frames(3 * aFewFrames);
    EXPECT_FALSE(fiber->IsTerminated()) << "off for a moment, the button still ends the step";
    shop->SetInteractable(false);
    Frames(3 * aFewFrames);
    EXPECT_TRUE(fiber->IsTerminated()) << "a step waits for a tap its button refuses";
}

TEST_F(StepContentFixture, ADeactivatedAllowedTargetNoLongerLetsTouchesThrough) {
    build = [](Engine::GameObject& root, VT::TutorialStepContent&) {
        root.AddComponent<VT::TutorialElementEnableButtons>()->enableButtonsViewElementPath = {"Play", false};
        root.AddComponent<Manual>();
    };
    Start();
    canvas->UpdateRoot();
    // Play is at the view's centre and would be covered by the overlay; it comes first here
    // because the enabling element lists it as allowed.
    EXPECT_EQ(Engine::UI::EventSystem::RaycastAll({200, 400}).front().gameObject, play->gameObject());
    play->gameObject()->SetActive(false);
    canvas->UpdateRoot();
    const auto hits = Engine::UI::EventSystem::RaycastAll({200, 400});
    ASSERT_FALSE(hits.empty());
    // The touch must land on the overlay or something inside it. An allowed target that is
    // inactive must not leave a hole through to the view below.
    EXPECT_TRUE(hits.front().gameObject->transform()->IsChildOf(Overlay()->transform()));
}

TEST_F(StepContentFixture, ClickConditionsWaitForALateElementAndPassOverMissingOnes) {
    // An element that exists but offers no usable button is passed over and the step ends by
    // itself. An element that does not exist yet is waited for and bound once it appears.
    struct Case {
        const char* name;
        std::function<void()> before;
        const char* path;
        std::function<void()> after;
        bool endsWithoutClick;
    };
    // Lives outside the case list because one case's callback creates the object and the loop
    // below uses it for the click.
    Engine::GameObject* late = nullptr;
    const std::vector<Case> cases = {
        {"switched off", [&] { shop->gameObject()->SetActive(false); }, "Shop", nullptr, true},
        {"no button there",
         [&] {
             Child(view->gameObject(), "Label", {10, 10});
         },
         "Label",
         [] {
             // The tap is far from the label, which covers about 195 to 205 by 395 to 405 on the
             // screen.
             Engine::Input::QueueTap({5, 5});
         },
         true},
        {"appears later", nullptr, "Later",
         [&] {
             late = Child(view->gameObject(), "Later", {100, 100}, {0, 300})->gameObject();
             late->AddComponent<Engine::UI::Image>();
             late->AddComponent<Engine::UI::Button>();
         },
         false},
    };
    for (const auto& c : cases) {
        if (c.before) c.before();
        // Capturing the case by reference is fine here, since the callback is called during Start,
        // within the same pass of the loop.
        build = [&c](Engine::GameObject& root, VT::TutorialStepContent&) {
            root.AddComponent<VT::TutorialCompleteStepOnElement>()->triggerStepCompleteViewElementPath = {
                c.path, false};
        };
        Start();
        Frames(3);
        if (c.after) c.after();
        // About 0.67 s, enough for a step that ends by itself to fade out as well.
        Frames(40);
        EXPECT_EQ(fiber->IsTerminated(), c.endsWithoutClick) << c.name;
        if (!c.endsWithoutClick) {
            auto* condition = InContent<VT::TutorialCompleteStepOnElement>();
            ASSERT_NE(condition, nullptr);
            EXPECT_EQ(condition->Buttons().size(), 1u) << "bound once the element exists";
            // Invokes the click directly, without input or raycast: this test is about the
            // binding, not about touches getting through.
            late->GetComponent<Engine::UI::Button>()->onClick().Invoke();
            Frames(20);
            EXPECT_TRUE(fiber->IsTerminated()) << c.name;
        }
        // Undoes the first case's change so that the later cases start with an active Shop.
        shop->gameObject()->SetActive(true);
    }
}

TEST_F(StepContentFixture, PressAndHoldCountsOneHoldInOneGo) {
    auto* hold = Engine::GameObject::Create("Hold")->AddComponent<VT::TutorialCompleteOnPressAndHold>();
    Fibers::Fiber wait(hold->WaitForCompleteStepCondition(query), Fibers::FiberBucket::Manual);
    // Returns false once the routine has ended and stops stepping at that point, so a finished
    // routine is not resumed.
    auto frames = [&](int n) {
        bool running = true;
        for (int i = 0; i < n && running; ++i) {
            world.player.Step(Frame);
            running = wait.Step();
        }
        return running;
    };
    // Starts the routine before the touch goes down, so the whole hold falls within the wait.
    wait.Step();
    Engine::Input::QueueTouchDown(0, {1, 1});
    EXPECT_TRUE(frames(36)) << "0.6 s";
    Engine::Input::QueueTouchUp(0, {1, 1});
    EXPECT_TRUE(frames(3));
    Engine::Input::QueueTouchDown(0, {1, 1});
    EXPECT_TRUE(frames(36)) << "another 0.6 s starts again from 0";
    // 36 + 30 frames are 1.1 s without a release. The 0.6 s from the first touch must not count:
    // otherwise the wait would already have ended during the previous 36 frames.
    EXPECT_FALSE(frames(30)) << "a whole second in one go";

    // Already held for 0.6 s when the step starts: the second is counted from the step's start.
    Fibers::Fiber late(hold->WaitForCompleteStepCondition(query), Fibers::FiberBucket::Manual);
    // The world advances while the new fiber stays unstepped, and the finger from the second touch
    // is still down. The hold is thus 0.6 s older when the routine first runs.
    for (int i = 0; i < 36; ++i)
        world.player.Step(Frame);
    late.Step();
    int held = 0;
    // Counts frames until the routine ends, about 60 for one second. The cap of 120 makes a wait
    // that does not end fail the check below instead of looping on.
    for (bool running = true; running && held < 120; ++held) {
        world.player.Step(Frame);
        running = late.Step();
    }
    EXPECT_NEAR(held * Frame, 1.0f, 2 * Frame);
    // Lifts the finger and steps once so the release is processed and no held touch is left behind
    // in the input state.
    Engine::Input::QueueTouchUp(0, {1, 1});
    world.player.Step(Frame);
}

class ThreeSeconds final : public VT::TutorialCompleteStepOnTimeoutExtension {
public:
    float GetWaitTime() override { return 3; }
};

TEST_F(StepContentFixture, ATimeoutsSiblingExtensionGivesItsWaitTime) {
    auto* object = Engine::GameObject::Create("Timeout");
    auto* timeout = object->AddComponent<VT::TutorialCompleteStepOnTimeout>();
    timeout->waitTime = 5;
    EXPECT_NEAR(world.Run(timeout->WaitForCompleteStepCondition(query)), 5.0f, 2 * Frame);
    // Added after the first wait has run, so the second result shows that the extension is looked
    // up for each wait and replaces the component's own 5 s. The tolerance of two frames allows
    // for the timer ending on a frame boundary.
    object->AddComponent<ThreeSeconds>();
    EXPECT_NEAR(world.Run(timeout->WaitForCompleteStepCondition(query)), 3.0f, 2 * Frame);
}

class Keywords final : public VT::TutorialElementKeywordReplacerExtension {
public:
    std::string GetID() const override { return "keywords"; }
    std::optional<std::map<std::string, std::string>> GetKeywordReplacements() override {
        // The map is sorted, so level is replaced before name. Name then inserts the text {level},
        // which stays as it is because that key has already been handled.
        return std::map<std::string, std::string>{{"level", "7"}, {"name", "{level}"}};
    }
};

TEST_F(StepContentFixture, BehavioursActOnTheViewAndUndoWhatTheySay) {
    auto* badge = Child(view->gameObject(), "Badge", {10, 10})->gameObject();
    auto* fading = Child(view->gameObject(), "Fading", {10, 10})->gameObject();
    auto* fadingGroup = fading->AddComponent<Engine::UI::CanvasGroup>();
    fadingGroup->SetAlpha(0);
    // Layer 3 differs from the badge's 1, so the end of the test can show that the child takes the
    // badge's remembered layer and does not get its own back.
    Child(badge, "Inner", {1, 1})->gameObject()->SetLayer(3);
    build = [](Engine::GameObject& root, VT::TutorialStepContent&) {
        root.AddComponent<Manual>();
        auto* hide = root.AddComponent<VT::TutorialElementActivator>();
        hide->elementPathToChangeActivation = {"Play", false};
        hide->shouldActivate = false;
        hide->shouldRevertActiveStateOnTeardown = true;
        // Sets just the path and leaves the other fields at their defaults, which the test expects
        // to mean deactivate and do not revert.
        auto* hideForGood = root.AddComponent<VT::TutorialElementActivator>();
        hideForGood->elementPathToChangeActivation = {"Shop", false};
        auto* lifter = root.AddComponent<VT::TutorialElementLayerChanger>();
        lifter->elementPathToChangeLayer = {"Badge", false};
        auto* later = Engine::GameObject::Create("Later", root.transform());
        // 10 seconds is far longer than this step runs, so the object must still be off when it is
        // checked. It is created active, so the component has to switch it off.
        later->AddComponent<VT::TutorialElementDelayedActivator>()->delay = 10;
        auto* label = RectTransform::Of(Engine::GameObject::Create("Text", root.transform()))
                          ->gameObject()
                          ->AddComponent<Engine::UI::RichTextLabel>();
        label->SetText("Level {level}, {name} and {missing}");
        auto* replacer = label->gameObject()->AddComponent<VT::TutorialElementKeywordReplacer>();
        // The label and the extension are set after the replacer is added, so the replacement has
        // to happen later than the component's creation.
        replacer->label = label;
        label->gameObject()->AddComponent<Keywords>();
        auto* reveal = root.AddComponent<VT::TutorialElementWaitForTargetToBeVisible>();
        reveal->targetPath = {"Fading", false};
        auto* revealed = Engine::GameObject::Create("Revealed", root.transform());
        reveal->objectToActivate = revealed;
    };
    badge->SetLayer(1);
    Start();
    Frames(1);
    EXPECT_FALSE(play->gameObject()->activeSelf());
    EXPECT_FALSE(shop->gameObject()->activeSelf());
    EXPECT_EQ(badge->layer(), Overlay()->layer());
    EXPECT_EQ(badge->transform()->GetChild(0)->gameObject()->layer(), Overlay()->layer());
    EXPECT_EQ(InContent<Engine::UI::RichTextLabel>()->text(), "Level 7, {level} and {missing}")
        << "keys in the dictionary's order, braces included; unknown ones stay";
    auto* revealed = Named("Revealed");
    EXPECT_FALSE(revealed->activeSelf());
    // The target counts as visible from an alpha of 0.5 upwards: 0.49 must not reveal the object,
    // exactly 0.5 must.
    fadingGroup->SetAlpha(0.49f);
    Frames(1);
    EXPECT_FALSE(revealed->activeSelf());
    fadingGroup->SetAlpha(0.5f);
    Frames(1);
    EXPECT_TRUE(revealed->activeSelf());
    auto* later = Named("Later");
    EXPECT_FALSE(later->activeSelf());

    InContent<Manual>()->done = true;
    // Half a second, which covers the fade-out; the reverts below are checked after the fiber has
    // ended.
    Frames(30);
    ASSERT_TRUE(fiber->IsTerminated());
    EXPECT_TRUE(play->gameObject()->activeSelf()) << "reverted";
    EXPECT_FALSE(shop->gameObject()->activeSelf()) << "not reverted";
    EXPECT_EQ(badge->layer(), 1);
    EXPECT_EQ(badge->transform()->GetChild(0)->gameObject()->layer(), 1)
        << "children go back to the element's remembered layer";
}

} // namespace
