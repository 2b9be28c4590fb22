// An offscreen picture of the story task panel over a bare screen: the day's header and progress,
// the locked chest with its contents, the two tabs and today's task with its star cost. The actual
// picture goes to the build folder's "screenshots".

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "story/story_ui/StoryUIViews.h"
#include "tests/support/ScreenshotCompare.h"
#include "tests/support/economy/RewardScene.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace StoryTaskPanelScreenshotTest {

using namespace Client::StoryUI;

constexpr int kWidth = 270;
constexpr int kHeight = 585;

class StoryTaskPanelScreenshotTest : public ::testing::Test {
protected:
    StoryTaskPanelScreenshotTest() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine::Screen::SetResolution(kWidth, kHeight);
        Fibers::FiberCtrl::AttachTo(player);
    }
    ~StoryTaskPanelScreenshotTest() override { Fibers::FiberCtrl::Detach(); }
    // Frames as the window runs them: each one drawn, so the canvas is laid out as it shows.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            player.Step(1.0 / 60);
            (void)Engine::DrawList::Build();
        }
    }

    Engine::Player player;
    ScreenManagement::ClientUISystemComposer ui{nullptr};
};

TEST_F(StoryTaskPanelScreenshotTest, TheDaysProgressChestTabsAndTodaysTaskWithItsCost) {
    const TestSupport::GameResources resources; // the star's icon on the cost
    auto shared = AssetModel().CreateStoryTaskView();
    auto view = std::dynamic_pointer_cast<StoryTaskView>(shared);
    ASSERT_NE(view, nullptr);
    StoryTaskViewData data;
    data.Day = 2;
    data.CompletedTasks = 1;
    data.TotalTasks = 3;
    data.ChestRewards = {{50, nullptr, std::nullopt, ""}, {2, nullptr, std::nullopt, ""}};
    data.Task = StoryTaskRowViewData{"Fix the gate", 3, false, false};
    view->Refresh(data);
    ui.viewPresenter->ShowInstantly(view);
    Frames(10);

    EXPECT_EQ(view->dayLabel->text(), "Day 2");
    EXPECT_EQ(view->taskRow->description->text(), "Fix the gate");
    EXPECT_TRUE(view->toDoBody->activeInHierarchy());
    EXPECT_FALSE(view->storiesBody->activeInHierarchy());
    EXPECT_TRUE(view->lockedChest->activeInHierarchy());
    EXPECT_FALSE(view->unlockedChest->activeInHierarchy());
    // The tabs and the cost are stretched buttons: their text must not keep the size-0 font of a
    // button built at no size.
    for (auto* button :
         {view->toDoTab->button.get(), view->storiesTab->button.get(), view->taskRow->button.get()}) {
        auto* label = button->gameObject()->GetComponentInChildren<Engine::UI::Text>();
        ASSERT_NE(label, nullptr);
        EXPECT_GE(label->fontSize(), 30) << label->text();
    }
    EXPECT_EQ(view->taskRow->costLabel->text(), "3");
    const Engine::Transform* star = view->taskRow->button->transform()->Find("StarIcon");
    ASSERT_NE(star, nullptr) << "the cost does not say it is stars";
    EXPECT_NE(star->gameObject()->GetComponent<Engine::UI::Image>()->sprite(), nullptr);
    TestSupport::ExpectScreenMatches("story/screenshots", "story_task_panel.png", kWidth, kHeight);
}

// The chest says what it holds as a player reads it: each item's own icon with its amount, one
// number an item, and no bare multiplier.
TEST_F(StoryTaskPanelScreenshotTest, TheChestShowsEachItemsIconWithItsAmount) {
    auto view = std::dynamic_pointer_cast<StoryTaskView>(AssetModel().CreateStoryTaskView());
    ASSERT_NE(view, nullptr);
    auto icon = [] {
        return Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(4, 4), Engine::Rect(0, 0, 4, 4),
                                      {0.5f, 0.5f}, 100.0f);
    };
    const auto coin = icon();
    const auto star = icon();
    StoryTaskViewData data;
    data.Day = 1;
    data.TotalTasks = 2;
    data.ChestRewards = {{110, coin, std::nullopt, ""}, {1, star, std::nullopt, ""}};
    view->Refresh(data);
    ui.viewPresenter->ShowInstantly(view);
    Frames(5);

    Engine::GameObject* chest = view->lockedChest->transform()->parent()->gameObject();
    std::vector<std::string> amounts;
    for (auto* text : chest->GetComponentsInChildren<Engine::UI::Text>(false))
        if (!text->text().empty()) amounts.push_back(text->text());
    EXPECT_EQ(amounts, (std::vector<std::string>{"110", "1"}));
    std::vector<std::shared_ptr<Engine::Sprite>> icons;
    for (auto* image : chest->GetComponentsInChildren<Engine::UI::Image>(false))
        if (image->sprite()) icons.push_back(image->sprite());
    EXPECT_EQ(icons, (std::vector<std::shared_ptr<Engine::Sprite>>{coin, star}));
}

} // namespace StoryTaskPanelScreenshotTest
