/*
 * Finds offers for the in-game and shop locations, runs their flows and puts the matching card
 * into an in-game view. The card instantiator waits for its dependencies, asks the controller for
 * an activated offer, picks a card template by reward count and instantiates it under its pivot.
 * Runners create a new flow for each run, and the in-game one also reports whether a purchase was
 * made. Missing services, offers or templates mostly end the work quietly, with a null, an empty
 * list or no card.
 */
#include "liveops/offers/canvas/OffersInGameAndShop.h"

#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/offers/OfferMetaData.h"
#include "liveops/offers/OfferPopupController.h"
#include "liveops/offers/OfferSelection.h"
#include "liveops/offers/OffersAnalytics.h"
#include "liveops/offers/canvas/OfferFlow.h"
#include "liveops/offers/canvas/OfferPlacements.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"

#include <algorithm>

namespace KorvaneModules::OffersForCanvas {

// The text serves both as the location in the offer request and as part of the card asset path.
// Any other value gives an empty string.
std::string ToLocationString(OfferInGameLocation location) {
    switch (location) {
    case OfferInGameLocation::OutOfLives:
        return OffersLocationConstants::OUT_OF_LIVES_LOCATION;
    case OfferInGameLocation::OutOfMoves:
        return OffersLocationConstants::OUT_OF_MOVES_LOCATION;
    default:
        return {};
    }
}

// The selector is created only when boot completes; without life cycle events it is never created
// and GetOffer keeps returning null. Factory and offers are stored before subscribing, so the
// callback finds them set. It captures this, so it must not run after the controller is gone.
OfferInGameController::OfferInGameController(
    std::shared_ptr<Offers::IOfferSelectorFactory> offerSelectorFactory,
    std::shared_ptr<Offers::IAvailableOffers> availableOffers,
    ApplicationLifeCycle::IApplicationLifeCycleEvents* lifeCycle)
    : offerSelectorFactory_(std::move(offerSelectorFactory)), availableOffers_(std::move(availableOffers)) {
    if (lifeCycle != nullptr)
        bootCompleted_ = lifeCycle->BootCompleted().Subscribe([this] {
            if (offerSelectorFactory_)
                offerSelector_ = offerSelectorFactory_->CreateOfferSelector(availableOffers_);
        });
}

// Returns null before boot, when nothing matches, or when the match is not an activated IOffer.
// The request ignores cooldowns, so a recently shown offer can still be selected here.
std::shared_ptr<Offers::IOffer> OfferInGameController::GetOffer(const std::string& location) {
    if (!offerSelector_) return nullptr;
    Offers::OfferDTO request;
    request.Location = location;
    request.IgnoreCooldown = true;
    auto offer = std::dynamic_pointer_cast<Offers::IOffer>(offerSelector_->GetOffer(request));
    return offer && offer->IsActivated() ? offer : nullptr;
}

// The arguments are taken by value because the coroutine outlives the call. result must not be
// null; it is set to false first, so that each early exit reports no purchase.
Fibers::Routine OfferInGameFlowRunner::Run(std::shared_ptr<Offers::IOffer> offer, std::string location,
                                           std::int32_t playOnMoves,
                                           std::shared_ptr<Fibers::EnumeratorResult<bool>> result) {
    result->value = false;
    const std::shared_ptr<Offers::IOfferFlow> flow =
        controllerFactory_ ? controllerFactory_->CreateFlow() : nullptr;
    if (!flow) co_return;
    if (playOnMoves_) {
        // Must be set before the flow starts. Negative input counts as none: -3 becomes 0, while 5
        // stays 5.
        playOnMoves_->moves = std::max(0, playOnMoves);
        // The reset to 0 keeps these moves from showing up in a later flow. The lambda copies the
        // shared_ptr, so the holder stays alive until then.
        co_yield Fibers::Fiber::OnExit{[moves = playOnMoves_] { moves->moves = 0; }};
    }
    co_yield flow->Run(std::move(offer), Offers::FlowStartedReason::UserClick, std::move(location));
    // The purchase flag exists on OfferFlow alone and is read after the flow has run; another flow
    // type reports false.
    const auto* canvasFlow = dynamic_cast<const OfferFlow*>(flow.get());
    result->value = canvasFlow != nullptr && canvasFlow->AnyPurchaseMade;
}

Fibers::Routine OfferShopFlowRunner::Run(std::shared_ptr<Offers::IOffer> offer) {
    const std::shared_ptr<Offers::IOfferFlow> flow =
        controllerFactory_ ? controllerFactory_->CreateFlow() : nullptr;
    if (!flow) co_return;
    co_yield flow->Run(std::move(offer), Offers::FlowStartedReason::UserClick,
                       OffersLocationConstants::SHOP_LOCATION);
}

// Builds a new list on every call, so a change in validity or activation shows up at the next
// call.
std::vector<std::shared_ptr<Offers::IOffer>> OfferShopController::GetShopOffers() {
    std::vector<std::shared_ptr<Offers::IOffer>> offers;
    if (!availableOffers_) return offers;
    for (const auto& valid : availableOffers_->GetValidOffers()) {
        auto offer = std::dynamic_pointer_cast<Offers::IOffer>(valid);
        if (offer && offer->IsActivated() &&
            offer->IsLocationSupported(std::string(OffersLocationConstants::HOME_SCREEN_LOCATION)))
            offers.push_back(std::move(offer));
    }
    return offers;
}

// Searches the filtered list, so an offer that exists but is not activated gives null. With
// duplicate ids the first one wins.
std::shared_ptr<Offers::IOffer> OfferShopController::GetOfferById(const std::string& featureInstanceId) {
    for (auto& offer : GetShopOffers())
        if (offer->FeatureInstanceId() == featureInstanceId) return offer;
    return nullptr;
}

// Each offer config adds up to two URLs. A config without canvas settings adds none, an unset URL
// is treated like an empty one, and repeated URLs are kept. One config with both URLs and one with
// a single URL give three entries.
std::vector<std::string>
CanvasOfferCustomSettingsTextureUrls::GetUrlsToCache(const FeatureManager::FeatureData& featureData) {
    std::vector<std::string> urls;
    if (!featureManager_) return urls;
    const auto metaData = featureManager_->GetFeatureInstanceMetaData<Offers::OfferMetaData>(featureData);
    if (!metaData || !metaData->Offers) return urls;
    for (const auto& config : *metaData->Offers) {
        const auto settings = std::dynamic_pointer_cast<CanvasOfferCustomSettings>(config.CustomSettings);
        if (!settings) continue;
        if (const auto url = settings->CardBackgroundTextureURL.value_or(""); !url.empty())
            urls.push_back(url);
        if (const auto url = settings->CardBackgroundTextureURLForShop.value_or(""); !url.empty())
            urls.push_back(url);
    }
    return urls;
}

// 0 or 1 gives Small, 2 to 4 Medium, 5 and more Large.
OfferInGameCardSize CardSizeForRewardCount(std::size_t rewardCount) {
    if (rewardCount <= 1) return OfferInGameCardSize::Small;
    return rewardCount <= 4 ? OfferInGameCardSize::Medium : OfferInGameCardSize::Large;
}

// The location appears twice in the path, so a location X in Medium gives
// Default/Offers/InGame/X/OfferCardXMedium.prefab. Changing a location constant therefore also
// changes where its cards are looked up.
std::string AssetModel::OfferCardPath(const std::string& location, OfferInGameCardSize size) {
    const char* name = size == OfferInGameCardSize::Small    ? "Small"
                       : size == OfferInGameCardSize::Medium ? "Medium"
                                                             : "Large";
    return std::string("Default/Offers/InGame/") + location + "/OfferCard" + location + name + ".prefab";
}

namespace {

// Returns the card component of the template itself, to be instantiated and not modified. Null
// means no such template, or one without a card on its root.
IOfferInGameCard* CardTemplate(const std::string& path) {
    if (!Engine::ObjectTemplates::Contains(path)) return nullptr;
    Engine::GameObject* root = Engine::ObjectTemplates::Load(path);
    return root != nullptr ? root->GetComponent<IOfferInGameCard>() : nullptr;
}

void SetLayerRecursively(Engine::GameObject& object, std::int32_t layer) {
    object.SetLayer(layer);
    Engine::Transform* transform = object.transform();
    for (int i = 0; i < transform->childCount(); ++i)
        SetLayerRecursively(*transform->GetChild(i)->gameObject(), layer);
}

} // namespace

IOfferInGameCard* AssetModel::GetOfferCardOutOfLives(OfferInGameCardSize size) {
    return CardTemplate(OfferCardPath(OffersLocationConstants::OUT_OF_LIVES_LOCATION, size));
}
IOfferInGameCard* AssetModel::GetOfferCardOutOfMoves(OfferInGameCardSize size) {
    return CardTemplate(OfferCardPath(OffersLocationConstants::OUT_OF_MOVES_LOCATION, size));
}
IOfferInGameCard* AssetModel::GetOfferCardWithoutRewards() {
    return CardTemplate(OfferCardWithoutRewardsPath);
}

void OfferInGameCardInstantiator::InjectDependencies(std::shared_ptr<IOfferInGameController> controller,
                                                     std::shared_ptr<IAssetModel> viewAssets,
                                                     std::shared_ptr<Offers::IOffersLogger> logger) {
    controller_ = std::move(controller);
    viewAssets_ = std::move(viewAssets);
    logger_ = std::move(logger);
    // Set last, as Initialize polls this flag. Null dependencies count as injected too and just
    // lead to no card.
    areDependenciesInjected_ = true;
}

void OfferInGameCardInstantiator::Awake() {
    ComponentLifecycleBroadcaster::Awake();
    initialization_.Start(Initialize());
}

void OfferInGameCardInstantiator::OnDestroy() {
    // Stopped first, so that the routine cannot add a card after the pivot has been cleared.
    initialization_.Terminate();
    // The view may be going as a whole: the cards go at the end of the frame.
    ClearPivot(false);
    ComponentLifecycleBroadcaster::OnDestroy();
}

void OfferInGameCardInstantiator::ClearPivot(bool immediately) {
    if (Engine::GameObject* parent = pivot.get()) {
        // Children are collected before any is destroyed, since immediate destruction shifts the
        // indices: with three children, removing index 0 would make the loop skip the next one.
        // Everything under the pivot goes, not just the card.
        std::vector<Engine::GameObject*> children;
        Engine::Transform* transform = parent->transform();
        for (int i = 0; i < transform->childCount(); ++i)
            children.push_back(transform->GetChild(i)->gameObject());
        for (Engine::GameObject* child : children)
            if (immediately)
                Engine::Object::DestroyImmediate(child);
            else
                Engine::Object::Destroy(child);
    }
    offerInGameCard = nullptr;
}

// Runs once per Awake and asks for the offer a single time.
Fibers::Routine OfferInGameCardInstantiator::Initialize() {
    while (!areDependenciesInjected_)
        co_yield nullptr;
    if (location == OfferInGameLocation::Undefined) co_return;
    const std::string locationText = ToLocationString(location);
    std::shared_ptr<Offers::IOffer> offer = controller_ ? controller_->GetOffer(locationText) : nullptr;
    if (!offer) co_return;
    Offers::SubOfferPtr subOffer = offer->GetFirstActiveOffer();
    if (!subOffer) {
        if (logger_)
            logger_->Error(NoActiveSubOfferError + locationText +
                           ", FeatureInstanceId: " + offer->FeatureInstanceId());
        co_return;
    }
    const std::size_t rewards = subOffer->GetRewards().size();
    if (rewards == 0 || !viewAssets_) co_return;
    // Immediate, so the old card does not share the pivot with the new one until the end of the
    // frame.
    if (offerInGameCard.get() != nullptr) ClearPivot(true);
    // Out of moves the card shows the moves it plays on with in a cell of its own.
    const OfferInGameCardSize size =
        CardSizeForRewardCount(rewards + (location == OfferInGameLocation::OutOfMoves ? 1 : 0));
    // An offer with its own reward layout gets the card without rewards, whatever the size
    // computed above.
    IOfferInGameCard* cardTemplate =
        !subOffer->UsesAutomaticRewardLayout()        ? viewAssets_->GetOfferCardWithoutRewards()
        : location == OfferInGameLocation::OutOfLives ? viewAssets_->GetOfferCardOutOfLives(size)
                                                      : viewAssets_->GetOfferCardOutOfMoves(size);
    Engine::GameObject* parent = pivot.get();
    if (cardTemplate == nullptr || parent == nullptr) co_return;
    IOfferInGameCard* card = Engine::Object::Instantiate(*cardTemplate, parent->transform());
    if (card == nullptr) co_return;
    card->SetData(location, offer, std::make_shared<FreeOfferPurchaseLabelDatabaseLoader>(viewAssets_));
    // Done after SetData, so objects it has added under the card by then get this view's layer as
    // well.
    SetLayerRecursively(*card->gameObject(), gameObject()->layer());
}

} // namespace KorvaneModules::OffersForCanvas
