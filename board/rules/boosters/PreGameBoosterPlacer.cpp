/*
 * Turns a list of pre-level booster ids into placements on a board. PlacePreGameBoosters maps each
 * id to the board's own, drops those the registry does not know, and hands the rest, together with
 * a new booster utility, to a routine on the board's logic runner. The routine waits for each
 * booster before it starts the next, and logs those that fail.
 */
#include "board/rules/boosters/PreGameBoosterPlacer.h"

#include "base/logging/Log.h"
#include "board/engine/board/IGameBoard.h"
#include "board/rules/boosters/BoosterRegistry.h"
#include "board/rules/boosters/BoosterSystem.h"
#include "board/rules/boosters/BoosterUtility.h"
#include "board/rules/boosters/IGameBoardSpaceTransformation.h"
#include "board/rules/boosters/LogCategory.h"

#include <memory>
#include <utility>

namespace BoardEngine {

namespace {

constexpr const char* kLog = "[PreGameBoosterPlacer] ";

// Placing without input never maps a screen position; this stands in for the board's view.
class NoScreenMapping final : public IGameBoardSpaceTransformation {
public:
    Coord ScreenPosToCoord(Engine::Vector2) const override { return BoosterActivationResult::NoCell(); }
    // This and the mappings below return their point unchanged, so screen, board and world space
    // coincide.
    Engine::Vector2 ScreenPosToBoardPos(Engine::Vector2 p) const override { return p; }
    Engine::Vector2 BoardPosToScreenPos(Engine::Vector2 p) const override { return p; }
    Engine::Vector2 WorldPosToBoardPos(Engine::Vector2 p) const override { return p; }
    Engine::Vector2 BoardPosToWorldPos(Engine::Vector2 p) const override { return p; }
};

// The routine owns the utility: it lives on the board's runner and dies with the board.
Fibers::Routine PlaceInOrder(std::shared_ptr<BoosterUtility> utility, std::vector<std::string> boosterIds) {
    // The routine holds the list by value, so these references stay valid across the yields.
    for (const std::string& boosterId : boosterIds) {
        // A new result for each booster keeps an earlier success from being read as this one's.
        auto result = std::make_shared<Fibers::EnumeratorResult<BoosterActivationResult>>();
        co_yield utility->TryPlaceAndRunBooster(boosterId, false, result);
        // A failure is only logged, and the boosters after it still get their turn.
        if (result->value.resultCode != BoosterActivationResult::ResultCode::Success)
            KorvaneModules::KorvaneLogging::Log::Warning(Logging::BoostersLogCategory::Instance(), [&] {
                return std::string(kLog) + "\"" + boosterId + "\" was not placed";
            });
    }
}

} // namespace

std::string PreGameBoosterPlacer::ToBoardBoosterId(const std::string& boosterId) {
    if (boosterId == "BoosterPreLevel1") return "BoosterRocket";
    if (boosterId == "BoosterPreLevel2") return "BoosterBomb";
    if (boosterId == "BoosterPreLevel3") return "BoosterMagic";
    return boosterId;
}

void PreGameBoosterPlacer::PlacePreGameBoosters(IGameBoard& board,
                                                const std::vector<std::string>& boosterIds) {
    auto* boosterSystem = board.GetSystem<BoosterSystem>();
    if (boosterSystem == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::BoostersLogCategory::Instance(), [&] {
            return std::string(kLog) + "the board has no booster system; no pre-game booster is placed";
        });
        return;
    }
    // Order and duplicates are kept: an id given twice is placed twice.
    std::vector<std::string> boardIds;
    for (const std::string& boosterId : boosterIds) {
        std::string boardId = ToBoardBoosterId(boosterId);
        // The registry is asked for the mapped id, while the warning names the id the caller
        // passed in.
        if (boosterSystem->Registry().TryGetBooster(boardId) == nullptr) {
            KorvaneModules::KorvaneLogging::Log::Warning(Logging::BoostersLogCategory::Instance(), [&] {
                return std::string(kLog) + "unknown booster \"" + boosterId + "\" is skipped";
            });
            continue;
        }
        boardIds.push_back(std::move(boardId));
    }
    // With nothing left to place, neither a utility nor a routine is created.
    if (boardIds.empty()) return;
    auto utility =
        std::make_shared<BoosterUtility>(board, std::make_shared<NoScreenMapping>(), *boosterSystem);
    board.RunLogic(PlaceInOrder(std::move(utility), std::move(boardIds)));
}

} // namespace BoardEngine
