/*
 * Keeps a sorted list of tab controllers and tracks which one is showing. The registry holds the
 * controllers and merges their availability signals into its own; the switcher shows one, hides
 * the one before it and announces the change. Neither class refers to the other: a caller takes a
 * controller from the registry and hands it to the switcher.
 */
#pragma once

#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace MainFlowTabs {

class MainFlowTabButton;

// One tab as the registry and the switcher see it: something to order, show, hide and ask for
// permission to enter.
class ITabController {
public:
    virtual ~ITabController() = default;
    virtual Engine::Signal<>& AvailabilityChanged() = 0;
    virtual std::int32_t TabSortOrder() const = 0;
    virtual std::shared_ptr<MainFlowTabButton> CreateTabButton() = 0;
    virtual void ShowViewInstantly() = 0;
    virtual void HideViewInstantly() = 0;
    // Also asked on each press of the tab's button, where false makes the press do nothing.
    virtual bool CanCreateTabButton() = 0;
    virtual bool CanEnterTab() = 0;
    // Called in place of a switch when CanEnterTab() is false. The switcher remembers no pending
    // request, so entering later is up to the controller.
    virtual void EnterWhenPossible() = 0;
};

// Defaults for a tab that can be entered at any time, with sort order 0, no button and no view. A
// subclass that returns false from CanEnterTab() should override EnterWhenPossible() as well, or
// the request is silently dropped.
class BaseTabController : public ITabController {
public:
    Engine::Signal<>& AvailabilityChanged() override { return availabilityChanged_; }
    std::int32_t TabSortOrder() const override { return 0; }
    std::shared_ptr<MainFlowTabButton> CreateTabButton() override { return nullptr; }
    void ShowViewInstantly() override {}
    void HideViewInstantly() override {}
    bool CanCreateTabButton() override { return true; }
    bool CanEnterTab() override { return true; }
    void EnterWhenPossible() override {}

protected:
    // Reaches the registry's own listeners through the subscription made in AddTabHandler().
    void RaiseAvailabilityChanged() { availabilityChanged_.Raise(); }

private:
    Engine::Signal<> availabilityChanged_;
};

class IMainFlowTabsRegistry {
public:
    virtual ~IMainFlowTabsRegistry() = default;
    virtual Engine::Signal<>& AvailabilityChanged() = 0;
    virtual void AddTabHandler(std::shared_ptr<ITabController> tabController) = 0;
    virtual void RemoveTabHandler(const std::shared_ptr<ITabController>& tabController) = 0;
    virtual std::vector<std::shared_ptr<ITabController>> IterateControllers() = 0;
};

class MainFlowTabsRegistry : public IMainFlowTabsRegistry {
public:
    Engine::Signal<>& AvailabilityChanged() override { return availabilityChanged_; }
    void AddTabHandler(std::shared_ptr<ITabController> tabController) override;
    void RemoveTabHandler(const std::shared_ptr<ITabController>& tabController) override;
    std::vector<std::shared_ptr<ITabController>> IterateControllers() override;

private:
    // Pairs a controller with its subscription, so that erasing the entry lets go of both
    // together.
    struct Entry {
        std::shared_ptr<ITabController> controller;
        Engine::Subscription availability;
    };
    void Sort();

    // In ascending TabSortOrder() as read at the last add or remove; a changed order alone moves
    // nothing.
    std::vector<Entry> tabsControllers_;
    Engine::Signal<> availabilityChanged_;
};

class IMainFlowTabSwitcher {
public:
    virtual ~IMainFlowTabSwitcher() = default;
    virtual Engine::Signal<std::shared_ptr<ITabController>>& OnTabSwitched() = 0;
    virtual void HideCurrentTabInstantly() = 0;
    virtual void ShowCurrentTabInstantly() = 0;
    // Switches without asking CanEnterTab(); RequestTab() is the way in that checks it. Switching
    // to the current tab does nothing and raises no signal.
    virtual void SwitchToTab(std::shared_ptr<ITabController> newTab) = 0;
    virtual void RequestTab(std::shared_ptr<ITabController> tab) = 0;
    virtual void SwitchToPreviousTab() = 0;
    virtual std::shared_ptr<ITabController> CurrentTab() const = 0;
    virtual std::shared_ptr<ITabController> PreviousTab() const = 0;
};

class MainFlowTabSwitcher : public IMainFlowTabSwitcher {
public:
    Engine::Signal<std::shared_ptr<ITabController>>& OnTabSwitched() override { return onTabSwitched_; }
    void HideCurrentTabInstantly() override;
    void ShowCurrentTabInstantly() override;
    void SwitchToTab(std::shared_ptr<ITabController> newTab) override;
    void RequestTab(std::shared_ptr<ITabController> tab) override;
    void SwitchToPreviousTab() override;
    std::shared_ptr<ITabController> CurrentTab() const override { return currentTab_; }
    std::shared_ptr<ITabController> PreviousTab() const override { return previousTab_; }

private:
    // Null until the first switch.
    std::shared_ptr<ITabController> currentTab_;
    // Still null after the first switch, as no tab was showing before it.
    std::shared_ptr<ITabController> previousTab_;
    Engine::Signal<std::shared_ptr<ITabController>> onTabSwitched_;
};

} // namespace MainFlowTabs
