// The level map of the composed game: prewarmed by the boot over the home screen, shown with the
// shipped main road from the player's level, and hidden again.

#include "game/level_map/MainMapView.h"
#include "game/level_map/MainMapViewController.h"
#include "game/level_map/ScrollingMapArea.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/loop/Screen.h"
#include "tests/app/composition/GameContainer.h"
#include "tests/app/journeys/Journey.h"

#include <gtest/gtest.h>

namespace Journeys {

class LevelMapJourney : public Journey {
protected:
    // The one map view the controller holds, shown or not.
    static Client::MainMap::MainMapView* MapView() {
        Client::MainMap::MainMapView* found = nullptr;
        int count = 0;
        for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
            if (auto* view = root->GetComponentInChildren<Client::MainMap::MainMapView>(true);
                view != nullptr && !root->IsDestroyPending()) {
                found = view;
                ++count;
            }
        EXPECT_LE(count, 1) << "more than one map view";
        return found;
    }
};

TEST_F(LevelMapJourney, TheBootPrewarmsTheMapAndItShowsTheShippedRoadFromThePlayersLevel) {
    StartAt(3);
    ASSERT_TRUE(StepUntil([&] { return IsShown("MainView"); }, 600, "home screen"));
    Settle();
    const std::string home = Screen();
    Client::MainMap::MainMapView* view = MapView();
    ASSERT_NE(view, nullptr) << "the boot task did not prewarm the map";
    EXPECT_FALSE(view->gameObject()->activeInHierarchy()) << "a prewarmed map waits, hidden";

    auto controller = Service<Client::MainMap::IMainMapViewController>();
    ASSERT_NE(controller, nullptr);
    controller->ShowViewInstantly();
    Settle();
    ASSERT_EQ(MapView(), view) << "showing made a second view";
    EXPECT_TRUE(view->gameObject()->activeInHierarchy());
    const std::int32_t shipped = GameContainerTesting::ShippedMainLevelCount();
    ASSERT_NE(view->title.get(), nullptr);
    EXPECT_EQ(view->title->text(), "Map : Level 3/" + std::to_string(shipped));
    Client::MainMap::ScrollingMapArea* area = view->scrollingMapArea.get();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->CurrentLevelCount(), shipped);
    EXPECT_EQ(area->FirstVisibleIndex(), 2) << "the levels done are off the map";
    ASSERT_NE(area->ActiveItem(2), nullptr) << "the current level has its item";
    ASSERT_NE(area->Highlight(), nullptr) << "the shipped visuals map gives the current level its ring";
    EXPECT_TRUE(area->Highlight()->gameObject()->activeSelf());
    const auto item = ScreenRectOf(*area->ActiveItem(2)->gameObject());
    ASSERT_TRUE(item.has_value());
    EXPECT_GE(item->yMin(), -0.5f) << "the current level's item lies below the screen";
    EXPECT_LE(item->yMax(), static_cast<float>(Engine::Screen::height()));
    Shot("level map");
    controller->HideViewInstantly();
    Settle();
    EXPECT_FALSE(view->gameObject()->activeInHierarchy());
    EXPECT_EQ(Screen(), home) << "the screen under the map is not back";
}

} // namespace Journeys
