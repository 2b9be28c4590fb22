/*
 * Declares the memories tab: the assets that create its button, the controller the tab bar talks
 * to and the composer that joins them. The controller inherits its default tab behaviour from
 * BaseTabController and overrides just the sort order and the button's creation.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "game/main_flow/MainFlowTabs.h"

#include <memory>

namespace MainFlowTabs {
class IConditionalTabClickWirer;
class MainFlowTabButton;
} // namespace MainFlowTabs

namespace Client::MainFlow {

// Both the registration and the instantiation use this key, so they cannot drift apart.
inline constexpr const char* MemoriesTabButtonPath = "MemoriesTabButton";

class IMemoriesAssets {
public:
    virtual ~IMemoriesAssets() = default;
    virtual std::shared_ptr<MainFlowTabs::MainFlowTabButton> CreateMemoriesTabButton() = 0;
    // The button arrives in the result holder, which is empty until the routine has finished.
    virtual Fibers::Routine CreateMemoriesTabButtonAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<MainFlowTabs::MainFlowTabButton>>>
            result) = 0;
};

class MemoriesAssets final : public IMemoriesAssets {
public:
    std::shared_ptr<MainFlowTabs::MainFlowTabButton> CreateMemoriesTabButton() override;
    Fibers::Routine CreateMemoriesTabButtonAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<MainFlowTabs::MainFlowTabButton>>> result)
        override;
};

// A tab not yet open to the player: its button shows a tooltip instead of switching tabs.
class MemoriesTabController final : public MainFlowTabs::BaseTabController {
public:
    // Both pointers are used unchecked when the button is created, so neither may be null.
    MemoriesTabController(std::shared_ptr<IMemoriesAssets> assets,
                          std::shared_ptr<MainFlowTabs::IConditionalTabClickWirer> conditionalTabClickWirer)
        : assets_(std::move(assets)), conditionalTabClickWirer_(std::move(conditionalTabClickWirer)) {}
    // Higher than the home tab's 3, which puts this tab after it in ascending order.
    std::int32_t TabSortOrder() const override { return 5; }
    std::shared_ptr<MainFlowTabs::MainFlowTabButton> CreateTabButton() override;

private:
    std::shared_ptr<IMemoriesAssets> assets_;
    std::shared_ptr<MainFlowTabs::IConditionalTabClickWirer> conditionalTabClickWirer_;
};

class MemoriesMainFlowTabSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // Construction alone adds the tab to the registry; there is no separate start call.
    MemoriesMainFlowTabSystemComposer(
        std::shared_ptr<MainFlowTabs::IMainFlowTabsRegistry> tabsRegistry,
        std::shared_ptr<MainFlowTabs::IConditionalTabClickWirer> conditionalTabClickWirer);
    // Held as the general interface, so users of the composer do not depend on the concrete
    // controller.
    std::shared_ptr<MainFlowTabs::ITabController> memoriesTabController;
};

// The placeholder template, unless a template of its path exists already.
void RegisterMemoriesTabButtonTemplate();
void RegisterMemoriesTabTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::MainFlow
