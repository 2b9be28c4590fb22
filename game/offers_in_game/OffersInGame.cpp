/*
 * Runs the offer cards shown inside the out-of-lives and out-of-moves screens, from filling a card
 * to what follows a purchase. A card is handed its services and its offer from outside and waits
 * for both before it fills itself and listens to its button. A click starts a purchase routine; if
 * the offer is bought, the card either closes the lives screen and lets
 * OutOfLivesPostPurchaseAction finish, or reports the continue as purchased. The composer wires
 * the services and lifecycle handlers, and the card templates are built in code at the end.
 */
#include "game/offers_in_game/OffersInGame.h"

#include "base/reflection/TypeRegistry.h"
#include "core/localization/L.h"
#include "economy/in_app_purchase/InAppProductKorvaneInfo.h"
#include "economy/in_app_purchase/Products.h"
#include "economy/items/inventory/InventoryInterfaces.h"
#include "economy/items/items_service/IItems.h"
#include "game/level_end_flow/ContinueFlow.h"
#include "game/level_end_flow/ContinueServices.h"
#include "game/level_flow/LivesRefill.h"
#include "game/level_session/ILevelSessionStarter.h"
#include "liveops/offers/OfferConfig.h"
#include "liveops/offers/OfferPurchase.h"
#include "liveops/offers/OfferValidation.h"
#include "liveops/offers/OffersAnalytics.h"
#include "liveops/offers/canvas/OfferViews.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Format.h"
#include "ui/timers/TimeFormattingUtility.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <algorithm>

namespace OFC = KorvaneModules::OffersForCanvas;
namespace Offers = KorvaneModules::Offers;

namespace Client::OffersInGame {

namespace KM = KorvaneModules;
using OFC::OfferInGameLocation;
using Offers::OfferTypeEnum;

namespace {

// A cell is made after the card took its screen's layer: it and all it holds take it too.
void SetLayerRecursively(Engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    Engine::Transform* transform = object.transform();
    for (int i = 0; i < transform->childCount(); ++i)
        SetLayerRecursively(*transform->GetChild(i)->gameObject(), layer);
}

// Doubles as the localization key, so a translation has to keep the {0} for the number of moves.
constexpr const char* MovesCellFormat = "+{0}\nmoves";

} // namespace

// Copies only the template's settings. The services, offer, flags and running fibers are left at
// their defaults, so a card made from a template has to be given its own before it fills.
OfferInGameCard::OfferInGameCard(const OfferInGameCard& other)
    : IOfferInGameCard(other), getButton(other.getButton), showInfoContainer(other.showInfoContainer),
      infoContainer(other.infoContainer), titleLabel(other.titleLabel), timerLabel(other.timerLabel),
      priceLabel(other.priceLabel), offerImage(other.offerImage), defaultOfferImage(other.defaultOfferImage),
      rewardItemParent(other.rewardItemParent) {}

// May come before or after SetData and Awake, since Initialize waits for both flags.
void OfferInGameCard::InjectDependencies(OfferInGameCardServices services) {
    services_ = std::move(services);
    areDependenciesInjected_ = true;
}

void OfferInGameCard::SetData(OfferInGameLocation inGameLocation, std::shared_ptr<Offers::IOffer> offer,
                              std::shared_ptr<OFC::IFreeOfferPurchaseLabelDatabaseLoader> loader) {
    location_ = inGameLocation;
    offer_ = std::move(offer);
    freeOfferLabelLoader_ = std::move(loader);
    // A flag of its own, apart from offer_, because a null offer also counts as data that has been
    // set; the card then stays mostly as its template made it.
    isDataSet_ = true;
}

void OfferInGameCard::Awake() {
    IOfferInGameCard::Awake();
    initialization_.Start(Initialize());
}

void OfferInGameCard::OnDestroy() {
    // The click handler and both routines use this card, so they are stopped before the base class
    // tears it down.
    getClick_.Reset();
    initialization_.Terminate();
    flow_.Terminate();
    IOfferInGameCard::OnDestroy();
}

// Waits frame by frame for the services and then the data, in whichever order they arrive. The
// button is connected only after Fill, so a click cannot start a purchase on an unfilled card.
Fibers::Routine OfferInGameCard::Initialize() {
    while (!areDependenciesInjected_)
        co_yield nullptr;
    while (!isDataSet_)
        co_yield nullptr;
    Fill();
    if (Engine::UI::Button* button = getButton.get())
        getClick_ = button->onClick().AddListener([this] { OnGetButtonClicked(); });
}

void OfferInGameCard::Update() {
    // The timer rests while a purchase runs. Otherwise an offer running out in the middle would
    // deactivate the card under its own purchase.
    if (areDependenciesInjected_ && isDataSet_ && offer_ && !isRunningFlow_) UpdateTimer();
    UpdateMoves();
}

// The view may be filled after the card: the moves are read each frame until they are known.
void OfferInGameCard::UpdateMoves() {
    Engine::UI::Text* label = movesLabel.get();
    // Cards without a moves cell stop here and are spared the walk up the hierarchy on each frame.
    const Client::LevelEndFlow::OutOfMovesView* view = label != nullptr ? OutOfMovesViewAbove() : nullptr;
    if (view == nullptr) return;
    const std::int32_t moves = view->MovesToAdd();
    // With 5 moves the untranslated text is "+5", a line break and "moves". At 0 the label stays
    // blank, as the view has no number yet.
    const std::string text = moves > 0 ? System::Format(::L::Get(MovesCellFormat), moves) : "";
    // Compared first because this runs every frame, and an unchanged text need not be set again.
    if (label->text() != text) label->SetText(text);
}

// Walks from the card itself up to the root and returns the nearest view, or null when the card
// sits in some other screen.
Client::LevelEndFlow::OutOfMovesView* OfferInGameCard::OutOfMovesViewAbove() {
    for (Engine::Transform* t = transform(); t != nullptr; t = t->parent())
        if (auto* view = t->gameObject()->GetComponent<Client::LevelEndFlow::OutOfMovesView>()) return view;
    return nullptr;
}

void OfferInGameCard::AddMovesCell(Engine::GameObject& parent) {
    using namespace Client::ViewTemplates;
    Engine::GameObject* cell = Child(parent, "Moves", {0.5f, 0.5f}, {0.5f, 0.5f}, {140, 170});
    Panel(*cell, Engine::Color(0.3f, 0.5f, 0.85f));
    movesLabel = Label(*cell, "Label", "", 40, Engine::Color(1, 1, 1));
    // Done after the label is added, so the label gets the card's layer too.
    SetLayerRecursively(*cell, gameObject()->layer());
    // Shows the number at once when the view already has it, without waiting for the next Update.
    UpdateMoves();
}

void OfferInGameCard::UpdateTimer() {
    // Fill calls this directly, without the offer test that Update makes.
    if (!offer_) return;
    // Less than one whole second left counts as expired: at 1 the time is still shown, at 0 the
    // whole card is switched off.
    if (offer_->GetSecondsLeftForFeature() < 1) {
        gameObject()->SetActive(false);
        return;
    }
    if (Engine::UI::Text* label = timerLabel.get()) label->SetText(offer_->GetTimeLeft());
}

// Fills the card in stages, and each early return leaves the rest as the template made it. Without
// an active sub-offer there is no price either.
void OfferInGameCard::Fill() {
    if (Engine::GameObject* info = infoContainer.get()) info->SetActive(showInfoContainer);
    UpdateTimer();
    Offers::SubOfferPtr subOffer = offer_ ? offer_->GetFirstActiveOffer() : nullptr;
    if (!subOffer) return;
    if (Engine::UI::Text* label = priceLabel.get())
        KM::OffersForCanvas::ShowPrice(*label, PriceText(*subOffer));
    // A sub-offer that does not use the automatic layout gets its price and nothing more; image,
    // title and rewards are left untouched.
    if (!subOffer->UsesAutomaticRewardLayout()) return;
    ApplyImage(*subOffer);
    if (Engine::UI::Text* label = titleLabel.get()) label->SetText(::L::Get(subOffer->GetTitle()));
    AddRewards(*subOffer);
}

std::string OfferInGameCard::PriceText(const Offers::ISubOffer& subOffer) {
    switch (subOffer.GetType()) {
    // A price of 250 gives "[C] 250"; zero or less gives no text.
    case OfferTypeEnum::Coins:
        return subOffer.GetCoinPrice() > 0 ? "[C] " + std::to_string(subOffer.GetCoinPrice()) : std::string();
    // The label set for this offer type is used if the loader and its database are there;
    // otherwise the plain localized "FREE" is shown.
    case OfferTypeEnum::Free:
        if (freeOfferLabelLoader_)
            if (auto database = freeOfferLabelLoader_->Load())
                return database->GetLocalization(subOffer.GetOfferConfig().FreeOfferPurchaseButtonLabelType);
        return ::L::Get("FREE");
    case OfferTypeEnum::IAP:
        break;
    }
    // Reached for IAP and for any type without a case above. The product is looked up by the
    // common prefix followed by the sub-offer's own identifier.
    if (!services_.priceFormatter) return {};
    return services_.priceFormatter->GetPrice(
        OfferTypeEnum::IAP,
        KM::InAppPurchase::Data::InAppProductKorvaneInfo::IdentifierPrefix() + subOffer.GetIAPIdentifier(),
        0);
}

void OfferInGameCard::ApplyImage(const Offers::ISubOffer& subOffer) {
    // Turned on first, so every early return below leaves the default image showing. It goes off
    // only once a texture has been loaded.
    if (Engine::GameObject* fallback = defaultOfferImage.get()) fallback->SetActive(true);
    Engine::UI::Image* image = offerImage.get();
    if (image == nullptr) return;
    // Custom settings of another type, or none at all, give null here and so no URL.
    const auto settings =
        std::dynamic_pointer_cast<OFC::CanvasOfferCustomSettings>(subOffer.GetOfferConfig().CustomSettings);
    const std::string url = settings ? settings->CardBackgroundTextureURL.value_or("") : std::string();
    if (url.empty() || !services_.textureFromUrlLoader) return;
    std::shared_ptr<Engine::Texture2D> texture = services_.textureFromUrlLoader->LoadTextureFromUrl(url);
    if (!texture) return;
    if (Engine::GameObject* fallback = defaultOfferImage.get()) fallback->SetActive(false);
    // The sprite covers the whole texture, with its pivot in the middle: a 512 by 256 texture uses
    // the rectangle from 0, 0 with that width and height.
    image->SetSprite(Engine::Sprite::Create(
        texture,
        Engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        {0.5f, 0.5f}, 100.0f));
    // The template starts this image fully transparent, so without this line the loaded picture
    // would stay invisible.
    image->SetColor(Engine::Color(1, 1, 1, 1));
}

// Coins show the bare number, so 100 is "100". Items counted in time show a short duration, and
// the others show a count, so 3 is "x3".
std::string OfferInGameCard::RewardAmountText(const Offers::OfferReward& reward) {
    const std::string itemId = reward.ItemId.value_or("");
    if (itemId == "Coin") return std::to_string(reward.Amount);
    if (services_.inventoryItemDataProvider && services_.inventoryItemDataProvider->IsTimeFormatted(itemId))
        return Code::GameUI::TimeFormattingUtility::GetShorthandTimeWithNoZeroValues(reward.Amount);
    return "x" + std::to_string(reward.Amount);
}

void OfferInGameCard::AddRewards(const Offers::ISubOffer& subOffer) {
    Engine::GameObject* parent = rewardItemParent.get();
    // A card built without rewards has no parent for the cells and returns here.
    if (parent == nullptr || !services_.viewAssets) return;
    // Bought out of moves, the pack plays on with the continue's moves as well as its items.
    if (location_ == OfferInGameLocation::OutOfMoves && OutOfMovesViewAbove() != nullptr)
        AddMovesCell(*parent);
    // The moves cell, if there is one, was added before this loop and so comes first in the grid.
    for (const auto& reward : subOffer.GetRewards()) {
        // Without a provider to ask, each reward is taken as supported.
        if (services_.rewardInformationProvider &&
            !services_.rewardInformationProvider->IsItemSupported(reward))
            continue;
        const std::string itemId = reward.ItemId.value_or("");
        const bool timed = services_.inventoryItemDataProvider &&
                           services_.inventoryItemDataProvider->IsTimeFormatted(itemId);
        // Rewards measured in time get the ribbon cell. If the chosen template is missing, only
        // that reward is skipped and the rest still appear.
        OFC::OfferRewardItem* cellTemplate = timed ? services_.viewAssets->GetOfferRewardItemRibbon()
                                                   : services_.viewAssets->GetOfferRewardItem();
        if (cellTemplate == nullptr) continue;
        OFC::OfferRewardItem* cell = Engine::Object::Instantiate(*cellTemplate, parent->transform());
        if (cell == nullptr) continue;
        SetLayerRecursively(*cell->gameObject(), gameObject()->layer());
        // The cell is initialized even without a sprite provider; it then gets a null sprite and
        // still shows the amount.
        cell->Initialize(services_.rewardSpriteProvider
                             ? services_.rewardSpriteProvider->GetSpriteForReward(reward)
                             : nullptr,
                         RewardAmountText(reward));
    }
}

void OfferInGameCard::OnGetButtonClicked() {
    if (isRunningFlow_ || !offer_) return;
    // Set before the routine starts, so a second click is refused while the first purchase is
    // running.
    isRunningFlow_ = true;
    flow_.Start(Purchase());
}

Fibers::Routine OfferInGameCard::Purchase() {
    // Location and offer are copied into the routine, so a later SetData does not change what is
    // being bought, and the offer stays alive until the end.
    const OfferInGameLocation location = location_;
    std::shared_ptr<Offers::IOffer> offer = offer_;
    // Asked before the purchase, which may change what the offer still holds.
    const bool hasLivesReward = location == OfferInGameLocation::OutOfLives &&
                                services_.outOfLivesPostPurchaseAction &&
                                services_.outOfLivesPostPurchaseAction->OfferHasLivesReward(*offer);
    auto bought = std::make_shared<Fibers::EnumeratorResult<bool>>();
    // Set up before the purchase is awaited, so the flag is also cleared when the routine is ended
    // early and the card does not stay locked.
    co_yield Fibers::Fiber::OnExit{[this] { isRunningFlow_ = false; }};
    // The popup lists the moves the card shows, which the purchase plays on with.
    std::int32_t playOnMoves = 0;
    if (location == OfferInGameLocation::OutOfMoves)
        if (const auto* view = OutOfMovesViewAbove()) playOnMoves = view->MovesToAdd();
    if (services_.flowRunner)
        co_yield services_.flowRunner->Run(offer, OFC::ToLocationString(location), playOnMoves, bought);
    // Cleared here as well, before the follow-up steps, so the button and timer work again whether
    // or not the offer was bought.
    isRunningFlow_ = false;
    // A purchase that was cancelled or failed changes nothing on the screen around the card.
    if (!bought->value) co_return;
    if (location == OfferInGameLocation::OutOfLives) {
        // Looks for the nearest lives view above the card and closes only that one. The close is
        // requested before the post-purchase action, which may start a level session.
        for (Engine::Transform* t = transform(); t != nullptr; t = t->parent())
            if (auto* view = t->gameObject()->GetComponent<Client::LivesRefill::LivesView>()) {
                view->RequestClose();
                break;
            }
        if (services_.outOfLivesPostPurchaseAction)
            services_.outOfLivesPostPurchaseAction->Execute(hasLivesReward);
    } else if (location == OfferInGameLocation::OutOfMoves && services_.continueEventsNotifier) {
        // Sent only after a completed purchase on the out-of-moves screen.
        services_.continueEventsNotifier->NotifyContinuePurchased();
    }
}

// One reward with the life item is enough; its amount is not looked at.
bool OutOfLivesPostPurchaseAction::OfferHasLivesReward(Offers::IOffer& offer) {
    const auto rewards = offer.GetOfferRewards();
    return std::any_of(rewards.begin(), rewards.end(), [](const Offers::OfferReward& reward) {
        return reward.ItemId.value_or("") == LifeItemId;
    });
}

void OutOfLivesPostPurchaseAction::Execute(bool hasLivesReward) {
    // An offer that already holds lives gives what it promised and no more. Any other offer fills
    // the player's lives up to the maximum, so that play can go on.
    if (!hasLivesReward && inventoryItems_ && items_) {
        const KM::GameItems::GameItemId life("Inventory", LifeItemId);
        // Worked out in 64 bits so that the subtraction cannot overflow 32. With a maximum of 5
        // and 2 lives owned, 3 are missing.
        const std::int64_t missing =
            static_cast<std::int64_t>(inventoryItems_->GetMaxAllowedAmount(LifeItemId)) -
            items_->GetAmount(life);
        // Nothing is given when the player is at or above the maximum, where the difference is
        // zero or negative.
        if (missing >= 1) {
            KM::Items::ItemContext context;
            context.SourceCategory = "Lives";
            context.Location = "OfferInGame";
            // Capped at INT32_MAX before the cast, because the amount is handed over as 32 bits.
            items_->Give({KM::GameItems::GameItemAmount(
                             life, static_cast<std::int32_t>(std::min<std::int64_t>(missing, INT32_MAX)))},
                         context);
        }
    }
    // Bought before a level or a retry: that session goes on once the lives screen has closed.
    if (levelSessionStarter_ && !levelSessionStarter_->IsLevelSessionRunning())
        levelSessionStarter_->TryStartLevelSession();
}

OffersInGameClientSystemComposer::OffersInGameClientSystemComposer(
    std::shared_ptr<Client::LevelEndFlow::IContinueEventsNotifier> continueEventsNotifier,
    std::shared_ptr<KM::InventoryItems::IInventoryItems> inventoryItems,
    std::shared_ptr<KM::Items::IItems> items,
    std::shared_ptr<Client::LevelSessionClient::ILevelSessionStarter> levelSessionStarter,
    std::shared_ptr<OFC::IOfferInGameController> offerInGameController,
    std::shared_ptr<OFC::IOfferInGameFlowRunner> offerInGameFlowRunner,
    std::shared_ptr<OFC::IAssetModel> offersViewAssets,
    std::shared_ptr<KM::InAppPurchase::IProducts> products,
    std::shared_ptr<Offers::ITextureFromUrlLoader> textureFromUrlLoader,
    std::shared_ptr<Offers::IRewardInformationProvider> rewardInformationProvider,
    std::shared_ptr<OFC::IRewardSpriteProvider> rewardSpriteProvider,
    std::shared_ptr<OFC::IInventoryItemDataProviderForOffers> inventoryItemDataProvider,
    std::shared_ptr<Offers::IOffersLogger> offersLogger) {
    // Comes first, so the card templates exist before the handlers that deal with cards are made.
    RegisterOfferInGameCardTemplates();
    auto postPurchase = std::make_shared<OutOfLivesPostPurchaseAction>(
        std::move(inventoryItems), std::move(items), std::move(levelSessionStarter));
    // The services are filled by position, so this list has to follow the order of the struct's
    // fields. offersViewAssets is copied here and moved only in the next statement, which needs it
    // as well.
    cardHandler_ = std::make_shared<OfferInGameCardLifecycleHandler>(OfferInGameCardServices{
        std::move(offerInGameFlowRunner), std::move(continueEventsNotifier), postPurchase,
        std::make_shared<Offers::PriceFormatter>(std::move(products)), std::move(textureFromUrlLoader),
        std::move(rewardInformationProvider), std::move(rewardSpriteProvider), offersViewAssets,
        std::move(inventoryItemDataProvider)});
    instantiatorHandler_ = std::make_shared<OFC::OfferInGameCardInstantiatorLifecycleHandler>(
        std::move(offerInGameController), std::move(offersViewAssets), std::move(offersLogger));
}

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

const Color CardFace(0.98f, 0.93f, 0.78f);
const Color CardInk(0.3f, 0.18f, 0.1f);

// Sizes are in the canvas's reference resolution (1284 by 2778); a card is as wide as the views'
// panels and taller the more rewards it shows.
void BuildCard(Engine::GameObject& root, float height, bool withRewards) {
    Place(root, {0, 0}, {1, 1}, {0, 0});
    auto* card = root.AddComponent<OfferInGameCard>();
    Engine::GameObject* face = Child(root, "Face", {0, 0}, {1, 1});
    Panel(*face, CardFace);
    // The face is also the default image that ApplyImage hides once a picture is loaded. Title,
    // timer and button therefore hang on the root, not on the face, and stay visible.
    card->defaultOfferImage = face;
    Engine::GameObject* picture = Child(root, "OfferImage", {0, 0}, {1, 1});
    auto* image = picture->AddComponent<Engine::UI::Image>();
    // Transparent until ApplyImage has a sprite to show, since an image without one would cover
    // the face with plain white.
    image->SetColor(Color(1, 1, 1, 0));
    // The picture spans the whole card, so it must not catch the touches itself.
    image->SetRaycastTarget(false);
    card->offerImage = image;

    Engine::GameObject* title = Child(root, "Title", {0, 0.78f}, {0.7f, 1});
    card->titleLabel = Label(*title, "Label", "", 52, CardInk);
    Engine::GameObject* timer = Child(root, "Timer", {0.7f, 0.78f}, {1, 1});
    Panel(*timer, Color(0.8f, 0.3f, 0.25f));
    card->timerLabel = Label(*timer, "Label", "", 40, Color(1, 1, 1));
    Engine::GameObject* info = Child(root, "Info", {0, 0.62f}, {1, 0.78f});
    Label(*info, "Label", "Special offer", 38, CardInk);
    card->infoContainer = info;
    // The "Special offer" line is shown only on the card without rewards.
    card->showInfoContainer = !withRewards;

    if (withRewards) {
        Engine::GameObject* rewards = Child(root, "Rewards", {0.03f, 0.05f}, {0.68f, 0.76f});
        auto* grid = rewards->AddComponent<Engine::UI::GridLayoutGroup>();
        // The same size as the moves cell, so both kinds line up. Four cells in a row need 4 * 140
        // + 3 * 8 = 584 units.
        grid->cellSize = {140, 170};
        grid->spacing = {8, 8};
        grid->childAlignment = Engine::UI::TextAnchor::MiddleCenter;
        card->rewardItemParent = rewards;
    }
    // The height serves only this choice: the 260 card gets 0.35, while the 360 and 540 cards get
    // 0.2.
    ButtonParts get = Button(root, "GetButton", {300, 130}, {360, 0}, height > 300 ? 0.2f : 0.35f,
                             Color(0.3f, 0.7f, 0.3f), "");
    card->getButton = get.button;
    card->priceLabel = get.label;
}

template <class T> void RegisterType(const char* name) {
    // A name already registered is kept, so building a second composer does not register the type
    // twice.
    if (!Engine::ComponentTypes::Contains(name)) Engine::ComponentTypes::Register<T>(name);
}

} // namespace

void RegisterOfferInGameCardTemplates() {
    RegisterType<OfferInGameCard>("Client.OffersInGame.OfferInGameCard");
    RegisterType<OFC::OfferInGameCardInstantiator>(
        "KorvaneModules.OffersForCanvas.OfferInGameCardInstantiator");
    const struct {
        OFC::OfferInGameCardSize size;
        float height;
    } sizes[] = {{OFC::OfferInGameCardSize::Small, 260},
                 {OFC::OfferInGameCardSize::Medium, 360},
                 {OFC::OfferInGameCardSize::Large, 540}};
    // Two locations with three sizes each give six templates with rewards; the one below, without
    // rewards, makes seven.
    for (const char* location : {"OutOfLives", "OutOfMoves"})
        for (const auto& s : sizes) {
            // Taken by value into the builder, which runs after this loop and its table are gone.
            const float height = s.height;
            OFC::RegisterOfferTemplate(
                OFC::AssetModel::OfferCardPath(location, s.size),
                [height](Engine::GameObject& root) { BuildCard(root, height, /*withRewards=*/true); });
        }
    // Built with a height of 260, so its button is placed as on the small cards.
    OFC::RegisterOfferTemplate(OFC::AssetModel::OfferCardWithoutRewardsPath,
                               [](Engine::GameObject& root) { BuildCard(root, 260, false); });
}

// The thirteen parameter names have to match the constructor's types one by one and in the same
// order. No fields are exposed, so the handlers stay private to the composer.
void RegisterOffersInGameTypes(KM::ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.offersingame");
    package.Class<OffersInGameClientSystemComposer>("Client.OffersInGame.OffersInGameClientSystemComposer")
        .Implements<KM::SystemComposition::ISystemComposer>()
        .Constructor<
            std::shared_ptr<Client::LevelEndFlow::IContinueEventsNotifier>,
            std::shared_ptr<KM::InventoryItems::IInventoryItems>, std::shared_ptr<KM::Items::IItems>,
            std::shared_ptr<Client::LevelSessionClient::ILevelSessionStarter>,
            std::shared_ptr<OFC::IOfferInGameController>, std::shared_ptr<OFC::IOfferInGameFlowRunner>,
            std::shared_ptr<OFC::IAssetModel>, std::shared_ptr<KM::InAppPurchase::IProducts>,
            std::shared_ptr<Offers::ITextureFromUrlLoader>,
            std::shared_ptr<Offers::IRewardInformationProvider>, std::shared_ptr<OFC::IRewardSpriteProvider>,
            std::shared_ptr<OFC::IInventoryItemDataProviderForOffers>,
            std::shared_ptr<Offers::IOffersLogger>>(
            {.Parameters = {"continueEventsNotifier", "inventoryItems", "items", "levelSessionStarter",
                            "offerInGameController", "offerInGameFlowRunner", "offersViewAssets", "products",
                            "textureFromUrlLoader", "rewardInformationProvider", "rewardSpriteProvider",
                            "inventoryItemDataProvider", "offersLogger"}});
}

} // namespace Client::OffersInGame
