#include "board/engine/pieces/Piece.h"

#include "base/logging/Log.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/pieces/LogCategory.h"
#include "core/fibers/FiberHelper.h"

#include <array>
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

namespace BoardEngine {

namespace {

// Whether a state class carries the cell occupancy, remembered per class and thread: every piece
// made asks it of each of its states, and a failed cross-cast walks the class tree comparing type
// names. Open addressing over a fixed table (constant-initialised, so no guard on the way in); a
// class that finds the table too full is simply cast each time.
class OccupancyCarriers {
public:
    enum class Answer : std::uint8_t { Unknown, Carries, DoesNot };

    static Answer Find(const std::type_info* type) {
        for (std::size_t i = Home(type), probes = 0; probes < kMostProbes; i = (i + 1) & kMask, ++probes) {
            if (table_[i].type == type) return table_[i].carries ? Answer::Carries : Answer::DoesNot;
            if (table_[i].type == nullptr) return Answer::Unknown;
        }
        return Answer::Unknown;
    }

    static void Remember(const std::type_info* type, bool carries) {
        for (std::size_t i = Home(type), probes = 0; probes < kMostProbes; i = (i + 1) & kMask, ++probes)
            if (table_[i].type == nullptr) {
                table_[i] = Entry{type, carries};
                return;
            }
    }

private:
    struct Entry {
        const std::type_info* type = nullptr;
        bool carries = false;
    };
    static constexpr std::size_t kSize = 128;
    static constexpr std::size_t kMask = kSize - 1;
    static constexpr std::size_t kMostProbes = 16;

    static std::size_t Home(const std::type_info* type) {
        const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type));
        return static_cast<std::size_t>((address * 0x9E3779B97F4A7C15ull) >> 57);
    }

    static thread_local std::array<Entry, kSize> table_;
};

thread_local std::array<OccupancyCarriers::Entry, OccupancyCarriers::kSize> OccupancyCarriers::table_{};

// The first state that carries the cell occupancy, as GetStateImplementing finds it.
ICellOccupancy* OccupancyStateOf(const IPieceStateCollection& states) {
    for (const auto& state : states.IterateStates()) {
        IRuntimeState* raw = state.get();
        if (raw == nullptr) continue;
        const std::type_info* type = &typeid(*raw);
        const auto known = OccupancyCarriers::Find(type);
        if (known == OccupancyCarriers::Answer::DoesNot) continue;
        auto* occupancy = dynamic_cast<ICellOccupancy*>(raw);
        if (known == OccupancyCarriers::Answer::Unknown)
            OccupancyCarriers::Remember(type, occupancy != nullptr);
        if (occupancy != nullptr) return occupancy;
    }
    return nullptr;
}

// The end of a piece's death: collected for the goals unless its type says otherwise, then removed.
void CollectAndRemove(IPiece& piece) {
    auto* collectable = piece.Definition().FindComponentImplementing<ICustomGoalCollectable>();
    IPieces& pieces = piece.GameBoard().Pieces();
    if (collectable == nullptr || collectable->CanCollect(&piece)) pieces.CollectForGoal(&piece);
    pieces.Remove(&piece);
}

} // namespace

Piece::Piece(const IPieceDefinition& definition, IGameBoard& gameBoard)
    : states_(this), definition_(definition), gameBoard_(gameBoard),
      busyness_(&gameBoard.Cells().Changes(), this) {
    Bind(states_, definition_);
    for (IPieceComponent* component : definition.GetComponents()) {
        auto state = component->CreateRuntimeState();
        if (!state) continue;
        IRuntimeState* attached = states_.AddState(std::move(state));
        component->InitializeState(*attached);
    }
    states_.NoteChangesOn(&gameBoard.Cells().Changes());
}

bool Piece::HoldHitHandler(IPiece& piece, HitHandler& handler) {
    if (typeid(piece) != typeid(Piece)) return false;
    auto& self = static_cast<Piece&>(piece);
    if (self.hitSignalInUse_ || self.heldHitHandlerCount_ == self.heldHitHandlers_.size()) return false;
    self.heldHitHandlers_[self.heldHitHandlerCount_++] = std::move(handler);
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

ICell* Piece::CellOfOtherOccupancy() const {
    return cellOccupancy_ ? cellOccupancy_->GetPrimaryCell() : nullptr;
}

void Piece::SetCell(ICell* cell) {
    if (cellOccupancy_ == nullptr) InitializeCellOccupancy();
    cellOccupancy_->SetPrimaryCell(cell);
}

void Piece::InitializeCellOccupancy() {
    cellOccupancy_ = OccupancyStateOf(states_);
    if (cellOccupancy_ == nullptr) {
        cellOccupancy_ = &defaultOccupancy_.emplace(this);
        ownOccupancy_ = cellOccupancy_;
    }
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
    // Most pieces die with no sequence to play and nobody to hear that it starts: their flow would
    // run to its end within the fiber's first step, so it runs here, without making a fiber.
    if (deathSequences_.empty() && deathSequenceStarted_.Count() == 0) {
        CollectAndRemove(*this);
        return;
    }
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
    CollectAndRemove(*piece);
}

std::unique_ptr<IPiece> PieceFactory::CreatePiece(const IPieceDefinition& pieceDefinition) {
    return std::make_unique<Piece>(pieceDefinition, gameBoard_);
}

} // namespace BoardEngine
