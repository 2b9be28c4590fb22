#pragma once

#include "board/engine/grid/CellsFilter.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/IPiece.h"
#include "platform/engine/core/Signal.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace BoardEngine {

class ICells;
class IPieceDefinitionDatabase;

// The board's piece store: it creates pieces from definition ids and keeps the live ones in the
// order they were added. The board owns every piece it ever created until it is destroyed, so
// routines, hit records and views may keep referring to removed pieces.
class IPieces {
public:
    virtual ~IPieces() = default;
    virtual ICells& Cells() const = 0;
    virtual const IPieceDefinitionDatabase& Definitions() const = 0;
    virtual std::int32_t Count() const = 0;
    virtual Engine::Signal<IPiece*>& PieceRemoved() = 0;
    virtual Engine::Signal<IPiece*>& PieceAdded() = 0;
    virtual Engine::Signal<IPiece*>& PieceCollectedForGoal() = 0;
    virtual void IterateAllPieces(const std::function<void(IPiece*)>& action) const = 0;
    // The live pieces of one definition, in the order they were added: the same pieces a walk of
    // all pieces comparing definitions finds, without the walk. The list changes as pieces come
    // and go, so take a copy before creating or removing pieces while walking it.
    virtual const std::vector<IPiece*>& PiecesOf(const IPieceDefinition& definition) const = 0;
    // The same for the type of id `id` (a board has only one of each): the pieces a walk of all
    // pieces comparing ids finds, without the walk or a copy.
    virtual const std::vector<IPiece*>& PiecesOfId(const std::string& id) const = 0;
    // Every live piece, in the order they were added, without a copy: only for a walk that
    // creates and removes no piece.
    virtual std::span<IPiece* const> LivePieces() const = 0;
    virtual void IteratePieces(const std::function<void(IPiece*)>& action,
                               CellsFilter filter = CellsFilter::OnlyEnabledCells) const = 0;
    // A snapshot: pieces may be created or removed while the result is walked.
    virtual std::vector<IPiece*> IteratePieces(CellsFilter filter = CellsFilter::OnlyEnabledCells) const = 0;
    virtual IPiece* ClonePieceAt(IPiece* piece, Coord at,
                                 InitialiseNewPieceHandler customInitialisation = nullptr) = 0;
    virtual IPiece* CreatePieceAt(const std::string& id, Coord at,
                                  InitialiseNewPieceHandler customPreCellOccupancyInit = nullptr,
                                  InitialiseNewPieceHandler customPostCellOccupancyInit = nullptr) = 0;
    virtual bool HasPieceAt(Coord at, std::int32_t layer) const = 0;
    virtual void CollectForGoal(IPiece* piece) = 0;
    virtual void Remove(IPiece* piece) = 0;
    virtual IPiece* GetMainPieceAt(Coord at, CellsFilter filter = CellsFilter::OnlyEnabledCells) const = 0;
    virtual IPiece* GetPieceAt(Coord at, std::int32_t layer,
                               CellsFilter filter = CellsFilter::OnlyEnabledCells) const = 0;
    virtual IPiece*
    CreatePieceWithNoPosition(const std::string& id,
                              InitialiseNewPieceHandler customPreCellOccupancyInit = nullptr,
                              InitialiseNewPieceHandler customPostCellOccupancyInit = nullptr) = 0;
};

} // namespace BoardEngine
