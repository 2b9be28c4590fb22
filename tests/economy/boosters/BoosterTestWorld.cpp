/*
 * Builds the economy and booster services that the booster tests share. The constructor publishes
 * the configuration, composes the factory from the economy's parts and creates the services over a
 * made-up database; the setters later change rules and coins through the same economy.
 */
#include "tests/economy/boosters/BoosterTestWorld.h"

#include "boot/canvas_view_presentation/ClientUISystemComposer.h"
#include "core/fibers/FiberCtrl.h"
#include "tests/support/economy/ShopStandIns.h"

namespace BoosterTests {

// Entries differ only in their id, the texts made from it and the activation mode.
std::shared_ptr<BoostersDatabase> MakeDatabase(const std::vector<std::string>& ids) {
    auto database = std::make_shared<BoostersDatabase>();
    for (const std::string& id : ids) {
        auto entry = std::make_shared<BoosterMetaData>();
        entry->id = id;
        entry->displayName = id + " name";
        entry->description = id + " text";
        entry->defaultCoinPrice = 100;
        entry->defaultGrantAmountOnPurchase = 2;
        entry->defaultUnlockLevel = 5;
        entry->activationMode = id.starts_with("BoosterPreLevel") ? BoosterActivationMode::PreLevel
                                                                  : BoosterActivationMode::InGame;
        database->boosters.push_back(entry);
    }
    return database;
}

bool RunToEnd(Fibers::Routine routine, int limit) {
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(std::move(routine));
    for (int i = 0; i < limit && !fiber.IsTerminated(); ++i)
        fiber.Step();
    // Read before Terminate, which would otherwise make a routine that ran out of steps look
    // finished.
    const bool ended = fiber.IsTerminated();
    fiber.Terminate();
    return ended;
}

BoosterWorld::BoosterWorld(std::vector<std::string> ids) {
    economy.configuration->Set(config);
    runners = std::make_shared<KorvaneModules::Purchasing::PurchaseRunnerFactory>(
        economy.shop->shop, std::make_shared<TestSupport::ClosedShopViewFlowRunnerFactory>());
    // The composer is a temporary; only its presenter is kept.
    viewPresenter = ScreenManagement::ClientUISystemComposer(nullptr).viewPresenter;
    factory = std::make_shared<BoosterServicesFactory>(
        economy.items->items, economy.inventory->inventoryItems, runners, viewPresenter, rewardFlows,
        economy.analytics, economy.configuration, economy.lifeCycle, settings);
    database = MakeDatabase(ids);
    services = factory->Create(level, free, database);
}

void BoosterWorld::SetRules(std::vector<BoosterRules> rules, std::int32_t firstTimeGrant) {
    // Publishes a new object instead of editing the current one, so a holder of the earlier
    // configuration keeps its old values.
    auto next = std::make_shared<BoostersConfig>();
    next->BoosterRules = std::move(rules);
    next->FirstTimeGrantAmount = firstTimeGrant;
    config = next;
    economy.configuration->Set(config);
}

void BoosterWorld::SetCoins(std::int32_t coins) {
    // Works by difference: from 150 to 40 it spends 110, from 40 to 100 it grants 60, and an equal
    // amount changes nothing.
    const std::int32_t now = economy.Count("Coin");
    if (coins > now) economy.Grant("Coin", coins - now);
    if (coins < now)
        economy.items->items->Spend(
            KorvaneModules::GameItems::GameItemAmount(
                KorvaneModules::GameItems::GameItemId("Inventory", "Coin"), now - coins),
            {});
}

} // namespace BoosterTests
