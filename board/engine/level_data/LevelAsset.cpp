/*
 * Decodes a level's text on demand and checks a decoded level before a board is built from it.
 * LevelData() keeps its result in cache_ until OnAfterDeserialize drops it, so readers share one
 * mutable object. The cache is filled without a lock, so two threads must not make the first read
 * together.
 */
#include "board/engine/level_data/LevelAsset.h"

#include "base/logging/Log.h"
#include "board/engine/grid/Cells.h"
#include "board/engine/level_data/BoardDataCodec.h"
#include "board/engine/level_data/LogCategory.h"
#include "board/engine/pieces/IPieceDefinitionDatabase.h"

#include <algorithm>
#include <array>

namespace BoardEngine {

std::shared_ptr<LevelData> LevelAsset::LevelData() {
    // A failed decode leaves cache_ null, so the next call decodes and logs again.
    if (cache_) return cache_;
    if (levelDataJSON.empty()) {
        // Empty text gives a default level with no sub-data: Validate refuses it and FindLevelType
        // throws on it.
        cache_ = std::make_shared<BoardEngine::LevelData>();
        return cache_;
    }
    cache_ = BoardDataCodec::DecodeLevelData(levelDataJSON);
    if (!cache_)
        KorvaneModules::KorvaneLogging::Log::Error(Logging::LevelDataLogCategory::Instance(),
                                                   [&] { return "Level " + name_ + " could not be read"; });
    return cache_;
}

bool LevelAsset::HasTag(const std::string& tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

std::vector<std::string> LevelAsset::Tags() const {
    std::vector<std::string> result;
    for (const auto& t : tags)
        if (!t.empty()) result.push_back(t);
    return result;
}

// The checks do not stop at the first problem, so one call reports them together. Null definitions
// skip the piece and goal id checks.
bool LevelDataValidator::Validate(const LevelData& levelData, const IPieceDefinitionDatabase* definitions) {
    bool ok = true;
    auto refuse = [&](const std::string& why) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::LevelDataLogCategory::Instance(),
                                                   [&] { return "Level refused: " + why; });
        ok = false;
    };
    // Every record but "b" is optional, and a goal of an unknown type is counted as a fixed
    // amount: the level plays, but its author should hear of it.
    auto warn = [](const std::string& what) {
        KorvaneModules::KorvaneLogging::Log::Warning(Logging::LevelDataLogCategory::Instance(),
                                                     [&] { return "Level data: " + what; });
    };
    if (levelData.FindBasicData() == nullptr) refuse("no \"b\" record");
    const auto* goals = levelData.FindGoals();
    if (goals == nullptr) warn("no \"Goals\" record: the level has no goals");
    const auto& board = levelData.BoardData;
    // Zero and MaxSide themselves pass.
    if (board.Width < 0 || board.Height < 0 || board.Width > Cells::MaxSide || board.Height > Cells::MaxSide)
        refuse("board size " + std::to_string(board.Width) + "x" + std::to_string(board.Height) +
               " is out of range");
    if (goals != nullptr)
        for (const auto& goal : goals->Goals)
            if (!goal) refuse("a null goal");
    if (definitions != nullptr) {
        // A level names a handful of types over and over: each known one is asked of the
        // database once.
        std::array<const std::string*, 8> known{};
        // The pointers aim at ids inside board.Pieces, which must not change during the loop. Once
        // eight ids are held, a ninth is looked up again for each piece that uses it. An unknown
        // id is not kept, so it is logged once per piece.
        std::size_t knownCount = 0;
        for (const auto& piece : board.Pieces) {
            if (!piece.Id || piece.Id->empty()) continue;
            const std::string& id = *piece.Id;
            const auto end = known.begin() + static_cast<std::ptrdiff_t>(knownCount);
            if (std::find_if(known.begin(), end, [&id](const std::string* k) { return *k == id; }) != end)
                continue;
            if (!definitions->Contains(id)) {
                refuse("unknown piece id " + id);
                continue;
            }
            if (knownCount < known.size()) known[knownCount++] = &id;
        }
        if (goals != nullptr)
            for (const auto& goal : goals->Goals)
                if (goal && (!goal->PieceId || !definitions->Contains(*goal->PieceId)))
                    warn("a goal names an unknown piece id " + goal->PieceId.value_or("(none)") +
                         ": it counts as a fixed amount");
    }
    return ok;
}

} // namespace BoardEngine
