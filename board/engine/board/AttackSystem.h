#pragma once

#include "board/engine/board/AttackTypes.h"
#include "board/engine/board/ISystem.h"
#include "board/engine/pieces/IBusyState.h"
#include "board/engine/pieces/PieceComponent.h"
#include "core/fibers/BlockPool.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace BoardEngine {

class ICells;
class IGameBoard;
class IPieceDefinition;

class IAttackOrders {
public:
    virtual ~IAttackOrders() = default;
    virtual void QueueCellAttack(const CellAttackInfo& cellAttackInfo) = 0;
    virtual void DirectHitCell(const CellAttackInfo& cellAttackInfo) = 0;
    virtual void DirectHit(const HitInfo& hitInfo) = 0;
};

class IAttackSystem : public ITickableSystem, public IAttackOrders {
public:
    virtual Engine::Signal<const HitInfo&>& PieceHit() = 0;
    virtual Engine::Signal<const HitInfo&>& PieceWasHit() = 0;
    virtual Engine::Signal<const HitInfo&>& PieceLethalHit() = 0;
    virtual Engine::Signal<const CellAttackInfo&>& CellAttacked() = 0;
};

class IAttackResolver {
public:
    virtual ~IAttackResolver() = default;
    virtual bool TryResolveAttack(const CellAttackInfo& attack, HitInfo& result) = 0;
};

// A busy state that has the last word on damage while it is set.
class IBusyStateOverrideAllowDamageWhileBusy : public IBusyState {
public:
    virtual bool IsBusyDamageAllowed(const HitInfo& hitInfo, std::int32_t& allowedDamage) const = 0;
};

class SingleDamage final : public ICustomAttackDamage {
public:
    std::int32_t GetDamage(IPiece*) const override { return 1; }
};

// Marks a piece type as a shield of the layers below it.
class BlockAttacksBelowPiece final : public PieceComponent {};

class AttackSystem;

// The attack context of one action; its identity is the object itself.
class AttackScope {
public:
    AttackScope(AttackSystem& attackSystem, const ICells& cells, std::int32_t matchColors)
        : attackSystem_(attackSystem), cells_(cells), matchColors_(matchColors) {}
    // One per tap, blast and combo: recycled.
    static void* operator new(std::size_t size) { return Fibers::BlockPool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        Fibers::BlockPool::Release(block, size);
    }

    static const SingleDamage& DefaultDamage();

    void QueueCellAttack(Coord at, HitType hitType, IPiece* attacker = nullptr,
                         std::shared_ptr<void> customAttackData = nullptr);
    void DirectHitCell(Coord at, HitType hitType, IPiece* attacker = nullptr,
                       std::shared_ptr<void> customAttackData = nullptr);
    void DirectHit(IPiece* piece, Coord at, HitType hitType, IPiece* attacker);
    void DirectHit(IPiece* piece);
    std::int32_t MatchColors() const { return matchColors_; }

private:
    friend class CellAttackResolver;
    void FillCellAttackInfo(CellAttackInfo& info, Coord at, HitType hitType, IPiece* attacker,
                            std::shared_ptr<void> customAttackData);
    const ICustomAttackDamage* GetAttackDamage(IPiece* attacker);

    AttackSystem& attackSystem_;
    const ICells& cells_;
    std::int32_t matchColors_;
    // The damage of the last attacker's definition: a clear's hits all come from the tapped piece.
    const IPieceDefinition* damageOf_ = nullptr;
    const ICustomAttackDamage* damage_ = nullptr;
    // The pieces this scope's hits landed on, kept for the board's life (a new piece made where a
    // gone one stood counts as hit, as before); a tap's scope holds a handful.
    std::vector<const IPiece*, Fibers::PoolAllocator<const IPiece*>> hitPieces_;
};

struct AttackScopeExtensions {
    static void LockPiecesForCellAttack(AttackScope& attackScope, Coord at, const ICells& cells);
    static void UnlockPiecesInCell(AttackScope& attackScope, Coord at, const ICells& cells);
};

// Which piece of an attacked cell takes the hit: layers from the top down.
class CellAttackResolver final : public IAttackResolver {
public:
    explicit CellAttackResolver(IGameBoard& gameBoard) : gameBoard_(gameBoard) {}
    bool TryResolveAttack(const CellAttackInfo& attack, HitInfo& result) override;
    // The same for a hit that holds its attack and no piece yet: fills in the piece and damage.
    bool Resolve(HitInfo& hit);

private:
    bool PieceHasBeenHitInScope(const IPiece* piece, const AttackScope* attackScope) const;
    void AddScopedHitForPiece(const IPiece* piece, AttackScope* attackScope, bool knownNew);

    IGameBoard& gameBoard_;
    // The hits of attacks that name no scope, for the board's life (a scope keeps its own).
    std::unordered_set<const IPiece*, std::hash<const IPiece*>, std::equal_to<const IPiece*>,
                       Fibers::PoolAllocator<const IPiece*>>
        unscopedHits_;
};

class CompositeAttackResolver final : public IAttackResolver {
public:
    void AddAttackResolver(std::shared_ptr<IAttackResolver> attackResolver) {
        attackResolvers_.push_back(std::move(attackResolver));
    }
    bool TryResolveAttack(const CellAttackInfo& attack, HitInfo& result) override;

private:
    std::vector<std::shared_ptr<IAttackResolver>> attackResolvers_;
};

// Turns attacks on cells into hits on pieces, in a fixed order, with its events.
class AttackSystem final : public SystemNoStart, public IAttackSystem {
public:
    AttackSystem(IGameBoard& gameBoard, std::shared_ptr<IAttackResolver> attackResolver);

    Engine::Signal<const HitInfo&>& PieceHit() override { return pieceHit_; }
    Engine::Signal<const HitInfo&>& PieceWasHit() override { return pieceWasHit_; }
    Engine::Signal<const HitInfo&>& PieceLethalHit() override { return pieceLethalHit_; }
    Engine::Signal<const CellAttackInfo&>& CellAttacked() override { return cellAttacked_; }

    // Scopes are kept by the system: hit records refer to them for the board's life.
    AttackScope& CreateAttackScope(std::int32_t matchColours);
    void QueueCellAttack(const CellAttackInfo& attackInfo) override {
        enqueuedAttacks_.push_back(attackInfo);
        WakeTicks();
    }
    void DirectHitCell(const CellAttackInfo& attackInfo) override;
    void DirectHit(const HitInfo& hitInfo) override;
    void Tick() override;

    // Whether a busy piece takes this hit, and how much of it (board input asks before a tap).
    bool DoesAllowDamageWhileBusy(const HitInfo& hitInfo, std::int32_t& allowedDamage) const;

private:
    friend class AttackScope;
    // A hit that holds its attack: the cell is announced, resolved and hit, all in place.
    void HitCell(HitInfo& hit);
    void Hit(HitInfo& hit);

    Engine::Signal<const HitInfo&> pieceHit_;
    Engine::Signal<const HitInfo&> pieceWasHit_;
    Engine::Signal<const HitInfo&> pieceLethalHit_;
    Engine::Signal<const CellAttackInfo&> cellAttacked_;
    std::shared_ptr<IAttackResolver> attackResolver_;
    CellAttackResolver* cellResolver_; // the resolver when it is the game's own: asked directly
    static constexpr std::size_t kFirstQueueRoom = 32;
    std::vector<CellAttackInfo> enqueuedAttacks_;
    std::vector<CellAttackInfo> batch_; // reused, so a busy tick allocates only while it grows
    IGameBoard& gameBoard_;
    std::vector<std::unique_ptr<AttackScope>> scopes_;
};

} // namespace BoardEngine
