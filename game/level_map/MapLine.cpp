/*
 * Looks up a line's RectTransform on first use and keeps it, and gives the map end an override
 * picture, passing a null sprite on unchanged.
 */
#include "game/level_map/MapLine.h"

#include "platform/engine/render/Sprite.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace Client::MainMap {

Engine::UI::RectTransform* MapLine::Rect() {
    if (rect_.get() == nullptr) rect_ = Engine::UI::RectTransform::Of(gameObject());
    return rect_.get();
}

void MapEnd::SetImage(std::shared_ptr<Engine::Sprite> sprite) {
    if (Engine::UI::Image* target = image.get()) target->SetOverrideSprite(std::move(sprite));
}

} // namespace Client::MainMap
