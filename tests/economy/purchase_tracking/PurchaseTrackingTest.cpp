/*
 * Follows a payment from the store's signal into the saved tracking state and the device value,
 * and from there into targeting parameters, averages and revenue sums. The composer joins these
 * parts and registers a parameter provider with the handler, through which the tests read the
 * results back. Time comes from a fake clock and the level from a settable field, so ages and
 * level distances are exact. Further tests cover the conversion of an older state, the merging of
 * two states and the stored device value.
 */
#include "economy/purchase_tracking/PurchaseTracking.h"

#include "core/signed_prefs/KorvanePlayerPrefs.h"
#include "economy/in_app_purchase/Store.h"
#include "services/user_settings/IUserSettings.h"
#include "tests/economy/in_app_purchase/StoreWorld.h"
#include "tests/support/UserSettingsStub.h"

#include <gtest/gtest.h>

namespace PurchaseTrackingTest {

namespace {

using namespace KorvaneModules::PurchaseTracking;
namespace IAP = KorvaneModules::InAppPurchase;
using KorvaneModules::JSON::Value;
using System::DateTime;

// Only the succeeded-purchase event of the store is read here.
class SignalStore final : public IAP::IStore {
public:
    Engine::Signal<const IAP::Results::SucceededPurchase&>& PurchaseSucceededEvent() override {
        return succeeded;
    }
    bool IsSessionActive() const override { return false; }
    std::shared_ptr<IAP::IUser> User() override { return nullptr; }
    Fibers::Routine Purchase(std::shared_ptr<IAP::InAppProduct>,
                             IAP::ResultBox<IAP::Results::IPurchaseResult>, std::string) override {
        co_return;
    }
    Fibers::Routine UpdateStoreProducts(IAP::ResultBox<IAP::Results::IResult>) override { co_return; }
    // Public so that a test can raise a purchase directly, without running the Purchase routine.
    Engine::Signal<const IAP::Results::SucceededPurchase&> succeeded;
};

class TrackingSettings final : public TestSupport::UserSettingsStub {
public:
    // The requested type is ignored and the same object is returned each time. The tracker and the
    // test therefore share one state, and the void pointer is right just for a caller asking for
    // PurchaseTrackingPersistableState.
    std::shared_ptr<void> GetSettingsOfType(std::type_index) override { return state; }
    void SaveLocalSettings() override { ++saves; }
    std::shared_ptr<PurchaseTrackingPersistableState> state =
        std::make_shared<PurchaseTrackingPersistableState>();
    int saves = 0;
};

struct Progression final : IGameProgressionProvider {
    std::int32_t Get() override { return level; }
    std::int32_t level = 1;
};

// Keeps the last registered provider, so composing again replaces the earlier one. Parameters can
// be asked for after a registration, not before it.
struct Handler final : KorvaneModules::KorvaneCloud::RequestManagement::ITargetingParametersHandler {
    void RegisterTargetingParametersProvider(
        std::shared_ptr<KorvaneModules::KorvaneCloud::RequestManagement::ITargetingParametersProvider> p)
        override {
        provider = std::move(p);
    }
    KorvaneModules::JSON::Hashtable GetTargetingParameters() override {
        return provider->GetAdditionalTargetingParameters();
    }
    std::shared_ptr<KorvaneModules::KorvaneCloud::RequestManagement::ITargetingParametersProvider> provider;
};

struct TrackingWorld {
    // The constructor body runs once every member is initialised, including those declared further
    // down, so Compose can already hand them over.
    TrackingWorld() { Compose(); }
    // May be called again to mimic a restart over the same saved state. The lambdas capture this,
    // so they read the configuration and device value at the time of use, and the world must stay
    // where it was built.
    void Compose() {
        composer = std::make_unique<PurchaseTrackingSystemComposer>(
            store, settings, handler, progression, [this] { return configuration; },
            std::make_shared<TestSupport::FakeKorvaneDateTime>(clock),
            DeviceValue{[this] { return device; }, [this](float v) { device = v; }});
    }
    // Payments share their id and last string, so records differ by price, level and time alone.
    void Pay(float price) { store.succeeded.Raise(IAP::Results::SucceededPurchase{"id", price, "s"}); }
    void AdvanceDays(double days) { clock->Advance(System::TimeSpan::FromDays(days)); }
    Value Param(const std::string& key) { return handler->GetTargetingParameters()[key]; }
    std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        for (const auto& [key, value] : handler->GetTargetingParameters())
            keys.push_back(key);
        return keys;
    }

    std::shared_ptr<System::FakeClock> clock = std::make_shared<System::FakeClock>();
    SignalStore store;
    std::shared_ptr<TrackingSettings> settings = std::make_shared<TrackingSettings>();
    std::shared_ptr<Handler> handler = std::make_shared<Handler>();
    std::shared_ptr<Progression> progression = std::make_shared<Progression>();
    std::shared_ptr<PurchaseTrackingConfiguration> configuration =
        std::make_shared<PurchaseTrackingConfiguration>();
    float device = 0;
    // Declared last and so destroyed first, while the store, the clock and the fields its lambdas
    // read still exist.
    std::unique_ptr<PurchaseTrackingSystemComposer> composer;
};

TEST(PurchaseTrackingTest, APlayerWhoNeverPaidSendsTheNoPurchaseValues) {
    TrackingWorld world;
    // Comparing vectors also fixes the order of the keys, not just their presence.
    EXPECT_EQ(world.Keys(),
              (std::vector<std::string>{"highestTransactionUserSyncedDevices", "highestTransactionOneDevice",
                                        "secondsSinceLastTransaction",
                                        "highestTransactionUserSyncedDevicesLast30Days",
                                        "levelsCompletedSinceLastTransaction", "totalRevenue"}));
    // Here -1 means that no purchase was ever made; a player who paid, but outside the 30 days,
    // gets 0 instead. Elapsed seconds and total revenue have no such marker and are plainly 0.
    EXPECT_EQ(world.Param("highestTransactionUserSyncedDevicesLast30Days"), Value(-1.0f));
    EXPECT_EQ(world.Param("levelsCompletedSinceLastTransaction"), Value(-1));
    EXPECT_EQ(world.Param("secondsSinceLastTransaction"), Value(0));
    EXPECT_EQ(world.Param("totalRevenue"), Value(0.0f));
    EXPECT_EQ(world.composer->purchaseTrackingAverageTransactionQuerier->GetAverageTransactionInDays(30),
              0.0f);
}

TEST(PurchaseTrackingTest, PurchasesRecordTheirPriceLevelAndTimeAndOnlyAHigherPriceRaisesTheHighest) {
    TrackingWorld world;
    // The three payments are 2.5 at level 40 on day 0, 10 at level 55 on day 1, and 1 at level 55
    // on day 2. The last one is the lowest, so it must be recorded without lowering the highest
    // value of 10.
    world.progression->level = 40;
    world.Pay(2.5f);
    world.progression->level = 55;
    world.AdvanceDays(1);
    world.Pay(10);
    world.AdvanceDays(1);
    world.Pay(1);
    ASSERT_EQ(world.settings->state->Transactions->size(), 3u);
    EXPECT_EQ(world.settings->state->HighestSpentValueOnAllUserDevices, 10);
    EXPECT_EQ(world.device, 10);
    EXPECT_EQ(world.settings->state->Transactions->back().Value, 1);
    EXPECT_EQ(world.settings->state->Transactions->back().Level, 55);
    // All three payments lie within 30 days, so the average is (2.5 + 10 + 1) / 3 = 4.5.
    EXPECT_FLOAT_EQ(
        world.composer->purchaseTrackingAverageTransactionQuerier->GetAverageTransactionInDays(30),
        13.5f / 3);

    // The newest payment is now 31 days old, which leaves the 30-day window empty although
    // transactions exist.
    world.AdvanceDays(31);
    EXPECT_EQ(world.Param("highestTransactionUserSyncedDevicesLast30Days"), Value(0.0f))
        << "paid, but not lately";
    world.clock->Advance(System::TimeSpan::FromMilliseconds(1500));
    // The exact age is 2678401.5 seconds, and the nearest even whole number is 2678402; cutting
    // off the fraction would give 2678401.
    EXPECT_EQ(world.Param("secondsSinceLastTransaction"), Value(31 * 86400 + 2)) << "1.5 s rounds to even";
}

TEST(PurchaseTrackingTest, RevenueOverTheLastLevelsIsCachedUntilTheNextPurchaseOrLevel) {
    TrackingWorld world;
    // The window of 10 is listed twice on purpose, to show further down that a repeat adds no
    // second parameter.
    world.configuration->GameProgressionWindowToCalculateRevenueFor = std::vector<std::int32_t>{10, 50, 10};
    world.progression->level = 40;
    world.Pay(2.5f);
    world.progression->level = 55;
    world.AdvanceDays(1);
    world.Pay(10);
    world.progression->level = 60;
    auto& revenue = *world.composer->revenue;
    // At level 60, a window of 10 takes in the payment made at 55 but not the one at 40.
    EXPECT_FLOAT_EQ(revenue.GetTotalRevenueForLastNLevels(10), 10);
    // The lower edge is inclusive: 60 - 20 = 40, so the payment made at level 40 counts and the
    // sum is 10 + 2.5.
    EXPECT_FLOAT_EQ(revenue.GetTotalRevenueForLastNLevels(20), 12.5f);
    // Taken after both windows were computed, so the repeated query for 10 must leave the counter
    // unchanged.
    const int computed = revenue.Computations();
    EXPECT_FLOAT_EQ(revenue.GetTotalRevenueForLastNLevels(10), 10);
    EXPECT_EQ(revenue.Computations(), computed) << "read from the cache";
    // Paying makes the cached sum stale. The next query computes once more and finds 10 + 1 = 11.
    world.Pay(1);
    EXPECT_FLOAT_EQ(revenue.GetTotalRevenueForLastNLevels(10), 11);
    EXPECT_EQ(revenue.Computations(), computed + 1);

    const auto keys = world.Keys();
    // Six standing parameters plus the two distinct windows make eight, with the window parameters
    // at the end.
    ASSERT_EQ(keys.size(), 8u) << "the repeated window is one parameter";
    EXPECT_EQ(keys[6], "totalRevenueForLast10CompletedLevels");
    EXPECT_EQ(keys[7], "totalRevenueForLast50CompletedLevels");
    EXPECT_EQ(world.Param("levelsCompletedSinceLastTransaction"), Value(0)) << "the last purchase was at 60";
}

TEST(PurchaseTrackingTest, TheOlderFormBecomesOneTransactionAndLevelZeroIsSkippedForTheLastLevel) {
    TrackingWorld world;
    auto& state = *world.settings->state;
    // The world has already composed once over this object, so it is put back to defaults,
    // conversion flag included. Assigning through the reference keeps the object that the settings
    // hand out.
    state = PurchaseTrackingPersistableState();
    state.LatestTransactionTimeStamp = world.clock->UtcNow().AddDays(-2);
    state.LevelProgressionAtLastTransaction = 12;
    // A newer transaction with level 0 is already in the list, one day old against two days for
    // the older-form purchase.
    state.Transactions->push_back(TransactionData{0, 3, world.clock->UtcNow().AddDays(-1)});
    world.Compose();
    // The converted purchase goes to the front because it is the older of the two. The older
    // fields hold no price for it, so its value is 0.
    ASSERT_EQ(state.Transactions->size(), 2u);
    EXPECT_EQ(state.Transactions->front().Level, 12);
    EXPECT_EQ(state.Transactions->front().Value, 0);
    EXPECT_TRUE(state.ConvertedToNewFormat);
    world.progression->level = 20;
    // Counted from the converted purchase this is 20 - 12 = 8; counting from the entry of level 0
    // would give 20.
    EXPECT_EQ(world.Param("levelsCompletedSinceLastTransaction"), Value(8))
        << "the newest, of level 0, is skipped";

    // With the older fields at their defaults there is nothing to convert, yet the flag is still
    // set and no empty transaction is added.
    PurchaseTrackingPersistableState empty;
    ConvertToNewFormat(empty);
    EXPECT_TRUE(empty.ConvertedToNewFormat);
    EXPECT_TRUE(empty.Transactions->empty());
}

TEST(PurchaseTrackingTest, MergingKeepsOneOfEqualPriceAndLevelAndUnitesTheRestByTime) {
    const DateTime t0 = DateTime::MinValue.AddDays(1000);
    PurchaseTrackingPersistableState local;
    local.HighestSpentValueOnAllUserDevices = 5;
    // Both sides hold a payment of price 5 at level 3, one day apart. Price and level decide that
    // they are the same, so one remains, with the local time t0.
    local.Transactions = {TransactionData{3, 5, t0}, TransactionData{4, 1, t0.AddDays(3)}};
    PurchaseTrackingPersistableState cloud;
    cloud.HighestSpentValueOnAllUserDevices = 9;
    cloud.LevelProgressionAtLastTransaction = 7;
    cloud.Transactions = {TransactionData{3, 5, t0.AddDays(1)}, TransactionData{8, 9, t0.AddDays(2)}};
    MergeFromOther(local, cloud);
    EXPECT_EQ(local.HighestSpentValueOnAllUserDevices, 9);
    EXPECT_EQ(local.LevelProgressionAtLastTransaction, 7);
    // The union runs by time: price 5 at t0, the cloud's 9 two days later, then the local 1 on the
    // third day. Appending the cloud's list to the local one would put the 9 last.
    ASSERT_EQ(local.Transactions->size(), 3u);
    EXPECT_EQ((*local.Transactions)[0].Timestamp, t0);
    EXPECT_EQ((*local.Transactions)[1].Value, 9);
    EXPECT_EQ((*local.Transactions)[2].Value, 1);
}

TEST(PurchaseTrackingTest, TheDeviceValueIsAFloatUnderTheKeysHashedName) {
    InAppStoreTests::Prefs prefs;
    auto value = CurrentDeviceValue();
    EXPECT_EQ(value.get(), 0.0f) << "nothing stored yet";
    value.set(4.99f);
    // Writing through one side and reading through the other, in both directions, shows that the
    // two agree on the key and on the float type.
    EXPECT_FLOAT_EQ(KorvanePlayerPrefs::GetFloat(CurrentDevicePurchaseTracker::Key), 4.99f);
    KorvanePlayerPrefs::SetFloat(CurrentDevicePurchaseTracker::Key, 12.5f); // as an older build wrote it
    EXPECT_FLOAT_EQ(value.get(), 12.5f);
}

} // namespace

} // namespace PurchaseTrackingTest
