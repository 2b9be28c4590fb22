#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "game/level_map/MainMapViewSource.h"
#include "game/level_map/ScrollingMapArea.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Text.h"

namespace Client::MainMap {

// The level map screen of the selected game; a game's own map view derives from it.
class MainMapView : public KorvaneModules::CanvasViewPresentation::CanvasView, public IMapView {
public:
    MainMapView() = default;

    // Template settings, both optional.
    Engine::Ref<Engine::UI::Text> title;
    Engine::Ref<ScrollingMapArea> scrollingMapArea;

    void SetData(const MapViewData& data) override;
};

} // namespace Client::MainMap
