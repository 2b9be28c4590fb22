/*
 * Checks that showing and hiding canvas views is logged as viewShown and viewClosed with a cleaned
 * view name. The flow tests act only on the presenter; the analytics composer, built on that
 * presenter and a recording sink, turns what happens there into events. The animated cases are
 * stepped by hand to see on which side of the animation an event falls.
 */
#include "boot/canvas_view_analytics/CanvasViewAnalytics.h"

#include "../canvas_view_presentation/TestViews.h"
#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/Fiber.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/player/Player.h"

#include <gtest/gtest.h>

namespace CanvasViewTests {

using KorvaneModules::Analytics::RecordingAnalytics;
using KorvaneModules::CanvasViewAnalytics::CanvasViewAnalyticsSystemComposer;
using KorvaneModules::CanvasViewAnalytics::CanvasViewPresentationAnalytics;

TEST(CanvasViewAnalyticsTest, CleanViewNameDropsTheCloneSuffixAndTrims) {
    struct Case {
        const char* name;
        const char* expected;
    };
    // The suffix is removed wherever it occurs, and trimming comes after that. The third name
    // first becomes "  ShopView " and then "ShopView", and a bare "(Clone)" leaves an empty name.
    for (const Case& c :
         {Case{"ShopView(Clone)", "ShopView"}, Case{"ShopView (Clone)", "ShopView"},
          Case{"  Shop(Clone)View(Clone) ", "ShopView"}, Case{"(Clone)", ""}, Case{"Plain", "Plain"}})
        EXPECT_EQ(CanvasViewPresentationAnalytics::CleanViewName(c.name), c.expected) << c.name;
}

class CanvasViewAnalyticsFlowTest : public ::testing::Test {
protected:
    // Turns each event into its name, a space and its first parameter. An event without parameters
    // would make at(0) throw and fail the test.
    std::vector<std::string> Logged() const {
        std::vector<std::string> out;
        for (const auto& e : analytics->events)
            out.push_back(e->EventName() + " " + *e->Parameters().at(0).value.AsString());
        return out;
    }

    // The order of these members matters: the composer is built from the presenter and the
    // recorder, so both must exist before it.
    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    CanvasViewAnalyticsSystemComposer composer{ui.viewPresenter, analytics};
};

TEST_F(CanvasViewAnalyticsFlowTest, InstantShowsAndHidesAreLoggedOnceEach) {
    auto view = MakeView("Popup (Clone)");
    // Hiding a view that was never shown logs nothing, and neither does the second show or the
    // second hide. Five calls leave two events.
    ui.viewPresenter->HideInstantly(view);
    ui.viewPresenter->ShowInstantly(view);
    ui.viewPresenter->ShowInstantly(view);
    ui.viewPresenter->HideInstantly(view);
    ui.viewPresenter->HideInstantly(view);
    EXPECT_EQ(Logged(), (std::vector<std::string>{"viewShown Popup", "viewClosed Popup"}));
    EXPECT_TRUE(analytics->events[0]->Parameters()[0].required);
    EXPECT_EQ(analytics->events[0]->Parameters()[0].name, "ViewName");
}

TEST_F(CanvasViewAnalyticsFlowTest, AnimatedShowLogsBeforeItsAnimationAndHideAfterIt) {
    auto view = MakeView("Animated");
    view->ViewGameObject()->AddComponent<TestRevealAnimator>();
    Fibers::Fiber show(ui.viewPresenter->Show(view), Fibers::FiberBucket::Manual);
    // The step returns true, so the show animation is still running when viewShown is already in
    // the log.
    ASSERT_TRUE(show.Step());
    EXPECT_EQ(Logged(), (std::vector<std::string>{"viewShown Animated"}));
    while (show.Step()) {
    }

    Fibers::Fiber hide(ui.viewPresenter->Hide(view), Fibers::FiberBucket::Manual);
    ASSERT_TRUE(hide.Step());
    // The exit animation has started, and the log still holds only the viewShown event.
    EXPECT_EQ(Logged().size(), 1u);
    while (hide.Step()) {
    }
    EXPECT_EQ(Logged(), (std::vector<std::string>{"viewShown Animated", "viewClosed Animated"}));
}

} // namespace CanvasViewTests
