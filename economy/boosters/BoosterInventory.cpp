/*
 * Keeps the player's booster stock, sells boosters for coins and gives the starting stock. Counts
 * go through the items service under the "Inventory" domain, while unlimited periods are asked of
 * the inventory service by plain booster id. There are two ways to buy: one spends coins and
 * grants at once, the other runs a purchase runner as a routine, then grants, announces and
 * presents. Inventory events travel back through the change notifier, which turns item ids into
 * boosters and drops ids the registry does not know.
 */
#include "economy/boosters/BoosterInventory.h"

#include "base/logging/Log.h"
#include "economy/boosters/LogCategory.h"
#include "economy/shop/ShopClientRecords.h"

namespace KorvaneModules::Boosters {

namespace {

using InventoryItems::InventoryGameItems;
using InventoryItems::InventoryItemTypeChecker;
using InventoryItems::InventorySuffixes;

// Reading, giving, spending and presenting a booster build the item id here. A different domain in
// one of those places would address another item and split the stock.
GameItems::GameItemId BoosterItem(const std::string& boosterId) {
    return GameItems::GameItemId(InventoryGameItems::DOMAIN, boosterId);
}

} // namespace

const Items::ItemContext& BoosterInventory::BoosterInventoryContext() {
    // Built on the first call and kept to the end of the program, so the returned reference stays
    // valid for callers that hold on to it.
    static const Items::ItemContext context{.SourceCategory = "Booster", .Location = "Inventory"};
    return context;
}

std::int32_t BoosterInventory::GetAmount(const std::string& boosterId) {
    return items_->GetAmount(BoosterItem(boosterId));
}

bool BoosterInventory::IsUnlimited(const std::string& boosterId) {
    return inventory_->IsItemCurrentlyUnlimited(boosterId);
}

float BoosterInventory::GetUnlimitedTimeRemainingSeconds(const std::string& boosterId) {
    // A float holds whole seconds exactly up to 16,777,216, about 194 days; beyond that the value
    // is rounded.
    return static_cast<float>(inventory_->UnlimitedSecondsLeft(boosterId));
}

void BoosterInventory::Add(const std::string& boosterId, std::int32_t amount) {
    items_->Give({GameItems::GameItemAmount(BoosterItem(boosterId), amount)}, BoosterInventoryContext());
}

bool BoosterInventory::TrySpend(const std::string& boosterId) {
    // Must come before the count check: under an unlimited period a player with a count of 0 may
    // still use the booster, and one with 3 keeps all 3.
    if (IsUnlimited(boosterId)) return true;
    // Outside an unlimited period a count of 1 is enough and 0 is refused before anything is
    // spent.
    if (GetAmount(boosterId) < 1) return false;
    items_->Spend(GameItems::GameItemAmount(BoosterItem(boosterId), 1), BoosterInventoryContext());
    return true;
}

BoosterInventoryChangeNotifier::BoosterInventoryChangeNotifier(
    InventoryItems::IInventoryItems& inventory, std::shared_ptr<IBoosterRegistry> registry,
    std::shared_ptr<IBoosterEventsNotifier> notifier)
    : registry_(std::move(registry)), notifier_(std::move(notifier)) {
    // The inventory reference is used only for these three subscriptions and is not stored. The
    // handlers capture this, so the notifier has to stay at the same address while they can be
    // called.
    onChanged_ = inventory.SubscribeInventoryChanged(
        [this](const InventoryItems::InventoryChangedData& data) { OnItemChanged(data.Item); });
    onTimeAdded_ =
        inventory.SubscribeUnlimitedItemTimeAdded([this](const std::string& item) { OnItemChanged(item); });
    onExpired_ = inventory.SubscribeUnlimitedItemTimerExpired(
        [this](const std::string& item) { OnItemChanged(item); });
}

void BoosterInventoryChangeNotifier::OnItemChanged(const std::string& itemId) {
    static const std::size_t suffixLength = std::char_traits<char>::length(InventorySuffixes::UNLIMITED);
    // An unlimited item's id is the booster id plus a suffix; cutting it leads back to the
    // booster. With a 15-character id and a 9-character suffix the first 6 characters remain. The
    // subtraction relies on the checker accepting only ids that carry the suffix, as a shorter id
    // would wrap below zero.
    const std::string boosterId = InventoryItemTypeChecker::IsUnlimitedItemType(itemId)
                                      ? itemId.substr(0, itemId.size() - suffixLength)
                                      : itemId;
    // Events arrive for other inventory items as well; an id without a registered booster gives
    // null and is passed over.
    if (auto booster = registry_->Get(boosterId)) notifier_->NotifyBoosterInventoryChanged(booster);
}

const GameItems::GameItemId& BoosterPurchaseService::CoinsGameItemId() {
    static const GameItems::GameItemId id(InventoryGameItems::DOMAIN, "Coin");
    return id;
}

const Items::ItemContext& BoosterPurchaseService::BoosterPurchaseContext() {
    // BoosterPurchaser::Purchase fills in the same two strings for its runner. Change both places
    // together, or the two ways of buying will be reported differently.
    static const Items::ItemContext context{.SourceCategory = "Booster", .AnalyticsTag = "BoosterPurchase"};
    return context;
}

bool BoosterPurchaseService::CanAfford(const std::shared_ptr<IBooster>& booster) {
    // The exact price is enough: at a price of 100, 100 coins pass and 99 do not.
    return items_->GetAmount(CoinsGameItemId()) >= booster->GetCoinPrice();
}

void BoosterPurchaseService::Purchase(const std::shared_ptr<IBooster>& booster) {
    // The price is read again here instead of being carried over from CanAfford. Coins go first,
    // then the grant.
    items_->Spend(GameItems::GameItemAmount(CoinsGameItemId(), booster->GetCoinPrice()),
                  BoosterPurchaseContext());
    inventory_->Add(booster->Id(), booster->GetGrantAmountOnPurchase());
}

Fibers::Routine BoosterRewardFlow::Run(std::shared_ptr<IBooster> booster) {
    auto data = std::make_shared<const RewardGiver::RewardFlowData>(
        std::vector<GameItems::GameItemAmount>{
            GameItems::GameItemAmount(BoosterItem(booster->Id()), booster->GetGrantAmountOnPurchase())},
        booster->DisplayName(), true, true);
    auto flow = factory_->CreateFlow(std::move(data));
    // Without a flow the routine simply ends, and the purchaser that waits on it carries on. The
    // flow is a local of the coroutine, which keeps it alive while its own routine runs.
    if (flow) co_yield flow->Run();
}

Fibers::Routine
BoosterPurchaser::Purchase(std::shared_ptr<IBooster> booster,
                           std::shared_ptr<Fibers::EnumeratorResult<BoosterPurchaseResult>> result,
                           Engine::Component* animatorSource) {
    // There is no co_yield or co_return in this function, so its body runs during the call and not
    // at the routine's first step. The coin price is therefore fixed now, while the granted amount
    // is read later, in Run.
    auto purchase = std::make_shared<Client::ShopClient::CoinPurchase>();
    purchase->CoinPrice = booster->GetCoinPrice();
    Purchasing::Context context;
    context.SourceCategory = "Booster";
    context.AnalyticsTag = "BoosterPurchase";
    // The runner takes the source as a handle now: the routine outlives the caller's pointer.
    auto runner = runnerFactory_->Create(Purchasing::PurchaseRunnerData(purchase, animatorSource, context));
    return Run(std::move(booster), std::move(result), std::move(runner));
}

Fibers::Routine BoosterPurchaser::Run(std::shared_ptr<IBooster> booster,
                                      std::shared_ptr<Fibers::EnumeratorResult<BoosterPurchaseResult>> result,
                                      std::shared_ptr<Purchasing::IPurchaseRunner> runner) {
    // Set before the first way out, so a missing runner or an unfinished purchase leaves Cancelled
    // without further code.
    result->value = BoosterPurchaseResult::Cancelled;
    if (!runner) co_return;
    // Shared with the runner's routine, which writes its outcome into it; the value is read only
    // after that routine has been waited for.
    auto runnerResult = std::make_shared<Fibers::EnumeratorResult<Purchasing::PurchaseRunnerResult>>();
    co_yield runner->Run(runnerResult);
    if (runnerResult->value != Purchasing::PurchaseRunnerResult::Purchased) co_return;
    // The grant precedes the event, so listeners that look up the count find the new boosters, and
    // it does not depend on the presentation.
    inventory_->Add(booster->Id(), booster->GetGrantAmountOnPurchase());
    notifier_->NotifyBoosterPurchased(booster);
    co_yield rewardFlow_->Run(booster);
    // Written last, so the caller sees Purchased only once the presentation is over.
    result->value = BoosterPurchaseResult::Purchased;
}

BoosterFirstTimePlaying::BoosterFirstTimePlaying(std::shared_ptr<IBoostersDatabase> database,
                                                 std::shared_ptr<IBoosterInventory> inventory,
                                                 std::shared_ptr<IBoosterConfigGetter> configGetter,
                                                 Foundation::IApplicationLifeCycleEvents& lifeCycleEvents,
                                                 std::shared_ptr<Korvane::IUserSettings> userSettings)
    : database_(std::move(database)), inventory_(std::move(inventory)),
      configGetter_(std::move(configGetter)), userSettings_(std::move(userSettings)) {
    onBootCompleted_ = lifeCycleEvents.BootCompleted().Subscribe([this] { OnBootCompleted(); });
}

void BoosterFirstTimePlaying::OnBootCompleted() {
    auto state = userSettings_->GetSettings<BoosterFirstTimePlayingState>();
    if (!state) {
        KorvaneLogging::Log::Error(Logging::LogCategory::Instance(),
                                   [] { return "No \"boosterFirstTime\" state: the starting stock waits"; });
        // Leaves without marking anything as handled, so a later boot completion can try again.
        return;
    }
    if (state->FirstTimeHandled) return;
    // The config is dereferenced unchecked; BoosterConfigGetter keeps to this by returning a
    // default config when none is loaded.
    const std::int32_t amount = configGetter_->Get()->FirstTimeGrantAmount;
    // With an amount of 3 and five boosters in the database, five grants of 3 follow. Zero or less
    // grants nothing, yet the flag below is still set, so raising the amount later does not reach
    // this player.
    if (amount >= 1) {
        for (const auto& entry : database_->GetAllBoosters())
            inventory_->Add(entry->Id(), amount);
    }
    state->FirstTimeHandled = true;
    userSettings_->SaveLocalSettings();
}

} // namespace KorvaneModules::Boosters
