/*
 * Hides a board's pieces and brings them back in timed waves, or moves the camera across the
 * board's regions. HidePieces queues the shrunken views in piecesToReveal_ and has to run before
 * RevelPieces, which on a board without regions works through the queue with RowSweep and then
 * Spread. The waves decide when a piece starts, while its pop runs on animationRunner_, stepped by
 * Update. Nothing waits for those pops, so some may still be playing when OnRevealComplete is
 * raised.
 */
#include "board/visuals/reveal/VisualBoardRevealSystem.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/level_data/LevelRecords.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/spawning/LevelRegionSystem.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/camera/VisualBoardCamera.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberEnvironment.h"
#include "core/fibers/FiberHelper.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace BoardEngine {

namespace {

// RowSweep takes pieces on these two layers; a piece on another layer stays queued for Spread.
constexpr std::int32_t BottomLayer = 0;
constexpr std::int32_t TopLayer = 3;

Engine::Vector3 CentreOf(const LevelRegion& region) {
    const Engine::Vector2 centre = LevelRegionSystem::GetRegionCentre(region);
    return {centre.x, centre.y, 0.0f};
}

template <class T> std::vector<T*> InViewAndChildren(VisualPiece& view) {
    return view.gameObject()->GetComponentsInChildren<T>(true);
}

} // namespace

void VisualBoardRevealSystem::Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) {
    gameBoard_ = &gameBoard;
    visualBoard_ = &visualBoard;
    settings_ = gameObject()->GetComponent<VisualBoardRevealSettings>();
    regionSystem_ = gameBoard.GetSystem<LevelRegionSystem>();
    boardCamera_ = gameObject()->GetComponent<VisualBoardCamera>();
    // Keeps a board of regions framed on its last region when the camera changes. The region is
    // looked up at the time of the signal, and without one the view stays where it is.
    cameraChanged_ = visualBoard.BoardCameraChanged.Subscribe([this] {
        const LevelRegion* last = regionSystem_ != nullptr ? regionSystem_->LastRegion() : nullptr;
        if (last != nullptr && boardCamera_ != nullptr) boardCamera_->CentreViewOnPoint(CentreOf(*last));
    });
    hasAlreadyRevealedBoardOnce_ = false;
}

void VisualBoardRevealSystem::Update() {
    if (!animationRunner_.IsDone()) animationRunner_.Step();
}

void VisualBoardRevealSystem::HidePieces() {
    OnRevealStart.Raise();
    for (IPiece* piece : gameBoard_->Pieces().IteratePieces(CellsFilter::AllCells)) {
        VisualPiece* view = visualBoard_->GetVisualPiece(piece);
        if (view == nullptr || view->gameObject()->GetComponent<IVisualPieceDontReveal>() != nullptr)
            continue;
        for (IVisualPieceRevealAnimator* animator : InViewAndChildren<IVisualPieceRevealAnimator>(*view))
            animator->HidePiece();
        view->transform()->SetLocalScale({0, 0, 0});
        const Coord at = piece->Cell() != nullptr ? piece->Cell()->coord() : Coord();
        // Both bounds start at 0, so minX_ drops below 0 only for a piece at a negative column.
        minX_ = std::min(minX_, at.x);
        maxX_ = std::max(maxX_, at.x);
        piecesToReveal_.push_back({view, at, piece->Definition().BoardLayer()});
    }
}

// Halves go to the even column under the default rounding mode: columns 0 to 7 give 3.5 and so 4,
// columns 0 to 5 give 2.5 and so 2.
Coord VisualBoardRevealSystem::SpreadOrigin() const {
    const float middle = static_cast<float>(maxX_ - minX_) * 0.5f + static_cast<float>(minX_);
    return Coord(static_cast<std::int32_t>(std::nearbyint(middle)), 0);
}

// PopPiece takes the view by value and keeps it in its own frame, so the caller may erase the
// entry right after this call.
void VisualBoardRevealSystem::TriggerPieceRevealAnimation(const PieceToReveal& entry) {
    animationRunner_.Run(PopPiece(entry.view), true);
}

Fibers::Routine VisualBoardRevealSystem::PopPiece(Engine::Ref<VisualPiece> view) {
    if (!view) co_return;
    for (IVisualPieceRevealAnimator* animator : InViewAndChildren<IVisualPieceRevealAnimator>(*view))
        animator->RevealPiece();
    // Registered before the animation, so the piece ends at exactly full size whatever value the
    // curve stops on.
    co_yield Fibers::Fiber::OnExit{[view] {
        if (view) view->transform()->SetLocalScale({1, 1, 1});
    }};
    const Engine::AnimationCurve& curve = settings_->ScalePopAnimation();
    FiberAnimation::Curve pop = curve.length() > 0 ? FiberAnimation::Curve(curve) : std::nullopt;
    co_yield FiberAnimation::Animate(
        0.0f, pop,
        [view](float value) {
            if (view) view->transform()->SetLocalScale(Engine::Vector3(1, 1, 1) * value);
        },
        false);
}

Fibers::Routine VisualBoardRevealSystem::RowSweep() {
    // The scans run from the back of the list, so descending columns let them meet the leftmost
    // pieces first and erase close to the end.
    std::stable_sort(piecesToReveal_.begin(), piecesToReveal_.end(),
                     [](const PieceToReveal& a, const PieceToReveal& b) { return a.coord.x > b.coord.x; });
    const std::int32_t columns = gameBoard_->Cells().Columns();
    const std::int32_t rows = gameBoard_->Cells().Rows();
    // Without rows, the end test below would call back() on an empty vector.
    if (columns <= 0 || rows <= 0) co_return;
    const float delay = settings_->DelayBetweenSecondaryLayerPieces();
    bool shouldDelayAtEnd = false;
    std::vector<std::int32_t> rowProgress;
    std::int32_t yStep = 3;
    for (;;) {
        bool revealed = false;
        // One pass moves each open row on by one column and reveals at most one piece in that
        // cell. A second bottom or top layer piece there is left for Spread.
        for (std::size_t y = 0; y < rowProgress.size(); ++y) {
            const std::int32_t x = rowProgress[y];
            if (x >= columns) continue;
            const Coord at(x, static_cast<std::int32_t>(y));
            for (std::size_t i = piecesToReveal_.size(); i-- > 0;) {
                const PieceToReveal& entry = piecesToReveal_[i];
                if ((entry.boardLayer != BottomLayer && entry.boardLayer != TopLayer) || entry.coord != at)
                    continue;
                TriggerPieceRevealAnimation(entry);
                piecesToReveal_.erase(piecesToReveal_.begin() + static_cast<std::ptrdiff_t>(i));
                // Logs the coordinate from the local copy, as the erase has invalidated the entry
                // reference.
                Engine::Debug::Log("Trigger Reveal " + std::to_string(at.x) + " " + std::to_string(at.y));
                revealed = true;
                break;
            }
            ++rowProgress[y];
        }
        // The counter has to fall from 3 to below 0, so a row opens at the end of every fourth
        // pass and row 1 runs four columns behind row 0.
        if (--yStep < 0 && static_cast<std::int32_t>(rowProgress.size()) < rows) {
            yStep = 3;
            rowProgress.push_back(0);
        }
        // A pass that reveals nothing does not wait, so empty cells cost no time.
        if (revealed) {
            shouldDelayAtEnd = true;
            Engine::Debug::Log("Wait " + std::to_string(yStep) + ":" + std::to_string(delay));
            co_yield Fibers::FiberHelper::Wait(delay);
        }
        // The last row opens last and moves at the same pace, so once it is past the final column
        // the others are too.
        if (static_cast<std::int32_t>(rowProgress.size()) == rows && rowProgress.back() >= columns) {
            if (shouldDelayAtEnd) co_yield Fibers::FiberHelper::Wait(settings_->DelayBetweenLayers());
            co_return;
        }
    }
}

Fibers::Routine VisualBoardRevealSystem::Spread() {
    const Coord origin = SpreadOrigin();
    const float speed = settings_->MainLayerSpeed();
    float revealDistance = 0.0f;
    for (;;) {
        if (piecesToReveal_.empty()) co_return;
        // The radius grows with frame time: at the default 15 cells per second and 60 frames per
        // second it gains about 0.25 a frame, reaching a piece 3 cells away after some 12 frames.
        revealDistance += Fibers::FiberEnvironment::Current().deltaTime() * speed;
        for (std::size_t i = piecesToReveal_.size(); i-- > 0;) {
            const Coord at = piecesToReveal_[i].coord;
            const float distance =
                std::hypot(static_cast<float>(at.x - origin.x), static_cast<float>(at.y - origin.y));
            if (distance > revealDistance) continue;
            TriggerPieceRevealAnimation(piecesToReveal_[i]);
            piecesToReveal_.erase(piecesToReveal_.begin() + static_cast<std::ptrdiff_t>(i));
        }
        co_yield nullptr;
    }
}

// Callers must have found a last region first, as regionSystem_ is used unchecked. Three regions
// give a pan of 2.4 seconds after the one-second wait.
Fibers::Routine VisualBoardRevealSystem::PanToActiveRegion() {
    const float duration = static_cast<float>(regionSystem_->NumRegions()) * PanSecondsPerRegion;
    co_yield Fibers::FiberHelper::Wait(DelayBeforeRegionsPan);
    const LevelRegion* active = regionSystem_->ActiveRegion();
    if (active != nullptr && boardCamera_ != nullptr)
        co_yield boardCamera_->PanViewToPoint(CentreOf(*active), duration);
}

Fibers::Routine VisualBoardRevealSystem::RevelPieces(float speedModifier, bool ignoreCenterOnPoint) {
    settings_->SetSpeedMofidier(speedModifier);
    OnRevealStart.Raise();
    const LevelRegion* lastRegion = regionSystem_ != nullptr ? regionSystem_->LastRegion() : nullptr;
    if (!ignoreCenterOnPoint && lastRegion != nullptr && boardCamera_ != nullptr)
        boardCamera_->CentreViewOnPoint(CentreOf(*lastRegion));
    // A modifier of zero or less must not reach RowSweep, whose delays are divided by it. A
    // modifier of 2 halves the default 0.3 second delays and doubles the spread speed to 30.
    if (speedModifier <= 0.0f || lastRegion != nullptr) {
        for (const PieceToReveal& entry : piecesToReveal_)
            TriggerPieceRevealAnimation(entry);
    } else {
        co_yield RowSweep();
        co_yield Spread();
    }
    if (lastRegion != nullptr && regionSystem_->NumRegions() >= 2) co_yield PanToActiveRegion();
    OnRevealComplete.Raise();
    hasAlreadyRevealedBoardOnce_ = true;
}

// Leaves the piece queue alone and pans even for a single region. Without regions it sets the flag
// and raises neither signal.
Fibers::Routine VisualBoardRevealSystem::RevelRegionsOnly(float /*speedModifier*/) {
    const LevelRegion* lastRegion = regionSystem_ != nullptr ? regionSystem_->LastRegion() : nullptr;
    if (lastRegion == nullptr) {
        hasAlreadyRevealedBoardOnce_ = true;
        co_return;
    }
    OnRevealStart.Raise();
    if (boardCamera_ != nullptr) boardCamera_->CentreViewOnPoint(CentreOf(*lastRegion));
    co_yield Fibers::FiberHelper::Wait(0.3f);
    co_yield PanToActiveRegion();
    OnRevealComplete.Raise();
    hasAlreadyRevealedBoardOnce_ = true;
}

} // namespace BoardEngine
