#pragma once

#include "board/engine/board/GameBoardBase.h"
#include "board/engine/level_data/LevelEnums.h"

#include <functional>

namespace BoardEngine {

class AttackSystem;

class IGameboardPausing {
public:
    virtual ~IGameboardPausing() = default;
    virtual std::function<void()>& Paused() = 0;
    virtual std::function<void()>& Unpaused() = 0;
    virtual void Pause() = 0;
    virtual void Unpause() = 0;
};

// Ticking does not consult it; views and flows do.
class GameBoardPausing final : public IGameboardPausing {
public:
    bool IsPaused = false;
    std::function<void()>& Paused() override { return paused_; }
    std::function<void()>& Unpaused() override { return unpaused_; }
    void Pause() override {
        if (paused_) paused_();
        IsPaused = true;
    }
    void Unpause() override {
        if (unpaused_) unpaused_();
        IsPaused = false;
    }

private:
    std::function<void()> paused_ = [] {};
    std::function<void()> unpaused_ = [] {};
};

class GameBoard : public GameBoardBase {
public:
    // The definitions are those that serve the level's asset type (BoardCoreAssets finds them).
    GameBoard(std::shared_ptr<const IPieceDefinitionDatabase> pieceDefinitions,
              std::shared_ptr<const IGameBoardSetupRepository> gameBoardSetup, std::int32_t seed,
              BoardEnvironment environment = {});

    GameBoardPausing GameboardPausing;
    BoardEngine::LevelType LevelType() const { return levelType_; }
    BoardEngine::AttackSystem* Attacking() const;
    void LoadBoard(const LevelData& levelData) override;
    // For level data from outside: checks it first and refuses a bad level with a logged error
    // instead of raising. A refused board is to be dropped.
    bool TryLoadBoard(const LevelData& levelData);

private:
    BoardEngine::LevelType levelType_ = BoardEngine::LevelType::Normal;
};

} // namespace BoardEngine
