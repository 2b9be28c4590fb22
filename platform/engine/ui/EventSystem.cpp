/*
 * Works out the order in which UI graphics are drawn and sends touches, mouse and typed text to
 * the objects under them. CollectGraphicsInDrawOrder walks the canvases, CollectGraphicsInHitOrder
 * rearranges its result by camera, and RaycastAll reads that from the top down. PointerDown stores
 * the handlers it finds in the pointer's data, which PointerMove and PointerUp then follow until
 * release. Process drives this, keeping one record per finger in pointers_ and the mouse under -1.
 * Handlers may destroy objects, so targets are held in handles and tested again between calls.
 */
#include "platform/engine/ui/EventSystem.h"

#include "platform/engine/core/ComponentCasts.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/HighlightsRenderFeature.h"
#include "platform/engine/render/SortingLayer.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/InputModule.h"
#include "platform/engine/ui/Selectable.h"

#include <algorithm>
#include <tuple>

namespace Engine::UI {
namespace {

using Keyed = DrawOrderScratch::Keyed;

// Walks parents before children and siblings in order, so later graphics cover earlier ones. The
// counter is shared by the whole walk, while the sorting canvas and its index are passed by value,
// so a nested canvas affects its own subtree and not the siblings after it.
void Walk(GameObject& go, Canvas* root, Canvas* sorting, int sortingIndex, int& counter,
          std::vector<Keyed>& out) {
    // An inactive object hides its whole subtree, so the walk stops here.
    if (!go.activeInHierarchy()) return;
    if (auto* c = go.GetComponent<Canvas>();
        c != nullptr && c->enabled() && c != root && c->overrideSorting()) {
        // From here down, graphics sort with the nested canvas. If its layer and order equal the
        // root's, its higher index still keeps its graphics together above the root's: a root
        // graphic with index 9 draws before a nested one with index 6.
        sorting = c;
        sortingIndex = counter;
    }
    for (const auto& component : go.components()) {
        auto* graphic = ComponentCasts::As<Graphic>(component.get());
        if (graphic == nullptr || !graphic->enabled()) continue;
        const int layerValue = SortingLayer::GetLayerValueFromID(sorting->sortingLayerID());
        // Rank 1 places overlay canvases after the others, whatever their layers and orders.
        out.push_back({UIDrawEntry{graphic, root, sorting, layerValue, sorting->sortingOrder()},
                       root->renderMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0, sortingIndex,
                       counter++});
    }
    // Counts the object itself too, so a nested canvas gets a different index from its parent even
    // when no graphic lies between them.
    ++counter;
    Transform* t = go.transform();
    for (int i = 0; i < t->childCount(); ++i)
        Walk(*t->GetChild(i)->gameObject(), root, sorting, sortingIndex, counter, out);
}

} // namespace

std::vector<UIDrawEntry> CollectGraphicsInDrawOrder() {
    std::vector<UIDrawEntry> out;
    DrawOrderScratch scratch;
    CollectGraphicsInDrawOrder(out, scratch);
    return out;
}

// Both buffers are cleared rather than replaced, so a caller that keeps them between frames reuses
// their room.
void CollectGraphicsInDrawOrder(std::vector<UIDrawEntry>& out, DrawOrderScratch& scratch) {
    std::vector<Keyed>& keyed = scratch.keyed;
    keyed.clear();
    // A copy: laying a canvas out may change the scene's roots.
    std::vector<Canvas*>& roots = scratch.roots;
    Canvas::RootCanvases(roots);
    int counter = 0;
    for (Canvas* root : roots) {
        // Laid out before the walk, so the entries and the hit tests that follow see current
        // positions.
        root->UpdateRoot();
        // The counter is passed twice: by value as this canvas's index and by reference as the
        // running count, which carries on into the next root.
        Walk(*root->gameObject(), root, root, counter, counter, keyed);
    }
    // Each graphic's index is its own: the order is the stable one, without a sort's scratch buffer.
    std::ranges::sort(keyed, [](const Keyed& a, const Keyed& b) {
        return std::tie(a.modeRank, a.entry.sortingLayerValue, a.entry.sortingOrder, a.canvasIndex, a.index) <
               std::tie(b.modeRank, b.entry.sortingLayerValue, b.entry.sortingOrder, b.canvasIndex, b.index);
    });
    out.clear();
    for (const auto& k : keyed)
        out.push_back(k.entry);
}

// Searches the scene on each call and gives the first enabled one, or null.
EventSystem* EventSystem::current() {
    for (GameObject* root : Scene::GetRootGameObjects()) {
        for (auto* es : root->GetComponentsInChildren<EventSystem>()) {
            if (es->enabled()) return es;
        }
    }
    return nullptr;
}

// Climbs from the target to the nearest object, itself included, that has an active handler of the
// type. This is how a press on a button's label reaches the button. Null in gives null out.
template <typename T> GameObject* EventSystem::GetEventHandler(GameObject* target) {
    for (GameObject* go = target; go != nullptr;) {
        for (const auto& c : go->components()) {
            auto* behaviour = ComponentCasts::As<Behaviour>(c.get());
            // A component that is no Behaviour has no enabled state, so it counts as active.
            if (ComponentCasts::As<T>(c.get()) != nullptr &&
                (behaviour == nullptr || behaviour->isActiveAndEnabled()))
                return go;
        }
        Transform* parent = go->transform()->parent();
        go = parent ? parent->gameObject() : nullptr;
    }
    return nullptr;
}

namespace {

// Runs `call` on every enabled handler of type T on the object.
template <typename T, typename F> bool Execute(GameObject* target, F call) {
    if (target == nullptr) return false;
    // A handler may destroy the object it runs on; this handle then goes empty and ends the loop.
    Ref<GameObject> alive = target;
    bool handled = false;
    // A copy, since a handler may add or remove components while the loop runs.
    const auto components = target->components();
    for (const auto& c : components) {
        if (!alive) break;
        auto* handler = ComponentCasts::As<T>(c.get());
        auto* behaviour = ComponentCasts::As<Behaviour>(c.get());
        // Tested just before each call, so a handler switched off by an earlier one is skipped.
        if (handler == nullptr || (behaviour != nullptr && !behaviour->isActiveAndEnabled())) continue;
        call(*handler);
        handled = true;
    }
    return handled;
}

} // namespace

GameObject* EventSystem::currentSelectedGameObject() const {
    return selected_.get();
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    GameObject* old = selected_.get();
    // Pressing the selected object again changes nothing, so a text field being edited keeps its
    // focus.
    if (old == selected) return;
    if (old != nullptr) {
        // Ends the editing while the old object is still the selected one, so listeners of
        // onEndEdit_ run before the selection moves. Null as the new selection just clears it.
        if (auto* field = old->GetComponent<InputField>()) field->DeactivateInputField();
    }
    selected_ = selected;
}

namespace {
// The filters on the object and on its ancestors must all accept the point; one refusal is enough
// to miss.
bool PassesRaycastFilters(const GameObject* object, Vector2 screenPoint, Vector3 canvasPoint) {
    for (const GameObject* go = object; go != nullptr;) {
        for (const auto* filter : go->GetComponents<ICanvasRaycastFilter>()) {
            // The filter interface carries no enabled flag, so it is looked up through Behaviour.
            // A disabled filter has no say.
            const auto* behaviour = dynamic_cast<const Behaviour*>(filter);
            if (behaviour != nullptr && !behaviour->enabled()) continue;
            if (!filter->IsRaycastLocationValid(screenPoint, canvasPoint)) return false;
        }
        const Transform* parent = go->transform()->parent();
        go = parent != nullptr ? parent->gameObject() : nullptr;
    }
    return true;
}
} // namespace

namespace {

// The screen's order, bottom first: base cameras by depth, each followed by its stack, each camera's
// canvases by sorting layer, order and distance; overlay canvases last. A canvas of a camera that
// draws nothing this frame (none, inactive, its layer culled) still takes taps, beneath all that is
// drawn, as before cameras were set up.
std::vector<UIDrawEntry> CollectGraphicsInHitOrder() {
    const auto uiOrder = CollectGraphicsInDrawOrder();
    std::vector<Camera*> bases;
    for (Camera* c : Camera::allCameras()) {
        if (c->renderType() == CameraRenderType::Base) bases.push_back(c);
    }
    // Stable, so cameras of equal depth keep the order they are listed in.
    std::ranges::stable_sort(bases, [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    std::vector<Camera*> passes;
    for (Camera* base : bases) {
        passes.push_back(base);
        for (const auto& overlay : base->cameraStack()) {
            if (Camera* o = overlay.get(); o != nullptr && o->isActiveAndEnabled()) passes.push_back(o);
        }
    }
    // Asks about the graphic's own layer, not the canvas's, so graphics of one canvas can land in
    // different passes. A layer the highlights feature draws does not count as drawn by the
    // camera.
    const auto drawnBy = [](const UIDrawEntry& e, const Camera* camera) {
        const int layer = e.graphic->gameObject()->layer();
        return e.rootCanvas->worldCamera() == camera && camera->DrawsLayer(layer) &&
               !HighlightsRenderFeature::Default().DrawsLayer(layer);
    };
    struct Placed {
        // 0 for graphics no camera draws, 1 and up for the camera passes, and one past the last
        // pass for overlays: with three passes, overlays get 4.
        std::size_t pass;
        int layerValue;
        int order;
        float depth;
        // The place in the draw order, which settles ties.
        std::size_t index;
    };
    std::vector<Placed> placed;
    placed.reserve(uiOrder.size());
    for (std::size_t i = 0; i < uiOrder.size(); ++i) {
        const UIDrawEntry& e = uiOrder[i];
        if (e.rootCanvas->renderMode() == RenderMode::ScreenSpaceOverlay) {
            // The zeros leave overlays to their index, since the draw order has already sorted
            // them among themselves.
            placed.push_back({passes.size() + 1, 0, 0, 0.0f, i});
            continue;
        }
        std::size_t pass = 0;
        for (std::size_t p = 0; p < passes.size(); ++p) {
            if (drawnBy(e, passes[p])) {
                // Shifted by one because 0 means that no pass draws it.
                pass = p + 1;
                break;
            }
        }
        if (pass == 0) {
            placed.push_back({0, 0, 0, 0.0f, i});
            continue;
        }
        // The depth is the root canvas's world z, so graphics of one canvas share it and fall back
        // to their index.
        placed.push_back(
            {pass, e.sortingLayerValue, e.sortingOrder, e.rootCanvas->transform()->position().z, i});
    }
    std::ranges::stable_sort(placed, [](const Placed& a, const Placed& b) {
        // Further away (larger z) draws first, as the renderer sorts a camera's items.
        return std::tie(a.pass, a.layerValue, a.order, b.depth, a.index) <
               std::tie(b.pass, b.layerValue, b.order, a.depth, b.index);
    });
    std::vector<UIDrawEntry> out;
    out.reserve(placed.size());
    for (const Placed& p : placed)
        out.push_back(uiOrder[p.index]);
    return out;
}

} // namespace

// Runs through the order from its end, so the first result is the topmost graphic and callers take
// front() as what was touched.
std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) {
    std::vector<RaycastResult> hits;
    const auto order = CollectGraphicsInHitOrder();
    for (int i = static_cast<int>(order.size()) - 1; i >= 0; --i) {
        const UIDrawEntry& e = order[static_cast<std::size_t>(i)];
        Graphic* g = e.graphic;
        if (!g->raycastTarget() || !CanvasGroup::EffectOn(g->gameObject()).blocksRaycasts) continue;
        // A root canvas with no raycaster at all still takes hits; it takes a disabled one to shut
        // the canvas off.
        if (const auto* raycaster = e.rootCanvas->GetComponent<GraphicRaycaster>();
            raycaster != nullptr && !raycaster->enabled())
            continue;
        // Each root canvas has its own space, so the point is converted anew for each entry.
        const Vector3 canvasPoint = e.rootCanvas->ScreenToCanvasWorld(screenPosition);
        if (!g->Raycast(canvasPoint) || !PassesRaycastFilters(g->gameObject(), screenPosition, canvasPoint))
            continue;
        hits.push_back(
            {g->gameObject(), g, e.sortingCanvas, e.sortingLayerValue, e.sortingOrder, i, screenPosition});
    }
    return hits;
}

// Replaces what `results` held rather than adding to it.
void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results = RaycastAll(eventData.position);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    Vector2 at;
    // Negative ids stand for the mouse, as in Process. A finger that is not on the screen is over
    // nothing.
    if (pointerId < 0) {
        at = Input::mousePosition();
    } else {
        bool found = false;
        for (const Touch& t : Input::touches()) {
            if (t.fingerId == pointerId) {
                at = t.position;
                found = true;
            }
        }
        if (!found) return false;
    }
    return !RaycastAll(at).empty();
}

// The caller sets the position first. Everything that belongs to a single press is reset here, as
// the mouse's record is reused from one press to the next.
void EventSystem::PointerDown(PointerEventData& data) {
    data.pressPosition = data.position;
    data.delta = Vector2::zero;
    data.dragging = false;
    data.eligibleForClick = true;
    data.used = false;
    const auto hits = RaycastAll(data.position);
    GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
    // A press on what takes no taps yet (a view still opening over the screen) is no click when it
    // lifts, though what is under it may take taps by then.
    if (hit != nullptr && !CanvasGroup::EffectOn(hit).interactable) data.eligibleForClick = false;
    data.pointerEnter = hit;
    data.rawPointerPress = hit;
    GameObject* press = GetEventHandler<IPointerDownHandler>(hit);
    // An object that handles clicks but not presses still becomes the pressed and selected one.
    if (press == nullptr) press = GetEventHandler<IPointerClickHandler>(hit);
    data.pointerPress = press;
    // Looked up separately, so a button inside a scroll view can be the pressed object while the
    // scroll view is the one to drag.
    data.pointerDrag = GetEventHandler<IDragHandler>(hit);
    // Selected before the press is delivered, so a text field losing focus finishes its edit
    // before the new control reacts. A press on nothing clears the selection.
    SetSelectedGameObject(press);
    Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::PointerMove(PointerEventData& data, Vector2 position) {
    // Must come before the position is overwritten, or the delta would be zero.
    data.delta = position - data.position;
    data.position = position;
    // With nothing to drag, the position is all that is tracked, and moving does not cost the
    // press its click.
    if (!data.pointerDrag) return;
    // Measured from the press point rather than from the last frame, so a slow drift adds up. With
    // a threshold of 10, a move of (6, 8) has length 10 and starts the drag.
    if (!data.dragging &&
        (position - data.pressPosition).magnitude() >= static_cast<float>(pixelDragThreshold_)) {
        data.dragging = true;
        data.eligibleForClick = false;
        Execute<IBeginDragHandler>(data.pointerDrag.get(),
                                   [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // The press belonged to something else under a dragged scroll view: it is let go.
        if (data.pointerPress && data.pointerPress.get() != data.pointerDrag.get()) {
            Execute<IPointerUpHandler>(data.pointerPress.get(),
                                       [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            // Cleared so that PointerUp does not send this object a second release. When pressed
            // and dragged object are the same, as for a slider, it keeps its press until the
            // finger lifts.
            data.pointerPress = nullptr;
        }
    }
    // Runs in the same call that began the drag, so that move is delivered too. The handle is
    // tested again because OnBeginDrag may have destroyed the object.
    if (data.dragging && data.delta.sqrMagnitude() > 0.0f && data.pointerDrag) {
        Execute<IDragHandler>(data.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(data); });
    }
}

void EventSystem::PointerUp(PointerEventData& data) {
    GameObject* press = data.pointerPress.get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // Cast after the release was handled, so changes made by OnPointerUp count.
    const auto hits = RaycastAll(data.position);
    GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
    GameObject* clickTarget = GetEventHandler<IPointerClickHandler>(data.rawPointerPress.get());
    // A click needs press and release under the same click handler, not on the same graphic:
    // pressing a button's icon and releasing on its label counts.
    if (data.eligibleForClick && clickTarget != nullptr &&
        clickTarget == GetEventHandler<IPointerClickHandler>(hit)) {
        ++data.clickCount;
        Execute<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging && data.pointerDrag) {
        Execute<IEndDragHandler>(data.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
    // The mouse's record outlives the press. A pointerDrag left set would let the next move with
    // no button down start or continue a drag.
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    data.pointerDrag = nullptr;
    data.pointerEnter = nullptr;
    data.dragging = false;
    data.eligibleForClick = false;
}

// Text goes to the selected object's field, and just while that field has focus; after a submit it
// stays selected but takes no more typing.
void EventSystem::ProcessText() {
    GameObject* selected = selected_.get();
    auto* field = selected ? selected->GetComponent<InputField>() : nullptr;
    if (field == nullptr || !field->isFocused()) return;
    std::string typed = Input::inputString();
    // Key presses are added when the input string lacks their character, so a platform that
    // reports both does not delete twice.
    if (Input::GetKeyDown(KeyCode::Backspace) && typed.find('\b') == std::string::npos) typed += '\b';
    if ((Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) &&
        typed.find('\n') == std::string::npos && typed.find('\r') == std::string::npos) {
        // Added last because the field drops whatever follows a line end: "ab" with Return becomes
        // "ab\n" and submits "ab".
        typed += '\n';
    }
    if (!typed.empty()) field->ProcessText(typed);
}

void EventSystem::Process() {
    // A handler may destroy this event system, so the handle is tested before its members are used
    // again.
    Ref<EventSystem> self = this;
    // Waiting buttons start before any input is handled, so an active one has had its Start by the
    // time a press reaches it.
    Button::RunStarts();
    std::vector<Touch> touches;
    const auto* module = GetComponent<StandaloneInputModule>();
    // An enabled module's override takes the place of the real touches. When it reports none, the
    // mouse branch below still reads Input.
    if (BaseInput* input = module != nullptr && module->enabled() ? module->inputOverride() : nullptr) {
        const int count = input->touchCount();
        for (int i = 0; i < count; ++i)
            touches.push_back(input->GetTouch(i));
    } else {
        touches = Input::touches();
    }
    if (!touches.empty()) {
        for (const Touch& touch : touches) {
            if (!self) return;
            PointerEventData& data = pointers_[touch.fingerId];
            data.pointerId = touch.fingerId;
            switch (touch.phase) {
            case TouchPhase::Began:
                data.position = touch.position;
                PointerDown(data);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                PointerMove(data, touch.position);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                // The last position is applied as a move first, so a final jump can still start a
                // drag and cost the press its click.
                PointerMove(data, touch.position);
                // A cancelled touch still gets its release and end of drag, but no click.
                if (touch.phase == TouchPhase::Canceled) data.eligibleForClick = false;
                PointerUp(data);
                // The record goes with the finger, so a later touch with the same id starts
                // afresh.
                pointers_.erase(touch.fingerId);
                break;
            }
        }
    } else {
        PointerEventData& data = pointers_[-1];
        data.pointerId = -1;
        const Vector3 mouse = Input::mousePosition();
        const Vector2 at{mouse.x, mouse.y};
        if (Input::GetMouseButtonDown(0)) {
            data.position = at;
            PointerDown(data);
        } else {
            // With no button down there is no drag target, so this merely keeps the position and
            // delta current.
            PointerMove(data, at);
        }
        // Not an alternative to the press above: a press and release within one frame are both
        // handled, in that order.
        if (self && Input::GetMouseButtonUp(0)) PointerUp(data);
    }
    if (self) ProcessText();
}

// The template's body is in this source file, so callers elsewhere can link just the handler types
// instantiated here.
template GameObject* EventSystem::GetEventHandler<IPointerClickHandler>(GameObject*);
template GameObject* EventSystem::GetEventHandler<IDragHandler>(GameObject*);

} // namespace Engine::UI
