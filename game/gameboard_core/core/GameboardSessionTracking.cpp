#include "game/gameboard_core/core/GameboardSessionTracking.h"

#include "board/rules/boosters/PowerPieceUtility.h"

namespace BrisevaleGameboardGameCore {

std::int32_t GameboardSessionBoardStateReader::GetMovesLeft() {
    return gameboardSession_ ? gameboardSession_->GetMovesLeft() : 0;
}

std::int32_t GameboardSessionBoardStateReader::GetMovesUsed() {
    return gameboardSession_ ? gameboardSession_->GetMovesUsed() : 0;
}

std::int32_t GameboardSessionBoardStateReader::GetMovesAddedBySource(const std::string& source) {
    return gameboardSession_ ? gameboardSession_->GetMovesAddedBySource(source) : 0;
}

std::int32_t GameboardSessionBoardStateReader::GetBoostersLeftOnBoard() {
    BoardEngine::IPowerPieceUtility* utility =
        gameboardSession_ ? gameboardSession_->PowerPieceUtility() : nullptr;
    return utility ? static_cast<std::int32_t>(utility->GetPowerPieces().size()) : 0;
}

std::shared_ptr<BoardEngine::IGameboardSession> SessionTrackingGameboardAccess::CreateSession(
    std::shared_ptr<BoardEngine::ILevelAsset> levelAsset,
    std::shared_ptr<const BoardEngine::MovesAdjustmentResult> movesAdjustmentResult,
    std::shared_ptr<BoardEngine::IDynamicTutorialSystemFactory> dynamicTutorialsFactory,
    std::shared_ptr<const BoardEngine::ISuperMagicEvent> superMagicEvent,
    BoardEngine::GameboardInitializationMode gameboardInitializationMode) {
    auto session = decoratee_->CreateSession(std::move(levelAsset), std::move(movesAdjustmentResult),
                                             std::move(dynamicTutorialsFactory), std::move(superMagicEvent),
                                             gameboardInitializationMode);
    boardStateReader_->Track(session);
    return session;
}

} // namespace BrisevaleGameboardGameCore
