#include "board/engine/pieces/Pieces.h"

#include "board/engine/grid/ICells.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"
#include "platform/system/Exceptions.h"

#include <algorithm>

namespace BoardEngine {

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
    snapshot.reserve(pieces_.size());
    for (IPiece* piece : pieces_)
        if (PassesFilter(piece, filter)) snapshot.push_back(piece);
    for (IPiece* piece : snapshot)
        action(piece);
}

std::vector<IPiece*> Pieces::IteratePieces(CellsFilter filter) const {
    std::vector<IPiece*> result;
    result.reserve(pieces_.size());
    for (IPiece* piece : pieces_)
        if (PassesFilter(piece, filter)) result.push_back(piece);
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
    const IPieceDefinition* definition = definitions_.Get(id);
    if (definition == nullptr)
        throw System::InvalidOperationException("Cannot InstantiatePiece No piece definition for " + id);
    // A board's first pieces fill its grid: room for them at once, not by doubling.
    const auto cells = static_cast<std::size_t>(std::max(0, cells_.Columns()) * std::max(0, cells_.Rows()));
    if (created_.empty()) {
        created_.reserve(cells);
        pieces_.reserve(cells);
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
    auto& sameDefinition = piecesByDefinition_[definition];
    if (sameDefinition.capacity() == 0) sameDefinition.reserve(cells);
    sameDefinition.push_back(piece);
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
    auto it = std::find(pieces_.begin(), pieces_.end(), piece);
    if (it == pieces_.end()) return;
    pieces_.erase(it);
    auto& sameDefinition = piecesByDefinition_[&piece->Definition()];
    sameDefinition.erase(std::find(sameDefinition.begin(), sameDefinition.end(), piece));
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
