/*
 * Lays out slots for the remaining goals and carries flying goal pieces from the board's space
 * into the panel's. SetupGoals comes first: it stores the board camera and the goal-to-slot list
 * that the later position, size and count calls search. A transfer then projects the piece through
 * the board camera to the screen and from there into the animating pivot. LateUpdate clears the
 * per-frame depth offset and canvas flag that the transfers share.
 */
#include "game/gameboard_core/hud/BrisevaleGameboardGameCoreCollectGoalPanel.h"

#include "base/logging/Log.h"
#include "board/assembly/GameboardSession.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/visuals/goals/GoalFlights.h"
#include "game/gameboard_core/hud/LogCategory.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"

#include <optional>
#include <string>

namespace BrisevaleGameboardGameCore {

using BoardEngine::GoalFlyUiSpaceUtility;
using BoardEngine::IGoalData;
using BoardEngine::TempHelper;
using BoardEngine::VisualGoalSlot;

// Copies the template settings alone. The slot list, the cached camera and canvas and the frame
// state start empty, so a copy does not point at the slots of the panel it was made from.
BrisevaleGameboardGameCoreCollectGoalPanel::BrisevaleGameboardGameCoreCollectGoalPanel(
    const BrisevaleGameboardGameCoreCollectGoalPanel& other)
    : ScriptBehaviour(other), slotContainer(other.slotContainer), slotPrefab(other.slotPrefab),
      slotSpacing(other.slotSpacing), animatingPivot(other.animatingPivot), canvasRect(other.canvasRect) {}

void BrisevaleGameboardGameCoreCollectGoalPanel::SetupGoals(BoardEngine::IGameboardSession& session,
                                                            Engine::Camera* boardCamera) {
    boardCamera_ = boardCamera;
    // Cleared before the early returns, so after a session without goals SlotOf finds no slot of
    // an earlier one.
    slotsByGoal_.clear();
    BoardEngine::GameboardGoals* goals = session.Goals();
    if (goals == nullptr) return;
    if (slotPrefab == nullptr || !slotContainer) {
        KorvaneModules::KorvaneLogging::Log::Error(HudLogging::LogCategory::Instance(), [] {
            return std::string("The goal panel has no slot template or slot container");
        });
        return;
    }
    const std::vector<std::shared_ptr<IGoalData>> remaining = goals->GetRemainingGoals();
    const float n = static_cast<float>(remaining.size());
    Engine::GameObject* container = slotContainer->gameObject();
    for (std::size_t i = 0; i < remaining.size(); ++i) {
        const std::shared_ptr<IGoalData>& goal = remaining[i];
        if (goal == nullptr) continue;
        BoardEngine::VisualGoalPiece* visual = goals->CreateVisualGoalPiece(*goal);
        Engine::GameObject* copy = Engine::Object::Instantiate(*slotPrefab, container->transform());
        TempHelper::SetLayerRecursively(*copy, container->layer());
        // Centres the row on the container: with spacing 180, three goals land at -180, 0 and 180,
        // and two at -90 and 90. A null goal is skipped but still counts in n, so its place stays
        // empty.
        const float x = slotSpacing * static_cast<float>(i) - slotSpacing * (n - 1.0f) * 0.5f;
        Engine::UI::RectTransform::Of(copy)->SetAnchoredPosition({x, 0.0f});
        auto* slot = copy->GetComponent<VisualGoalSlot>();
        if (slot == nullptr) continue;
        slot->Initialize(*goal, visual);
        slotsByGoal_.emplace_back(goal, slot);
    }
}

// Goals match by address, not by content, so callers must pass the very object the session listed.
VisualGoalSlot* BrisevaleGameboardGameCoreCollectGoalPanel::SlotOf(const IGoalData& goalData) const {
    for (const auto& [goal, slot] : slotsByGoal_)
        if (goal.get() == &goalData) return slot.get();
    return nullptr;
}

Engine::UI::Canvas* BrisevaleGameboardGameCoreCollectGoalPanel::Canvas() {
    // Looked up on first use, and again as long as nothing was found.
    if (!canvas_) canvas_ = gameObject()->GetComponentInParent<Engine::UI::Canvas>();
    return canvas_.get();
}

void BrisevaleGameboardGameCoreCollectGoalPanel::TransferFlyingPieceToPanelLayer(
    Engine::GameObject& flyingPiece, IGoalData& /*goalData*/) {
    Engine::UI::Canvas* canvas = Canvas();
    // The canvas follows the screen and its camera once a frame, before anything maps onto it.
    if (canvas != nullptr && !canvasPlacedThisFrame_) {
        canvas->UpdateRoot();
        canvasPlacedThisFrame_ = true;
    }
    Engine::Transform* piece = flyingPiece.transform();
    std::optional<Engine::Vector3> origin, right, up;
    if (Engine::Camera* camera = boardCamera_.get()) {
        // Screen positions of the piece's origin and of the points one unit along its local x and
        // y axes. Together they record how large it looks on the board, and they are taken before
        // it changes parent.
        origin = camera->WorldToScreenPoint(piece->position());
        right = camera->WorldToScreenPoint(piece->TransformPoint({1, 0, 0}));
        up = camera->WorldToScreenPoint(piece->TransformPoint({0, 1, 0}));
    }
    if (animatingPivot) {
        TempHelper::SetLayerRecursively(flyingPiece, animatingPivot->gameObject()->layer());
        piece->SetParent(animatingPivot->transform(), true);
    }
    // An overlay canvas is drawn without a camera, so the conversions get null for it.
    const Engine::Camera* canvasCamera =
        canvas != nullptr && canvas->renderMode() != Engine::UI::RenderMode::ScreenSpaceOverlay
            ? canvas->worldCamera()
            : nullptr;
    const Engine::UI::RectTransform* space =
        canvasRect
            ? canvasRect.get()
            : (canvas != nullptr ? canvas->gameObject()->GetComponent<Engine::UI::RectTransform>() : nullptr);
    if (origin && space != nullptr && animatingPivot) {
        const Engine::Transform& pivot = *animatingPivot->transform();
        Engine::Vector3 local, localRight, localUp;
        if (GoalFlyUiSpaceUtility::TryConvertScreenPointToPivotLocal(*space, pivot, {origin->x, origin->y},
                                                                     canvasCamera, local)) {
            piece->SetLocalPosition({local.x, local.y, local.z + addedZValue_});
            // right and up are set together with origin, so they hold values here. The scale is
            // changed only if both axis points convert too; otherwise the piece is placed without
            // this scaling step.
            if (GoalFlyUiSpaceUtility::TryConvertScreenPointToPivotLocal(*space, pivot, {right->x, right->y},
                                                                         canvasCamera, localRight) &&
                GoalFlyUiSpaceUtility::TryConvertScreenPointToPivotLocal(*space, pivot, {up->x, up->y},
                                                                         canvasCamera, localUp))
                GoalFlyUiSpaceUtility::ApplyProjectedUiScale(*piece, local, localRight, localUp);
        }
    }
    // Pieces transferred in the same frame get depth offsets 0.25 apart, the first 0, the second
    // -0.25, the third -0.5, which keeps them from sharing one depth.
    addedZValue_ -= 0.25f;
}

// A goal without a slot sends the piece to the panel's own position.
Engine::Vector3 BrisevaleGameboardGameCoreCollectGoalPanel::GetFinalPosition(IGoalData& goalData) const {
    const VisualGoalSlot* slot = SlotOf(goalData);
    return slot != nullptr ? slot->GetPivotPosition() : transform()->position();
}

Engine::Vector3 BrisevaleGameboardGameCoreCollectGoalPanel::GetGoalIconSize(IGoalData& goalData) const {
    const VisualGoalSlot* slot = SlotOf(goalData);
    return slot != nullptr ? slot->GetVisualPivotSize() : Engine::Vector3(0, 0, 1);
}

void BrisevaleGameboardGameCoreCollectGoalPanel::UpdateGoalNumber(IGoalData& goalData,
                                                                  std::int32_t amountCollected) {
    if (VisualGoalSlot* slot = SlotOf(goalData)) slot->UpdateGoalAmount(amountCollected);
}

void BrisevaleGameboardGameCoreCollectGoalPanel::LateUpdate() {
    addedZValue_ = 0.0f;
    canvasPlacedThisFrame_ = false;
}

} // namespace BrisevaleGameboardGameCore
