#pragma once

#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Selectable.h"

namespace KorvaneModules::KorvaneUI {

// A button inside a scroll view that does not swallow drags: a drag that starts on it scrolls
// the view around it, and a drag is never a click.
class KorvaneUIScrollPanelButton : public Engine::UI::Button,
                                   public Engine::UI::IBeginDragHandler,
                                   public Engine::UI::IDragHandler,
                                   public Engine::UI::IEndDragHandler {
public:
    KorvaneUIScrollPanelButton() = default;

    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::UI::PointerEventData& eventData) override;
    void OnDrag(Engine::UI::PointerEventData& eventData) override;
    void OnEndDrag(Engine::UI::PointerEventData& eventData) override;

private:
    Engine::GameObject* ScrollObject();

    Engine::Ref<Engine::GameObject> scrollObject_;
    bool searched_ = false;
    bool passingEvent_ = false;
};

} // namespace KorvaneModules::KorvaneUI
