#pragma once

#include "board/engine/pieces/ReplacePieceUtility.h"
#include "board/rules/boosters/IBoosterDefinition.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <string>

namespace BoardEngine {

class IPiece;
struct BoosterSettings;

struct BoosterHitLineState;

// What a booster's run hands its view; a definition's `Setup` makes a new one for each use.
struct BoosterState {
    // The row booster's line; none otherwise.
    std::shared_ptr<BoosterHitLineState> horizontal;
    // The column booster's line; none otherwise.
    std::shared_ptr<BoosterHitLineState> vertical;
    // The piece the shovel is seen to hit; none otherwise.
    IPiece* piece = nullptr;
    // The line booster's travel; (0, 0) otherwise.
    Coord direction = Coord(0, 0);
};

// What every booster type shares: its id, name and flags.
class BoosterDefinitionBase : public IBoosterDefinition {
public:
    struct Contract {
        float coolDownDelay = 0.0f;
        bool requiresPosition = false;
        bool hideBoosterPanelWhenRunning = false;
    };

    BoosterDefinitionBase(std::string id, std::string name, Contract contract)
        : id_(std::move(id)), name_(std::move(name)), contract_(contract) {}

    const std::string& Id() const override { return id_; }
    const std::string& Name() const override { return name_; }
    bool ShouldHideBoosterPanelWhenRunning() const override { return contract_.hideBoosterPanelWhenRunning; }
    float CoolDownDelay() const override { return contract_.coolDownDelay; }
    bool RequiresPosition() const override { return contract_.requiresPosition; }
    std::shared_ptr<void> BoosterStateData() const override { return stateData_; }
    void SetBoosterStateData(std::shared_ptr<void> data) override { stateData_ = std::move(data); }
    void Setup(IGameBoard&, Coord) override {}

    // The state the last `Setup` made, when it made a `BoosterState`.
    BoosterState* State() const { return static_cast<BoosterState*>(stateData_.get()); }

    // The board's booster settings, or the defaults when the board has none.
    static const BoosterSettings& SettingsOf(const IGameBoard& board);
    static bool HasEnabledCell(const IGameBoard& board, Coord at);

protected:
    // Stores a new state as the booster's state data and returns it.
    BoosterState& NewState();

private:
    std::string id_;
    std::string name_;
    Contract contract_;
    std::shared_ptr<void> stateData_;
};

// The boosters that hit the board, and the shuffle, wait for the player's tap.
inline constexpr BoosterDefinitionBase::Contract kBoardHittingBooster{0.1f, true, true};

// Shuffles the board with the board's own shuffle. The coordinate is not used, yet it must name an
// enabled cell.
class BoosterShuffle final : public BoosterDefinitionBase {
public:
    static constexpr const char* ID = "BoosterShuffle";
    BoosterShuffle() : BoosterDefinitionBase(ID, "Shuffle", {0.5f, true, false}) {}
    bool CanRunAt(IGameBoard& board, Coord target) const override;
    Fibers::Routine RunAt(IGameBoard* board, Coord target) override;
};

// Changes the moves left by `delta`, recorded under the empty continue type.
class BoosterMovesChange : public BoosterDefinitionBase {
public:
    BoosterMovesChange(std::string id, std::string name, std::int32_t delta)
        : BoosterDefinitionBase(std::move(id), std::move(name), {}), delta_(delta) {}
    bool CanRunAt(IGameBoard& board, Coord target) const override;
    Fibers::Routine RunAt(IGameBoard* board, Coord target) override;

private:
    std::int32_t delta_;
};

// Takes a move away, as its display name says; its id says otherwise.
class BoosterMovesAdd final : public BoosterMovesChange {
public:
    BoosterMovesAdd() : BoosterMovesChange("Addmove", "Moves -", -1) {}
};

// Gives a move.
class BoosterMovesMinus final : public BoosterMovesChange {
public:
    BoosterMovesMinus() : BoosterMovesChange("RemoveMove", "Moves +", 1) {}
};

// Replaces a piece by a power piece: at the target cell, or, at the no-cell target, at a cell
// picked by priority among those the settings' filters accept.
class BoosterSpawnPowerPieceBase : public BoosterDefinitionBase {
public:
    // The flow waits this long after the run.
    static constexpr float COOL_DOWN_DELAY = 0.1f;

    BoosterSpawnPowerPieceBase(std::string id, std::string name, std::string pieceId)
        : BoosterDefinitionBase(std::move(id), std::move(name), {COOL_DOWN_DELAY, true, false}),
          pieceId_(std::move(pieceId)) {}

    // The new piece, the coord of its cell ((0, 0) without one) and this booster; views listen.
    Engine::Signal<IPiece*, Coord, BoosterSpawnPowerPieceBase*> PowerPieceCreated;
    // The new piece's spawn drop, from 0 to 1, once a board tick.
    Engine::Signal<IPiece*, float> PowerPieceSpawnProgress;
    // Raised after every run, also when no cell was accepted.
    Engine::Signal<BoosterSpawnPowerPieceBase*> BoosterFinished;

    const std::string& PowerPieceId() const { return pieceId_; }
    static bool IsAutomaticPlacement(Coord at);
    bool CanRunAt(IGameBoard& board, Coord target) const override;
    Fibers::Routine RunAt(IGameBoard* board, Coord target) override;
    // Places the piece on a cell the settings' filters accept, picked by priority.
    Fibers::Routine RunAt(IGameBoard* board);

protected:
    // Called on the new piece as soon as it stands on its cell, before the views hear of it.
    virtual void InitializeSpawnedPiece(IGameBoard&, IPiece* /*piece*/, IPiece* /*oldPiece*/) {}

private:
    void OnPowerPieceCreated(IGameBoard& board, IPiece* piece, IPiece* oldPiece);
    HandleReplacingPiece CreatedHandler(IGameBoard* board);
    HandlePieceSpawnProgress ProgressHandler();

    std::string pieceId_;
};

class BoosterSpawnBomb final : public BoosterSpawnPowerPieceBase {
public:
    BoosterSpawnBomb() : BoosterSpawnPowerPieceBase("BoosterBomb", "Place Bomb", "b") {}
};

class BoosterSpawnRocket final : public BoosterSpawnPowerPieceBase {
public:
    BoosterSpawnRocket() : BoosterSpawnPowerPieceBase("BoosterRocket", "Place Rocket", "h") {}

protected:
    void InitializeSpawnedPiece(IGameBoard& board, IPiece* piece, IPiece* oldPiece) override;
};

// The magic takes the colours of the piece it replaces.
class BoosterSpawnMagic final : public BoosterSpawnPowerPieceBase {
public:
    BoosterSpawnMagic() : BoosterSpawnPowerPieceBase("BoosterMagic", "Place Magic", "m") {}

protected:
    void InitializeSpawnedPiece(IGameBoard& board, IPiece* piece, IPiece* oldPiece) override;
};

struct BoosterReplacePieceUtility {
    // Replaces a piece on a cell the level's booster filters accept, picked by priority with `random`.
    static Fibers::Routine ReplaceRandomPiece(IGameBoard& gameBoard, std::string newPieceId,
                                              std::shared_ptr<KorvaneModules::Random::IRandom> random,
                                              HandleReplacingPiece onPieceCreated,
                                              HandlePieceSpawnProgress onPieceSpawnProgress);
};

} // namespace BoardEngine
