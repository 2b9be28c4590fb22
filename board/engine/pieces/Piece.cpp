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

// Where the occupancy sits among a piece's states, by the classes of its states in order: a
// board's pieces of one type carry the same classes, so the list last seen for a type is kept per
// thread with its answer, and a piece with that list is answered after a compare of its classes.
class OccupancyByTypes {
public:
    static constexpr std::int32_t kUnknown = -2;
    static constexpr std::int32_t kNone = -1;

    // The index of the carrying state for `states` as made for `definition`, kNone, or kUnknown.
    static std::int32_t Find(const IPieceDefinition* definition, const RuntimeStateList& states) {
        const Entry& entry = table_[Home(definition)];
        if (entry.definition != definition || entry.count != states.size()) return kUnknown;
        for (std::size_t i = 0; i < entry.count; ++i)
            if (TypeOf(states[i]) != entry.types[i]) return kUnknown;
        return entry.index;
    }

    static void Remember(const IPieceDefinition* definition, const RuntimeStateList& states,
                         std::int32_t index) {
        if (states.size() > kMostStates) return;
        Entry& entry = table_[Home(definition)];
        entry.definition = definition;
        entry.count = states.size();
        for (std::size_t i = 0; i < states.size(); ++i)
            entry.types[i] = TypeOf(states[i]);
        entry.index = index;
    }

private:
    static constexpr std::size_t kMostStates = 8;
    static constexpr std::size_t kSize = 16;
    struct Entry {
        const IPieceDefinition* definition = nullptr;
        std::size_t count = 0;
        std::array<const std::type_info*, kMostStates> types{};
        std::int32_t index = kUnknown;
    };

    static const std::type_info* TypeOf(const std::shared_ptr<IRuntimeState>& state) {
        const IRuntimeState* raw = state.get();
        return raw != nullptr ? &typeid(*raw) : nullptr;
    }
    static std::size_t Home(const IPieceDefinition* definition) {
        const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(definition));
        return static_cast<std::size_t>((address * 0x9E3779B97F4A7C15ull) >> 60);
    }

    static thread_local std::array<Entry, kSize> table_;
};

thread_local std::array<OccupancyByTypes::Entry, OccupancyByTypes::kSize> OccupancyByTypes::table_{};

// The first state that carries the cell occupancy, as GetStateImplementing finds it.
ICellOccupancy* OccupancyStateOf(const IPieceDefinition& definition, const IPieceStateCollection& states) {
    const RuntimeStateList& list = states.IterateStates();
    const std::int32_t known = OccupancyByTypes::Find(&definition, list);
    if (known == OccupancyByTypes::kNone) return nullptr;
    if (known >= 0) return dynamic_cast<ICellOccupancy*>(list[static_cast<std::size_t>(known)].get());
    for (std::size_t i = 0; i < list.size(); ++i) {
        IRuntimeState* raw = list[i].get();
        if (raw == nullptr) continue;
        const std::type_info* type = &typeid(*raw);
        const auto carries = OccupancyCarriers::Find(type);
        if (carries == OccupancyCarriers::Answer::DoesNot) continue;
        auto* occupancy = dynamic_cast<ICellOccupancy*>(raw);
        if (carries == OccupancyCarriers::Answer::Unknown)
            OccupancyCarriers::Remember(type, occupancy != nullptr);
        if (occupancy != nullptr) {
            OccupancyByTypes::Remember(&definition, list, static_cast<std::int32_t>(i));
            return occupancy;
        }
    }
    OccupancyByTypes::Remember(&definition, list, OccupancyByTypes::kNone);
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
    : Piece(definition, gameBoard, &gameBoard.Cells().Changes()) {}

Piece::Piece(const IPieceDefinition& definition, IGameBoard& gameBoard, GridChanges* changes)
    : states_(this), definition_(definition), gameBoard_(gameBoard), busyness_(changes, this) {
    Bind(states_, definition_);
    for (IPieceComponent* component : definition.GetComponents()) {
        auto state = component->CreateRuntimeState();
        if (!state) continue;
        IRuntimeState* attached = states_.AddState(std::move(state));
        component->InitializeState(*attached);
    }
    states_.NoteChangesOn(changes);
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
    cellOccupancy_ = OccupancyStateOf(definition_, states_);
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
