#pragma once

#include "platform/engine/core/Forward.h"

namespace KorvaneModules::Map {

// "Views/MapView": the map view with its camera, input, props, tiles and task button.
struct MapViewTemplate {
    static constexpr const char* Path = "Views/MapView";
    // The scene layer the map is drawn on, by its own camera only.
    static constexpr int Layer = 8;
    static constexpr float ZoomOutSize = 1200.0f;
    static constexpr float ZoomInSize = 500.0f;

    // Registers the template once.
    static void Register();
    static void Build(Engine::GameObject& root);
};

} // namespace KorvaneModules::Map
