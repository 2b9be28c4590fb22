/*
 * Turns the shop configuration into the lists of packs the shop may sell. ShopCatalogue::Build
 * wraps each configured record in an entry, lets the validator drop or downgrade the bad ones, and
 * has the purchase factory make a purchase for each survivor. The read methods call Build first,
 * so the lists are made on demand and kept until the configuration repository signals an update.
 * Each problem the validator finds goes to a reporter, and the kind of reporter decides whether
 * validation carries on with a fallback or ends in an exception.
 */
#include "economy/shop/game/ShopCatalogue.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "core/analytics/ClientErrorEvent.h"
#include "core/analytics/IAnalytics.h"
#include "core/fibers/StackTrace.h"
#include "economy/game_items/GameItemsPackage.h"
#include "economy/purchasing/IAPPurchase.h"
#include "economy/shop/game/LogCategory.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "platform/system/Exceptions.h"

#include <algorithm>
#include <cctype>
#include <source_location>

namespace Client::ShopClient {

using KorvaneModules::KorvaneLogging::Log;

// The sizes are compared first because std::equal is given no end for the tag and would read past
// a shorter one. Surrounding spaces are not trimmed: "BESTVALUE" matches "bestValue", while
// "bestValue " does not.
bool ShopEntryTagParser::IsMatch(const std::string& text, const char* tagText) {
    const std::string tag(tagText);
    return text.size() == tag.size() && std::equal(text.begin(), text.end(), tag.begin(), [](char a, char b) {
               // tolower is undefined for negative values, which a plain char can hold for bytes
               // outside ASCII, hence the casts.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool ShopEntryTagParser::TryParse(const std::optional<std::string>& text, ShopEntryTag& tag) {
    // Set before any return, so the caller gets a defined tag even when the text is not
    // recognised.
    tag = ShopEntryTag::None;
    if (!text || text->empty() || IsMatch(*text, NONE)) return true;
    if (IsMatch(*text, POPULAR)) {
        tag = ShopEntryTag::Popular;
        return true;
    }
    if (IsMatch(*text, BEST_VALUE)) {
        tag = ShopEntryTag::BestValue;
        return true;
    }
    return false;
}

void ShopConfigProblemReporterWithClientError::ReportProblem(const std::string& message) {
    // Without analytics the problem is dropped silently and the validator still applies its
    // fallback.
    if (!analytics_) return;
    analytics_->LogEvent(std::make_shared<KorvaneAnalytics::ClientErrorEvent>(
        "ShopConfigInvalid", Fibers::StackTrace::Capture(std::source_location::current()).ToString(), nullptr,
        message));
}

void ShopConfigProblemReporterWithErrorLog::ReportProblem(const std::string& message) {
    Log::Error(ShopClientLogCategory::Instance(), [&message] { return "Invalid shop config: " + message; });
}

// With this reporter the first problem ends the validation: the exception leaves the validator
// before it can skip the entry or clear the tag, and passes on through ShopCatalogue::Build to
// whoever read the catalogue.
void ShopConfigProblemReporterWithException::ReportProblem(const std::string& message) {
    throw System::InvalidOperationException("Invalid shop config: " + message);
}

// Runs the checks shared by bundles and coin packs and reports at most one problem per entry, the
// first one found. The order matters: the null check guards the reads below it, and the id check
// lets later messages name the entry.
bool ShopCatalogueValidator::IsEntryUsable(const IShopPackEntry* entry,
                                           std::unordered_set<std::string>& usedIds, const char* kind) {
    const std::string k(kind);
    if (entry == nullptr) {
        reporter_->ReportProblem("The " + k + " list contains an empty entry. Skipping it");
        return false;
    }
    const std::string id = entry->Id();
    if (id.empty()) {
        reporter_->ReportProblem("A " + k + " has no id. Skipping it");
        return false;
    }
    const Shop::ShopPurchase* purchase = entry->Purchase();
    // A missing purchase, a missing identifier and an empty identifier are treated alike.
    if (purchase == nullptr || purchase->IapIdentifier.value_or(std::string()).empty()) {
        reporter_->ReportProblem("The " + k + " '" + id +
                                 "' has no store product and cannot be bought. Skipping it");
        return false;
    }
    // An entry that would give an item the game cannot hand out is not sold at all.
    if (knowsItem_ && purchase->Rewards) {
        // The first unknown item rejects the whole entry, so a pack with one known and one unknown
        // reward is not sold with the known one alone.
        for (const auto& reward : *purchase->Rewards) {
            const std::string itemId = reward.ItemId.value_or(std::string());
            // A reward without an item id does not count against the entry;
            // ShopPurchaseFactory::Create leaves such a reward out of the package.
            if (itemId.empty() || knowsItem_(itemId)) continue;
            reporter_->ReportProblem("The " + k + " '" + id + "' gives the unknown item '" + itemId +
                                     "'. Skipping it");
            return false;
        }
    }
    // The id is claimed last, so only a usable entry takes it. If the first of two bundles with id
    // "a" has no store product, the second is kept; if both are usable, the second is dropped.
    if (!usedIds.insert(id).second) {
        reporter_->ReportProblem("More than one " + k + " uses the id '" + id + "'. Skipping the later one");
        return false;
    }
    return true;
}

// Returns the usable bundles in their configured order. A bad tag or name costs a bundle only that
// tag or name, while a failed IsEntryUsable removes it.
std::vector<ValidatedShopBundle>
ShopCatalogueValidator::GetValidBundles(const std::vector<std::shared_ptr<const ShopBundleEntry>>* bundles) {
    std::vector<ValidatedShopBundle> valid;
    // A missing list is not a problem to report; it gives the same result as an empty one.
    if (bundles == nullptr) return valid;
    // The set lives for one call, so ids must be unique among bundles but a coin pack may have the
    // same id as a bundle.
    std::unordered_set<std::string> usedIds;
    bool popularSeen = false;
    bool bestValueSeen = false;
    for (const auto& entry : *bundles) {
        if (!IsEntryUsable(entry.get(), usedIds, BUNDLE)) continue;
        const std::string id = entry->Id();
        const auto& record = entry->Get();
        ShopEntryTag tag = ShopEntryTag::None;
        if (!ShopEntryTagParser::TryParse(record.Tag, tag))
            reporter_->ReportProblem("Bundle '" + id + "' has the unknown tag '" + record.Tag.value_or("") +
                                     "'. Showing it without a tag");
        // Each of the two tags goes to the first usable bundle that asks for it. Tags popular,
        // popular, bestValue come out as Popular, None, BestValue, with one problem reported. A
        // bundle skipped above does not use up its tag.
        if (tag == ShopEntryTag::Popular) {
            if (popularSeen) {
                reporter_->ReportProblem("More than one bundle is tagged 'popular'. Showing '" + id +
                                         "' without a tag");
                tag = ShopEntryTag::None;
            }
            popularSeen = true;
        } else if (tag == ShopEntryTag::BestValue) {
            if (bestValueSeen) {
                reporter_->ReportProblem("More than one bundle is tagged 'bestValue'. Showing '" + id +
                                         "' without a tag");
                tag = ShopEntryTag::None;
            }
            bestValueSeen = true;
        }
        std::string name;
        const std::string nameId = record.NameId.value_or(std::string());
        // The name database is fetched only for a bundle that has a name identifier, so a
        // catalogue without any never needs the database. An absent identifier is no problem and
        // leaves the name empty.
        if (!nameId.empty() && !names_->Get()->TryGetName(nameId, name)) {
            reporter_->ReportProblem("Bundle '" + id + "' uses the name identifier '" + nameId +
                                     "', which this client does not have. Showing it without a name");
            // An implementation of TryGetName may have written to the name before failing.
            name.clear();
        }
        valid.push_back(ValidatedShopBundle{entry, tag, std::move(name)});
    }
    return valid;
}

// Coin packs get the shared checks only. The result holds the same entry objects as the input, in
// the same order.
std::vector<std::shared_ptr<const ShopCoinPackEntry>> ShopCatalogueValidator::GetValidCoinPacks(
    const std::vector<std::shared_ptr<const ShopCoinPackEntry>>* coinPacks) {
    std::vector<std::shared_ptr<const ShopCoinPackEntry>> valid;
    if (coinPacks == nullptr) return valid;
    std::unordered_set<std::string> usedIds;
    for (const auto& entry : *coinPacks)
        if (IsEntryUsable(entry.get(), usedIds, COIN_PACK)) valid.push_back(entry);
    return valid;
}

// Does not return null: a null purchase gives an in-app purchase with an empty identifier and an
// empty package.
std::shared_ptr<const KorvaneModules::Purchasing::Purchase>
ShopPurchaseFactory::Create(const Shop::ShopPurchase* purchase) {
    auto package = std::make_shared<KorvaneModules::GameItems::GameItemsPackage>();
    if (purchase == nullptr)
        return std::make_shared<KorvaneModules::IAPPurchasing::IAPPurchase>(std::string(), package);
    if (purchase->Rewards) {
        for (const auto& reward : *purchase->Rewards) {
            // Besides skipping unusable rewards, this guarantees that the item id dereferenced
            // below is set.
            if (reward.ItemId.value_or(std::string()).empty()) continue;
            package->Items.emplace_back(
                KorvaneModules::GameItems::GameItemIdSerializer::Deserialize(*reward.ItemId), reward.Amount);
        }
    }
    return std::make_shared<KorvaneModules::IAPPurchasing::IAPPurchase>(
        purchase->IapIdentifier.value_or(std::string()), package);
}

// The configuration getter and the repository may be null. The validator and the purchase factory
// are used unchecked in Build and must be set.
ShopCatalogue::ShopCatalogue(
    std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<Shop::ShopConfig>> config,
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> repository,
    std::shared_ptr<IShopCatalogueValidator> validator, std::shared_ptr<IShopPurchaseFactory> purchases)
    : config_(std::move(config)), repository_(std::move(repository)), validator_(std::move(validator)),
      purchases_(std::move(purchases)) {
    // Without a repository nothing resets the lists, so the first build lasts as long as the
    // catalogue.
    if (repository_)
        updated_ = repository_->ConfigurationUpdated().Subscribe([this] {
            // Only discards the lists; the next read rebuilds them. Callers that still hold pack
            // data from before the update keep it alive through their own pointers.
            built_ = false;
            bundles_.clear();
            coinPacks_.clear();
        });
}

void ShopCatalogue::Build() {
    if (built_) return;
    built_ = true;
    bundles_.clear();
    coinPacks_.clear();
    // A missing getter and a getter that returns null both end in a default configuration, so the
    // code below can dereference it without checks.
    std::shared_ptr<const Shop::ShopConfig> config = config_ ? config_->Get() : nullptr;
    if (!config) config = std::make_shared<Shop::ShopConfig>();
    // The entries share the configuration's ownership: nothing is copied.
    std::vector<std::shared_ptr<const ShopBundleEntry>> bundleEntries;
    // Each pointer refers to one record but counts as an owner of the whole configuration. An
    // entry held by a caller therefore keeps its record valid after a newer configuration has
    // taken over.
    if (config->Bundles)
        for (const auto& record : *config->Bundles)
            bundleEntries.push_back(std::make_shared<ShopBundleEntry>(
                std::shared_ptr<const Shop::ShopBundleEntry>(config, &record)));
    std::vector<std::shared_ptr<const ShopCoinPackEntry>> packEntries;
    if (config->CoinPacks)
        for (const auto& record : *config->CoinPacks)
            packEntries.push_back(std::make_shared<ShopCoinPackEntry>(
                std::shared_ptr<const Shop::ShopCoinPackEntry>(config, &record)));
    // An absent list is passed on as null rather than as an empty vector, which leaves it to the
    // validator to tell the two apart.
    for (const auto& bundle : validator_->GetValidBundles(config->Bundles ? &bundleEntries : nullptr))
        bundles_.push_back(std::make_shared<ShopBundleData>(
            bundle.Entry, purchases_->Create(bundle.Entry->Purchase()), bundle.Tag, bundle.Name,
            bundle.Entry->Get().RibbonId.value_or(std::string())));
    for (const auto& pack : validator_->GetValidCoinPacks(config->CoinPacks ? &packEntries : nullptr))
        coinPacks_.push_back(std::make_shared<ShopPackData>(pack, purchases_->Create(pack->Purchase())));
}

// Returns a copy of the list, so a configuration update during a caller's loop does not touch the
// vector being walked. The pack objects themselves are shared.
std::vector<std::shared_ptr<ShopBundleData>> ShopCatalogue::GetBundles() {
    Build();
    return bundles_;
}

std::vector<std::shared_ptr<ShopPackData>> ShopCatalogue::GetCoinPacks() {
    Build();
    return coinPacks_;
}

// Bundles are searched before coin packs, so when both have the id "a" the bundle is returned. An
// unknown id gives null.
std::shared_ptr<ShopPackData> ShopCatalogue::FindPack(const std::string& packId) {
    Build();
    for (const auto& bundle : bundles_)
        if (bundle->Id() == packId) return bundle;
    for (const auto& pack : coinPacks_)
        if (pack->Id() == packId) return pack;
    return nullptr;
}

} // namespace Client::ShopClient

namespace Client::ShopClient {

// Ties the ShopConfig type to a type name and a module name given as plain strings, so renaming
// the C++ type does not change either.
void RegisterShopClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.shopclient");
    KorvaneModules::Configuration::RegisterConfigurationModule<Shop::ShopConfig>(
        assembly, "Client.Shop.ShopConfig", "Shop");
}

} // namespace Client::ShopClient
