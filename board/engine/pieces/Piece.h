#pragma once

#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceFactory.h"
#include "core/fibers/BlockPool.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <typeinfo>
#include <vector>

namespace BoardEngine {

class Piece final : public IPiece,
                    public IPiece::ICellOccupant,
                    public IPiece::IComponentInitializer,
                    public IPiece::IInvocation {
public:
    Piece(const IPieceDefinition& definition, IGameBoard& gameBoard);

    // Boards make pieces by the hundred and keep them to the end: recycled between boards.
    static void* operator new(std::size_t size) { return Fibers::BlockPool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        Fibers::BlockPool::Release(block, size);
    }

    ICellOccupant& AsCellOccupant() override { return *this; }
    IComponentInitializer& AsComponentInitializer() override { return *this; }
    IInvocation& AsInvocation() override { return *this; }
    Engine::Signal<>& DeathSequenceStarted() override { return deathSequenceStarted_; }
    Engine::Signal<>& Removed() override { return removed_; }
    Engine::Signal<const HitInfo&>& WasHit() override {
        if (!hitSignalInUse_) MoveHeldHitHandlersIntoSignal();
        return wasHit_;
    }
    IGameBoard& GameBoard() const override { return gameBoard_; }
    IPieceBusyness& Busyness() const override { return busyness_; }
    bool IsBusy() const override { return busyness_.IsBusy(); }
    bool IsDying() const override { return isDying_; }
    ICellOccupancy* CellOccupancy() const override { return cellOccupancy_; }
    ICell* Cell() const override {
        // Asked ten thousand times a play, and nearly every piece stands in its own single cell:
        // read there without a second virtual call.
        const ICellOccupancy* occupancy = cellOccupancy_;
        if (occupancy != ownOccupancy_) return CellOfOtherOccupancy();
        return static_cast<const SingleCellOccupancy*>(occupancy)->SingleCellOccupancy::GetPrimaryCell();
    }
    void SetCell(ICell* cell) override;
    void InstallDeathSequence(PieceDeathSequence sequence) override;
    void RemoveAllDeathSequences() override { deathSequences_.clear(); }
    void InstallCustomHitFilter(CustomHitFilter filter) override { customHitFilter_ = std::move(filter); }
    void Die() override;
    bool CanBeHit(const HitInfo& info) const override { return !customHitFilter_ || customHitFilter_(info); }
    void Own(Engine::Subscription subscription) override {
        // Most pieces own one or two (their health and their colour's hit filter): held in place.
        for (auto& held : firstSubscriptions_)
            if (!held) {
                held = std::move(subscription);
                return;
            }
        subscriptions_.push_back(std::move(subscription));
    }

    void InitializeCellOccupancy() override;
    void InitializeComponents() override;
    void InvokeRemoved() override {
        if (removed_.Count() != 0) removed_.Raise();
    }
    void InvokeWasHit(const HitInfo& hitInfo) override;

    using HitHandler = std::function<void(const HitInfo&)>;
    // A piece's own component may hand its hit handler to the piece instead of subscribing to
    // WasHit(): false when `piece` is not a Piece or its signal is already in use, and the caller
    // subscribes as usual. Either way the handler runs on every hit, in the same order. Takes
    // `handler` (moves it out) only when it answers true.
    static bool HoldHitHandler(IPiece& piece, HitHandler& handler);

private:
    Piece(const IPieceDefinition& definition, IGameBoard& gameBoard, GridChanges* changes);
    static Fibers::Routine DeathFlow(Piece* piece);
    // Out of line, so that the common case of Cell() needs no registers saved.
    [[gnu::noinline]] ICell* CellOfOtherOccupancy() const;
    void MoveHeldHitHandlersIntoSignal();

    Engine::Signal<> deathSequenceStarted_;
    Engine::Signal<> removed_;
    Engine::Signal<const HitInfo&> wasHit_;
    // Held in the piece, not each on the heap of its own: boards make pieces by the hundred.
    mutable PieceStateCollection states_;
    const IPieceDefinition& definition_;
    IGameBoard& gameBoard_;
    mutable PieceBusyness busyness_;
    std::optional<SingleCellOccupancy> defaultOccupancy_;
    ICellOccupancy* cellOccupancy_ = nullptr;
    // The own occupancy once made; until then the piece's own address, which no occupancy has.
    const void* ownOccupancy_ = this;
    CustomHitFilter customHitFilter_;
    // Pooled: a power piece installs its sequence as it is made and drops it as it dies.
    std::vector<PieceDeathSequence, Fibers::PoolAllocator<PieceDeathSequence>> deathSequences_;
    bool isDying_ = false;
    std::array<Engine::Subscription, 2> firstSubscriptions_;
    std::vector<Engine::Subscription> subscriptions_;
    // Nearly every piece's only hit handler is its health's: a signal would make a list for it on
    // every piece. Held here until someone asks for WasHit() (to subscribe, raise or count), then
    // moved into the signal ahead of anything else, as if they had been subscribed there.
    std::array<HitHandler, 2> heldHitHandlers_;
    std::uint8_t heldHitHandlerCount_ = 0;
    bool hitSignalInUse_ = false;
};

class PieceFactory final : public IPieceFactory {
public:
    explicit PieceFactory(IGameBoard& gameBoard) : gameBoard_(gameBoard) {}
    // One a board, deleted through IPieceFactory as its exact class.
    static void* operator new(std::size_t size) { return Fibers::BlockPool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        Fibers::BlockPool::Release(block, size);
    }
    std::unique_ptr<IPiece> CreatePiece(const IPieceDefinition& pieceDefinition) override;

private:
    IGameBoard& gameBoard_;
};

// The game makes every piece a Piece, so hot paths read one without virtual calls. It is told by
// the address of its type's record (one in the program), not by comparing names; a kind told
// apart only by name is asked through its interface, which answers the same.
inline const Piece* AsMadePiece(const IPiece* piece) {
    return &typeid(*piece) == &typeid(Piece) ? static_cast<const Piece*>(piece) : nullptr;
}

} // namespace BoardEngine
