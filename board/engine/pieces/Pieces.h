#pragma once

#include "board/engine/pieces/IPieceFactory.h"
#include "board/engine/pieces/IPieces.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace BoardEngine {

class Pieces final : public IPieces {
public:
    Pieces(const IPieceDefinitionDatabase& definitions, std::unique_ptr<IPieceFactory> pieceFactory,
           ICells& cells);

    ICells& Cells() const override { return cells_; }
    const IPieceDefinitionDatabase& Definitions() const override { return definitions_; }
    std::int32_t Count() const override { return static_cast<std::int32_t>(pieces_.size()); }
    Engine::Signal<IPiece*>& PieceRemoved() override { return pieceRemoved_; }
    Engine::Signal<IPiece*>& PieceAdded() override { return pieceAdded_; }
    Engine::Signal<IPiece*>& PieceCollectedForGoal() override { return pieceCollectedForGoal_; }
    void IterateAllPieces(const std::function<void(IPiece*)>& action) const override;
    const std::vector<IPiece*>& PiecesOf(const IPieceDefinition& definition) const override;
    void IteratePieces(const std::function<void(IPiece*)>& action, CellsFilter filter) const override;
    std::vector<IPiece*> IteratePieces(CellsFilter filter) const override;
    IPiece* ClonePieceAt(IPiece* piece, Coord at, InitialiseNewPieceHandler customInitialisation) override;
    IPiece* CreatePieceAt(const std::string& id, Coord at, InitialiseNewPieceHandler pre,
                          InitialiseNewPieceHandler post) override;
    bool HasPieceAt(Coord at, std::int32_t layer) const override;
    void CollectForGoal(IPiece* piece) override { pieceCollectedForGoal_.Raise(piece); }
    void Remove(IPiece* piece) override;
    IPiece* GetMainPieceAt(Coord at, CellsFilter filter) const override;
    IPiece* GetPieceAt(Coord at, std::int32_t layer, CellsFilter filter) const override;
    IPiece* CreatePieceWithNoPosition(const std::string& id, InitialiseNewPieceHandler pre,
                                      InitialiseNewPieceHandler post) override;

    // Every piece this store ever made, removed ones included.
    std::size_t CreatedCount() const { return created_.size(); }

private:
    IPiece* Create(const std::string& id, ICell* cell, const InitialiseNewPieceHandler& pre,
                   const InitialiseNewPieceHandler& post);
    bool PassesFilter(const IPiece* piece, CellsFilter filter) const;

    std::unique_ptr<IPieceFactory> pieceFactory_;
    std::vector<std::unique_ptr<IPiece>> created_;
    std::vector<IPiece*> pieces_;
    std::unordered_map<const IPieceDefinition*, std::vector<IPiece*>> piecesByDefinition_;
    ICells& cells_;
    const IPieceDefinitionDatabase& definitions_;
    Engine::Signal<IPiece*> pieceRemoved_;
    Engine::Signal<IPiece*> pieceAdded_;
    Engine::Signal<IPiece*> pieceCollectedForGoal_;
};

} // namespace BoardEngine
