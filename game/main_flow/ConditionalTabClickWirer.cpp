/*
 * Connects a tab button's click to either entering the tab or showing its tooltip. The clickable
 * and the tooltip are looked up once, while wiring; availability is asked again at each click.
 */
#include "game/main_flow/ConditionalTabClickWirer.h"

#include "game/main_flow/MainFlowTabButton.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/simple_tooltip/ISimpleToolTip.h"

namespace MainFlowTabs {

void ConditionalTabClickWirer::Wire(MainFlowTabButton* button, std::function<bool()> isAvailable) {
    if (button == nullptr || button->gameObject() == nullptr) return;
    Engine::GameObject* root = button->gameObject();
    auto* clickable = root->GetComponentInChildren<Engine::UI::Button>(true);
    if (clickable == nullptr) return;
    // May be empty when the button has no tooltip: the cast in the handler then gives null and a
    // click on an unavailable tab does nothing.
    Engine::Ref<Engine::Component> toolTip(
        dynamic_cast<Engine::Component*>(root->GetComponentInChildren<ISimpleToolTip>(true)));
    // The subscription lives with the tab button, which the handler's raw pointer relies on.
    button->KeepClickSubscription(
        clickable->onClick().AddListener([button, toolTip, isAvailable = std::move(isAvailable)] {
            if (isAvailable()) {
                button->OnButtonPressed();
            } else if (auto* tip = dynamic_cast<ISimpleToolTip*>(toolTip.get())) {
                tip->Show();
            }
        }));
}

} // namespace MainFlowTabs
