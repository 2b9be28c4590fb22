/*
 * Declares the object that holds the parts of the tab framework and the function that describes
 * them for reflection. The parts are only forward declared, so code that calls into one must
 * include that part's own header as well.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"

#include <memory>

namespace MainFlowTabs {

class IMainFlowTabSwitcher;
class IMainFlowTabsRegistry;
class IConditionalTabClickWirer;
class TabsNavigationBarHandler;

// The tab framework of the main screen, composed once for the run.
class MainFlowTabsSystem : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    MainFlowTabsSystem();
    ~MainFlowTabsSystem() override;

    std::shared_ptr<IMainFlowTabSwitcher> tabSwitcher;
    std::shared_ptr<IMainFlowTabsRegistry> tabsRegistry;
    std::shared_ptr<IConditionalTabClickWirer> conditionalTabClickWirer;
    std::shared_ptr<TabsNavigationBarHandler> tabsNavigationBarHandler;
};

void RegisterMainFlowTabsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace MainFlowTabs
