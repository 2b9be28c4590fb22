#include "board/rules/combos/MagicToAny.h"

#include "base/logging/Log.h"
#include "board/engine/board/BoardClock.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/gravity/IGravitySystem.h"
#include "board/engine/gravity/PortalSystem.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/PieceTrackingList.h"
#include "board/rules/combos/LogCategory.h"
#include "board/rules/combos/RemovedByComboState.h"
#include "board/rules/power/Magic.h"
#include "board/rules/power/MagicProcesses.h"
#include "board/rules/power/MagicSpawner.h"
#include "board/rules/power/MagicSwapProcess.h"
#include "core/fibers/FiberHelper.h"

#include <algorithm>

namespace BoardEngine {

MagicToAny::MagicToAny(IGameBoard& gameBoard, std::shared_ptr<const ITargetSelector> targetSelector,
                       float triggerInterval, std::shared_ptr<BoardEngine::MagicSpawner> magicSpawner)
    : gameBoard_(gameBoard), targetSelector_(std::move(targetSelector)), triggerInterval_(triggerInterval),
      magicSpawner_(std::move(magicSpawner)),
      magicBlockingSystem_(gameBoard.GetSystem<MagicBlockingSystem>()),
      portalSystem_(gameBoard.GetSystem<PortalSystem>()) {}

MagicToAny::~MagicToAny() = default;

void MagicToAny::Prepare(std::shared_ptr<ComboLogicInput> input) {
    input_ = std::move(input);
    for (IPiece* piece : input_->Cluster)
        if (piece != nullptr && piece->States().HasState<SuperMagicState>()) isSuperMagic_ = true;
}

Fibers::Routine MagicToAny::Run() {
    return RunMagicToAny();
}

Fibers::Routine MagicToAny::RunMagicToAny() {
    return RunRoutine(shared_from_this());
}

void MagicToAny::OnPieceTeleportedOut(IPiece* piece, Coord) {
    if (!isSwapFinished_ || piece == nullptr || magicSpawner_ == nullptr) return;
    if (magicSpawner_->IsPieceSpawnable(piece->Definition().Id())) teleportedOutPieces_.push_back(piece);
}

Fibers::Routine MagicToAny::RunRoutine(std::shared_ptr<MagicToAny> self) {
    IGameBoard& board = self->gameBoard_;
    ComboLogicInput& input = *self->input_;
    self->isSwapFinished_ = false;
    self->teleportedOutPieces_.clear();
    if (self->portalSystem_ != nullptr) {
        MagicToAny* logic = self.get();
        self->teleportedOut_ = self->portalSystem_->PieceTeleportedOut.Subscribe(
            [logic](IPiece* piece, Coord at) { logic->OnPieceTeleportedOut(piece, at); });
    }

    IPiece* magicPiece = input.FindPieceInClusterHaving<Magic>();
    if (magicPiece == nullptr || self->magicSpawner_ == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::CombosLogCategory::Instance(), [&] {
            return std::string(
                "MagicToAny: the group holds no magic, or the combo has no spawner; the combo does nothing");
        });
        self->teleportedOut_ = Engine::Subscription();
        co_return;
    }

    IGravitySystem* gravity = board.GetSystem<IGravitySystem>();
    if (self->magicBlockingSystem_ != nullptr) self->magicBlockingSystem_->AddMagicCombo(self.get());

    IPieces& pieces = board.Pieces();
    std::vector<Coord> blocked;
    for (IPiece* piece : input.Cluster) {
        if (piece == nullptr) continue;
        if (const ICell* cell = piece->Cell()) {
            if (gravity != nullptr) gravity->BlockCellForSeconds(cell->coord(), ClusterGravityBlockSeconds);
            blocked.push_back(cell->coord());
        }
        if (piece != magicPiece) RemoveByCombo(pieces, piece);
    }
    // Not blocked there: the origin only joins the list released after the swap.
    if (std::find(blocked.begin(), blocked.end(), input.Origin) == blocked.end())
        blocked.push_back(input.Origin);

    ICell* originCell = board.Cells().Get(input.Origin, CellsFilter::OnlyEnabledCells);
    const IPiece* occupant =
        originCell != nullptr ? originCell->GetPiece(magicPiece->Definition().BoardLayer()) : nullptr;
    // An origin outside the group may hold another piece; attaching there would throw mid-combo,
    // so the magic stays where it is and no extra piece is made.
    const bool originTaken = occupant != nullptr && occupant != magicPiece;
    if (originTaken)
        KorvaneModules::KorvaneLogging::Log::Error(Logging::CombosLogCategory::Instance(), [&] {
            return "MagicToAny: the origin " + input.Origin.ToString() +
                   " holds another piece; the magic stays on its cell";
        });
    else
        magicPiece->SetCell(originCell);

    if (auto* colorable = magicPiece->GetState<ColorableState>();
        colorable != nullptr && colorable->Colors == MatchColors::None) {
        const Magic* magic = magicPiece->Definition().GetComponent<Magic>();
        colorable->SetColors(
            TargetCounterUtility::GetMostFrequentNonBusyColorForId(pieces, magic->IdToTarget()));
    }

    auto swapProcess = MagicProcessesFactory::CreateSwapProcess(magicPiece, self->magicSpawner_.get());
    BasicMagicTargetLocking locking(board.Cells());
    co_yield swapProcess->ExecuteMagicSwap(input.Origin, self->targetSelector_.get(), &locking);

    std::vector<IPiece*> queue = swapProcess->GetPiecesToHit();
    while (!input.IsClusterSwapSequenceComplete())
        co_yield nullptr;
    for (IPiece* piece : input.SwappedClusterPieces)
        if (piece != nullptr && piece->Cell() != nullptr) queue.push_back(piece);
    self->isSwapFinished_ = true;

    if (gravity != nullptr)
        for (Coord at : blocked)
            gravity->RemoveBlockCell(at);
    pieces.CollectForGoal(magicPiece);
    pieces.Remove(magicPiece);

    IPiece* extraPowerPiece = originTaken ? nullptr : self->magicSpawner_->Spawn(input.Origin, nullptr);
    co_yield BoardTime::WaitFrameTime(self->gameBoard_.Clock(), self->triggerInterval_);
    if (extraPowerPiece != nullptr && extraPowerPiece->Cell() != nullptr) queue.push_back(extraPowerPiece);

    auto detonation = MagicProcessesFactory::CreateDetonationProcess(magicPiece);
    co_yield detonation->DetonatePowerPieces(&queue, &self->teleportedOutPieces_);

    self->teleportedOut_ = Engine::Subscription();
    if (self->magicBlockingSystem_ != nullptr) self->magicBlockingSystem_->RemoveMagicCombo(self.get());
}

} // namespace BoardEngine
