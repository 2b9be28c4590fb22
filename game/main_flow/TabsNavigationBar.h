#pragma once

#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Transform.h"

#include <memory>
#include <utility>
#include <vector>

namespace MainFlowTabs {

class ITabController;
class IMainFlowTabsRegistry;
class IMainFlowTabSwitcher;
class MainFlowTabButton;

// The bar of tab buttons on the main screen: one button per available tab, created the first
// time the tab is available and only hidden or shown afterwards.
class TabsNavigationBar : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    TabsNavigationBar() = default;

    // Set up by the screen's template: the parent of the buttons.
    Engine::Ref<Engine::Transform> tabsContainer;

    void Init(std::shared_ptr<IMainFlowTabsRegistry> tabsRegistry,
              std::shared_ptr<IMainFlowTabSwitcher> tabSwitcher);
    void Refresh();

    // The buttons in the registry's order (as they stand in the bar).
    std::vector<std::pair<std::shared_ptr<ITabController>, Engine::Ref<MainFlowTabButton>>> Buttons() const {
        return buttons_;
    }

private:
    MainFlowTabButton* FindButton(const std::shared_ptr<ITabController>& controller) const;
    void CreateButton(const std::shared_ptr<ITabController>& controller);

    std::vector<std::pair<std::shared_ptr<ITabController>, Engine::Ref<MainFlowTabButton>>> buttons_;
    std::shared_ptr<IMainFlowTabsRegistry> registry_;
    std::shared_ptr<IMainFlowTabSwitcher> switcher_;
};

} // namespace MainFlowTabs
