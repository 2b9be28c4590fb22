// Every store product that something the game ships can sell (a shop card, the no-ads offer, the
// offers and the season pass the local back end schedules) is in the store catalogue the composed
// game loads, and so in the development store, with a price to show.

#include "backend/service/FeatureSchedule.h"
#include "core/json/JsonText.h"
#include "economy/in_app_purchase/InAppProduct.h"
#include "economy/in_app_purchase/InAppProductKorvaneInfo.h"
#include "economy/in_app_purchase/Products.h"
#include "tests/app/composition/ComposedGame.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>

namespace ShippedProductsTest {

namespace {

using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::JsonText;
using KorvaneModules::JSON::Value;

// The keys under which shipped records name a store product.
bool NamesAProduct(const std::string& key) {
    return key == "IAPIdentifier" || key == "iapIdentifier" || key == "iapPriceBefore";
}

// Product id to where it was met, for the failure message.
void CollectProducts(const Value& value, const std::string& where, std::map<std::string, std::string>& out) {
    if (const Hashtable* table = value.AsObject()) {
        for (const auto& [tableKey, child] : *table) {
            const std::string key(tableKey.view());
            if (NamesAProduct(key) && child.AsString() && !child.AsString()->empty())
                out.emplace(*child.AsString(), where + "/" + key);
            CollectProducts(child, where + "/" + key, out);
        }
    } else if (const auto* list = value.AsArray()) {
        for (std::size_t i = 0; i < list->size(); ++i)
            CollectProducts((*list)[i], where + "[" + std::to_string(i) + "]", out);
    }
}

// The season pass names its products by "pi" in its purchase setups.
void CollectSeasonPassProducts(const Backend::ScheduledFeature& feature,
                               std::map<std::string, std::string>& out) {
    const Value* outer = feature.meta.Find("ps");
    const Value* setups = outer && outer->AsObject() ? outer->AsObject()->Find("ps") : nullptr;
    if (!setups || !setups->AsArray()) return;
    for (const Value& setup : *setups->AsArray())
        if (const Value* id = setup.AsObject() ? setup.AsObject()->Find("pi") : nullptr; id && id->AsString())
            out.emplace(*id->AsString(), feature.name + "/ps/pi");
}

class ShippedProductsTest : public ComposedGameTest::ComposedGame {
protected:
    ShippedProductsTest() : ComposedGame("shipped-products") {}
};

TEST_F(ShippedProductsTest, EveryProductAShippedOfferPassOrCardNamesIsInTheStoreCatalogue) {
    std::map<std::string, std::string> shipped;
    {
        std::ifstream file(std::filesystem::path(BRISEVALE_RESOURCE_ROOT) /
                           "Configuration/configuration.json");
        std::stringstream text;
        text << file.rdbuf();
        const auto configuration = JsonText::Read(text.str());
        ASSERT_TRUE(configuration && configuration->AsObject());
        CollectProducts(*configuration, "configuration", shipped);
    }
    int next = 0;
    auto schedule = Backend::SeedFeatureSchedule(
        1'700'000'000, [&] { return "f" + std::to_string(++next); }, /*templateFeatures=*/true);
    for (const Backend::ScheduledFeature& feature : schedule) {
        CollectProducts(Value(feature.meta), feature.name, shipped);
        CollectSeasonPassProducts(feature, shipped);
    }
    ASSERT_TRUE(shipped.contains("season_pass_premium")) << "the walk misses the season pass";
    ASSERT_TRUE(shipped.contains("offer_triple_all")) << "the walk misses the offers";
    ASSERT_TRUE(shipped.contains("coins_small")) << "the walk misses the shop";

    Start();
    auto products = Get<KorvaneModules::InAppPurchase::IProducts>();
    ASSERT_NE(products, nullptr);
    const std::string prefix =
        KorvaneModules::InAppPurchase::Data::InAppProductKorvaneInfo::IdentifierPrefix();
    for (const auto& [id, where] : shipped) {
        const auto product = products->GetProductFromIdentifier(prefix + id);
        if (product == nullptr) {
            ADD_FAILURE() << "\"" << id << "\" (" << where << ") is not in the store catalogue";
            continue;
        }
        EXPECT_FALSE(product->FormattedPrice().empty()) << id << " has no price to show";
        EXPECT_FALSE(product->Title().empty()) << id << " has no name to show";
    }
}

} // namespace

} // namespace ShippedProductsTest
