/*
 * Gives the JSON layer the member names by which a level type is stored; a stored text must use
 * these names.
 */
#include "game/map_elements_visuals/MapLevelType.h"

namespace Client::MapElementsVisuals {

void DescribeJsonEnum(KorvaneModules::JSON::EnumBuilder<MapLevelType>& e) {
    e.Name("Client.MapElementsVisuals.MapLevelType")
        .Member("Undefined", MapLevelType::Undefined)
        .Member("Regular", MapLevelType::Regular)
        .Member("Bonus", MapLevelType::Bonus)
        .Member("Challenge", MapLevelType::Challenge);
}

} // namespace Client::MapElementsVisuals
