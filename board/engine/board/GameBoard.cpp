/*
 * Takes a level into a board by one of two routes. LoadBoard trusts its data and lets an exception
 * through, while TryLoadBoard validates first and turns a System::Exception from that same load
 * into a logged refusal.
 */
#include "board/engine/board/GameBoard.h"

#include "base/logging/Log.h"
#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/LogCategory.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelData.h"
#include "board/engine/pieces/BoardCoreAssets.h"

namespace BoardEngine {

GameBoard::GameBoard(std::shared_ptr<const IPieceDefinitionDatabase> pieceDefinitions,
                     std::shared_ptr<const IGameBoardSetupRepository> gameBoardSetup, std::int32_t seed,
                     BoardEnvironment environment)
    : GameBoardBase(std::move(pieceDefinitions), std::move(gameBoardSetup),
                    std::make_unique<BoardLayerImplementation>(), seed, std::move(environment)) {}

AttackSystem* GameBoard::Attacking() const {
    return GetSystem<AttackSystem>();
}

void GameBoard::LoadBoard(const LevelData& levelData) {
    // Set before the base load, so a system that asks for LevelType while loading gets this
    // level's; without basic data the former value stays.
    if (const auto* basic = levelData.FindBasicData()) levelType_ = basic->Type;
    GameBoardBase::LoadBoard(levelData);
}

bool GameBoard::TryLoadBoard(const LevelData& levelData) {
    if (!LevelDataValidator::Validate(levelData, &Pieces().Definitions())) return false;
    try {
        // A throw can come after some pieces are placed, and nothing is rolled back here.
        LoadBoard(levelData);
        return true;
    } catch (const System::Exception& e) {
        // Two pieces in one layer slot, and the like: the data, not the code, is at fault.
        KorvaneModules::KorvaneLogging::Log::Error(Logging::GameBoardLogCategory::Instance(), [&] {
            return std::string("Level refused while loading: ") + e.what();
        });
        return false;
    }
}

} // namespace BoardEngine
