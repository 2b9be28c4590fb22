#pragma once

#include "board/rules/boosters/IBoosterDefinition.h"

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
    BoosterSpawnPowerPieceBase(std::string id, std::string name, std::string pieceId)
        : BoosterDefinitionBase(std::move(id), std::move(name), false), pieceId_(std::move(pieceId)) {}
    bool CanRunAt(IGameBoard& board, Coord target) const override;
    Fibers::Routine RunAt(IGameBoard* board, Coord target) override;

protected:
    // Called on the new piece as soon as it stands on its cell.
    virtual void InitializeSpawnedPiece(IGameBoard&, IPiece*) {}

private:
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
    void InitializeSpawnedPiece(IGameBoard& board, IPiece* piece) override;
};

class BoosterSpawnMagic final : public BoosterSpawnPowerPieceBase {
public:
    BoosterSpawnMagic() : BoosterSpawnPowerPieceBase("BoosterMagic", "Place Magic", "m") {}
};

} // namespace BoardEngine
