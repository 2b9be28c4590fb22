/*
 * Creates the shared parts of the tab framework and describes its types to the reflection
 * registry. A single switcher and a single tab registry are made and passed to the navigation bar
 * handler, so the bars it serves work on the same tabs and the same current tab. The parts stay
 * reachable through the system's public fields, which the reflection description exposes by name.
 */
#include "game/main_flow/MainFlowTabsSystem.h"

#include "base/reflection/TypeRegistry.h"
#include "game/main_flow/ConditionalTabClickWirer.h"
#include "game/main_flow/MainFlowTabs.h"
#include "game/main_flow/TabsNavigationBarHandler.h"

namespace MainFlowTabs {

// Fields are initialised in the order the header declares them, not in the order of this list. The
// handler subscribes to the registry inside its own constructor, so the registry and the switcher
// must stay declared above it.
MainFlowTabsSystem::MainFlowTabsSystem()
    : tabSwitcher(std::make_shared<MainFlowTabSwitcher>()),
      tabsRegistry(std::make_shared<MainFlowTabsRegistry>()),
      conditionalTabClickWirer(std::make_shared<ConditionalTabClickWirer>()),
      tabsNavigationBarHandler(std::make_shared<TabsNavigationBarHandler>(tabsRegistry, tabSwitcher)) {}

MainFlowTabsSystem::~MainFlowTabsSystem() = default;

void RegisterMainFlowTabsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto tabs = registry.Assembly("com.zarozudidado.mainflowtabs");
    tabs.Interface<ITabController>("MainFlowTabs.ITabController");
    tabs.Class<BaseTabController>("MainFlowTabs.BaseTabController").Implements<ITabController>();
    tabs.Interface<IMainFlowTabsRegistry>("MainFlowTabs.IMainFlowTabsRegistry");
    tabs.Class<MainFlowTabsRegistry>("MainFlowTabs.MainFlowTabsRegistry").Implements<IMainFlowTabsRegistry>();
    tabs.Interface<IMainFlowTabSwitcher>("MainFlowTabs.IMainFlowTabSwitcher");
    tabs.Class<MainFlowTabSwitcher>("MainFlowTabs.MainFlowTabSwitcher").Implements<IMainFlowTabSwitcher>();
    tabs.Interface<IConditionalTabClickWirer>("MainFlowTabs.IConditionalTabClickWirer");
    tabs.Class<ConditionalTabClickWirer>("MainFlowTabs.ConditionalTabClickWirer")
        .Implements<IConditionalTabClickWirer>();
    tabs.Class<TabsNavigationBarHandler>("MainFlowTabs.TabsNavigationBarHandler");
    // The field names are plain strings that the compiler cannot check against the members, so a
    // renamed or added field has to be updated here by hand.
    tabs.Class<MainFlowTabsSystem>("MainFlowTabs.MainFlowTabsSystem")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("tabSwitcher", &MainFlowTabsSystem::tabSwitcher)
        .Field("tabsRegistry", &MainFlowTabsSystem::tabsRegistry)
        .Field("conditionalTabClickWirer", &MainFlowTabsSystem::conditionalTabClickWirer)
        .Field("tabsNavigationBarHandler", &MainFlowTabsSystem::tabsNavigationBarHandler);
}

} // namespace MainFlowTabs
