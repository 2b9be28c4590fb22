/*
 * Declares the step that joins the shop to the services of the main game, with two adapters for
 * services it should reach in a special way. The composer takes its services as shared pointers
 * through its constructor and offers the shop's parts as public fields, so it has to be
 * constructed before they can be read. One adapter lets the shop wait through the main flow's
 * command flows, the other puts a weak link in front of the items service. Registration makes
 * these types known to the type registry.
 */
#pragma once

#include "core/di/SystemComposition.h"
#include "economy/in_app_purchase/Products.h"
#include "economy/items/items_service/IItems.h"
#include "economy/shop/ShopViewFlow.h"
#include "economy/shop_client/ShopScreenFlow.h"

#include <memory>

namespace KorvaneModules::CanvasViewPresentation {
// Forward declarations are enough here and below, since this header names these services only
// inside shared pointers. Code that calls them needs their full headers.
class IViewPresenter;
class ITopViewGetter;
} // namespace KorvaneModules::CanvasViewPresentation
namespace KorvaneModules::Configuration {
class IConfigurationManager;
} // namespace KorvaneModules::Configuration
namespace Korvane {
class IUserSettings;
}
namespace KorvaneModules::InAppPurchase {
class IProducts;
}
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
}
namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}
namespace Client::CommandFlows {
class ICommandFlows;
}

// The shop's composer sits in the composition root: its spinner wait is the main flow's command
// flow, which ranks above the economy.
namespace Client::ShopClient {

class IShopCatalogueValidator;
class IShopPurchaseFactory;
class IShopCatalogue;

// The internet-required command flow as the shop's gate waits through it.
class CommandFlowsShopInternetRequiredFlow final : public IShopInternetRequiredFlow {
public:
    // Takes a share of the flows, so they live at least as long as this adapter.
    explicit CommandFlowsShopInternetRequiredFlow(std::shared_ptr<Client::CommandFlows::ICommandFlows> flows)
        : flows_(std::move(flows)) {}
    Fibers::Routine Run(ShopCommand command, std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override;

private:
    std::shared_ptr<Client::CommandFlows::ICommandFlows> flows_;
};

// The items service as the shop holds it: weakly (see the shop composer); once it is gone,
// nothing is given or spent and amounts read 0.
class WeakItems final : public KorvaneModules::Items::IItems {
public:
    // Takes the pointer by reference and stores only a weak one, so building this wrapper does not
    // prolong the life of the service.
    explicit WeakItems(const std::shared_ptr<KorvaneModules::Items::IItems>& target) : target_(target) {}
    void Give(const std::vector<KorvaneModules::GameItems::GameItemAmount>& items,
              const KorvaneModules::Items::ItemContext& context) override;
    void Spend(const KorvaneModules::GameItems::GameItemAmount& item,
               const KorvaneModules::Items::ItemContext& context) override;
    std::int32_t GetAmount(const KorvaneModules::GameItems::GameItemId& id) override;
    // Both arguments are shared pointers, so a routine that runs on after this call has returned
    // can keep them alive.
    Fibers::Routine Purchase(std::shared_ptr<const KorvaneModules::Items::ItemPurchase> itemPurchase,
                             std::shared_ptr<Fibers::EnumeratorResult<bool>> successResult) override;

private:
    // Has to be locked on each use, as the service can go away between two calls.
    std::weak_ptr<KorvaneModules::Items::IItems> target_;
};

class ShopSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    ShopSystemComposer(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationManager> configuration,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<KorvaneModules::GameItems::IGameItemsDistributor> distributor,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression,
        std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> rewardFlowFactory,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::ITopViewGetter> topViewGetter,
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
        std::shared_ptr<Client::CommandFlows::ICommandFlows> commandFlows,
        std::shared_ptr<KorvaneModules::SharedViewControllers::IInternetHelper> internetHelper,
        std::shared_ptr<KorvaneModules::Items::IItems> itemsService,
        std::shared_ptr<KorvaneModules::InAppPurchase::IProducts> products);

    // These four fields are what the composer hands out. They are shared, so a holder may keep a
    // part after the composer itself is gone.
    std::shared_ptr<KorvaneModules::Purchasing::IShopViewFlowRunnerFactory> shopViewFlowRunnerFactory;
    std::shared_ptr<IShopCatalogueValidator> shopCatalogueValidator;
    std::shared_ptr<IShopPurchaseFactory> shopPurchaseFactory;
    std::shared_ptr<IShopCatalogue> shopCatalogue;

    // For the composed tests: the gate and the controllers the popup uses.
    std::shared_ptr<IShopOpenGate> OpenGate() const { return openGate_; }

private:
    // Kept out of the public fields and read through OpenGate().
    std::shared_ptr<IShopOpenGate> openGate_;
};

void RegisterShopSystemTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::ShopClient
