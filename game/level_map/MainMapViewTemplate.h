#pragma once

namespace Client::MainMap {

inline constexpr const char* MainMapViewPath = "MainMap/MainMapView";
inline constexpr const char* PathLinePath = "MainMap/PathLine";
inline constexpr const char* MapEndPath = "MainMap/MapEnd";

// The placeholder level map screen with its path line and map end, and the level items it uses.
// Paths registered already keep their templates.
void RegisterMainMapViewTemplate();

} // namespace Client::MainMap
