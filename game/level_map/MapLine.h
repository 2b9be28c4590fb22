#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

#include <cstdint>
#include <memory>

namespace Engine {
class Sprite;
}

namespace Client::MainMap {

// The path between two neighbouring levels, and below the lowest one.
class MapLine : public Engine::ScriptBehaviour {
public:
    MapLine() = default;

    Engine::Ref<Engine::UI::Image> line;
    // The level it leads up from; -1 while the line is not in use.
    std::int32_t CurrentIndex = -1;

    Engine::UI::RectTransform* Rect();

private:
    Engine::Ref<Engine::UI::RectTransform> rect_;
};

// The picture above the topmost level.
class MapEnd : public Engine::ScriptBehaviour {
public:
    MapEnd() = default;

    Engine::Ref<Engine::UI::Image> image;

    // Shown instead of the image's own picture, when there is an image.
    void SetImage(std::shared_ptr<Engine::Sprite> sprite);
};

} // namespace Client::MainMap
