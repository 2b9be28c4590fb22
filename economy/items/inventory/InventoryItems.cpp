/*
 * Answers questions about held, unlimited and regenerating items, routes game-item grants and
 * withdrawals to the right store, and wires the module together. Grants split on the item name:
 * unlimited names become seconds on a timer, other names become a count capped at the limit. The
 * composer builds one set of stores and limits and shares it between the query facade and the
 * consumer, so a grant through the consumer shows up at once in the facade's answers. Regeneration
 * listens to the same count store and reacts to each change made there.
 */
#include "economy/items/inventory/InventoryItems.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "economy/items/inventory/LogCategory.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "services/user_settings/IUserSettings.h"

#include <algorithm>
#include <limits>

namespace KorvaneModules::InventoryItems {

namespace {
// Timers count in 64 bits but callers get 32, so the value is saturated rather than wrapped: -5
// gives 0 and 3000000000 gives 2147483647.
std::int32_t ClampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}
} // namespace

InventoryItems::InventoryItems(std::shared_ptr<IMaxItems> limits,
                               std::shared_ptr<IQuantifiedInventory> quantified,
                               std::shared_ptr<IUnlimitedInventory> unlimited,
                               std::shared_ptr<IQuantifiedItemRegeneration> regeneration)
    : limits_(std::move(limits)), quantified_(std::move(quantified)), unlimited_(std::move(unlimited)),
      regeneration_(std::move(regeneration)) {}

// Callers pass the plain item name; the unlimited store is keyed by the name that UnlimitedName
// derives from it.
bool InventoryItems::IsItemCurrentlyUnlimited(const std::string& item) {
    return unlimited_->ExistsAndIsActive(InventoryItemTypeChecker::UnlimitedName(item));
}

std::int32_t InventoryItems::UnlimitedSecondsLeft(const std::string& item) {
    return ClampToInt32(unlimited_->GetTimeLeft(InventoryItemTypeChecker::UnlimitedName(item)));
}

// Gives 0 both when no regeneration timer exists and when its time is used up; IsItemRegenerating
// tells the two apart.
std::int32_t InventoryItems::GetSecondsLeftUntilItemRegenerate(const std::string& item) {
    return ClampToInt32(regeneration_->GetTimeLeftInSeconds(item));
}

bool InventoryGameItemConsumer::TryConsumeGameItem(const GameItems::GameItemAmount& amount,
                                                   const std::optional<std::string>& descriptionOfOrigin) {
    // Refused before any store is touched. A zero amount of a counted item passes this check and
    // is accepted without effect.
    if (!IsOwnDomain(amount.Id) || amount.Amount < 0) return false;
    const std::string& item = amount.Id.ItemName();
    // For an unlimited item the amount means seconds, not pieces, and no item limit applies to it.
    if (InventoryItemTypeChecker::IsUnlimitedItemType(item)) {
        if (amount.Amount < 1) {
            // The message lambda owns copies of both strings, so it does not depend on the
            // caller's references.
            const std::string origin = descriptionOfOrigin.value_or(std::string());
            KorvaneLogging::Log::Error(Logging::LogCategory::Instance(), [item, origin] {
                return "Refused an unlimited grant of no time for " + item + " (" + origin + ")";
            });
            return false;
        }
        unlimited_->Add(item, amount.Amount);
        return true;
    }
    // Widened before subtracting, because an adjusted limit can be as low as -2147483648 and
    // taking the held count off that would overflow 32 bits.
    const std::int64_t room =
        static_cast<std::int64_t>(limits_->MaxAllowed(item)) - quantified_->GetAmount(item);
    // With a limit of 5, 3 held and 4 granted, room is 2: 2 are added, the other 2 are dropped and
    // the grant still counts as consumed. With 7 held, room is -2 and the count stays at 7.
    const std::int64_t added = std::min<std::int64_t>(amount.Amount, room);
    if (added > 0) quantified_->Add(item, static_cast<std::int32_t>(added));
    return true;
}

std::vector<GameItems::GameItemAmount> InventoryGameItemConsumer::GetAllGameItems() {
    std::vector<GameItems::GameItemAmount> all;
    // The full table is offered by the persisted store, not by its interface, so with another
    // implementation the list is empty. Running unlimited periods are not part of it.
    if (auto* persisted = dynamic_cast<PersistedQuantifiedInventory*>(quantified_.get())) {
        for (const auto& [item, count] : persisted->GetAllItems())
            all.emplace_back(GameItems::GameItemId(domain_, item), count);
    }
    return all;
}

// Decides by domain alone and does not look at the held count; the store's Consume later takes at
// most what is there.
bool InventoryGameItemConsumer::CanWithdraw(const GameItems::GameItemAmount& amount) {
    return IsOwnDomain(amount.Id);
}

void InventoryGameItemConsumer::Withdraw(const GameItems::GameItemAmount& amount) {
    // Unlimited items have no count to take from, so a withdrawal leaves their timer running.
    if (!IsOwnDomain(amount.Id) || InventoryItemTypeChecker::IsUnlimitedItemType(amount.Id.ItemName()))
        return;
    quantified_->Consume(amount.Id.ItemName(), amount.Amount);
}

// Uses the same units as TryConsumeGameItem: seconds left for an unlimited name, pieces for other
// names, and 0 for a foreign domain.
std::int32_t InventoryGameItemConsumer::GetAmount(const GameItems::GameItemId& id) {
    if (!IsOwnDomain(id)) return 0;
    const std::string& item = id.ItemName();
    if (InventoryItemTypeChecker::IsUnlimitedItemType(item))
        return ClampToInt32(unlimited_->GetTimeLeft(item));
    return quantified_->GetAmount(item);
}

InventoryItemsSystemComposer::InventoryItemsSystemComposer(
    std::shared_ptr<TimeTracking::ITimeTracker> timeTracker,
    std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<GameItems::IGameItemConsumerRegistry> gameItemConsumerRegistry,
    std::shared_ptr<Foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents) {
    auto quantified = std::make_shared<PersistedQuantifiedInventory>(std::move(userSettings));
    // The tracker is copied here because regeneration needs it again below; arguments with a
    // single use are moved.
    auto unlimited = std::make_shared<UnlimitedInventory>(timeTracker);
    auto config = configurationGetterFactory->GetConfiguration<InventoryItemsConfig>();
    // MaxItems and the public field share this registry, so an adjuster registered after
    // composition still changes the limits.
    auto adjusters = std::make_shared<MaxItemAdjusterRegistry>();
    auto limits = std::make_shared<MaxItems>(config, adjusters);
    auto regenerationItems = std::make_shared<RegenerationItems>(config);
    // Its constructor subscribes to the tracker and to the count store, so both must exist first.
    // After this constructor ends, regeneration lives on only because InventoryItems holds it.
    auto regeneration = std::make_shared<QuantifiedItemRegeneration>(
        timeTracker, std::move(applicationLifeCycleEvents), quantified, limits, regenerationItems);
    inventoryItems = std::make_shared<InventoryItems>(limits, quantified, unlimited, regeneration);
    maxItemAdjusterRegistry = adjusters;
    // The consumer must get the same quantified object that regeneration subscribed to; a second
    // store would raise its changes on a signal of its own, and no regeneration timer would start
    // or stop.
    gameItemConsumerRegistry->Register(
        std::make_shared<InventoryGameItemConsumer>(quantified, unlimited, limits));
}

// The constructor's type list has to follow the order of the composer's declared constructor. The
// field strings are separate from the C++ members, so renaming a member leaves its registered name
// unchanged.
void RegisterInventoryItemsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.inventoryitems");
    Configuration::RegisterConfigurationModule<InventoryItemsConfig>(
        assembly, "KorvaneModules.InventoryItems.InventoryItemsConfig", "InventoryItems");
    assembly.Interface<IInventoryItems>("KorvaneModules.InventoryItems.IInventoryItems");
    assembly.Interface<IMaxItemAdjusterRegistry>("KorvaneModules.InventoryItems.IMaxItemAdjusterRegistry");
    assembly.Class<InventoryItemsSystemComposer>("KorvaneModules.InventoryItems.InventoryItemsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<TimeTracking::ITimeTracker>, std::shared_ptr<Korvane::IUserSettings>,
                     std::shared_ptr<Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<GameItems::IGameItemConsumerRegistry>,
                     std::shared_ptr<Foundation::IApplicationLifeCycleEvents>>(
            {.Parameters = {"timeTracker", "userSettings", "configurationRepository",
                            "gameItemConsumerRegistry", "applicationLifeCycleEvents"}})
        .Field("inventoryItems", &InventoryItemsSystemComposer::inventoryItems)
        .Field("maxItemAdjusterRegistry", &InventoryItemsSystemComposer::maxItemAdjusterRegistry);
}

} // namespace KorvaneModules::InventoryItems
