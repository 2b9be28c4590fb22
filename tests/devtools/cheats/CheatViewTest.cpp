/*
 * Drives the cheat view without a window: data goes in through Refresh, rows come out under the
 * container, and presses come back as signals. While the number of toggles stays the same the rows
 * are reused, and a different number rebuilds them. The fixture builds a view for each test, and
 * the asset loader is also tried in its asynchronous form and with a template that lacks the view.
 */
#include "devtools/cheats/CheatView.h"

#include "core/fibers/Fiber.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/buttons/ToggleButton.h"

#include <gtest/gtest.h>

namespace CheatViewTest {

namespace {

using namespace Client::Cheats;

class CheatViewTest : public ::testing::Test {
protected:
    // The label carries the id's number, so RememberChoices, which is 3, reads "Cheat 3".
    static CheatViewData Data(std::vector<std::pair<CheatToggleId, bool>> toggles) {
        CheatViewData data;
        for (auto [id, on] : toggles)
            data.Toggles.push_back({id, "Cheat " + std::to_string(static_cast<int>(id)), on});
        return data;
    }
    CheatToggleRow* Row(std::size_t i) const { return view->SpawnedRows().at(i).get(); }
    static void Press(CheatToggleRow* row) {
        Engine::UI::PointerEventData press;
        row->toggleButton->button->OnPointerClick(press);
    }

    Engine::Player player;
    // The comma expression runs the registration during member initialisation, which has to come
    // before CreateCheatView below; members are built in the order they are declared.
    bool templates = (RegisterCheatViewTemplates(), true);
    CheatAssets assets;
    CheatView* view = assets.CreateCheatView();
};

TEST_F(CheatViewTest, IdsAreTheFourCheatsInOrder) {
    ASSERT_EQ(CheatToggleIds::All.size(), 4u);
    for (std::size_t i = 0; i < CheatToggleIds::All.size(); ++i)
        EXPECT_EQ(static_cast<std::size_t>(CheatToggleIds::All[i]), i);
}

TEST_F(CheatViewTest, SameCountReusesRowsAndRewritesThem) {
    view->Refresh(Data({{CheatToggleId::ViewTutorials, false}, {CheatToggleId::Placements, true}}));
    ASSERT_EQ(view->SpawnedRows().size(), 2u);
    CheatToggleRow* first = Row(0);
    view->Refresh(Data({{CheatToggleId::RememberChoices, true}, {CheatToggleId::ViewTutorials, false}}));
    // The same pointer with new contents shows that row 0 was rewritten in place, from
    // ViewTutorials off to RememberChoices on.
    EXPECT_EQ(Row(0), first);
    EXPECT_EQ(Row(0)->ToggleId(), CheatToggleId::RememberChoices);
    EXPECT_EQ(Row(0)->label->text(), "Cheat 3");
    EXPECT_TRUE(Row(0)->toggleButton->IsOn());
    EXPECT_FALSE(Row(1)->toggleButton->IsOn());
    EXPECT_EQ(Row(0)->transform()->parent(), view->toggleRowContainer.get());
}

TEST_F(CheatViewTest, ADifferentCountRebuildsAndAnEmptyListRemovesEveryRow) {
    view->Refresh(Data({{CheatToggleId::ViewTutorials, false}}));
    CheatToggleRow* only = Row(0);
    view->Refresh(Data({{CheatToggleId::ViewTutorials, false}, {CheatToggleId::Placements, false}}));
    ASSERT_EQ(view->SpawnedRows().size(), 2u);
    // The old pointer is compared by address and not followed, since its row was replaced.
    EXPECT_NE(Row(0), only);
    view->Refresh(Data({}));
    EXPECT_TRUE(view->SpawnedRows().empty());
    // The list is empty at once, but the container is given a frame to lose its children.
    player.Step(1.0 / 60);
    EXPECT_EQ(view->toggleRowContainer->childCount(), 0);
}

TEST_F(CheatViewTest, APressFlipsTheLookAndReportsTheRowOnce) {
    std::vector<CheatToggleId> clicked;
    auto sub = view->ToggleClicked().Subscribe([&](CheatToggleId id) { clicked.push_back(id); });
    const CheatViewData data =
        Data({{CheatToggleId::ViewTutorials, true}, {CheatToggleId::Placements, false}});
    // Three refreshes reuse the same rows, so a subscription added on each pass would report one
    // press three times.
    for (int i = 0; i < 3; ++i)
        view->Refresh(data);
    Press(Row(1));
    EXPECT_TRUE(Row(1)->toggleButton->IsOn());
    EXPECT_EQ(clicked, std::vector<CheatToggleId>{CheatToggleId::Placements});
}

TEST_F(CheatViewTest, TheCloseButtonRaisesCloseViewTriggered) {
    int closes = 0;
    auto sub = view->CloseViewTriggered().Subscribe([&] { ++closes; });
    Engine::UI::PointerEventData press;
    view->transform()->Find("Close")->gameObject()->GetComponent<Engine::UI::Button>()->OnPointerClick(press);
    EXPECT_EQ(closes, 1);
}

TEST_F(CheatViewTest, TheAsyncLoadDeliversAViewAFrameLater) {
    auto result = std::make_shared<Fibers::EnumeratorResult<CheatView*>>();
    Fibers::Fiber load(assets.CreateCheatViewAsync(result), Fibers::FiberBucket::Manual);
    // The test steps this fiber by hand: the first step must not deliver yet, the second must.
    load.Step();
    EXPECT_EQ(result->value, nullptr);
    load.Step();
    ASSERT_NE(result->value, nullptr);
    EXPECT_NE(result->value, view);
}

TEST(CheatAssetsTest, ATemplateWithoutTheViewFailsToInstantiate) {
    // An empty builder under the view's own path yields an object with no CheatView on it.
    Engine::ObjectTemplates::Register(CheatView::TemplatePath, [](Engine::GameObject&) {});
    CheatAssets assets;
    EXPECT_THROW(assets.CreateCheatView(), System::ArgumentException);
}

} // namespace

} // namespace CheatViewTest
