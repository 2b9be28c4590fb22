#pragma once

#include "economy/shop/game/ShopCatalogue.h"
#include "economy/shop/game/ShopPurchasing.h"
#include "ui/simple_views/SimpleViews.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What the shop's pages draw: the cards of the basic and the extended page, asked afresh at each
// refresh so they follow the catalogue, the purchase counts and the store's prices.
namespace Client::ShopClient {

class IShopEntryAvailability;

enum class ShopCardTag : std::int32_t { None = 0, Popular = 1, BestValue = 2 };

struct ShopRewardViewData {
    std::string ItemId;
    std::int32_t Amount = 0;
    ShopRewardKind Kind = ShopRewardKind::Other;
};

// Polymorphic: a bundle card tells a bundle's data from a coin pack's.
struct ShopPackViewData {
    ShopPackViewData() = default;
    ShopPackViewData(const ShopPackViewData&) = default;
    ShopPackViewData(ShopPackViewData&&) = default;
    ShopPackViewData& operator=(const ShopPackViewData&) = default;
    ShopPackViewData& operator=(ShopPackViewData&&) = default;
    virtual ~ShopPackViewData() = default;

    std::string PackId;
    std::string StyleId;
    std::string FormattedPrice;
    // Sold through the store: without a price text the card says the store is not available.
    bool IsStorePurchase = false;
    std::vector<ShopRewardViewData> Rewards;
};

struct ShopBundleViewData : ShopPackViewData {
    ShopCardTag Tag = ShopCardTag::None;
    std::string Name;
    std::string RibbonId;
};

struct ShopContentViewData {
    std::vector<ShopBundleViewData> Bundles;
    std::vector<ShopPackViewData> CoinPacks;
};

struct ShopViewData {
    ShopContentViewData BasicContent;
    ShopContentViewData ExtendedContent;
    bool ShouldShowCloseButton = true;
};

class ShopViewDataGatherer final : public Client::SimpleViews::IViewDataGatherer<ShopViewData> {
public:
    ShopViewDataGatherer(std::shared_ptr<IShopEntryAvailability> availability,
                         std::shared_ptr<IShopCatalogue> catalogue,
                         std::shared_ptr<ShopPackPriceSorter> sorter,
                         std::shared_ptr<KorvaneModules::InAppPurchase::IProducts> products,
                         std::shared_ptr<IShopRewardKindResolver> rewardKinds, bool shouldShowCloseButton)
        : availability_(std::move(availability)), catalogue_(std::move(catalogue)),
          sorter_(std::move(sorter)), products_(std::move(products)), rewardKinds_(std::move(rewardKinds)),
          shouldShowCloseButton_(shouldShowCloseButton) {}
    ShopViewData Get() override;

private:
    ShopContentViewData GetContentViewData(bool isInitialView);
    bool IsIncluded(const ShopPackData& pack, bool isInitialView);
    void Fill(const ShopPackData& pack, ShopPackViewData& data);

    std::shared_ptr<IShopEntryAvailability> availability_;
    std::shared_ptr<IShopCatalogue> catalogue_;
    std::shared_ptr<ShopPackPriceSorter> sorter_;
    std::shared_ptr<KorvaneModules::InAppPurchase::IProducts> products_;
    std::shared_ptr<IShopRewardKindResolver> rewardKinds_;
    bool shouldShowCloseButton_;
};

} // namespace Client::ShopClient
