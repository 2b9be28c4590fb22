#pragma once

#include "base/reflection/Forward.h"
#include "economy/in_app_purchase/Products.h"
#include "economy/items/items_service/IItems.h"
#include "economy/shop/ShopViewFlow.h"
#include "economy/shop/game/ShopScreenFlow.h"
#include "economy/shop/game/ShopTab.h"

#include <memory>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
class ITopViewGetter;
} // namespace KorvaneModules::CanvasViewPresentation
namespace KorvaneModules::DI {
class IDIInstanceLocator;
}
namespace KorvaneModules::Configuration {
class IConfigurationManager;
} // namespace KorvaneModules::Configuration
namespace Korvane {
class IUserSettings;
}
namespace KorvaneModules::InAppPurchase {
class IProducts;
class IStoreAvailability;
} // namespace KorvaneModules::InAppPurchase
namespace KorvaneModules::GameItems {
class IGameItemsDistributor;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}
namespace KorvaneModules::RewardGiver {
class IRewardFlowFactory;
}
namespace KorvaneModules::Analytics {
class IAnalytics;
}
namespace KorvaneModules::SharedViewControllers {
class IInternetHelper;
class ISharedViewControllersFactory;
} // namespace KorvaneModules::SharedViewControllers
namespace KorvaneModules::DI {
class IDIInstanceLocator;
}

// The shop's composition over the economy's services: its catalogue, availability, open gate,
// purchases, views and the flow runner the purchase runners open it through. The container's
// composer of it is the game's (app/composition/ShopGameSide.h): it answers the shop's wait
// for the internet with the main flow's command flows and makes the shop a tab of the main flow.
namespace Client::ShopClient {

class IShopCatalogueValidator;
class IShopPurchaseFactory;
class IShopCatalogue;

// The items service as the shop holds it: weakly (see the shop composer); once it is gone,
// nothing is given or spent and amounts read 0.
class WeakItems final : public KorvaneModules::Items::IItems {
public:
    explicit WeakItems(const std::shared_ptr<KorvaneModules::Items::IItems>& target) : target_(target) {}
    void Give(const std::vector<KorvaneModules::GameItems::GameItemAmount>& items,
              const KorvaneModules::Items::ItemContext& context) override;
    void Spend(const KorvaneModules::GameItems::GameItemAmount& item,
               const KorvaneModules::Items::ItemContext& context) override;
    std::int32_t GetAmount(const KorvaneModules::GameItems::GameItemId& id) override;
    Fibers::Routine Purchase(std::shared_ptr<const KorvaneModules::Items::ItemPurchase> itemPurchase,
                             std::shared_ptr<Fibers::EnumeratorResult<bool>> successResult) override;

private:
    std::weak_ptr<KorvaneModules::Items::IItems> target_;
};

// What the shop tab takes of the shop's: its gate, view making, catalogue and purchases.
struct ShopTabParts {
    std::shared_ptr<IShopOpenGate> Gate;
    std::shared_ptr<IShopViewInstantiator> Instantiator;
    std::shared_ptr<IShopViewControllerFactory> Controllers;
    std::shared_ptr<IShopCatalogue> Catalogue;
    std::shared_ptr<IShopPurchaser> Purchaser;
    std::shared_ptr<IShopRewardFlow> RewardFlow;
};

class ShopClientComposition final {
public:
    struct Services {
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter;
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationManager> configuration;
        std::shared_ptr<Korvane::IUserSettings> userSettings;
        std::shared_ptr<KorvaneModules::GameItems::IGameItemsDistributor> distributor;
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression;
        std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> rewardFlowFactory;
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::ITopViewGetter> topViewGetter;
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics;
        // The wait the gate runs while the shop's content needs the internet: the game's.
        std::shared_ptr<IShopInternetRequiredFlow> internetRequiredFlow;
        std::shared_ptr<KorvaneModules::SharedViewControllers::IInternetHelper> internetHelper;
        std::shared_ptr<KorvaneModules::SharedViewControllers::ISharedViewControllersFactory> dialogs;
        std::shared_ptr<KorvaneModules::Items::IItems> itemsService;
        std::shared_ptr<KorvaneModules::InAppPurchase::IProducts> products;
        std::shared_ptr<KorvaneModules::InAppPurchase::IStoreAvailability> storeAvailability;
        std::shared_ptr<KorvaneModules::DI::IDIInstanceLocator> instanceLocator;
    };

    explicit ShopClientComposition(Services s);

    std::shared_ptr<KorvaneModules::Purchasing::IShopViewFlowRunnerFactory> shopViewFlowRunnerFactory;
    std::shared_ptr<IShopCatalogueValidator> shopCatalogueValidator;
    std::shared_ptr<IShopPurchaseFactory> shopPurchaseFactory;
    std::shared_ptr<IShopCatalogue> shopCatalogue;
    std::shared_ptr<IShopOpenGate> openGate;
    std::shared_ptr<ShopTabParts> shopTabParts;
};

} // namespace Client::ShopClient
