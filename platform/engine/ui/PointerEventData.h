/*
 * Defines the record that carries a pointer's position, press, drag and click state, and one
 * single-method interface per pointer event. Handlers get the record by mutable reference, so what
 * one writes is visible to the caller and to whoever is handed the same record next. A component
 * implements just the interfaces for the events it wants.
 */
#pragma once

#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector2.h"

namespace Engine::UI {

// One pointer's state (the objects as weak handles: a handler may destroy them) as the event system hands it
// to handlers. The mouse is pointer -1, touches are their finger ids.
struct PointerEventData {
    enum class InputButton { Left, Right, Middle };

    int pointerId = -1;
    Vector2 position;
    Vector2 pressPosition;
    Vector2 delta;
    InputButton button = InputButton::Left;
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    Ref<GameObject> rawPointerPress;
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    // Use() sets this and no method clears it, so a record passed on for another event stays used
    // until the field is written directly.
    bool used = false;

    void Use() { used = true; }
};

class IPointerDownHandler {
public:
    // Virtual, as in the interfaces below, so that deleting a handler through its interface
    // pointer destroys the whole object.
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

} // namespace Engine::UI
