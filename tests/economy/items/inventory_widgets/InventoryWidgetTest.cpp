/*
 * Tests the item catalogue, a rounding helper and the on-screen counters. The counters are created
 * from their resource paths and driven by two separate clocks: stepping the player runs
 * animations, while advancing the world moves game time such as regeneration. A reward animation
 * goes through begin, count and end; between begin and count the label shows the old amount even
 * though the inventory already holds the new one. The lives counter also switches between a
 * count-down, a full text and an unlimited display.
 */
#include "economy/items/inventory_widgets/InventoryWidget.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Text.h"
#include "tests/support/economy/EconomyWorld.h"
#include "tests/support/economy/RewardScene.h"
#include "tests/ui/support/FixedTranslations.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace InventoryWidgetTest {

namespace {

using namespace Client::InventoryItems;
using KorvaneModules::GameItems::GameItemId;
using KorvaneModules::Rewards::RewardAnimationData;

// Covers the lookup rule on a small hand-made catalogue first, then checks that the shipped
// catalogue has the items and icons it needs.
TEST(InventoryCatalogueTest, LooksItemsUpByTheSecondPieceOfTheirText) {
    TestSupport::GameResources resources;
    InventoryItemsDatabase database;
    database.InventoryItems = {{"Coin", nullptr, "", false}, {"Life_Unlimited", nullptr, "", true}};
    struct Case {
        const char* text;
        const char* found;
    };
    // The text is split at a bar or a dot and the second piece is looked up; a text without a
    // separator is used whole, and a third piece is ignored. An unknown or empty text gives a
    // record with an empty ItemId, not an exception.
    for (const Case& c : {Case{"Inventory|Coin", "Coin"}, Case{"Inventory.Coin", "Coin"},
                          Case{"Coin", "Coin"}, Case{"a|Coin|b", "Coin"},
                          Case{"Inventory|Life_Unlimited", "Life_Unlimited"}, Case{"Gem", ""}, Case{"", ""}})
        EXPECT_EQ(database.GetItemData(c.text).ItemId, c.found) << c.text;

    const InventoryItemsDatabase shipped = InventoryAssets().GetInventoryItemDatabase();
    for (const char* item :
         {"Coin", "Star", "Life", "BoosterPreLevel1", "BoosterShuffle", "Life_Unlimited"}) {
        const InventoryItemMetaData data = shipped.GetItemData(item);
        EXPECT_EQ(data.ItemId, item);
        EXPECT_NE(data.ItemIcon, nullptr) << item;
    }
    EXPECT_TRUE(shipped.GetItemData("Life_Unlimited").IsTimeFormatted);
    // Each unlimited item is drawn as its own item with a clock: a player tells them apart.
    EXPECT_NE(shipped.GetItemData("Life_Unlimited").ItemIcon,
              shipped.GetItemData("BoosterShuffle_Unlimited").ItemIcon);
    EXPECT_NE(shipped.GetItemData("Coin").ItemIcon, shipped.GetItemData("Star").ItemIcon);
}

// Differs from std::round, which moves halves away from zero and would turn 0.5 into 1, 2.5 into 3
// and -0.5 into -1.
TEST(RoundHalfToEvenTest, HalvesGoToTheEvenNeighbour) {
    // Only the first entry names std::pair; it fixes the element type that the braces after it are
    // converted to.
    for (auto [value, rounded] :
         {std::pair{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.51, 3}})
        EXPECT_EQ(RoundHalfToEven(value), rounded) << value;
}

// Boots the world before each test, so lives are already filled to 5 when a counter is created.
// Members are built in the order declared: client takes services from world and so must stay below
// it, which also means it is destroyed first.
class InventoryWidgetTest : public ::testing::Test {
protected:
    InventoryWidgetTest() { world.BootCompleted(); }
    // Runs one frame after creating the object, so that the widget has drawn itself before a test
    // reads its label. W must be a component of the object at path, because callers use the
    // pointer at once.
    template <class W> W* Counter(const char* path) {
        Engine::GameObject* object = Engine::Object::Instantiate(path);
        player.Step(1.0 / 60);
        return object->GetComponent<W>();
    }
    std::string Shown(InventoryWidget* widget) { return widget->amountLabel->text(); }

    UiWidgetTests::ScopedTranslations translations; // the count-down's time format
    TestSupport::GameResources resources;
    Engine::Player player;
    TestSupport::EconomyWorld world;
    InventoryClientSystemComposer client{world.items->items, world.inventory->inventoryItems};
};

TEST_F(InventoryWidgetTest, AFlyingRewardIsHeldBackUntilItIsCounted) {
    world.Grant("Coin", 500);
    auto* coins = Counter<InventoryWidget>(CoinCounterPath);
    EXPECT_EQ(Shown(coins), "500");
    // The hold must begin before the grant; otherwise the label would jump to 700 as soon as the
    // coins arrive.
    coins->BeginRewardAnimation(RewardAnimationData::Arriving(GameItemId("Inventory", "Coin"), 200));
    world.Grant("Coin", 200);
    EXPECT_EQ(Shown(coins), "500") << "granted, still held";
    // 999 differs from the first amount so that a replaced or added-up hold would show.
    coins->BeginRewardAnimation(RewardAnimationData::Arriving(GameItemId("Inventory", "Coin"), 999));
    EXPECT_EQ(coins->Held().heldChange, 200) << "only the first hold sets the held change";

    coins->StartCountingReward(1.0f);
    TestSupport::StepSeconds(player, 0.5);
    const int halfway = std::stoi(Shown(coins));
    // Half of the count is 500 + 200 / 2 = 600; the margin of 20 allows for whole frames.
    EXPECT_GT(halfway, 580);
    EXPECT_LT(halfway, 620);
    // Brings the total to 1.1 s, just past the 1 s count, so the final value must be exact.
    TestSupport::StepSeconds(player, 0.6);
    EXPECT_EQ(Shown(coins), "700");
    coins->EndRewardAnimation();
    // Ending twice is allowed: the second call finds nothing held and must not release the 200
    // again.
    coins->EndRewardAnimation();
    EXPECT_EQ(Shown(coins), "700");
    EXPECT_FALSE(coins->Held().IsHeld());

    coins->BeginRewardAnimation(RewardAnimationData::Arriving(GameItemId("Inventory", "Star"), 50));
    EXPECT_EQ(Shown(coins), "700") << "another item's flight holds nothing back";
    coins->EndRewardAnimation();
}

TEST_F(InventoryWidgetTest, CountersRefreshForTheirItemAndItsUnlimitedForm) {
    auto* lives = Counter<LivesInventoryWidget>(LivesCounterPath);
    EXPECT_EQ(Shown(lives), "5");
    EXPECT_EQ(lives->timerLabel->text(), lives->fullText);
    EXPECT_FALSE(lives->plusButton->activeSelf()) << "no plus at the limit";

    // A spend through the items service redraws the counter without a player step in between, so
    // the label can be read straight away.
    world.items->items->Spend({GameItemId("Inventory", "Life"), 2}, {});
    EXPECT_EQ(Shown(lives), "3");
    EXPECT_TRUE(lives->plusButton->activeSelf());
    EXPECT_EQ(lives->timerLabel->text(), "30:00") << "the count-down in the unified timer format";

    // A marker text: any redraw of the counter would overwrite it, so its survival shows that the
    // coin grant caused none.
    lives->amountLabel->SetText("stale");
    world.Grant("Coin", 10);
    EXPECT_EQ(Shown(lives), "stale") << "coins do not concern the lives counter";
    // Another item by name, yet the lives counter reacts: the clock shows 600 s as 10:00 and
    // replaces the number.
    world.Grant("Life_Unlimited", 600);
    EXPECT_TRUE(lives->unlimitedIcon->activeSelf());
    EXPECT_FALSE(lives->amountLabel->gameObject()->activeSelf());
    EXPECT_FALSE(lives->plusButton->activeSelf());
    EXPECT_EQ(lives->timerLabel->text(), "10:00");
    world.Advance(601);
    world.Advance(1);
    EXPECT_FALSE(lives->unlimitedIcon->activeSelf()) << "the end of unlimited lives refreshes it";
}

TEST_F(InventoryWidgetTest, CountingALifeInLeavesTheRunningCountDownAlone) {
    auto* lives = Counter<LivesInventoryWidget>(LivesCounterPath);
    world.items->items->Spend({GameItemId("Inventory", "Life"), 2}, {});
    // An assertion that ends the test, because the pointer is dereferenced on the next line.
    ASSERT_NE(lives->timer.get(), nullptr);
    const System::DateTime deadline = lives->timer->DeadlineUtc();
    // The life is never granted here, so the inventory does not change and only the animation
    // redraws the counter.
    lives->BeginRewardAnimation(RewardAnimationData::Arriving(GameItemId("Inventory", "Life"), 1));
    lives->StartCountingReward(0.5f);
    TestSupport::StepSeconds(player, 0.6);
    lives->EndRewardAnimation();
    // Deadlines are compared, not label texts, because a restarted count-down could still show the
    // same minutes and seconds.
    EXPECT_EQ(lives->timer->DeadlineUtc(), deadline) << "redrawing the count restarts no count-down";
}

// Bought lives that fill the counter to its limit: the counter shows the count it holds until they
// land, and says "Full" only then.
TEST_F(InventoryWidgetTest, LivesFlyingInToTheLimitShowFullOnlyOnceTheyHaveLanded) {
    auto* lives = Counter<LivesInventoryWidget>(LivesCounterPath);
    world.items->items->Spend({GameItemId("Inventory", "Life"), 2}, {});
    ASSERT_EQ(Shown(lives), "3");
    lives->BeginRewardAnimation(RewardAnimationData::Arriving(GameItemId("Inventory", "Life"), 2));
    // The inventory now holds 5, the limit, while the label stays at 3. The text and the plus
    // button must follow the shown number, not the held one.
    world.Grant("Life", 2);
    EXPECT_EQ(Shown(lives), "3") << "held while flying";
    EXPECT_NE(lives->timerLabel->text(), lives->fullText) << "not full with 3 shown";
    EXPECT_TRUE(lives->plusButton->activeSelf());

    lives->StartCountingReward(0.5f);
    TestSupport::StepSeconds(player, 0.2);
    EXPECT_NE(lives->timerLabel->text(), lives->fullText) << "still counting: " << Shown(lives);
    // 0.2 s + 0.4 s passes the 0.5 s count, so the number has arrived before the animation is
    // ended.
    TestSupport::StepSeconds(player, 0.4);
    lives->EndRewardAnimation();
    EXPECT_EQ(Shown(lives), "5");
    EXPECT_EQ(lives->timerLabel->text(), lives->fullText);
    EXPECT_FALSE(lives->plusButton->activeSelf());
}

TEST_F(InventoryWidgetTest, AnImpactPunchesAndRestoresTheScale) {
    auto* coins = Counter<InventoryWidget>(CoinCounterPath);
    coins->PlayRewardImpact(1.5f, 0.2f);
    TestSupport::StepSeconds(player, 0.1);
    // Half-way through the 0.2 s punch the scale is expected near its peak of 1.5.
    EXPECT_GT(coins->transform()->localScale().x, 1.4f);
    TestSupport::StepSeconds(player, 0.2);
    EXPECT_FLOAT_EQ(coins->transform()->localScale().x, 1.0f);
    // Far longer than the test lets it run, so the next punch is sure to interrupt it while the
    // object is enlarged. A punch that took the enlarged scale as its base would not end at 1.
    coins->PlayRewardImpact(2.0f, 10.0f);
    TestSupport::StepSeconds(player, 0.1);
    coins->PlayRewardImpact(1.2f, 0.1f);
    TestSupport::StepSeconds(player, 0.2);
    EXPECT_FLOAT_EQ(coins->transform()->localScale().x, 1.0f) << "a punch cut short restores the scale first";
    Engine::Object::Destroy(coins->gameObject());
    // Runs a frame after the destroy; there is nothing to compare, the step just has to complete.
    player.Step(0.1);
}

} // namespace

} // namespace InventoryWidgetTest
