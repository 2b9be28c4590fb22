/*
 * Sets out a popup that sells the removal of ads, and the objects that decide when it opens. The
 * side-button factory and the placement are the two ways in, and each asks an INoAdsFlowFactory
 * for a flow whose Run is a fiber routine. A flow is given the asset model that creates the popup,
 * the gatherer that fills NoAdsOfferViewData for it, and the presenter. The interstitial handler
 * and the placement have no direct link: what they have in common is the user settings each
 * receives. The composer takes all outside services in its constructor and holds the handler and
 * the side-button factory.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/placements/Placements.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "economy/ads/NoAdsRecords.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::CanvasViewPresentation {
// The types declared from here on are used in this header only behind shared_ptr or weak_ptr, so a
// forward declaration is enough and includers are spared their headers. A source file that calls
// into one of them has to include its full definition.
class IViewPresenter;
}
namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
template <class T> class IConfigGetter;
} // namespace KorvaneModules::Configuration
namespace KorvaneModules::Items {
class IItems;
}
namespace KorvaneModules::SharedViewControllers {
class IInternetHelper;
}
namespace KorvaneModules::InAppPurchase {
class IProducts;
}
namespace KorvaneModules::InventoryItems {
class IInventoryItems;
}
namespace KorvaneModules::RewardGiver {
class IRewardFlowFactory;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}
namespace KorvaneModules::PuzzleGames::GameCore {
class IFullScreenManager;
}
namespace KorvaneModules::Ads {
class IInterstitialEvents;
class IPayingUserProvider;
} // namespace KorvaneModules::Ads
namespace Korvane {
class IUserSettings;
}
namespace Client::ShopClient {
class IShopRewardFlow;
}

// The no-ads offer: a small popup selling the removal of ads, shown once after the first
// interstitial and from a home-screen side button.
namespace Client::Ads::NoAds {

// The gatherer and the side-button factory depend on this narrow interface instead of the generic
// config getter, so either can be given another source of the offer's settings. Since null is a
// valid answer, a caller has to test the result before reading it.
class INoAdsConfigGetter {
public:
    virtual ~INoAdsConfigGetter() = default;
    // Null when the module is missing.
    virtual std::shared_ptr<NoAdsConfig> Get() = 0;
};

class NoAdsConfigGetter final : public INoAdsConfigGetter {
public:
    explicit NoAdsConfigGetter(
        std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<NoAdsConfig>> getter)
        : getter_(std::move(getter)) {}
    std::shared_ptr<NoAdsConfig> Get() override;

private:
    std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<NoAdsConfig>> getter_;
};

// Carries one set of values from the gatherer to the view's Refresh. Price is display text, not a
// number to calculate with. A default-made value has an empty Price and a null NoAdsPurchase.
struct NoAdsOfferViewData {
    std::string Price;
    std::shared_ptr<KorvaneModules::Purchasing::Purchase> NoAdsPurchase;
};

// The configured purchase and its price: the store's text for a store product, none when the store
// does not know it, "$9.99" for any other purchase.
class NoAdsOfferViewDataGatherer {
public:
    // A fixed text with its currency sign included, so it changes neither with the player's locale
    // nor with the purchase.
    static constexpr const char* DefaultPrice = "$9.99";

    NoAdsOfferViewDataGatherer(std::shared_ptr<INoAdsConfigGetter> config,
                               std::shared_ptr<KorvaneModules::InAppPurchase::IProducts> products)
        : config_(std::move(config)), products_(std::move(products)) {}
    // Returns a fresh value by copy: a Price already handed out does not follow later changes, so
    // a new price reaches a view only through another Get and Refresh.
    NoAdsOfferViewData Get();

private:
    std::shared_ptr<INoAdsConfigGetter> config_;
    std::shared_ptr<KorvaneModules::InAppPurchase::IProducts> products_;
};

// IView is a virtual base so that an implementation which also reaches it virtually through
// another parent holds one IView instead of two. Code that works through this interface sees two
// signals and Refresh, and needs to know nothing of the buttons behind them.
class INoAdsOfferView : public virtual KorvaneModules::ViewFramework::IView {
public:
    virtual Engine::Signal<>& Closed() = 0;
    virtual Engine::Signal<>& BuyRequested() = 0;
    virtual void Refresh(const NoAdsOfferViewData& viewData) = 0;
};

class NoAdsOfferView final : public KorvaneModules::CanvasViewPresentation::CanvasView,
                             public INoAdsOfferView {
public:
    // Has to be asked for, because declaring the copy constructor below stops the language from
    // supplying a default one.
    NoAdsOfferView() = default;
    // Copies the bases and the three widget references only. The signals and click subscriptions
    // are left out on purpose and start empty, so listeners of the original do not hear the copy,
    // and the copy has no click subscriptions until its own are set. A new field must be added to
    // this list by hand, or copies will silently hold its default value.
    NoAdsOfferView(const NoAdsOfferView& other)
        : CanvasView(other), INoAdsOfferView(other), closeButton(other.closeButton),
          buyButton(other.buyButton), buyPrice(other.buyPrice) {}

    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::UI::Button> buyButton;
    Engine::Ref<Engine::UI::Text> buyPrice;

    Engine::Signal<>& Closed() override { return closed_; }
    Engine::Signal<>& BuyRequested() override { return buyRequested_; }
    void Refresh(const NoAdsOfferViewData& viewData) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Members are destroyed in reverse order, so the click subscriptions on the next line go
    // before these signals. Keep the signals first.
    Engine::Signal<> closed_, buyRequested_;
    Engine::Subscription closeClick_, buyClick_;
};

class NoAdsFeatureSideButton final : public KorvaneModules::FeatureSideButtons::FeatureSideButtonInstance {
public:
    NoAdsFeatureSideButton() = default;
    // As with the offer view, only the base and the button reference are copied. The press signal
    // and the click subscription start empty, so the copy needs its own Initialize.
    NoAdsFeatureSideButton(const NoAdsFeatureSideButton& other)
        : FeatureSideButtonInstance(other), button(other.button) {}

    Engine::Ref<Engine::UI::Button> button;

    Engine::Signal<>& ButtonPressed() { return buttonPressed_; }
    void Initialize();
    // Drops only the click subscription; listeners on buttonPressed_ stay subscribed. It can be
    // called ahead of destruction, and OnDestroy then goes through it again.
    void Teardown() { click_.Reset(); }

protected:
    void OnDestroy() override { Teardown(); }

private:
    Engine::Signal<> buttonPressed_;
    Engine::Subscription click_;
};

// The templates "NoAdsOfferView" and "FeatureButton_NoAds", built into the app.
class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    virtual std::shared_ptr<INoAdsOfferView> CreateNoAdsOfferView() = 0;
    // A routine cannot return a value to the code that waits for it, so the view is delivered
    // through the shared result holder. Shared ownership keeps the holder valid for whichever side
    // lets go last. Read it only after the routine has finished.
    virtual Fibers::Routine CreateNoAdsOfferViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<INoAdsOfferView>>> result) = 0;
    // Unlike the view, the button comes as a raw pointer, so holding it does not keep it alive.
    // Code that stores the pointer must forget it when the button is destroyed.
    virtual NoAdsFeatureSideButton* CreateFeatureButton_NoAds() = 0;
    virtual Fibers::Routine CreateFeatureButton_NoAdsAsync(
        std::shared_ptr<Fibers::EnumeratorResult<NoAdsFeatureSideButton*>> result) = 0;
};

class AssetModel final : public IAssetModel {
public:
    static constexpr const char* OfferViewPath = "NoAdsOfferView";
    static constexpr const char* SideButtonPath = "FeatureButton_NoAds";

    AssetModel();
    std::shared_ptr<INoAdsOfferView> CreateNoAdsOfferView() override;
    Fibers::Routine CreateNoAdsOfferViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<INoAdsOfferView>>> result) override;
    NoAdsFeatureSideButton* CreateFeatureButton_NoAds() override;
    Fibers::Routine CreateFeatureButton_NoAdsAsync(
        std::shared_ptr<Fibers::EnumeratorResult<NoAdsFeatureSideButton*>> result) override;
};

void RegisterNoAdsTemplates();

class INoAdsFlow {
public:
    virtual ~INoAdsFlow() = default;
    virtual Fibers::Routine Run() = 0;
};

// One showing of the popup: a buy runs the purchase and, when it succeeds, presents what was bought
// and closes; a failed or cancelled purchase leaves the popup open.
class NoAdsFlow final : public INoAdsFlow {
public:
    // The internet helper may be left out and is then null, so code using internet_ has to allow
    // for that.
    NoAdsFlow(std::shared_ptr<IAssetModel> assetModel, std::shared_ptr<NoAdsOfferViewDataGatherer> gatherer,
              std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
              std::shared_ptr<KorvaneModules::Items::IItems> items,
              std::shared_ptr<Client::ShopClient::IShopRewardFlow> shopRewardFlow,
              std::shared_ptr<KorvaneModules::SharedViewControllers::IInternetHelper> internet = nullptr);
    ~NoAdsFlow() override;
    Fibers::Routine Run() override;

private:
    // A signal callback returns at once and cannot wait, while a purchase takes many frames. The
    // waiting part is therefore the separate routine Buy, with buyFiber_ set apart from the fiber
    // that drives Run.
    void OnBuyRequested();
    Fibers::Routine Buy();

    std::shared_ptr<IAssetModel> assetModel_;
    std::shared_ptr<NoAdsOfferViewDataGatherer> gatherer_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<KorvaneModules::Items::IItems> items_;
    std::shared_ptr<Client::ShopClient::IShopRewardFlow> shopRewardFlow_;
    std::shared_ptr<KorvaneModules::SharedViewControllers::IInternetHelper> internet_;
    Fibers::Fiber buyFiber_{Fibers::FiberBucket::Update};
    std::shared_ptr<INoAdsOfferView> view_;
    bool close_ = false;
    // Declared after view_, so both subscriptions are destroyed before the flow lets go of the
    // view.
    Engine::Subscription closed_, buyRequested_;
};

class INoAdsFlowFactory {
public:
    virtual ~INoAdsFlowFactory() = default;
    virtual std::shared_ptr<INoAdsFlow> CreateFlow() = 0;
};

// Holds the dependencies of a flow so that the side button and the placement can each start one
// without knowing them. What it keeps are shared pointers, so these services live at least as long
// as the factory.
class NoAdsFlowFactory final : public INoAdsFlowFactory {
public:
    NoAdsFlowFactory(
        std::shared_ptr<IAssetModel> assetModel, std::shared_ptr<NoAdsOfferViewDataGatherer> gatherer,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<KorvaneModules::Items::IItems> items,
        std::shared_ptr<Client::ShopClient::IShopRewardFlow> shopRewardFlow,
        std::shared_ptr<KorvaneModules::SharedViewControllers::IInternetHelper> internet = nullptr)
        : assetModel_(std::move(assetModel)), gatherer_(std::move(gatherer)),
          viewPresenter_(std::move(viewPresenter)), items_(std::move(items)),
          shopRewardFlow_(std::move(shopRewardFlow)), internet_(std::move(internet)) {}
    std::shared_ptr<INoAdsFlow> CreateFlow() override;

private:
    std::shared_ptr<IAssetModel> assetModel_;
    std::shared_ptr<NoAdsOfferViewDataGatherer> gatherer_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<KorvaneModules::Items::IItems> items_;
    std::shared_ptr<Client::ShopClient::IShopRewardFlow> shopRewardFlow_;
    std::shared_ptr<KorvaneModules::SharedViewControllers::IInternetHelper> internet_;
};

// "NoAds": shown to players who do not pay while the offer is enabled and from its level on; gone
// at once when the permanent removal arrives, from whatever source.
class NoAdsFeatureSideButtonFactory final
    : public KorvaneModules::FeatureSideButtons::IFeatureSideButtonFactory,
      public std::enable_shared_from_this<NoAdsFeatureSideButtonFactory> {
public:
    static constexpr const char* ID = "NoAds";

    // The registry and the refresher arrive as shared pointers but are stored as weak ones, so
    // something else must keep them alive.
    NoAdsFeatureSideButtonFactory(
        std::shared_ptr<IAssetModel> assetModel,
        std::shared_ptr<KorvaneModules::Ads::IPayingUserProvider> payingUser,
        std::shared_ptr<INoAdsConfigGetter> config,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression,
        std::shared_ptr<INoAdsFlowFactory> flowFactory,
        std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRegistry> registry,
        std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher> refresher);
    // The destructor body runs before any member is destroyed, so the fiber is stopped while flow_
    // and the other members its routine may use still exist. Destroying the factory therefore cuts
    // short a popup that is still running.
    ~NoAdsFeatureSideButtonFactory() override { fiber_.Terminate(); }

    // Listens to the inventory; separate from construction, which cannot hand out a weak self.
    void ListenToInventory(std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems> inventory);

    std::string Id() override { return ID; }
    bool CanBeShown() override;
    KorvaneModules::FeatureSideButtons::FeatureSideButtonInstance* CreateInstance() override;
    void DestroyInstance(KorvaneModules::FeatureSideButtons::FeatureSideButtonInstance* instance) override;
    // Asks the fiber and not flow_, since a non-null flow_ says nothing about whether its routine
    // has ended.
    bool IsFlowRunning() const { return !fiber_.IsTerminated(); }

private:
    void OnPressed();
    void OnRemovalGained();

    std::shared_ptr<IAssetModel> assetModel_;
    std::shared_ptr<KorvaneModules::Ads::IPayingUserProvider> payingUser_;
    std::shared_ptr<INoAdsConfigGetter> config_;
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression_;
    std::shared_ptr<INoAdsFlowFactory> flowFactory_;
    // The registry and the containers hold this factory: weak links back.
    std::weak_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRegistry> registry_;
    // Lock both weak links and test the result at each use, as either target may already be gone.
    std::weak_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher> refresher_;
    // Run is a member routine and does not own its object, so the flow has to be held here while
    // the fiber runs it. Being declared before fiber_, it is also destroyed after it.
    std::shared_ptr<INoAdsFlow> flow_;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
    // Pairs each button with the subscription to its press, so one button's listener can be
    // dropped without touching the others. The pointers do not own the buttons, so an entry must
    // not outlive its button.
    std::vector<std::pair<NoAdsFeatureSideButton*, Engine::Subscription>> pressed_;
    // Empty until ListenToInventory is called; a factory that is only constructed does not react
    // to the inventory.
    Engine::Subscription inventoryChanged_;
};

// Marks "noAdsFirstInt" at the first completed interstitial.
class NoAdsAfterFirstInterstitialHandler {
public:
    NoAdsAfterFirstInterstitialHandler(
        std::shared_ptr<KorvaneModules::Ads::IInterstitialEvents> interstitials,
        std::shared_ptr<Korvane::IUserSettings> userSettings);

private:
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    // Owned by the handler, so listening lasts only as long as the handler itself does.
    Engine::Subscription completed_;
};

// "NoAdsPlacement": the popup, once per player, after the first completed interstitial.
class NoAdsPlacementRunnable final : public KorvaneModules::Placements::IPlacementRunnableNoBreak {
public:
    static constexpr const char* PlacementId = "NoAdsPlacement";

    NoAdsPlacementRunnable(std::shared_ptr<INoAdsFlowFactory> flowFactory,
                           std::shared_ptr<KorvaneModules::Ads::IPayingUserProvider> payingUser,
                           std::shared_ptr<Korvane::IUserSettings> userSettings)
        : flowFactory_(std::move(flowFactory)), payingUser_(std::move(payingUser)),
          userSettings_(std::move(userSettings)) {}

    std::string ID() const override { return PlacementId; }
    // Kept apart from Run so that the placement can be asked whether it has something to show
    // without starting the popup.
    bool WillRun() override;
    Fibers::Routine Run() override;

private:
    std::shared_ptr<INoAdsFlowFactory> flowFactory_;
    std::shared_ptr<KorvaneModules::Ads::IPayingUserProvider> payingUser_;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
};

class NoAdsSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // All the wiring happens in the constructor, as the class offers no other method to call. The
    // internet helper is optional here just as it is for the flow.
    NoAdsSystemComposer(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory,
        std::shared_ptr<KorvaneModules::Items::IItems> items,
        std::shared_ptr<KorvaneModules::InAppPurchase::IProducts> products,
        std::shared_ptr<KorvaneModules::Ads::IPayingUserProvider> payingUserProvider,
        std::shared_ptr<KorvaneModules::InventoryItems::IInventoryItems> inventoryItems,
        std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> rewardFlowFactory,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
        std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::IFullScreenManager> fullScreenManager,
        std::shared_ptr<KorvaneModules::Ads::IInterstitialEvents> interstitialEvents,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRegistry> sideButtonsRegistry,
        std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher>
            sideButtonsRefresher,
        std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableRegistry> placementRunnableRegistry,
        std::shared_ptr<KorvaneModules::SharedViewControllers::IInternetHelper> internetHelper = nullptr);

private:
    // Stored because the handler's subscription ends with it: left as a local of the constructor,
    // it could miss the first interstitial.
    std::shared_ptr<NoAdsAfterFirstInterstitialHandler> firstInterstitial_;
    // Kept here, not only by the side-button registry: the removal's arrival unregisters the
    // factory from inside the purchase its own flow runs, and that flow goes on to show what was
    // bought and close the popup.
    std::shared_ptr<NoAdsFeatureSideButtonFactory> sideButton_;
};

void RegisterNoAdsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::Ads::NoAds
