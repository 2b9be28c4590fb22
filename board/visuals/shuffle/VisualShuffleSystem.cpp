/*
 * Animates shuffled pieces' views while the board's shuffle runs. Once the destinations are
 * calculated, each eligible view gets a depth offset provider, kept in visualShufflingPieces_, and
 * views that change cells also get this system as their animator. Move then places and scales a
 * view along its arc, while StepFrame rewrites its z each frame. The end of the shuffle, or
 * CleanUp, restores the scale and unregisters the providers before freeing them.
 */
#include "board/visuals/shuffle/VisualShuffleSystem.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceBusyness.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/spawning/BlastShuffleSystem.h"
#include "board/rules/retractable_blocker/HoseCurve.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/normal_piece/VisualNormalPiece.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace BoardEngine {

// With useOriginalOffset the first offset stays for good. Otherwise it holds until progress passes
// 0.965; from there each step adds its progress as a share of the last 0.035, times the start
// distance, and stops at -0.5. A step from 0.96 to 0.97 moves -2 to about -1.43.
void ShuffleDepthOffsetProvider::Step() {
    if (useOriginalOffset_ || shuffleBusyState_ == nullptr) return;
    const float p = shuffleBusyState_->PositionNormalized();
    currentSpeed_ = p - lastPosition_;
    lastPosition_ = p;
    if (p > 0.965f)
        currentOffset_ = std::min(currentOffset_ + currentSpeed_ / 0.035f * startOffsetDistance_, -0.5f);
}

void VisualShuffleSystem::Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) {
    // The subscriptions below are appended, so those of an earlier board have to go first.
    CleanUp();
    gameBoard_ = &gameBoard;
    visualBoard_ = &visualBoard;
    visualNormalPieceSystem_ = visualBoard.gameObject()->GetComponent<VisualNormalPieceSystem>();
    shuffleSystem_ = gameBoard.GetSystem<BlastShuffleSystem>();
    if (shuffleSystem_ != nullptr) {
        subscriptions_.push_back(
            shuffleSystem_->CalculatedShuffleDestinations.Subscribe([this] { OnShuffleStarted(); }));
        subscriptions_.push_back(shuffleSystem_->ShuffleEnded().Subscribe([this] { OnShuffleEnded(); }));
    }
    // A copy: later changes to shufflePieces count only after the next Initialize.
    validShuffleIds_ = {shufflePieces.begin(), shufflePieces.end()};
}

void VisualShuffleSystem::CleanUp() {
    subscriptions_.clear();
    OnShuffleEnded();
    gameBoard_ = nullptr;
    visualBoard_ = nullptr;
    shuffleSystem_ = nullptr;
}

// With a base of 1, 0.1 per x and 0.01 per y, cell (3, 2) gives -1.32.
float VisualShuffleSystem::CalculateOffset(Coord destination) const {
    return -(baseOffSet + perXValue * static_cast<float>(destination.x) +
             perYValue * static_cast<float>(destination.y));
}

void VisualShuffleSystem::OnShuffleStarted() {
    visualShufflingPieces_.clear();
    if (gameBoard_ == nullptr || visualBoard_ == nullptr) return;
    for (ICell* cell : gameBoard_->Cells().Iterate(CellsFilter::OnlyEnabledCells)) {
        IPiece* piece = cell->GetPiece();
        if (piece == nullptr) continue;
        // Comes before the id filter, so normal pieces that do not fly have their icon forced too.
        if (VisualNormalPiece* normal =
                visualNormalPieceSystem_ != nullptr ? visualNormalPieceSystem_->Get(piece) : nullptr)
            normal->ForceVisualIconSprite(normal->GetColorableColorName(), shuffleIconChangeDelay);
        if (!validShuffleIds_.contains(piece->Definition().Id())) continue;
        const auto* busy = piece->Busyness().Get<ShuffleBusyState>();
        VisualPiece* view = visualBoard_->GetVisualPiece(piece);
        if (busy == nullptr || view == nullptr || view->PositioningStrategy() == nullptr) continue;
        // Move multiplies this scale and OnShuffleEnded restores it. One value serves all the
        // flying views, so they must rest at the same scale.
        baseScale_ = view->transform()->localScale();
        auto provider = std::make_unique<ShuffleDepthOffsetProvider>(0.0f, busy, true);
        // The strategy gets a raw pointer; the map entry made below owns the provider and must
        // outlive the registration.
        view->PositioningStrategy()->RegisterDepthOffsetProvider(provider.get());
        // A piece that keeps its cell has no arc to fly, but its depth is still handled by
        // StepFrame.
        if (busy->ComingFrom() != busy->Destination()) view->PositioningStrategy()->RegisterAnimator(this);
        visualShufflingPieces_[view] = std::move(provider);
    }
}

void VisualShuffleSystem::StepFrame() {
    if (visualBoard_ == nullptr) return;
    for (auto& [view, provider] : visualShufflingPieces_) {
        IPiece* piece = view->Piece();
        if (piece == nullptr) continue;
        provider->Step();
        const auto* busy = piece->Busyness().Get<ShuffleBusyState>();
        if (busy == nullptr) continue;
        const float progress = busy->PositionNormalized();
        const Engine::Vector3 p = view->transform()->localPosition();
        // Built from the board's depth anew each frame, so the boost never adds up: with the
        // defaults, progress 0.5 gives the depth minus 5 and 0.95 the plain depth.
        const float z = visualBoard_->GetDepth({p.x, p.y}, piece->Definition().BoardLayer(),
                                               view->HorizontalAlignmentOffset()) +
                        (IsInFront(progress) ? shuffleFrontDepthBoost : 0.0f);
        view->transform()->SetLocalPosition({p.x, p.y, z});
    }
}

Engine::Vector3 VisualShuffleSystem::ArcPoint(Engine::Vector3 from, Engine::Vector3 to,
                                              float normalized) const {
    const float t = bezierProgressCurve.Evaluate(normalized);
    const Engine::Vector3 d = (to - from).normalized();
    // The y of cross(d, forward): arcs bulge upwards on horizontal moves, rightwards going up.
    const float side = d.x <= 0.0f ? 2.0f : -2.0f;
    return Sollery::BoardEngine::Bezier::CalculateBezierPoint(from, to, bezierWeight, side, t);
}

void VisualShuffleSystem::Move(VisualPiece& visualPiece, Engine::Vector3 from, Engine::Vector3 to,
                               Engine::Vector3 offset, float positionNormalized) {
    const float t = bezierProgressCurve.Evaluate(positionNormalized);
    // ArcPoint eases the progress itself, so it takes the raw value; passing t would ease twice.
    visualPiece.transform()->SetLocalPosition(offset + ArcPoint(from, to, positionNormalized));
    visualPiece.transform()->SetLocalScale(baseScale_ * scaleCurve.Evaluate(t));
}

void VisualShuffleSystem::OnShuffleEnded() {
    for (auto& [view, provider] : visualShufflingPieces_) {
        if (view->Piece() == nullptr || view->PositioningStrategy() == nullptr) continue;
        view->transform()->SetLocalScale(baseScale_);
        // Has to precede the clear below, which destroys the provider.
        view->PositioningStrategy()->UnregisterDepthOffsetProvider(provider.get());
        view->PositioningStrategy()->UnregisterAnimators();
    }
    visualShufflingPieces_.clear();
}

} // namespace BoardEngine
