#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/IBusyState.h"
#include "board/engine/pieces/MatchColors.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/RuntimeState.h"
#include "core/fibers/BlockPool.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace BoardEngine {

class AttackScope;
class IAttackSystem;
class ICell;
class ICells;
class IGameBoard;
class INormalPiecesOverview;
class IPiece;
class IPieces;
class MagicAttackingSystem;
class PowerHitsCommunicator;

// The colour-clearing power piece. Values come from the stored piece definitions.
class Magic final : public PieceComponent {
public:
    enum class SortDirection : std::int32_t { TopLeftToBottomRight = 0, BottomLeftToTopRight = 1 };

    // Gravity into the magic's cell stays blocked at most this long while it goes off.
    static constexpr float ActivationGravityBlockSeconds = 10.0f;

    float attackDuration = 0.0f;
    float magicFailTimeMultiplier = 0.0f;
    std::string idToTarget;
    float attackDelayDuration = 0.0f;
    float attackWithDelayDuration = 0.0f;
    float afterAttackDelayDuration = 0.0f;
    float searchDuration = 0.0f;
    float searchInterval = 0.0f;
    float initializedSearchIntervalValue = 0.0f;
    float delayPerColor = 0.0f;
    float delayBetweenMagicToMagicAttacks = 0.0f;
    float delayBeforeDetonation = 0.0f;
    float spawnDelayAfterAttackingColoredPieces = 0.0f;
    float delaySwapAfterTargeting = 0.0f;
    float failedToFindTargetsTimer = 0.0f;
    float delaySpawningAfterActivation = 0.0f;
    std::int32_t maxPiecesToActivateAtOnce = 0;
    float delayBetweenActivationGroups = 0.0f;
    SortDirection sortDirection = SortDirection::TopLeftToBottomRight;

    float AttackDuration() const { return attackDuration; }
    float MagicFailTimeMultiplier() const { return magicFailTimeMultiplier; }
    const std::string& IdToTarget() const { return idToTarget; }
    float AttackDelayDuration() const { return attackDelayDuration; }
    float AttackWithDelayDuration() const { return attackWithDelayDuration; }
    float AfterAttackDelayDuration() const { return afterAttackDelayDuration; }
    float SearchDuration() const { return searchDuration; }
    float SearchInterval() const { return searchInterval; }
    float InitializedSearchIntervalValue() const { return initializedSearchIntervalValue; }
    float DelayPerColor() const { return delayPerColor; }
    float DelayBetweenMagicToMagicAttacks() const { return delayBetweenMagicToMagicAttacks; }
    float DelayBeforeDetonation() const { return delayBeforeDetonation; }
    float SpawnDelayAfterAttackingColoredPieces() const { return spawnDelayAfterAttackingColoredPieces; }
    float DelaySwapAfterTargeting() const { return delaySwapAfterTargeting; }
    float FailedToFindTargetsTimer() const { return failedToFindTargetsTimer; }
    float DelaySpawningAfterActivation() const { return delaySpawningAfterActivation; }
    std::int32_t MaxPiecesToActivateAtOnce() const { return maxPiecesToActivateAtOnce; }
    float DelayBetweenActivationGroups() const { return delayBetweenActivationGroups; }
    SortDirection ActivationSortDirection() const { return sortDirection; }

    void PieceInitialized(IPiece& piece) const override;
    static Fibers::Routine LethalHitLogic(const Magic* magic, IPiece* attackerPiece);

    // Power hits, no attacker, on the enabled neighbours (left, up, right, down) of the cell.
    static void AttackMagicNeighbors(const ICell& attackerPieceCell, AttackScope& attackScope);
};

// Given to every magic added to the board while the super magic event is on.
class SuperMagicState final : public RuntimeState {
public:
    bool IsStateWithoutComponent() const override { return true; }
    std::shared_ptr<IRuntimeState> CreateCopy() const override { return std::make_shared<SuperMagicState>(); }
    bool CompareValues(const IRuntimeState*) const override { return false; }
};

class TargetedByMagic final : public RuntimeState {
public:
    explicit TargetedByMagic(IPiece* magicPiece = nullptr) : magic(magicPiece) {}
    IPiece* magic;
    bool IsStateWithoutComponent() const override { return true; }
    std::shared_ptr<IRuntimeState> CreateCopy() const override {
        return std::make_shared<TargetedByMagic>(magic);
    }
    bool CompareValues(const IRuntimeState*) const override { return false; }
};

// On a piece a ray of the magic cluster swap is heading for; the views draw it.
class IncomingMagicRayState final : public RuntimeState {
public:
    explicit IncomingMagicRayState(IPiece* source = nullptr) : Source(source) {}
    IPiece* Source;
    bool IsStateWithoutComponent() const override { return true; }
    std::shared_ptr<IRuntimeState> CreateCopy() const override {
        return std::make_shared<IncomingMagicRayState>(Source);
    }
    bool CompareValues(const IRuntimeState*) const override { return false; }
};

// The busy state of a magic that has gone off: its search window and the targets found per colour.
class ActivatedMagicState final : public IBusyState {
public:
    Engine::Signal<MatchColors, const std::vector<IPiece*>&> NewTargetsFound;
    Engine::Signal<IPiece*> DelayedTargetFound;
    Coord origin;
    float attackTime = 0.0f;
    float attackDelay = 0.0f;
    float afterAttackDelay = 0.0f;

    void AddTargets(MatchColors color, const std::vector<IPiece*>& newTargets, AttackScope* attackScope);
    bool ContainsPiece(MatchColors colors, IPiece* piece) const;
    // Colour by colour in the order the colours were first added.
    std::vector<IPiece*> GetAllTargets() const;
    std::vector<IPiece*> GetColorTargets(MatchColors color) const;
    AttackScope* GetAttackScope(IPiece* piece) const;

private:
    // Insertion-ordered: the hits follow the order the colours were first found.
    std::vector<std::pair<MatchColors, std::vector<IPiece*>>> colorTargets_;
    // A node for each target a magic finds: from the pool.
    std::unordered_map<IPiece*, AttackScope*, std::hash<IPiece*>, std::equal_to<IPiece*>,
                       Fibers::PoolAllocator<std::pair<IPiece* const, AttackScope*>>>
        attackScopes_;
};

class IMagicTargetLocking {
public:
    IMagicTargetLocking() = default;
    // Not copyable: handlers identify the locking through its token.
    IMagicTargetLocking(const IMagicTargetLocking&) = delete;
    IMagicTargetLocking& operator=(const IMagicTargetLocking&) = delete;
    virtual ~IMagicTargetLocking() = default;
    virtual void LockTargetAt(Coord coord, AttackScope& attackScope) = 0;
    virtual void UnlockTargetAt(Coord coord, AttackScope& attackScope) = 0;

    // A falling target reports in whenever its fall ends, possibly after the search that chose it
    // is over and this locking gone: its handler holds this token and acts only while it lives.
    std::weak_ptr<const void> SearchToken() const { return searchToken_; }
    // Late falls no longer lock or join; dying has the same effect.
    void EndSearch() { searchToken_.reset(); }
    bool IsSearchRunning() const { return searchToken_ != nullptr; }

private:
    std::shared_ptr<const void> searchToken_ = std::make_shared<char>(0);
};

class BasicMagicTargetLocking final : public IMagicTargetLocking {
public:
    explicit BasicMagicTargetLocking(const ICells& cells) : cells_(cells) {}
    void LockTargetAt(Coord coord, AttackScope& attackScope) override;
    void UnlockTargetAt(Coord coord, AttackScope& attackScope) override;
    // Frees what is still held only by this locking's scopes.
    void ClearAllLocks();
    bool IsUncleared(Coord coord) const;

private:
    const ICells& cells_;
    // Insertion-ordered sets, a magic's worth: from the block pool.
    std::vector<AttackScope*, Fibers::PoolAllocator<AttackScope*>> attackScopes_;
    std::vector<Coord, Fibers::PoolAllocator<Coord>> unclearedCoords_;
};

class IMagicTargetCommunicator {
public:
    virtual ~IMagicTargetCommunicator() = default;
    virtual void CommunicateNewTargets(IPiece* magicPiece, Coord origin,
                                       const std::vector<IPiece*>& targets) = 0;
};

class MagicTargetCommunicator final : public IMagicTargetCommunicator {
public:
    void CommunicateNewTargets(IPiece* magicPiece, Coord origin,
                               const std::vector<IPiece*>& targets) override;

private:
    PowerHitsCommunicator* powerHitsCommunicator_ = nullptr;
    std::int32_t communicationCount_ = 0;
};

class IMagicColorHandler {
public:
    virtual ~IMagicColorHandler() = default;
    virtual void LockTargetColor(MatchColors colors) = 0;
    virtual void UnlockTargetColor(MatchColors colors) = 0;
    virtual MatchColors GetValidSecondaryColor(IPiece* magic) = 0;
    virtual std::vector<IPiece*> FindPiecesOfColor(IPiece* magic, MatchColors color) = 0;
    virtual std::vector<IPiece*>& RemoveAlreadyTargetedPieces(const ActivatedMagicState& state,
                                                              MatchColors targetColor,
                                                              std::vector<IPiece*>& potentialTargets) = 0;
};

// One per board: the colour locks let a super magic pick a second colour no running magic clears.
class MagicColorHandler final : public IMagicColorHandler {
public:
    void LockTargetColor(MatchColors colors) override;
    void UnlockTargetColor(MatchColors colors) override;
    MatchColors GetValidSecondaryColor(IPiece* magic) override;
    std::vector<IPiece*> FindPiecesOfColor(IPiece* magic, MatchColors color) override;
    std::vector<IPiece*>& RemoveAlreadyTargetedPieces(const ActivatedMagicState& state,
                                                      MatchColors targetColor,
                                                      std::vector<IPiece*>& potentialTargets) override;
    const std::vector<MatchColors>& LockedColors() const { return lockedColors_; }

private:
    INormalPiecesOverview& Overview(IPiece* magic);

    INormalPiecesOverview* normalPiecesOverview_ = nullptr;
    std::vector<MatchColors> lockedColors_;
};

class IFindMagicTargets {
public:
    using RegisterAsDelayedTarget = std::function<void(IPiece*)>;
    virtual ~IFindMagicTargets() = default;
    virtual std::vector<IPiece*>&
    FindAndRegisterValidTargets(IPiece* magicPiece, std::vector<IPiece*>& potentialTargets,
                                AttackScope& attackScope, IMagicTargetLocking& targetLocking,
                                RegisterAsDelayedTarget registerAsDelayedTarget) = 0;
};

class FindMagicTargets final : public IFindMagicTargets {
public:
    std::vector<IPiece*>&
    FindAndRegisterValidTargets(IPiece* magicPiece, std::vector<IPiece*>& potentialTargets,
                                AttackScope& attackScope, IMagicTargetLocking& targetLocking,
                                RegisterAsDelayedTarget registerAsDelayedTarget) override;
};

class ITargetSelector {
public:
    virtual ~ITargetSelector() = default;
    virtual std::vector<IPiece*> FindTargets(const std::string& idToTarget, MatchColors colors) const = 0;
};

class TargetSelectorOfColor final : public ITargetSelector {
public:
    explicit TargetSelectorOfColor(IGameBoard& gameBoard) : gameBoard_(gameBoard) {}
    std::vector<IPiece*> FindTargets(const std::string& idToTarget, MatchColors colors) const override;

private:
    IGameBoard& gameBoard_;
};

struct MagicUtility {
    enum class HitOrder : std::int32_t { Unsorted = 0, TopToBottom = 1, TopToBottomLeftToRight = 2 };

    // Stable. Pieces on no cell keep their slots; the others are ordered among the remaining slots.
    static void SortHits(std::vector<IPiece*>& pieces, HitOrder hitOrder);
    // Stable reading order of fire; pieces on no cell keep their slots.
    static void SortByDirection(std::vector<IPiece*>& pieces, Magic::SortDirection direction);
};

} // namespace BoardEngine
