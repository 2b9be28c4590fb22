/*
 * Exercises the inventory through a simulated economy world: grants, spends, limits, unlimited
 * periods, merging, saving and time formatting. The fixture grants and spends through the world,
 * and change notifications are collected as short strings that a test compares in order. Two tests
 * also build UnlimitedInventory or PersistableState directly, to check their rules without the
 * services around them. Tests move time themselves with Advance, and a restart reads the counts
 * back from the stored text.
 */
#include "economy/items/inventory/InventoryItems.h"

#include "tests/support/LogCapture.h"
#include "tests/support/economy/EconomyWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>

namespace InventoryItemsTest {

namespace {

using namespace KorvaneModules;
using InventoryItems::InventoryChangedData;
using ::testing::ElementsAre;

constexpr std::int32_t kNoLimit = std::numeric_limits<std::int32_t>::max();

class InventoryItemsTest : public ::testing::Test {
protected:
    InventoryItems::IInventoryItems& Inventory() { return *world.inventory->inventoryItems; }
    // Collects changes from this call on, so grants made beforehand as set-up stay out of the
    // list. Callers hold the returned subscription in a local until the test ends.
    Engine::Subscription RecordChanges() {
        return Inventory().SubscribeInventoryChanged([this](const InventoryChangedData& change) {
            // to_string writes a minus sign for a loss and no sign for a gain, so a gain of 2
            // reads Life2 and a loss of 4 reads Star-4.
            changes.push_back(change.Item + std::to_string(change.ChangeAmount));
        });
    }
    void Spend(const std::string& item, std::int32_t amount) {
        world.items->items->Spend(GameItems::GameItemAmount(GameItems::GameItemId("Inventory", item), amount),
                                  {});
    }

    TestSupport::EconomyWorld world;
    std::vector<std::string> changes;
};

// Raises the limit of Life by a value the test can change after registering, which shows whether
// the inventory caches it.
struct Adjuster final : InventoryItems::IMaxItemAdjuster {
    std::string Item() const override { return "Life"; }
    std::int32_t MaxItemAdjustment() const override { return adjustment; }
    std::int32_t adjustment = 3;
};

TEST_F(InventoryItemsTest, GrantsAreCutToTheRoomBelowTheLimit) {
    // BootCompleted is not called here on purpose of the numbers: a first boot fills Life to 5,
    // and the grant of 3 would then find no room.
    world.Grant("Life", 3);
    auto subscription = RecordChanges();
    // The room is 5 - 3 = 2, so 2 of the 4 arrive and the change reports 2, not the requested 4.
    world.Grant("Life", 4);
    EXPECT_EQ(world.Count("Life"), 5);
    world.Grant("Life", 1);
    EXPECT_THAT(changes, ElementsAre("Life2")) << "a grant at the limit raises nothing";

    auto adjuster = std::make_shared<Adjuster>();
    world.inventory->maxItemAdjusterRegistry->Register(adjuster);
    // The adjustment is added to the configured limit: 5 + 3 = 8 here, 5 + 1 = 6 after the change
    // below.
    EXPECT_EQ(Inventory().GetMaxAllowedAmount("Life"), 8);
    adjuster->adjustment = 1;
    EXPECT_EQ(Inventory().GetMaxAllowedAmount("Life"), 6) << "read at every query";
    // An item takes one adjuster: a second one for Life is refused with an exception, not added to
    // the first.
    EXPECT_THROW(world.inventory->maxItemAdjusterRegistry->Register(std::make_shared<Adjuster>()),
                 System::InvalidOperationException);

    EXPECT_EQ(Inventory().GetMaxAllowedAmount("Coin"), kNoLimit);
    world.Grant("Coin", kNoLimit - 10);
    // The count is 10 below the largest int32, so a plain addition of 1000 would overflow.
    world.Grant("Coin", 1000);
    EXPECT_EQ(world.Count("Coin"), kNoLimit) << "counts reached through grants never wrap";
}

TEST_F(InventoryItemsTest, SpendingTakesAtMostWhatIsHeld) {
    world.Grant("Star", 4);
    auto subscription = RecordChanges();
    Spend("Star", 10);
    // Nothing is left to take, yet a change of 0 is raised, unlike for a grant at the limit.
    // Listeners must cope with zero amounts.
    Spend("Star", 3);
    EXPECT_EQ(world.Count("Star"), 0);
    EXPECT_THAT(changes, ElementsAre("Star-4", "Star0"));
    world.inventory->inventoryItems->ConsumeWithoutEconomyEvents("Star", 1);
    EXPECT_EQ(world.Count("Star"), 0);
    EXPECT_THAT(changes, ElementsAre("Star-4", "Star0", "Star0"));
}

TEST_F(InventoryItemsTest, UnlimitedPeriodsAddUpAndEndOnce) {
    world.BootCompleted();
    std::vector<std::string> events;
    auto added = Inventory().SubscribeUnlimitedItemTimeAdded(
        [&](const std::string& item) { events.push_back("+" + item); });
    auto ended = Inventory().SubscribeUnlimitedItemTimerExpired(
        [&](const std::string& item) { events.push_back("-" + item); });
    world.Grant("Life_Unlimited", 1000);
    world.Advance(400);
    EXPECT_EQ(world.Count("Life_Unlimited"), 600);
    // A second grant extends the running period: 600 s left + 3600 s = 4200 s.
    world.Grant("Life_Unlimited", 3600);
    EXPECT_EQ(Inventory().UnlimitedSecondsLeft("Life"), 4200);
    // The query takes the plain item name here and the suffixed one further down; both refer to
    // the same period.
    EXPECT_TRUE(Inventory().IsItemCurrentlyUnlimited("Life"));
    world.Advance(4200);
    // One more step after the period has run out: the list below must still hold a single expiry.
    world.Advance(1);
    EXPECT_FALSE(Inventory().IsItemCurrentlyUnlimited("Life_Unlimited"));
    EXPECT_EQ(world.Count("Life_Unlimited"), 0);
    EXPECT_THAT(events, ElementsAre("+Life_Unlimited", "+Life_Unlimited", "-Life_Unlimited"));
    // Unlimited items can be granted, but the distributor's list of items leaves them out.
    for (const auto& item : world.gameItems->gameItemsDistributor->GetAllGameItems())
        EXPECT_FALSE(item.Id.ItemName().ends_with("_Unlimited"));
}

TEST_F(InventoryItemsTest, UnlimitedTimeSaturatesAndBadGrantsAreRefused) {
    InventoryItems::UnlimitedInventory unlimited(world.timeTracking->TimeTracker);
    unlimited.Add("Booster_Unlimited", kNoLimit - 5);
    // Only 5 s fit below the int32 maximum, so the sum stops there instead of wrapping to a
    // negative time.
    unlimited.Add("Booster_Unlimited", 100);
    EXPECT_EQ(unlimited.GetTimeLeft("Booster_Unlimited"), kNoLimit);
    try {
        unlimited.Add("Life_Unlimited", 0);
        // Reached only if Add does not throw. The try block is used because the message text is
        // compared as well as the type.
        ADD_FAILURE();
    } catch (const System::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Should not add no or negative time");
    }
    try {
        unlimited.Add("Life", 60);
        ADD_FAILURE();
    } catch (const System::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Unlimited items must end with _Unlimited");
    }

    // Through the items service a zero-second period is logged and dropped, never raised.
    TestSupport::LogCapture log;
    EXPECT_NO_THROW(world.Grant("Life_Unlimited", 0));
    EXPECT_EQ(world.Count("Life_Unlimited"), 0);
    EXPECT_TRUE(log.Logged("Refused an unlimited grant of no time for Life_Unlimited"));
    EXPECT_NO_THROW(world.Grant("Coin", -5));
    EXPECT_EQ(world.Count("Coin"), 0);
}

TEST_F(InventoryItemsTest, MergeKeepsTheLargerCountsAndNeverDrops) {
    InventoryItems::PersistableState local, cloud, last;
    local.Items() = {{"Coin", 100}, {"Star", 7}};
    cloud.Items() = {{"Coin", 250}, {"Life", 5}};
    // MergeFromOther changes the object it is called on, so the first merge works on a copy and
    // leaves local as it was for the second.
    InventoryItems::PersistableState untouched = local;
    untouched.MergeFromOther(&cloud, nullptr);
    EXPECT_EQ(untouched.Items(), local.Items()) << "without the last synchronized copy nothing changes";
    // An empty last copy is enough, as long as it is not null. Coin becomes the larger of 100 and
    // 250, while Star and Life exist on one side each and are both kept.
    local.MergeFromOther(&cloud, &last);
    EXPECT_EQ(local.Items(),
              (InventoryItems::PersistableState::Counts{{"Coin", 250}, {"Star", 7}, {"Life", 5}}));
}

TEST_F(InventoryItemsTest, SaveDataSurvivesARestartAndATamperedSaveReadsAsNew) {
    world.Grant("Coin", 1200);
    world.Restart();
    EXPECT_EQ(world.Count("Coin"), 1200);
    const std::string key = "UserSettingsManagerLocalPrivateUserSettings_in";
    // Pins the stored format: a changed key or JSON field name would make existing saves read as
    // empty.
    EXPECT_EQ(world.strings.values.at(key), "{\"it\":{\"Coin\":1200}}");

    // A null list, cut-off text, a wrong root type and a wrong value type. Each must give an empty
    // inventory that still accepts grants, hence the grant after the restart.
    for (const char* stored : {"{\"it\":null}", "{\"it\":", "[1,2]", "{\"it\":{\"Coin\":\"many\"}}"}) {
        world.strings.values[key] = stored;
        TestSupport::LogCapture log;
        world.Restart();
        EXPECT_EQ(world.Count("Coin"), 0) << stored;
        world.Grant("Coin", 3);
        EXPECT_EQ(world.Count("Coin"), 3) << stored;
    }
    world.strings.values.erase(key);
    world.Restart();
    EXPECT_EQ(world.Count("Coin"), 0) << "a missing (or unsigned) save is a new player";
}

TEST_F(InventoryItemsTest, NullListsInTheConfigurationReadAsNoEntries) {
    // The lists are cleared after the world is built, and the queries still see it, because limits
    // are looked up when asked for.
    world.inventoryConfig->ItemLimits.reset();
    world.inventoryConfig->ItemsToRegenerate.reset();
    EXPECT_EQ(Inventory().GetMaxAllowedAmount("Life"), kNoLimit);
    world.BootCompleted();
    EXPECT_FALSE(Inventory().IsItemRegenerating("Life"));
    world.configuration->records.clear();
    EXPECT_EQ(Inventory().GetMaxAllowedAmount("Life"), kNoLimit) << "no configuration at all: no limits";
}

TEST(InventoryFormattingTest, HoursAreNotWrappedAtADay) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    // 90061 s is 25 h, 1 min and 1 s. Hours are padded to two digits and grow to a third at 360000
    // s.
    for (const Case& c : {Case{90061, "25:01:01"}, Case{0, "00:00:00"}, Case{59, "00:00:59"},
                          Case{3600, "01:00:00"}, Case{360000, "100:00:00"}})
        EXPECT_EQ(InventoryItems::InventoryFormatting::FormatTimeLeftFromSeconds(c.seconds), c.text);
}

} // namespace

} // namespace InventoryItemsTest
