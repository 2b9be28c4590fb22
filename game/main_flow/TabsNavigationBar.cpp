/*
 * Keeps the tab buttons of each navigation bar in step with the tab registry. The handler gives a
 * bar the registry and switcher when it is initialised, which triggers its first refresh, and
 * refreshes the bars it tracks after each availability change. A refresh creates missing buttons,
 * shows or hides existing ones, restores the registry's order and, last of all, leaves a current
 * tab that is no longer available.
 */
#include "game/main_flow/TabsNavigationBar.h"

#include "base/logging/Log.h"
#include "game/main_flow/LogCategory.h"
#include "game/main_flow/MainFlowTabButton.h"
#include "game/main_flow/MainFlowTabs.h"
#include "game/main_flow/TabsNavigationBarHandler.h"

#include <algorithm>

namespace MainFlowTabs {

void TabsNavigationBar::Init(std::shared_ptr<IMainFlowTabsRegistry> tabsRegistry,
                             std::shared_ptr<IMainFlowTabSwitcher> tabSwitcher) {
    registry_ = std::move(tabsRegistry);
    switcher_ = std::move(tabSwitcher);
    Refresh();
}

MainFlowTabButton* TabsNavigationBar::FindButton(const std::shared_ptr<ITabController>& controller) const {
    for (const auto& [tab, button] : buttons_) {
        if (tab == controller) return button.get();
    }
    return nullptr;
}

// Adds an entry only on success. After a failure the tab has no entry, so the next refresh in
// which it is available tries again.
void TabsNavigationBar::CreateButton(const std::shared_ptr<ITabController>& controller) {
    std::shared_ptr<MainFlowTabButton> button = controller->CreateTabButton();
    if (!button) {
        KorvaneModules::KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), [] {
            return std::string("A tab that can create its button created none");
        });
        return;
    }
    button->Init(switcher_, controller);
    if (button->transform() != nullptr) {
        button->transform()->SetParent(tabsContainer.get(), false);
        button->transform()->SetAsLastSibling();
    }
    buttons_.emplace_back(controller, Engine::Ref<MainFlowTabButton>(button.get()));
}

void TabsNavigationBar::Refresh() {
    // Nothing can be built before Init has supplied both objects.
    if (!registry_ || !switcher_) return;
    // A button destroyed from outside is made again when its tab is available.
    std::erase_if(buttons_, [](const auto& entry) { return !entry.second; });
    const auto controllers = registry_->IterateControllers();
    for (const auto& controller : controllers) {
        const bool available = controller->CanCreateTabButton();
        MainFlowTabButton* button = FindButton(controller);
        if (button == nullptr) {
            if (!available) continue;
            CreateButton(controller);
            // Looked up again because CreateButton reports failure only by adding no entry.
            button = FindButton(controller);
            if (button == nullptr) continue;
        }
        if (button->gameObject() != nullptr) button->gameObject()->SetActive(available);
    }
    // Every bar lists its tabs in the registry's order, however late a tab became available: the
    // shop's bar and the home screen's read alike.
    std::vector<std::pair<std::shared_ptr<ITabController>, Engine::Ref<MainFlowTabButton>>> ordered;
    for (const auto& controller : controllers) {
        auto it = std::find_if(buttons_.begin(), buttons_.end(),
                               [&controller](const auto& entry) { return entry.first == controller; });
        if (it == buttons_.end()) continue;
        // Moving each button to the end in turn leaves them in registry order. With tabs A, B, C
        // and buttons made in the order A, C, B, the moves give C B A, then C A B, then A B C.
        if (auto* button = it->second.get(); button != nullptr && button->transform() != nullptr)
            button->transform()->SetAsLastSibling();
        ordered.push_back(*it);
    }
    // Buttons whose tab the registry did not list this time are kept behind the ordered ones, so
    // that the tab finds its button again if it returns.
    for (const auto& entry : buttons_)
        if (std::find(ordered.begin(), ordered.end(), entry) == ordered.end()) ordered.push_back(entry);
    buttons_ = std::move(ordered);

    const auto current = switcher_->CurrentTab();
    // A tab counts as available while it can create its button, the same test that shows or hides
    // the button above.
    if (!current || current->CanCreateTabButton()) return;
    auto replacement =
        std::find_if(controllers.begin(), controllers.end(), [](const std::shared_ptr<ITabController>& c) {
            return c->CanCreateTabButton() && c->CanEnterTab();
        });
    // The first tab in registry order that is available and can be entered takes over; if there is
    // none, the current tab stays. Switching comes after buttons_ is complete, so code that the
    // switch reaches sees the finished list.
    if (replacement != controllers.end()) switcher_->SwitchToTab(*replacement);
}

TabsNavigationBarHandler::TabsNavigationBarHandler(std::shared_ptr<IMainFlowTabsRegistry> registry,
                                                   std::shared_ptr<IMainFlowTabSwitcher> switcher)
    : ComponentLifecycleHandler(InitializationTiming::EnableDisable), registry_(std::move(registry)),
      switcher_(std::move(switcher)) {
    // Reads the member, since the constructor parameter has been moved from and is empty by now.
    availabilityChanged_ = this->registry_->AvailabilityChanged().Subscribe([this] { RefreshActiveBars(); });
}

void TabsNavigationBarHandler::InitializeComponent(TabsNavigationBar* component) {
    // Tracked before Init, because Init refreshes and may switch tabs; an availability change
    // raised during that already reaches this bar.
    activeInstances_.emplace_back(component);
    component->Init(registry_, switcher_);
}

void TabsNavigationBarHandler::TeardownComponent(TabsNavigationBar* component) {
    // Also drops references to bars that have been destroyed in the meantime.
    std::erase_if(activeInstances_, [component](const Engine::Ref<TabsNavigationBar>& bar) {
        return !bar || bar.get() == component;
    });
}

void TabsNavigationBarHandler::RefreshActiveBars() {
    // A refresh may switch tabs, and a tab's view may enable or disable bars.
    const auto bars = activeInstances_;
    for (const auto& bar : bars) {
        // The copy can hold a bar that an earlier refresh in this loop destroyed; its reference is
        // empty and it is skipped.
        if (auto* live = bar.get()) live->Refresh();
    }
}

} // namespace MainFlowTabs
