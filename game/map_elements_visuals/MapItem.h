#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

#include <cstdint>

namespace Client::MapElementsVisuals {

// One level on the level map: a frame and the level's number.
class MapItem : public Engine::ScriptBehaviour {
public:
    MapItem() = default;

    // Template settings.
    Engine::Ref<Engine::UI::Image> frame;
    Engine::Ref<Engine::UI::Text> levelText;

    // The level it shows; -1 until it is placed.
    std::int32_t CurrentIndex = -1;

    // Its own layout rectangle, looked up once.
    Engine::UI::RectTransform* Rect();

private:
    Engine::Ref<Engine::UI::RectTransform> rect_;
};

} // namespace Client::MapElementsVisuals
