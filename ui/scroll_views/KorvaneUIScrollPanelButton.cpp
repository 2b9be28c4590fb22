/*
 * Passes drag events to the nearest ancestor that has a ScrollRect, and lets a click through to
 * the base button only while the event is not marked as dragging. OnBeginDrag opens the gate that
 * OnDrag checks, and OnEndDrag closes it after passing the end on.
 */
#include "ui/scroll_views/KorvaneUIScrollPanelButton.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/ScrollRect.h"

namespace KorvaneModules::KorvaneUI {
namespace {

template <typename Handler, typename F> void Send(Engine::GameObject* target, F call) {
    if (!Engine::IsAlive(target)) return;
    for (auto* handler : target->GetComponents<Handler>())
        call(*handler);
}

} // namespace

Engine::GameObject* KorvaneUIScrollPanelButton::ScrollObject() {
    // The flag is set before the walk, so a search that finds nothing is remembered too and the
    // parents are climbed once. The answer therefore does not follow a button that is moved under
    // another scroll view later.
    if (!searched_) {
        searched_ = true;
        for (Engine::Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
            if (t->GetComponent<Engine::UI::ScrollRect>() != nullptr) {
                scrollObject_ = t->gameObject();
                break;
            }
        }
    }
    return scrollObject_.get();
}

void KorvaneUIScrollPanelButton::OnPointerClick(Engine::UI::PointerEventData& eventData) {
    if (eventData.dragging) return;
    Button::OnPointerClick(eventData);
}

void KorvaneUIScrollPanelButton::OnBeginDrag(Engine::UI::PointerEventData& eventData) {
    Send<Engine::UI::IBeginDragHandler>(ScrollObject(), [&](auto& h) { h.OnBeginDrag(eventData); });
    passingEvent_ = true;
}

void KorvaneUIScrollPanelButton::OnDrag(Engine::UI::PointerEventData& eventData) {
    if (passingEvent_) Send<Engine::UI::IDragHandler>(ScrollObject(), [&](auto& h) { h.OnDrag(eventData); });
}

void KorvaneUIScrollPanelButton::OnEndDrag(Engine::UI::PointerEventData& eventData) {
    Send<Engine::UI::IEndDragHandler>(ScrollObject(), [&](auto& h) { h.OnEndDrag(eventData); });
    passingEvent_ = false;
}

} // namespace KorvaneModules::KorvaneUI
