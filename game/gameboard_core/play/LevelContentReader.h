#pragma once

#include "board/engine/level_data/LevelIntro.h"

#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {
class ILevelAsset;
class LevelData;
} // namespace BoardEngine

namespace BrisevaleGameboardGameCore {

// What a level contains, for the intro of content the player meets for the first time: each list
// in the order its ids are first met, without repeats.
class BrisevaleGameboardGameCoreLevelContentReader {
public:
    std::shared_ptr<const BoardEngine::LevelIntroContent>
    Read(const std::shared_ptr<BoardEngine::ILevelAsset>& levelAsset) const;

    static std::vector<std::string> ReadPieceIds(const BoardEngine::LevelData& levelData);
    static std::vector<std::string> ReadCellTraitIds(const BoardEngine::LevelData& levelData);
    static std::vector<std::string> ReadSpecialSystemIds(const BoardEngine::LevelData& levelData);
    static bool HasScriptedFirstLevelTutorial(const BoardEngine::LevelData& levelData);
    static void AddUnique(std::vector<std::string>& ids, const std::string& id);
};

} // namespace BrisevaleGameboardGameCore
