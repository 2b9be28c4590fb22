// The level's own screens in the composed game, from a fresh data folder: what a player sees of
// the tutorial's highlight, the continue offer, the pause menu and the failed and won screens.

#include "board/assembly/GameboardSession.h"
#include "board/assembly/IGameboardVisuals.h"
#include "board/engine/level_data/TutorialRecords.h"
#include "game/gameboard_core/core/GameboardSessionTracking.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/HighlightsRenderFeature.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/render/Texture2D.h"
#include "tests/app/composition/ComposedGame.h"

#include <gtest/gtest.h>

namespace LevelFlowScreensTest {

using namespace BoardEngine;

class LevelFlowScreensTest : public ComposedGameTest::ComposedGame {
protected:
    LevelFlowScreensTest() : ComposedGame("level-flow-screens-test") {}
    void TearDown() override {
        session.reset();
        ComposedGame::TearDown();
    }

    // The session of the level on the board screen, once the board screen shows one.
    bool WaitForBoard() {
        if (StepUntilFound("GameboardCoreView(Clone)", 600) == nullptr) return false;
        for (int i = 0; i < 300; ++i, Step()) {
            auto reader =
                std::dynamic_pointer_cast<BrisevaleGameboardGameCore::GameboardSessionBoardStateReader>(
                    Get<BrisevaleGameboardGameCore::ILevelBoardStateReader>());
            session =
                reader ? std::dynamic_pointer_cast<GameboardSession>(reader->TrackedSession()) : nullptr;
            if (session && session->Visuals() != nullptr) return true;
        }
        return false;
    }

    std::shared_ptr<GameboardSession> session;
};

TEST_F(LevelFlowScreensTest, TheFirstTutorialStepLightsTheCellsItAsksToTapAndLeavesTheHudDark) {
    Start();
    ASSERT_TRUE(WaitForBoard()) << "a new player is not sent into level 1";
    ASSERT_TRUE(session->HasTutorial());
    const auto* step =
        dynamic_cast<const TutorialStepWithOverlay*>(session->GetTutorialDefinition()->Steps.front().get());
    ASSERT_NE(step, nullptr);
    ASSERT_FALSE(step->FocusedCells.empty());
    ASSERT_NE(StepUntilFound("HighlightBlob", 900), nullptr) << "the tutorial shows no highlight";
    Step(40);

    // The mask the darkening reads, as the highlights pass draws it for this frame.
    Engine::DrawList::Build();
    const auto mask = Engine::Shader::GetGlobalTexture(Engine::HighlightConstants::HighlightsTextureName);
    ASSERT_NE(mask, nullptr);
    const auto lit = [&](Engine::Vector2 screen) {
        const int x = static_cast<int>(screen.x * static_cast<float>(mask->width()) /
                                       static_cast<float>(Engine::Screen::width()));
        const int y = static_cast<int>(screen.y * static_cast<float>(mask->height()) /
                                       static_cast<float>(Engine::Screen::height()));
        if (x < 0 || y < 0 || x >= mask->width() || y >= mask->height()) return false;
        return mask->GetPixel32(x, y).a > 200;
    };
    const IGameboardVisuals& visuals = *session->Visuals();
    for (const Coord cell : step->FocusedCells) {
        const Engine::Vector2 world = visuals.SpaceTransformation().BoardPosToWorldPos(
            {static_cast<float>(cell.x), static_cast<float>(cell.y)});
        const Engine::Vector3 screen = visuals.BoardCamera()->WorldToScreenPoint({world.x, world.y, 0});
        EXPECT_TRUE(lit({screen.x, screen.y})) << "cell (" << cell.x << ", " << cell.y << ") at screen ("
                                               << screen.x << ", " << screen.y << ") is not lit";
    }
    for (const char* hud : {"MovesCounter", "PauseButton"}) {
        Engine::GameObject* view = Engine::GameObject::Find(hud);
        ASSERT_NE(view, nullptr) << hud;
        const std::optional<Engine::Rect> rect = ScreenRectOf(*view);
        ASSERT_TRUE(rect) << hud;
        EXPECT_FALSE(lit(rect->center())) << hud << " is lit by a step that asks for cells";
    }
}

} // namespace LevelFlowScreensTest
