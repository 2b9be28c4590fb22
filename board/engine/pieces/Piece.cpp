#include "board/engine/pieces/Piece.h"

#include "base/logging/Log.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/LogCategory.h"
#include "core/fibers/FiberHelper.h"

#include <typeinfo>
#include <utility>
#include <vector>

namespace BoardEngine {

namespace {

// The first state that carries the cell occupancy, as GetStateImplementing finds it. Every piece
// made asks it of each of its states, and a failed cross-cast walks the class tree comparing type
// names: whether a class carries it is found by one cast per class and thread.
ICellOccupancy* OccupancyStateOf(const IPieceStateCollection& states) {
    thread_local std::vector<std::pair<const std::type_info*, bool>> known;
    for (const auto& state : states.IterateStates()) {
        IRuntimeState* raw = state.get();
        if (raw == nullptr) continue;
        const std::type_info* type = &typeid(*raw);
        bool found = false, carries = false;
        for (const auto& [knownType, knownCarries] : known)
            if (knownType == type) {
                found = true;
                carries = knownCarries;
                break;
            }
        if (found && !carries) continue;
        auto* occupancy = dynamic_cast<ICellOccupancy*>(raw);
        if (!found) known.emplace_back(type, occupancy != nullptr);
        if (occupancy != nullptr) return occupancy;
    }
    return nullptr;
}

} // namespace

Piece::Piece(const IPieceDefinition& definition, IGameBoard& gameBoard)
    : states_(this, &gameBoard.Cells().Changes()), definition_(definition), gameBoard_(gameBoard),
      busyness_(&gameBoard.Cells().Changes(), this) {
    Bind(states_, definition_);
    for (IPieceComponent* component : definition.GetComponents()) {
        auto state = component->CreateRuntimeState();
        if (!state) continue;
        IRuntimeState* attached = states_.AddState(std::move(state));
        component->InitializeState(*attached);
    }
}

bool Piece::HoldHitHandler(IPiece& piece, const HitHandler& handler) {
    if (typeid(piece) != typeid(Piece)) return false;
    auto& self = static_cast<Piece&>(piece);
    if (self.hitSignalInUse_ || self.heldHitHandlerCount_ == self.heldHitHandlers_.size()) return false;
    self.heldHitHandlers_[self.heldHitHandlerCount_++] = handler;
    return true;
}

void Piece::MoveHeldHitHandlersIntoSignal() {
    hitSignalInUse_ = true;
    // Copies: a held handler may be the one running (a hit that subscribes to the next hits).
    for (std::size_t i = 0; i < heldHitHandlerCount_; ++i)
        Own(wasHit_.Subscribe(heldHitHandlers_[i]));
}

void Piece::InvokeWasHit(const HitInfo& hitInfo) {
    if (hitSignalInUse_) {
        wasHit_.Raise(hitInfo);
        return;
    }
    // Nobody else listens: as a raise, the handlers held when the hit began.
    const std::size_t count = heldHitHandlerCount_;
    for (std::size_t i = 0; i < count; ++i)
        heldHitHandlers_[i](hitInfo);
}

void Piece::SetCell(ICell* cell) {
    if (cellOccupancy_ == nullptr) InitializeCellOccupancy();
    cellOccupancy_->SetPrimaryCell(cell);
}

void Piece::InitializeCellOccupancy() {
    cellOccupancy_ = OccupancyStateOf(states_);
    if (cellOccupancy_ == nullptr) cellOccupancy_ = &defaultOccupancy_.emplace(this);
}

void Piece::InitializeComponents() {
    for (IPieceComponent* component : definition_.GetComponents())
        component->PieceInitialized(*this);
}

void Piece::InstallDeathSequence(PieceDeathSequence sequence) {
    if (!sequence) {
        RemoveAllDeathSequences();
        return;
    }
    if (!deathSequences_.empty() && !definition_.AllowMultipleDeathSequences()) return;
    deathSequences_.push_back(std::move(sequence));
}

void Piece::Die() {
    if (isDying_) {
        ICell* cell = Cell();
        KorvaneModules::KorvaneLogging::Log::Warning(Logging::PiecesLogCategory::Instance(), [&] {
            return "Piece::Die() Called on piece already dying " + definition_.Id() + " at " +
                   (cell ? cell->coord().ToString() : std::string("nocell"));
        });
        return;
    }
    isDying_ = true;
    gameBoard_.RunLogic(DeathFlow(this));
}

Fibers::Routine Piece::DeathFlow(Piece* piece) {
    piece->deathSequenceStarted_.Raise();
    if (!piece->deathSequences_.empty()) {
        std::vector<Fibers::Routine> routines;
        const auto sequences = piece->deathSequences_; // a sequence may install or clear others
        for (const auto& sequence : sequences)
            routines.push_back(sequence(piece));
        co_yield Fibers::FiberHelper::RunParallel(std::move(routines));
    }
    auto* collectable = piece->definition_.FindComponentImplementing<ICustomGoalCollectable>();
    IPieces& pieces = piece->gameBoard_.Pieces();
    if (collectable == nullptr || collectable->CanCollect(piece)) pieces.CollectForGoal(piece);
    pieces.Remove(piece);
}

std::unique_ptr<IPiece> PieceFactory::CreatePiece(const IPieceDefinition& pieceDefinition) {
    return std::make_unique<Piece>(pieceDefinition, gameBoard_);
}

} // namespace BoardEngine
