// The level map of the composed game: prewarmed by the boot over the home screen, shown with the
// shipped main road from the player's level, kept drawn as the player's level changes, and hidden
// again.

#include "game/level_map/MainMapView.h"
#include "game/level_map/MainMapViewController.h"
#include "game/level_map/ScrollingMapArea.h"
#include "game/map_elements_visuals/MapItem.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "tests/app/composition/GameContainer.h"
#include "tests/app/journeys/Journey.h"

#include <gtest/gtest.h>

namespace Journeys {

// Drives the level map through the running game and checks both its state and what is drawn. The
// test boots at level 3, finds the hidden map view in the scene, shows it through its controller,
// then moves the player's level through the progression service. After each change it settles the
// UI and runs the same road check, which compares the scroll area's items with their rectangles on
// screen. The view found at the start is used to the end, so each step relies on the map being
// hidden and shown, not rebuilt.
class LevelMapJourney : public Journey {
protected:
    // The one map view the controller holds, shown or not.
    static Client::MainMap::MainMapView* MapView() {
        Client::MainMap::MainMapView* found = nullptr;
        int count = 0;
        // Inactive children are searched too, since a hidden map must also be found, and roots
        // already waiting to be destroyed do not count. The search takes one view per root, so two
        // views under the same root would count as one.
        for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects())
            if (auto* view = root->GetComponentInChildren<Client::MainMap::MainMapView>(true);
                view != nullptr && !root->IsDestroyPending()) {
                found = view;
                ++count;
            }
        EXPECT_LE(count, 1) << "more than one map view";
        return found;
    }

    // Drawn whole on the screen: on a layer its camera draws, not cut by the viewport's mask.
    static void ExpectWhole(const Engine::UI::Graphic& graphic, const std::string& what) {
        EXPECT_TRUE(TestSupport::Journeys::IsDrawn(graphic)) << what << " is not drawn";
        const Engine::Rect shown = TestSupport::Journeys::VisibleScreenRect(graphic);
        const Engine::Rect whole = TestSupport::Journeys::ScreenRect(*graphic.rectTransform());
        // Masking shrinks the visible rectangle but not the full one, so equal heights mean
        // nothing was cut at the top or bottom. Widths are not compared. The half pixel allows for
        // rounding.
        EXPECT_NEAR(shown.height, whole.height, 0.5f) << what << " is cut by the viewport";
        EXPECT_GE(whole.yMin(), -0.5f) << what << " lies below the screen";
        EXPECT_LE(whole.yMax(), static_cast<float>(Engine::Screen::height()) + 0.5f) << what;
    }

    // The current level's item and ring, and the road above it, as the player sees the map.
    void ExpectRoadFrom(std::int32_t level, const std::string& when) {
        SCOPED_TRACE(when);
        Client::MainMap::MainMapView* view = MapView();
        ASSERT_NE(view, nullptr);
        Client::MainMap::ScrollingMapArea* area = view->scrollingMapArea.get();
        ASSERT_NE(area, nullptr);
        // Levels count from 1 and the area's items from 0: level 3 is index 2, and its item's text
        // must read "3".
        const std::int32_t index = level - 1;
        EXPECT_EQ(area->FirstVisibleIndex(), index) << "the levels done are off the map";
        Client::MapElementsVisuals::MapItem* item = area->ActiveItem(index);
        ASSERT_NE(item, nullptr) << "the current level has its item";
        ASSERT_NE(item->frame.get(), nullptr);
        ExpectWhole(*item->frame, "the current level's item");
        ASSERT_NE(item->levelText.get(), nullptr);
        EXPECT_EQ(item->levelText->text(), std::to_string(level));
        EXPECT_TRUE(TestSupport::Journeys::IsDrawn(*item->levelText)) << "the current level's number";
        ASSERT_NE(area->Highlight(), nullptr) << "the shipped visuals map gives the current level its ring";
        for (const Engine::UI::Graphic* side :
             area->Highlight()->gameObject()->GetComponentsInChildren<Engine::UI::Graphic>())
            ExpectWhole(*side, "the ring's " + side->gameObject()->name());
        // The road goes on up the screen while there are levels above.
        if (index + 1 < area->CurrentLevelCount()) {
            // At the last level this block is skipped: with 20 levels, level 20 has index 19, and
            // 20 < 20 is false.
            Client::MapElementsVisuals::MapItem* next = area->ActiveItem(index + 1);
            ASSERT_NE(next, nullptr);
            EXPECT_TRUE(TestSupport::Journeys::IsDrawn(*next->frame)) << "the next level's item";
            // Screen y grows upwards, so the next item's bottom edge must be above the current
            // item's top edge; items that touch or overlap fail.
            EXPECT_GT(TestSupport::Journeys::ScreenRect(*next->Rect()).yMin(),
                      TestSupport::Journeys::ScreenRect(*item->Rect()).yMax())
                << "the road rises from the current level";
        }
        // An ASSERT that fails above returns from this helper alone, so this visit is skipped
        // while the test goes on to its next step.
        Visit(when);
    }
};

TEST_F(LevelMapJourney, TheBootPrewarmsTheMapAndItShowsTheShippedRoadFromThePlayersLevel) {
    // The level is set before the new start, so the boot that prewarms the map already has the
    // player at level 3.
    StartAt(3);
    ASSERT_TRUE(StepUntil([&] { return IsShown("MainView"); }, 600, "home screen"));
    Settle();
    // Taken before the map covers it, to compare with the screen left once the map is hidden at
    // the end.
    const std::string home = Screen();
    Client::MainMap::MainMapView* view = MapView();
    ASSERT_NE(view, nullptr) << "the boot task did not prewarm the map";
    EXPECT_FALSE(view->gameObject()->activeInHierarchy()) << "a prewarmed map waits, hidden";

    auto controller = Service<Client::MainMap::IMainMapViewController>();
    ASSERT_NE(controller, nullptr);
    controller->ShowViewInstantly();
    Settle();
    // Comparing pointers proves that the controller showed the prewarmed view, and keeps `view`
    // good for the checks that follow.
    ASSERT_EQ(MapView(), view) << "showing made a second view";
    EXPECT_TRUE(view->gameObject()->activeInHierarchy());
    const std::int32_t shipped = GameContainerTesting::ShippedMainLevelCount();
    ASSERT_NE(view->title.get(), nullptr);
    EXPECT_EQ(view->title->text(), "Map : Level 3/" + std::to_string(shipped));
    ASSERT_NE(view->scrollingMapArea.get(), nullptr);
    EXPECT_EQ(view->scrollingMapArea->CurrentLevelCount(), shipped);
    ExpectRoadFrom(3, "level map");

    // Each change of the player's level updates the shown map again.
    auto progressor = Service<KorvaneModules::MainLevelsProgression::IMainLevelsProgressor>();
    ASSERT_NE(progressor, nullptr);
    progressor->ProgressToNextLevel();
    // The progressor is called through a held pointer, so frames must be stepped before the screen
    // is read again; otherwise the reading kept for the frame could be stale.
    Settle();
    EXPECT_EQ(view->title->text(), "Map : Level 4/" + std::to_string(shipped));
    ExpectRoadFrom(4, "level map after a level won");
    progressor->SetLevelNumber(12);
    Settle();
    ExpectRoadFrom(12, "level map far up the road");
    progressor->SetLevelNumber(shipped);
    Settle();
    ExpectRoadFrom(shipped, "level map at the last level");
    // Active levels are listed by index, so at the last level the list holds just `shipped - 1`:
    // nothing lies above it and the levels done are gone.
    EXPECT_EQ(view->scrollingMapArea->ActiveLevels(), std::vector<std::int32_t>{shipped - 1});

    // Updated while hidden, then shown again.
    controller->HideViewInstantly();
    progressor->SetLevelNumber(5);
    Settle();
    controller->ShowViewInstantly();
    Settle();
    ExpectRoadFrom(5, "level map shown again");

    controller->HideViewInstantly();
    Settle();
    EXPECT_FALSE(view->gameObject()->activeInHierarchy());
    EXPECT_EQ(Screen(), home) << "the screen under the map is not back";
}

} // namespace Journeys
