/*
 * Plays the board by itself: it picks a matchable piece, sends an input for its cell, and counts
 * the attempt only if the board input reports a move. The routine yields while it waits for the
 * board, so it has to be resumed until it ends. Pieces come from the cluster calculator's
 * matchable list, whose upkeep the constructor switches on.
 */
#include "board/rules/auto_play/AutoPlayingSystem.h"

#include "base/random/EngineRandom.h"
#include "board/engine/clusters/ClusterSystem.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/play/StabilityMonitoringSystem.h"
#include "core/fibers/FiberHelper.h"

#include <algorithm>

namespace BoardEngine {

AutoPlayingSystem::AutoPlayingSystem(IBoardInput& boardInput, IMovesTracker& movesTracker,
                                     ClusterSystem& clusterSystem, ICells& cells,
                                     IBoardStability& boardStability)
    : boardInput_(dynamic_cast<BoardInput*>(&boardInput)), movesTracker_(movesTracker),
      clusterSystem_(clusterSystem), cells_(cells), boardStability_(boardStability),
      random_(std::make_shared<KorvaneModules::Random::EngineRandom>()) {
    // The matchable pieces are kept up only for a reader that asks for them.
    clusterSystem_.GetClusterCalculator().updateMatchablePieces = true;
}

void AutoPlayingSystem::SetRandom(std::shared_ptr<KorvaneModules::Random::IRandom> random) {
    random_ = random ? std::move(random) : std::make_shared<KorvaneModules::Random::EngineRandom>();
}

Fibers::Routine AutoPlayingSystem::AutoPlay(std::int32_t moves, bool fast) {
    // Null when the input given to the constructor is not a BoardInput; the routine then ends
    // without playing.
    if (boardInput_ == nullptr) co_return;
    bool moveTaken = false;
    // Released when the routine ends or is dropped, so no handler outlives it.
    Engine::Subscription madeMove =
        boardInput_->Events().MadeMove().Subscribe([&moveTaken](const DetectedInput&) { moveTaken = true; });
    if (!fast) co_yield Fibers::FiberHelper::Wait(1.0f);
    // Leaves at least one move unspent: asked for 20 with 10 left, it aims for 9. With 1 or 0 left
    // the loop is skipped.
    const std::int32_t movesPerLevel = std::min(moves, movesTracker_.CurrentMoves() - 1);
    std::int32_t movesTaken = 0;
    bool firstInputEnsured = false;
    ClusterCalculator& calculator = clusterSystem_.GetClusterCalculator();
    while (movesTaken < movesPerLevel) {
        moveTaken = false;
        // Until an update by hand has been needed once, the board must also be interactable; after
        // that only an empty list holds the loop back. The update covers a board that is ready for
        // input while its list is still empty.
        while ((!firstInputEnsured && !boardInput_->IsBoardInteractable()) ||
               calculator.MatchablePieces().empty()) {
            if (boardInput_->IsBoardInteractable() && calculator.MatchablePieces().empty()) {
                calculator.UpdateClusterInformation(cells_);
                firstInputEnsured = true;
            }
            co_yield nullptr;
        }
        IPiece* piece = GetPieceToTarget();
        if (piece == nullptr || piece->Cell() == nullptr) {
            co_yield nullptr;
            continue;
        }
        if (!fast && ClusterCalculator::IsPowerPiece(piece)) co_yield Fibers::FiberHelper::Wait(0.8f);
        // The pause may have cleared it.
        if (const ICell* cell = piece->Cell()) {
            boardInput_->HandleInput(DetectedInput(cell->coord()), false);
            co_yield Fibers::FiberHelper::WaitForFrames(fast ? 3 : 20);
            // An input that made no move within the wait of 3 or 20 frames is not counted, and the
            // loop picks a piece again.
            if (moveTaken) ++movesTaken;
        }
    }
    while (!boardStability_.IsBoardStable())
        co_yield nullptr;
}

IPiece* AutoPlayingSystem::GetPieceToTarget() {
    const std::vector<IPiece*>& matchable = clusterSystem_.GetClusterCalculator().MatchablePieces();
    if (matchable.empty()) return nullptr;
    auto power = std::find_if(matchable.begin(), matchable.end(),
                              [](const IPiece* piece) { return ClusterCalculator::IsPowerPiece(piece); });
    // Only the first power piece is considered. If a cage tops its cell, the choice is random over
    // the whole list, which still includes that piece.
    if (power != matchable.end()) {
        const ICell* cell = (*power)->Cell();
        const IPiece* top = cell != nullptr ? cell->GetTopPiece() : nullptr;
        if (cell == nullptr || top == nullptr || !top->Definition().HasComponent<Cage>()) return *power;
    }
    const auto count = static_cast<std::int32_t>(matchable.size());
    // Clamped so that a draw equal to the count stays in range: with 5 pieces, 5 becomes 4.
    return matchable[static_cast<std::size_t>(std::clamp(random_->Range(0, count), 0, count - 1))];
}

} // namespace BoardEngine
