#pragma once

#include "board/engine/pieces/IPieceFactory.h"
#include "board/engine/pieces/IPieces.h"
#include "core/fibers/BlockPool.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace BoardEngine {

class PieceHandlerList;

class Pieces final : public IPieces {
public:
    Pieces(const IPieceDefinitionDatabase& definitions, std::unique_ptr<IPieceFactory> pieceFactory,
           ICells& cells);

    // One a board, deleted through IPieces as its exact class: from the block pool.
    static void* operator new(std::size_t size) { return Fibers::BlockPool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        Fibers::BlockPool::Release(block, size);
    }

    ICells& Cells() const override { return cells_; }
    const IPieceDefinitionDatabase& Definitions() const override { return definitions_; }
    std::int32_t Count() const override { return static_cast<std::int32_t>(pieces_.size()); }
    Engine::Signal<IPiece*>& PieceRemoved() override { return pieceRemoved_; }
    Engine::Signal<IPiece*>& PieceAdded() override { return pieceAdded_; }
    Engine::Signal<IPiece*>& PieceCollectedForGoal() override { return pieceCollectedForGoal_; }
    void IterateAllPieces(const std::function<void(IPiece*)>& action) const override;
    const std::vector<IPiece*>& PiecesOf(const IPieceDefinition& definition) const override;
    const std::vector<IPiece*>& PiecesOfId(const std::string& id) const override;
    std::span<IPiece* const> LivePieces() const override { return {pieces_.data(), pieces_.size()}; }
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
    // The list the board's handlers of added (removed) pieces go through (RoutedPieceSignals.h):
    // made on first use, and heard then before every other handler of the signal.
    const std::shared_ptr<PieceHandlerList>& HandlersOf(bool removed);

private:
    IPiece* Create(const std::string& id, ICell* cell, const InitialiseNewPieceHandler& pre,
                   const InitialiseNewPieceHandler& post);
    bool PassesFilter(const IPiece* piece, CellsFilter filter) const;
    void Raise(Engine::Signal<IPiece*>& signal, const std::shared_ptr<PieceHandlerList>& list, IPiece* piece);

    template <class T> using Pooled = std::vector<T, Fibers::PoolAllocator<T>>;
    using PiecesByDefinition = std::unordered_map<
        const IPieceDefinition*, std::vector<IPiece*>, std::hash<const IPieceDefinition*>,
        std::equal_to<const IPieceDefinition*>,
        Fibers::PoolAllocator<std::pair<const IPieceDefinition* const, std::vector<IPiece*>>>>;

    std::unique_ptr<IPieceFactory> pieceFactory_;
    Pooled<std::unique_ptr<IPiece>> created_;
    Pooled<IPiece*> pieces_;
    PiecesByDefinition piecesByDefinition_;
    // The type of id `id` among those with pieces listed (the last one made is asked first), and
    // its list; none when no piece of that id was made.
    std::pair<const IPieceDefinition*, std::vector<IPiece*>*> ListedTypeOfId(const std::string& id);
    // The type of the piece made last, and its list in the map.
    const IPieceDefinition* lastType_ = nullptr;
    std::vector<IPiece*>* lastTypeList_ = nullptr;
    ICells& cells_;
    const IPieceDefinitionDatabase& definitions_;
    Engine::Signal<IPiece*> pieceRemoved_;
    Engine::Signal<IPiece*> pieceAdded_;
    Engine::Signal<IPiece*> pieceCollectedForGoal_;
    std::shared_ptr<PieceHandlerList> addedHandlers_;
    std::shared_ptr<PieceHandlerList> removedHandlers_;
};

} // namespace BoardEngine
