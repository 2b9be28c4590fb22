/*
 * Checks that a difficulty set on the board view reaches a theme component on the same game
 * object. The template is registered first, so that its path can be instantiated.
 */
#include "game/gameboard_core/play/GameboardCoreView.h"
#include "game/gameboard_core/theming/DifficultySpriteTheme.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/player/Player.h"

#include <gtest/gtest.h>

namespace BoardViewThemeTest {

using namespace BrisevaleGameboardGameCore;
using BoardEngine::LevelDifficulty;

// The board view hands the level's difficulty to the theme its object carries.
TEST(BoardViewThemeTest, TheViewsThemeTakesTheLevelsDifficulty) {
    Engine::Player player;
    RegisterGameboardCoreViewTemplate();
    Engine::GameObject* object = Engine::Object::Instantiate(GameboardCoreViewPath);
    ASSERT_NE(object, nullptr);
    auto* view = object->GetComponent<BrisevaleGameboardGameCoreView>();
    ASSERT_NE(view, nullptr);
    view->SetDifficulty(LevelDifficulty::Hard);
    // The theme joins after Hard was set, so VeryHard can only have come from the second call.
    auto* theme = object->AddComponent<DifficultySpriteTheme>();
    view->SetDifficulty(LevelDifficulty::VeryHard);
    EXPECT_EQ(theme->difficulty, LevelDifficulty::VeryHard);
    Engine::Object::Destroy(object);
    player.Step(1.0 / 60);
}

} // namespace BoardViewThemeTest
