/*
 * Pins the text form of item ids and the value semantics of ids, amounts and packages. An id has a
 * domain and an item, each of which may be absent, and the serializer turns it into text and back.
 * The round trip is not lossless: absent parts become empty ones, and a dotted item without a
 * domain is split on reading.
 */
#include "economy/game_items/GameItemAmount.h"
#include "economy/game_items/GameItemsPackage.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace GameItemIdTest {

namespace {

using KorvaneModules::GameItems::GameItem;
using KorvaneModules::GameItems::GameItemAmount;
using KorvaneModules::GameItems::GameItemId;
using KorvaneModules::GameItems::GameItemIdSerializer;
using KorvaneModules::GameItems::GameItemsPackage;

TEST(GameItemIdTest, TextFormsReadAndWriteByTheirSeparators) {
    struct Case {
        std::optional<std::string> text;
        std::string domain, item, writtenBack;
    };
    // The last pipe splits the text; only without a pipe does the last dot split it, and with
    // neither the whole text is the item. So "x|y|z" gives domain "x|y" and item "z", while
    // "Inventory|Life.Big" keeps its dot in the item. Writing uses the pipe, which turns "a.b.c"
    // into "a.b|c".
    const Case cases[] = {
        {"Inventory|Coin", "Inventory", "Coin", "Inventory|Coin"},
        {"Coin", "", "Coin", "Coin"},
        {"|Coin", "", "Coin", "Coin"},
        {"Inventory|", "Inventory", "", "Inventory|"},
        {"Inventory.Coin", "Inventory", "Coin", "Inventory|Coin"},
        {"Inventory|Life.Big", "Inventory", "Life.Big", "Inventory|Life.Big"},
        {"x|y|z", "x|y", "z", "x|y|z"},
        {"a.b.c", "a.b", "c", "a.b|c"},
        {"", "", "", ""},
        {std::nullopt, "", "", ""},
    };
    for (const Case& c : cases) {
        // A null text needs a label of its own, so that its failure can be told from that of the
        // empty text.
        const std::string label = c.text.value_or("<null>");
        const GameItemId id = GameItemIdSerializer::Deserialize(c.text);
        EXPECT_EQ(id.Domain, c.domain) << label;
        EXPECT_EQ(id.Item, c.item) << label;
        EXPECT_EQ(GameItemIdSerializer::Serialize(id), c.writtenBack) << label;
    }
    EXPECT_EQ(GameItemIdSerializer::Deserialize(""), GameItemId::Empty);
}

TEST(GameItemIdTest, AbsentPartsDifferFromEmptyOnes) {
    // A default id has absent parts, while Empty has empty ones. Both are written as "", so
    // reading back can only give Empty.
    const GameItemId none;
    EXPECT_NE(none, GameItemId::Empty);
    EXPECT_EQ(GameItemIdSerializer::Serialize(none), "");
    EXPECT_EQ(GameItemIdSerializer::Deserialize(GameItemIdSerializer::Serialize(none)), GameItemId::Empty);
    // A domain that is present keeps its separator even without an item; dropping it would make
    // "Inventory" read back as an item.
    EXPECT_EQ(GameItemIdSerializer::Serialize(GameItemId("Inventory", std::nullopt)), "Inventory|");
    EXPECT_EQ(GameItemIdSerializer::Serialize(GameItemId(std::nullopt, "Coin")), "Coin");

    // An empty domain with a dotted item does not survive the text form.
    const GameItemId dotted(std::string(), "Life.Big");
    EXPECT_EQ(GameItemIdSerializer::Serialize(dotted), "Life.Big");
    EXPECT_EQ(GameItemIdSerializer::Deserialize("Life.Big"), GameItemId("Life", "Big"));
}

TEST(GameItemIdTest, EqualityIsOrdinalAndToStringAlwaysShowsTheDomain) {
    EXPECT_NE(GameItemId("inventory", "coin"), GameItemId("Inventory", "Coin"));
    EXPECT_EQ(GameItemId("Inventory", "Coin"), GameItemId("Inventory", "Coin"));
    EXPECT_EQ(GameItemId("Inventory", "Coin").GetHashCode(), GameItemId("Inventory", "Coin").GetHashCode());
    // ToString keeps the separator for an empty domain, whereas the serialized form leaves it out,
    // so the two are not interchangeable.
    EXPECT_EQ(GameItemId(std::string(), "Coin").ToString(), "|Coin");
    EXPECT_EQ(GameItemId(std::string(), "Coin").SerializedId(), "Coin");

    GameItemAmount amount(GameItemId("Inventory", "Coin"), 7);
    amount.Id.SetSerializedId("Inventory|Star");
    EXPECT_EQ(amount, GameItemAmount(GameItemId("Inventory", "Star"), 7))
        << "setting the id keeps the amount";
}

TEST(GameItemIdTest, OlderItemsConvertBothWaysAndPackagesGetTheirOwnIds) {
    const GameItemAmount amount(GameItemId("Inventory", "Coin"), 12);
    // The older type carries the domain as ItemType and the item as ItemId; converting back must
    // restore the amount of 12 as well.
    const GameItem old = amount;
    EXPECT_EQ(old.ItemType, "Inventory");
    EXPECT_EQ(old.ItemId, "Coin");
    EXPECT_EQ(static_cast<GameItemAmount>(old), amount);

    // Default construction alone must give each package its own id, so two empty packages stay
    // distinguishable.
    const GameItemsPackage first, second;
    EXPECT_NE(first.Id, second.Id);
    EXPECT_EQ(first.Id.size(), 36u);
    EXPECT_TRUE(first.Items.empty());
}

} // namespace

} // namespace GameItemIdTest
