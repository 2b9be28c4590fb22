/*
 * Gives the selected-game and level-progress states their JSON record names and short field keys,
 * and merges two copies of the progress game by game.
 */
#include "game/games_hub/GamesHubRecords.h"

namespace KorvaneModules::GamesHub {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GamesHubSelectedGameState>& r) {
    r.Name("KorvaneModules.GamesHub.GamesHubSelectedGameState")
        .Field("id", &GamesHubSelectedGameState::SelectedGameId);
}

} // namespace KorvaneModules::GamesHub

namespace KorvaneModules::GamesHub::Progression {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<MultiGameMainProgressionState>& r) {
    r.Name("KorvaneModules.GamesHub.Progression.MultiGameMainProgressionState")
        .Field("idx", &MultiGameMainProgressionState::LevelIndexByGameId);
}

void MultiGameMainProgressionState::MergeFromOther(const MultiGameMainProgressionState* newest,
                                                   const MultiGameMainProgressionState*) {
    if (newest == nullptr || !newest->LevelIndexByGameId) return;
    // The loop below dereferences this copy's map, so an absent one is first replaced by an empty
    // one.
    if (!LevelIndexByGameId) LevelIndexByGameId = LevelIndexes();
    for (const auto& [gameId, index] : *newest->LevelIndexByGameId) {
        // Own {a: 3, b: 5} with newest {a: 4, b: 2, c: 0} gives {a: 4, b: 5, c: 0}: a game unknown
        // here is added even at index 0.
        const std::int32_t* own = LevelIndexByGameId->TryGetValue(gameId);
        if (own == nullptr || *own < index) LevelIndexByGameId->insert_or_assign(gameId, index);
    }
}

} // namespace KorvaneModules::GamesHub::Progression
