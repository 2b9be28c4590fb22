#pragma once

#include "base/random/IRandom.h"
#include "board/engine/board/ISystem.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/play/SwitchCollectableState.h"
#include "board/rules/picker/MultiPriorityPicker.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace BoardEngine {

class BoosterSystem;
class ICell;
class IGameBoard;
class IInputBlockingSystem;
class IMovesTracker;
class IPiece;
class MovesBasedBlockingSystem;
class PowerComboSystem;
struct ComboEventInfo;

// A goal piece that takes turns being active; it can be hit only while it is.
class SwitchCollectable final : public PieceComponentOf<SwitchCollectableState> {
public:
    static constexpr const char* Description =
        "A goal piece that takes turns being active and can be hit only "
        "while it is.";
    // Moves an active collectable stays active before it switches.
    std::int32_t turnsOpen = 0;

    std::int32_t TurnsOpen() const { return turnsOpen; }

protected:
    void SetInitialState(SwitchCollectableState&) const override {}
};

// Marker: keeps the collectables of its cell out of the mechanic while it is there.
class BlockSwitchCollectable final : public PieceComponent {
public:
    static constexpr const char* Description =
        "Marker: blocks the switch-collectable mechanic while this piece is on the board.";
};

// Decides which switch collectables are active: a few at once, each for a number of the player's
// moves, replaced by priority with a seeded pick that never repeats the group just active.
class SwitchCollectablePrioritySystem final : public ITickableSystem {
public:
    using State = SwitchCollectableState*;

    // Null collaborators are boards without them.
    SwitchCollectablePrioritySystem(IGameBoard& gameBoard, IMovesTracker* movesTracker,
                                    MovesBasedBlockingSystem* movesBasedBlockingSystem,
                                    IInputBlockingSystem* inputBlockingSystem,
                                    PowerComboSystem* powerComboSystem, BoosterSystem* boosterSystem);

    void Start() override;
    void Tick() override;

    // In order of registration.
    const std::vector<State>& Collectables() const { return collectables_; }
    const std::vector<State>& ActiveStates() const { return activeStates_; }
    std::int32_t MaxActiveStates() const { return maxActiveStates_; }

private:
    // The tick past the quiet check, out of line so the quiet tick stays a few tests.
    void TickWithWork();
    // `leaving` is a piece being taken off the board: it blocks nothing any more.
    void OnPieceAdded(IPiece* piece, const IPiece* leaving = nullptr);
    void OnPieceRemoved(IPiece* piece);
    void OnEnabledCellsChanged();
    void OnMovesChanged();
    void OnComboStarted(const ComboEventInfo& info);
    bool IsBlocked(const ICell* cell, const IPiece* leaving = nullptr) const;
    void PickNewActiveStates(const std::vector<State>* switchables, bool initialize);
    void FillActiveStates(const std::vector<State>& switchables, const std::vector<State>& lastActiveStates,
                          bool initialize);
    std::vector<State> PickInitialActiveStates();
    void FillMissingActives(bool fillWhileSimulationIsRunning);
    void UpdateActivesState(const std::vector<State>& lastActiveStates);
    void SetSwitchState(State state);
    void EnsureEndState();
    void AddActiveComponentsToActiveTurnsLeft();
    void ClearActiveTurnsLeftForNonActive();
    bool IsActive(State state) const;

    IGameBoard& gameBoard_;
    IMovesTracker* movesTracker_;
    MovesBasedBlockingSystem* movesBasedBlockingSystem_;
    IInputBlockingSystem* inputBlockingSystem_;
    PowerComboSystem* powerComboSystem_;
    BoosterSystem* boosterSystem_;
    std::shared_ptr<KorvaneModules::Random::IRandom> random_;
    MultiPriorityPicker<State> multiPriorityPicker_;
    std::vector<State> collectables_;
    std::vector<State> activeStates_;
    std::unordered_map<State, std::int32_t> activeTurnsLeft_;
    std::vector<State> activesToSwitch_;
    std::unordered_set<State> ignoreForTurns_;
    bool hasReceivedMoreMoves_ = false;
    std::int32_t lastCurrentMoves_ = 0;
    bool movesCounterChanged_ = false;
    bool iterateEndState_ = false;
    std::int32_t maxActiveStates_ = 0;
    // The end state (every remaining collectable active) has been announced.
    bool isLessOrEqualToMaxActive_ = false;
    std::int32_t turnsOpen_ = 0;
    // Ticks left before missing actives are refilled; -1 when idle.
    std::int32_t fillActiveCountDown_ = -1;
    bool magicToAnyIsRunning_ = false;
    bool boosterHasStarted_ = false;
    std::vector<Engine::Subscription> subscriptions_;
};

} // namespace BoardEngine
