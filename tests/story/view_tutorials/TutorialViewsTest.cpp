/*
 * Checks how a tutorial finds the view it wants among those shown, how it waits for a view or a
 * touch, and how a path leads from a view to an element. The first tests raise the presenter's
 * shown and hidden signals; the listener follows them and the query answers from the listener.
 * Waits run in manual fibers that the test steps itself, so what happens in each frame can be
 * checked. The path test needs no view stack and calls the resolver directly.
 */
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/loop/Input.h"
#include "tests/story/view_tutorials/ViewTutorialsTestSupport.h"

#include <gtest/gtest.h>

namespace VT = KorvaneModules::ViewTutorials;

namespace {

using namespace ViewTutorialsTestSupport;
using VT::ViewTutorialElementPathResolver;

class TutorialViewsFixture : public ::testing::Test {
protected:
    TutorialViewsFixture() {
        // The member initializers below have already run when this body starts, so the presenter
        // exists; the query in turn needs the listener.
        listener = std::make_shared<VT::ViewTutorialsViewStackEventsListener>(presenter);
        query = std::make_shared<VT::TutorialViewQuery>(listener);
    }

    // Declared first and so destroyed last: the query, the listener and the presenter go before
    // the world they ran in.
    StoryTestSupport::StoryWorld world;
    std::shared_ptr<TestPresenter> presenter = std::make_shared<TestPresenter>();
    std::shared_ptr<VT::ViewTutorialsViewStackEventsListener> listener;
    std::shared_ptr<VT::TutorialViewQuery> query;
};

// The name asked for need only be part of the object's name: "MapView" finds "MapView(Clone)" and
// later "MapViewInside".
TEST_F(TutorialViewsFixture, OnlyTheTopmostViewThatIsNotPassedOverCounts) {
    auto* map = MakeView("MapView(Clone)");
    presenter->Show(map);
    EXPECT_EQ(query->GetTutorialView("MapView"), map);

    auto* popup = MakeView("ShopPopup");
    presenter->Show(popup);
    EXPECT_FALSE(query->IsViewValid("MapView")) << "a popup above the view hides it";

    // A popup that tutorials look through lets the step address the view below it.
    popup->gameObject()->AddComponent<VT::TutorialIgnoreViewStackQuery>();
    // The component was added after the popup was shown, so being passed over is decided when the
    // query is asked, not when the view appears.
    EXPECT_EQ(query->GetTutorialView("MapView"), map);

    // A view nested in the topmost one counts, as long as it is active.
    auto* other = MakeView("OtherPopup");
    auto* nested = MakeView("MapViewInside", other->gameObject()->transform());
    presenter->Show(other);
    EXPECT_EQ(query->GetTutorialView("MapView"), nested);
    // OtherPopup is still on top and is not passed over, so the answer is null and not the map
    // further down.
    nested->gameObject()->SetActive(false);
    EXPECT_EQ(query->GetTutorialView("MapView"), nullptr);

    presenter->Hide(other);
    EXPECT_EQ(query->GetTutorialView("MapView"), map);
}

TEST_F(TutorialViewsFixture, AViewDestroyedWithoutBeingHiddenIsPassedOver) {
    auto* map = MakeView("MapView");
    presenter->Show(map);
    auto* popup = MakeView("Popup");
    presenter->Show(popup);
    // The presenter raises no hidden signal here, so the query has to cope with a shown view whose
    // object is gone.
    Engine::Object::DestroyImmediate(popup->gameObject());
    EXPECT_EQ(query->GetTutorialView("MapView"), map);
    EXPECT_EQ(query->GetTutorialView("Popup"), nullptr);
}

TEST_F(TutorialViewsFixture, WaitingForTheViewEndsTheFrameItIsShown) {
    Fibers::Fiber fiber(query->WaitUntilViewReady("Home"), Fibers::FiberBucket::Manual);
    // Step returns true while the wait goes on and false once it has finished.
    EXPECT_TRUE(fiber.Step());
    EXPECT_TRUE(fiber.Step());
    presenter->Show(MakeView("HomeView"));
    EXPECT_FALSE(fiber.Step());
}

TEST_F(TutorialViewsFixture, AnyInputEndsOneFrameAfterATouchWentDownButNotWhileOneIsHeld) {
    Fibers::Fiber fiber(query->WaitForAnyInput(false), Fibers::FiberBucket::Manual);
    // The touch is only queued here; the player's frame has to come before the fiber's step for
    // the wait to see it.
    Engine::Input::QueueTouchDown(0, {10, 10});
    world.player.Step(StoryTestSupport::Frame);
    EXPECT_TRUE(fiber.Step()) << "the frame the touch went down";
    world.player.Step(StoryTestSupport::Frame);
    EXPECT_FALSE(fiber.Step()) << "one frame later";

    // Touch 0 was never released, so this second wait begins with it already held.
    Fibers::Fiber held(query->WaitForAnyInput(false), Fibers::FiberBucket::Manual);
    for (int i = 0; i < 5; ++i) {
        world.player.Step(StoryTestSupport::Frame);
        EXPECT_TRUE(held.Step()) << "a touch held down never went down in this wait";
    }
    Engine::Input::QueueTouchUp(0, {10, 10});
    world.player.Step(StoryTestSupport::Frame);
}

TEST_F(TutorialViewsFixture, ElementPaths) {
    auto* root = Engine::GameObject::Create("Root");
    auto* view = MakeView("View", root->transform());
    auto* panel = Engine::GameObject::Create("Panel", view->gameObject()->transform());
    auto* button = Engine::GameObject::Create("Button", panel->transform());
    auto* sibling = Engine::GameObject::Create("Sibling", root->transform());
    auto* scenewide = Engine::GameObject::Create("Elsewhere");
    auto* topView = MakeView("TopView");

    std::vector<std::string> warnings;
    auto previous = Engine::Debug::SetSink([&](Engine::LogType type, const std::string& message) {
        if (type == Engine::LogType::Warning) warnings.push_back(message);
    });
    struct Case {
        const VT::IView* view;
        std::string path;
        Engine::Transform* expected;
    };
    // View sits one level below Root, so two ".." bring it to the scene's top level and a third
    // goes past it. TopView has no parent, so its first ".." is already at the top level and its
    // second goes past.
    const std::vector<Case> cases = {
        {view, "Panel/Button", button->transform()},
        {view, "../Sibling", sibling->transform()},
        {view, "..", root->transform()},
        {view, "", nullptr},
        {nullptr, "Panel", nullptr},
        {view, "Panel/Missing", nullptr},
        // Out of a root view's hierarchy: found by name in the scene.
        {topView, "../Elsewhere", scenewide->transform()},
        // Climbing on above the scene root stands on nothing.
        {topView, "../../Elsewhere", nullptr},
        {view, "../../../Elsewhere", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ViewTutorialElementPathResolver::Resolve(c.view, c.path), c.expected) << c.path;
    // Put back before the ASSERT, which leaves the test when it fails: the sink refers to the
    // local list of warnings and must not outlive it.
    Engine::Debug::SetSink(previous);
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(std::find_if(warnings.begin(), warnings.end(),
                           [](const std::string& w) { return w.find("Panel/Missing") != std::string::npos; }),
              warnings.end())
        << "a path that finds nothing is logged with its path";
}

} // namespace
