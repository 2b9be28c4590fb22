/*
 * Draws the portals of a board and hides the pieces that pass through them. Initialize puts a mark
 * on each portal cell side and subscribes to the board's PortalSystem, whose signals then flash a
 * mark or start a fiber that hides a view. The fibers advance once per Update, so each wait below
 * is counted in frames of this component. Hiding an entering piece and hearing that it has arrived
 * can happen in either order, and the two sets of view pointers record which came first.
 */
#include "board/visuals/portals/VisualPortalSystem.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/gravity/GravityUtility.h"
#include "board/engine/gravity/PortalSystem.h"
#include "board/engine/grid/CellTraits.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICellTraitsCollection.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/ICellOccupancy.h"
#include "board/engine/pieces/IPiece.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/pooling/PersistentObjectPool.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"

namespace BoardEngine {

namespace {

void SetLayerRecursively(Engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (int i = 0; i < object.transform()->childCount(); ++i)
        SetLayerRecursively(*object.transform()->GetChild(i)->gameObject(), layer);
}

// Null when the piece's current busyness is not a movement; DisableTeleportingPiece takes that as
// the end of its wait.
const IMovementBusyState* Movement(const IPiece& piece) {
    return dynamic_cast<const IMovementBusyState*>(piece.Busyness().Get());
}

} // namespace

void VisualPortalAnimator::PlayPieceThroughEffect() {
    if (Engine::Skeletal::SkeletonAnimation* spine = flashSpine.get())
        SpineExtensions::PlayAnimation(*spine, 0, throughAnimationName, false);
}

// The objects are held by Ref because one may already be gone, and only live ones are destroyed.
// The marks and both animator maps point at the same objects, so all four containers are emptied
// together.
void VisualPortalSystem::ClearPortals() {
    for (const Engine::Ref<Engine::GameObject>& object : portalObjects_)
        if (Engine::GameObject* live = object.get()) Engine::Object::DestroyImmediate(live);
    portalObjects_.clear();
    marks_.clear();
    enterPortalAnimators_.clear();
    exitPortalAnimators_.clear();
}

void VisualPortalSystem::Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) {
    // State of an earlier binding goes first: a fiber left running would keep using its old piece
    // pointer and write into the two sets after they were cleared.
    subscriptions_.clear();
    fiberRunner_.Terminate();
    piecesToBeReleasedForPool_.clear();
    releasedPiecesThatShouldNotBeBlocked_.clear();
    visualBoard_ = &visualBoard;
    // Without a PortalSystem nothing flashes or hides, but the marks are still made, since they
    // come from the cell traits alone.
    if (auto* portals = gameBoard.GetSystem<PortalSystem>()) {
        subscriptions_.push_back(
            portals->PortalUsed.Subscribe([this](Coord pos, bool isExit) { OnPortalUsed(pos, isExit); }));
        subscriptions_.push_back(portals->PieceStartedTeleportation.Subscribe(
            [this](IPiece* piece) { OnPieceStartedTeleportation(piece); }));
        subscriptions_.push_back(portals->PieceTeleportedIn.Subscribe(
            [this](IPiece* piece, Coord at) { OnPieceStartedTeleportedIn(piece, at); }));
        subscriptions_.push_back(portals->CloneTeleportedOut.Subscribe(
            [this](IPiece* clone, Coord target) { OnCloneTeleportedOut(clone, target); }));
    }
    // A board bound again keeps no portal of the last one.
    ClearPortals();
    for (ICell* cell : gameBoard.Cells().Iterate(CellsFilter::AllCells)) {
        const auto* portal = cell->Traits().Get<CellTraitPortal>();
        if (portal == nullptr) continue;
        // The two tests are independent: a cell that is both destination and source gets two
        // marks, one in each map under the same coordinate.
        if (portal->IsDestination)
            if (VisualPortalAnimator* exit = CreatePortalExitFX(*cell))
                exitPortalAnimators_[cell->coord()] = exit;
        if (portal->IsSource)
            if (VisualPortalAnimator* entry = CreatePortalEnterFX(*cell))
                enterPortalAnimators_[cell->coord()] = entry;
    }
}

// Returns null without a template or instance. An instance that lacks an animator also gives null,
// yet it is already recorded, so it is still hidden under blocks and destroyed by ClearPortals.
VisualPortalAnimator* VisualPortalSystem::CreateFxInstance(const ICell& cell,
                                                           const Engine::GameObject* objectTemplate) {
    if (objectTemplate == nullptr) return nullptr;
    Engine::GameObject* instance = Engine::Object::Instantiate(*objectTemplate);
    if (instance == nullptr) return nullptr;
    instance->transform()->SetParent(transform(), false);
    const Coord at = cell.coord();
    // One cell is one unit in this object's local space: the cell at (3, 5) gets its mark at (3,
    // 5, 0).
    instance->transform()->SetLocalPosition({static_cast<float>(at.X()), static_cast<float>(at.Y()), 0.0f});
    instance->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    SetLayerRecursively(*instance, gameObject()->layer());
    portalObjects_.emplace_back(instance);
    marks_.emplace_back(&cell, instance);
    return instance->GetComponent<VisualPortalAnimator>();
}

// Runs each Update, so a mark returns by itself once the covering piece has gone. Pieces on a
// single cell have a CoordCount of 1 and leave the mark visible.
void VisualPortalSystem::HideMarksUnderBlocks() {
    for (const auto& [cell, mark] : marks_) {
        Engine::GameObject* object = mark.get();
        if (object == nullptr) continue;
        bool covered = false;
        for (const IPiece* piece : cell->PiecesByLayer())
            if (piece != nullptr && piece->CellOccupancy() != nullptr &&
                piece->CellOccupancy()->CoordCount() > 1)
                covered = true;
        // Equal values mean the mark is in the wrong state: active while covered, or inactive
        // while free. SetActive is thus called only on a change.
        if (object->activeSelf() == covered) object->SetActive(!covered);
    }
}

void VisualPortalSystem::OnPortalUsed(Coord pos, bool isExit) {
    // The flag picks the map, which matters for a cell that has both an entry and an exit mark.
    const auto& animators = isExit ? exitPortalAnimators_ : enterPortalAnimators_;
    const auto found = animators.find(pos);
    if (found == animators.end()) return;
    if (VisualPortalAnimator* animator = found->second.get()) animator->PlayPieceThroughEffect();
}

void VisualPortalSystem::OnPieceStartedTeleportation(IPiece* piece) {
    VisualPiece* view =
        visualBoard_ != nullptr && piece != nullptr ? visualBoard_->GetVisualPiece(piece) : nullptr;
    if (view == nullptr) return;
    fiberRunner_.Run(DisableTeleportingPiece(piece, view), true);
}

Fibers::Routine VisualPortalSystem::DisableTeleportingPiece(IPiece* piece,
                                                            Engine::Ref<VisualPiece> visualPiece) {
    for (;;) {
        VisualPiece* view = visualPiece.get();
        // This test comes before the piece is dereferenced: the raw pointer is used only while the
        // view still shows that piece.
        if (view == nullptr || view->Piece() != piece) break;
        const IMovementBusyState* movement = Movement(*piece);
        if (movement == nullptr || movement->PositionNormalized() >= disableAtNormalizedMovement) break;
        co_yield Fibers::FiberHelper::WaitForFrames(1);
    }
    VisualPiece* view = visualPiece.get();
    if (view == nullptr) co_return;
    // The arrival was signalled before this point, so the view must stay visible. Erasing uses up
    // the note, and the next passage starts afresh.
    if (releasedPiecesThatShouldNotBeBlocked_.erase(view) > 0) co_return;
    if (visualBoard_ != nullptr) visualBoard_->SetBlockAsPooledObjectState(view->gameObject(), true);
    piecesToBeReleasedForPool_.insert(view);
    view->gameObject()->SetActive(false);
}

void VisualPortalSystem::OnPieceStartedTeleportedIn(IPiece* piece, Coord /*coord*/) {
    VisualPiece* view =
        visualBoard_ != nullptr && piece != nullptr ? visualBoard_->GetVisualPiece(piece) : nullptr;
    if (view == nullptr) return;
    // If the fiber has already hidden the view, its hold is lifted here. Otherwise a note is left
    // in the other set, which makes the fiber finish without hiding anything.
    if (piecesToBeReleasedForPool_.erase(view) > 0) {
        visualBoard_->SetBlockAsPooledObjectState(view->gameObject(), false);
        return;
    }
    releasedPiecesThatShouldNotBeBlocked_.insert(view);
}

void VisualPortalSystem::OnCloneTeleportedOut(IPiece* piece, Coord target) {
    VisualPiece* view =
        visualBoard_ != nullptr && piece != nullptr ? visualBoard_->GetVisualPiece(piece) : nullptr;
    if (view == nullptr) return;
    fiberRunner_.Run(HideUntilBelowTarget(view, target), true);
}

// Hides by scale, not by deactivation, so the object stays active while its fall is watched. The
// view is fetched from its Ref again after each wait, because it can be destroyed in between.
Fibers::Routine VisualPortalSystem::HideUntilBelowTarget(Engine::Ref<VisualPiece> visualPiece, Coord target) {
    if (VisualPiece* view = visualPiece.get()) view->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
    // A clone with no room below never falls: it shows where it rests once the wait runs out.
    for (float waited = 0.0f;; waited += Engine::Time::deltaTime()) {
        VisualPiece* view = visualPiece.get();
        if (view == nullptr) co_return;
        if (view->Piece() != nullptr && GravityUtility::IsFalling(view->Piece())) break;
        if (waited >= CloneFallWaitSeconds) break;
        co_yield Fibers::FiberHelper::WaitForFrames(1);
    }
    for (;;) {
        VisualPiece* view = visualPiece.get();
        if (view == nullptr) co_return;
        const bool falling = view->Piece() != nullptr && GravityUtility::IsFalling(view->Piece());
        // For a target at Y 4 the clone is still hidden at 4.0 and appears at 3.9. A clone that
        // stops falling, or never began, leaves the loop at once and is shown where it is.
        if (view->transform()->localPosition().y < static_cast<float>(target.Y()) || !falling) break;
        co_yield Fibers::FiberHelper::WaitForFrames(1);
    }
    if (VisualPiece* view = visualPiece.get()) view->transform()->SetLocalScale(view->InitialScale());
}

} // namespace BoardEngine
