/*
 * Buys one continue for coins: it takes the current cost, lets a purchase runner carry out the
 * purchase and waits for it. The caller finds the outcome in result, and listeners hear of a
 * success through the events notifier.
 */
#include "game/level_end_flow/ContinuePurchase.h"

#include "economy/purchase_runners/PurchaseRunners.h"
#include "foundation/view_framework/IView.h"
#include "game/level_end_flow/ContinueServices.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace Client::LevelEndFlow {

Fibers::Routine
ContinuePurchaser::Purchase(std::shared_ptr<Fibers::EnumeratorResult<PurchaseContinueResult>> result,
                            std::shared_ptr<KorvaneModules::ViewFramework::IView> animatorSource) {
    auto purchase = std::make_shared<ShopClient::CoinPurchase>();
    purchase->CoinPrice = costRetriever_->GetContinueCost();
    KorvaneModules::Purchasing::Context context;
    context.SourceCategory = SourceCategory;
    context.AnalyticsTag = AnalyticsTag;
    // The coin-spend flight starts from the view that offered the continue.
    Engine::Component* from = nullptr;
    // Without a source or its game object, from stays null and the purchase still goes ahead.
    if (animatorSource != nullptr)
        if (Engine::GameObject* viewObject = animatorSource->ViewGameObject()) from = viewObject->transform();
    std::shared_ptr<KorvaneModules::Purchasing::IPurchaseRunner> runner =
        purchaseRunners_ != nullptr ? purchaseRunners_->Create(KorvaneModules::Purchasing::PurchaseRunnerData(
                                          std::move(purchase), from, std::move(context)))
                                    : nullptr;
    // Set before the early return, so the caller reads a failure when there is no runner.
    result->value.Success = false;
    if (runner == nullptr) co_return;
    auto runnerResult =
        std::make_shared<Fibers::EnumeratorResult<KorvaneModules::Purchasing::PurchaseRunnerResult>>();
    // A runner that ends without writing a result therefore counts as cancelled.
    runnerResult->value = KorvaneModules::Purchasing::PurchaseRunnerResult::Cancelled;
    co_yield runner->Run(runnerResult);
    result->value.Success =
        runnerResult->value == KorvaneModules::Purchasing::PurchaseRunnerResult::Purchased;
    // Comes after Success is stored, so listeners run when the result is already final.
    if (result->value.Success) eventsNotifier_->NotifyContinuePurchased();
}

} // namespace Client::LevelEndFlow
