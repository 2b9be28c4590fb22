/*
 * Declares a tutorial view whose routines record what to show and whose GUI pass draws it. The
 * dialog and the focused cells are independent optionals, so either can be shown without the
 * other. The flash of a HUD graphic runs beside them on its own fiber, and the read-only accessors
 * let a caller see the state without drawing.
 */
#pragma once

#include "board/engine/grid/Coord.h"
#include "board/engine/level_data/TutorialRecords.h"
#include "board/engine/tutorials/ITutorialVisuals.h"
#include "core/fibers/Fiber.h"
#include "devtools/level_testing/front_end/IMGUIDrawer.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Graphic.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Camera;
class Texture2D;
} // namespace Engine
namespace BoardEngine {
class IGameboardVisuals;
}

namespace BoardEngineLevelTesting {

// A plain face for the board tutorial: the highlighted cells and the dialog text, drawn with the
// immediate-mode GUI.
class BoardEngineLevelTestingIMGUITutorialVisuals final : public IMGUIDrawer,
                                                          public BoardEngine::ITutorialVisuals {
public:
    // Vertical offset of the highlight rectangles, in cells.
    float yOffsetInBoardSpace = 0.0f;
    // May stay null: the engine's white texture is then drawn with a faint tint.
    std::shared_ptr<Engine::Texture2D> highlightTexture;
    // The HUD parts a highlight step flashes.
    Engine::Ref<Engine::UI::Graphic> goalPanel;
    Engine::Ref<Engine::UI::Graphic> movesLabel;
    // Time from the graphic's own colour to full blue; the colour then snaps back.
    static constexpr float FlashSeconds = 0.5f;

    // Keeps plain pointers and owns neither object. With a null board the dialog is still drawn
    // but the highlight is not.
    void SetDependencies(BoardEngine::IGameboardVisuals* visualBoard, Engine::Camera* boardCamera);

    void Initialize(const BoardEngine::TutorialVisualsData& data) override;
    // Flashes the goals or the moves (the moves when both are asked) for a highlight step; other
    // steps do nothing.
    void Initialize(const std::shared_ptr<BoardEngine::TutorialStepData>& stepData);
    bool IsFlashing() const { return !flashFiber_.IsTerminated(); }
    // Ends the flash, which restores the graphic's colour. The dialog and the cells stay until
    // their hide routines run.
    void Clear() override;
    Fibers::Routine ShowDialog(std::string text, BoardEngine::DialogPosition position,
                               BoardEngine::TutorialTextAlignment textAlignment) override;
    Fibers::Routine HideDialog() override;
    Fibers::Routine ShowHighlightOverlay(std::vector<BoardEngine::Coord> focusedCells) override;
    Fibers::Routine HideHighlightOverlay() override;
    Fibers::Routine WaitForMessageCompletion() override;
    std::function<void(const std::string&)>& ExternalTutorialRequested() override {
        return externalTutorialRequested_;
    }
    void ShowFinger(BoardEngine::Coord boardPos) override;
    void HideFinger() override;
    void HideMessage() override;

    // Empty when no dialog is set; a dialog with empty text is kept but not drawn.
    const std::optional<std::string>& Dialog() const { return dialog_; }
    // Keeps the last position after HideDialog, so it does not tell whether a dialog is shown.
    BoardEngine::DialogPosition DialogPositionShown() const { return dialogPosition_; }
    const std::optional<std::vector<BoardEngine::Coord>>& FocusedCells() const { return focusedCells_; }

protected:
    void Update() override;
    void OnDestroy() override;
    void DrawGUI() override;

private:
    static Fibers::Routine Flash(Engine::Ref<Engine::UI::Graphic> graphic);

    BoardEngine::IGameboardVisuals* visualBoard_ = nullptr;
    Engine::Camera* boardCamera_ = nullptr;
    Fibers::Fiber flashFiber_{Fibers::FiberBucket::Manual};
    std::optional<std::string> dialog_;
    // An engaged but empty list draws no cells and counts as no highlight when the dialog decides
    // whether to dim the screen.
    std::optional<std::vector<BoardEngine::Coord>> focusedCells_;
    BoardEngine::DialogPosition dialogPosition_ = BoardEngine::DialogPosition::Off;
    std::function<void(const std::string&)> externalTutorialRequested_;
};

} // namespace BoardEngineLevelTesting
