/*
 * Defines the plain records that hold the shop's catalogue configuration. ShopConfig lists bundles
 * and coin packs; each entry points to a ShopPurchase with its rewards and carries its own limit
 * and limit conditions. The records hold data only, and DescribeJson ties them to their JSON keys.
 */
#pragma once

#include "core/json/Record.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Client::Shop {

struct ShopReward {
    // Starts as an empty string, not as an unset optional, so a reader has to tell three cases
    // apart: unset, empty and filled.
    std::optional<std::string> ItemId = std::string();
    std::int32_t Amount = 0;
};

// What an entry sells: the store product and the rewards.
struct ShopPurchase {
    std::optional<std::string> IapIdentifier = std::string();
    std::optional<std::vector<ShopReward>> Rewards = std::vector<ShopReward>();
};

// One condition of an entry's purchase limit.
struct PurchaseLimitCondition {
    // Unlike the other strings here this one starts unset, so check it before reading the value.
    std::optional<std::string> ConditionId;
};

// -1 as a purchase limit stands for none.
constexpr std::int32_t kNoPurchaseLimit = -1;

struct ShopBundleEntry {
    std::optional<std::string> Id = std::string();
    std::optional<std::string> StyleId = std::string();
    // Copying an entry copies the pointer, so both copies share one ShopPurchase and a change
    // through one shows in the other.
    std::shared_ptr<ShopPurchase> Purchase = std::make_shared<ShopPurchase>();
    std::optional<std::string> NameId = std::string();
    // The default is the word "none", so testing for an empty string does not find an untagged
    // bundle.
    std::optional<std::string> Tag = std::string("none");
    std::optional<std::string> RibbonId = std::string();
    bool ShowInExtendedView = false;
    // An entry without a limit must default to a negative number: ShopEntryAvailability reads 0 as
    // never for sale.
    std::int32_t PurchaseLimit = kNoPurchaseLimit;
    std::optional<std::vector<PurchaseLimitCondition>> PurchaseLimitConditions =
        std::vector<PurchaseLimitCondition>();
};

// Repeats the bundle's limit fields instead of sharing a base, so a change to the limit rules has
// to be made in both structs.
struct ShopCoinPackEntry {
    std::optional<std::string> Id = std::string();
    std::optional<std::string> StyleId = std::string();
    std::shared_ptr<ShopPurchase> Purchase = std::make_shared<ShopPurchase>();
    bool ShowInExtendedView = false;
    std::int32_t PurchaseLimit = kNoPurchaseLimit;
    std::optional<std::vector<PurchaseLimitCondition>> PurchaseLimitConditions =
        std::vector<PurchaseLimitCondition>();
};

// Configuration module "Shop": the catalogue's bundles and coin packs.
struct ShopConfig {
    std::optional<std::vector<ShopBundleEntry>> Bundles = std::vector<ShopBundleEntry>();
    std::optional<std::vector<ShopCoinPackEntry>> CoinPacks = std::vector<ShopCoinPackEntry>();
};

// Declared in the namespace of the records, so that argument-dependent lookup finds the right
// overload through the builder's template argument.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ShopReward>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ShopPurchase>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<PurchaseLimitCondition>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ShopBundleEntry>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ShopCoinPackEntry>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ShopConfig>& r);

} // namespace Client::Shop
