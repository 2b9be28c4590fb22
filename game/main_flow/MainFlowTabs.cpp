/*
 * Implements the ordered list of tabs and the switching between them. The registry re-sorts on
 * each add or remove and passes on its controllers' availability changes; the switcher hides the
 * old tab, shows the new one, then tells its listeners.
 */
#include "game/main_flow/MainFlowTabs.h"

#include <algorithm>

namespace MainFlowTabs {

// Stable, so tabs of equal order keep the order they were added in: orders 2, 0, 0 for A, B, C
// give B, C, A.
void MainFlowTabsRegistry::Sort() {
    std::stable_sort(tabsControllers_.begin(), tabsControllers_.end(), [](const Entry& a, const Entry& b) {
        return a.controller->TabSortOrder() < b.controller->TabSortOrder();
    });
}

void MainFlowTabsRegistry::AddTabHandler(std::shared_ptr<ITabController> tabController) {
    Entry entry{tabController,
                tabController->AvailabilityChanged().Subscribe([this] { availabilityChanged_.Raise(); })};
    tabsControllers_.push_back(std::move(entry));
    Sort();
}

// Takes out the first match only; an unknown controller changes nothing.
void MainFlowTabsRegistry::RemoveTabHandler(const std::shared_ptr<ITabController>& tabController) {
    auto it = std::find_if(tabsControllers_.begin(), tabsControllers_.end(),
                           [&](const Entry& e) { return e.controller == tabController; });
    if (it != tabsControllers_.end()) tabsControllers_.erase(it);
    Sort();
}

// Returns a copy, so a caller can add or remove tabs while walking it.
std::vector<std::shared_ptr<ITabController>> MainFlowTabsRegistry::IterateControllers() {
    std::vector<std::shared_ptr<ITabController>> controllers;
    for (const Entry& e : tabsControllers_)
        controllers.push_back(e.controller);
    return controllers;
}

void MainFlowTabSwitcher::HideCurrentTabInstantly() {
    if (currentTab_) currentTab_->HideViewInstantly();
}

void MainFlowTabSwitcher::ShowCurrentTabInstantly() {
    if (currentTab_) currentTab_->ShowViewInstantly();
}

void MainFlowTabSwitcher::SwitchToTab(std::shared_ptr<ITabController> newTab) {
    if (newTab == currentTab_) return;
    previousTab_ = currentTab_;
    if (currentTab_) currentTab_->HideViewInstantly();
    // Set before the signal is raised, so listeners that read CurrentTab() already see the new
    // tab.
    currentTab_ = newTab;
    newTab->ShowViewInstantly();
    if (onTabSwitched_.Count() > 0) onTabSwitched_.Raise(newTab);
}

void MainFlowTabSwitcher::RequestTab(std::shared_ptr<ITabController> tab) {
    if (tab->CanEnterTab())
        SwitchToTab(std::move(tab));
    else
        tab->EnterWhenPossible();
}

// Calling this twice returns to the start: from B with A as previous it shows A and makes B the
// previous tab.
void MainFlowTabSwitcher::SwitchToPreviousTab() {
    if (previousTab_ && previousTab_ != currentTab_) SwitchToTab(previousTab_);
}

} // namespace MainFlowTabs
