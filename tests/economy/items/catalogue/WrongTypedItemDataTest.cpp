// The item and booster tables once dropped an entry whose id was a number, and read a price written
// as text as 0, without a word: the catalogue came up empty in silence. Each refused value now has
// one line naming the file, the entry and the key, however often the table is read.

#include "economy/boosters/BoosterModel.h"
#include "economy/items/catalogue/DisplayCatalogue.h"
#include "economy/items/catalogue/InventoryItemCatalogue.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/economy/RewardScene.h"

#include <gtest/gtest.h>
#include <string>

namespace WrongTypedItemDataTest {

namespace {

using Level = TestSupport::LogCapture::Level;

// Counts the error lines that contain the text. Callers pass a full message to expect exactly one
// over two reads, or just an entry's prefix to show that nothing was said about it.
int LinesWith(const TestSupport::LogCapture& logs, const std::string& text) {
    int count = 0;
    for (const std::string& line : logs.Messages(Level::Error))
        if (line.find(text) != std::string::npos) ++count;
    return count;
}

// Wrong values have two outcomes: a bad or missing id drops the whole entry, while a bad value
// under another key falls back to its default and the entry stays.
TEST(WrongTypedItemData, TheItemTableRefusesEachWrongValueOnceWithItsFileAndKey) {
    {
        // The shipped display table is read once a process, by the first reader: reading the items
        // reads it, and it is to come from the game's resources, not from this test's table.
        TestSupport::GameResources game;
        ASSERT_NE(Client::InventoryItems::DisplayCatalogue::Shipped().FindItem("Coin"), nullptr);
    }
    // Created after the block above has ended, so the game's own resources are no longer in use
    // when this table is written and read.
    TestSupport::ResourceRoot root("wrong-typed-items");
    root.Write("InventoryItemsDatabase.json", R"({"InventoryItems": [
        {"ItemId": 7, "DisplayName": "Seven"},
        {"ItemId": "Coin", "IsTimeFormatted": "true", "TmpSpriteAsset": 3},
        {"DisplayName": "No id"},
        "Star",
        {"ItemId": "Life", "IsTimeFormatted": true}
    ]})");
    TestSupport::LogCapture logs;
    Client::InventoryItems::InventoryAssets assets;
    // The second read must give the same entries without logging again, which is why the counts
    // after the loop are 1 and not 2.
    for (int read = 0; read < 2; ++read) {
        const auto database = assets.GetInventoryItemDatabase();
        // Five entries go in and two come out: the numeric id, the missing id and the bare text
        // are dropped. Coin therefore sits at index 0 here, while its log lines still say [1].
        ASSERT_EQ(database.InventoryItems.size(), 2u);
        EXPECT_EQ(database.InventoryItems[0].ItemId, "Coin");
        // The text "true" is not converted; the flag keeps its default.
        EXPECT_FALSE(database.InventoryItems[0].IsTimeFormatted);
        EXPECT_EQ(database.InventoryItems[0].TmpSpriteAsset, "");
        EXPECT_EQ(database.InventoryItems[1].ItemId, "Life");
        EXPECT_TRUE(database.InventoryItems[1].IsTimeFormatted);
    }
    // The index that follows this prefix is the position in the file's array, refused entries
    // included, so a maintainer of the table can count to the entry.
    const std::string file = "InventoryItemsDatabase.json: \"InventoryItems\"";
    EXPECT_EQ(
        LinesWith(logs,
                  file + "[0] \"ItemId\" refused: a number where a text belongs; the entry is left out"),
        1)
        << logs.Text();
    EXPECT_EQ(LinesWith(logs, file + "[1] \"IsTimeFormatted\" refused: a text where true or false belongs; "
                                     "the default is used"),
              1)
        << logs.Text();
    EXPECT_EQ(LinesWith(logs, file + "[1] \"TmpSpriteAsset\" refused: a number where a text belongs"), 1);
    EXPECT_EQ(LinesWith(logs, file + "[2] \"ItemId\" refused: missing; the entry is left out"), 1);
    // An entry that is not an object at all is reported under the id key as well.
    EXPECT_EQ(LinesWith(logs, file + "[3] \"ItemId\" refused: a text where an object belongs"), 1);
    EXPECT_EQ(LinesWith(logs, file + "[4]"), 0) << "a sound entry has no line";
}

// Both tables are passed in as text here, yet the lines still name the files they belong to.
TEST(WrongTypedItemData, TheDisplayTableRefusesNumbersWrittenAsText) {
    TestSupport::LogCapture logs;
    const auto catalogue = Client::InventoryItems::DisplayCatalogue::Read(
        R"({"InventoryItems": [{"ItemId": "Gem", "DisplayName": 12, "Color": ["0.5", 0.25, 1]}]})",
        R"({"Features": [{"Feature": 3}]})");
    const auto* gem = catalogue.FindItem("Gem");
    ASSERT_NE(gem, nullptr);
    // The number is not turned into "12"; the name stays empty.
    EXPECT_EQ(gem->DisplayName, "");
    // A colour is refused component by component: red falls back to 1 while green keeps the 0.25
    // it was given. The "at 0" in the log line is the position of the refused component.
    EXPECT_FLOAT_EQ(gem->Color.r, 1.0f);
    EXPECT_FLOAT_EQ(gem->Color.g, 0.25f);
    EXPECT_EQ(LinesWith(logs, "InventoryItemsDatabase.json: \"InventoryItems\"[0] \"DisplayName\" refused: a "
                              "number where a text belongs"),
              1)
        << logs.Text();
    EXPECT_EQ(LinesWith(logs, "\"InventoryItems\"[0] \"Color\" refused: a text where a number belongs at 0"),
              1)
        << logs.Text();
    EXPECT_EQ(LinesWith(logs, "FeatureDisplayDatabase.json: \"Features\"[0] \"Feature\" refused: a number"),
              1)
        << logs.Text();
}

// Same rules as for the items, with a value inside a nested object added.
TEST(WrongTypedItemData, TheBoosterTableRefusesEachWrongValueOnceWithItsFileAndKey) {
    TestSupport::ResourceRoot root("wrong-typed-boosters");
    root.Write("Boosters.json", R"({"boosters": [
        {"id": 5, "defaultCoinPrice": 100},
        {"id": "BoosterHammer", "defaultCoinPrice": "600", "supportsUnlimited": 1,
         "icon": {"name": "Hammer", "color": ["0.5", 0.5, 0.5]}},
        {"id": "BoosterRow", "defaultCoinPrice": 700, "defaultUnlockLevel": 4}
    ]})");
    TestSupport::LogCapture logs;
    for (int read = 0; read < 2; ++read) {
        // The name is given without its extension, and the table is loaded anew on each pass.
        const auto database = KorvaneModules::Boosters::BoostersDatabase::Load("Boosters");
        ASSERT_EQ(database->GetAllBoosters().size(), 2u);
        // The text "600" is not parsed; the price becomes 0 and the booster itself stays in the
        // table.
        EXPECT_EQ(database->GetBooster("BoosterHammer")->DefaultCoinPrice(), 0);
        EXPECT_EQ(database->GetBooster("BoosterRow")->DefaultCoinPrice(), 700);
    }
    const std::string file = "Boosters.json: \"boosters\"";
    EXPECT_EQ(
        LinesWith(logs, file + "[0] \"id\" refused: a number where a text belongs; the entry is left out"), 1)
        << logs.Text();
    EXPECT_EQ(LinesWith(logs, file + "[1] \"defaultCoinPrice\" refused: a text where a number belongs"), 1)
        << logs.Text();
    // A 1 does not pass for true.
    EXPECT_EQ(
        LinesWith(logs, file + "[1] \"supportsUnlimited\" refused: a number where true or false belongs"), 1);
    // The path grows with the nesting: the entry, then .icon, then the key within it.
    EXPECT_EQ(LinesWith(logs, file + "[1].icon \"color\" refused: a text where a number belongs at 0"), 1);
    EXPECT_EQ(LinesWith(logs, "without an id"), 0) << "the id's own line says it";
    // The last booster has no wrong value, so its prefix must not turn up in the log.
    EXPECT_EQ(LinesWith(logs, file + "[2]"), 0);
}

} // namespace

} // namespace WrongTypedItemDataTest
