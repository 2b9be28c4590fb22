/*
 * Declares how the shop buys a pack, orders packs by price and classifies a reward for display.
 * The purchaser and the resolver sit behind interfaces so that their users do not depend on the
 * services underneath, while the sorter is used directly and only borrows the product list to read
 * prices.
 */
#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "economy/shop/game/ShopCatalogue.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace KorvaneModules::InAppPurchase {
class IProducts;
}
namespace KorvaneModules::Items {
class IItems;
}
namespace KorvaneModules::Boosters {
class IBoosterRegistry;
}

namespace Client::ShopClient {

class IShopEntryPurchaseTracker;

enum class ShopRewardKind : std::int32_t {
    Other = 0,
    Currency = 1,
    PreLevelBooster = 2,
    InGameBooster = 3,
    Unlimited = 4
};

class IShopPurchaser {
public:
    virtual ~IShopPurchaser() = default;
    // The outcome arrives in the result once the routine has finished; reading it earlier tells
    // nothing.
    virtual Fibers::Routine Purchase(std::shared_ptr<const ShopPackData> pack,
                                     std::shared_ptr<Fibers::EnumeratorResult<bool>> result) = 0;
};

// Buys through the items service; only a success counts toward the entry's limit.
class ShopPurchaser final : public IShopPurchaser {
public:
    static constexpr const char* SHOP_CONTEXT = "Shop";

    ShopPurchaser(std::shared_ptr<KorvaneModules::Items::IItems> items,
                  std::shared_ptr<IShopEntryPurchaseTracker> tracker)
        : items_(std::move(items)), tracker_(std::move(tracker)) {}
    Fibers::Routine Purchase(std::shared_ptr<const ShopPackData> pack,
                             std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override;

private:
    std::shared_ptr<KorvaneModules::Items::IItems> items_;
    std::shared_ptr<IShopEntryPurchaseTracker> tracker_;
};

// Orders packs by their configured store price, configured order among equals; unpriced first.
class ShopPackPriceSorter {
public:
    explicit ShopPackPriceSorter(std::shared_ptr<KorvaneModules::InAppPurchase::IProducts> products)
        : products_(std::move(products)) {}
    double GetPrice(const ShopPackData& pack) const;

    // Sorts positions and not packs, with each price read once. The key is the pair of price and
    // original index, so std::sort, which is not stable, still keeps equal prices in order. Prices
    // 4.99, 1.99, 1.99 give the keys (4.99, 0), (1.99, 1), (1.99, 2) and the order 1, 2, 0. A null
    // pack counts as price 0 and stays in the list.
    template <class Pack> void SortByPriceAscending(std::vector<std::shared_ptr<Pack>>& packs) const {
        std::vector<std::pair<double, std::size_t>> keys;
        keys.reserve(packs.size());
        for (std::size_t i = 0; i < packs.size(); ++i)
            keys.emplace_back(packs[i] ? GetPrice(*packs[i]) : 0.0, i);
        std::vector<std::size_t> order(packs.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(),
                  [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
        std::vector<std::shared_ptr<Pack>> sorted;
        sorted.reserve(packs.size());
        // The order names every index exactly once, so no pack is moved from twice.
        for (std::size_t i : order)
            sorted.push_back(std::move(packs[i]));
        packs = std::move(sorted);
    }

private:
    std::shared_ptr<KorvaneModules::InAppPurchase::IProducts> products_;
};

class IShopRewardKindResolver {
public:
    virtual ~IShopRewardKindResolver() = default;
    virtual ShopRewardKind Resolve(const std::string& itemId) = 0;
};

class ShopRewardKindResolver final : public IShopRewardKindResolver {
public:
    // Asked on every resolve: a registry composed after the shop is found once it is there.
    using BoosterRegistryGetter =
        std::function<std::shared_ptr<KorvaneModules::Boosters::IBoosterRegistry>()>;

    // Wraps a registry that is already known in a getter, so Resolve has one path for both
    // constructors. A null registry is allowed: boosters then resolve to Other.
    explicit ShopRewardKindResolver(std::shared_ptr<KorvaneModules::Boosters::IBoosterRegistry> boosters)
        : boosters_([boosters = std::move(boosters)] { return boosters; }) {}
    explicit ShopRewardKindResolver(BoosterRegistryGetter boosters) : boosters_(std::move(boosters)) {}
    ShopRewardKind Resolve(const std::string& itemId) override;

private:
    BoosterRegistryGetter boosters_;
};

} // namespace Client::ShopClient
