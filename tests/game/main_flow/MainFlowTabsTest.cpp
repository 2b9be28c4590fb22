/*
 * Checks the tab registry and the tab switcher without any UI. The fake tabs write their calls to
 * one log, so the tests can check the order of calls across tabs as well as the calls themselves.
 */
#include "game/main_flow/MainFlowTabs.h"

#include <gtest/gtest.h>
#include <string>

namespace MainFlowTabsTest {

using namespace MainFlowTabs;

class Tab : public BaseTabController {
public:
    Tab(std::string name, int order, std::vector<std::string>& log)
        : name(std::move(name)), order(order), log(log) {}
    std::int32_t TabSortOrder() const override { return order; }
    void ShowViewInstantly() override { log.push_back("show " + name); }
    void HideViewInstantly() override { log.push_back("hide " + name); }
    bool CanEnterTab() override { return enterable; }
    void EnterWhenPossible() override { log.push_back("later " + name); }
    void Change() { RaiseAvailabilityChanged(); }
    std::string name;
    int order;
    // Held by reference, so the vector has to outlive the tab; the tests declare it first.
    std::vector<std::string>& log;
    bool enterable = true;
};

TEST(MainFlowTabsTest, RegistryKeepsSortOrderAndForwardsAvailability) {
    std::vector<std::string> log;
    MainFlowTabsRegistry registry;
    auto home = std::make_shared<Tab>("home", 3, log), shop = std::make_shared<Tab>("shop", 1, log),
         teams = std::make_shared<Tab>("teams", 4, log);
    // Added as 4, 3, 1 and expected back as 1, 3, 4, so the order of adding cannot pass for the
    // sort order.
    registry.AddTabHandler(teams);
    registry.AddTabHandler(home);
    registry.AddTabHandler(shop);
    EXPECT_EQ(registry.IterateControllers(),
              (std::vector<std::shared_ptr<ITabController>>{shop, home, teams}));
    int changed = 0;
    auto subscription = registry.AvailabilityChanged().Subscribe([&] { ++changed; });
    home->Change();
    registry.RemoveTabHandler(home);
    home->Change(); // no longer listened to
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(registry.IterateControllers(), (std::vector<std::shared_ptr<ITabController>>{shop, teams}));
}

TEST(MainFlowTabsTest, SwitcherShowsHidesAndRemembersThePreviousTab) {
    std::vector<std::string> log;
    MainFlowTabSwitcher switcher;
    auto home = std::make_shared<Tab>("home", 3, log), shop = std::make_shared<Tab>("shop", 1, log);
    std::vector<std::shared_ptr<ITabController>> switched;
    auto subscription =
        switcher.OnTabSwitched().Subscribe([&](std::shared_ptr<ITabController> t) { switched.push_back(t); });
    switcher.SwitchToPreviousTab(); // nothing before the first tab
    switcher.SwitchToTab(home);
    switcher.SwitchToTab(home); // already current: nothing
    switcher.RequestTab(shop);
    shop->enterable = false;
    home->enterable = false;
    switcher.RequestTab(home); // cannot enter: asks it to enter later
    // Goes back to home although it is not enterable: unlike RequestTab, this path does not hold
    // the switch back.
    switcher.SwitchToPreviousTab();
    // The old tab is hidden before the new one is shown. The refused request leaves just "later
    // home".
    EXPECT_EQ(log, (std::vector<std::string>{"show home", "hide home", "show shop", "later home", "hide shop",
                                             "show home"}));
    // The refused request and the repeated switch to home raise no event, which leaves three.
    EXPECT_EQ(switched, (std::vector<std::shared_ptr<ITabController>>{home, shop, home}));
    EXPECT_EQ(switcher.CurrentTab(), home);
    EXPECT_EQ(switcher.PreviousTab(), shop);
}

} // namespace MainFlowTabsTest
