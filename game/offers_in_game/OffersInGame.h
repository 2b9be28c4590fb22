#pragma once

// The offer cards of the out-of-lives and out-of-moves screens: the card the game draws, the
// action after a purchase from the out-of-lives card, and their composition. The offers package
// picks the offer and runs its popup; the card sits with the game because the lives view, the
// continue notice and the session starter do.

#include "base/reflection/Forward.h"
#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Fiber.h"
#include "liveops/offers/canvas/OffersInGameAndShop.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <memory>
#include <string>

namespace KorvaneModules::InAppPurchase {
class IProducts;
}
namespace KorvaneModules::InventoryItems {
class IInventoryItems;
}
namespace KorvaneModules::Items {
class IItems;
}
namespace KorvaneModules::Offers {
class IPriceFormatter;
class IRewardInformationProvider;
class ITextureFromUrlLoader;
class IOffersLogger;
} // namespace KorvaneModules::Offers
namespace Client::LevelEndFlow {
class IContinueEventsNotifier;
class OutOfMovesView;
} // namespace Client::LevelEndFlow
namespace Client::LevelSessionClient {
class ILevelSessionStarter;
}

namespace Client::OffersInGame {

struct OfferInGameCardServices {
    std::shared_ptr<KorvaneModules::OffersForCanvas::IOfferInGameFlowRunner> flowRunner;
    std::shared_ptr<Client::LevelEndFlow::IContinueEventsNotifier> continueEventsNotifier;
    std::shared_ptr<KorvaneModules::OffersForCanvas::IOutOfLivesPostPurchaseAction>
        outOfLivesPostPurchaseAction;
    std::shared_ptr<KorvaneModules::Offers::IPriceFormatter> priceFormatter;
    std::shared_ptr<KorvaneModules::Offers::ITextureFromUrlLoader> textureFromUrlLoader;
    std::shared_ptr<KorvaneModules::Offers::IRewardInformationProvider> rewardInformationProvider;
    std::shared_ptr<KorvaneModules::OffersForCanvas::IRewardSpriteProvider> rewardSpriteProvider;
    std::shared_ptr<KorvaneModules::OffersForCanvas::IAssetModel> viewAssets;
    std::shared_ptr<KorvaneModules::OffersForCanvas::IInventoryItemDataProviderForOffers>
        inventoryItemDataProvider;
};

// A compact offer in a level: title, rewards, price, time left and a Get button.
class OfferInGameCard final : public KorvaneModules::OffersForCanvas::IOfferInGameCard {
public:
    OfferInGameCard() = default;
    OfferInGameCard(const OfferInGameCard& other);

    void InjectDependencies(OfferInGameCardServices services);
    void SetData(KorvaneModules::OffersForCanvas::OfferInGameLocation inGameLocation,
                 std::shared_ptr<KorvaneModules::Offers::IOffer> offer,
                 std::shared_ptr<KorvaneModules::OffersForCanvas::IFreeOfferPurchaseLabelDatabaseLoader>
                     loader) override;

    bool AreDependenciesInjected() const { return areDependenciesInjected_; }
    bool IsDataSet() const { return isDataSet_; }
    bool IsRunningFlow() const { return isRunningFlow_; }
    // The Get button's click.
    void OnGetButtonClicked();
    // The shorthand amount a reward cell shows.
    std::string RewardAmountText(const KorvaneModules::Offers::OfferReward& reward);

    // Template settings.
    Engine::Ref<Engine::UI::Button> getButton;
    bool showInfoContainer = false;
    Engine::Ref<Engine::GameObject> infoContainer;
    Engine::Ref<Engine::UI::Text> titleLabel;
    Engine::Ref<Engine::UI::Text> timerLabel;
    Engine::Ref<Engine::UI::Text> priceLabel;
    Engine::Ref<Engine::UI::Image> offerImage;
    Engine::Ref<Engine::GameObject> defaultOfferImage;
    Engine::Ref<Engine::GameObject> rewardItemParent;
    // Out of moves, the first cell: the moves the pack plays on with, read off the view it is on.
    Engine::Ref<Engine::UI::Text> movesLabel;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Fibers::Routine Initialize();
    Fibers::Routine Purchase();
    void Fill();
    void UpdateTimer();
    std::string PriceText(const KorvaneModules::Offers::ISubOffer& subOffer);
    void ApplyImage(const KorvaneModules::Offers::ISubOffer& subOffer);
    void AddRewards(const KorvaneModules::Offers::ISubOffer& subOffer);
    void AddMovesCell(Engine::GameObject& parent);
    void UpdateMoves();
    Client::LevelEndFlow::OutOfMovesView* OutOfMovesViewAbove();

    OfferInGameCardServices services_;
    KorvaneModules::OffersForCanvas::OfferInGameLocation location_ =
        KorvaneModules::OffersForCanvas::OfferInGameLocation::Undefined;
    std::shared_ptr<KorvaneModules::Offers::IOffer> offer_;
    std::shared_ptr<KorvaneModules::OffersForCanvas::IFreeOfferPurchaseLabelDatabaseLoader>
        freeOfferLabelLoader_;
    bool areDependenciesInjected_ = false;
    bool isDataSet_ = false;
    bool isRunningFlow_ = false;
    Engine::Subscription getClick_;
    Fibers::Fiber initialization_{Fibers::FiberBucket::Update};
    Fibers::Fiber flow_{Fibers::FiberBucket::Update};
};

class OfferInGameCardLifecycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<OfferInGameCard> {
public:
    explicit OfferInGameCardLifecycleHandler(OfferInGameCardServices services)
        : ComponentLifecycleHandler(InitializationTiming::Creation), services_(std::move(services)) {}
    void InitializeComponent(OfferInGameCard* component) override {
        component->InjectDependencies(services_);
    }

private:
    OfferInGameCardServices services_;
};

// After a purchase from the out-of-lives card: lives filled up unless the offer brought some, then
// the level starts, unless the screen was shown by a session that is already running.
class OutOfLivesPostPurchaseAction final
    : public KorvaneModules::OffersForCanvas::IOutOfLivesPostPurchaseAction {
public:
    static constexpr const char* LifeItemId = "Life";

    OutOfLivesPostPurchaseAction(
        std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems> inventoryItems,
        std::shared_ptr<KorvaneModules::Items::IItems> items,
        std::shared_ptr<Client::LevelSessionClient::ILevelSessionStarter> levelSessionStarter)
        : inventoryItems_(std::move(inventoryItems)), items_(std::move(items)),
          levelSessionStarter_(std::move(levelSessionStarter)) {}
    bool OfferHasLivesReward(KorvaneModules::Offers::IOffer& offer) override;
    void Execute(bool hasLivesReward) override;

private:
    std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems> inventoryItems_;
    std::shared_ptr<KorvaneModules::Items::IItems> items_;
    std::shared_ptr<Client::LevelSessionClient::ILevelSessionStarter> levelSessionStarter_;
};

// Composes the in-game cards; publishes nothing.
class OffersInGameClientSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    OffersInGameClientSystemComposer(
        std::shared_ptr<Client::LevelEndFlow::IContinueEventsNotifier> continueEventsNotifier,
        std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems> inventoryItems,
        std::shared_ptr<KorvaneModules::Items::IItems> items,
        std::shared_ptr<Client::LevelSessionClient::ILevelSessionStarter> levelSessionStarter,
        std::shared_ptr<KorvaneModules::OffersForCanvas::IOfferInGameController> offerInGameController,
        std::shared_ptr<KorvaneModules::OffersForCanvas::IOfferInGameFlowRunner> offerInGameFlowRunner,
        std::shared_ptr<KorvaneModules::OffersForCanvas::IAssetModel> offersViewAssets,
        std::shared_ptr<KorvaneModules::InAppPurchase::IProducts> products,
        std::shared_ptr<KorvaneModules::Offers::ITextureFromUrlLoader> textureFromUrlLoader,
        std::shared_ptr<KorvaneModules::Offers::IRewardInformationProvider> rewardInformationProvider,
        std::shared_ptr<KorvaneModules::OffersForCanvas::IRewardSpriteProvider> rewardSpriteProvider,
        std::shared_ptr<KorvaneModules::OffersForCanvas::IInventoryItemDataProviderForOffers>
            inventoryItemDataProvider,
        std::shared_ptr<KorvaneModules::Offers::IOffersLogger> offersLogger);

private:
    std::shared_ptr<OfferInGameCardLifecycleHandler> cardHandler_;
    std::shared_ptr<KorvaneModules::OffersForCanvas::OfferInGameCardInstantiatorLifecycleHandler>
        instantiatorHandler_;
};

// The card templates of "Default/Offers/InGame/" in placeholder art, unless registered.
void RegisterOfferInGameCardTemplates();

void RegisterOffersInGameTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::OffersInGame
