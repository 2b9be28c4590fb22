/*
 * Gives the JSON layer the member names by which a difficulty is stored, so renaming one here
 * breaks the stored files that use it.
 */
#include "game/map_elements_visuals/MapLevelDifficulty.h"

namespace Client::MapElementsVisuals {

void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<MapLevelDifficulty>& e) {
    e.Name("Client.MapElementsVisuals.MapLevelDifficulty")
        .Member("Undefined", MapLevelDifficulty::Undefined)
        .Member("Normal", MapLevelDifficulty::Normal)
        .Member("Hard", MapLevelDifficulty::Hard)
        .Member("SuperHard", MapLevelDifficulty::SuperHard);
}

} // namespace Client::MapElementsVisuals
