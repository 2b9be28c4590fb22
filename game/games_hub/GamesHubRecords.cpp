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

} // namespace KorvaneModules::GamesHub::Progression
