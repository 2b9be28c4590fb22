/*
 * Passes map data to the title, as in "Map : Level 5/20" for number 5 of 20, and to the scrolling
 * area, skipping whichever is absent.
 */
#include "game/level_map/MainMapView.h"

#include "game/level_map/ScrollingMapArea.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Format.h"

namespace Client::MainMap {

void MainMapView::SetData(const MapViewData& data) {
    if (Engine::UI::Text* text = title.get())
        text->SetText(
            System::Format("Map : Level {0}/{1}", data.CurrentLevelNumber, data.NumAvailableLevels));
    if (ScrollingMapArea* area = scrollingMapArea.get()) area->SetData(data);
}

} // namespace Client::MainMap
