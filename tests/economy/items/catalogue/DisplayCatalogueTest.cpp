#include "economy/items/catalogue/DisplayCatalogue.h"

#include "core/json/JsonText.h"
#include "economy/items/catalogue/DrawnIcons.h"
#include "economy/items/catalogue/InventoryItemCatalogue.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/storage/TextAsset.h"
#include "tests/support/TempFolder.h"
#include "tests/support/economy/RewardScene.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace DisplayCatalogueTest {

namespace {

using namespace Client::InventoryItems;
namespace JSON = KorvaneModules::JSON;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<JSON::Value> Parse(const std::string& text) {
    try {
        return JSON::JsonText::Read(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Every item id a JSON value names: "Domain|Item" texts anywhere, and the values of the keys that
// name an item ("id", "ItemId", "Type", "Item") wherever they hold a bare item name.
void CollectItemIds(const JSON::Value& value, std::set<std::string>& ids, const std::string& key = "") {
    static const std::regex domainItem(R"(^[A-Za-z]+\|[A-Za-z0-9_]+$)");
    if (const std::string* text = value.AsString()) {
        if (std::regex_match(*text, domainItem)) ids.insert(*text);
        return;
    }
    if (const JSON::ArrayList* list = value.AsArray()) {
        for (const JSON::Value& element : *list)
            CollectItemIds(element, ids, key);
        return;
    }
    if (const JSON::Hashtable* table = value.AsObject()) {
        for (const auto& [name, field] : *table) {
            CollectItemIds(field, ids, std::string(name.view()));
            const std::string* text = field.AsString();
            if (text != nullptr && (name.view() == "ItemId" || name.view() == "Item") && !text->empty())
                ids.insert(*text);
        }
    }
}

// The share of the icon's pixels that are drawn (not see-through).
float Coverage(const Engine::Sprite& sprite) {
    const auto& texture = *sprite.texture();
    int drawn = 0;
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x)
            drawn += texture.GetPixel(x, y).a > 0.5f ? 1 : 0;
    return static_cast<float>(drawn) / static_cast<float>(texture.width() * texture.height());
}

void ExpectShown(const DisplayCatalogue& catalogue, const DisplayEntry* entry, const std::string& id) {
    ASSERT_NE(entry, nullptr) << id << " has no entry in the display table";
    EXPECT_FALSE(entry->DisplayName.empty()) << id << " has no display name";
    // An id that is already a player's word ("Teams") may stand as its own name; a joined-up one may not.
    if (id.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ_|", 1) != std::string::npos)
        EXPECT_NE(entry->DisplayName, id) << id << " is shown by its id";
    EXPECT_TRUE(DrawnIcons::IsKnownShape(entry->Shape)) << id << " names the shape '" << entry->Shape << "'";
    auto icon = catalogue.Icon(*entry);
    ASSERT_NE(icon, nullptr) << id;
    const float coverage = Coverage(*icon);
    EXPECT_GT(coverage, 0.15f) << id << ": its icon is almost empty";
    EXPECT_LT(coverage, 0.95f) << id << ": its icon is a filled square, not a shape";
}

class DisplayCatalogueTest : public ::testing::Test {
protected:
    TestSupport::GameResources resources;
    std::filesystem::path root = TestSupport::ResourceRoot::GameResources();
    const DisplayCatalogue& shipped = DisplayCatalogue::Shipped();
};

// Every item that the shipped configuration and resources name (rewards, prices, offers, the shop,
// the wheel, the calendar, the inventory's own list) and every booster has a name and an icon: an
// item shipped without one fails here.
TEST_F(DisplayCatalogueTest, EveryItemTheShippedDataNamesHasANameAndAnIcon) {
    std::set<std::string> ids;
    for (const auto& file : std::filesystem::recursive_directory_iterator(root)) {
        if (file.path().extension() != ".json") continue;
        const std::string relative = std::filesystem::relative(file.path(), root).generic_string();
        // Levels, translations and the display tables' own lists say nothing about rewards.
        if (relative.starts_with("Levels/") || relative == "EN.json" || relative == "EN_US.json" ||
            relative == "Keys.json")
            continue;
        if (auto parsed = Parse(ReadFile(file.path()))) CollectItemIds(*parsed, ids);
    }
    const auto boosters = Parse(ReadFile(root / "BrisevaleGameboardGameCore/Boosters/BoostersDatabase.json"));
    ASSERT_TRUE(boosters && boosters->AsObject());
    for (const JSON::Value& booster : *boosters->AsObject()->Find("boosters")->AsArray()) {
        const std::string id = *booster.AsObject()->Find("id")->AsString();
        ids.insert(id);
        if (*booster.AsObject()->Find("supportsUnlimited")->As<bool>()) ids.insert(id + "_Unlimited");
    }
    // The items the code grants by name.
    for (const char* id : {ItemsConstants::COINS, ItemsConstants::LIVES, ItemsConstants::STARS,
                           ItemsConstants::ADS_REMOVED_PERMANENTLY_TOKEN, ItemsConstants::TIMED_AD_REMOVAL,
                           "TemplateMiniGame|Energy"})
        ids.insert(id);
    ids.erase("Domain|Item"); // the README's example of the form
    EXPECT_GT(ids.size(), 20u) << "the walk found the shipped items";
    for (const std::string& id : ids)
        ExpectShown(shipped, shipped.FindItem(id), id);
}

// The side buttons' priorities and the features' asset map name every feature that shows itself.
TEST_F(DisplayCatalogueTest, EveryFeatureTheShippedDataNamesHasANameAndAnIcon) {
    std::set<std::string> features;
    const auto configuration = Parse(ReadFile(root / "Configuration/configuration.json"));
    ASSERT_TRUE(configuration && configuration->AsObject());
    const JSON::Value* sideButtons = configuration->AsObject()->Find("FeatureSideButtonsPriority");
    ASSERT_NE(sideButtons, nullptr);
    for (const JSON::Value& container : *sideButtons->AsObject()->Find("Containers")->AsArray())
        for (const JSON::Value& feature : *container.AsObject()->Find("Priorities")->AsArray())
            features.insert(*feature.AsString());
    const auto assets = Parse(ReadFile(root / "FeatureAssetIdentifiersMap.json"));
    ASSERT_TRUE(assets && assets->AsObject());
    for (const JSON::Value& entry : *assets->AsObject()->Find("map")->AsArray())
        features.insert(*entry.AsObject()->Find("featureName")->AsString());
    EXPECT_GT(features.size(), 10u);
    for (const std::string& feature : features)
        ExpectShown(shipped, shipped.FindFeature(feature), feature);
}

// A player tells items apart by their icons: no two entries share both shape and colour, and no
// two items share a name.
TEST_F(DisplayCatalogueTest, NoTwoEntriesLookAlike) {
    for (const auto* list : {&shipped.Items(), &shipped.Features()}) {
        std::map<std::string, std::string> looks;
        std::map<std::string, std::string> names;
        for (const DisplayEntry& entry : *list) {
            std::ostringstream look;
            look << entry.Shape << entry.Timed << entry.Color.r << "," << entry.Color.g << ","
                 << entry.Color.b;
            const auto [seen, fresh] = looks.emplace(look.str(), entry.Id);
            EXPECT_TRUE(fresh) << entry.Id << " looks like " << seen->second;
            const auto [named, unique] = names.emplace(entry.DisplayName, entry.Id);
            EXPECT_TRUE(unique) << entry.Id << " has the name of " << named->second;
        }
    }
}

// The boosters' own database and the table give a booster one name, the one its buttons show.
TEST_F(DisplayCatalogueTest, ABoosterHasTheNameItsDatabaseGivesIt) {
    const auto boosters = Parse(ReadFile(root / "BrisevaleGameboardGameCore/Boosters/BoostersDatabase.json"));
    ASSERT_TRUE(boosters && boosters->AsObject());
    for (const JSON::Value& booster : *boosters->AsObject()->Find("boosters")->AsArray()) {
        const std::string id = *booster.AsObject()->Find("id")->AsString();
        const DisplayEntry* entry = shipped.FindItem(id);
        ASSERT_NE(entry, nullptr) << id;
        EXPECT_EQ(entry->DisplayName, *booster.AsObject()->Find("displayName")->AsString()) << id;
    }
}

TEST_F(DisplayCatalogueTest, AnItemIsFoundBareWithItsDomainOrDotted) {
    struct Case {
        const char* id;
        const char* name; // empty: not listed
    } cases[] = {
        {"Coin", "Coins"},
        {"Inventory|Coin", "Coins"},
        {"Inventory.Coin", "Coins"},
        {"Boosters|BoosterShuffle", "Shuffle"},
        {"Inventory|Life_Unlimited", "Unlimited Lives"},
        {"TemplateMiniGame|Energy", "Energy"},
        {"Energy", ""},
        {"Inventory|NoSuchItem", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        const DisplayEntry* entry = shipped.FindItem(c.id);
        EXPECT_EQ(entry ? entry->DisplayName : std::string(), c.name) << c.id;
        EXPECT_EQ(ItemDisplayName(c.id), c.name) << c.id;
    }
    EXPECT_EQ(ItemDisplayIcon("Inventory|NoSuchItem"), nullptr);
    EXPECT_EQ(FeatureDisplayName("NoSuchFeature"), "") << "never the id itself";
}

// A lasting item looks like its item with a clock, and its amount reads as a duration.
TEST_F(DisplayCatalogueTest, ALastingItemIsItsItemWithAClockAndADuration) {
    const DisplayEntry* life = shipped.FindItem("Life");
    const DisplayEntry* unlimited = shipped.FindItem("Life_Unlimited");
    ASSERT_TRUE(life && unlimited);
    EXPECT_EQ(unlimited->Shape, life->Shape);
    EXPECT_TRUE(unlimited->Timed);
    EXPECT_FALSE(life->Timed);
    EXPECT_NE(Coverage(*shipped.Icon(*unlimited)), Coverage(*shipped.Icon(*life))) << "the clock is drawn";
    EXPECT_EQ(ItemAmountText("Inventory|Life_Unlimited", 1800), "30m Unlimited Lives");
    EXPECT_EQ(ItemAmountText("Inventory|BoosterClearRow", 1), "1 Row Sweep");
    EXPECT_EQ(ItemAmountText("Inventory|Coin", 50), "50 Coins");
    EXPECT_EQ(ItemAmountText("Inventory|NoSuchItem", 2), "2");
}

TEST_F(DisplayCatalogueTest, AnUnreadableTableIsEmptyAndEntriesWithoutAnIdAreSkipped) {
    for (const char* bad : {"", "{", "[1, 2]", R"({"InventoryItems": 3})"}) {
        const DisplayCatalogue catalogue = DisplayCatalogue::Read(bad, bad);
        EXPECT_TRUE(catalogue.Items().empty()) << bad;
        EXPECT_TRUE(catalogue.Features().empty()) << bad;
    }
    const DisplayCatalogue catalogue = DisplayCatalogue::Read(
        R"({"InventoryItems": [{"DisplayName": "No id"}, 7, {"ItemId": "Gem", "DisplayName": "Gems", "Shape": "gem",
            "Color": ["red"]}]})",
        R"({"Features": [{"Feature": "Wheel", "DisplayName": "Wheel"}]})");
    ASSERT_EQ(catalogue.Items().size(), 1u);
    EXPECT_EQ(catalogue.Items()[0].Id, "Gem");
    EXPECT_FLOAT_EQ(catalogue.Items()[0].Color.r, 1.0f) << "a colour part that is no number is full";
    ASSERT_NE(catalogue.FindFeature("Wheel"), nullptr);
    EXPECT_NE(catalogue.Icon(*catalogue.FindFeature("Wheel")), nullptr) << "no shape is a disc";
}

} // namespace

} // namespace DisplayCatalogueTest
