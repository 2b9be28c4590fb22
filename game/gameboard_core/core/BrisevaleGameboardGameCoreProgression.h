/*
 * Presents one game's slice of the multi-game progression through the board game's own interface.
 * The constructor ties the shared model to a game id, and every call is then forwarded to that
 * pairing, so no level number is cached here.
 */
#pragma once

#include "game/gameboard_core/core/IBrisevaleGameboardGameCoreProgression.h"
#include "game/games_hub/MultiGameMainProgression.h"

namespace BrisevaleGameboardGameCore {

// The board game's levels in the multi-game progression, under its own game id.
class BrisevaleGameboardGameCoreProgression final : public IBrisevaleGameboardGameCoreProgression {
public:
    BrisevaleGameboardGameCoreProgression(
        std::shared_ptr<KorvaneModules::GamesHub::Progression::IMultiGameMainProgressionModel> model,
        KorvaneModules::GamesHub::GameId gameId)
        : progression_(std::move(model), std::move(gameId)) {}

    // Returns a reference to a single callback slot: assigning to it replaces the callback set
    // before, so a second listener has to wrap the first.
    std::function<void()>& ProgressionChanged() override { return progression_.ProgressionChanged(); }
    std::int32_t CurrentLevelIndex() override { return progression_.CurrentLevelIndex(); }
    std::int32_t CurrentLevelNumber() override { return progression_.CurrentLevelNumber(); }
    bool CompletedAllAvailableLevels() override { return progression_.CompletedAllAvailableLevels(); }
    std::int32_t NumAvailableLevels() override { return progression_.NumAvailableLevels(); }
    void ProgressToNextLevel() override { progression_.ProgressToNextLevel(); }
    void SetLevelNumber(std::int32_t levelNumber) override { progression_.SetLevelNumber(levelNumber); }

private:
    KorvaneModules::GamesHub::GameCore::GameCoreProgression progression_;
};

} // namespace BrisevaleGameboardGameCore
