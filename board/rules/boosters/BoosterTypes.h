#pragma once

#include "board/engine/pieces/ReplacePieceUtility.h"
#include "board/rules/boosters/IBoosterDefinition.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <string>

namespace BoardEngine {

class IPiece;
struct BoosterSettings;

// What every booster type shares: its id, name and flags.
class BoosterDefinitionBase : public IBoosterDefinition {
public:
    BoosterDefinitionBase(std::string id, std::string name, bool requiresPosition, float coolDownDelay = 0.0f)
        : id_(std::move(id)), name_(std::move(name)), requiresPosition_(requiresPosition),
          coolDownDelay_(coolDownDelay) {}

    const std::string& Id() const override { return id_; }
    const std::string& Name() const override { return name_; }
    bool ShouldHideBoosterPanelWhenRunning() const override { return false; }
    float CoolDownDelay() const override { return coolDownDelay_; }
    bool RequiresPosition() const override { return requiresPosition_; }
    std::shared_ptr<void> BoosterStateData() const override { return stateData_; }
    void SetBoosterStateData(std::shared_ptr<void> data) override { stateData_ = std::move(data); }
    void Setup(IGameBoard&, Coord) override {}

    // The board's booster settings, or the defaults when the board has none.
    static const BoosterSettings& SettingsOf(const IGameBoard& board);

private:
    std::string id_;
    std::string name_;
    bool requiresPosition_;
    float coolDownDelay_;
    std::shared_ptr<void> stateData_;
};

class BoosterShuffle final : public BoosterDefinitionBase {
public:
    BoosterShuffle() : BoosterDefinitionBase("BoosterShuffle", "Shuffle", false) {}
    bool CanRunAt(IGameBoard& board, Coord target) const override;
    Fibers::Routine RunAt(IGameBoard* board, Coord target) override;
};

// Sweeps a whole row or column, hitting cell after cell; spawning waits until gravity is back.
class BoosterHitLine : public BoosterDefinitionBase {
public:
    BoosterHitLine(std::string id, std::string name, bool alongRow)
        : BoosterDefinitionBase(std::move(id), std::move(name), true), alongRow_(alongRow) {}
    bool CanRunAt(IGameBoard& board, Coord target) const override;
    Fibers::Routine RunAt(IGameBoard* board, Coord target) override;

private:
    bool alongRow_;
};

class BoosterHitRow final : public BoosterHitLine {
public:
    BoosterHitRow() : BoosterHitLine("BoosterClearRow", "RakeH", true) {}
};

class BoosterHitColumn final : public BoosterHitLine {
public:
    BoosterHitColumn() : BoosterHitLine("BoosterClearColumn", "RakeV", false) {}
};

class BoosterHitSingle final : public BoosterDefinitionBase {
public:
    BoosterHitSingle() : BoosterDefinitionBase("BoosterClearSingle", "Shovel", true) {}
    bool CanRunAt(IGameBoard& board, Coord target) const override;
    Fibers::Routine RunAt(IGameBoard* board, Coord target) override;
};

class BoosterLightning final : public BoosterDefinitionBase {
public:
    BoosterLightning() : BoosterDefinitionBase("BoosterLightning", "Lightning", false) {}
    bool CanRunAt(IGameBoard& board, Coord target) const override;
    Fibers::Routine RunAt(IGameBoard* board, Coord target) override;
};

// Changes the moves left by `delta`.
class BoosterMovesChange : public BoosterDefinitionBase {
public:
    BoosterMovesChange(std::string id, std::string name, std::int32_t delta)
        : BoosterDefinitionBase(std::move(id), std::move(name), false), delta_(delta) {}
    bool CanRunAt(IGameBoard& board, Coord target) const override;
    Fibers::Routine RunAt(IGameBoard* board, Coord target) override;

private:
    std::int32_t delta_;
};

// Takes a move away, whatever its name says.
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
        : BoosterDefinitionBase(std::move(id), std::move(name), true, COOL_DOWN_DELAY),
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
