#include "board/engine/pieces/Pieces.h"

#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "board/engine/pieces/RoutedPieceSignals.h"
#include "platform/system/Exceptions.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace BoardEngine {

namespace {

// A routed handler's place in the signal. It remembers its answer per type in a small table: two
// types per row, rows picked by the definition's address (the board's definitions outlive its
// pieces and their signals). A type pushed out of its row is asked again when it comes back, which
// costs time, never a wrong answer.
class PieceTypeRoute {
public:
    PieceTypeRoute(PieceTypeTest cares, std::function<void(IPiece*)> handler)
        : cares_(std::move(cares)), handler_(std::move(handler)) {}

    // The signal's handler holds its route on the heap: from the block pool.
    static void* operator new(std::size_t size) { return Fibers::BlockPool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        Fibers::BlockPool::Release(block, size);
    }

    void operator()(IPiece* piece) {
        // Nearly every call is for a type already answered, which the handler does not care
        // about: that is found without a call or anything set up for one.
        if (piece == nullptr) return Call(piece);
        const IPieceDefinition* type = &piece->Definition();
        // Raises come in runs of one type (a board is mostly one kind of piece): that one first.
        if (type != last_.type) {
            const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type));
            Row& row = rows_[(address * 0x9E3779B97F4A7C15ull) >> (64 - kRowBits)];
            if (row[0].type == type)
                last_ = row[0];
            else if (row[1].type == type)
                last_ = row[1];
            else
                return AskThenCall(row, piece);
        }
        if (last_.cares) Call(piece);
    }

private:
    struct Answer {
        const IPieceDefinition* type = nullptr;
        bool cares = false;
    };
    using Row = std::array<Answer, 2>;
    static constexpr int kRowBits = 3;

    [[gnu::noinline]] void Call(IPiece* piece) { handler_(piece); }

    // A type met for the first time, or again after it was pushed out of its row.
    [[gnu::noinline]] void AskThenCall(Row& row, IPiece* piece) {
        const IPieceDefinition& type = piece->Definition();
        row[1] = row[0];
        row[0] = Answer{&type, cares_(type)};
        last_ = row[0];
        if (last_.cares) handler_(piece);
    }

    PieceTypeTest cares_;
    std::function<void(IPiece*)> handler_;
    Answer last_;
    std::array<std::array<Answer, 2>, std::size_t{1} << kRowBits> rows_{};
};

// Writes the pieces of `pieces` that pass `test`, in order, from `into` (room for all of them);
// answers how many. Through a local end: a push_back's end lives in the list, and the calls of each
// test would make the loop store and reload it for every piece.
template <class List, class Test> std::size_t CopyPassing(const List& pieces, IPiece** into, Test test) {
    IPiece** end = into;
    for (IPiece* piece : pieces)
        if (test(piece)) *end++ = piece;
    return static_cast<std::size_t>(end - into);
}

} // namespace

Engine::Subscription SubscribePieceAdded(IPieces& pieces, PieceTypeTest cares,
                                         std::function<void(IPiece*)> handler, int order) {
    return pieces.PieceAdded().Subscribe(PieceTypeRoute(std::move(cares), std::move(handler)), order);
}

Engine::Subscription SubscribePieceRemoved(IPieces& pieces, PieceTypeTest cares,
                                           std::function<void(IPiece*)> handler, int order) {
    return pieces.PieceRemoved().Subscribe(PieceTypeRoute(std::move(cares), std::move(handler)), order);
}

Pieces::Pieces(const IPieceDefinitionDatabase& definitions, std::unique_ptr<IPieceFactory> pieceFactory,
               ICells& cells)
    : pieceFactory_(std::move(pieceFactory)), cells_(cells), definitions_(definitions) {}

void Pieces::IterateAllPieces(const std::function<void(IPiece*)>& action) const {
    const auto snapshot = pieces_;
    for (IPiece* piece : snapshot)
        action(piece);
}

const std::vector<IPiece*>& Pieces::PiecesOf(const IPieceDefinition& definition) const {
    static const std::vector<IPiece*> none;
    const auto found = piecesByDefinition_.find(&definition);
    return found == piecesByDefinition_.end() ? none : found->second;
}

bool Pieces::PassesFilter(const IPiece* piece, CellsFilter filter) const {
    if (filter != CellsFilter::OnlyEnabledCells) return true;
    ICell* cell = piece->Cell();
    return cell != nullptr && !cell->IsDisabled();
}

void Pieces::IteratePieces(const std::function<void(IPiece*)>& action, CellsFilter filter) const {
    // A copy, as an action may add or remove pieces.
    Pooled<IPiece*> snapshot;
    if (filter != CellsFilter::OnlyEnabledCells) {
        snapshot.assign(pieces_.begin(), pieces_.end());
    } else {
        snapshot.resize(pieces_.size());
        snapshot.resize(CopyPassing(pieces_, snapshot.data(), [&](const IPiece* piece) {
            return PassesFilter(piece, CellsFilter::OnlyEnabledCells);
        }));
    }
    for (IPiece* piece : snapshot)
        action(piece);
}

std::vector<IPiece*> Pieces::IteratePieces(CellsFilter filter) const {
    // Most callers take every piece: one copy, not a test and a push per piece.
    if (filter != CellsFilter::OnlyEnabledCells) return std::vector<IPiece*>(pieces_.begin(), pieces_.end());
    std::vector<IPiece*> result(pieces_.size());
    result.resize(CopyPassing(pieces_, result.data(), [&](const IPiece* piece) {
        return PassesFilter(piece, CellsFilter::OnlyEnabledCells);
    }));
    return result;
}

IPiece* Pieces::ClonePieceAt(IPiece* piece, Coord at, InitialiseNewPieceHandler customInitialisation) {
    if (piece == nullptr) return nullptr;
    // Copies, so that the source keeps states that still name it as their piece.
    auto pre = [piece, customInitialisation](IPiece* clone) {
        for (const auto& state : piece->States().IterateStates())
            clone->States().OverwriteState(state->CreateCopy());
        if (customInitialisation) customInitialisation(clone);
    };
    return CreatePieceAt(piece->Definition().Id(), at, pre, nullptr);
}

IPiece* Pieces::CreatePieceAt(const std::string& id, Coord at, InitialiseNewPieceHandler pre,
                              InitialiseNewPieceHandler post) {
    if (id.empty()) return nullptr;
    ICell* cell = cells_.Get(at, CellsFilter::AllCells);
    if (cell == nullptr) return nullptr;
    return Create(id, cell, pre, post);
}

IPiece* Pieces::CreatePieceWithNoPosition(const std::string& id, InitialiseNewPieceHandler pre,
                                          InitialiseNewPieceHandler post) {
    if (id.empty()) return nullptr;
    return Create(id, nullptr, pre, post);
}

IPiece* Pieces::Create(const std::string& id, ICell* cell, const InitialiseNewPieceHandler& pre,
                       const InitialiseNewPieceHandler& post) {
    // A board holds a few types and makes many pieces of each: a type already on it is found among
    // those, not by the database's walk of every definition. Each such type came from the same
    // database's look-up of its own id, so it is what that look-up would answer.
    // Pieces come in runs of one type (a refill, a board's load): the last one made is asked first.
    const IPieceDefinition* definition = nullptr;
    std::vector<IPiece*>* sameDefinition = nullptr;
    if (lastType_ != nullptr && lastType_->Id() == id) {
        definition = lastType_;
        sameDefinition = lastTypeList_;
    } else {
        for (auto& [type, list] : piecesByDefinition_)
            if (type->Id() == id) {
                definition = type;
                sameDefinition = &list;
                break;
            }
    }
    if (definition == nullptr) definition = definitions_.Get(id);
    if (definition == nullptr)
        throw System::InvalidOperationException("Cannot InstantiatePiece No piece definition for " + id);
    // A board's first pieces fill its grid: room for them at once, not by doubling.
    const auto cells = [this] {
        return static_cast<std::size_t>(std::max(0, cells_.Columns()) * std::max(0, cells_.Rows()));
    };
    if (created_.empty()) {
        created_.reserve(cells());
        pieces_.reserve(cells());
    }
    std::unique_ptr<IPiece> owned = pieceFactory_->CreatePiece(*definition);
    IPiece* piece = owned.get();
    auto& occupant = piece->AsCellOccupant();
    auto& initializer = piece->AsComponentInitializer();
    // Kept even when placing fails below: handlers may already refer to the piece.
    created_.push_back(std::move(owned));
    if (pre) pre(piece);
    occupant.InitializeCellOccupancy();
    if (cell != nullptr) piece->SetCell(cell);
    if (post) post(piece);
    initializer.InitializeComponents();
    pieces_.push_back(piece);
    // The map's types are never taken out, and a rehash by a handler above moves no list.
    if (sameDefinition == nullptr) sameDefinition = &piecesByDefinition_[definition];
    if (sameDefinition->capacity() == 0) sameDefinition->reserve(cells());
    sameDefinition->push_back(piece);
    lastType_ = definition;
    lastTypeList_ = sameDefinition;
    pieceAdded_.Raise(piece);
    return piece;
}

bool Pieces::HasPieceAt(Coord at, std::int32_t layer) const {
    ICell* cell = cells_.Get(at, CellsFilter::AllCells);
    return cell != nullptr && cell->HasPieceInLayer(layer);
}

void Pieces::Remove(IPiece* piece) {
    piece->AsInvocation().InvokeRemoved();
    pieceRemoved_.Raise(piece);
    piece->SetCell(nullptr);
    // A walk of the board's few types, not a hash and a bucket; a piece in the store has its list.
    const IPieceDefinition* definition = &piece->Definition();
    std::vector<IPiece*>* sameDefinition = nullptr;
    for (auto& [type, list] : piecesByDefinition_)
        if (type == definition) {
            sameDefinition = &list;
            break;
        }
    // Both lists keep the order the pieces were made in, and the type's holds only some of them: a
    // piece stands no earlier among all pieces than among its type's, so the search starts there.
    std::ptrdiff_t inType = -1;
    if (sameDefinition != nullptr) {
        const auto found = std::find(sameDefinition->begin(), sameDefinition->end(), piece);
        if (found != sameDefinition->end() && sameDefinition->size() <= pieces_.size())
            inType = found - sameDefinition->begin();
    }
    auto it = std::find(pieces_.begin() + std::max<std::ptrdiff_t>(inType, 0), pieces_.end(), piece);
    if (it == pieces_.end()) return;
    pieces_.erase(it);
    if (inType >= 0) sameDefinition->erase(sameDefinition->begin() + inType);
}

IPiece* Pieces::GetMainPieceAt(Coord at, CellsFilter filter) const {
    ICell* cell = cells_.Get(at, filter);
    return cell ? cell->GetPiece() : nullptr;
}

IPiece* Pieces::GetPieceAt(Coord at, std::int32_t layer, CellsFilter filter) const {
    ICell* cell = cells_.Get(at, filter);
    return cell ? cell->GetPiece(layer) : nullptr;
}

} // namespace BoardEngine
