/*
 * Puts the map's composer between a fake map facade and the event sources it listens to, then
 * raises view, attempt, session and transition events by hand in chosen orders. Two results are
 * read back: whether the map's camera is among the cameras of the shared stack, and how many input
 * blocks the facade counts. The camera follows attempts that a transition view covers, while the
 * input block follows sessions, covered or not. Because events may come in different orders, the
 * tests raise the view's loading both before and after the attempt or session begins.
 */
#include "story/decoration_map/game/MapCameraLayer.h"

#include "boot/camera_stacking/CameraStack.h"
#include "levels/abstractions/LevelSession.h"
#include "platform/engine/render/Camera.h"
#include "tests/story/decoration_map/FakeMapFacade.h"
#include "ui/transitions/ITransitionController.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace MapCameraLayerTest {

using namespace KorvaneModules;
using MapFakes::FakeMapFacade;

// The routines finish at once and neither raise an event nor touch `active`, so the state changes
// just when a test writes the flag or calls Show().
class FakeTransitions final : public Transitions::ITransitionController {
public:
    Fibers::Routine HideTransition(bool) override { co_return; }
    Fibers::Routine ShowTransitionView(std::shared_ptr<Transitions::ITransitionView>, bool) override {
        co_return;
    }
    Fibers::Routine ShowDefaultTransitionView(bool) override { co_return; }
    bool HasActiveTransitionView() const override { return active; }
    bool IsAnimatingTransition() const override { return false; }
    bool IsAnimatingOut() const override { return false; }
    Transitions::TransitionViewEvent& OnTransitionViewRemoved() override { return removed; }
    Transitions::TransitionViewEvent& OnTransitionViewShown() override { return shown; }
    void Show() {
        // The flag is set before the event goes out, so a listener that asks
        // HasActiveTransitionView() while handling it already gets true.
        active = true;
        shown.Raise(nullptr);
    }
    bool active = false;
    Transitions::TransitionViewEvent removed, shown;
};

class MapCameraLayerFixture : public ::testing::Test {
protected:
    bool OnStack() const {
        const auto& cameras = stack->OrderedAndEnabledCameras();
        return std::find(cameras.begin(), cameras.end(), map->camera) != cameras.end();
    }
    std::shared_ptr<FakeMapFacade> map = std::make_shared<FakeMapFacade>();
    std::shared_ptr<CameraStacking::CameraStack> stack = std::make_shared<CameraStacking::CameraStack>();
    std::shared_ptr<LevelAbstractions::LevelSessionEvents> sessions =
        std::make_shared<LevelAbstractions::LevelSessionEvents>();
    std::shared_ptr<FakeTransitions> transitions = std::make_shared<FakeTransitions>();
    // Declared last because members are built in order of declaration: the four shared objects
    // must exist before the composer receives them, and it is destroyed before they are.
    Client::MapClient::MapClientSystemComposer composer{map, stack, sessions, transitions};
};

TEST_F(MapCameraLayerFixture, TheMapCameraLeavesOnlyWhileACoveredAttemptRuns) {
    EXPECT_FALSE(OnStack());
    map->viewLoaded.Raise(map.get());
    ASSERT_TRUE(OnStack());
    EXPECT_EQ(stack->Layers().front()->SortOrder(), -1);

    // The attempt begins while `active` is still false, so the layer has to stay until the shown
    // event arrives. Taking it off here would leave the screen without the map before anything
    // hides it.
    sessions->InvokeAttemptStarted(nullptr);
    EXPECT_TRUE(OnStack()) << "no transition view covers the attempt yet";
    transitions->Show();
    EXPECT_FALSE(OnStack());
    EXPECT_FALSE(map->camera->enabled()) << "off the stack it draws nothing";
    sessions->InvokeSessionEnded(nullptr);
    EXPECT_TRUE(OnStack());
    EXPECT_EQ(stack->Layers().size(), 1u) << "never added twice";
}

TEST_F(MapCameraLayerFixture, ACoveredAttemptBeforeTheViewKeepsTheLayerOffUntilItEnds) {
    // Written directly and not through Show(), so no shown event is raised. The cover can be
    // learnt just by asking HasActiveTransitionView().
    transitions->active = true;
    sessions->InvokeAttemptStarted(nullptr);
    map->viewLoaded.Raise(map.get());
    EXPECT_FALSE(OnStack());
    sessions->InvokeSessionEnded(nullptr);
    EXPECT_TRUE(OnStack());
}

// The map keeps one block on its input from a level session's start to its end: the map stays
// drawn under the level, and a tap there must not reach the map's task button.
TEST_F(MapCameraLayerFixture, TheMapTakesNoInputWhileALevelSessionRuns) {
    const auto& input = *composer.levelSessionInput;
    map->viewLoaded.Raise(map.get());
    sessions->InvokeSessionStarted(nullptr);
    EXPECT_EQ(map->inputBlocks, 1);
    map->viewLoaded.Raise(map.get());
    EXPECT_EQ(map->inputBlocks, 1) << "the same view loaded again keeps its one block";
    sessions->InvokeSessionEnded(nullptr);
    EXPECT_EQ(map->inputBlocks, 0);
    EXPECT_FALSE(input.IsBlocking());
    sessions->InvokeSessionEnded(nullptr);
    EXPECT_EQ(map->inputBlocks, 0) << "an end with no block removes nothing of others";

    // A session that failed raises no end: the next session's end lifts the block all the same.
    sessions->InvokeSessionStarted(nullptr);
    sessions->InvokeSessionStarted(nullptr);
    // Two starts with no end between them still make one block, not two; with two, the single end
    // below would leave one behind and the map would stay deaf.
    EXPECT_EQ(map->inputBlocks, 1);
    sessions->InvokeSessionEnded(nullptr);
    EXPECT_EQ(map->inputBlocks, 0);
}

TEST_F(MapCameraLayerFixture, AMapViewThatArrivesDuringASessionIsBlockedUntilItEnds) {
    sessions->InvokeSessionStarted(nullptr);
    EXPECT_EQ(map->inputBlocks, 0) << "no view to block yet";
    map->viewLoaded.Raise(map.get());
    EXPECT_EQ(map->inputBlocks, 1);
    sessions->InvokeSessionEnded(nullptr);
    EXPECT_EQ(map->inputBlocks, 0);
}

} // namespace MapCameraLayerTest
