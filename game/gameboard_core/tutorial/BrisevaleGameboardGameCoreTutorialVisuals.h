#pragma once

#include "board/engine/tutorials/ITutorialVisuals.h"
#include "game/gameboard_core/tutorial/TutorialHighlightOverlay.h"
#include "game/gameboard_core/tutorial/TutorialSpeechBubble.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Camera;
}
namespace BoardEngine {
class IGameboardSession;
class IGameboardVisuals;
} // namespace BoardEngine

namespace BrisevaleGameboardGameCore {

inline constexpr const char* GameTutorialPath = "BrisevaleGameboardGameCore/RaviZezu/GameTutorial";

// What a board tutorial step shows: the darkened screen with cut-outs around cells or HUD parts,
// the typing speech bubble and the pointing finger.
class BrisevaleGameboardGameCoreTutorialVisuals final : public Engine::ScriptBehaviour,
                                                        public BoardEngine::ITutorialVisuals {
public:
    static constexpr float HIGHLIGHT_SETTLE_DELAY = 0.35f;
    static constexpr float MESSAGE_PROGRESS_SEEN = 0.9f;
    static constexpr float MESSAGE_SETTLE_DELAY = 0.1f;
    static constexpr float HUD_CUTOUT_SIZE_IN_CANVAS_PIXELS = 240.0f;
    static constexpr int OVERLAY_SORTING_ORDER = 10000;
    static constexpr Engine::Vector2 CellHighlightSizeInBoardUnits{2.4f, 2.4f};
    static constexpr Engine::Vector2 CellVisualCentreOffsetInBoardUnits{0.0f, 0.15f};

    BrisevaleGameboardGameCoreTutorialVisuals() = default;
    BrisevaleGameboardGameCoreTutorialVisuals(const BrisevaleGameboardGameCoreTutorialVisuals& other)
        : ScriptBehaviour(other), highlightOverlay(other.highlightOverlay), speechBubble(other.speechBubble),
          messageArea(other.messageArea), finger(other.finger) {}

    // Template settings.
    Engine::Ref<TutorialHighlightOverlay> highlightOverlay;
    Engine::Ref<TutorialSpeechBubble> speechBubble;
    Engine::Ref<Engine::UI::RectTransform> messageArea;
    Engine::Ref<Engine::UI::RectTransform> finger;

    void SetDependencies(std::shared_ptr<BoardEngine::IGameboardSession> session,
                         Engine::UI::RectTransform* goalsPivot, Engine::UI::RectTransform* movesPivot);

    void Initialize(const BoardEngine::TutorialVisualsData& data) override;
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

    // Where a cell's cut-out and finger go: the cell's visual centre on the board, at depth 0.
    Engine::Vector3 BoardCellToWorld(BoardEngine::Coord cell) const;
    // A board world position as the overlay's canvas places it: on the same screen point.
    Engine::Vector3 BoardWorldToOverlayWorld(Engine::Vector3 world) const;
    std::optional<Engine::Vector3> PendingFingerWorldPosition() const { return pendingFingerWorldPosition_; }
    Engine::UI::RectTransform* PendingFingerRect() const { return pendingFingerRect_.get(); }
    Engine::UI::Canvas* RootCanvas() const { return canvas_.get(); }

private:
    BoardEngine::IGameboardVisuals* BoardVisuals() const;
    void AddHudCutout(const Engine::UI::RectTransform& rect);
    void AddGoalCutouts();
    void PlaceBubble(BoardEngine::DialogPosition position);
    void PlaceFingerAt(Engine::Vector3 worldPosition);
    using Self = Engine::Ref<BrisevaleGameboardGameCoreTutorialVisuals>;
    static Fibers::Routine ShowDialogRoutine(Self self, std::string text,
                                             BoardEngine::DialogPosition position,
                                             BoardEngine::TutorialTextAlignment textAlignment);
    static Fibers::Routine HideDialogRoutine(Self self);
    static Fibers::Routine ShowHighlightOverlayRoutine(Self self,
                                                       std::vector<BoardEngine::Coord> focusedCells);
    static Fibers::Routine HideHighlightOverlayRoutine(Self self);

    std::weak_ptr<BoardEngine::IGameboardSession> session_;
    Engine::Ref<Engine::UI::RectTransform> goalsPivot_;
    Engine::Ref<Engine::UI::RectTransform> movesPivot_;
    Engine::Ref<Engine::UI::Canvas> canvas_;
    std::optional<Engine::Vector3> pendingFingerWorldPosition_;
    Engine::Ref<Engine::UI::RectTransform> pendingFingerRect_;
    std::function<void(const std::string&)> externalTutorialRequested_ = [](const std::string&) {};
};

// The tutorial template and the tutorial's component types. Safe to call again.
void RegisterGameTutorialTemplate();
// The visuals of a level's tutorial, made from the game core's template under the HUD parent, on
// its layer, and set up for the session; they stay until their object is destroyed.
std::shared_ptr<BrisevaleGameboardGameCoreTutorialVisuals>
CreateTutorialVisuals(Engine::Transform& hudParent, std::shared_ptr<BoardEngine::IGameboardSession> session,
                      Engine::UI::RectTransform* goalsPivot, Engine::UI::RectTransform* movesPivot);

} // namespace BrisevaleGameboardGameCore
