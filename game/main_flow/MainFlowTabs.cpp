#include "game/main_flow/MainFlowTabs.h"

#include <algorithm>

namespace MainFlowTabs {

void MainFlowTabsRegistry::Sort() {
    std::stable_sort(tabsControllers.begin(), tabsControllers.end(),
                     [](const Entry& a, const Entry& b) { return a.controller->TabSortOrder() < b.controller->TabSortOrder(); });
}

void MainFlowTabsRegistry::AddTabHandler(std::shared_ptr<ITabController> tabController) {
    Entry entry{tabController, tabController->AvailabilityChanged().Subscribe([this] { availabilityChanged.Raise(); })};
    tabsControllers.push_back(std::move(entry));
    Sort();
}

void MainFlowTabsRegistry::RemoveTabHandler(const std::shared_ptr<ITabController>& tabController) {
    auto it = std::find_if(tabsControllers.begin(), tabsControllers.end(),
                           [&](const Entry& e) { return e.controller == tabController; });
    if (it != tabsControllers.end()) tabsControllers.erase(it);
    Sort();
}

std::vector<std::shared_ptr<ITabController>> MainFlowTabsRegistry::IterateControllers() {
    std::vector<std::shared_ptr<ITabController>> controllers;
    for (const Entry& e : tabsControllers) controllers.push_back(e.controller);
    return controllers;
}

void MainFlowTabSwitcher::HideCurrentTabInstantly() {
    if (currentTab) currentTab->HideViewInstantly();
}

void MainFlowTabSwitcher::ShowCurrentTabInstantly() {
    if (currentTab) currentTab->ShowViewInstantly();
}

void MainFlowTabSwitcher::SwitchToTab(std::shared_ptr<ITabController> newTab) {
    if (newTab == currentTab) return;
    previousTab = currentTab;
    if (currentTab) currentTab->HideViewInstantly();
    currentTab = newTab;
    newTab->ShowViewInstantly();
    if (onTabSwitched.Count() > 0) onTabSwitched.Raise(newTab);
}

void MainFlowTabSwitcher::RequestTab(std::shared_ptr<ITabController> tab) {
    if (tab->CanEnterTab()) SwitchToTab(std::move(tab));
    else tab->EnterWhenPossible();
}

void MainFlowTabSwitcher::SwitchToPreviousTab() {
    if (previousTab && previousTab != currentTab) SwitchToTab(previousTab);
}

} // namespace MainFlowTabs
