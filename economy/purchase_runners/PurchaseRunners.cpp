#include "economy/purchase_runners/PurchaseRunners.h"

#include "base/logging/Log.h"
#include "base/reflection/TypeRegistry.h"
#include "core/localization/L.h"
#include "economy/purchase_runners/LogCategory.h"
#include "economy/rewards/view/InventoryTransferAnimator.h"
#include "economy/shop/ShopClientRecords.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/system/Format.h"

namespace KorvaneModules::Purchasing {

namespace {

using KorvaneLogging::Log;

GameItems::GameItemId Coins() {
    return GameItems::GameItemId("Inventory", "Coin");
}

} // namespace

Fibers::Routine NoCoinShopFlow::Run(std::int32_t coinsNeeded) {
    (void)coinsNeeded;
    co_return;
}

Fibers::Routine NotEnoughCoinsShopFlow::Run(std::int32_t coinsNeeded) {
    auto dialog = dialogs_->CreateBasicDialogViewController();
    if (!dialog) co_return;
    dialog->ShowView(Header, System::Format(::L::Get(Message), coinsNeeded));
    auto answer = std::make_shared<Fibers::EnumeratorResult<SharedViewControllers::BasicDialogResult>>();
    co_yield dialog->WaitForResultAndClose(answer);
}

Fibers::Routine TransferAnimatorCoinSpendAnimation::Play(std::int32_t coins,
                                                         Engine::Ref<Engine::Component> animatorSource) {
    Engine::Component* source = animatorSource.get();
    if (source == nullptr || source->gameObject() == nullptr) co_return;
    auto* animator =
        source->gameObject()->GetComponentInChildren<Client::RewardGiver::InventoryTransferAnimator>();
    if (animator == nullptr) co_return;
    co_yield animator->AnimateSpend(GameItems::GameItemAmount(Coins(), coins), source->transform());
}

bool CoinPurchaseRunner::CanAfford() {
    return coinPrice_ >= 0 && shop_->GetAmount(Coins()) >= coinPrice_;
}

Fibers::Routine
CoinPurchaseRunner::Run(std::shared_ptr<Fibers::EnumeratorResult<PurchaseRunnerResult>> result) {
    result->value = PurchaseRunnerResult::Cancelled;
    if (coinPrice_ < 0) {
        Log::Error(RunnersLogging::LogCategory::Instance(),
                   [price = coinPrice_] { return "Refused a negative coin price " + std::to_string(price); });
        co_return;
    }
    if (!CanAfford()) {
        co_yield shopFlow_->Run(coinPrice_ - shop_->GetAmount(Coins()));
        if (!CanAfford()) co_return;
    }
    const TransactionResult spent =
        shop_->Spend(GameItems::GameItemAmount(Coins(), coinPrice_), data_.SpendContext);
    if (!spent.Succeeded()) co_return;
    co_yield animation_->Play(coinPrice_, data_.AnimatorSource);
    result->value = PurchaseRunnerResult::Purchased;
}

std::shared_ptr<IPurchaseRunner> PurchaseRunnerFactory::Create(PurchaseRunnerData data) {
    const auto* coinPurchase = dynamic_cast<const Client::ShopClient::CoinPurchase*>(data.Purchase.get());
    if (coinPurchase == nullptr) {
        Log::Error(RunnersLogging::LogCategory::Instance(),
                   [] { return "No purchase runner for this kind of purchase"; });
        return nullptr;
    }
    return std::make_shared<CoinPurchaseRunner>(coinPurchase->CoinPrice, std::move(data), shop_, shopFlow_,
                                                animation_);
}

void RegisterPurchaseRunnersTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.purchaserunners");
    assembly.Interface<IPurchaseRunnerFactory>("KorvaneModules.Purchasing.IPurchaseRunnerFactory");
    assembly.Class<PurchaseRunnerSystemComposer>("KorvaneModules.Purchasing.PurchaseRunnerSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IShop>,
                     std::shared_ptr<SharedViewControllers::ISharedViewControllersFactory>>(
            {.Parameters = {"shop", "sharedViewControllersFactory"}})
        .Field("purchaseRunnerFactory", &PurchaseRunnerSystemComposer::purchaseRunnerFactory);
}

} // namespace KorvaneModules::Purchasing
