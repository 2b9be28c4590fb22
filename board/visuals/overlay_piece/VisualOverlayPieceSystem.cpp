/*
 * Shrinks the pieces lying under overlays and brings them back when the overlay dies or they move
 * out. VisualOverlayPieceSystem turns board signals into requests, OverlayHiddenPieceCollection
 * queues them and applies them in its Update, and an OverlayHiddenPiece runs the scaling of one
 * view. overlayPositions_ holds the cells still counted as covered, and both the handling of
 * falling pieces and the per-frame check rely on it. Initialize has to run first; before it, and
 * after CleanUp, Update does nothing.
 */
#include "board/visuals/overlay_piece/VisualOverlayPieceSystem.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/gravity/GravityComponents.h"
#include "board/engine/gravity/GravityUtility.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/Overlay.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"

#include <algorithm>

namespace BoardEngine {

namespace {

// Decided by the IOverlay component, not by a piece id, so any piece definition carrying it is
// handled here.
bool IsOverlay(const IPiece& piece) {
    return piece.Definition().FindComponentImplementing<IOverlay>() != nullptr;
}

// The pieces of the overlay's cell below the overlay's board layer.
std::vector<IPiece*> CoveredPieces(const IPiece& overlay) {
    std::vector<IPiece*> covered;
    const ICell* cell = overlay.Cell();
    // An overlay without a cell covers nothing, so callers get an empty list and need no check of
    // their own.
    if (cell == nullptr) return covered;
    for (IPiece* piece : cell->IteratePieces())
        if (piece != &overlay && piece->Definition().BoardLayer() < overlay.Definition().BoardLayer())
            covered.push_back(piece);
    return covered;
}

} // namespace

// Exceptions to the usual shrink factor, by piece id. A factor of 1.0 keeps the piece at full
// size, so hiding it changes only its depth.
const std::map<std::string, float>& OverlayHiddenPieceTargetScaleGetter::ScaleMap() {
    static const std::map<std::string, float> scales{{"d", 1.0f}};
    return scales;
}

Engine::Vector3 OverlayHiddenPieceTargetScaleGetter::Get(const VisualPiece& visualPiece,
                                                         Engine::Vector3 originalScale) {
    // Stays in force for ids not in the map and for a view with no piece bound.
    float factor = SCALE_MULTIPLIER;
    if (const IPiece* piece = visualPiece.Piece()) {
        const auto found = ScaleMap().find(piece->Definition().Id());
        if (found != ScaleMap().end()) factor = found->second;
    }
    return originalScale * factor;
}

// The target scale is worked out from initialScale_, so that member has to be initialized before
// it, which goes by the order of declaration in the class.
OverlayHiddenPiece::OverlayHiddenPiece(VisualPiece& visualPiece,
                                       const VisualOverlayPieceHidingSettings& settings)
    : visualPiece_(&visualPiece), settings_(settings), initialScale_(visualPiece.InitialScale()),
      targetScale_(OverlayHiddenPieceTargetScaleGetter::Get(visualPiece, initialScale_)) {
    wasCreated_ = visualPiece.WasCreated.Subscribe([this] { OnViewBound(); });
}

void OverlayHiddenPiece::Hide() {
    // Asking again while hiding or hidden changes nothing, so repeated requests do not restart the
    // shrinking.
    if (currentState_ == State::Hiding || currentState_ == State::Hidden) return;
    currentState_ = State::Hiding;
    animationFiber_.Terminate();
    animationFiber_.Start(Scale(settings_.ScaleDownDelay(), settings_.ScaleDownTime(),
                                settings_.ScaleDownCurve(), initialScale_, targetScale_, true,
                                State::Hidden));
}

void OverlayHiddenPiece::Show(float time) {
    if (currentState_ == State::Showing || currentState_ == State::Shown) return;
    currentState_ = State::Showing;
    animationFiber_.Terminate();
    animationFiber_.Start(
        Scale(0.0f, time, settings_.ScaleUpCurve(), targetScale_, initialScale_, false, State::Shown));
}

void OverlayHiddenPiece::HideInstant() {
    // Only the finished state is skipped: a piece still in Hiding is taken to its end at once.
    if (currentState_ == State::Hidden) return;
    animationFiber_.Terminate();
    currentState_ = State::Hidden;
    SetScale(targetScale_);
    SetDepthOffset(true);
}

// Also finishes a Show that is underway, leaving the piece at full size and normal depth.
void OverlayHiddenPiece::ShowInstant() {
    if (currentState_ == State::Shown) return;
    animationFiber_.Terminate();
    currentState_ = State::Shown;
    SetScale(initialScale_);
    SetDepthOffset(false);
}

// Records are kept per view, and a view can be bound again, so what was done for the earlier piece
// is dropped here and the record starts over as shown.
void OverlayHiddenPiece::OnViewBound() {
    animationFiber_.Terminate();
    currentState_ = State::Shown;
    SetScale(initialScale_);
    // The view took its scale as it came out of the pool, perhaps shrunk.
    if (VisualPiece* view = visualPiece_.get()) view->SetInitialScale(initialScale_);
    SetDepthOffset(false);
}

// Shared by hiding and showing. The depth offset is removed before growing but added only after
// shrinking, so the piece keeps its normal depth while its size changes. The curve is taken by
// value because the coroutine reads it over many frames.
Fibers::Routine OverlayHiddenPiece::Scale(float delay, float time, Engine::AnimationCurve curve,
                                          Engine::Vector3 start, Engine::Vector3 end, bool depthOffset,
                                          State endState) {
    if (delay > 0.0f) co_yield Fibers::FiberHelper::Wait(delay);
    if (!depthOffset) SetDepthOffset(false);
    for (float t = 0.0f; t < time;) {
        t += Engine::Time::deltaTime();
        // The last step can overshoot: with a time of 0.2 and frames of 0.15, the second step asks
        // the curve for 1.5. The clamp keeps the scale between start and end. A time of 0 never
        // enters the loop, so there is no division by zero.
        const float a = std::clamp(curve.Evaluate(t / time), 0.0f, 1.0f);
        SetScale(start + (end - start) * a);
        co_yield nullptr;
    }
    // Sets the exact end value, whatever the curve's last result was, and is the only scaling done
    // when the time is 0.
    SetScale(end);
    if (depthOffset) SetDepthOffset(true);
    // Set last, so until the scaling is finished the state remains Hiding or Showing.
    currentState_ = endState;
}

void OverlayHiddenPiece::SetScale(Engine::Vector3 scale) {
    // Does nothing if the view is gone, so a running routine can outlast it.
    if (VisualPiece* view = visualPiece_.get()) view->transform()->SetLocalScale(scale);
}

void OverlayHiddenPiece::SetDepthOffset(bool on) {
    VisualPiece* view = visualPiece_.get();
    PositionDirect* positioning = view != nullptr ? view->PositioningStrategy() : nullptr;
    if (positioning == nullptr) return;
    // Asks the positioning itself whether the provider is registered, so calling this twice with
    // the same value neither adds it twice nor removes it twice.
    const bool registered = positioning->HasRegisteredDepthOffsetProvider(&depthOffsetProvider_);
    if (on && !registered) positioning->RegisterDepthOffsetProvider(&depthOffsetProvider_);
    if (!on && registered) positioning->UnregisterDepthOffsetProvider(&depthOffsetProvider_);
}

// The latest request wins: a showing still queued for the piece is dropped. The piece is listed as
// hidden at once, before Update applies the request, and only once however often it is queued.
void OverlayHiddenPieceCollection::QueueHiding(IPiece* piece, bool instant) {
    const auto showing = std::find_if(queuedShowings_.begin(), queuedShowings_.end(),
                                      [piece](const QueuedShowing& q) { return q.piece == piece; });
    if (showing != queuedShowings_.end()) queuedShowings_.erase(showing);
    queuedHidings_.push_back({piece, instant});
    if (std::find(currentlyHiddenPieces_.begin(), currentlyHiddenPieces_.end(), piece) ==
        currentlyHiddenPieces_.end())
        currentlyHiddenPieces_.push_back(piece);
}

// The reverse of QueueHiding; the piece stops counting as hidden as soon as it is queued. A time
// of 0 means showing without animation.
void OverlayHiddenPieceCollection::QueueShowing(IPiece* piece, float time) {
    const auto hiding = std::find_if(queuedHidings_.begin(), queuedHidings_.end(),
                                     [piece](const QueuedHiding& q) { return q.piece == piece; });
    if (hiding != queuedHidings_.end()) queuedHidings_.erase(hiding);
    queuedShowings_.push_back({piece, time});
    std::erase(currentlyHiddenPieces_, piece);
}

OverlayHiddenPiece* OverlayHiddenPieceCollection::Get(IPiece* piece) {
    VisualPiece* view = piece != nullptr ? visualBoard_.GetVisualPiece(piece) : nullptr;
    if (view == nullptr) return nullptr;
    // One record per view, made on first use and then reused, so its state survives between
    // requests. It lives behind a unique_ptr because its callback and its depth provider are known
    // by address, which must not change when the map grows.
    auto& record = overlayHiddenPieces_[view];
    if (!record) record = std::make_unique<OverlayHiddenPiece>(*view, settings_);
    return record.get();
}

void OverlayHiddenPieceCollection::Update() {
    // A request may queue another; take this frame's lists first.
    const auto showings = std::move(queuedShowings_);
    // A moved-from vector has no guaranteed contents, so it is cleared before new requests go in.
    queuedShowings_.clear();
    // A piece that has no view by now yields no record, and its request is dropped, not kept for a
    // later frame.
    for (const QueuedShowing& showing : showings)
        if (OverlayHiddenPiece* record = Get(showing.piece)) {
            if (showing.time != 0.0f)
                record->Show(showing.time);
            else
                record->ShowInstant();
        }
    const auto hidings = std::move(queuedHidings_);
    queuedHidings_.clear();
    for (const QueuedHiding& hiding : hidings)
        if (OverlayHiddenPiece* record = Get(hiding.piece)) {
            if (hiding.instant)
                record->HideInstant();
            else
                record->Hide();
        }
}

void OverlayHiddenPieceCollection::OnHiddenPieceDeathSequenceStarted(IPiece* piece) {
    // Acts immediately instead of queueing, so the piece has its full size as its death begins.
    if (OverlayHiddenPiece* record = Get(piece)) record->ShowInstant();
}

// Catches pieces that were left shrunk after moving to a cell without an overlay.
void OverlayHiddenPieceCollection::EnsurePiecesAreShown(const std::unordered_set<Coord>& overlayPositions) {
    // Goes backwards because QueueShowing removes the piece from this very list; the entries at
    // lower indexes, still to be visited, keep their places.
    for (std::size_t i = currentlyHiddenPieces_.size(); i-- > 0;) {
        IPiece* piece = currentlyHiddenPieces_[i];
        const ICell* cell = piece->Cell();
        if (cell == nullptr || overlayPositions.contains(cell->coord())) continue;
        const VisualPiece* view = visualBoard_.GetVisualPiece(piece);
        // Only a view below a tenth of normal width counts as left behind, so one that is partly
        // scaled is not snapped to full size.
        if (view != nullptr && view->transform()->localScale().x < 0.1f) QueueShowing(piece, 0.0f);
    }
}

void VisualOverlayPieceSystem::Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) {
    // Drops the watches of an earlier board first, so calling this again does not double them.
    CleanUp();
    gameBoard_ = &gameBoard;
    visualBoard_ = &visualBoard;
    overlayHiddenPieceCollection_ =
        std::make_unique<OverlayHiddenPieceCollection>(visualBoard, hidingSettings);
    for (IPiece* piece : gameBoard.Pieces().IteratePieces(CellsFilter::AllCells)) {
        if (!IsOverlay(*piece) || piece->Cell() == nullptr) continue;
        // Pieces covered from the start are hidden instantly, so they are not seen shrinking as
        // the board appears.
        for (IPiece* covered : CoveredPieces(*piece))
            overlayHiddenPieceCollection_->QueueHiding(covered, true);
        WatchOverlay(*piece, *piece->Cell());
    }
    subscriptions_.push_back(
        SubscribePieceRemoved(gameBoard.Pieces(), [this](IPiece* piece) { OnPieceRemoved(piece); }));
}

// The coordinate is copied into the death callback, so the entry can be cleared without asking the
// overlay for its cell.
void VisualOverlayPieceSystem::WatchOverlay(IPiece& overlay, ICell& cell) {
    const Coord at = cell.coord();
    auto& watches = cellSubscriptions_[at];
    watches.push_back(
        cell.PieceAttachedToCell().Subscribe([this](IPiece* piece) { OnPieceAttached(piece); }));
    watches.push_back(
        cell.PieceDetachedFromCell().Subscribe([this](IPiece* piece) { OnPieceDetached(piece); }));
    // Kept apart from the cell's watches because its handler erases those; stored among them, it
    // would destroy its own subscription while being called through it.
    subscriptions_.push_back(overlay.DeathSequenceStarted().Subscribe(
        [this, overlay = &overlay, at] { OnOverlayDeathSequenceStarted(overlay, at); }));
    overlayPositions_.insert(at);
}

void VisualOverlayPieceSystem::CleanUp() {
    subscriptions_.clear();
    cellSubscriptions_.clear();
    destinationWatches_.clear();
    overlayPositions_.clear();
    // Released after the subscriptions, since some of their callbacks use the collection without a
    // null check.
    overlayHiddenPieceCollection_.reset();
}

void VisualOverlayPieceSystem::Update() {
    if (overlayHiddenPieceCollection_ == nullptr) return;
    overlayHiddenPieceCollection_->Update();
    // Comes after the requests were applied, so a piece found left behind is shown in the next
    // Update.
    if (overlayHiddenPieceCollection_->HiddenCount() > 0)
        overlayHiddenPieceCollection_->EnsurePiecesAreShown(overlayPositions_);
}

bool VisualOverlayPieceSystem::ShouldHideInstantly(const IPiece& piece) const {
    const ICell* cell = piece.Cell();
    if (cell == nullptr) return false;
    // True in the last row: with 9 rows that is y = 8. Other cells go on to the falling test.
    if (cell->coord().y + 1 == gameBoard_->Cells().Rows()) return true;
    if (!GravityUtility::IsFalling(&piece)) return false;
    // A piece falling out of an overlaid cell just above is already hidden, so shrinking it again
    // would make it flash up at full size.
    return overlayPositions_.contains(cell->coord() + Coord::Up);
}

void VisualOverlayPieceSystem::OnPieceAttached(IPiece* piece) {
    if (piece == nullptr || overlayHiddenPieceCollection_ == nullptr) return;
    overlayHiddenPieceCollection_->QueueHiding(piece, ShouldHideInstantly(*piece));
}

void VisualOverlayPieceSystem::OnPieceDetached(IPiece* piece) {
    // A dying piece is not scaled back up by this route.
    if (piece == nullptr || overlayHiddenPieceCollection_ == nullptr || piece->IsDying()) return;
    const float time = hidingSettings.ScaleUpTimeHiddenPieceMoved();
    // A piece falling from one overlaid cell towards another stays hidden on the way. The watch
    // shows it only if its destination changes to a cell without an overlay.
    if (auto* fall = piece->Busyness().Get<GravityBusyState>();
        fall != nullptr && overlayPositions_.contains(fall->Destination())) {
        // Keyed by piece, so a new fall replaces the watch left from the one before.
        destinationWatches_[piece] = fall->DestinationChanged.Subscribe([this, piece, fall, time] {
            if (overlayPositions_.contains(fall->Destination())) return;
            overlayHiddenPieceCollection_->QueueShowing(piece, time);
            destinationWatches_.erase(piece);
        });
        return;
    }
    overlayHiddenPieceCollection_->QueueShowing(piece, time);
}

void VisualOverlayPieceSystem::OnOverlayDeathSequenceStarted(IPiece* overlay, Coord at) {
    if (overlayHiddenPieceCollection_ == nullptr) return;
    // The pieces are found through the overlay's cell, so this relies on the overlay still being
    // in it when its death sequence starts.
    for (IPiece* covered : CoveredPieces(*overlay)) {
        // An uncovered piece may itself die while still growing; this then puts it at full size at
        // once.
        subscriptions_.push_back(covered->DeathSequenceStarted().Subscribe(
            [this, covered] { overlayHiddenPieceCollection_->OnHiddenPieceDeathSequenceStarted(covered); }));
        overlayHiddenPieceCollection_->QueueShowing(covered, hidingSettings.ScaleUpTimePieceDestroyed());
    }
    // From here on, pieces entering the cell are no longer hidden, and falls ending there count as
    // leaving cover.
    cellSubscriptions_.erase(at);
    overlayPositions_.erase(at);
}

void VisualOverlayPieceSystem::OnPieceRemoved(IPiece* piece) {
    destinationWatches_.erase(piece);
    if (piece == nullptr || !IsOverlay(*piece) || piece->Cell() == nullptr) return;
    // Covers an overlay that goes without a death sequence. After one, the position is already
    // gone and erasing it again has no effect.
    overlayPositions_.erase(piece->Cell()->coord());
}

// Must run before AnimationLogic, which plays on the skeleton chosen here. Either skeleton may be
// missing; if it is the chosen one, nothing is posed.
void OverlayPieceBoardEffect::Initialize(bool useAlternateSkeleton) {
    Engine::Skeletal::SkeletonAnimation* first = skeleton1.get();
    Engine::Skeletal::SkeletonAnimation* second = skeleton2.get();
    if (first != nullptr) first->gameObject()->SetActive(!useAlternateSkeleton);
    if (second != nullptr) second->gameObject()->SetActive(useAlternateSkeleton);
    activeSkeleton_ = useAlternateSkeleton ? second : first;
    if (Engine::Skeletal::SkeletonAnimation* active = activeSkeleton_.get())
        SpineExtensions::SetToAnimationEndTimeInstantly(*active, 0, idleAnimation);
}

Fibers::Routine OverlayPieceBoardEffect::AnimationLogic(const EffectParameters& /*parameters*/) {
    Engine::Skeletal::SkeletonAnimation* active = activeSkeleton_.get();
    // Without a skeleton the effect's routine ends at once instead of waiting for an animation.
    if (active == nullptr) co_return;
    // Plays once without looping, and the routine lasts exactly until that play ends.
    co_yield SpineExtensions::WaitForEnd(SpineExtensions::PlayAnimation(*active, 0, animation, false));
}

} // namespace BoardEngine
