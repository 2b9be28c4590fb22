#pragma once

#include "game/map_elements_visuals/MapItem.h"
#include "game/map_elements_visuals/MapLevelVariant.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Forward.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine {
struct ResourceFile;
}

namespace Client::MapElementsVisuals {

// Which level item and highlight templates each variant uses on the level map. Stored as JSON:
// {"entries": [{"levelType", "difficulty", "template", "highlightTemplate"}], "defaultTemplate",
// "defaultHighlightTemplate"}, the enumerations by member name and the templates by path (an empty
// or missing path is no template).
class MapItemVisualsMap {
public:
    struct Entry {
        MapLevelVariant variant;
        Engine::Ref<MapItem> itemTemplate; // "template" in the stored form
        Engine::Ref<Engine::UI::RectTransform> highlightTemplate;
    };

    static constexpr const char* ResourcePath = "MapElementsVisuals/MapItemVisualsMap";
    static constexpr std::string_view Extensions[] = {".json"};
    // None (logged) for a text that is not such a map; entries naming an unknown variant are
    // left out (logged).
    static std::shared_ptr<MapItemVisualsMap> FromResource(Engine::ResourceFile file);

    std::optional<std::vector<Entry>> entries;
    Engine::Ref<MapItem> defaultTemplate;
    Engine::Ref<Engine::UI::RectTransform> defaultHighlightTemplate;

    // The first entry of the variant decides, even without a template.
    MapItem* GetTemplate(MapLevelVariant variant) const;
    // The first entry of the variant that has a highlight decides.
    Engine::UI::RectTransform* GetHighlightTemplate(MapLevelVariant variant) const;
};

} // namespace Client::MapElementsVisuals
