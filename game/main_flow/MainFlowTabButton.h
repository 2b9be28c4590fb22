#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Image.h"

#include <memory>
#include <vector>

namespace MainFlowTabs {

class ITabController;
class IMainFlowTabSwitcher;

// The button of one tab in the navigation bar: toggles between its selected and deselected look
// as the switcher changes tabs.
class MainFlowTabButton : public Engine::ScriptBehaviour {
public:
    MainFlowTabButton() = default;

    // Set up by the button's template.
    Engine::Ref<Engine::GameObject> selectedRoot;
    Engine::Ref<Engine::GameObject> deselectedRoot;
    Engine::Ref<Engine::UI::Image> selectedIcon;
    Engine::Ref<Engine::UI::Image> deselectedIcon;
    Engine::Ref<Engine::GameObject> title;

    void Init(std::shared_ptr<IMainFlowTabSwitcher> tabSwitcher,
              std::shared_ptr<ITabController> tabController);
    void OnButtonPressed();
    void SetSelected(bool isSelected);

    const std::shared_ptr<ITabController>& TabController() const { return tabController_; }
    // Keeps a click listener wired to this button for as long as the button lives.
    void KeepClickSubscription(Engine::Subscription subscription) {
        clickSubscriptions_.push_back(std::move(subscription));
    }

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<ITabController> tabController_;
    std::shared_ptr<IMainFlowTabSwitcher> tabSwitcher_;
    Engine::Subscription tabSwitched_;
    std::vector<Engine::Subscription> clickSubscriptions_;
};

} // namespace MainFlowTabs
