#pragma once

#include "base/random/IRandom.h"
#include "board/engine/board/ISystem.h"
#include "board/engine/grid/Coord.h"
#include "board/engine/pieces/PieceComponent.h"
#include "board/engine/pieces/RuntimeState.h"
#include "platform/engine/core/Signal.h"

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace BoardEngine {

class GameBoard;
class ICell;
class ICellBlockerSystem;
class IPiece;
class IPieceDefinition;
class IPieceTrackingList;
class IPieceTrackingListFactory;
class InputBlockingSystem;

// The state of a blocker piece.
class SpreadableBlockerState final : public RuntimeState {
public:
    // Whatever the view layer attaches to the blocker. Copies compare equal when both hold nothing
    // or the same text, number or flag.
    std::any CustomData;
    Engine::Signal<IPiece*>& PieceOvertaken() { return pieceOvertaken_; }
    void InvokePieceOvertaken(IPiece* piece) { pieceOvertaken_.Raise(piece); }

    std::shared_ptr<IRuntimeState> CreateCopy() const override;
    bool CompareValues(const IRuntimeState* other) const override;

private:
    Engine::Signal<IPiece*> pieceOvertaken_;
};

// A blocker that takes over a neighbouring piece after each move in which no blocker was hit.
class SpreadableBlocker final : public PieceComponentOf<SpreadableBlockerState> {
public:
    using State = SpreadableBlockerState;
    static constexpr const char* Description = "A blocker that grows over a neighbouring piece after a move.";

protected:
    void SetInitialState(State&) const override {}
};

// Marker: a cell holding such a piece, in any layer, takes no part in spreading.
class BlockSpreadables final : public PieceComponent {
public:
    static constexpr const char* Description = "Keeps spreading blockers out of its cell.";
};

// What spreads, over what, and how long taps wait while a spread shows. Read from
// "GameBoardSettings/SpreadableBlockerSetup" unless the board's maker sets one.
struct SpreadeableBlockerSystemSetup {
    static constexpr const char* RESOURCE_NAME = "SpreadableBlockerSetup";
    static constexpr float MaxSpreadTime = 10.0f;

    std::string spreadableBlockerPieceDefinition = "sbl";
    std::string targetPieceDefinition = "n";
    float spreadTime = 1.0f;

    // A value out of range is logged and its default kept.
    static std::shared_ptr<SpreadeableBlockerSystemSetup> FromJson(std::string_view json);
    static std::shared_ptr<SpreadeableBlockerSystemSetup> Load();
};

// Spreads the blockers once per qualifying move, on the first tick after the move's logic ends.
// Its events, in the order of one takeover: the target is about to go (still on the board), then
// the new blocker stands in its cell; views hand the look of the taken piece over between them.
class SpreadableBlockerSystem final : public ITickableSystem {
public:
    // A null cell blocker is a board without cages.
    SpreadableBlockerSystem(GameBoard& board, std::shared_ptr<const SpreadeableBlockerSystemSetup> setup,
                            const ICellBlockerSystem* cellBlockerSystem,
                            IPieceTrackingListFactory& pieceTrackingListFactory);
    ~SpreadableBlockerSystem() override;

    void Start() override;
    void Tick() override;

    Engine::Signal<IPiece*> PieceWillBeOvertaken;
    Engine::Signal<IPiece*, IPiece*> PieceWasOvertaken;

    const SpreadeableBlockerSystemSetup& Setup() const { return *setup_; }

private:
    struct Candidate {
        IPiece* piece;
        Coord at;
    };

    void OnBlockerAdded(IPiece* piece);
    void OnBlockerRemoved(IPiece* piece);
    void OnMadeMove();
    bool IsInvalidSpreader(const IPiece* blocker) const;
    bool IsInvalidTarget(const IPiece* piece) const;
    bool IsExcludedCell(const ICell& cell) const;
    IPiece* NeighbourTarget(const ICell& cell) const;
    void UpdateNeighbourTargets();
    void CollectCandidates(std::vector<Candidate>& candidates);
    void OvertakePiece(IPiece* target, Coord at);

    GameBoard& gameBoard_;
    std::shared_ptr<const SpreadeableBlockerSystemSetup> setup_;
    const ICellBlockerSystem* cellBlockerSystem_;
    std::unique_ptr<KorvaneModules::Random::IRandom> random_;
    const IPieceDefinition* spreadableBlockerDefinition_ = nullptr;
    const IPieceDefinition* targetDefinition_ = nullptr;
    std::shared_ptr<IPieceTrackingList> spreadableBlockers_;
    // Looked up by blocker; walked only in the tracking list's order, which keeps draws seeded.
    std::unordered_map<const IPiece*, std::vector<IPiece*>> validNeighbourTargets_;
    std::unordered_map<const IPiece*, Engine::Subscription> hitSubscriptions_;
    std::vector<Engine::Subscription> subscriptions_;
    InputBlockingSystem* blockingSystem_ = nullptr;
    bool isDirty_ = false;
    bool anyHit_ = false;
    bool isFirstMove_ = true;
    float blockingTime_ = 0.0f;
    bool blockingSelf_ = false; // this system is among the input's blocking actors
    std::vector<Candidate> candidates_;
};

} // namespace BoardEngine
