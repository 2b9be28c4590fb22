#include "liveops/offers/canvas/OfferViewController.h"

#include "foundation/view_framework/IViewPresenter.h"
#include "liveops/offers/OfferMetaData.h"
#include "liveops/offers/OfferPurchase.h"
#include "liveops/offers/canvas/OfferFlow.h"
#include "platform/engine/core/GameObject.h"
#include "services/user_settings/IUserSettings.h"

#include <algorithm>

namespace KorvaneModules::OffersForCanvas {

using Offers::OfferState;

std::string OfferBuyAllDataRetriever::GetCommaSeparatedRewardList() {
    std::string list;
    for (const auto& sub : offer_->GetOffers()) {
        if (!list.empty()) list += ",";
        list += sub->GetCommaSeparatedRewardList();
    }
    return list;
}

std::string OfferBuyAllDataRetriever::GetIAPIdentifier() {
    const auto metaData = offer_->GetMetaData();
    return metaData && metaData->PurchaseAllConfig ? metaData->PurchaseAllConfig->IapIdentifier.value_or("")
                                                   : std::string();
}

std::vector<Offers::OfferReward> OfferBuyAllDataRetriever::GetRewards() {
    std::vector<Offers::OfferReward> rewards;
    for (const auto& sub : offer_->GetOffers())
        rewards.insert(rewards.end(), sub->GetRewards().begin(), sub->GetRewards().end());
    return rewards;
}

OfferViewController::OfferViewController(std::shared_ptr<Offers::IOffer> offer,
                                         std::shared_ptr<OfferViewBuilder> builder,
                                         std::shared_ptr<CanvasViewPresentation::IViewPresenter> presenter,
                                         std::shared_ptr<Offers::IOfferPurchaser> purchaser,
                                         std::shared_ptr<Korvane::IUserSettings> userSettings)
    : offer_(std::move(offer)), builder_(std::move(builder)), presenter_(std::move(presenter)),
      purchaser_(std::move(purchaser)), userSettings_(std::move(userSettings)) {}

Fibers::Routine
OfferViewController::ShowView(std::shared_ptr<Fibers::EnumeratorResult<PurchaseResults>> result) {
    offer_->UpdateOfferStatus();
    if (offer_->PendingPurchaseExists()) {
        HandOverDeferredPurchase(result->value);
        co_return;
    }
    OfferView* view = builder_->CreateView(offer_);
    if (view == nullptr) {
        result->value = PurchaseResults{};
        co_return;
    }
    // The presenter holds views shared; the view's object owns the component.
    std::shared_ptr<OfferView> shown;
    for (const auto& component : view->gameObject()->components())
        if (component.get() == view) shown = std::shared_ptr<OfferView>(component, view);

    auto buy = view->OnOfferBuyButtonClicked().Subscribe([this](std::int32_t index) {
        // A tier opens when the one before it is bought: a locked tier's button takes no buy.
        const auto& offers = offer_->GetOffers();
        if (index < 0 || index >= static_cast<std::int32_t>(offers.size())) return;
        const auto& status = offers[static_cast<std::size_t>(index)]->OfferStatus();
        if (status && status->GetState() == OfferState::Locked) return;
        purchasedOfferIndex_ = index;
        purchaseRequested_ = true;
    });
    auto buyAll = view->OnBuyAllButtonClicked().Subscribe([this] { buyAllRequested_ = true; });
    auto close = view->OnDismissButtonClicked().Subscribe([this] { closeRequested_ = true; });
    view->gameObject()->SetActive(true);
    if (presenter_ && shown) presenter_->ShowInstantly(shown);

    while (!closeRequested_ && !purchaseRequested_ && !buyAllRequested_)
        co_yield nullptr;
    if (purchaseRequested_)
        co_yield PurchaseSingle();
    else if (buyAllRequested_)
        co_yield PurchaseAll();

    buy.Reset();
    buyAll.Reset();
    close.Reset();
    view->CloseView();
    if (presenter_ && shown) presenter_->HideInstantly(shown);
    if (view->IsAlive()) {
        view->gameObject()->SetActive(false);
        result->value = outcome_;
        Engine::Object::Destroy(view->gameObject());
    } else {
        result->value = outcome_;
    }
}

Fibers::Routine OfferViewController::PurchaseSingle() {
    Offers::SubOfferPtr subOffer;
    const auto& offers = offer_->GetOffers();
    if (purchasedOfferIndex_ >= 0 && purchasedOfferIndex_ < static_cast<std::int32_t>(offers.size()))
        subOffer = offers[static_cast<std::size_t>(purchasedOfferIndex_)];
    if (!subOffer || !purchaser_) co_return;
    auto completed = std::make_shared<Fibers::EnumeratorResult<Purchasing::CompletedPurchaseResult>>();
    co_yield purchaser_->DoPurchase(
        std::make_shared<OfferDataRetriever>(offer_, subOffer, purchasedOfferIndex_), completed);
    if (!completed->value.Success) co_return;
    outcome_.Purchased = true;
    outcome_.IsIap = subOffer->GetType() != Offers::OfferTypeEnum::Free;
    outcome_.Rewards = subOffer->GetRewards();
    subOffer->OfferStatus()->MarkAsPurchased();
    offer_->GiveOffer(*subOffer);
    AfterPurchase();
}

Fibers::Routine OfferViewController::PurchaseAll() {
    if (!purchaser_) co_return;
    auto completed = std::make_shared<Fibers::EnumeratorResult<Purchasing::CompletedPurchaseResult>>();
    co_yield purchaser_->DoPurchase(std::make_shared<OfferBuyAllDataRetriever>(offer_), completed);
    if (!completed->value.Success) co_return;
    outcome_ = PurchaseResults{true, true, {}};
    for (const auto& sub : offer_->GetOffers()) {
        if (sub->OfferStatus()->GetState() == OfferState::Purchased) continue;
        sub->OfferStatus()->MarkAsPurchased();
        offer_->GiveOffer(*sub);
        outcome_.Rewards.insert(outcome_.Rewards.end(), sub->GetRewards().begin(), sub->GetRewards().end());
    }
    AfterPurchase();
}

void OfferViewController::HandOverDeferredPurchase(PurchaseResults& result) {
    result = PurchaseResults{true, true, {}};
    std::vector<const Offers::ISubOffer*> given;
    // A tier is animated once: a buy-all hand-over covers the pending tier too, and a pending entry
    // of a tier already owned gives nothing new.
    auto give = [&](Offers::ISubOffer& sub) {
        if (std::find(given.begin(), given.end(), &sub) != given.end()) return;
        given.push_back(&sub);
        if (offer_->IsOfferPurchased(sub)) return;
        offer_->GiveOffer(sub);
        result.Rewards.insert(result.Rewards.end(), sub.GetRewards().begin(), sub.GetRewards().end());
    };
    if (offer_->PendingPurchaseForAllExists()) {
        for (const auto& sub : offer_->GetOffers())
            if (sub->OfferStatus()->GetState() != OfferState::Purchased) give(*sub);
        if (const auto pending = offer_->GetPendingPurchaseOffer()) give(*pending);
    } else if (const auto pending = offer_->GetPendingPurchaseOffer()) {
        give(*pending);
    }
    // Every entry the hand-over satisfied goes, not only the first: the buy-all entry (also when
    // delivered twice) and each pending tier now owned. A pending tier still not owned stays for the
    // next showing.
    // One entry goes in any case, so a hand-over that could give nothing does not come back forever.
    int consumed = 0;
    for (; offer_->PendingPurchaseForAllExists(); ++consumed)
        offer_->ConsumePendingPurchase();
    for (auto pending = offer_->GetPendingPurchaseOffer(); pending && offer_->IsOfferPurchased(*pending);
         pending = offer_->GetPendingPurchaseOffer(), ++consumed)
        offer_->ConsumePendingPurchase();
    if (consumed == 0) offer_->ConsumePendingPurchase();
    offer_->UpdateOfferStatus();
    if (userSettings_) userSettings_->SaveLocalSettings();
}

void OfferViewController::AfterPurchase() {
    offer_->ConsumePendingPurchase();
    offer_->UpdateOfferStatus();
    if (userSettings_) userSettings_->SaveLocalSettings();
}

std::shared_ptr<Offers::IOfferFlow> OfferControllerFactory::CreateFlow() {
    return std::make_shared<OfferFlow>(shared_from_this(), services_.analyticsReporter,
                                       services_.rewardAnimator, services_.offerActivation,
                                       services_.globalCoolDownRegistry);
}

std::shared_ptr<Offers::IOfferViewController>
OfferControllerFactory::CreateViewController(Offers::OfferPtr offerBase) {
    auto offer = std::dynamic_pointer_cast<Offers::IOffer>(std::move(offerBase));
    if (!offer) return nullptr;
    return std::make_shared<OfferViewController>(std::move(offer), services_.builder, services_.presenter,
                                                 services_.purchaser, services_.userSettings);
}

} // namespace KorvaneModules::OffersForCanvas
