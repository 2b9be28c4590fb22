#pragma once

#include "platform/engine/core/Forward.h"

namespace Client::MainMap {

class MainMapView;

inline constexpr const char* MainMapViewPath = "MainMap/MainMapView";
inline constexpr const char* PathLinePath = "MainMap/PathLine";
inline constexpr const char* MapEndPath = "MainMap/MapEnd";

// The placeholder level map screen with its path line and map end, and the level items it uses.
// Paths registered already keep their templates.
void RegisterMainMapViewTemplate();
// The placeholder map screen on `root`, with the view component `addView` puts there: a game's
// own map view type builds the same screen.
void BuildMainMapView(Engine::GameObject& root, MainMapView* (*addView)(Engine::GameObject&));

} // namespace Client::MainMap
