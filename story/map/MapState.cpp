/*
 * Describes MapState for JSON, with VisitedMaps under the key "vm".
 */
#include "story/map/MapState.h"

namespace KorvaneModules::Map {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<MapState>& r) {
    r.Name("KorvaneModules.Map.MapState").Field("vm", &MapState::VisitedMaps);
}

} // namespace KorvaneModules::Map
