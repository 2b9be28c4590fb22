/*
 * Finds the item's layout rectangle on first use and keeps it; while none is found, each call
 * looks again.
 */
#include "game/map_elements_visuals/MapItem.h"

#include "platform/engine/ui/RectTransform.h"

namespace Client::MapElementsVisuals {

Engine::UI::RectTransform* MapItem::Rect() {
    if (rect_.get() == nullptr) rect_ = Engine::UI::RectTransform::Of(gameObject());
    return rect_.get();
}

} // namespace Client::MapElementsVisuals
