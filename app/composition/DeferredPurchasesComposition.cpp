/*
 * Builds the chain that shows completed deferred purchases and hooks it into the home screen as an
 * action. The composer's constructor links model, assets, factory, controller and flow, then wraps
 * the flow in the action it registers. When that action runs, it asks the flow whether anything is
 * completed and hands over to it if so.
 */
#include "app/composition/DeferredPurchasesComposition.h"

#include "base/reflection/TypeRegistry.h"
#include "economy/purchasing/iap/IAPPurchaseHandler.h"
#include "foundation/view_framework/IViewPresenter.h"

namespace KorvaneModules::DeferredPurchases {

::Fibers::Routine DeferredPurchasesHomeScreenAction::Run() {
    // The local copy lives in the coroutine's frame, so the flow survives a suspension even if the
    // action is released meanwhile. With nothing completed the routine ends without yielding.
    auto flow = flow_;
    if (flow->HasCompletedDeferredPurchases()) co_yield flow->Run();
}

DeferredPurchasesSystemComposer::DeferredPurchasesSystemComposer(
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<IDeferredRewardSpriteProvider> spriteProvider,
    std::shared_ptr<IAPPurchasing::ICompletedDeferredPurchases> completed,
    std::shared_ptr<HomeScreenActions::IHomeScreenActionsFacade> homeScreenActions)
    : spriteProvider_(spriteProvider) {
    RegisterDeferredPurchasesTemplates();
    auto model = std::make_shared<AssetModel>();
    auto assets = std::make_shared<DeferredPurchasesViewAssets>(model);
    // The sprite provider can be moved here because the member took its own copy in the
    // initializer list.
    auto factory = std::make_shared<DeferredPurchasesViewFactory>(std::move(viewPresenter), assets,
                                                                  std::move(spriteProvider));
    auto controller = std::make_shared<DeferredPurchasesViewController>(factory);
    flow_ = std::make_shared<CompletedDeferredPurchaseViewFlow>(std::move(completed), controller);
    action_ = std::make_shared<DeferredPurchasesHomeScreenAction>(flow_);
    // Registered last, once the action and its flow are complete. The facade is used without a
    // null check, so it must be present.
    homeScreenActions->HomeScreenActionsRegisterer().Register(action_);
}

void RegisterDeferredPurchasesTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.deferredpurchases");
    assembly.Interface<IDeferredRewardSpriteProvider>(
        "KorvaneModules.DeferredPurchases.IDeferredRewardSpriteProvider");
    // The parameter names follow the order of the constructor's types; keep both in step when
    // either changes.
    assembly
        .Class<DeferredPurchasesSystemComposer>(
            "KorvaneModules.DeferredPurchases.DeferredPurchasesSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<IDeferredRewardSpriteProvider>,
                     std::shared_ptr<IAPPurchasing::ICompletedDeferredPurchases>,
                     std::shared_ptr<HomeScreenActions::IHomeScreenActionsFacade>>(
            {.Parameters = {"viewPresenter", "deferredRewardSpriteProvider", "completedDeferredPurchases",
                            "homeScreenActionsFacade"}});
}

} // namespace KorvaneModules::DeferredPurchases
