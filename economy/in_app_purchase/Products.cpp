/*
 * Keeps the product catalogue in two maps that share their product objects. UpdateFromConfig fills
 * the configured map; UpdateFromStoreInfo then attaches store answers to those products and makes
 * the matched ones the confirmed map, from which readiness and lookups are answered. The
 * configuration has to come first, since a store answer with no configured product is ignored.
 */
#include "economy/in_app_purchase/Products.h"

#include "base/logging/Log.h"
#include "economy/in_app_purchase/InAppPurchaseRecords.h"
#include "economy/in_app_purchase/LogCategory.h"

#include <unordered_set>

namespace KorvaneModules::InAppPurchase {

namespace {
using KorvaneModules::KorvaneLogging::Log;
const auto& Category() {
    return Logging::IAPLogCategory::Instance();
}
} // namespace

bool Products::HasStoreReadyProducts() const {
    // An empty map needs its own test, as the loop below would pass it as ready.
    if (products_.empty()) return false;
    for (const auto& [id, product] : products_)
        if (!product->StoreInfo || product->StoreInfo->FormattedPrice().empty()) return false;
    return true;
}

void Products::UpdateFromConfig(const Config::IAPConfig& config) {
    // A missing or empty list changes nothing; it does not clear the catalogue.
    if (!config.InAppProducts || config.InAppProducts->empty()) return;
    std::unordered_set<std::string> configured;
    for (const auto& info : *config.InAppProducts) {
        const std::string fullIdentifier = info.FullIdentifier();
        // No store id to ask for: it cannot be bought.
        if (fullIdentifier.empty()) {
            Log::Error(Category(),
                       [&] { return "Skipped an in-app product without an identifier: " + info.ToString(); });
            continue;
        }
        // A type we do not know may be one the store bills differently (a subscription under a
        // new name): selling it as a consumable could charge the player again and again.
        if (info.ProductType && !info.ProductType->empty() && *info.ProductType != "Consumable" &&
            *info.ProductType != "Non-Consumable" && *info.ProductType != "Auto-Renewable Subscription") {
            Log::Error(Category(), [&] {
                return "Skipped the in-app product " + fullIdentifier + " of unknown type \"" +
                       *info.ProductType + "\"";
            });
            continue;
        }
        // A second entry for one store id replaces the first, as a later configuration would.
        if (!configured.insert(fullIdentifier).second)
            Log::Warning(Category(), [&] {
                return "A second in-app product with the identifier " + fullIdentifier +
                       " replaces the first";
            });
        // A known product is updated in place, so the confirmed map sees the new configuration
        // through the same object and the product keeps its store info.
        if (auto* product = configDefinedProducts_.TryGetValue(fullIdentifier))
            (*product)->KorvaneInfo = info;
        else
            configDefinedProducts_.Add(fullIdentifier, std::make_shared<InAppProduct>(info));
    }
    // Drops what this configuration no longer offers. Skipped entries were not added to
    // `configured`, so a product that was known before and now has an unknown type goes as well.
    for (auto it = configDefinedProducts_.begin(); it != configDefinedProducts_.end();) {
        if (configured.contains(it->first))
            ++it;
        else
            it = configDefinedProducts_.erase(it);
    }
}

void Products::UpdateFromStoreInfo(const Results::StoreInfos& storeInfo) {
    // The store answers once per id; a repeated or empty id is a store fault, and the first
    // answer stands.
    Results::StoreInfos answers;
    std::unordered_set<std::string> answered;
    for (const auto& info : storeInfo) {
        if (!info) continue;
        // The emptiness test comes first, so an empty id is not recorded; `insert` reports false
        // for an id already seen.
        if (info->ProductIdentifier().empty() || !answered.insert(info->ProductIdentifier()).second) {
            Log::Error(Category(), [&] {
                return "Skipped a store answer with an empty or repeated product id \"" +
                       info->ProductIdentifier() + "\"";
            });
            continue;
        }
        answers.push_back(info);
    }

    std::vector<std::shared_ptr<InAppProduct>> matches;
    for (const auto& [key, product] : configDefinedProducts_) {
        for (const auto& info : answers) {
            if (product->Identifier() != info->ProductIdentifier()) continue;
            product->AddStoreInfo(info);
            matches.push_back(product);
        }
    }
    // When no answer fits a configured product, the confirmed products stay as they were and no
    // signal is raised.
    if (matches.empty()) return;

    std::unordered_set<std::string> matched;
    for (const auto& product : matches) {
        const std::string id = product->Identifier();
        matched.insert(id);
        products_.insert_or_assign(id, product);
    }
    // The confirmed map ends up with exactly the matches of this answer: with A and B confirmed
    // before and A and C matched now, C has been added above and B is removed here.
    for (auto it = products_.begin(); it != products_.end();) {
        if (matched.contains(it->first))
            ++it;
        else
            it = products_.erase(it);
    }
    // Raised last, so that listeners find the map complete.
    storeProductsUpdated_.Raise();
}

std::shared_ptr<InAppProduct> Products::GetProductFromIdentifier(const std::string& identifier) const {
    const auto* product = products_.TryGetValue(identifier);
    // Null also for a product that is configured but not confirmed, which is how ProductUpdater
    // finds products it still has to ask for.
    return product ? *product : nullptr;
}

std::vector<std::shared_ptr<InAppProduct>> Products::GetConfigDefinedProducts() const {
    // The list is a copy that callers may keep while the map changes, but the products in it are
    // the shared objects.
    std::vector<std::shared_ptr<InAppProduct>> list;
    list.reserve(configDefinedProducts_.size());
    for (const auto& [key, product] : configDefinedProducts_)
        list.push_back(product);
    return list;
}

} // namespace KorvaneModules::InAppPurchase
