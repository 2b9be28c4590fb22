/*
 * Wires the lives, items, shop and inventory systems together over a fake clock, a fake
 * configuration and string storage held in memory. The constructor fills the configuration and
 * then composes the systems; tests move time with Advance and change or read amounts with Grant
 * and Count. Restart tears the systems down and composes them again over the same clock,
 * configuration and strings, which is how saved state is carried across.
 */
#include "tests/support/economy/EconomyWorld.h"

#include "core/fibers/FiberCtrl.h"
#include "economy/lives/LivesRecords.h"
#include "economy/shop/CoinPurchase.h"
#include "economy/shop/GameItemsBalance.h"
#include "platform/system/TimeSpan.h"
#include "services/user_settings/UserSettingsSystem.h"
#include "tests/support/EngineRestart.h"
#include "tests/support/economy/ShopStandIns.h"

#include <map>

namespace TestSupport {

namespace {
// The day of the last balance event, kept with the world rather than in the process's prefs.
class MemoryPlayerPrefs final : public KorvaneModules::Purchasing::IPlayerPrefs {
public:
    std::string GetString(const std::string& key, const std::string& defaultValue) override {
        auto found = values.find(key);
        return found == values.end() ? defaultValue : found->second;
    }
    void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
    std::map<std::string, std::string> values;
};
} // namespace

using namespace KorvaneModules;

// Counts each save, including one that writes the same text again, so tests can check how often
// something was stored.
void MemoryStrings::String::Save(const std::string& data) {
    owner_.values[name_] = data;
    ++owner_.saves;
}

// A missing entry loads as an empty string, the same as an entry saved empty; Exists tells the two
// apart.
std::string MemoryStrings::String::Load() {
    auto found = owner_.values.find(name_);
    return found == owner_.values.end() ? std::string() : found->second;
}

bool MemoryStrings::String::Exists() {
    return owner_.values.contains(name_);
}

void MemoryStrings::String::Delete() {
    owner_.values.erase(name_);
}

EconomyWorld::EconomyWorld()
    : clock(std::make_shared<System::FakeClock>()), configuration(std::make_shared<FakeConfiguration>()),
      inventoryConfig(std::make_shared<InventoryItems::InventoryItemsConfig>()) {
    // The settings must be in place before Compose, which passes the configuration to the
    // inventory and the lives. By default a life is limited to 5 and regenerates one per 1800
    // seconds, that is, per half hour.
    configuration->Set(inventoryConfig);
    configuration->Set(std::make_shared<LivesForInventoryItems::LivesConfig>());
    SetLimit("Life", 5);
    SetRegeneration("Life", 1800, 1, true);
    Compose();
}

// Releases the users before what they use: lives were built on items and inventory, items on the
// shop, and inventory on time tracking. Restart follows the same order.
EconomyWorld::~EconomyWorld() {
    lives.reset();
    items.reset();
    shop.reset();
    inventory.reset();
    timeTracking.reset();
}

// Builds from the bottom up, since each composer takes parts of the earlier ones. It replaces the
// event sources, analytics and user settings as well, so pointers a test took from them before a
// Restart refer to the old objects.
void EconomyWorld::Compose() {
    lifeCycle = std::make_shared<FakeLifeCycleEvents>();
    levelSessionEvents = std::make_shared<LevelAbstractions::LevelSessionEvents>();
    analytics = std::make_shared<Analytics::RecordingAnalytics>();
    timeTracking = TimeTracking::TimeTrackingSystem::Compose(
        {clock, strings.Get("Timing.Timers"), strings.Get("Timing.Legacy")});
    std::vector<Korvane::SettingsProvider> providers = {
        Korvane::MakeSettingsProvider<InventoryItems::PersistableState>("in", false),
        Korvane::MakeSettingsProvider<LivesForInventoryItems::LivesFirstTimePlayingState>("livesFirstTime",
                                                                                          false),
        Korvane::MakeSettingsProvider<LivesForInventoryItems::LivesLevelSessionState>("livesLevelSession",
                                                                                      false)};
    userSettings = std::make_shared<CountingUserSettings>(Korvane::UserSettingsSystemBuilder::BuildManager(
        std::make_shared<MemoryStringsStorage>(strings),
        std::make_shared<Korvane::FixedSettingsProviders>(std::move(providers)), nullptr, {}));
    gameItems = std::make_shared<GameItems::GameItemsSystem>();
    inventory = std::make_shared<InventoryItems::InventoryItemsSystemComposer>(
        timeTracking->TimeTracker, userSettings, configuration, gameItems->gameItemConsumerRegistry,
        lifeCycle);
    // The day's balance event counts as sent, so a test sees only the events of its own changes.
    auto balanceDay = std::make_shared<MemoryPlayerPrefs>();
    // Uses the world's clock, so a Restart after Advance marks the new current day as sent.
    balanceDay->SetString("GameItemsBalance.FirstSessionDate", clock->UtcNow().ToString());
    shop = std::static_pointer_cast<Purchasing::PurchasingSystem>(
        Purchasing::PurchasingSystemBuilder(
            gameItems->gameItemsDistributor, analytics,
            std::make_shared<Client::ShopClient::DefaultGameItemEventProperties>(), nullptr, lifeCycle, clock,
            balanceDay)
            .Build());
    Client::ShopClient::CoinPurchaseSystemComposer(
        shop->purchaseHandlersRegistry, shop->shop, inventory->inventoryItems,
        std::make_shared<TestSupport::ClosedShopViewFlowRunnerFactory>());
    items = std::make_shared<Items::ItemsSystemComposer>(shop->shop, userSettings);
    lives = std::make_shared<LivesForInventoryItems::LivesSystemComposer>(
        levelSessionEvents, userSettings, lifeCycle, items->items, inventory->inventoryItems, configuration,
        std::make_shared<LivesForInventoryItems::LivesItemIdProvider>());
}

// The systems must be gone before the engine restarts, and the new ones are composed only after
// it. The clock is not reset: time advanced before the restart stays advanced.
void EconomyWorld::Restart() {
    lives.reset();
    items.reset();
    shop.reset();
    inventory.reset();
    timeTracking.reset();
    TestSupport::RestartEngine();
    Compose();
}

// Moves the clock in one jump and then forces one fiber update. Advance(3600) is thus a single
// update an hour later, not 3600 updates of a second.
void EconomyWorld::Advance(std::int64_t seconds) {
    clock->Advance(System::TimeSpan::FromSeconds(static_cast<double>(seconds)));
    Fibers::FiberCtrl::ForceUpdate();
}

// Overwrites an existing entry so that an item keeps one limit: SetLimit("Life", 3) turns the
// default 5 into 3 and adds no second entry.
void EconomyWorld::SetLimit(const std::string& item, std::int32_t limit) {
    auto& limits = *inventoryConfig->ItemLimits;
    for (auto& entry : limits) {
        if (entry.Item == item) {
            entry.AmountLimit = limit;
            return;
        }
    }
    limits.push_back({item, limit});
}

// Replaces the whole entry, so interval, amount and restart flag must all be given even when one
// of them changes.
void EconomyWorld::SetRegeneration(const std::string& item, std::int32_t seconds, std::int32_t amount,
                                   bool restart) {
    auto& entries = *inventoryConfig->ItemsToRegenerate;
    for (auto& entry : entries) {
        if (entry.Item == item) {
            entry = {item, seconds, amount, restart};
            return;
        }
    }
    entries.push_back({item, seconds, amount, restart});
}

// The plain item name is completed with the inventory domain, here and in Grant, so both address
// the same item.
std::int32_t EconomyWorld::Count(const std::string& item) {
    return items->items->GetAmount(GameItems::GameItemId(InventoryItems::InventoryGameItems::DOMAIN, item));
}

void EconomyWorld::Grant(const std::string& item, std::int32_t amount) {
    items->items->Give({GameItems::GameItemAmount(
                           GameItems::GameItemId(InventoryItems::InventoryGameItems::DOMAIN, item), amount)},
                       Items::ItemContext{});
}

} // namespace TestSupport
