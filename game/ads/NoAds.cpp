/*
 * Sells the permanent removal of ads through an offer window, reached from a side button or from a
 * placement that runs once after the first completed interstitial. Both ways create a NoAdsFlow,
 * which shows the view, waits for the close or buy signal and runs the purchase in a second fiber
 * beside the waiting one. Views and buttons come from templates built in code, which AssetModel
 * registers before it instantiates them. Gaining the removal item takes the side button out of its
 * registry, and paying users are offered neither entry point. NoAdsSystemComposer creates the
 * parts and shares the config, settings and flow factory between them.
 */
#include "game/ads/NoAds.h"

#include "base/logging/ILogCategory.h"
#include "base/logging/Log.h"
#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "core/fullscreen/IFullScreenManager.h"
#include "economy/ads/InterstitialPresenter.h"
#include "economy/ads/PayingUser.h"
#include "economy/in_app_purchase/InAppProduct.h"
#include "economy/in_app_purchase/Products.h"
#include "economy/items/inventory/InventoryInterfaces.h"
#include "economy/items/items_service/IItems.h"
#include "economy/purchasing/IAPPurchase.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "economy/shop/game/ShopScreenFlow.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "services/user_settings/IUserSettings.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace Client::Ads::NoAds {

namespace {

using namespace KorvaneModules;
using KorvaneModules::KorvaneLogging::Log;

class NoAdsLogCategory final : public KorvaneLogging::NamedLogCategory {
public:
    NoAdsLogCategory() : NamedLogCategory("Ads") {}
};

// Built on first use and kept for the rest of the program, so the returned reference stays valid.
const NoAdsLogCategory& Category() {
    static const NoAdsLogCategory category;
    return category;
}

// Instantiates a registered template. An unknown path is logged and gives null, so callers must
// check the result.
Engine::GameObject* InstanceOf(const char* path) {
    if (!Engine::ObjectTemplates::Contains(path)) {
        Log::Error(Category(), [path] { return std::string("No template ") + path; });
        return nullptr;
    }
    return Engine::Object::Instantiate(path);
}

// Builds the template of the offer window. The part that matters to the code is the wiring:
// buyButton, buyPrice and closeButton must be set on the view, because Awake and Refresh skip a
// null one and the window would then not react or show a price.
void BuildOfferView(Engine::GameObject& root) {
    using namespace Client::ViewTemplates;
    using Engine::Color;
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<NoAdsOfferView>();
    Backdrop(root, Color(0.05f, 0.05f, 0.1f, 0.7f));
    Engine::GameObject* frame = Child(root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 1000});
    Panel(*frame, Color(0.93f, 0.89f, 0.78f));
    Engine::GameObject* title = Child(*frame, "Title", {0.05f, 0.8f}, {0.95f, 0.95f});
    Label(*title, "Label", "No Ads", 80, Color(0.2f, 0.16f, 0.12f));
    // A crossed-out screen stands for the ads that go away.
    Engine::GameObject* icon = Child(*frame, "Icon", {0.5f, 0.58f}, {0.5f, 0.58f}, {300, 220});
    Panel(*icon, Color(0.35f, 0.75f, 0.4f));
    Label(*Child(*icon, "Ad", {0, 0}, {1, 1}), "Label", "AD", 90, Color(1, 1, 1));
    Panel(*Child(*icon, "Cross", {-0.05f, 0.45f}, {1.05f, 0.55f}), Color(0.8f, 0.2f, 0.2f));
    Engine::GameObject* text = Child(*frame, "Text", {0.08f, 0.3f}, {0.92f, 0.42f});
    Label(*text, "Label", "No more ads between levels, for good.", 44, Color(0.2f, 0.16f, 0.12f));
    // The label starts empty because the price is known only at run time; Refresh fills it in.
    const ButtonParts buy =
        Button(*frame, "BuyButton", {420, 150}, {0, 0}, 0.14f, Color(0.22f, 0.63f, 0.3f), "");
    view->buyButton = buy.button;
    view->buyPrice = buy.label;
    const ButtonParts close =
        Button(*frame, "CloseButton", {120, 120}, {0, 0}, 0.93f, Color(0.8f, 0.33f, 0.2f), "X");
    // Places the button a second time, replacing the position that Button gave it, to bring it to
    // the frame's corner.
    Place(*close.pivot, {1, 1}, {1, 1}, {120, 120}, {-30, -30});
    view->closeButton = close.button;
}

// Builds the template of the side button. The click target and the feature component sit on the
// same root, and `button` links them so that Initialize can listen to the click.
void BuildSideButton(Engine::GameObject& root) {
    using namespace Client::ViewTemplates;
    using Engine::Color;
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
    auto* sideButton = root.AddComponent<NoAdsFeatureSideButton>();
    root.AddComponent<Engine::UI::Image>()->SetColor(Color(0.35f, 0.75f, 0.4f));
    sideButton->button = root.AddComponent<Engine::UI::Button>();
    Label(*Child(root, "Ad", {0, 0.3f}, {1, 1}), "Label", "AD", 64, Color(1, 1, 1));
    Panel(*Child(root, "Cross", {0.1f, 0.6f}, {0.9f, 0.68f}), Color(0.8f, 0.2f, 0.2f));
    Engine::GameObject* caption = Child(root, "Caption", {0, 0}, {1, 0}, {20, 60}, {0, 10});
    Panel(*caption, Color(0.1f, 0.1f, 0.15f, 0.85f));
    Label(*caption, "Label", "No Ads", 36, Color(1, 1, 1));
}

// Accepts the removal token alone or as the last part after a '|'. For a token "T", both "T" and
// "a|T" match, while "aT" does not: its ending is right, but the character before it is no
// separator.
bool IsPermanentRemoval(const std::string& item) {
    static const std::string token = KorvaneModules::Ads::PayingUser::PermanentRemovalToken;
    // The size test comes first, since the subtractions that follow would wrap around for an item
    // shorter than the token.
    return item == token || (item.size() > token.size() &&
                             item.compare(item.size() - token.size(), token.size(), token) == 0 &&
                             item[item.size() - token.size() - 1] == '|');
}

} // namespace

std::shared_ptr<NoAdsConfig> NoAdsConfigGetter::Get() {
    return getter_ ? getter_->Get() : nullptr;
}

// Collects what the window shows and what Buy purchases. An in-app purchase takes its price from
// the store's product; if that product is not found, Price keeps its initial value. Another kind
// of purchase, or none at all, gets DefaultPrice.
NoAdsOfferViewData NoAdsOfferViewDataGatherer::Get() {
    NoAdsOfferViewData data;
    auto config = config_ ? config_->Get() : nullptr;
    if (config) data.NoAdsPurchase = config->NoAdsPurchase;
    // The cast of a null purchase gives null, so a missing config also ends in the else branch.
    if (auto* iap = dynamic_cast<const IAPPurchasing::IAPPurchase*>(data.NoAdsPurchase.get())) {
        auto product = products_ ? products_->GetProductFromIdentifier(iap->FullIAPIdentifier()) : nullptr;
        if (product) data.Price = product->FormattedPrice();
    } else {
        data.Price = DefaultPrice;
    }
    return data;
}

// Turns clicks into the view's own signals. The view decides nothing itself: NoAdsFlow subscribes
// to them and chooses what happens.
void NoAdsOfferView::Awake() {
    if (closeButton) closeClick_ = closeButton->onClick().AddListener([this] { closed_.Raise(); });
    if (buyButton) buyClick_ = buyButton->onClick().AddListener([this] { buyRequested_.Raise(); });
}

// Drops the click listeners, which capture `this`, before the view is gone.
void NoAdsOfferView::OnDestroy() {
    closeClick_.Reset();
    buyClick_.Reset();
}

void NoAdsOfferView::Refresh(const NoAdsOfferViewData& viewData) {
    if (buyPrice) buyPrice->SetText(viewData.Price);
}

// Has to run before a press can be heard; CreateInstance calls it right after making the button.
void NoAdsFeatureSideButton::Initialize() {
    if (button) click_ = button->onClick().AddListener([this] { buttonPressed_.Raise(); });
}

// Registers the templates first, so that the create methods below find their paths.
AssetModel::AssetModel() {
    RegisterNoAdsTemplates();
}

// Returns null if the template is unknown or has no NoAdsOfferView; the flow then ends without
// showing anything.
std::shared_ptr<INoAdsOfferView> AssetModel::CreateNoAdsOfferView() {
    Engine::GameObject* root = InstanceOf(OfferViewPath);
    if (root == nullptr) return nullptr;
    if (auto* view = root->GetComponent<NoAdsOfferView>())
        return CanvasViewPresentation::CanvasView::Shared(view);
    // The object exists already at this point, so it is destroyed here; otherwise it would stay in
    // the scene with no owner.
    Engine::Object::Destroy(root);
    return nullptr;
}

Fibers::Routine AssetModel::CreateNoAdsOfferViewAsync(
    std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<INoAdsOfferView>>> result) {
    // Templates are built in place: the load is done on its first poll.
    result->value = CreateNoAdsOfferView();
    co_return;
}

// The caller gets a raw pointer and has to see to the destruction of its game object, which the
// factory does in DestroyInstance.
NoAdsFeatureSideButton* AssetModel::CreateFeatureButton_NoAds() {
    Engine::GameObject* root = InstanceOf(SideButtonPath);
    if (root == nullptr) return nullptr;
    if (auto* button = root->GetComponent<NoAdsFeatureSideButton>()) return button;
    Engine::Object::Destroy(root);
    return nullptr;
}

// Done on its first poll, like the offer view's version. The value is null when no button could be
// made.
Fibers::Routine AssetModel::CreateFeatureButton_NoAdsAsync(
    std::shared_ptr<Fibers::EnumeratorResult<NoAdsFeatureSideButton*>> result) {
    result->value = CreateFeatureButton_NoAds();
    co_return;
}

// Can be called repeatedly. The Contains checks leave a template that is already registered under
// a path in place instead of registering it again.
void RegisterNoAdsTemplates() {
    Engine::ComponentTypes::Register<NoAdsOfferView>("NoAdsOfferView");
    Engine::ComponentTypes::Register<NoAdsFeatureSideButton>("NoAdsFeatureSideButton");
    if (!Engine::ObjectTemplates::Contains(AssetModel::OfferViewPath))
        Engine::ObjectTemplates::Register(AssetModel::OfferViewPath, &BuildOfferView);
    if (!Engine::ObjectTemplates::Contains(AssetModel::SideButtonPath))
        Engine::ObjectTemplates::Register(AssetModel::SideButtonPath, &BuildSideButton);
}

NoAdsFlow::NoAdsFlow(std::shared_ptr<IAssetModel> assetModel,
                     std::shared_ptr<NoAdsOfferViewDataGatherer> gatherer,
                     std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
                     std::shared_ptr<Items::IItems> items,
                     std::shared_ptr<Client::ShopClient::IShopRewardFlow> shopRewardFlow,
                     std::shared_ptr<SharedViewControllers::IInternetHelper> internet)
    : assetModel_(std::move(assetModel)), gatherer_(std::move(gatherer)),
      viewPresenter_(std::move(viewPresenter)), items_(std::move(items)),
      shopRewardFlow_(std::move(shopRewardFlow)), internet_(std::move(internet)) {}

// Buy works on this object's members, so its fiber must end before they are destroyed.
NoAdsFlow::~NoAdsFlow() {
    buyFiber_.Terminate();
}

// Shows the window once and returns when it is closed or the purchase is complete. The gatherer
// and the view presenter are used unchecked and must be set. Subscriptions and price are in place
// before Show, so the window appears ready to use.
Fibers::Routine NoAdsFlow::Run() {
    view_ = assetModel_ ? assetModel_->CreateNoAdsOfferView() : nullptr;
    if (!view_) co_return;
    // Cleared before subscribing, so that a close left over from an earlier run cannot end this
    // one at once.
    close_ = false;
    closed_ = view_->Closed().Subscribe([this] { close_ = true; });
    buyRequested_ = view_->BuyRequested().Subscribe([this] { OnBuyRequested(); });
    view_->Refresh(gatherer_->Get());
    co_yield viewPresenter_->Show(view_);
    // Waits one poll at a time. The flag is set either by the close button or by Buy at its end,
    // so both lead through the same cleanup.
    while (!close_)
        co_yield nullptr;
    // Closing the window while Buy is still suspended ends that routine too, so it does not go on
    // without its window.
    buyFiber_.Terminate();
    closed_.Reset();
    buyRequested_.Reset();
    viewPresenter_->HideInstantly(view_);
    // Hiding alone would leave the instantiated object behind. The interface does not expose the
    // game object, hence the cast to CanvasView.
    if (auto* canvas = dynamic_cast<CanvasViewPresentation::CanvasView*>(view_.get()))
        Engine::Object::Destroy(canvas->gameObject());
    view_.reset();
}

// Ignores a tap while an earlier purchase is still in progress, so a double tap starts one
// purchase, not two.
void NoAdsFlow::OnBuyRequested() {
    if (buyFiber_.IsTerminated()) buyFiber_.Start(Buy());
}

// Buys the configured purchase and plays its reward flow. On a missing purchase, no internet or an
// unsuccessful purchase it returns with close_ still false, so the window stays open and the
// player can try again.
Fibers::Routine NoAdsFlow::Buy() {
    // Read afresh from the config at the time of the tap, not kept from when the window was
    // filled.
    std::shared_ptr<const Purchasing::Purchase> purchase = gatherer_->Get().NoAdsPurchase;
    if (!purchase || !items_) co_return;
    // The store cannot be reached offline: said as the shop says it, not a spinner and silence.
    if (internet_ && !internet_->HasInternet()) {
        co_yield internet_->ShowNoInternetDialog(ShopClient::ShopOpenGate::NoInternetHeader,
                                                 ShopClient::ShopOpenGate::NoInternetMessage,
                                                 ShopClient::ShopOpenGate::NoInternetButton);
        co_return;
    }
    Items::ItemContext context;
    context.SourceCategory = "NoAds";
    context.AnalyticsTag = "NoAds";
    auto itemPurchase = std::make_shared<const Items::ItemPurchase>(
        purchase, std::vector<GameItems::GameItemAmount>{}, std::move(context));
    // Shared between this routine and the purchase: the inner routine writes the outcome, which is
    // read here once it has finished.
    auto success = std::make_shared<Fibers::EnumeratorResult<bool>>();
    co_yield items_->Purchase(itemPurchase, success);
    if (!success->value) co_return;
    if (shopRewardFlow_) co_yield shopRewardFlow_->Run(purchase, true);
    // Set only after the reward flow has finished, so the window stays until then. Buy leaves the
    // cleanup to Run and does not destroy the view itself.
    close_ = true;
}

// Makes a new flow for each showing, since a flow holds the view, subscriptions and fiber of a
// single run.
std::shared_ptr<INoAdsFlow> NoAdsFlowFactory::CreateFlow() {
    return std::make_shared<NoAdsFlow>(assetModel_, gatherer_, viewPresenter_, items_, shopRewardFlow_,
                                       internet_);
}

// registry_ and refresher_ are locked before use, so this factory does not keep them alive and has
// to cope with their being gone.
NoAdsFeatureSideButtonFactory::NoAdsFeatureSideButtonFactory(
    std::shared_ptr<IAssetModel> assetModel,
    std::shared_ptr<KorvaneModules::Ads::IPayingUserProvider> payingUser,
    std::shared_ptr<INoAdsConfigGetter> config,
    std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> progression,
    std::shared_ptr<INoAdsFlowFactory> flowFactory,
    std::shared_ptr<FeatureSideButtons::IFeatureSideButtonsRegistry> registry,
    std::shared_ptr<FeatureSideButtons::IFeatureSideButtonsRefresher> refresher)
    : assetModel_(std::move(assetModel)), payingUser_(std::move(payingUser)), config_(std::move(config)),
      progression_(std::move(progression)), flowFactory_(std::move(flowFactory)), registry_(registry),
      refresher_(refresher) {}

// Separate from the constructor because weak_from_this() yields an empty pointer until a
// shared_ptr owns the object. Call it only after make_shared has returned.
void NoAdsFeatureSideButtonFactory::ListenToInventory(
    std::shared_ptr<InventoryItems::IInventoryItems> inventory) {
    if (!inventory) return;
    inventoryChanged_ = inventory->SubscribeInventoryChanged(
        [weak = weak_from_this()](const InventoryItems::InventoryChangedData& change) {
            // Reacts to gains only: a change of 0 or less, or of another item, passes by.
            if (change.ChangeAmount <= 0 || !IsPermanentRemoval(change.Item)) return;
            // Locking the weak pointer keeps the factory alive during the call, and turns the
            // event into a no-op once the factory is gone.
            if (auto self = weak.lock()) self->OnRemovalGained();
        });
}

// Shows the button to players who are not paying, with the feature enabled and enough progress.
// The level bound is inclusive: with MinProgression 20, level 19 gives false and level 20 true. A
// missing config or progression means no button, while a missing paying user provider does not
// hide it.
bool NoAdsFeatureSideButtonFactory::CanBeShown() {
    if (payingUser_ && payingUser_->IsPayingUser()) return false;
    auto config = config_ ? config_->Get() : nullptr;
    if (!config || !config->FeatureEnabled) return false;
    return progression_ && progression_->CurrentLevelNumber() >= config->MinProgression;
}

// Creates a button and listens to it. Returns null if the template could not be instantiated.
FeatureSideButtons::FeatureSideButtonInstance* NoAdsFeatureSideButtonFactory::CreateInstance() {
    NoAdsFeatureSideButton* button = assetModel_ ? assetModel_->CreateFeatureButton_NoAds() : nullptr;
    if (button == nullptr) return nullptr;
    button->Initialize();
    // Each subscription is stored with its button, so DestroyInstance can drop the one without
    // disturbing others that are still shown.
    pressed_.emplace_back(button, button->ButtonPressed().Subscribe([this] { OnPressed(); }));
    return button;
}

// Undoes CreateInstance in order: stop listening, tear the button down, destroy its object. An
// instance of another type is left alone.
void NoAdsFeatureSideButtonFactory::DestroyInstance(FeatureSideButtons::FeatureSideButtonInstance* instance) {
    std::erase_if(pressed_, [instance](const auto& entry) { return entry.first == instance; });
    auto* button = dynamic_cast<NoAdsFeatureSideButton*>(instance);
    if (button == nullptr) return;
    button->Teardown();
    Engine::Object::Destroy(button->gameObject());
}

// One offer at a time: a press while the last flow is still running is ignored.
void NoAdsFeatureSideButtonFactory::OnPressed() {
    if (!fiber_.IsTerminated() || !flowFactory_) return;
    // Kept in a member because the running routine uses the flow's state. The guard above ensures
    // that the previous flow has finished before it is replaced.
    flow_ = flowFactory_->CreateFlow();
    fiber_.Start(flow_->Run());
}

// Takes the button away as soon as the removal is owned, without waiting for the next time
// containers are built. Unregistering comes first, so the refresh no longer finds this factory in
// the registry.
void NoAdsFeatureSideButtonFactory::OnRemovalGained() {
    // Holds the object through this method, even if unregistering releases the last other
    // reference to it.
    auto self = shared_from_this();
    if (auto registry = registry_.lock()) registry->Unregister(self);
    if (auto refresher = refresher_.lock()) refresher->RefreshActiveContainers();
}

// Records in the user settings that an interstitial has been completed, which is what lets
// NoAdsPlacementRunnable offer the removal.
NoAdsAfterFirstInterstitialHandler::NoAdsAfterFirstInterstitialHandler(
    std::shared_ptr<KorvaneModules::Ads::IInterstitialEvents> interstitials,
    std::shared_ptr<Korvane::IUserSettings> userSettings)
    : userSettings_(std::move(userSettings)) {
    auto state = userSettings_ ? userSettings_->GetSettings<NoAdsAfterFirstInterstitialState>() : nullptr;
    // Once the flag is saved there is nothing left to wait for, so later sessions do not subscribe
    // at all.
    if (!state || state->InterstitialWasPlayed || !interstitials) return;
    completed_ = interstitials->OnInterstitialCompleted().Subscribe(
        [this](const KorvaneModules::Ads::InterstitialEventData&) {
            completed_.Reset();
            if (auto now = userSettings_->GetSettings<NoAdsAfterFirstInterstitialState>()) {
                now->InterstitialWasPlayed = true;
                userSettings_->SaveLocalSettings();
            }
        });
}

// True between the first completed interstitial and the first showing of the offer. With
// InterstitialWasPlayed true and Shown false it runs, unless the user is paying; once Shown is
// true it stays false. Without settings it does not run.
bool NoAdsPlacementRunnable::WillRun() {
    auto state = userSettings_ ? userSettings_->GetSettings<NoAdsAfterFirstInterstitialState>() : nullptr;
    return state && state->InterstitialWasPlayed && !state->Shown &&
           !(payingUser_ && payingUser_->IsPayingUser());
}

// Checks WillRun again, because the state may have changed since the caller asked. That check also
// establishes that userSettings_ is set before it is used below.
Fibers::Routine NoAdsPlacementRunnable::Run() {
    if (!WillRun() || !flowFactory_) co_return;
    // Saved before the window opens, so the offer counts as shown even if the game is closed while
    // it is up.
    userSettings_->GetSettings<NoAdsAfterFirstInterstitialState>()->Shown = true;
    userSettings_->SaveLocalSettings();
    // The local pointer lives in the coroutine frame and keeps the flow alive until its routine
    // has finished.
    auto flow = flowFactory_->CreateFlow();
    co_yield flow->Run();
}

// Wires the feature together. Arguments needed again further down are passed as copies and moved
// only at their last use, so mind the moves when changing the order: userSettings and
// payingUserProvider are still needed by the placement at the end.
NoAdsSystemComposer::NoAdsSystemComposer(
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<Items::IItems> items, std::shared_ptr<InAppPurchase::IProducts> products,
    std::shared_ptr<KorvaneModules::Ads::IPayingUserProvider> payingUserProvider,
    std::shared_ptr<InventoryItems::IInventoryItems> inventoryItems,
    std::shared_ptr<RewardGiver::IRewardFlowFactory> rewardFlowFactory,
    std::shared_ptr<MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
    std::shared_ptr<PuzzleGames::GameCore::IFullScreenManager> /*fullScreenManager*/,
    std::shared_ptr<KorvaneModules::Ads::IInterstitialEvents> interstitialEvents,
    std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<FeatureSideButtons::IFeatureSideButtonsRegistry> sideButtonsRegistry,
    std::shared_ptr<FeatureSideButtons::IFeatureSideButtonsRefresher> sideButtonsRefresher,
    std::shared_ptr<Placements::IPlacementRunnableRegistry> placementRunnableRegistry,
    std::shared_ptr<SharedViewControllers::IInternetHelper> internetHelper) {
    auto assetModel = std::make_shared<AssetModel>();
    // Without a factory the getter wraps null and returns no config, which keeps the side button
    // hidden.
    auto config = std::make_shared<NoAdsConfigGetter>(
        configurationGetterFactory ? configurationGetterFactory->GetConfiguration<NoAdsConfig>() : nullptr);
    auto gatherer = std::make_shared<NoAdsOfferViewDataGatherer>(config, std::move(products));
    auto shopRewardFlow = std::make_shared<Client::ShopClient::ShopRewardFlow>(std::move(rewardFlowFactory));
    auto flowFactory =
        std::make_shared<NoAdsFlowFactory>(assetModel, gatherer, std::move(viewPresenter), std::move(items),
                                           shopRewardFlow, std::move(internetHelper));
    firstInterstitial_ =
        std::make_shared<NoAdsAfterFirstInterstitialHandler>(std::move(interstitialEvents), userSettings);
    sideButton_ = std::make_shared<NoAdsFeatureSideButtonFactory>(
        assetModel, payingUserProvider, config, std::move(mainLevelsProgression), flowFactory,
        sideButtonsRegistry, std::move(sideButtonsRefresher));
    // Possible here because make_shared has already given the factory its owner.
    sideButton_->ListenToInventory(std::move(inventoryItems));
    // sideButtonsRegistry was copied, not moved, into the factory above, because it is needed
    // here.
    if (sideButtonsRegistry) sideButtonsRegistry->Register(sideButton_);
    if (placementRunnableRegistry)
        placementRunnableRegistry->RegisterRunnable(std::make_shared<NoAdsPlacementRunnable>(
            std::move(flowFactory), std::move(payingUserProvider), std::move(userSettings)));
}

// Registers the config module and the composer. The parameter names are matched to the
// constructor's types by position, so a new parameter has to be added at the same place in both
// lists.
void RegisterNoAdsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    Configuration::RegisterConfigurationModule<NoAdsConfig>(game, "Client.Ads.NoAds.NoAdsConfig",
                                                            NoAdsConfig::ConfigurationKey);
    game.Class<NoAdsSystemComposer>("Client.Ads.NoAds.NoAdsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<Items::IItems>, std::shared_ptr<InAppPurchase::IProducts>,
                     std::shared_ptr<KorvaneModules::Ads::IPayingUserProvider>,
                     std::shared_ptr<InventoryItems::IInventoryItems>,
                     std::shared_ptr<RewardGiver::IRewardFlowFactory>,
                     std::shared_ptr<MainLevelsProgression::IMainLevelsProgression>,
                     std::shared_ptr<PuzzleGames::GameCore::IFullScreenManager>,
                     std::shared_ptr<KorvaneModules::Ads::IInterstitialEvents>,
                     std::shared_ptr<Korvane::IUserSettings>,
                     std::shared_ptr<FeatureSideButtons::IFeatureSideButtonsRegistry>,
                     std::shared_ptr<FeatureSideButtons::IFeatureSideButtonsRefresher>,
                     std::shared_ptr<Placements::IPlacementRunnableRegistry>,
                     std::shared_ptr<SharedViewControllers::IInternetHelper>>(
            {.Parameters = {"viewPresenter", "configurationGetterFactory", "items", "products",
                            "payingUserProvider", "inventoryItems", "rewardFlowFactory",
                            "mainLevelsProgression", "fullScreenManager", "interstitialEvents",
                            "userSettings", "featureSideButtonsRegistry", "featureSideButtonsRefresher",
                            "placementRunnableRegistry", "internetHelper"}});
}

} // namespace Client::Ads::NoAds
