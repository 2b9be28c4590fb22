// The transitions, the map level variants and the level map compose in the game's container: the
// transitions from the game's own bindings, the two map packages over the games hub's selected-game
// map assets and main levels.

#include "app/composition/ContainerTypeList.h"
#include "app/composition/GameComposition.h"
#include "base/reflection/TypeRegistry.h"
#include "core/di/DIContainer.h"
#include "core/fibers/FiberCtrl.h"
#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "core/signed_prefs/KorvanePrefsExtensions.h"
#include "game/games_hub/SelectedGameViewAssets.h"
#include "game/level_map/MainMapSystemComposer.h"
#include "game/level_map/MainMapViewController.h"
#include "game/map_elements_visuals/MapElementsVisuals.h"
#include "levels/abstractions/LevelDatabase.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/engine/storage/PlayerPrefs.h"
#include "tests/app/composition/GameContainer.h"
#include "tests/support/TempFolder.h"
#include "ui/transitions/TransitionController.h"
#include "ui/view_scene_binding/IViewSceneBinder.h"

#include <gtest/gtest.h>

namespace LevelMapCompositionTest {

using namespace KorvaneModules;

// Composes the game's container through the base fixture, resolves each system composer from it,
// and checks that the interfaces other code asks for lead to the very objects those composers
// hold. Resolution goes through one resolver from the single Compose call, so the pointer
// comparisons are between products of the same container. The map is checked last, down to the
// hub's replacement of its view source.
class LevelMapCompositionTest : public GameContainerTesting::GameContainerTest {
protected:
    LevelMapCompositionTest() : GameContainerTest("level-map-composition-secret") {}
};

TEST_F(LevelMapCompositionTest, TheContainerBuildsTheTransitionsAndBothMapPackages) {
    auto& resolver = Compose().Resolver();
    auto transitions = resolver.Resolve<Transitions::TransitionsSystemComposer>();
    // This has to be an assertion that stops the test, since the lines below read the composer's
    // fields.
    ASSERT_NE(transitions, nullptr);
    // Comparing pointers, not just testing for null, catches a second controller built beside the
    // composer's own, whose state would then differ.
    EXPECT_EQ(resolver.Resolve<Transitions::ITransitionController>(), transitions->transitionController);
    EXPECT_EQ(resolver.Resolve<Transitions::ITransitionRunner>(), transitions->transitionRunner);
    EXPECT_FALSE(transitions->transitionController->HasActiveTransitionView());

    auto visuals = resolver.Resolve<Client::MapElementsVisuals::MapElementsVisualsSystemComposer>();
    ASSERT_NE(visuals, nullptr);
    // The test starts no level, so this pins the answer given before any play: Normal.
    EXPECT_EQ(resolver.Resolve<Client::MapElementsVisuals::ICurrentLevelDifficultyProvider>()
                  ->GetCurrentLevelDifficulty(),
              Client::MapElementsVisuals::MapLevelDifficulty::Normal);
    auto map = resolver.Resolve<Client::MainMap::MainMapSystemComposer>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(resolver.Resolve<Client::MainMap::IMainMapViewController>(), map->mainMapViewController);
    EXPECT_EQ(resolver.Resolve<Client::MapElementsVisuals::IMapElementsVisualsProvider>(),
              visuals->mapElementsVisualsProvider);
    // The map's view source is the hub's decorator of the selected game's map.
    auto hubMap = resolver.Resolve<GamesHub::MainMap::GamesHubMainMapAssetsSystemComposer>();
    ASSERT_NE(hubMap, nullptr);
    // The cast checks which class stands behind the interface; a map source of another class gives
    // null here. The comparison below adds that it is the hub composer's own instance.
    EXPECT_NE(std::dynamic_pointer_cast<GamesHub::MainMap::SelectedGameMapViewAssets>(
                  resolver.Resolve<Client::MainMap::IMapViewAssets>()),
              nullptr);
    EXPECT_EQ(resolver.Resolve<Client::MainMap::IMapViewAssets>(), hubMap->mapViewAssets);
}

} // namespace LevelMapCompositionTest
