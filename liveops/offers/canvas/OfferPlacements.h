/*
 * Declares the placement runnables for offers and the pieces that show owed rewards.
 * OffersPopupPlacementRunnable hands a request with a location to the popup controller.
 * PendingRewardsPlacementRunnable rests on a chain in which each part owns the next through a
 * shared pointer: the flow takes the items, the view controller waits for the claim, and the
 * factory makes the view. The factory returns an interface, so the controller works the same way
 * with a real view and with one that could not be built.
 */
#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/placements/Placements.h"
#include "liveops/offers/OfferListRecords.h"
#include "liveops/offers/OfferPopupController.h"
#include "liveops/offers/canvas/OfferViews.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::Offers {
class IPendingRewardsConsumer;
class IPendingRewardsGetter;
class IPendingRewardsQuerier;
} // namespace KorvaneModules::Offers

// The offers at the game's placements: the best offer, an offer in its last chance, and the free
// tiers still owed when their offer ended, handed out and then shown in a small rewards view.
namespace KorvaneModules::OffersForCanvas {

// Texts that go into OfferDTO::Location. They are matched by exact comparison against the
// locations of an offer's template, so a changed spelling here would no longer match offers
// configured with the old one.
struct OffersLocationConstants {
    static constexpr const char* HOME_SCREEN_LOCATION = "HomeScreen";
    static constexpr const char* SHOP_LOCATION = "Shop";
    static constexpr const char* OUT_OF_MOVES_LOCATION = "OutOfMoves";
    static constexpr const char* OUT_OF_LIVES_LOCATION = "OutOfLives";
};

// Lets one runnable class serve several places: the location is asked for at each run and not
// fixed at construction.
class IOfferPlacementLocationProvider {
public:
    virtual ~IOfferPlacementLocationProvider() = default;
    virtual std::string Value() = 0;
};

class HomeScreenOfferPlacementLocationProvider final : public IOfferPlacementLocationProvider {
public:
    std::string Value() override { return OffersLocationConstants::HOME_SCREEN_LOCATION; }
};

// "Offers" and "OffersLastChance": always willing; whether a popup shows is the selector's answer.
class OffersPopupPlacementRunnable final : public Placements::IPlacementRunnableNoBreak {
public:
    // The two ids share one class and differ just in the id passed to the constructor.
    static constexpr const char* OffersId = "Offers";
    static constexpr const char* LastChanceId = "OffersLastChance";

    OffersPopupPlacementRunnable(std::string id,
                                 std::shared_ptr<Offers::IOfferPopupController> popupController,
                                 std::shared_ptr<IOfferPlacementLocationProvider> locationProvider)
        : id_(std::move(id)), popupController_(std::move(popupController)),
          locationProvider_(std::move(locationProvider)) {}
    std::string ID() const override { return id_; }
    bool WillRun() override { return true; }
    Fibers::Routine Run() override;

private:
    std::string id_;
    std::shared_ptr<Offers::IOfferPopupController> popupController_;
    std::shared_ptr<IOfferPlacementLocationProvider> locationProvider_;
};

// The component on the view's template. It knows nothing of rewards or flows: it offers a title, a
// container for the cells and a claim signal.
class PendingRewardsView final : public CanvasViewPresentation::CanvasView {
public:
    PendingRewardsView() = default;
    // Copies the references to the parts but neither the signal nor the subscription, so a copy
    // made from the template starts unconnected and needs its own Initialize.
    PendingRewardsView(const PendingRewardsView& other)
        : CanvasView(other), claimButton(other.claimButton), titleLabel(other.titleLabel),
          rewardsContainer(other.rewardsContainer) {}

    void Initialize();
    void SetTitle(const std::string& title);
    // Cuts the button off from the signal. It is called both by the instance's Close and by
    // OnDestroy, so it must stay harmless when repeated.
    void CloseView() { claimClick_.Reset(); }
    Engine::Transform* RewardsContainer() const;
    // Returned by reference to the view's own signal, so a subscriber must not use it after the
    // view is destroyed.
    Engine::Signal<>& OnClaimButtonClicked() { return claimClicked_; }

    Engine::Ref<Engine::UI::Button> claimButton;
    Engine::Ref<Engine::UI::Text> titleLabel;
    Engine::Ref<Engine::GameObject> rewardsContainer;

protected:
    void OnDestroy() override { CloseView(); }

private:
    Engine::Signal<> claimClicked_;
    // Its callback captures this view, which is why OnDestroy resets it.
    Engine::Subscription claimClick_;
};

// What the controller sees of a view. It subscribes after Show, and once claimed it calls Close
// and then Destroy; Close alone hides the view but leaves its object in place.
class IRewardsViewInstance {
public:
    virtual ~IRewardsViewInstance() = default;
    virtual Engine::Signal<>& OnClaimButtonClicked() = 0;
    virtual void Show() = 0;
    virtual void Close() = 0;
    virtual void Destroy() = 0;
};

// Without viewAssets the factory gives the null view. The others may be left empty: the view is
// then not passed to a presenter, icons are missing, or amounts use the plain "x" form.
struct PendingRewardsViewServices {
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter;
    std::shared_ptr<IAssetModel> viewAssets;
    std::shared_ptr<IRewardSpriteProvider> spriteProvider;
    std::shared_ptr<IInventoryItemDataProviderForOffers> inventoryItemDataProviderForOffers;
    std::shared_ptr<ITimeFormattingUtilityForOffers> timeFormattingUtilityForOffers;
    std::shared_ptr<IPrimaryCurrencyIdProvider> primaryCurrencyIdProvider;
};

class PendingRewardsViewFactory {
public:
    // Both are defined in the source file and declared here so that the view controller there can
    // recognise the null view by its type.
    class RewardsViewInstance;
    class NullRewardsViewInstance;

    explicit PendingRewardsViewFactory(PendingRewardsViewServices services)
        : services_(std::move(services)) {}
    // Every item gets a cell, supported or not: the items were handed out already. Without the
    // view's template: "PendingRewardsView prefab is null" and a view that never shows.
    std::shared_ptr<IRewardsViewInstance> Create(const std::vector<Offers::PendingRewardItemData>& rewards,
                                                 const std::optional<std::string>& title);

private:
    // Relies on Create having checked that services_.viewAssets is set.
    void AddRewardCells(PendingRewardsView& view, const std::vector<Offers::PendingRewardItemData>& rewards);

    PendingRewardsViewServices services_;
};

// Keeps no state between calls; the flag and the subscription for a claim live in the coroutine of
// each ShowView.
class PendingRewardsViewController {
public:
    explicit PendingRewardsViewController(std::shared_ptr<PendingRewardsViewFactory> viewFactory)
        : viewFactory_(std::move(viewFactory)) {}
    // Ends at the claim; a view that could not be built ends at once (nothing is left to give).
    Fibers::Routine ShowView(std::vector<Offers::PendingRewardItemData> rewards,
                             std::optional<std::string> title);

private:
    std::shared_ptr<PendingRewardsViewFactory> viewFactory_;
};

// Hands the owed items out before anything shows, so a view that is cut short loses nothing.
class PendingRewardsFlow {
public:
    PendingRewardsFlow(std::shared_ptr<Offers::IPendingRewardsQuerier> querier,
                       std::shared_ptr<Offers::IPendingRewardsGetter> getter,
                       std::shared_ptr<Offers::IPendingRewardsConsumer> consumer,
                       std::shared_ptr<PendingRewardsViewController> viewController)
        : querier_(std::move(querier)), getter_(std::move(getter)), consumer_(std::move(consumer)),
          viewController_(std::move(viewController)) {}
    // False when there is no querier, which also makes Run end at once. With a querier, the
    // getter, consumer and view controller must be set as well, since Run uses them unchecked.
    bool HasPendingRewards();
    // Gets, consumes and then shows, in that order. The items are given even if the routine is
    // dropped while the view is open.
    Fibers::Routine Run();

private:
    std::shared_ptr<Offers::IPendingRewardsQuerier> querier_;
    std::shared_ptr<Offers::IPendingRewardsGetter> getter_;
    std::shared_ptr<Offers::IPendingRewardsConsumer> consumer_;
    std::shared_ptr<PendingRewardsViewController> viewController_;
};

// Unlike the offers placement it declines when nothing is owed, so no empty rewards view opens.
class PendingRewardsPlacementRunnable final : public Placements::IPlacementRunnableNoBreak {
public:
    static constexpr const char* Id = "OffersPendingRewards";

    explicit PendingRewardsPlacementRunnable(std::shared_ptr<PendingRewardsFlow> flow)
        : flow_(std::move(flow)) {}
    std::string ID() const override { return Id; }
    // Needs a flow: flow_ is used here and in Run without a check.
    bool WillRun() override { return flow_->HasPendingRewards(); }
    Fibers::Routine Run() override;

private:
    std::shared_ptr<PendingRewardsFlow> flow_;
};

// Registers the placeholder pending-rewards view, unless registered.
void RegisterPendingRewardsViewTemplate();

} // namespace KorvaneModules::OffersForCanvas
