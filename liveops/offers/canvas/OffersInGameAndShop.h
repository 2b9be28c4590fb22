#pragma once

#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "liveops/offers/FinalPrizes.h"
#include "liveops/offers/OfferInterfaces.h"
#include "liveops/offers/canvas/OfferViews.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::FeatureManager {
class IFeatureManager;
}
namespace KorvaneModules::Offers {
class IOffersLogger;
class IOfferControllerFactory;
class IOfferSelector;
class IOfferSelectorFactory;
} // namespace KorvaneModules::Offers

// Offers sold from inside a level (out of moves, out of lives) and from a shop that lists the
// home-screen offers; and the card pictures the texture cache fetches with an offer.
namespace KorvaneModules::OffersForCanvas {

enum class OfferInGameLocation : std::int32_t { OutOfMoves = 0, OutOfLives = 1, Undefined = 2 };

// "OutOfLives", "OutOfMoves", else empty.
std::string ToLocationString(OfferInGameLocation location);

struct OffersShopConstants {
    static constexpr const char* DEFAULT_GROUP_ID = "Offers";
    static constexpr const char* DEFAULT_STYLE_ID = "OfferCard";
};

class IOfferInGameController {
public:
    virtual ~IOfferInGameController() = default;
    virtual std::shared_ptr<Offers::IOffer> GetOffer(const std::string& location) = 0;
};

// In a level no cool-down holds an offer back, but only an activated offer is shown.
class OfferInGameController final : public IOfferInGameController {
public:
    OfferInGameController(std::shared_ptr<Offers::IOfferSelectorFactory> offerSelectorFactory,
                          std::shared_ptr<Offers::IAvailableOffers> availableOffers,
                          ApplicationLifeCycle::IApplicationLifeCycleEvents* lifeCycle);
    std::shared_ptr<Offers::IOffer> GetOffer(const std::string& location) override;

private:
    std::shared_ptr<Offers::IOfferSelectorFactory> offerSelectorFactory_;
    std::shared_ptr<Offers::IAvailableOffers> availableOffers_;
    std::shared_ptr<Offers::IOfferSelector> offerSelector_;
    Engine::Subscription bootCompleted_;
};

class IOfferInGameFlowRunner {
public:
    virtual ~IOfferInGameFlowRunner() = default;
    // `result` says whether anything was bought. `playOnMoves`: the moves the purchase plays on
    // with (out of moves), listed in the popup with the pack's items; 0 for none.
    virtual Fibers::Routine Run(std::shared_ptr<Offers::IOffer> offer, std::string location,
                                std::int32_t playOnMoves,
                                std::shared_ptr<Fibers::EnumeratorResult<bool>> result) = 0;
};

class OfferInGameFlowRunner final : public IOfferInGameFlowRunner {
public:
    explicit OfferInGameFlowRunner(std::shared_ptr<Offers::IOfferControllerFactory> controllerFactory,
                                   std::shared_ptr<OfferPlayOnMoves> playOnMoves = nullptr)
        : controllerFactory_(std::move(controllerFactory)), playOnMoves_(std::move(playOnMoves)) {}
    Fibers::Routine Run(std::shared_ptr<Offers::IOffer> offer, std::string location, std::int32_t playOnMoves,
                        std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override;

private:
    std::shared_ptr<Offers::IOfferControllerFactory> controllerFactory_;
    std::shared_ptr<OfferPlayOnMoves> playOnMoves_;
};

class IOfferShopFlowRunner {
public:
    virtual ~IOfferShopFlowRunner() = default;
    virtual Fibers::Routine Run(std::shared_ptr<Offers::IOffer> offer) = 0;
};

class OfferShopFlowRunner final : public IOfferShopFlowRunner {
public:
    explicit OfferShopFlowRunner(std::shared_ptr<Offers::IOfferControllerFactory> controllerFactory)
        : controllerFactory_(std::move(controllerFactory)) {}
    Fibers::Routine Run(std::shared_ptr<Offers::IOffer> offer) override;

private:
    std::shared_ptr<Offers::IOfferControllerFactory> controllerFactory_;
};

class IOfferShopController {
public:
    virtual ~IOfferShopController() = default;
    virtual std::vector<std::shared_ptr<Offers::IOffer>> GetShopOffers() = 0;
    virtual std::shared_ptr<Offers::IOffer> GetOfferById(const std::string& featureInstanceId) = 0;
    virtual std::shared_ptr<IOfferShopFlowRunner> FlowRunner() = 0;
};

// The shop lists exactly the offers that may show on the home screen.
class OfferShopController final : public IOfferShopController {
public:
    OfferShopController(std::shared_ptr<Offers::IAvailableOffers> availableOffers,
                        std::shared_ptr<IOfferShopFlowRunner> flowRunner)
        : availableOffers_(std::move(availableOffers)), flowRunner_(std::move(flowRunner)) {}
    std::vector<std::shared_ptr<Offers::IOffer>> GetShopOffers() override;
    std::shared_ptr<Offers::IOffer> GetOfferById(const std::string& featureInstanceId) override;
    std::shared_ptr<IOfferShopFlowRunner> FlowRunner() override { return flowRunner_; }

private:
    std::shared_ptr<Offers::IAvailableOffers> availableOffers_;
    std::shared_ptr<IOfferShopFlowRunner> flowRunner_;
};

// The card backgrounds of a feature's sub-offers, popup's first, then the shop's; repeats kept.
class CanvasOfferCustomSettingsTextureUrls final : public Offers::IOfferTextureUrls {
public:
    explicit CanvasOfferCustomSettingsTextureUrls(
        std::shared_ptr<FeatureManager::IFeatureManager> featureManager)
        : featureManager_(std::move(featureManager)) {}
    std::vector<std::string> GetUrlsToCache(const FeatureManager::FeatureData& featureData) override;

private:
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager_;
};

// What follows a purchase made from the out-of-lives card; the game answers it.
class IOutOfLivesPostPurchaseAction {
public:
    virtual ~IOutOfLivesPostPurchaseAction() = default;
    virtual bool OfferHasLivesReward(Offers::IOffer& offer) = 0;
    virtual void Execute(bool hasLivesReward) = 0;
};

// The card the game draws in a level; the instantiator hands it its offer.
class IOfferInGameCard : public ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    IOfferInGameCard() = default;
    IOfferInGameCard(const IOfferInGameCard& other) : ComponentLifecycleBroadcaster(other) {}
    virtual void SetData(OfferInGameLocation location, std::shared_ptr<Offers::IOffer> offer,
                         std::shared_ptr<IFreeOfferPurchaseLabelDatabaseLoader> loader) = 0;
};

// One reward is a small card, two to four a medium one, five or more a large one.
OfferInGameCardSize CardSizeForRewardCount(std::size_t rewardCount);

// Sits in the out-of-lives and out-of-moves views: makes the card of the location's offer under
// its pivot, or nothing when the location has no offer with rewards.
class OfferInGameCardInstantiator final : public ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    static constexpr const char* NoActiveSubOfferError =
        "[Offers] OfferInGameCardInstantiator: activated offer has no active sub-offer. Location: ";

    OfferInGameCardInstantiator() = default;
    OfferInGameCardInstantiator(const OfferInGameCardInstantiator& other)
        : ComponentLifecycleBroadcaster(other), pivot(other.pivot), location(other.location),
          offerInGameCard(other.offerInGameCard) {}

    void InjectDependencies(std::shared_ptr<IOfferInGameController> controller,
                            std::shared_ptr<IAssetModel> viewAssets,
                            std::shared_ptr<Offers::IOffersLogger> logger);
    bool AreDependenciesInjected() const { return areDependenciesInjected_; }

    // Template settings.
    Engine::Ref<Engine::GameObject> pivot;
    OfferInGameLocation location = OfferInGameLocation::Undefined;
    // A card the template placed under the pivot; cleared with the pivot when a card is made.
    Engine::Ref<Engine::GameObject> offerInGameCard;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Fibers::Routine Initialize();
    void ClearPivot(bool immediately);

    std::shared_ptr<IOfferInGameController> controller_;
    std::shared_ptr<IAssetModel> viewAssets_;
    std::shared_ptr<Offers::IOffersLogger> logger_;
    bool areDependenciesInjected_ = false;
    Fibers::Fiber initialization_{Fibers::FiberBucket::Update};
};

class OfferInGameCardInstantiatorLifecycleHandler final
    : public ComponentLifecycle::ComponentLifecycleHandler<OfferInGameCardInstantiator> {
public:
    OfferInGameCardInstantiatorLifecycleHandler(std::shared_ptr<IOfferInGameController> controller,
                                                std::shared_ptr<IAssetModel> viewAssets,
                                                std::shared_ptr<Offers::IOffersLogger> logger)
        : ComponentLifecycleHandler(InitializationTiming::Creation), controller_(std::move(controller)),
          viewAssets_(std::move(viewAssets)), logger_(std::move(logger)) {}
    void InitializeComponent(OfferInGameCardInstantiator* component) override {
        component->InjectDependencies(controller_, viewAssets_, logger_);
    }

private:
    std::shared_ptr<IOfferInGameController> controller_;
    std::shared_ptr<IAssetModel> viewAssets_;
    std::shared_ptr<Offers::IOffersLogger> logger_;
};

} // namespace KorvaneModules::OffersForCanvas
