/*
 * Shows a tutorial step over the board and HUD by driving a highlight overlay, a speech bubble and
 * a finger. Initialize reads the step's data, cuts out the HUD parts it names and only notes where
 * the finger should go; the dialog routine later places the finger together with the bubble. Cells
 * start as board coordinates, become board world positions and then cross through the screen into
 * canvas space. SetDependencies supplies the session, the HUD pivots and the root canvas that
 * these conversions use. The routines are static and hold a Ref to the visuals, which they check
 * before use.
 */
#include "game/gameboard_core/tutorial/BrisevaleGameboardGameCoreTutorialVisuals.h"

#include "board/assembly/GameboardSession.h"
#include "board/visuals/goals/GoalFlights.h"
#include "core/fibers/FiberHelper.h"
#include "game/gameboard_core/tutorial/ITutorialBoosterButtons.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"

#include <cmath>

namespace BrisevaleGameboardGameCore {

using BoardEngine::Coord;
using BoardEngine::DialogPosition;
using BoardEngine::TutorialTextAlignment;

void BrisevaleGameboardGameCoreTutorialVisuals::SetDependencies(
    std::shared_ptr<BoardEngine::IGameboardSession> session, Engine::UI::RectTransform* goalsPivot,
    Engine::UI::RectTransform* movesPivot) {
    // Held weakly, so the visuals do not keep the session alive.
    session_ = session;
    goalsPivot_ = goalsPivot;
    movesPivot_ = movesPivot;
    // The root canvas is kept and not the nearest one, because its scale, camera and rectangle
    // serve the conversions below.
    auto* nearest = gameObject()->GetComponentInParent<Engine::UI::Canvas>();
    canvas_ = nearest != nullptr ? nearest->rootCanvas() : nullptr;
    // Its own canvas, sorted above the HUD it points at.
    auto* own = GetComponent<Engine::UI::Canvas>();
    // An existing canvas is reused, so a second call adds no other.
    if (own == nullptr) own = gameObject()->AddComponent<Engine::UI::Canvas>();
    own->SetOverrideSorting(true);
    own->SetSortingOrder(OVERLAY_SORTING_ORDER);
}

// Locks the session for each call and gives null once it is gone. The pointer returned does not
// hold the session, so fetch it again where it is needed and do not store it.
BoardEngine::IGameboardVisuals* BrisevaleGameboardGameCoreTutorialVisuals::BoardVisuals() const {
    const auto session = session_.lock();
    return session != nullptr ? session->Visuals() : nullptr;
}

// Adds the visual centre offset before converting: cell (3, 4) becomes board point (3, 4.15).
// Without board visuals that board point is returned as if it were a world position.
Engine::Vector3 BrisevaleGameboardGameCoreTutorialVisuals::BoardCellToWorld(Coord cell) const {
    const Engine::Vector2 board{static_cast<float>(cell.x) + CellVisualCentreOffsetInBoardUnits.x,
                                static_cast<float>(cell.y) + CellVisualCentreOffsetInBoardUnits.y};
    const BoardEngine::IGameboardVisuals* visuals = BoardVisuals();
    const Engine::Vector2 world =
        visuals != nullptr ? visuals->SpaceTransformation().BoardPosToWorldPos(board) : board;
    return {world.x, world.y, 0.0f};
}

// The overlay's cut-outs are drawn through its canvas's camera, which frames the screen in its own
// world units; board positions are in the board camera's, so they cross over through the screen.
Engine::Vector3
BrisevaleGameboardGameCoreTutorialVisuals::BoardWorldToOverlayWorld(Engine::Vector3 world) const {
    const BoardEngine::IGameboardVisuals* visuals = BoardVisuals();
    const Engine::Camera* boardCamera = visuals != nullptr ? visuals->BoardCamera() : nullptr;
    const Engine::UI::Canvas* canvas = canvas_.get();
    // With no board camera or no canvas there is no screen to cross, so the position comes back
    // unchanged.
    if (boardCamera == nullptr || canvas == nullptr) return world;
    const Engine::Vector3 screen = boardCamera->WorldToScreenPoint(world);
    return canvas->ScreenToCanvasWorld({screen.x, screen.y});
}

void BrisevaleGameboardGameCoreTutorialVisuals::Initialize(const BoardEngine::TutorialVisualsData& data) {
    // Only steps with an overlay are handled. Other data returns here and leaves the finger target
    // of an earlier step as it was.
    const auto* step = dynamic_cast<const BoardEngine::TutorialStepWithOverlay*>(data.data.get());
    if (step == nullptr) return;
    TutorialHighlightOverlay* overlay = highlightOverlay.get();
    if (const auto* ui = dynamic_cast<const BoardEngine::TutorialStepHighlightUI*>(step)) {
        if (ui->HighlightGoals && overlay != nullptr) {
            overlay->Show();
            AddGoalCutouts();
        }
        if (ui->HighlightMoves && overlay != nullptr) {
            overlay->Show();
            if (movesPivot_) AddHudCutout(*movesPivot_);
        }
    }
    // Both targets are reset before the choices below, so a step that names no finger does not
    // inherit the last one's.
    pendingFingerWorldPosition_.reset();
    pendingFingerRect_ = nullptr;
    if (step->ShowFinger && !data.inputCoords.empty())
        pendingFingerWorldPosition_ = BoardCellToWorld(data.inputCoords.front());
    // Runs after the general finger rule and overrides it: a tap on a power piece points at the
    // first highlighted cell, even if an input cell was chosen above or ShowFinger is off.
    if (dynamic_cast<const BoardEngine::TutorialStepTapPowerPiece*>(step) != nullptr &&
        !data.highlightedCoords.empty())
        pendingFingerWorldPosition_ = BoardCellToWorld(data.highlightedCoords.front());
    if (const auto* booster = dynamic_cast<const BoardEngine::TutorialStepUseBooster*>(step)) {
        const auto* buttons = gameObject()->GetComponentInParent<ITutorialBoosterButtons>();
        // The button is looked up only when a provider sits above this object and the step has a
        // booster id; otherwise the step gets neither cut-out nor button target.
        Engine::UI::RectTransform* button = buttons != nullptr && booster->BoosterId
                                                ? buttons->GetBoosterButtonRect(*booster->BoosterId)
                                                : nullptr;
        if (button != nullptr) {
            if (overlay != nullptr) {
                overlay->Show();
                AddHudCutout(*button);
            }
            // Set even without an overlay, so the finger can still point at the button.
            pendingFingerRect_ = button;
        }
    }
}

void BrisevaleGameboardGameCoreTutorialVisuals::AddGoalCutouts() {
    Engine::UI::RectTransform* goals = goalsPivot_.get();
    if (goals == nullptr) return;
    Engine::Transform* anchor = goals->transform();
    // An empty pivot is cut out itself. With children, each child that has a RectTransform gets a
    // cut-out of its own.
    if (anchor->childCount() == 0) {
        AddHudCutout(*goals);
        return;
    }
    for (int i = 0; i < anchor->childCount(); ++i)
        if (auto* slot = anchor->GetChild(i)->GetComponent<Engine::UI::RectTransform>()) AddHudCutout(*slot);
}

// A square of a fixed size in canvas pixels, whatever the element's own size, so every HUD part
// stands out the same.
void BrisevaleGameboardGameCoreTutorialVisuals::AddHudCutout(const Engine::UI::RectTransform& rect) {
    TutorialHighlightOverlay* overlay = highlightOverlay.get();
    if (overlay == nullptr) return;
    const auto corners = rect.GetWorldCorners();
    // Corners 0 and 2 are opposite, so their average is the centre wherever the pivot lies.
    const Engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    const Engine::UI::Canvas* canvas = canvas_.get();
    // Turns canvas pixels into world units: at a canvas scale of 0.01 the 240 pixel side becomes
    // 2.4. Without a canvas the scale is 1.
    const float scale = canvas != nullptr ? canvas->transform()->lossyScale().x : 1.0f;
    const float side = HUD_CUTOUT_SIZE_IN_CANVAS_PIXELS * scale;
    overlay->AddWorldCutout(centre, {side, side});
}

// Hides the message and the finger and clears the overlay, but keeps the pending finger target,
// which Initialize resets.
void BrisevaleGameboardGameCoreTutorialVisuals::Clear() {
    HideMessage();
    HideFinger();
    if (auto* overlay = highlightOverlay.get()) overlay->Clear();
}

Fibers::Routine BrisevaleGameboardGameCoreTutorialVisuals::ShowDialog(std::string text,
                                                                      DialogPosition position,
                                                                      TutorialTextAlignment textAlignment) {
    // The text is moved into a by-value parameter, so the routine owns it while it is suspended
    // and the caller's string may go away.
    return ShowDialogRoutine(this, std::move(text), position, textAlignment);
}

Fibers::Routine BrisevaleGameboardGameCoreTutorialVisuals::ShowDialogRoutine(
    Self self, std::string text, DialogPosition position, TutorialTextAlignment textAlignment) {
    if (!self) co_return;
    Engine::Ref<TutorialSpeechBubble> bubble = self->speechBubble;
    // Without a bubble the routine ends at once, so the pending finger is not placed either.
    if (!bubble) co_return;
    bubble->ShowMessage(text, textAlignment);
    // Placed after the message is handed over, because the placement reads the bubble's height.
    self->PlaceBubble(position);
    if (self->pendingFingerWorldPosition_) self->PlaceFingerAt(*self->pendingFingerWorldPosition_);
    // Comes after the cell target, so when both are pending the finger ends on the button. A HUD
    // rect needs no camera conversion; its world position is used directly.
    if (Engine::UI::RectTransform* rect = self->pendingFingerRect_.get(); rect != nullptr && self->finger) {
        self->finger->gameObject()->SetActive(true);
        self->finger->transform()->SetPosition(rect->transform()->position());
    }
    // Waits until the message has reached 0.9 of its progress and then for the settle delay. The
    // visuals are not touched after this point, so they may be destroyed during the wait.
    co_yield TutorialSpeechBubble::WaitForProgress(bubble, MESSAGE_PROGRESS_SEEN);
    co_yield Fibers::FiberHelper::Wait(MESSAGE_SETTLE_DELAY);
}

// Middle centres the bubble on the screen; Top and Bottom put it against the message area's edge.
void BrisevaleGameboardGameCoreTutorialVisuals::PlaceBubble(DialogPosition position) {
    TutorialSpeechBubble* bubble = speechBubble.get();
    Engine::UI::RectTransform* area = messageArea.get();
    if (bubble == nullptr || area == nullptr) return;
    auto* bubbleRect = bubble->GetComponent<Engine::UI::RectTransform>();
    if (bubbleRect == nullptr) return;
    // Starts from the present position, so only y changes and the bubble keeps its x.
    Engine::Vector2 anchored = bubbleRect->anchoredPosition();
    const Engine::UI::Canvas* canvas = canvas_.get();
    if (position == DialogPosition::Middle && canvas != nullptr) {
        const auto* canvasRect = canvas->GetComponent<Engine::UI::RectTransform>();
        const Engine::Vector3 centre =
            canvasRect != nullptr
                ? (canvasRect->GetWorldCorners()[0] + canvasRect->GetWorldCorners()[2]) * 0.5f
                : canvas->transform()->position();
        // The screen centre is taken into the message area's local space, so the bubble is centred
        // on the screen even when the area is not.
        anchored.y = area->transform()->InverseTransformPoint(centre).y;
    } else {
        // Middle comes here only without a canvas, and then takes the centre of the area.
        const float t = position == DialogPosition::Top      ? 1.0f
                        : position == DialogPosition::Bottom ? 0.0f
                                                             : 0.5f;
        const float a = area->rect().height * 0.5f;
        const float b = bubble->Height() * 0.5f;
        // Runs from b - a at the bottom to a - b at the top, half heights that keep the bubble's
        // edge on the area's edge. An area 600 high and a bubble 200 high give -200, 0 and 200 for
        // t = 0, 0.5 and 1.
        anchored.y = (b - a) + t * ((a - b) - (b - a));
    }
    bubbleRect->SetAnchoredPosition(anchored);
}

void BrisevaleGameboardGameCoreTutorialVisuals::PlaceFingerAt(Engine::Vector3 worldPosition) {
    Engine::UI::RectTransform* fingerRect = finger.get();
    if (fingerRect == nullptr) return;
    // The finger is shown before the conversion. If a camera, a parent or the conversion is
    // missing below, it appears at its last position.
    fingerRect->gameObject()->SetActive(true);
    const BoardEngine::IGameboardVisuals* visuals = BoardVisuals();
    const Engine::Camera* boardCamera = visuals != nullptr ? visuals->BoardCamera() : nullptr;
    Engine::UI::RectTransform* parent = fingerRect->parentRect();
    if (boardCamera == nullptr || parent == nullptr) return;
    const Engine::Vector3 screen = boardCamera->WorldToScreenPoint(worldPosition);
    const Engine::UI::Canvas* canvas = canvas_.get();
    // An overlay canvas is drawn without a camera, so the conversion gets null for it and the
    // canvas's world camera in the other modes.
    const Engine::Camera* canvasCamera =
        canvas != nullptr && canvas->renderMode() != Engine::UI::RenderMode::ScreenSpaceOverlay
            ? canvas->worldCamera()
            : nullptr;
    Engine::Vector3 local;
    if (BoardEngine::GoalFlyUiSpaceUtility::TryConvertScreenPointToPivotLocal(
            *parent, *parent->transform(), {screen.x, screen.y}, canvasCamera, local))
        fingerRect->SetAnchoredPosition({local.x, local.y});
}

Fibers::Routine BrisevaleGameboardGameCoreTutorialVisuals::HideDialog() {
    return HideDialogRoutine(this);
}

Fibers::Routine BrisevaleGameboardGameCoreTutorialVisuals::HideDialogRoutine(Self self) {
    if (!self) co_return;
    self->HideMessage();
    self->HideFinger();
    // Yields once after hiding, so the routine does not finish in the same step.
    co_yield nullptr;
}

Fibers::Routine
BrisevaleGameboardGameCoreTutorialVisuals::ShowHighlightOverlay(std::vector<Coord> focusedCells) {
    return ShowHighlightOverlayRoutine(this, std::move(focusedCells));
}

Fibers::Routine
BrisevaleGameboardGameCoreTutorialVisuals::ShowHighlightOverlayRoutine(Self self,
                                                                       std::vector<Coord> focusedCells) {
    if (!self) co_return;
    if (TutorialHighlightOverlay* overlay = self->highlightOverlay.get()) {
        overlay->Show();
        const BoardEngine::IGameboardVisuals* visuals = self->BoardVisuals();
        const Engine::Transform* root = visuals != nullptr ? visuals->RootTransform() : nullptr;
        const Engine::Vector3 local{CellHighlightSizeInBoardUnits.x, CellHighlightSizeInBoardUnits.y, 0.0f};
        // The root's transform carries its scale into the cell size; without a root the board
        // units are used as they are.
        const Engine::Vector3 size = root != nullptr ? root->TransformVector(local) : local;
        for (const Coord cell : focusedCells) {
            const Engine::Vector3 centre = self->BoardCellToWorld(cell);
            const Engine::Vector3 half = size * 0.5f;
            // Two opposite corners are converted as well as the centre, because the board and
            // overlay cameras may frame the world at different scales. The difference between the
            // converted corners gives the size in overlay units, and the absolute value keeps it
            // positive if an axis is flipped.
            const Engine::Vector3 low = self->BoardWorldToOverlayWorld(centre - half);
            const Engine::Vector3 high = self->BoardWorldToOverlayWorld(centre + half);
            overlay->AddWorldCutout(self->BoardWorldToOverlayWorld(centre),
                                    {std::abs(high.x - low.x), std::abs(high.y - low.y)});
        }
    }
    // Waits even when there is no overlay, so the step's timing stays the same.
    co_yield Fibers::FiberHelper::Wait(HIGHLIGHT_SETTLE_DELAY);
}

Fibers::Routine BrisevaleGameboardGameCoreTutorialVisuals::HideHighlightOverlay() {
    return HideHighlightOverlayRoutine(this);
}

Fibers::Routine BrisevaleGameboardGameCoreTutorialVisuals::HideHighlightOverlayRoutine(Self self) {
    // The fade-out runs on in the overlay.
    if (self && self->highlightOverlay) self->highlightOverlay->Clear();
    co_return;
}

Fibers::Routine BrisevaleGameboardGameCoreTutorialVisuals::WaitForMessageCompletion() {
    // Waits for full progress, whereas the dialog routine goes on at 0.9.
    return TutorialSpeechBubble::WaitForProgress(speechBubble, 1.0f);
}

void BrisevaleGameboardGameCoreTutorialVisuals::ShowFinger(Coord boardPos) {
    // Places the finger at once and leaves the pending target alone.
    PlaceFingerAt(BoardCellToWorld(boardPos));
}

void BrisevaleGameboardGameCoreTutorialVisuals::HideFinger() {
    if (finger) finger->gameObject()->SetActive(false);
}

void BrisevaleGameboardGameCoreTutorialVisuals::HideMessage() {
    if (auto* bubble = speechBubble.get()) bubble->Hide();
}

} // namespace BrisevaleGameboardGameCore
