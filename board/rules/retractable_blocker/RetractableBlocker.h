/*
 * Models a blocker made of linked board cells that shrinks from its far end as it is hit. A state
 * per piece holds the link's direction, group and neighbours; the component reacts to hits and
 * death; the system joins the links and mends them when a piece goes. Other code can follow a
 * chain through the state's signals. The utility edits coordinate lists beside these states, and
 * its callers pass in both, so the two have to describe the same chain.
 */
#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IBusyState.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/RuntimeState.h"
#include "board/rules/targets/TargetElementContracts.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace BoardEngine {

class AttackScope;
class IGameBoard;
class IGoalLogicFactoryRegistry;
class IPiece;
class IPieces;
class IPieceTrackingListFactory;
struct HitInfo;

// The step from a link to its child; rows grow upwards.
enum class RetractableBlockerDirection : std::int32_t {
    End = 0,
    Up = 1,
    Down = 2,
    Left = 3,
    Right = 4,
    UpLeft = 5,
    UpRight = 6,
    DownLeft = 7,
    DownRight = 8,
};

// A value outside the enum gives a zero step here, and End from Opposite.
Coord DirectionStep(RetractableBlockerDirection direction);
RetractableBlockerDirection Opposite(RetractableBlockerDirection direction);

// One link of a chain. Level data stores it as "RbState": "sp" start point, "d" direction, "g"
// group. Parent and child are plain references kept by the system.
class RetractableBlockerState final : public RuntimeState,
                                      public IHealthState,
                                      public TargetValueEvaluation::Elements::IRetractableBlockerState {
public:
    // Set to End by the system when a build leaves the link without a child.
    RetractableBlockerDirection Direction = RetractableBlockerDirection::End;
    // A build joins links only within the same group.
    std::int32_t GroupId = -1;
    // Copied from the component at each build, so goal counting can read it from the state alone.
    bool DestroyStartWhenItsLastPiece = false;
    // 0 at the chain's end, rising towards the start; rewritten when links are joined or removed.
    std::int32_t positionIndex = 0;
    // Not owned: when a piece goes, its neighbours' pointers to it must be cleared, as
    // OnPieceRemoved does, or they would dangle.
    RetractableBlockerState* Parent = nullptr;
    RetractableBlockerState* Child = nullptr;

    bool IsStartPoint() const { return isStartPoint_; }
    // Raises the signal even when the value stays the same.
    void SetIsStartPoint(bool value) {
        isStartPoint_ = value;
        startingPointChanged_.Raise(this);
    }
    // The stored direction as its number, for the level record.
    std::int32_t DirectionValue() const { return static_cast<std::int32_t>(Direction); }
    Coord DirectionCoord() const { return DirectionStep(Direction); }

    // A link takes a single hit; what a chain withstands lies in its length.
    std::int32_t HitPoints() const override { return 1; }
    std::int32_t PositionIndex() const override { return positionIndex; }
    std::int32_t GetTotalChainLength() const override;
    std::int32_t GetLength() const;

    // False once the scope was consumed, which a hit does for the other links of the chain it
    // shortens.
    bool CanBeAttackedByScope(const AttackScope* scope) const {
        return !consumedAttackScopes_.contains(scope);
    }
    void ConsumeScope(const AttackScope* scope) { consumedAttackScopes_.insert(scope); }

    // ChainBuilt is raised on each link after a build, ChainRetracted on the first link when a
    // link begins to retract, and ChainCleared on a start point at the end of its own retraction.
    Engine::Signal<>& ChainBuilt() { return chainBuilt_; }
    Engine::Signal<>& ChainRetracted() { return chainRetracted_; }
    Engine::Signal<>& ChainCleared() { return chainCleared_; }
    Engine::Signal<RetractableBlockerState*>& StartingPointChanged() { return startingPointChanged_; }
    void InvokeChainBuilt() { chainBuilt_.Raise(); }
    void InvokeChainRetracted() { chainRetracted_.Raise(); }
    void InvokeChainCleared() { chainCleared_.Raise(); }

    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    bool CompareValues(const IRuntimeState* other) const override;

private:
    // True until set otherwise, so a link that is not a start has to be told so.
    bool isStartPoint_ = true;
    // Scopes are compared by identity only and never dereferenced.
    std::set<const AttackScope*> consumedAttackScopes_;
    Engine::Signal<> chainBuilt_, chainRetracted_, chainCleared_;
    Engine::Signal<RetractableBlockerState*> startingPointChanged_;
};

// A link on its way back into its parent: 0 fully out, 1 fully retracted.
class RetractableBlockerBusyState final : public IBusyState {
public:
    float RetractionPercent = 0.0f;
};

class RetractableBlocker final : public PieceComponentOf<RetractableBlockerState> {
public:
    static constexpr const char* Description =
        "A chained blocker (hose/vine): hitting the end piece retracts and destroys the chain link by link.";
    // Links per unit of clock time: at 6, one link takes a sixth of a unit to retract.
    static constexpr float RETRACTION_SPEED = 6.0f;

    bool allowDirectionChange = true;
    // With this set, the start dies along with the last other link, and the system kills a link
    // left alone.
    bool destroyStartWhenItsLastPart = false;
    // Wait on the board clock between ChainCleared and the end of the start's death sequence.
    float startingPointDeathDelay = 0.0f;

    bool AllowDirectionChange() const { return allowDirectionChange; }
    bool DestroyStartWhenItsLastPiece() const { return destroyStartWhenItsLastPart; }

    void PieceInitialized(IPiece& piece) const override;
    void PieceWasHit(IPiece* piece, const HitInfo& hit) const;

protected:
    void SetInitialState(RetractableBlockerState&) const override {}

private:
    static Fibers::Routine DeathSequence(const RetractableBlocker* self, IPiece* piece);
};

// Chain lists of cell coordinates, start first, edited outside the board's own rules.
using RetractableChain = std::vector<Coord>;
using RetractableChains = std::vector<RetractableChain>;
// Cell coordinate to link, in insertion order.
using RetractableChainStates = std::vector<std::pair<Coord, RetractableBlockerState*>>;

struct RetractableBlockerUtility {
    // Live links contiguous to `state` on both sides, `state` itself left out.
    static std::int32_t GetChainLength(const RetractableBlockerState& state);

    static RetractableChain* FindActiveChainForBlocker(Coord pos, RetractableChains& activeChains);
    static bool FindBlockerPosition(const RetractableChainStates& states,
                                    const RetractableBlockerState* state, Coord& position);
    static void AddToChains(RetractableBlockerState& state, RetractableBlockerState* parentState,
                            RetractableChains& activeChains, std::int32_t lastGroupId);
    static std::int32_t RemoveFromChain(const RetractableBlockerState& state, RetractableChain* chain,
                                        RetractableChainStates& states);
    static void ReverseChain(RetractableChain& chain, const RetractableChainStates& states);
    // The new list, as appended to `activeChains`.
    static RetractableChain SplitChain(RetractableBlockerState& state, RetractableChain& chain,
                                       const RetractableChainStates& states, RetractableChains& activeChains,
                                       std::int32_t lastGroupId);
    static void ClearBrokenChain(const RetractableChain* chain, std::size_t pos,
                                 const RetractableChainStates& states, IGameBoard& gameBoardModel);
};

// Links the retractable pieces into chains at level load and whenever new ones appear.
class RetractableBlockerSystem final : public ITickableSystem, public ILevelDataLoadingSystem {
public:
    RetractableBlockerSystem(IPieces& pieces, IPieceTrackingListFactory& pieceTrackingListFactory,
                             IGoalLogicFactoryRegistry& goalLogicFactoryRegistry);

    void Start() override {}
    void Tick() override;
    void LoadLevelData(const LevelData& levelData) override;
    // A blocker counts from its arrival until it is removed or the system kills it as a lone link.
    bool IsActive() const { return !activeBlockers_.empty(); }

private:
    void BuildChains();
    void DestroySoloBlockers();
    void OnPieceAdded(IPiece* piece);
    void OnPieceRemoved(IPiece* piece);

    IPieces& pieces_;
    std::vector<IPiece*> activeBlockers_;
    // Set when a blocker is added. Removal leaves it alone, since OnPieceRemoved mends the links
    // itself.
    bool isDirty_ = false;
    Engine::Subscription pieceAdded_, pieceRemoved_;
};

} // namespace BoardEngine
