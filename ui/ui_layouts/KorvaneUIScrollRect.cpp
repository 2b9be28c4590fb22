/*
 * Locks each drag to one axis and shares horizontal drags with an override found on the object or
 * its ancestors. OnBeginDrag resets the choice, the first OnDrag makes it, and later ones keep to
 * it until the next drag begins. The unused axis is pinned in the event before the base class
 * handles it. The override hears of start, updates and end just when the drag is horizontal.
 */
#include "ui/ui_layouts/KorvaneUIScrollRect.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/RectTransform.h"

#include <cmath>

namespace Code::Modules::Client::UILayouts {

void KorvaneUIScrollRect::SetScrollPosition(Engine::Vector2 position) {
    // Without a content object the call does nothing.
    if (Engine::UI::RectTransform* moved = content()) moved->SetAnchoredPosition(position);
}

// Searches from this object upwards, so the nearest override wins; null means that no object up to
// the root has one.
IHorizontalScrollOverride* KorvaneUIScrollRect::FindOverride() const {
    for (const Engine::Transform* t = transform(); t != nullptr; t = t->parent())
        if (auto* found = t->gameObject()->GetComponent<IHorizontalScrollOverride>()) return found;
    return nullptr;
}

void KorvaneUIScrollRect::LayoutComplete() {
    onLayoutComplete_.Raise();
    overrideHorizontalScroll_ = FindOverride();
}

void KorvaneUIScrollRect::OnBeginDrag(Engine::UI::PointerEventData& eventData) {
    ScrollRect::OnBeginDrag(eventData);
    // The base class has seen the event by now, whichever button it was. The lock's state is
    // renewed just for a left-button drag on an active, enabled view.
    if (eventData.button != Engine::UI::PointerEventData::InputButton::Left || !isActiveAndEnabled()) return;
    overrideHorizontalScroll_ = FindOverride();
    primaryDirection_ = PrimaryDirection::Undecided;
    startDragPosition_ = eventData.position;
}

void KorvaneUIScrollRect::OnDrag(Engine::UI::PointerEventData& eventData) {
    // Decided once per drag from the first movement: a delta of (5, -3) gives 5 > 3, so
    // horizontal, and y is held from then on even if the pointer later moves mostly vertically.
    if (primaryDirection_ == PrimaryDirection::Undecided) {
        // An exactly diagonal movement counts as vertical.
        primaryDirection_ = std::abs(eventData.delta.x) > std::abs(eventData.delta.y)
                                ? PrimaryDirection::Horizontal
                                : PrimaryDirection::Vertical;
        if (primaryDirection_ == PrimaryDirection::Horizontal && overrideHorizontalScroll_ != nullptr) {
            overrideHorizontalScroll_->OnDragStart();
            // The override may name no scroll view; it still gets its own notifications. The
            // taker's begin comes here, late, because the axis was unknown in OnBeginDrag.
            if (Engine::UI::ScrollRect* taker = overrideHorizontalScroll_->ScrollRect())
                taker->OnBeginDrag(eventData);
        }
    }
    // The pinned coordinate is written into the shared event, so later receivers see it too; this
    // engine's views move by the event's delta, so its pinned part goes as well.
    if (primaryDirection_ == PrimaryDirection::Vertical) {
        eventData.position.x = startDragPosition_.x;
        eventData.delta.x = 0.0f;
    } else {
        eventData.position.y = startDragPosition_.y;
        eventData.delta.y = 0.0f;
        if (overrideHorizontalScroll_ != nullptr) {
            overrideHorizontalScroll_->OnDragUpdated();
            if (Engine::UI::ScrollRect* taker = overrideHorizontalScroll_->ScrollRect())
                taker->OnDrag(eventData);
        }
    }
    // Runs for both axes, after pinning, so this view sees movement along the chosen axis alone.
    ScrollRect::OnDrag(eventData);
}

void KorvaneUIScrollRect::OnEndDrag(Engine::UI::PointerEventData& eventData) {
    // A drag that ended undecided or vertical never started the override, so it is not told of an
    // end either.
    if (primaryDirection_ == PrimaryDirection::Horizontal && overrideHorizontalScroll_ != nullptr) {
        overrideHorizontalScroll_->OnDragEnd();
        if (Engine::UI::ScrollRect* taker = overrideHorizontalScroll_->ScrollRect())
            taker->OnEndDrag(eventData);
    }
    ScrollRect::OnEndDrag(eventData);
}

} // namespace Code::Modules::Client::UILayouts
