#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/PointerEventData.h"

#include <map>
#include <vector>

namespace Engine::UI {

class Canvas;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int sortingLayer = 0;
    int sortingOrder = 0;
    // Place in draw order (higher is drawn later, on top).
    int depth = 0;
    Vector2 screenPosition;
};

// One UI graphic with the sorting it draws by.
struct UIDrawEntry {
    Graphic* graphic = nullptr;
    Canvas* rootCanvas = nullptr;
    Canvas* sortingCanvas = nullptr;
    int sortingLayerValue = 0;
    int sortingOrder = 0;
};

// The room CollectGraphicsInDrawOrder sorts in, kept by its caller from one call to the next.
struct DrawOrderScratch {
    struct Keyed {
        UIDrawEntry entry;
        int modeRank;
        int canvasIndex;
        int index;
    };
    std::vector<Keyed> keyed;
    std::vector<Canvas*> roots;
};

// Every active graphic of every root canvas in draw order (last on top): camera-space canvases
// before overlays, then by sorting layer and order of the canvas each draws with (its own when
// overriding), then hierarchy order.
std::vector<UIDrawEntry> CollectGraphicsInDrawOrder();
// The same into `out`, sorted in `scratch`: the room of both serves again (a window's frames).
void CollectGraphicsInDrawOrder(std::vector<UIDrawEntry>& out, DrawOrderScratch& scratch);

// Routes mouse (pointer -1) and touches (their finger ids) from Input to the UI under them:
// down, up and click to the handlers on or above the top-most raycast target, drags once the
// pointer moved `pixelDragThreshold` pixels (a drag cancels the click). While touches are down
// the mouse, which Input moves with the first finger, is ignored.
class EventSystem final : public ScriptBehaviour {
public:
    EventSystem() = default;

    // The first active, enabled event system in the scene.
    static EventSystem* current();

    int pixelDragThreshold() const { return pixelDragThreshold_; }
    void SetPixelDragThreshold(int v) { pixelDragThreshold_ = v < 0 ? 0 : v; }
    GameObject* currentSelectedGameObject() const;
    void SetSelectedGameObject(GameObject* selected);
    bool alreadySelecting() const { return false; }

    // Whether the pointer (-1 the mouse, else a finger id) is over a raycast target.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // Raycast targets under a screen point, top-most first.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPosition);
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;

    // One frame of pointer and text routing (Update calls it).
    void Process();

    // The first handler of type T on `target` or above it.
    template <typename T> static GameObject* GetEventHandler(GameObject* target);

protected:
    void Update() override { Process(); }

private:
    void PointerDown(PointerEventData& data);
    void PointerMove(PointerEventData& data, Vector2 position);
    void PointerUp(PointerEventData& data);
    void ProcessText();

    int pixelDragThreshold_ = 10;
    Ref<GameObject> selected_;
    std::map<int, PointerEventData> pointers_;
    std::map<int, Vector2> lastPositions_;
};

} // namespace Engine::UI
