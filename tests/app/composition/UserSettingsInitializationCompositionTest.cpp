#include "app/composition/UserSettingsComposition.h"
#include "economy/inventory_items/InventoryItemsRecords.h"
#include "foundation/configuration/ConfigurationInterfaces.h"

#include <gtest/gtest.h>

namespace {

using KorvaneModules::InventoryItems::InventoryItemsConfig;
using KorvaneModules::InventoryItems::ItemLimit;

// Plays both the factory and the getter it hands out; shared_from_this needs the object to be
// owned by a shared_ptr, hence make_shared in the test.
class FixedConfiguration final : public KorvaneModules::Configuration::IConfigurationGetterFactory,
                                 public KorvaneModules::Configuration::IConfigurationRepositoryGetter,
                                 public std::enable_shared_from_this<FixedConfiguration> {
public:
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepositoryGetter>
    GetRepositoryGetter() override {
        return shared_from_this();
    }
    std::shared_ptr<void> GetConfigOfType(std::type_index type) override {
        // Null for other types, and for this one too until the test sets it.
        return type == typeid(InventoryItemsConfig) ? inventory : nullptr;
    }
    std::shared_ptr<InventoryItemsConfig> inventory;
};

TEST(InventoryItemLimitsFromConfigTest, TheFirstEntryOfTheExactItemNameCounts) {
    auto configuration = std::make_shared<FixedConfiguration>();
    Code::BootStrapping::InventoryItemLimitsFromConfig limits(configuration);
    EXPECT_EQ(limits.GetLimit("Life"), 0) << "no configuration";
    configuration->inventory = std::make_shared<InventoryItemsConfig>();
    configuration->inventory->ItemLimits = std::vector<ItemLimit>{{"life", 9}, {"Life", 5}, {"Life", 7}};
    // "life" with 9 differs in case and is passed over, the first "Life" gives 5, and the later 7
    // is not used.
    EXPECT_EQ(limits.GetLimit("Life"), 5);
    configuration->inventory->ItemLimits = std::vector<ItemLimit>{{"life", 5}};
    EXPECT_EQ(limits.GetLimit("Life"), 0) << "case-sensitive";
    // An absent list gives 0, just as a list without the item does.
    configuration->inventory->ItemLimits.reset();
    EXPECT_EQ(limits.GetLimit("Life"), 0);
}

} // namespace
