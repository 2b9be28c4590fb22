#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector2.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Camera;
} // namespace Engine

namespace KorvaneModules::Map {

class MapInputBlocker;

// Makes a world sprite tappable without the canvas UI. The content wires its listeners.
class SpriteClickDetector : public Engine::ScriptBehaviour {
public:
    std::function<void()> OnClick = [] {};
    // The camera that draws the sprite: screen touches are read in its world.
    Engine::Ref<Engine::Camera> camera;
    // The collider: a box of this size in the object's own units, centred on it.
    Engine::Vector2 colliderSize{1.0f, 1.0f};
    // The map's input blocker: while it blocks (a level session, a story task), the sprite takes
    // no press. None when the sprite is not the map's.
    Engine::Ref<MapInputBlocker> blocker;

    // A press that went down on the sprite was released. Only a lone touch that is not over the
    // UI counts: a finger lifted from a pinch, or a mouse release without touches, is no click.
    void OnRelease();
    static bool IsOverUI();
    // Whether a view of the UI lies at the screen point: a press there is the view's, not the
    // sprite's, though the sprite lies under it (the map stays drawn under a board).
    static bool IsOverUIAt(Engine::Vector2 screenPoint);
    // Whether a camera drawn after the sprite's clears the screen at the point: the board's
    // camera hides the map under it, whose sprites still lie where a tap on the board lands.
    bool HiddenByALaterCamera(Engine::Vector2 screenPoint) const;
    // Whether the screen point lies on the collider, as the camera sees it.
    bool Hits(Engine::Vector2 screenPoint) const;

protected:
    // Follows this frame's touches: the release of one that went down on the collider, wherever
    // it is lifted, is what OnRelease answers.
    void Update() override;
    void OnDisable() override { pressedFinger_.reset(); }

private:
    std::optional<int> pressedFinger_;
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
