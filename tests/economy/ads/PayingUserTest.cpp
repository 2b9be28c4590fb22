/*
 * Checks what makes someone a paying user: a recorded purchase, provided the ad configuration lets
 * purchases count, or an item that removes ads. Stubs stand in for configuration, settings, items
 * and inventory, with public fields that the tests change between calls. The answer follows the
 * stubs' current state, so the same object gives a different result once one of them changes.
 */
#include "economy/ads/PayingUser.h"

#include "economy/ads/AdsClientConfigs.h"
#include "economy/in_app_purchase/InAppPurchaseRecords.h"
#include "economy/items/inventory/InventoryInterfaces.h"
#include "economy/items/items_service/IItems.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "tests/support/UserSettingsStub.h"

#include <gtest/gtest.h>

namespace PayingUserTest {

namespace {

using namespace KorvaneModules;

class Settings final : public TestSupport::UserSettingsStub {
public:
    // Settings are handed out as untyped pointers, so the requested type decides: the purchase
    // state for its own type, null for the others. The pointer shares ownership, and the test sees
    // through the field whatever is written to it.
    std::shared_ptr<void> GetSettingsOfType(std::type_index type) override {
        return type == typeid(InAppPurchase::Data::PersistableState) ? purchases : nullptr;
    }
    void SaveLocalSettings() override { ++saves; }
    std::shared_ptr<InAppPurchase::Data::PersistableState> purchases =
        std::make_shared<InAppPurchase::Data::PersistableState>();
    int saves = 0;
};

class Interstitials final : public Configuration::IConfigGetter<Client::Ads::InterstitialConfig> {
public:
    std::shared_ptr<Client::Ads::InterstitialConfig> Get() override { return config; }
    std::shared_ptr<Client::Ads::InterstitialConfig> config =
        std::make_shared<Client::Ads::InterstitialConfig>();
};

class Items final : public KorvaneModules::Items::IItems {
public:
    void Give(const std::vector<GameItems::GameItemAmount>&,
              const KorvaneModules::Items::ItemContext&) override {}
    void Spend(const GameItems::GameItemAmount&, const KorvaneModules::Items::ItemContext&) override {}
    std::int32_t GetAmount(const GameItems::GameItemId& id) override {
        // Only the permanent removal token has an amount; other ids read as 0, so a lookup under a
        // different id would make the token test fail.
        return id.ToString() == "Inventory|AdsRemovedPermanentlyToken" ? tokens : 0;
    }
    Fibers::Routine Purchase(std::shared_ptr<const KorvaneModules::Items::ItemPurchase>,
                             std::shared_ptr<Fibers::EnumeratorResult<bool>>) override {
        co_return;
    }
    std::int32_t tokens = 0;
};

class Inventory final : public InventoryItems::IInventoryItems {
public:
    Engine::Subscription SubscribeInventoryChanged(InventoryItems::InventoryChangedHandler) override {
        return {};
    }
    Engine::Subscription SubscribeUnlimitedItemTimeAdded(InventoryItems::ItemNameHandler) override {
        return {};
    }
    Engine::Subscription SubscribeUnlimitedItemTimerExpired(InventoryItems::ItemNameHandler) override {
        return {};
    }
    std::int32_t GetMaxAllowedAmount(const std::string&) override { return 0; }
    bool IsItemCurrentlyUnlimited(const std::string& item) override {
        // Active only for this one item name, so asking about another item gives false even while
        // the flag is set.
        return timedRemoval && item == "TimedAdRemoval";
    }
    std::int32_t UnlimitedSecondsLeft(const std::string&) override { return 0; }
    bool IsItemRegenerating(const std::string&) override { return false; }
    std::int32_t GetSecondsLeftUntilItemRegenerate(const std::string&) override { return 0; }
    void ConsumeWithoutEconomyEvents(const std::string&, std::int32_t) override {}
    bool timedRemoval = false;
};

TEST(PayingUserTest, PurchaseCountsOnlyWhenAnyPurchaseRemovesInterstitials) {
    auto settings = std::make_shared<Settings>();
    auto interstitials = std::make_shared<Interstitials>();
    Ads::PayingUser payingUser(interstitials, settings, std::make_shared<Items>(),
                               std::make_shared<Inventory>());
    EXPECT_FALSE(payingUser.IsPayingUser());
    payingUser.MarkAsPayingUser();
    EXPECT_TRUE(settings->purchases->IsPayingUser);
    EXPECT_EQ(settings->saves, 1);
    // The purchase is now recorded and saved, but with the configuration flag still off it doesn't
    // count. The same record counts as soon as the flag is set, with no second purchase.
    EXPECT_FALSE(payingUser.IsPayingUser());
    interstitials->config->AnyPurchaseRemovesInterstitials = true;
    EXPECT_TRUE(payingUser.IsPayingUser());
}

TEST(PayingUserTest, AdRemovalItemsMakeAPayingUser) {
    auto items = std::make_shared<Items>();
    auto inventory = std::make_shared<Inventory>();
    Ads::PayingUser payingUser(std::make_shared<Interstitials>(), std::make_shared<Settings>(), items,
                               inventory);
    items->tokens = 1;
    EXPECT_TRUE(payingUser.IsPayingUser());
    // Taking the token away first leaves the timed removal as the only possible reason for the
    // second result.
    items->tokens = 0;
    inventory->timedRemoval = true;
    EXPECT_TRUE(payingUser.IsPayingUser());
}

} // namespace

} // namespace PayingUserTest
