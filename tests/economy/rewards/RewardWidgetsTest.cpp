/*
 * Checks how rewards become widgets, from the text of one label up to packages of several items.
 * The fixture builds a RewardWidgetSystem over a small catalogue; its factory looks inventory
 * items up there and passes other domains to the factory registered for them. The display and
 * package widgets are components that need a player step to wake up before they are used. After a
 * rebuild the tests step again before they count children, so that replaced widgets have had the
 * chance to leave.
 */
#include "economy/rewards/widgets/RewardWidget.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/economy/RewardScene.h"

#include <gtest/gtest.h>

namespace RewardWidgetsTest {

namespace {

using namespace Client::Rewards;
using Client::InventoryItems::IInventoryItemDataProvider;
using Client::InventoryItems::InventoryItemMetaData;
using KorvaneModules::GameItems::GameItemId;

// The catalogue with a time-formatted item.
class Catalogue final : public IInventoryItemDataProvider {
public:
    // Coin and Life_Unlimited share a sprite and differ in the last field, which makes the amount
    // read as a duration. Any other id gets empty data, the case of an item the catalogue doesn't
    // know.
    InventoryItemMetaData GetItemData(const std::string& itemId) override {
        if (itemId == "Coin") return {"Coin", coin, "", false};
        if (itemId == "Life_Unlimited") return {"Life_Unlimited", coin, "", true};
        return {};
    }
    std::shared_ptr<Engine::Sprite> coin = Engine::Sprite::Placeholder("CoinIcon");
};

// Makes widgets of one domain and counts them.
class DomainFactory final : public IRewardWidgetFactory {
public:
    // Ignores the item and the amount and returns an unfilled widget; only the count tells which
    // factory was asked.
    RewardWidget* GetConfiguredRewardWidget(const GameItemId&, std::int32_t) override {
        ++made;
        return RewardWidgetAssets().GetRewardWidget();
    }
    int made = 0;
};

// The catalogue must stay declared before system. Members are initialised in that order, and
// system is built from the catalogue pointer.
class RewardWidgetsTest : public ::testing::Test {
protected:
    std::string Label(RewardWidget* widget) { return widget->amountLabel->text(); }

    Engine::Player player;
    std::shared_ptr<Catalogue> catalogue = std::make_shared<Catalogue>();
    RewardWidgetSystem system{catalogue};
};

TEST_F(RewardWidgetsTest, TheLabelShowsTheNumberTheDurationOrNothing) {
    auto* widget = RewardWidgetAssets().GetRewardWidget();
    ASSERT_NE(widget, nullptr);
    struct Case {
        RewardWidgetData data;
        const char* shown;
    };
    // Zero and negative amounts leave the label empty, and a duration text wins over the amount: 5
    // with "1h" shows "1h". One widget takes all the cases in turn, so each refresh must also
    // clear what the last one wrote.
    for (const Case& c :
         {Case{{0, nullptr, std::nullopt, ""}, ""}, Case{{1, nullptr, std::nullopt, ""}, "1"},
          Case{{1500, nullptr, std::nullopt, ""}, "1500"}, Case{{-3, nullptr, std::nullopt, ""}, ""},
          Case{{5, nullptr, std::string("1h"), ""}, "1h"}}) {
        widget->Refresh(c.data);
        EXPECT_EQ(Label(widget), c.shown);
    }
    auto sprite = Engine::Sprite::Placeholder("Kept");
    widget->Refresh({1, sprite, std::nullopt, ""});
    widget->Refresh({});
    EXPECT_EQ(widget->icon->sprite(), sprite) << "no sprite keeps the icon";
}

TEST_F(RewardWidgetsTest, TheIconTheCountAndTheNameStandApartInsideTheWidget) {
    auto* widget = RewardWidgetAssets().GetRewardWidget();
    ASSERT_NE(widget, nullptr);
    widget->Refresh({2, nullptr, std::nullopt, "Bomb Blast"});
    // Bottom and top edge of a part, in the widget's units from its centre.
    auto span = [&](const std::string& part) {
        Engine::Transform* found = widget->transform()->Find(part);
        EXPECT_NE(found, nullptr) << part;
        // An ASSERT can't be used in a lambda that returns a value, so a missing part is reported
        // above and an empty span is returned to avoid following a null pointer.
        if (found == nullptr) return std::pair(0.0f, 0.0f);
        const auto* rect = Engine::UI::RectTransform::Of(found->gameObject());
        // Treats the anchored position as the part's centre and sizeDelta as its full size, which
        // holds for a centred pivot and anchors that coincide. A part at y -50 with height 20
        // would span -60 to -40.
        const float y = rect->anchoredPosition().y, half = rect->sizeDelta().y / 2;
        return std::pair(y - half, y + half);
    };
    const auto icon = span("Icon"), amount = span("Amount"), name = span("Name");
    // y grows upwards, so one part lies below another when its top edge is no higher than the
    // other's bottom edge. Touching edges are allowed.
    EXPECT_LE(amount.second, icon.first) << "the count under the icon";
    EXPECT_LE(name.second, amount.first) << "the name's band under the count, not over it";
    EXPECT_GE(name.first, -90.0f) << "inside the widget";
    EXPECT_LE(icon.second, 90.0f);

    Engine::Transform* backing = widget->transform()->Find("AmountBacking");
    ASSERT_NE(backing, nullptr) << "the white count stands on a dark backing";
    EXPECT_TRUE(backing->gameObject()->activeSelf());
    // Refreshes the same widget with zero, so the backing has to be switched off again, not merely
    // left off from the start.
    widget->Refresh({0, nullptr, std::nullopt, "Bomb Blast"});
    EXPECT_FALSE(backing->gameObject()->activeSelf()) << "no backing without a count";
}

TEST_F(RewardWidgetsTest, InventoryItemsComeFromTheCatalogueAndOtherDomainsFromTheirFactories) {
    RewardWidget* coins =
        system.rewardWidgetFactory->GetConfiguredRewardWidget(GameItemId("Inventory", "Coin"), 250);
    EXPECT_EQ(Label(coins), "250");
    EXPECT_EQ(coins->icon->sprite(), catalogue->coin);
    // The amount counts seconds here: 5400 is one hour and 1800 seconds, so "1h 30m". The 3600
    // below leaves no minutes, and the label is "1h", not "1h 0m".
    RewardWidget* unlimited = system.rewardWidgetFactory->GetConfiguredRewardWidget(
        GameItemId("Inventory", "Life_Unlimited"), 5400);
    EXPECT_EQ(Label(unlimited), "1h 30m") << "a duration, never the number";
    RewardWidget* unknown =
        system.rewardWidgetFactory->GetConfiguredRewardWidget(GameItemId("Inventory", "Gem"), 3);
    EXPECT_EQ(Label(unknown), "3") << "an item missing from the catalogue still gets a widget";
    RewardWidget* hour = system.rewardWidgetFactory->GetConfiguredRewardWidget(
        GameItemId("Inventory", "Life_Unlimited"), 3600);
    EXPECT_EQ(Label(hour), "1h") << "zero parts left out";

    auto first = std::make_shared<DomainFactory>(), second = std::make_shared<DomainFactory>();
    system.rewardWidgetFactoryRegistry->Register("SeasonPass2", first);
    system.rewardWidgetFactoryRegistry->Register("SeasonPass2", second);
    // The widgets returned here are not looked at. The Inventory request after it must not reach
    // the domain's factory, so second->made stays at 1.
    system.rewardWidgetFactory->GetConfiguredRewardWidget(GameItemId("SeasonPass2", "Points"), 1);
    system.rewardWidgetFactory->GetConfiguredRewardWidget(GameItemId("Inventory", "Coin"), 1);
    EXPECT_EQ(first->made, 0);
    EXPECT_EQ(second->made, 1) << "the second registration replaces the first, for its domain only";
}

TEST_F(RewardWidgetsTest, ADisplayWidgetShowsOneRewardAtATime) {
    Engine::GameObject* holder = Engine::GameObject::Create("Display");
    auto* display = holder->AddComponent<RewardDisplayWidget>();
    player.Step(1.0 / 60);
    ASSERT_EQ(display->rewardWidgetFactory, system.rewardWidgetFactory) << "injected when it wakes up";
    // The id is written as domain, bar, item, and stands for the same coin as
    // GameItemId("Inventory", "Coin").
    display->Refresh({"Inventory|Coin", 10});
    RewardWidget* first = display->CurrentWidget();
    display->Refresh({"Inventory|Coin", 20});
    player.Step(1.0 / 60);
    EXPECT_EQ(holder->transform()->childCount(), 1);
    EXPECT_EQ(Label(display->CurrentWidget()), "20");
    // The old pointer is only compared, never followed, since its widget may be gone after the
    // step.
    EXPECT_NE(display->CurrentWidget(), first);
}

TEST_F(RewardWidgetsTest, PackageWidgetsShowTheSingleItemOrThePackageIcon) {
    RewardPackageWidgetController controller(system.rewardWidgetFactory,
                                             std::make_shared<RewardPackageIconProvider>());
    Engine::GameObject* anchor = Engine::GameObject::Create("Package");
    auto* widget = anchor->AddComponent<RewardPackageWidget>();
    player.Step(1.0 / 60);
    // A widget without a package switches its own object off; setting a package must switch it on
    // again.
    EXPECT_FALSE(anchor->activeSelf()) << "nothing to show";

    auto package = std::make_shared<RewardPackage>();
    package->GameItemsPackage = std::make_shared<KorvaneModules::GameItems::GameItemsPackage>();
    package->GameItemsPackage->Items = {{GameItemId("Inventory", "Coin"), 40}};
    widget->SetRewardPackage(package);
    EXPECT_TRUE(anchor->activeSelf());
    ASSERT_EQ(anchor->transform()->childCount(), 1);
    EXPECT_EQ(Label(anchor->transform()->GetChild(0)->gameObject()->GetComponent<RewardWidget>()), "40");

    // Passing the same package again still rebuilds the content, and the old child must be
    // replaced, not joined by a second one.
    widget->SetRewardPackage(package);
    player.Step(1.0 / 60);
    EXPECT_EQ(anchor->transform()->childCount(), 1) << "a rebuild leaves nothing behind";

    package->GameItemsPackage->Items.push_back({GameItemId("Inventory", "Star"), 2});
    // The package was changed in place, so the pointer is the same as before. The setter must not
    // take an equal pointer to mean that nothing has changed.
    widget->SetRewardPackage(package);
    player.Step(1.0 / 60);
    ASSERT_EQ(anchor->transform()->childCount(), 1);
    EXPECT_EQ(anchor->transform()->GetChild(0)->gameObject()->GetComponent<RewardWidget>(), nullptr)
        << "two items show the package icon";

    // The package goes back to the single coin that gave a RewardWidget earlier. With this flag
    // off, even one item is shown by the package icon.
    widget->useItemIconForSingleItems = false;
    package->GameItemsPackage->Items.pop_back();
    widget->SetRewardIconContext(RewardIconContext::Default);
    player.Step(1.0 / 60);
    EXPECT_EQ(anchor->transform()->GetChild(0)->gameObject()->GetComponent<RewardWidget>(), nullptr);
}

} // namespace

} // namespace RewardWidgetsTest
