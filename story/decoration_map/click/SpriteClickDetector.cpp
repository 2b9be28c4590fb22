#include "story/decoration_map/click/SpriteClickDetector.h"

#include "platform/engine/loop/Input.h"
#include "platform/engine/ui/EventSystem.h"

namespace KorvaneModules::Map {

void SpriteClickDetector::OnRelease() {
    if (Engine::Input::touchCount() == 1 && !IsOverUI() && OnClick) OnClick();
}

bool SpriteClickDetector::IsOverUI() {
    auto* events = Engine::UI::EventSystem::current();
    if (!events) return false;
    for (const auto& touch : Engine::Input::touches())
        if (events->IsPointerOverGameObject(touch.fingerId)) return true;
    return false;
}

} // namespace KorvaneModules::Map
