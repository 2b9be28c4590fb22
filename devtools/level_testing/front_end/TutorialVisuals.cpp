/*
 * Keeps the tutorial's current dialog and highlighted cells as plain state and paints them again
 * on every GUI pass. The show and hide routines only set or clear that state and end without a
 * wait; DrawGUI reads it later, cells first and the dialog over them. The highlight needs the
 * board visuals from SetDependencies to turn cells into screen positions. Apart from this, a
 * highlight step runs a colour flash on a fiber that Update steps.
 */
#include "devtools/level_testing/front_end/TutorialVisuals.h"

#include "board/assembly/IGameboardVisuals.h"
#include "board/rules/boosters/IGameBoardSpaceTransformation.h"
#include "platform/engine/imgui/GUI.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/render/Texture2D.h"

#include <algorithm>

namespace BoardEngineLevelTesting {

using BoardEngine::DialogPosition;
using Engine::GUI;

void BoardEngineLevelTestingIMGUITutorialVisuals::SetDependencies(BoardEngine::IGameboardVisuals* visualBoard,
                                                                  Engine::Camera* boardCamera) {
    visualBoard_ = visualBoard;
    boardCamera_ = boardCamera;
}

void BoardEngineLevelTestingIMGUITutorialVisuals::Initialize(const BoardEngine::TutorialVisualsData&) {}

void BoardEngineLevelTestingIMGUITutorialVisuals::Initialize(
    const std::shared_ptr<BoardEngine::TutorialStepData>& stepData) {
    const auto* step = dynamic_cast<const BoardEngine::TutorialStepHighlightUI*>(stepData.get());
    if (step == nullptr) return;
    // A routine started on the fiber replaces the one running: asked for both, the moves flash.
    if (step->HighlightGoals && goalPanel) flashFiber_.Start(Flash(goalPanel));
    if (step->HighlightMoves && movesLabel) flashFiber_.Start(Flash(movesLabel));
}

Fibers::Routine BoardEngineLevelTestingIMGUITutorialVisuals::Flash(Engine::Ref<Engine::UI::Graphic> graphic) {
    const Engine::Color original = graphic->color();
    // Registered before the first colour change, so the original colour comes back both when the
    // flash runs out and when Clear or OnDestroy terminates it midway.
    co_yield Fibers::FiberOnExit{[graphic, original] {
        if (graphic) graphic->SetColor(original);
    }};
    const Engine::Color blue(0, 0, 1, 1);
    float elapsed = 0.0f;
    while (elapsed < FlashSeconds) {
        // With frames of 0.2 s the 0.5 s flash shows 0.4, then 0.8, then full blue (1.2 clamped to
        // 1), and the next step leaves the loop.
        elapsed += Engine::Time::deltaTime();
        const float t = std::clamp(elapsed / FlashSeconds, 0.0f, 1.0f);
        if (!graphic) co_return;
        graphic->SetColor(Engine::Color::Lerp(original, blue, t));
        co_yield nullptr;
    }
}

void BoardEngineLevelTestingIMGUITutorialVisuals::Clear() {
    flashFiber_.Terminate();
}

Fibers::Routine BoardEngineLevelTestingIMGUITutorialVisuals::ShowDialog(std::string text,
                                                                        DialogPosition position,
                                                                        BoardEngine::TutorialTextAlignment) {
    dialog_ = std::move(text);
    dialogPosition_ = position;
    co_return;
}

Fibers::Routine BoardEngineLevelTestingIMGUITutorialVisuals::HideDialog() {
    dialog_.reset();
    co_return;
}

Fibers::Routine BoardEngineLevelTestingIMGUITutorialVisuals::ShowHighlightOverlay(
    std::vector<BoardEngine::Coord> focusedCells) {
    focusedCells_ = std::move(focusedCells);
    co_return;
}

Fibers::Routine BoardEngineLevelTestingIMGUITutorialVisuals::HideHighlightOverlay() {
    focusedCells_.reset();
    co_return;
}

Fibers::Routine BoardEngineLevelTestingIMGUITutorialVisuals::WaitForMessageCompletion() {
    // Gives up one step and ends: no tap is waited for.
    co_yield nullptr;
}

void BoardEngineLevelTestingIMGUITutorialVisuals::ShowFinger(BoardEngine::Coord) {}
void BoardEngineLevelTestingIMGUITutorialVisuals::HideFinger() {}
void BoardEngineLevelTestingIMGUITutorialVisuals::HideMessage() {}

void BoardEngineLevelTestingIMGUITutorialVisuals::Update() {
    // The fiber is in the Manual bucket, so the flash advances only by this call.
    if (!flashFiber_.IsTerminated()) flashFiber_.Step();
}

void BoardEngineLevelTestingIMGUITutorialVisuals::OnDestroy() {
    IMGUIDrawer::OnDisable();
    flashFiber_.Terminate();
}

void BoardEngineLevelTestingIMGUITutorialVisuals::DrawGUI() {
    const auto w = static_cast<float>(Engine::Screen::width());
    const auto h = static_cast<float>(Engine::Screen::height());
    if (focusedCells_ && visualBoard_ != nullptr) {
        const auto& space = visualBoard_->SpaceTransformation();
        const auto& texture = highlightTexture ? highlightTexture : Engine::Texture2D::whiteTexture();
        // Without a texture of its own the highlight is a light veil, so the cells stay visible.
        if (!highlightTexture) GUI::SetColor(Engine::Color(1, 1, 1, 0.35f));
        for (const BoardEngine::Coord& c : *focusedCells_) {
            const auto x = static_cast<float>(c.X());
            const auto y = static_cast<float>(c.Y());
            // Cells are centred on whole board coordinates. With no offset, cell (3, 2) spans
            // (2.5, 1.5) to (3.5, 2.5); an offset of 0.25 lowers both y values by 0.25.
            const Engine::Vector2 p = space.BoardPosToScreenPos({x - 0.5f, y - (yOffsetInBoardSpace + 0.5f)});
            const Engine::Vector2 q =
                space.BoardPosToScreenPos({x + 1 - 0.5f, y + 1 - (yOffsetInBoardSpace + 0.5f)});
            // Screen positions count up from the bottom; the GUI counts down from the top.
            GUI::DrawTexture({p.x, h - p.y, q.x - p.x, (h - q.y) - (h - p.y)}, texture);
        }
        GUI::SetColor(Engine::Color::white);
    }
    if (!dialog_ || dialog_->empty() || dialogPosition_ == DialogPosition::Off) return;
    // The whole screen is dimmed only when no cells are highlighted, since the grey would cover
    // them too.
    if (!focusedCells_ || focusedCells_->empty())
        GUI::DrawRect({0, 0, w, h}, Engine::Color(0.5f, 0.5f, 0.5f, 0.5f));
    // The panel is 0.2 of the height. On a screen 1000 high it covers 700 to 900 by default, 50 to
    // 250 for Top and 400 to 600 for Middle.
    float top = 0.7f * h;
    if (dialogPosition_ == DialogPosition::Top) top = 0.05f * h;
    if (dialogPosition_ == DialogPosition::Middle) top = 0.5f * h - 0.1f * h;
    // A copy: the skin's label is the level list's too.
    Engine::GUIStyle label = GUI::skin().label;
    label.fontSize = 20;
    label.alignment = Engine::UI::TextAnchor::MiddleCenter;
    const Engine::Rect panel(0.1f * w, top, 0.8f * w, 0.2f * h);
    GUI::DrawRect(panel, Engine::Color(0.1f, 0.1f, 0.1f, 0.8f));
    GUI::Label(panel, *dialog_, label);
}

} // namespace BoardEngineLevelTesting
