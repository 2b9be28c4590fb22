#pragma once

#include "board/assembly/GameboardSession.h"
#include "game/gameboard_core/core/ILevelBoardStateReader.h"

#include <memory>

namespace Client::LevelProgress {
class IMovesAdjustment;
}

namespace BrisevaleGameboardGameCore {

// Answers from the last board session created through the game core's access, which it keeps
// until the next one; 0 to everything before the first.
class GameboardSessionBoardStateReader final : public ILevelBoardStateReader {
public:
    std::int32_t GetMovesLeft() override;
    std::int32_t GetMovesUsed() override;
    std::int32_t GetMovesAddedBySource(const std::string& source) override;
    // The power pieces now on the board.
    std::int32_t GetBoostersLeftOnBoard() override;

    void Track(std::shared_ptr<BoardEngine::IGameboardSession> session) {
        gameboardSession_ = std::move(session);
    }
    const std::shared_ptr<BoardEngine::IGameboardSession>& TrackedSession() const {
        return gameboardSession_;
    }

private:
    std::shared_ptr<BoardEngine::IGameboardSession> gameboardSession_;
};

// Hands every session it creates to the board-state reader.
class SessionTrackingGameboardAccess final : public BoardEngine::IGameboardAccess {
public:
    SessionTrackingGameboardAccess(std::shared_ptr<BoardEngine::IGameboardAccess> decoratee,
                                   std::shared_ptr<GameboardSessionBoardStateReader> boardStateReader)
        : decoratee_(std::move(decoratee)), boardStateReader_(std::move(boardStateReader)) {}

    using BoardEngine::IGameboardAccess::CreateSession;
    std::shared_ptr<BoardEngine::IGameboardSession>
    CreateSession(std::shared_ptr<BoardEngine::ILevelAsset> levelAsset,
                  std::shared_ptr<const BoardEngine::MovesAdjustmentResult> movesAdjustmentResult,
                  std::shared_ptr<BoardEngine::IDynamicTutorialSystemFactory> dynamicTutorialsFactory,
                  std::shared_ptr<const BoardEngine::ISuperMagicEvent> superMagicEvent,
                  BoardEngine::GameboardInitializationMode gameboardInitializationMode) override;

private:
    std::shared_ptr<BoardEngine::IGameboardAccess> decoratee_;
    std::shared_ptr<GameboardSessionBoardStateReader> boardStateReader_;
};

// Applies the game's registered moves adjusters to every session made without an adjustment of its
// own: the board runner knows only the level's asset, so the adjusters see that asset.
class MovesAdjustingGameboardAccess final : public BoardEngine::IGameboardAccess {
public:
    MovesAdjustingGameboardAccess(std::shared_ptr<BoardEngine::IGameboardAccess> decoratee,
                                  std::shared_ptr<Client::LevelProgress::IMovesAdjustment> movesAdjustment)
        : decoratee_(std::move(decoratee)), movesAdjustment_(std::move(movesAdjustment)) {}

    using BoardEngine::IGameboardAccess::CreateSession;
    std::shared_ptr<BoardEngine::IGameboardSession>
    CreateSession(std::shared_ptr<BoardEngine::ILevelAsset> levelAsset,
                  std::shared_ptr<const BoardEngine::MovesAdjustmentResult> movesAdjustmentResult,
                  std::shared_ptr<BoardEngine::IDynamicTutorialSystemFactory> dynamicTutorialsFactory,
                  std::shared_ptr<const BoardEngine::ISuperMagicEvent> superMagicEvent,
                  BoardEngine::GameboardInitializationMode gameboardInitializationMode) override;

private:
    std::shared_ptr<BoardEngine::IGameboardAccess> decoratee_;
    std::shared_ptr<Client::LevelProgress::IMovesAdjustment> movesAdjustment_;
};

} // namespace BrisevaleGameboardGameCore
