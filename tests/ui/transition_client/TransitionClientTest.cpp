/*
 * Exercises the loading-transition view against a simulated player whose clock moves only when a
 * test steps it. The fixture supplies a resource root, a screen size and a view factory; the tests
 * then step the view's coroutines by hand and compare elapsed game time, track entries and anchors
 * with worked values. Sizing tests build their own small object trees and change the screen
 * resolution case by case. Because routine steps and player frames are interleaved explicitly, the
 * order of the two calls decides which frame a result appears in.
 */
#include "ui/transition_client/TransitionClient.h"

#include "BuildPaths.h"
#include "base/reflection/TypeRegistry.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/Exceptions.h"

#include <gtest/gtest.h>
#include <string>

namespace TransitionClientTest {

using namespace Client::TransitionClient;
using Engine::Vector2;

// Seconds of game time per player step. Expected durations are read against it: a 0.3 s wait is
// about 30 steps.
constexpr double Frame = 0.01;
// A wait ends in the first frame at or past its time, and the frame it starts in is not counted.
constexpr double Slack = 1.5 * Frame;

class TransitionClientTest : public ::testing::Test {
protected:
    // The portrait resolution is only a starting value, and the sizing tests set their own. The
    // composer is a local, so the fixture keeps the factory through its own shared pointer.
    TransitionClientTest() {
        Engine::Resources::SetRoot(BRISEVALE_RESOURCE_ROOT);
        Engine::Screen::SetResolution(1080, 2400);
        ClientTransitionViewFactorySystemComposer composer;
        factory = composer.clientTransitionViewFactory;
    }

    // The fixture's view member owns the result, so the returned reference is valid until the next
    // call replaces it or the fixture ends. One frame runs before the view is handed out. The cast
    // is to a reference, so a view of another type throws std::bad_cast instead of giving null.
    EngineAnimationTransitionView& NewView() {
        view = TransitionClientAssetModel().CreateDefaultTransitionView();
        player.Step(Frame);
        return dynamic_cast<EngineAnimationTransitionView&>(*view);
    }
    // Steps the routine once per frame, the frame first; the game time it took.
    double Run(Fibers::Routine routine) {
        Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
        const double start = Engine::Time::timeAsDouble();
        // A routine that finishes in its first step never reaches the player step, so its measured
        // time is 0.
        while (fiber.Step())
            player.Step(Frame);
        return Engine::Time::timeAsDouble() - start;
    }
    static Vector2 Size(Engine::UI::RectTransform& rect) { return {rect.rect().width, rect.rect().height}; }

    Engine::Player player;
    std::shared_ptr<KorvaneModules::Transitions::IClientTransitionViewFactory> factory;
    std::shared_ptr<ITransitionView> view;
};

TEST_F(TransitionClientTest, TheContentGrowsTheSideThatIsTooShortForTheScreen) {
    struct Case {
        int screenWidth, screenHeight;
        float width, height;
        Vector2 expected;
    };
    // The reference 1136x640 has a ratio of 1.775. On 2400x1080 (2.222) the width is too short and
    // grows to 640 * 2.222 = 1422.22; on 1080x2400 (0.45) the height grows to 1136 * 2.222 =
    // 2524.44. An equal ratio changes nothing, and a zero or negative side returns both values
    // untouched.
    const Case cases[] = {
        {2400, 1080, 1136, 640, {640.0f * 2400 / 1080, 640}},
        {1080, 2400, 1136, 640, {1136, 1136.0f * 2400 / 1080}},
        {1136, 640, 1136, 640, {1136, 640}},
        {1080, 2400, 0, 640, {0, 640}},
        {1080, 2400, 1136, -1, {1136, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight));
        Engine::Screen::SetResolution(c.screenWidth, c.screenHeight);
        const Vector2 size = LoadingScreenContentContainer::CorrectSizeToScreenAspect(c.width, c.height);
        EXPECT_NEAR(size.x, c.expected.x, 0.01f);
        EXPECT_NEAR(size.y, c.expected.y, 0.01f);
    }
}

TEST_F(TransitionClientTest, InitializingSizesTheContentAndPutsTheCameraOnTheTopLayer) {
    struct Case {
        int screenWidth, screenHeight;
        Vector2 size;
    };
    for (const Case& c : {Case{2400, 1080, {1422.22f, 640}}, Case{1080, 2400, {1136, 2524.44f}}}) {
        Engine::Screen::SetResolution(c.screenWidth, c.screenHeight);
        Engine::GameObject* root = Engine::GameObject::Create("Loading");
        Engine::GameObject* content = Engine::GameObject::Create("Content", root->transform());
        auto* rect = Engine::UI::RectTransform::Of(content);
        // With both anchors on one point the rect does not stretch with its parent, so the size
        // read back is the one that was set.
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        auto* camera = root->AddComponent<Engine::Camera>();
        auto* container = content->AddComponent<LoadingScreenContentContainer>();
        container->parentElement = rect;
        container->loadingScreenCamera = camera;
        // The rect and the camera are assigned before this call because it writes to both of them.
        container->Initialize();
        // 1073741824 is 1 << 30, a mask with a single bit set, so the camera draws one layer only.
        EXPECT_EQ(camera->cullingMask(), 1073741824);
        EXPECT_FLOAT_EQ(camera->depth(), 30.0f);
        EXPECT_TRUE(camera->orthographic());
        // An orthographic size is half the visible height: 640 gives 320, and 2524.44 gives
        // 1262.22.
        EXPECT_NEAR(camera->orthographicSize(), c.size.y / 2, 0.01f);
        EXPECT_NEAR(Size(*rect).x, c.size.x, 0.01f);
        EXPECT_NEAR(Size(*rect).y, c.size.y, 0.01f);
        EXPECT_TRUE(content->keptAcrossLoads());
        EXPECT_EQ(container->ReferenceSize(), (Vector2{1136, 640})) << "the reference itself is kept";
    }
}

TEST_F(TransitionClientTest, TheTopLayerReachesEveryDescendant) {
    Engine::GameObject* root = Engine::GameObject::Create("Loading");
    Engine::GameObject* child = Engine::GameObject::Create("Child", root->transform());
    Engine::GameObject* grandChild = Engine::GameObject::Create("GrandChild", child->transform());
    // The component sits on the root alone. The grandchild in the check below shows that the layer
    // is passed down the whole tree and not just to direct children.
    root->AddComponent<LoadingScreenContentContainer>()->EnsureTopLayerIsUsed();
    for (Engine::GameObject* object : {root, child, grandChild})
        EXPECT_EQ(object->layer(), LoadingScreenContentContainer::TopLayer) << object->name();
}

TEST_F(TransitionClientTest, TheViewComesInAtTwoAndAHalfTimesTheSpeedAndGoesOutAfterFourFrames) {
    EngineAnimationTransitionView& transition = NewView();
    EXPECT_TRUE(transition.OnTop());
    Engine::Skeletal::SkeletonAnimation& skeleton = *transition.skeletonAnimation;

    Fibers::Fiber in(transition.AnimateIn(), Fibers::FiberBucket::Manual);
    const double start = Engine::Time::timeAsDouble();
    ASSERT_TRUE(in.Step());
    // The entry is held on to so that its time scale can still be read after the routine has
    // ended.
    auto entry = skeleton.AnimationState().GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Animation()->Name(), "Close");
    EXPECT_FLOAT_EQ(entry->TimeScale(), 2.55f);
    // The first step was taken above, so here each frame comes before the next step. At speed 2.55
    // the one-second animation needs about 0.392 s, or 40 frames.
    do
        player.Step(Frame);
    while (in.Step());
    // 1.0 s of "Close" at speed 2.55.
    EXPECT_NEAR(Engine::Time::timeAsDouble() - start, 1.0 / 2.55, Slack);
    EXPECT_FLOAT_EQ(entry->TimeScale(), 1.0f) << "the speed goes back to 1";

    EXPECT_NEAR(Run(transition.PrepareToBeRemoved()), 0.3, Slack);

    // Steps one to four leave "Close" on the track, and the fifth, after the loop, puts "Open"
    // there at speed 1.5.
    Fibers::Fiber out(transition.AnimateOut(), Fibers::FiberBucket::Manual);
    for (int frame = 0; frame < 4; ++frame) {
        ASSERT_TRUE(out.Step());
        EXPECT_EQ(skeleton.AnimationState().GetCurrent(0)->Animation()->Name(), "Close") << frame;
        player.Step(Frame);
    }
    out.Step();
    EXPECT_EQ(skeleton.AnimationState().GetCurrent(0)->Animation()->Name(), "Open");
    EXPECT_FLOAT_EQ(skeleton.AnimationState().GetCurrent(0)->TimeScale(), 1.5f);
    out.Terminate();
    // The half-run routine was terminated first, so this one is timed from its own beginning: 0.04
    // s of waiting plus 0.667 s of animation, about 0.707 s.
    EXPECT_NEAR(Run(transition.AnimateOut()), 4 * Frame + 1.0 / 1.5, Slack);
}

TEST_F(TransitionClientTest, ATerminatedAnimationIsBackAtNormalSpeed) {
    EngineAnimationTransitionView& transition = NewView();
    Fibers::Fiber out(transition.AnimateOut(), Fibers::FiberBucket::Manual);
    // Four steps wait, the fifth starts "Open" and the sixth finds it still running, so the
    // termination below lands in the middle of the animation.
    for (int frame = 0; frame < 6; ++frame) {
        out.Step();
        player.Step(Frame);
    }
    auto entry = transition.skeletonAnimation->AnimationState().GetCurrent(0);
    ASSERT_EQ(entry->Animation()->Name(), "Open");
    EXPECT_FLOAT_EQ(entry->TimeScale(), 1.5f);
    out.Terminate();
    // The speed is restored even when the routine is abandoned, not only when it runs to its end.
    EXPECT_FLOAT_EQ(entry->TimeScale(), 1.0f);
}

TEST_F(TransitionClientTest, WithoutSkeletonNameOrPositiveSpeedTheAnimationsEndAtOnce) {
    EngineAnimationTransitionView& transition = NewView();
    struct Case {
        const char* name;
        std::string animation;
        float speed;
        bool dropSkeleton;
    };
    const Case cases[] = {
        {"empty name", "", 2.55f, false},
        {"zero speed", "Close", 0.0f, false},
        {"negative speed", "Close", -1.0f, false},
        {"no skeleton", "Close", 2.55f, true},
        {"unknown animation", "Missing", 2.55f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        transition.inAnimation = c.animation;
        transition.inTimeScale = c.speed;
        if (c.dropSkeleton) transition.skeletonAnimation = nullptr;
        Fibers::Fiber in(transition.AnimateIn(), Fibers::FiberBucket::Manual);
        // False from the very first step means the routine ended without waiting for a frame.
        EXPECT_FALSE(in.Step());
    }
}

TEST_F(TransitionClientTest, TheCurtainsFollowTheSkeletonFromOpenToClosed) {
    EngineAnimationTransitionView& transition = NewView();
    auto& curtains = *transition.ViewGameObject()->GetComponent<TransitionCurtains>();
    // Anchors are fractions of the parent's width. Open, the outer edges lie half a width beyond
    // each side; closed, the curtains cover 0 to 0.5 and 0.5 to 1 and meet in the middle.
    EXPECT_FLOAT_EQ(curtains.leftCurtain->anchorMin().x, -0.5f);
    EXPECT_FLOAT_EQ(curtains.rightCurtain->anchorMax().x, 1.5f);
    Run(transition.AnimateIn());
    // Gives the curtains one more frame after the routine's end before their anchors are read.
    player.Step(Frame);
    EXPECT_FLOAT_EQ(curtains.leftCurtain->anchorMin().x, 0.0f);
    EXPECT_FLOAT_EQ(curtains.leftCurtain->anchorMax().x, 0.5f);
    EXPECT_FLOAT_EQ(curtains.rightCurtain->anchorMin().x, 0.5f);
    EXPECT_FLOAT_EQ(curtains.rightCurtain->anchorMax().x, 1.0f);
}

TEST_F(TransitionClientTest, TheFactoryMakesANewViewAFrameLater) {
    auto first = std::make_shared<TransitionViewResult>();
    Fibers::Fiber create(factory->CreateDefaultTransitionViewInstance(first), Fibers::FiberBucket::Manual);
    // The first step only yields, so the result is still empty; the second step fills it and ends
    // the routine.
    EXPECT_TRUE(create.Step());
    EXPECT_EQ(first->value, nullptr);
    EXPECT_FALSE(create.Step());
    ASSERT_NE(first->value, nullptr);
    EXPECT_EQ(first->value->ViewGameObject()->name(), "DefaultTransitionView(Clone)");

    auto second = std::make_shared<TransitionViewResult>();
    Fibers::Fiber again(factory->CreateDefaultTransitionViewInstance(second), Fibers::FiberBucket::Manual);
    again.Step();
    again.Step();
    // A second request gets its own instance, so the factory does not hand out a cached view.
    EXPECT_NE(second->value, first->value);
}

TEST_F(TransitionClientTest, ATemplateWithoutATransitionViewFailsWithTheTypeQuery) {
    RegisterTransitionClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry::Default());
    // Puts an empty template under the default view's path, so the created object has no component
    // that implements the interface.
    Engine::ObjectTemplates::Register(DefaultTransitionViewPath, [](Engine::GameObject&) {});
    try {
        TransitionClientAssetModel().CreateDefaultTransitionView();
        // Reached only if nothing was thrown. An exception of another type is not caught here, and
        // the test framework reports it as a failure.
        FAIL() << "no view to find";
    } catch (const System::InvalidOperationException& e) {
        EXPECT_EQ(std::string(e.what()),
                  "No component on prefab implements interface KorvaneModules.Transitions.ITransitionView");
    }
}

} // namespace TransitionClientTest
