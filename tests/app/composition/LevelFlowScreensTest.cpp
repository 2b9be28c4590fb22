// The level's own screens in the composed game, from a fresh data folder: what a player sees of
// the tutorial's highlight, the continue offer, the pause menu and the failed and won screens.

#include "board/assembly/GameboardSession.h"
#include "board/assembly/IGameboardVisuals.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/level_data/TutorialRecords.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "economy/items/lives/ILives.h"
#include "game/gameboard_core/core/GameboardSessionTracking.h"
#include "game/level_flow/PauseView.h"
#include "platform/engine/backend/DrawList.h"
#include "platform/engine/core/PlayerNotices.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/HighlightsRenderFeature.h"
#include "platform/engine/render/Shader.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "tests/app/composition/ComposedGame.h"

#include <gtest/gtest.h>
#include <set>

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
        // A new player's level 1 opens with its element's card.
        if (Get<KorvaneModules::MainLevelsProgression::IMainLevelsProgression>()->CurrentLevelNumber() == 1 &&
            !CloseBoardTutorialCards())
            return false;
        for (int i = 0; i < 300; ++i, Step())
            if (TrackSession()) return true;
        return false;
    }

    // The session the board screen tracks now; true once it shows its board.
    bool TrackSession() {
        auto reader = std::dynamic_pointer_cast<BrisevaleGameboardGameCore::GameboardSessionBoardStateReader>(
            Get<BrisevaleGameboardGameCore::ILevelBoardStateReader>());
        session = reader ? std::dynamic_pointer_cast<GameboardSession>(reader->TrackedSession()) : nullptr;
        return session && session->Visuals() != nullptr;
    }

    // Taps the largest group the board takes input on now, once the board is at rest; false when
    // there was none within the frames.
    bool TapAGroup(int frames = 600) {
        auto* input = dynamic_cast<BoardInput*>(session->BoardInput());
        auto* clusters = session->Board().GetSystem<ClusterSystem>();
        auto* stability = session->Board().GetSystem<StabilityMonitoringSystem>();
        auto* gravity = session->Board().GetSystemFromInterfaceType<IGravitySystem>();
        if (input == nullptr || clusters == nullptr || stability == nullptr || gravity == nullptr)
            return false;
        for (int frame = 0; frame < frames; ++frame, Step()) {
            if (!stability->IsBoardStable() || gravity->AnyFalling() || !input->IsBoardInteractable())
                continue;
            std::optional<Coord> best;
            std::size_t bestSize = 1;
            for (const ICell* cell : session->Board().Cells().Iterate()) {
                const IPiece* piece = cell->GetPiece();
                const auto* matchable = piece != nullptr ? piece->GetState<MatchableState>() : nullptr;
                if (matchable == nullptr || !input->IsInputAllowed(DetectedInput(cell->coord()))) continue;
                const auto* cluster = clusters->GetCluster(matchable->clusterId);
                if (cluster != nullptr && cluster->size() > bestSize)
                    best = cell->coord(), bestSize = cluster->size();
            }
            if (!best) continue;
            input->HandleInput(DetectedInput(*best), false);
            Step();
            return true;
        }
        return false;
    }

    // The labels of the buttons shown under a view: each button's first text, plain or rich.
    static std::multiset<std::string> ButtonLabels(Engine::GameObject& view) {
        std::multiset<std::string> labels;
        for (Engine::UI::Button* button : view.GetComponentsInChildren<Engine::UI::Button>()) {
            Engine::GameObject* object = button->gameObject();
            if (auto* text = object->GetComponentInChildren<Engine::UI::Text>())
                labels.insert(text->text());
            else if (auto* rich = object->GetComponentInChildren<Engine::UI::RichTextLabel>())
                labels.insert(rich->text());
        }
        return labels;
    }

    static bool Shown(const char* name) {
        const Engine::GameObject* view = Engine::GameObject::Find(name);
        return view != nullptr && view->activeInHierarchy();
    }

    // Taps groups until the won view comes; null when it did not within the taps.
    Engine::GameObject* WinTheLevel() {
        for (int i = 0; i < 60 && Engine::GameObject::Find("LevelWonView(Clone)") == nullptr; ++i)
            if (!TapAGroup()) break;
        return StepUntilFound("LevelWonView(Clone)", 1200);
    }

    // The pause menu of level 1 once it has opened, one move in.
    Engine::GameObject* Pause() {
        if (!WaitForBoard() || !TapAGroup()) return nullptr;
        Step(120);
        if (!TapView("PauseButton")) return nullptr;
        Engine::GameObject* pause = StepUntilFound("PauseView(Clone)", 300);
        Step(30);
        return pause;
    }

    // What a button shows: a drawn text, or a drawn image with a sprite on it or below it.
    static bool ShowsLabelOrIcon(Engine::GameObject& button) {
        for (auto* text : button.GetComponentsInChildren<Engine::UI::Text>())
            if (text->enabled() && !text->text().empty()) return true;
        for (auto* image : button.GetComponentsInChildren<Engine::UI::Image>())
            if (image->enabled() && image->sprite() != nullptr) return true;
        return false;
    }

    static bool Inside(const Engine::Rect& inner, const Engine::Rect& outer, float slack = 1.0f) {
        return inner.xMin() >= outer.xMin() - slack && inner.yMin() >= outer.yMin() - slack &&
               inner.xMax() <= outer.xMax() + slack && inner.yMax() <= outer.yMax() + slack;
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

TEST_F(LevelFlowScreensTest, OutOfMovesOffersTheContinueAtItsPriceAndFailsWithOneDialogAtATime) {
    Start();
    ASSERT_TRUE(WaitForBoard());
    ASSERT_TRUE(TapAGroup()) << "the tutorial's group";
    Step(120);
    // The moves run out, as the cheat "Lose" makes them.
    auto* moves = dynamic_cast<IMovesModifier*>(session->MovesTracker());
    ASSERT_NE(moves, nullptr);
    moves->DepleteMoves();
    Engine::GameObject* offer = StepUntilFound("OutOfMovesView(Clone)", 900);
    ASSERT_NE(offer, nullptr) << "no continue offer";
    Step(30);
    EXPECT_EQ(ButtonLabels(*offer),
              (std::multiset<std::string>{"Play On <sprite name=\"Currency_Coin\"> 900", "X"}))
        << "the continue shows the first price of the shipped ladder";

    ASSERT_TRUE(TapView("OutOfMovesView(Clone)/QuitButton"));
    ASSERT_NE(StepUntilFound("ContinueView(Clone)", 300), nullptr) << "declining asks once more";
    Step(30);
    ASSERT_TRUE(TapView("ContinueView(Clone)/CloseButton"));
    Engine::GameObject* failed = StepUntilFound("FailedView(Clone)", 300);
    ASSERT_NE(failed, nullptr);
    Step(30);
    // One dialog: the failed view with the pre-level content inside it, one retry and one close.
    EXPECT_FALSE(Shown("PreLevelView(Clone)"));
    const std::multiset<std::string> labels = ButtonLabels(*failed);
    EXPECT_EQ(labels.count("Try Again"), 1u);
    EXPECT_EQ(labels.count("Play"), 0u);
    EXPECT_EQ(labels.count("X"), 1u);

    // The retry starts the next attempt at once: the boosters were chosen on the failed view. The
    // element's card was shown on the first attempt and is not shown again.
    ASSERT_TRUE(TapView("FailedView(Clone)/PreLevelView/Frame/RetryButton"));
    bool secondPreLevel = false;
    for (int i = 0;
         i < 900 && (Shown("FailedView(Clone)") || !TrackSession() || session->GetMovesLeft() == 0); ++i) {
        Step();
        secondPreLevel = secondPreLevel || Shown("PreLevelView(Clone)");
    }
    EXPECT_FALSE(secondPreLevel) << "a retry went through a second pre-level view";
    EXPECT_FALSE(Shown("SimplifiedGameboardTutorialView(Clone)")) << "the element's card came again";
    EXPECT_FALSE(Shown("FailedView(Clone)"));
    ASSERT_TRUE(TrackSession()) << "no board after the retry";
    EXPECT_GT(session->GetMovesLeft(), 0) << "no new attempt after the retry";
}

// The won view's slot sparkles are drawn inside their slots, and the panel wraps the slots in use.
TEST_F(LevelFlowScreensTest, TheWonViewDrawsItsSparklesInTheirSlotsAndItsPanelFitsTheRewards) {
    Start();
    ASSERT_TRUE(WaitForBoard());
    Engine::GameObject* won = WinTheLevel();
    ASSERT_NE(won, nullptr) << "level 1 was not won";
    Step(90);
    Engine::GameObject* panel = Engine::GameObject::Find("LevelWonView(Clone)/Rewards");
    ASSERT_NE(panel, nullptr);
    const Engine::Rect panelRect = *ScreenRectOf(*panel);

    std::optional<Engine::Rect> slots;
    for (Engine::UI::RectTransform* rect : panel->GetComponentsInChildren<Engine::UI::RectTransform>()) {
        Engine::GameObject* slot = rect->gameObject();
        if (slot->name().rfind("Slot", 0) != 0 || slot->name().rfind("SlotLoop", 0) == 0) continue;
        const Engine::Rect r = *ScreenRectOf(*slot);
        EXPECT_TRUE(Inside(r, panelRect)) << slot->name() << " pokes out of the reward panel";
        slots = slots ? Engine::Rect::MinMaxRect(
                            std::min(slots->xMin(), r.xMin()), std::min(slots->yMin(), r.yMin()),
                            std::max(slots->xMax(), r.xMax()), std::max(slots->yMax(), r.yMax()))
                      : r;
    }
    ASSERT_TRUE(slots) << "the won view shows no reward";
    // The panel is a frame around the slots, not a box with room for nine.
    EXPECT_LE(panelRect.width - slots->width, panelRect.width * 0.25f)
        << "the reward panel is wider than its slots";
    EXPECT_LE(panelRect.height - slots->height, panelRect.height * 0.25f)
        << "the reward panel is taller than its slots";

    int sparkles = 0;
    for (const Engine::DrawCommand& command : Engine::DrawList::Build().commands) {
        if (command.source.rfind("SlotLoop", 0) != 0) continue;
        for (const Engine::DrawVertex& vertex : command.vertices) {
            ++sparkles;
            EXPECT_TRUE(Inside(Engine::Rect(vertex.position.x, vertex.position.y, 0, 0), panelRect, 20))
                << command.source << " draws at (" << vertex.position.x << ", " << vertex.position.y
                << "), outside the reward panel";
        }
    }
    EXPECT_GT(sparkles, 0) << "the filled slot shows no sparkles";
}

// The notice line stands under the board's top bar while the board is up; the won card's header
// lies in that band, and a failed save's line covered its "Level complete!".
TEST_F(LevelFlowScreensTest, ANoticeOverTheWonViewLeavesItsHeaderInTheOpen) {
    Start();
    ASSERT_TRUE(WaitForBoard());
    ASSERT_NE(WinTheLevel(), nullptr) << "level 1 was not won";
    Step(90);
    Engine::PlayerNotices::Post("Your progress could not be saved");
    Step(5);
    Engine::GameObject* bar = Engine::GameObject::Find("SaveNotice/Panel");
    ASSERT_TRUE(bar != nullptr && bar->activeInHierarchy()) << "the line is not shown";
    Engine::GameObject* banner = Engine::GameObject::Find("LevelWonView(Clone)/Banner");
    ASSERT_NE(banner, nullptr);
    const Engine::Rect barRect = *ScreenRectOf(*bar);
    const Engine::Rect bannerRect = *ScreenRectOf(*banner);
    EXPECT_FALSE(barRect.Overlaps(bannerRect))
        << "the line (" << barRect.yMin() << " to " << barRect.yMax() << ") covers the header ("
        << bannerRect.yMin() << " to " << bannerRect.yMax() << ")";
    EXPECT_GE(barRect.yMin(), 0.0f);
    EXPECT_LE(barRect.yMax(), static_cast<float>(Engine::Screen::height()));
}

TEST_F(LevelFlowScreensTest, EveryPauseMenuButtonShowsALabelOrAnIconAndResumeIsLabelledOnScreen) {
    Start();
    Engine::GameObject* pause = Pause();
    ASSERT_NE(pause, nullptr) << "no pause menu";
    const Engine::Rect screen(0, 0, static_cast<float>(Engine::Screen::width()),
                              static_cast<float>(Engine::Screen::height()));
    std::set<std::string> shown;
    for (Engine::UI::Button* button : pause->GetComponentsInChildren<Engine::UI::Button>()) {
        Engine::GameObject& object = *button->gameObject();
        if (object.name() == "BlockInput") continue; // the darkened screen itself
        shown.insert(object.name());
        EXPECT_TRUE(ShowsLabelOrIcon(object)) << object.name() << " shows neither a label nor an icon";
        EXPECT_TRUE(Inside(*ScreenRectOf(object), screen)) << object.name() << " is not on the screen";
    }
    for (const char* item : Client::LevelFlow::PauseView::MenuItemNames)
        EXPECT_TRUE(shown.contains(item)) << item;
    EXPECT_TRUE(shown.contains("ResumeButton"));
    EXPECT_EQ(ButtonLabels(*Engine::GameObject::Find("PauseView(Clone)/ResumeButton")),
              std::multiset<std::string>{"Resume"});

    // The lit copy lies over the pause button it stands for.
    const Engine::Rect copy = *ScreenRectOf(*Engine::GameObject::Find("PauseView(Clone)/FocusedPauseButton"));
    const Engine::Rect original = *ScreenRectOf(*Engine::GameObject::Find("PauseButton"));
    EXPECT_TRUE(Inside(copy, original, 2) && Inside(original, copy, 2))
        << "the copy at (" << copy.x << ", " << copy.y << ") is not over the button at (" << original.x
        << ", " << original.y << ")";

    ASSERT_TRUE(TapView("PauseView(Clone)/ResumeButton"));
    Step(10);
    EXPECT_FALSE(Shown("PauseView(Clone)"));
}

// Quitting asks first; a dismissed question goes back to the board with the life kept, a confirmed
// one ends the level.
class QuitFromPause : public LevelFlowScreensTest, public ::testing::WithParamInterface<bool> {};

TEST_P(QuitFromPause, AsksFirstAndEndsTheLevelOnlyWhenConfirmed) {
    const bool confirm = GetParam();
    Start();
    ASSERT_NE(Pause(), nullptr);
    const std::int32_t lives = Get<KorvaneModules::Lives::ILives>()->GetLivesCount();
    const std::int32_t moves = session->GetMovesLeft();
    ASSERT_TRUE(TapView("PauseView(Clone)/Indent/ReturnHomeSettingsToggleButton"));
    ASSERT_NE(StepUntilFound("QuitView(Clone)", 300), nullptr) << "the quit did not ask";
    Step(10);
    EXPECT_FALSE(Shown("FailedView(Clone)"));
    EXPECT_EQ(Get<KorvaneModules::Lives::ILives>()->GetLivesCount(), lives) << "the question took a life";

    ASSERT_TRUE(
        TapView(confirm ? "QuitView(Clone)/Frame/QuitButton" : "QuitView(Clone)/Frame/DismissButton"));
    Step(30);
    EXPECT_FALSE(Shown("QuitView(Clone)"));
    if (confirm) {
        EXPECT_NE(StepUntilFound("FailedView(Clone)", 600), nullptr)
            << "a confirmed quit did not end the level";
    } else {
        EXPECT_FALSE(Shown("FailedView(Clone)"));
        EXPECT_EQ(session->GetMovesLeft(), moves);
        EXPECT_EQ(Get<KorvaneModules::Lives::ILives>()->GetLivesCount(), lives);
        EXPECT_TRUE(TapAGroup(300)) << "the board takes no tap after the quit was dismissed";
    }
}

INSTANTIATE_TEST_SUITE_P(LevelFlowScreens, QuitFromPause, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Confirmed" : "Dismissed"; });

} // namespace LevelFlowScreensTest
