#pragma once

#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "game/main_flow/TabsNavigationBar.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <vector>

namespace MainFlowTabs {

// Hands every enabled navigation bar the registry and switcher, and refreshes the enabled bars
// whenever a tab's availability changes.
class TabsNavigationBarHandler
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<TabsNavigationBar> {
public:
    TabsNavigationBarHandler(std::shared_ptr<IMainFlowTabsRegistry> registry,
                             std::shared_ptr<IMainFlowTabSwitcher> switcher);

    void InitializeComponent(TabsNavigationBar* component) override;
    void TeardownComponent(TabsNavigationBar* component) override;

    std::size_t ActiveInstanceCount() const { return activeInstances_.size(); }

private:
    void RefreshActiveBars();

    std::shared_ptr<IMainFlowTabsRegistry> registry_;
    std::shared_ptr<IMainFlowTabSwitcher> switcher_;
    std::vector<Engine::Ref<TabsNavigationBar>> activeInstances_;
    Engine::Subscription availabilityChanged_;
};

} // namespace MainFlowTabs
