/*
 * Checks that the memories tab appears in the tab registry but that tapping its button only opens
 * a tooltip, leaving the current tab alone.
 */
#include "game/home_screen/MemoriesTab.h"

#include "core/fibers/FiberCtrl.h"
#include "game/main_flow/ConditionalTabClickWirer.h"
#include "game/main_flow/MainFlowTabButton.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/simple_tooltip/SimpleToolTip.h"

#include <gtest/gtest.h>

namespace MemoriesTabTest {

using namespace Client::MainFlow;
using namespace MainFlowTabs;

class OtherTab final : public BaseTabController {};

class MemoriesTabTest : public ::testing::Test {
protected:
    MemoriesTabTest() { Fibers::FiberCtrl::AttachTo(player); }
    ~MemoriesTabTest() override { Fibers::FiberCtrl::Detach(); }
    Engine::Player player;
};

TEST_F(MemoriesTabTest, ATapShowsTheTooltipAndNeverChangesTheTab) {
    auto registry = std::make_shared<MainFlowTabsRegistry>();
    MemoriesMainFlowTabSystemComposer composer(registry, std::make_shared<ConditionalTabClickWirer>());
    ASSERT_EQ(registry->IterateControllers().size(), 1u);
    EXPECT_EQ(composer.memoriesTabController->TabSortOrder(), 5);

    auto switcher = std::make_shared<MainFlowTabSwitcher>();
    auto other = std::make_shared<OtherTab>();
    // A known tab is current beforehand, so that an unwanted switch would show up as a different
    // pointer.
    switcher->SwitchToTab(other);
    auto button = composer.memoriesTabController->CreateTabButton();
    ASSERT_NE(button, nullptr);
    button->Init(switcher, composer.memoriesTabController);
    auto* tooltip =
        button->gameObject()->GetComponentInChildren<KorvaneModules::KorvaneUI::SimpleToolTip>(true);
    ASSERT_NE(tooltip, nullptr);
    // Fires the button's own click signal, so the wiring done by CreateTabButton and Init is what
    // gets exercised.
    button->gameObject()->GetComponentInChildren<Engine::UI::Button>(true)->onClick().Invoke();
    EXPECT_EQ(switcher->CurrentTab(), other);
    // One frame lets the tooltip leave its closed state; the check asks only that it is no longer
    // closed, not that it has fully opened.
    player.Step(0.02);
    EXPECT_NE(tooltip->State(), KorvaneModules::KorvaneUI::SimpleToolTip::AnimState::closed);
}

} // namespace MemoriesTabTest
