/*
 * Declares a blocker that belongs to a chain of neighbours and stays on the board, broken, until
 * the rest of its chain is broken too. The state holds what is saved (direction, group, broken
 * flag) along with a link that exists only at run time. The component reacts to hits on its own
 * piece, the utility functions work on lists handed to them, and the system owns the chains and
 * decides when one dies. Chains are stored as coordinates and links as raw pointers between
 * states, so neither keeps a piece alive.
 */
#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/RuntimeState.h"
#include "board/rules/targets/TargetElementContracts.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace BoardEngine {

class IGameBoard;
class IPiece;
struct HitInfo;

// The numbers are stored in level data and also index the offset table in the source file, so they
// must stay fixed and without gaps.
enum class ContiguousBlockerDirection : std::int32_t {
    None = 0,
    Up = 1,
    Down = 2,
    Left = 3,
    Right = 4,
    UpLeft = 5,
    UpRight = 6,
    DownLeft = 7,
    DownRight = 8,
};

// One link of a chain. Level data stores it as "CbState": "d" direction, "g" group, "ib" broken.
class ContiguousBlockerState final : public RuntimeState,
                                     public IHealthState,
                                     public TargetValueEvaluation::Elements::IContiguousBlockerState {
public:
    using Callback = Engine::Signal<>;

    ContiguousBlockerDirection Direction = ContiguousBlockerDirection::None;
    // -1 means no group. Such a blocker can join any group through a direction, while two
    // different groups from 0 up stay separate.
    std::int32_t GroupId = -1;
    // Joined by chain building; cleared when the piece leaves the board.
    ContiguousBlockerState* Link = nullptr;
    // Raised at the end of a build, only for a blocker whose direction gave it no link, whether or
    // not a closing partner was then found.
    Callback ChainBuilt;
    // Raised for each member just before its piece dies, unlike the system's ActiveChainRemoved,
    // which speaks once for the whole chain.
    Callback ChainRemoved;

    bool IsBroken() const override { return isBroken_; }
    // Raises Broken on every assignment, whatever the old value.
    void SetIsBroken(bool value);
    Engine::Signal<ContiguousBlockerState&>& Broken() { return broken_; }
    // Constant, also after the break: IsBroken is what tells a hit blocker from an intact one.
    std::int32_t HitPoints() const override { return 1; }
    Coord DirectionCoord() const;
    std::int32_t DirectionValue() const { return static_cast<std::int32_t>(Direction); }

    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    bool CompareValues(const IRuntimeState* other) const override;

private:
    bool isBroken_ = false;
    Engine::Signal<ContiguousBlockerState&> broken_;
};

class ContiguousBlocker final : public PieceComponentOf<ContiguousBlockerState>,
                                public TargetValueEvaluation::Elements::IContiguousBlocker {
public:
    static constexpr const char* Description =
        "A chain-link blocker that connects to its neighbor in a set direction and breaks (but stays on "
        "the board) when hit.";

    // Subscribes to the piece's hits and only marks the state broken; the death is left to the
    // system, which knows the chain.
    void PieceInitialized(IPiece& piece) const override;
    void AppendKeyTypes(std::vector<std::type_index>& keys) const override {
        PieceComponentOf<ContiguousBlockerState>::AppendKeyTypes(keys);
        keys.emplace_back(typeid(TargetValueEvaluation::Elements::IContiguousBlocker));
    }

protected:
    // Empty because the state's member initialisers already describe a new blocker: no direction,
    // no group, not broken.
    void SetInitialState(ContiguousBlockerState&) const override {}
};

using ContiguousBlockerChain = std::vector<Coord>;
// Walked in the order the board lists its pieces, so chains build the same way every run.
using ContiguousBlockerStates = std::vector<std::pair<Coord, ContiguousBlockerState*>>;

struct ContiguousBlockerUtility {
    // Null when no chain holds the coordinate. The pointer leads into the vector, so adding or
    // erasing a chain can invalidate it.
    static ContiguousBlockerChain*
    FindActiveChainForBlocker(Coord blockerPos, std::vector<ContiguousBlockerChain>& activeChains);
    // Moves the second chain's coordinates into the first and drops the second from the list.
    static void MergeActiveChains(ContiguousBlockerChain& firstChain, ContiguousBlockerChain& secondChain,
                                  std::vector<ContiguousBlockerChain>& activeChains);
    static ContiguousBlockerState* FindBestNeighbourToLink(ContiguousBlockerState& blockerState,
                                                           const ContiguousBlockerStates& allBlockerStates,
                                                           std::vector<ContiguousBlockerChain>& activeChains);
    static bool CanBlockerBeUsedToCloseChain(const ContiguousBlockerStates& allBlockerStates,
                                             Coord comparisonCoord,
                                             const ContiguousBlockerState& candidateBlockerState,
                                             const ContiguousBlockerChain& activeChain);
    static bool FindBlockerPosition(const ContiguousBlockerStates& contiguousBlockerStates,
                                    const ContiguousBlockerState& state, Coord& position);
};

class ContiguousBlockerSystem final : public ITickableSystem, public ILevelDataLoadingSystem {
public:
    explicit ContiguousBlockerSystem(IGameBoard& gameBoard);

    void Start() override {}
    void LoadLevelData(const LevelData& levelData) override;
    void Tick() override;

    // The reference stays valid for the system's lifetime, but a rebuild replaces the chains in
    // it, so pointers to single chains should not be kept.
    const std::vector<ContiguousBlockerChain>& ActiveChains() const { return activeChains_; }
    // Carries the state of the first remaining member, raised before any piece of the chain dies.
    Engine::Signal<ContiguousBlockerState&>& ActiveChainRemoved() { return activeChainRemoved_; }
    void DebugActiveChains() const;

private:
    void OnPieceAdded(IPiece* piece);
    void OnPieceRemoved(IPiece* piece);
    void OnPieceWasHit(const HitInfo& hit);
    void BuildChains();
    void CheckBlockerChainStatus(const ContiguousBlockerChain& chain);

    IGameBoard& gameBoard_;
    // Keyed by the cell a blocker had when it was added. Hits use it to get from a chain's
    // coordinates back to pieces.
    std::unordered_map<Coord, IPiece*> activeBlockersByCoord_;
    // A coordinate belongs to at most one chain, so a hit concerns a single chain.
    std::vector<ContiguousBlockerChain> activeChains_;
    bool isDirty_ = false;
    Engine::Signal<ContiguousBlockerState&> activeChainRemoved_;
    // Declared last and so destroyed first, before the map and chains that their handlers use.
    Engine::Subscription pieceAdded_, pieceRemoved_;
};

} // namespace BoardEngine
