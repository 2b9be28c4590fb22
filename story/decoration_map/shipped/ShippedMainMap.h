#pragma once

#include "story/decoration_map/content/MapElementPositionGetter.h"
#include "story/decoration_map/props/MapProps.h"
#include "story/decoration_map/regions/MapRegionAssets.h"
#include "story/decoration_map/tiles/MapTiles.h"
#include "story/decoration_map/view/MapContent.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
}

namespace KorvaneModules::Map {

// The map the game ships with until the story's own content arrives: placeholder art over six
// regions in a 3 x 2 grid, each region with two ground tiles and one prop of a default look and two
// stages. Its bundles are the object templates "<bundle id>/<asset name>".
struct ShippedMainMap {
    static constexpr const char* MapId = "MainMap";
    static constexpr int Columns = 3;
    static constexpr int Rows = 2;
    static constexpr float RegionSize = 2000.0f;
    // The bottom-left corner of the map in world units.
    static constexpr float OriginX = 1500.0f;
    static constexpr float OriginY = 1500.0f;

    static std::string RegionId(int index); // "MapRegion1".."MapRegion6"
    static std::string PropId(int index);   // "Prop1".."Prop6"
    static std::vector<std::string> BundleIds();

    static std::shared_ptr<MapContentDatabase> ContentDatabase();
    static std::shared_ptr<MapRegionDatabase> RegionDatabase();
    static std::shared_ptr<MapPropDatabase> PropDatabase();
    static std::shared_ptr<MapTileDatabase> TileDatabase();
    static std::shared_ptr<MapElementPositionDatabase> ElementPositionDatabase();

    // Registers the content, region, tile and prop templates once.
    static void RegisterTemplates();
    // A plain white square of one world unit, tinted by its renderer.
    static std::shared_ptr<Engine::Sprite> WhiteSquare();
};

} // namespace KorvaneModules::Map
