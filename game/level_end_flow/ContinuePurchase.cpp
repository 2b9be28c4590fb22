#include "game/level_end_flow/ContinuePurchase.h"

#include "foundation/view_framework/IView.h"
#include "game/level_end_flow/ContinueServices.h"

namespace Client::LevelEndFlow {

Fibers::Routine CancellingContinueCoinPurchaseRunner::Run(
    std::shared_ptr<const ShopClient::CoinPurchase> /*purchase*/,
    std::shared_ptr<KorvaneModules::ViewFramework::IView> /*animatorSource*/,
    KorvaneModules::Purchasing::Context /*spendContext*/,
    std::shared_ptr<Fibers::EnumeratorResult<ContinueCoinPurchaseResult>> result) {
    result->value = ContinueCoinPurchaseResult::Cancelled;
    co_return;
}

Fibers::Routine
ContinuePurchaser::Purchase(std::shared_ptr<Fibers::EnumeratorResult<PurchaseContinueResult>> result,
                            std::shared_ptr<KorvaneModules::ViewFramework::IView> animatorSource) {
    auto purchase = std::make_shared<ShopClient::CoinPurchase>();
    purchase->CoinPrice = costRetriever_->GetContinueCost();
    KorvaneModules::Purchasing::Context context;
    context.SourceCategory = SourceCategory;
    context.AnalyticsTag = AnalyticsTag;
    auto runnerResult = std::make_shared<Fibers::EnumeratorResult<ContinueCoinPurchaseResult>>();
    runnerResult->value = ContinueCoinPurchaseResult::Cancelled;
    co_yield purchaseRunner_->Run(std::move(purchase), std::move(animatorSource), std::move(context),
                                  runnerResult);
    result->value.Success = runnerResult->value == ContinueCoinPurchaseResult::Purchased;
    if (result->value.Success) eventsNotifier_->NotifyContinuePurchased();
}

} // namespace Client::LevelEndFlow
