// The story day's progress bars, the home card's and the task panel's, as their templates build them.

#include "core/fibers/FiberCtrl.h"
#include "game/home_screen/HomeButtons.h"
#include "game/home_screen/MainView.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/VertexHelper.h"
#include "story/story_ui/StoryUIViews.h"
#include "ui/progress_bars/ProgressBar.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace DayProgressBarTest {

using KorvaneModules::KorvaneUI::FilledProgressBar;

class DayProgressBarTest : public ::testing::Test {
protected:
    DayProgressBarTest() {
        // Fixed before a template is built, so the rects measured below come from a known screen
        // size.
        Engine::Screen::SetResolution(540, 960);
        Fibers::FiberCtrl::AttachTo(player);
    }
    // player is a member and still alive while this body runs, so the fiber controller lets go of
    // it before it is destroyed.
    ~DayProgressBarTest() override { Fibers::FiberCtrl::Detach(); }
    Engine::Player player;
};

// One task of the day's two done: each bar fills its left half, from the left edge, with one
// straight end.
TEST_F(DayProgressBarTest, AHalfDoneDayFillsTheLeftHalfWithOneStraightEdge) {
    auto home = Client::MainFlow::MainFlowAssets().CreateMainView();
    auto panel = std::dynamic_pointer_cast<Client::StoryUI::StoryTaskView>(
        Client::StoryUI::AssetModel().CreateStoryTaskView());
    ASSERT_NE(home, nullptr);
    ASSERT_NE(panel, nullptr);
    // The panel holds its bar by a wider type, so the cast gives null if the template carries
    // another kind of bar, and the first assert in the loop reports it.
    for (auto* bar : {home->storyButton.get()->progressBar.get(),
                      dynamic_cast<FilledProgressBar*>(panel->dayProgressBar.get())}) {
        ASSERT_NE(bar, nullptr);
        SCOPED_TRACE(bar->gameObject()->name());
        bar->SetProgressAndText(1, 2);
        // The frame and the forced canvas pass come before the measuring, so the rect and the mesh
        // are read after the new value and the layout have settled.
        player.Step(1.0 / 60);
        Engine::UI::Canvas::ForceUpdateCanvases();
        Engine::UI::Image* fill = bar->filledImage.get();
        ASSERT_NE(fill, nullptr);
        const Engine::Rect whole = Engine::UI::RectTransform::Of(fill->gameObject())->rect();
        ASSERT_GT(whole.width, 0.0f);
        Engine::UI::VertexHelper mesh;
        fill->FillMesh(mesh);
        ASSERT_EQ(mesh.currentVertCount(), 4) << "the fill is one rectangle";
        // Each extreme starts at the opposite edge so that the vertices can pull it back: for a
        // rect from -50 to 50, left starts at 50 and right at -50.
        float left = whole.xMax(), right = whole.xMin(), bottom = whole.yMax(), top = whole.yMin();
        for (const auto& vertex : mesh.vertices()) {
            left = std::min(left, vertex.position.x);
            right = std::max(right, vertex.position.x);
            bottom = std::min(bottom, vertex.position.y);
            top = std::max(top, vertex.position.y);
        }
        EXPECT_NEAR(left, whole.xMin(), 0.01f);
        // With xMin -100 and width 200, for example, the fill has to end at 0.
        EXPECT_NEAR(right, whole.xMin() + whole.width / 2, 0.01f);
        EXPECT_NEAR(bottom, whole.yMin(), 0.01f);
        EXPECT_NEAR(top, whole.yMax(), 0.01f);
    }
}

} // namespace DayProgressBarTest
