/*
 * Hands granted items to whoever handles them and answers questions about withdrawing and
 * counting. GameItemsDistributor looks up one consumer by the item's domain and asks it through
 * optional interfaces found by dynamic_cast. LegacyGameItemsDistributor stands in front of it:
 * grants that a registered supported-items handler claims go to the handlers, the rest to the
 * domain consumers. GameItemsSystem builds the chain around a single registry, so consumers
 * registered later are seen by the distributor without further wiring.
 */
#include "economy/items/distribution/GameItemsDistributor.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"

namespace KorvaneModules::GameItems {

namespace {
const KorvaneLogging::ILogCategory& DistributionLogCategory() {
    static const KorvaneLogging::NamedLogCategory category("GameItems");
    return category;
}
} // namespace

// The consumer must not be null, as its domain is read at once. A second consumer for a domain
// throws and leaves the first in place; without the check insert_or_assign would replace it.
void GameItemConsumerRegistry::Register(std::shared_ptr<IGameItemConsumer> consumer) {
    const std::string domain = consumer->DomainId();
    if (consumers_.contains(domain))
        throw System::ArgumentException("The domain `" + domain + "` is already registered");
    consumers_.insert_or_assign(domain, std::move(consumer));
}

// An unknown domain gives null, which callers must expect.
std::shared_ptr<IGameItemConsumer>
GameItemConsumerRegistry::TryGetConsumer(const std::string& domainId) const {
    auto found = consumers_.find(domainId);
    return found == consumers_.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<IGameItemConsumer>> GameItemConsumerRegistry::GetAll() const {
    std::vector<std::shared_ptr<IGameItemConsumer>> all;
    all.reserve(consumers_.size());
    for (const auto& [domain, consumer] : consumers_)
        all.push_back(consumer);
    return all;
}

// True means only that the domain has a consumer. That consumer may still refuse the amount in
// Distribute, which then logs and skips it.
bool GameItemsDistributor::CanHandle(const GameItemAmount& amount) {
    return registry_->TryGetConsumer(amount.Id.DomainName()) != nullptr;
}

void GameItemsDistributor::Distribute(const std::vector<GameItemAmount>& items,
                                      const std::optional<std::string>& origin) {
    for (const GameItemAmount& amount : items) {
        auto consumer = registry_->TryGetConsumer(amount.Id.DomainName());
        // One reward the game does not know (a server typo, an item from a newer build) must not
        // cost the player the others; it is logged so the content can be mended.
        if (!consumer || !consumer->TryConsumeGameItem(amount, origin)) {
            // The amount and origin are captured by copy, so the message does not depend on the
            // loop's references.
            KorvaneLogging::Log::Warning(DistributionLogCategory(), [amount, origin] {
                return "Skipped a grant no consumer takes: " + amount.Id.ToString() + " x" +
                       std::to_string(amount.Amount) + " (" + origin.value_or(std::string()) + ")";
            });
        }
    }
}

void GameItemsDistributor::Distribute(const GameItemsDistributionPackage& package) {
    Distribute(package.IterateEntries(), package.DescriptionOfOrigin());
}

// The origin passed on is an empty string, not an absent value, so a consumer that tests
// has_value() sees true.
void GameItemsDistributor::Distribute(const std::vector<GameItemAmount>& items) {
    Distribute(items, std::string());
}

bool GameItemsDistributor::CanWithdraw(const GameItemAmount& amount) {
    auto consumer = registry_->TryGetConsumer(amount.Id.DomainName());
    // dynamic_cast of a null pointer gives null, so a missing consumer and one that is not
    // IWithdrawable both end in false. The local shared_ptr keeps the object alive while the raw
    // pointer is used.
    auto* withdrawable = dynamic_cast<IWithdrawable*>(consumer.get());
    return withdrawable != nullptr && withdrawable->CanWithdraw(amount);
}

// Where CanWithdraw answers false for a missing or unsuitable consumer, this throws
// MissingConsumerException. Whether the balance suffices is not tested here, so callers ask
// CanWithdraw first.
void GameItemsDistributor::Withdraw(const GameItemAmount& amount) {
    const std::string& domain = amount.Id.DomainName();
    auto consumer = registry_->TryGetConsumer(domain);
    if (!consumer) throw MissingConsumerException("No consumer found for domain '" + domain + "'.");
    auto* withdrawable = dynamic_cast<IWithdrawable*>(consumer.get());
    if (withdrawable == nullptr)
        throw MissingConsumerException("Consumer for domain '" + domain +
                                       "' does not implement IWithdrawable.");
    withdrawable->Withdraw(amount);
}

// -1 means that nothing can count the item, as opposed to a count of 0; callers must not add it to
// a total.
std::int32_t GameItemsDistributor::GetAmount(const GameItemId& id) {
    auto consumer = registry_->TryGetConsumer(id.DomainName());
    auto* countable = dynamic_cast<ICountable*>(consumer.get());
    return countable != nullptr ? countable->GetAmount(id) : -1;
}

// Joins the consumers' lists in the registry's order, without merging entries that share an id.
std::vector<GameItemAmount> GameItemsDistributor::GetAllGameItems() {
    std::vector<GameItemAmount> all;
    for (const auto& consumer : registry_->GetAll()) {
        auto items = consumer->GetAllGameItems();
        all.insert(all.end(), items.begin(), items.end());
    }
    return all;
}

bool LegacyGameItemsDistributor::AnySupports(const GameItem& item) const {
    for (const auto& supported : supported_) {
        if (supported->IsItemSupported(item)) return true;
    }
    return false;
}

bool LegacyGameItemsDistributor::CanHandle(const GameItemAmount& amount) {
    return AnySupports(GameItem(amount)) || distributor_->CanHandle(amount);
}

// The origin travels as the analytics tag, and GiveItems turns it back into the package's origin
// for items that no handler supports.
void LegacyGameItemsDistributor::Distribute(const GameItemsDistributionPackage& package) {
    std::vector<GameItem> items(package.IterateEntries().begin(), package.IterateEntries().end());
    PurchaseInfoDto info;
    info.AnalyticsTag = package.DescriptionOfOrigin();
    GiveItems(items, info);
}

void LegacyGameItemsDistributor::Distribute(const std::vector<GameItemAmount>& items) {
    GiveItems(std::vector<GameItem>(items.begin(), items.end()), PurchaseInfoDto{});
}

bool LegacyGameItemsDistributor::CanWithdraw(const GameItemAmount& amount) {
    // A domain with a consumer is answered by that consumer alone, even if it refuses. This is the
    // reverse of GiveItems, where the supported-items handlers come first.
    if (distributor_->CanHandle(amount)) return distributor_->CanWithdraw(amount);
    for (const auto& supported : supported_) {
        auto* withdrawable = dynamic_cast<IWithdrawable*>(supported.get());
        if (withdrawable != nullptr && withdrawable->CanWithdraw(amount)) return true;
    }
    return false;
}

void LegacyGameItemsDistributor::RegisterSupportedGameItems(std::shared_ptr<ISupportedGameItems> supported) {
    supported_.push_back(std::move(supported));
}

// Splits the grant in two, keeping the order within each part. For items A, B, C with only B
// supported, the handlers get B first, then the distributor gets A and C.
void LegacyGameItemsDistributor::GiveItems(const std::vector<GameItem>& items, const PurchaseInfoDto& info) {
    std::vector<GameItem> supportedItems;
    GameItemsPackage rest;
    for (const GameItem& item : items) {
        if (AnySupports(item))
            supportedItems.push_back(item);
        else
            rest.Items.push_back(item);
    }
    if (!supportedItems.empty()) {
        // Every handler receives the whole supported list, including items that only another
        // handler claimed.
        for (const auto& supported : supported_)
            supported->GiveItems(supportedItems, info);
    }
    // An empty rest is not forwarded. info is still read here, after the handlers had it by const
    // reference.
    if (!rest.Items.empty())
        distributor_->Distribute(GameItemsDistributionPackage(std::move(rest), info.AnalyticsTag));
}

// Both distributor fields point to the same legacy object, so handlers registered through one are
// used by grants made through the other.
GameItemsSystem::GameItemsSystem() {
    gameItemConsumerRegistry = std::make_shared<GameItemConsumerRegistry>();
    auto legacy = std::make_shared<LegacyGameItemsDistributor>(
        std::make_shared<GameItemsDistributor>(gameItemConsumerRegistry));
    gameItemsDistributor = legacy;
    supportedGameItemsRegistry = legacy;
}

// Only the interfaces and the composer are registered; the concrete registry and distributors are
// created by the GameItemsSystem constructor.
void RegisterGameItemsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.gameitems");
    assembly.Interface<IGameItemConsumerRegistry>("KorvaneModules.GameItems.IGameItemConsumerRegistry");
    assembly.Interface<IGameItemsDistributor>("KorvaneModules.GameItems.IGameItemsDistributor");
    assembly.Interface<ISupportedGameItemsRegistry>("KorvaneModules.GameItems.ISupportedGameItemsRegistry");
    assembly.Class<GameItemsSystem>("KorvaneModules.GameItems.GameItemsSystem")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor()
        .Field("gameItemConsumerRegistry", &GameItemsSystem::gameItemConsumerRegistry)
        .Field("gameItemsDistributor", &GameItemsSystem::gameItemsDistributor)
        .Field("supportedGameItemsRegistry", &GameItemsSystem::supportedGameItemsRegistry);
}

} // namespace KorvaneModules::GameItems
