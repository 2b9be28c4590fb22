#pragma once

#include "platform/engine/core/Component.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace KorvaneModules::Map {

// Makes a world sprite tappable without the canvas UI. The content wires its listeners.
class SpriteClickDetector : public Engine::ScriptBehaviour {
public:
    std::function<void()> OnClick = [] {};

    // A press that went down on the sprite was released. Only a lone touch that is not over the
    // UI counts: a finger lifted from a pinch, or a mouse release without touches, is no click.
    void OnRelease();
    static bool IsOverUI();
};

// Authoring data of the map editor; the game reads none of it.
class SpriteOrderPropagator : public Engine::ScriptBehaviour {
public:
    std::int32_t orderInLayer = 0;
};

struct MapEditorAreaSortingMapping {
    std::string id;
    std::int32_t order = 0;
};

class MapEditorAreaSortingDatabase : public Engine::ScriptBehaviour {
public:
    std::vector<MapEditorAreaSortingMapping> mappings;
};

class MapEditorAreaSortingIdentifier : public Engine::ScriptBehaviour {
public:
    std::string id;
    std::int32_t offset = 0;
};

} // namespace KorvaneModules::Map
