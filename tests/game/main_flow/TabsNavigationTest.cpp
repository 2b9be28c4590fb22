/*
 * Runs the tab framework with real buttons, a navigation bar and tapped input. Tabs are added to
 * the system's registry, the handler fills an enabled bar with their buttons, and a tab's
 * availability signal makes it refresh them. The click tests leave the bar out: they wire one
 * button straight to the switcher and tap the screen. The last test checks that the container
 * hands out the same objects as the system does.
 */
#include "base/reflection/TypeRegistry.h"
#include "core/di/DIContainer.h"
#include "game/main_flow/ConditionalTabClickWirer.h"
#include "game/main_flow/MainFlowTabButton.h"
#include "game/main_flow/MainFlowTabs.h"
#include "game/main_flow/MainFlowTabsSystem.h"
#include "game/main_flow/TabsNavigationBarHandler.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/loop/Screen.h"
#include "platform/engine/player/Player.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "ui/simple_tooltip/ISimpleToolTip.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace TabsNavigationTest {

using namespace MainFlowTabs;
using Engine::GameObject;

class ToolTip final : public Engine::ScriptBehaviour, public ISimpleToolTip {
public:
    void Show() override { ++shown; }
    int shown = 0;
};

// A tab whose button is a small UI tree: a clickable child, optionally a tooltip child, and the
// selected / deselected looks.
class Tab : public BaseTabController {
public:
    Tab(std::string name, int order) : name(std::move(name)), order(order) {}
    std::int32_t TabSortOrder() const override { return order; }
    bool CanCreateTabButton() override { return available; }
    bool CanEnterTab() override { return enterable; }
    void ShowViewInstantly() override { ++shows; }
    void EnterWhenPossible() override { ++laterRequests; }
    // Builds a new tree on each call and counts it in created, which lets a test tell a reused
    // button from a remade one. The icon and the tooltip choice are read here, so they have to be
    // set beforehand.
    std::shared_ptr<MainFlowTabButton> CreateTabButton() override {
        GameObject* root = GameObject::Create(name);
        Engine::UI::RectTransform::Of(root)->SetSizeDelta({100, 100});
        auto* button = root->AddComponent<MainFlowTabButton>();
        button->selectedRoot = GameObject::Create("selected", root->transform());
        button->deselectedRoot = GameObject::Create("deselected", root->transform());
        button->title = GameObject::Create("title", root->transform());
        button->selectedIcon =
            GameObject::Create("selectedIcon", root->transform())->AddComponent<Engine::UI::Image>();
        button->deselectedIcon =
            GameObject::Create("deselectedIcon", root->transform())->AddComponent<Engine::UI::Image>();
        button->selectedIcon->SetSprite(icon);
        // The template is authored with the deselected look.
        button->SetSelected(false);
        GameObject* click = GameObject::Create("click", root->transform());
        Engine::UI::RectTransform::Of(click)->SetSizeDelta({100, 100});
        click->AddComponent<Engine::UI::Image>();
        click->AddComponent<Engine::UI::Button>();
        if (withToolTip) {
            GameObject* tip = GameObject::Create("tip", root->transform());
            // The tooltip sits on an inactive child, as a hidden tip would, yet the tap test
            // expects it to be found and shown.
            tip->SetActive(false);
            toolTip = tip->AddComponent<ToolTip>();
        }
        ++created;
        // Shares ownership of the root object while pointing at the button component. A separate
        // shared_ptr made from the bare component pointer would be a second owner and delete it on
        // its own.
        return std::shared_ptr<MainFlowTabButton>(root->weak_from_this().lock(), button);
    }
    void Change() { RaiseAvailabilityChanged(); }

    std::string name;
    int order;
    bool available = true;
    bool enterable = true;
    bool withToolTip = false;
    int shows = 0, laterRequests = 0, created = 0;
    ToolTip* toolTip = nullptr;
    std::shared_ptr<Engine::Sprite> icon;
};

class TabsNavigationTest : public testing::Test {
protected:
    // Tap aims at the centre of this 400 by 800 screen, so the two have to change together.
    void SetUp() override { Engine::Screen::SetResolution(400, 800); }

    // A bar that the handler picks up when it is enabled.
    TabsNavigationBar* MakeBar(GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create("bar", parent ? parent->transform() : nullptr);
        // Inactive while it is put together: the handler picks the bar up on enabling, and by then
        // tabsContainer has to be set.
        go->SetActive(false);
        auto* bar = go->AddComponent<TabsNavigationBar>();
        bar->tabsContainer = GameObject::Create("container", go->transform())->transform();
        go->SetActive(true);
        return bar;
    }
    // Lists the container's children in their order in the tree and marks inactive ones, so one
    // comparison covers order and visibility. A tab that has had no button made is absent, not
    // "(hidden)".
    static std::vector<std::string> ButtonNames(const TabsNavigationBar& bar) {
        std::vector<std::string> names;
        for (int i = 0; i < bar.tabsContainer->childCount(); ++i) {
            GameObject* child = bar.tabsContainer->GetChild(i)->gameObject();
            names.push_back(child->name() + (child->activeSelf() ? "" : "(hidden)"));
        }
        return names;
    }

    // Declared before the system, so it is still alive while the system is destroyed.
    Engine::Player player;
    MainFlowTabsSystem system;
    std::shared_ptr<Tab> shop = std::make_shared<Tab>("shop", 1), home = std::make_shared<Tab>("home", 3),
                         teams = std::make_shared<Tab>("teams", 4);
};

TEST_F(TabsNavigationTest, BarCreatesButtonsLazilyAndFollowsAvailability) {
    teams->available = false;
    system.tabsRegistry->AddTabHandler(home);
    system.tabsRegistry->AddTabHandler(teams);
    system.tabsRegistry->AddTabHandler(shop);
    TabsNavigationBar* bar = MakeBar();
    EXPECT_EQ(system.tabsNavigationBarHandler->ActiveInstanceCount(), 1u);
    // Home was added before shop, but the first fill goes by sort order, 1 before 3. Teams is
    // unavailable and has no button yet.
    EXPECT_EQ(ButtonNames(*bar), (std::vector<std::string>{"shop", "home"}));
    system.tabSwitcher->SwitchToTab(home);

    // A later tab goes to the end whatever its sort order; a tab that leaves keeps its place.
    teams->available = true;
    shop->available = false;
    // Only teams signals, yet shop is hidden as well: a refresh looks at all the tabs, not just
    // the one that changed.
    teams->Change();
    EXPECT_EQ(ButtonNames(*bar), (std::vector<std::string>{"shop(hidden)", "home", "teams"}));
    shop->available = true;
    shop->Change();
    EXPECT_EQ(ButtonNames(*bar), (std::vector<std::string>{"shop", "home", "teams"}));
    // Shop was hidden and shown again with the button it already had.
    EXPECT_EQ(shop->created, 1);

    // The current tab goes away: the first available and enterable tab takes over.
    shop->enterable = false;
    home->available = false;
    home->Change();
    EXPECT_EQ(system.tabSwitcher->CurrentTab(), teams);
    EXPECT_EQ(ButtonNames(*bar), (std::vector<std::string>{"shop", "home(hidden)", "teams"}));
    // With nowhere to go, the current tab stays.
    teams->available = false;
    shop->available = false;
    // Teams stays current although its button is now hidden, as the final list shows.
    teams->Change();
    EXPECT_EQ(system.tabSwitcher->CurrentTab(), teams);

    // A disabled bar is no longer refreshed, and keeps its buttons.
    bar->gameObject()->SetActive(false);
    EXPECT_EQ(system.tabsNavigationBarHandler->ActiveInstanceCount(), 0u);
    shop->available = true;
    shop->Change();
    EXPECT_EQ(ButtonNames(*bar), (std::vector<std::string>{"shop(hidden)", "home(hidden)", "teams(hidden)"}));
}

TEST_F(TabsNavigationTest, ButtonsShowTheSelectedLookOfTheCurrentTabOnly) {
    shop->icon = Engine::Sprite::Create(std::make_shared<Engine::Texture2D>(4, 4), {0, 0, 4, 4});
    system.tabsRegistry->AddTabHandler(shop);
    system.tabsRegistry->AddTabHandler(home);
    // Switched before the bar exists, so the new button has to take its look from the current tab;
    // it cannot have heard the switch.
    system.tabSwitcher->SwitchToTab(shop);
    TabsNavigationBar* bar = MakeBar();
    auto buttons = bar->Buttons();
    ASSERT_EQ(buttons.size(), 2u);
    MainFlowTabButton* shopButton = buttons[0].second.get();
    MainFlowTabButton* homeButton = buttons[1].second.get();
    // CreateTabButton gives the sprite to the selected icon alone, so this holds only if it is
    // carried over to the deselected one.
    EXPECT_EQ(shopButton->deselectedIcon->sprite(), shop->icon);
    auto looks = [](MainFlowTabButton* b) {
        return std::vector<bool>{b->selectedRoot->activeSelf(), b->selectedIcon->gameObject()->activeSelf(),
                                 b->title->activeSelf(), b->deselectedRoot->activeSelf(),
                                 b->deselectedIcon->gameObject()->activeSelf()};
    };
    // Same order as in looks: selected root, selected icon, title, deselected root, deselected
    // icon. The title goes with the selected look.
    const std::vector<bool> selected{true, true, true, false, false},
        deselected{false, false, false, true, true};
    EXPECT_EQ(looks(shopButton), selected);
    system.tabSwitcher->SwitchToTab(home);
    EXPECT_EQ(looks(shopButton), deselected);
    EXPECT_EQ(looks(homeButton), selected);

    // A destroyed button no longer listens to the switcher.
    GameObject::DestroyImmediate(homeButton->gameObject());
    system.tabSwitcher->SwitchToTab(shop);
    EXPECT_EQ(looks(shopButton), selected);
    home->Change(); // a refresh makes the destroyed button again
    // Read again because the earlier list and homeButton still refer to the destroyed button.
    buttons = bar->Buttons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[1].first, home);
    EXPECT_TRUE(buttons[1].second);
    // Shop is current by now, so the remade home button has to start out deselected.
    EXPECT_EQ(looks(buttons[1].second.get()), deselected);
}

class WiredClickTest : public TabsNavigationTest {
protected:
    void SetUp() override {
        // The base version sets the screen size that Tap relies on; an override does not run it by
        // itself.
        TabsNavigationTest::SetUp();
        GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
        canvas = GameObject::Create("canvas");
        canvas->AddComponent<Engine::UI::Canvas>();
    }
    // Makes a button without a bar and places it under the canvas. The returned pointer owns
    // nothing, so it must not be used once the object is destroyed.
    MainFlowTabButton* WiredButton(const std::shared_ptr<Tab>& tab) {
        auto button = tab->CreateTabButton();
        button->transform()->SetParent(canvas->transform(), false);
        button->Init(system.tabSwitcher, tab);
        system.conditionalTabClickWirer->Wire(button.get(),
                                              [tab] { return tab->enterable && tab->available; });
        return button.get();
    }
    void Tap() {
        // The centre of the 400 by 800 screen, where the tests rely on the button being.
        Engine::Input::QueueTap({200, 400});
        player.Step(0.016);
        player.Step(0.016);
    }
    GameObject* canvas = nullptr;
};

TEST_F(WiredClickTest, ATapOnAnAvailableTabSwitchesToIt) {
    system.tabSwitcher->SwitchToTab(home);
    WiredButton(shop);
    Tap();
    EXPECT_EQ(system.tabSwitcher->CurrentTab(), shop);
    EXPECT_EQ(system.tabSwitcher->PreviousTab(), home);
}

TEST_F(WiredClickTest, ATapOnAnUnavailableTabShowsItsToolTipOrNothing) {
    system.tabSwitcher->SwitchToTab(home);
    shop->withToolTip = true;
    shop->enterable = false;
    WiredButton(shop);
    Tap();
    EXPECT_EQ(system.tabSwitcher->CurrentTab(), home);
    // A tap on a tab that fails the condition does not go through RequestTab, which would have
    // asked the tab to enter later.
    EXPECT_EQ(shop->laterRequests, 0);
    ASSERT_NE(shop->toolTip, nullptr);
    EXPECT_EQ(shop->toolTip->shown, 1);

    // Destroys the tooltip but leaves the wired button in place, so the second tap meets a tooltip
    // that has gone since the wiring.
    GameObject::DestroyImmediate(shop->toolTip->gameObject());
    Tap(); // the tooltip is gone: the tap does nothing
    EXPECT_EQ(system.tabSwitcher->CurrentTab(), home);
}

TEST(MainFlowTabsSystemTest, TheContainerOffersTheFrameworkAsOneSet) {
    using namespace KorvaneModules;
    // Declared before the container, which is given pointers to this registry and its types, so it
    // is destroyed after it.
    ReflectionUtilities::TypeRegistry registry;
    DI::RegisterDITypes(registry);
    RegisterMainFlowTabsTypes(registry);
    const auto& types = registry.Assembly("com.zarozudidado.mainflowtabs").Info()->Types();
    DI::DIContainer container(std::vector<const ReflectionUtilities::TypeInfo*>(types.begin(), types.end()),
                              std::nullopt, &registry);
    auto system = container.Resolver().Resolve<MainFlowTabsSystem>();
    ASSERT_TRUE(system);
    // Compares the pointers themselves: an equal but separate switcher would fail, and its users
    // would not see the switches made through the system.
    EXPECT_EQ(container.Resolver().Resolve<IMainFlowTabSwitcher>(), system->tabSwitcher);
    EXPECT_EQ(container.Resolver().Resolve<IMainFlowTabsRegistry>(), system->tabsRegistry);
    EXPECT_EQ(container.Resolver().Resolve<IConditionalTabClickWirer>(), system->conditionalTabClickWirer);
}

} // namespace TabsNavigationTest
