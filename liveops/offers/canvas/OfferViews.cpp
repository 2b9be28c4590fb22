#include "liveops/offers/canvas/OfferViews.h"

#include "core/localization/L.h"
#include "economy/in_app_purchase/InAppProductKorvaneInfo.h"
#include "economy/items/catalogue/DisplayCatalogue.h"
#include "economy/items/catalogue/InventoryItemCatalogue.h"
#include "liveops/offers/OfferMetaData.h"
#include "liveops/offers/OfferPurchase.h"
#include "liveops/offers/OfferValidation.h"
#include "platform/engine/core/Debug.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Exceptions.h"
#include "platform/system/Format.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace KorvaneModules::OffersForCanvas {

using Offers::OfferState;
using Offers::OfferTypeEnum;

namespace {

std::shared_ptr<Engine::Sprite> WholeTextureSprite(const std::shared_ptr<Engine::Texture2D>& texture) {
    return Engine::Sprite::Create(
        texture,
        Engine::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
        {0.5f, 0.5f}, 100.0f);
}

void SetActive(Engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

template <class T> T* TemplateComponent(const char* path) {
    if (!Engine::ObjectTemplates::Contains(path)) return nullptr;
    Engine::GameObject* root = Engine::ObjectTemplates::Load(path);
    return root != nullptr ? root->GetComponent<T>() : nullptr;
}

template <class T> T* Instantiated(const char* path, Engine::Transform* parent) {
    Engine::GameObject* object = Engine::Object::Instantiate(path, parent);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

std::string IapPrice(Offers::IPriceFormatter& formatter, const std::string& identifier) {
    return formatter.GetPrice(
        OfferTypeEnum::IAP, InAppPurchase::Data::InAppProductKorvaneInfo::IdentifierPrefix() + identifier, 0);
}

} // namespace

void ShowPrice(Engine::UI::Text& label, const std::string& price) {
    static constexpr std::string_view kCoinTag = "[C]";
    Engine::GameObject* owner = label.gameObject();
    Engine::Transform* found = owner->transform()->Find("CoinIcon");
    Engine::GameObject* coin = found != nullptr ? found->gameObject() : nullptr;
    const bool coins = price.starts_with(kCoinTag);
    std::string amount = coins ? price.substr(kCoinTag.size()) : price;
    if (!amount.empty() && amount.front() == ' ') amount.erase(0, 1);
    label.SetText(amount);
    if (!coins) {
        if (coin != nullptr) coin->SetActive(false);
        return;
    }
    if (coin == nullptr) {
        coin = Engine::GameObject::Create("CoinIcon", owner->transform());
        auto* image = coin->AddComponent<Engine::UI::Image>();
        image->SetSprite(
            Client::InventoryItems::ItemDisplayIcon(Client::InventoryItems::ItemsConstants::COINS));
        image->SetPreserveAspect(true);
        image->SetRaycastTarget(false);
    }
    coin->SetActive(true);
    // Left of the centred amount, at its fixed advance, a space apart: touching the digits it read
    // as one more glyph of the price.
    const float size = static_cast<float>(label.fontSize()) * 1.1f;
    const float gap = size * 0.25f;
    const float half = static_cast<float>(amount.size()) * Engine::UI::Text::kAdvancePerEm *
                       static_cast<float>(label.fontSize()) / 2;
    auto* rect = Engine::UI::RectTransform::Of(coin);
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta({size, size});
    rect->SetAnchoredPosition({-half - gap - size / 2, 0});
}

FreeOfferPurchaseLabelDatabase::FreeOfferPurchaseLabelDatabase() : defaultLocalizedLabel_(::L::Get("FREE")) {}

FreeOfferPurchaseLabelDatabase::FreeOfferPurchaseLabelDatabase(std::vector<FreeOfferPurchaseLabelData> keys)
    : localizationKeys(std::move(keys)), defaultLocalizedLabel_(::L::Get("FREE")) {}

std::string FreeOfferPurchaseLabelDatabase::GetLocalization(Offers::FreeOfferPurchaseLabelType type) {
    for (const auto& entry : localizationKeys)
        if (entry.labelType == type) return ::L::Get(entry.labelSourceText);
    return defaultLocalizedLabel_;
}

void OfferPurchaseButton::Initialize(const InitializationData& data) {
    if (auto* text = buttonText.get()) ShowPrice(*text, data.price);
    if (auto* button = buyButton.get())
        click_ = button->onClick().AddListener([this] { BuyButtonClicked(); });
}

void OfferPurchaseButton::SetActive(bool active) {
    if (auto* pivot = activePivot.get())
        pivot->SetActive(active);
    else
        gameObject()->SetActive(active);
}

void OfferRewardItem::Initialize(std::shared_ptr<Engine::Sprite> sprite, const std::string& amount) {
    if (auto* image = icon.get(); image != nullptr && sprite) image->SetSprite(std::move(sprite));
    if (auto* label = amountLabel.get()) label->SetText(amount);
}

void DiscountSticker::Show(const std::string& discountText) {
    if (discountText.empty()) {
        Hide();
        return;
    }
    SetActive(stickerPivot.get(), true);
    if (auto* label = discountLabel.get()) label->SetText(discountText);
}

void DiscountSticker::Hide() {
    SetActive(stickerPivot.get(), false);
}

OfferWidget::OfferWidget(const OfferWidget& other)
    : Engine::ScriptBehaviour(), purchaseButton(other.purchaseButton), activePivot(other.activePivot),
      purchasedPivot(other.purchasedPivot), lockedPivot(other.lockedPivot), titleLabel(other.titleLabel),
      purchasedLabel(other.purchasedLabel), rewardLayoutPivot(other.rewardLayoutPivot),
      discountSticker(other.discountSticker), claimedOverlay(other.claimedOverlay),
      cardBackground(other.cardBackground), cardBackgroundLocked(other.cardBackgroundLocked) {}

void OfferWidget::Initialize(std::int32_t index, const Offers::ISubOffer& subOffer,
                             bool isOnlyPurchaseAllEnabled,
                             std::shared_ptr<IFreeOfferPurchaseLabelDatabaseLoader> loader,
                             std::shared_ptr<Offers::IPriceFormatter> priceFormatter) {
    offerIndex_ = index;
    freeOfferLabelLoader_ = std::move(loader);
    priceFormatter_ = std::move(priceFormatter);
    if (!initialized_) {
        initialized_ = true;
        if (auto* title = titleLabel.get()) title->SetText(::L::Get(subOffer.GetTitle()));
        if (auto* sticker = discountSticker.get()) {
            const std::string reduction = subOffer.GetPriceReduction();
            if (reduction.empty())
                sticker->Hide();
            else
                sticker->Show(reduction + "%");
        }
        if (auto* button = purchaseButton.get()) {
            if (isOnlyPurchaseAllEnabled) {
                button->SetActive(false);
            } else {
                button->Initialize({subOffer.GetType(), GetPriceString(subOffer), nullptr});
                buttonClick_ =
                    button->OnBuyButtonClicked().Subscribe([this] { buyClicked_.Raise(offerIndex_); });
            }
        }
    }
    RefreshStatus(subOffer);
}

void OfferWidget::RefreshStatus(const Offers::ISubOffer& subOffer) {
    const OfferState state = subOffer.OfferStatus() ? subOffer.OfferStatus()->GetState() : OfferState::Locked;
    const bool purchased = state == OfferState::Purchased;
    SetActive(claimedOverlay.get(), purchased && subOffer.IsClaimedOverlayEnabled());
    SetActive(activePivot.get(), true);
    SetActive(purchasedPivot.get(), purchased);
    SetActive(lockedPivot.get(), state == OfferState::Locked);
    if (auto* button = purchaseButton.get()) button->gameObject()->SetActive(!purchased);
    if (auto* label = purchasedLabel.get()) label->gameObject()->SetActive(purchased);
}

std::string OfferWidget::GetPriceString(const Offers::ISubOffer& subOffer) {
    switch (subOffer.GetType()) {
    case OfferTypeEnum::Coins:
        return subOffer.GetCoinPrice() > 0 ? "[C] " + std::to_string(subOffer.GetCoinPrice()) : std::string();
    case OfferTypeEnum::Free:
        return FreeLabel(subOffer);
    case OfferTypeEnum::IAP:
        return priceFormatter_ ? IapPrice(*priceFormatter_, subOffer.GetIAPIdentifier()) : std::string();
    }
    return {};
}

std::string OfferWidget::FreeLabel(const Offers::ISubOffer& subOffer) {
    if (!freeOfferLabelLoader_) return ::L::Get("FREE");
    const auto database = freeOfferLabelLoader_->Load();
    if (!database) return ::L::Get("FREE");
    return database->GetLocalization(subOffer.GetOfferConfig().FreeOfferPurchaseButtonLabelType);
}

void OfferWidget::SetCardBackground(std::shared_ptr<Engine::Sprite> sprite) {
    auto* background = cardBackground.get();
    if (background == nullptr || !sprite) return;
    background->SetSprite(sprite);
    background->SetColor(Engine::Color(1, 1, 1, 1));
    if (auto* locked = cardBackgroundLocked.get()) {
        locked->SetSprite(sprite);
        locked->SetColor(Engine::Color(0, 0, 0, 0.4f));
        locked->SetRaycastTarget(true);
    }
}

OfferView::OfferView(const OfferView& other)
    : CanvasView(other), bannerImage(other.bannerImage), titleLabel(other.titleLabel),
      timerLabel(other.timerLabel), offersContainer(other.offersContainer),
      dismissButton(other.dismissButton), buyAllPivot(other.buyAllPivot), buyAllButton(other.buyAllButton),
      buyAllPriceLabel(other.buyAllPriceLabel), buyAllOldPriceLabel(other.buyAllOldPriceLabel),
      buyAllDiscountLabel(other.buyAllDiscountLabel), lockedInfoPivot(other.lockedInfoPivot),
      lockedInfoLabel(other.lockedInfoLabel), preplacedWidgets(other.preplacedWidgets) {}

void OfferView::Initialize(std::shared_ptr<Offers::IOffer> offer, bool purchaseAllEnabled,
                           bool isOnlyPurchaseAllEnabled,
                           std::shared_ptr<Offers::IPriceFormatter> priceFormatter) {
    (void)isOnlyPurchaseAllEnabled; // the cards take it, not the view
    offer_ = std::move(offer);
    priceFormatter_ = std::move(priceFormatter);
    if (auto* banner = bannerImage.get()) {
        if (auto texture = offer_->LoadTexture()) {
            banner->SetSprite(WholeTextureSprite(texture));
            banner->SetColor(Engine::Color(1, 1, 1, 1));
        }
    }
    // Two offers up at once told apart: the heading names the offer the dashboard named; a nameless
    // one keeps the template's words.
    if (auto* title = titleLabel.get()) {
        const auto metaData = offer_->GetMetaData();
        const std::string name = metaData && metaData->Overview
                                     ? metaData->Overview->NotificationDisplayName.value_or("")
                                     : std::string();
        if (!name.empty()) title->SetText(::L::Get(name));
    }
    SetTimeLeft(offer_->GetTimeLeft());
    SetUpBuyAll(purchaseAllEnabled && offer_->GetPurchasedOffersCount() < 1);
    if (auto* locked = lockedInfoPivot.get()) {
        bool anyLocked = false;
        for (const auto& sub : offer_->GetOffers())
            anyLocked =
                anyLocked || (sub->OfferStatus() && sub->OfferStatus()->GetState() == OfferState::Locked);
        locked->SetActive(anyLocked);
    }
    for (const auto& widget : preplacedWidgets)
        if (auto* card = widget.get()) RegisterWidget(card);
    if (auto* dismiss = dismissButton.get())
        dismissClick_ = dismiss->onClick().AddListener([this] { dismissClicked_.Raise(); });
    if (auto* buyAll = buyAllButton.get(); buyAll != nullptr && purchaseAllEnabled)
        buyAllClick_ = buyAll->onClick().AddListener([this] { buyAllClicked_.Raise(); });
}

void OfferView::SetUpBuyAll(bool shown) {
    SetActive(buyAllPivot.get(), shown);
    if (!shown) return;
    const auto metaData = offer_->GetMetaData();
    const Offers::PurchaseAllConfig config =
        metaData && metaData->PurchaseAllConfig ? *metaData->PurchaseAllConfig : Offers::PurchaseAllConfig{};
    if (auto* price = buyAllPriceLabel.get(); price != nullptr && priceFormatter_)
        ShowPrice(*price, IapPrice(*priceFormatter_, config.IapIdentifier.value_or("")));
    const std::string before = config.IapPriceBefore.value_or("");
    if (auto* old = buyAllOldPriceLabel.get(); old != nullptr && !before.empty() && priceFormatter_) {
        old->SetText(IapPrice(*priceFormatter_, before));
        old->gameObject()->SetActive(true);
    }
    const std::string reduction = config.PriceReduction.value_or("");
    if (auto* discount = buyAllDiscountLabel.get(); discount != nullptr && !reduction.empty()) {
        discount->SetText(reduction + "%");
        discount->gameObject()->SetActive(true);
    }
}

void OfferView::RegisterWidget(OfferWidget* widget) {
    if (widget == nullptr) return;
    offerWidgets_.push_back(widget);
    widgetClicks_.push_back(widget->OnBuyButtonClicked().Subscribe(
        [this](std::int32_t index) { offerBuyClicked_.Raise(index); }));
}

void OfferView::SetTimeLeft(const std::string& text) {
    if (auto* label = timerLabel.get()) label->SetText(text);
}

void OfferView::Update() {
    if (offer_) SetTimeLeft(offer_->GetTimeLeft());
}

Engine::Transform* OfferView::OffersContainer() const {
    auto* container = offersContainer.get();
    return container != nullptr ? container->transform() : nullptr;
}

void OfferView::CloseView() {
    dismissClick_.Reset();
    buyAllClick_.Reset();
    widgetClicks_.clear();
    for (auto* widget : offerWidgets_)
        widget->CleanUp();
    offerWidgets_.clear();
}

OfferView* AssetModel::GetOfferViewOneOffer() {
    return TemplateComponent<OfferView>(OfferViewOneOfferPath);
}
OfferView* AssetModel::GetOfferViewThreeOffers() {
    return TemplateComponent<OfferView>(OfferViewThreeOffersPath);
}
OfferRewardItem* AssetModel::GetOfferRewardItem() {
    return TemplateComponent<OfferRewardItem>(OfferRewardItemPath);
}
OfferRewardItem* AssetModel::GetOfferRewardItemRibbon() {
    return TemplateComponent<OfferRewardItem>(OfferRewardItemRibbonPath);
}
OfferWidget* AssetModel::GetOfferWidget() {
    return TemplateComponent<OfferWidget>(OfferWidgetPath);
}

std::shared_ptr<IFreeOfferPurchaseLabelDatabase> AssetModel::GetFreeOfferPurchaseLabelDatabase() {
    static const auto database = std::make_shared<FreeOfferPurchaseLabelDatabase>(
        std::vector<FreeOfferPurchaseLabelData>{{Offers::FreeOfferPurchaseLabelType::Free, "FREE"},
                                                {Offers::FreeOfferPurchaseLabelType::Great, "GREAT!"},
                                                {Offers::FreeOfferPurchaseLabelType::Claim, "CLAIM"},
                                                {Offers::FreeOfferPurchaseLabelType::Start, "START"},
                                                {Offers::FreeOfferPurchaseLabelType::Enjoy, "ENJOY"}});
    return database;
}

OfferViewBuilder::OfferViewBuilder(OfferViewBuilderServices services)
    : services_(std::move(services)),
      labelLoader_(std::make_shared<FreeOfferPurchaseLabelDatabaseLoader>(services_.assets)) {}

OfferView* OfferViewBuilder::CreateView(const std::shared_ptr<Offers::IOffer>& offer) {
    const Offers::OfferTemplate offerTemplate = offer->GetTemplate();
    const char* path = nullptr;
    if (offerTemplate.value == Offers::OfferTemplate::OneOffer && services_.assets->GetOfferViewOneOffer())
        path = AssetModel::OfferViewOneOfferPath;
    else if (offerTemplate.value == Offers::OfferTemplate::ThreeOffers &&
             services_.assets->GetOfferViewThreeOffers())
        path = AssetModel::OfferViewThreeOffersPath;
    if (path == nullptr) throw System::InvalidOperationException("Offer template is not found!");
    auto* view = Instantiated<OfferView>(path, nullptr);
    if (view == nullptr) throw System::InvalidOperationException("Offer template is not found!");

    const auto metaData = offer->GetMetaData();
    const Offers::PurchaseAllConfig config =
        metaData && metaData->PurchaseAllConfig ? *metaData->PurchaseAllConfig : Offers::PurchaseAllConfig{};
    view->Initialize(offer, config.Enabled, config.OnlyPurchaseAllEnabled, services_.priceFormatter);
    if (view->HasPreplacedWidgets())
        ConfigurePreplacedWidgets(*view, *offer, config.OnlyPurchaseAllEnabled);
    else
        PopulateWidgets(*view, *offer, config.OnlyPurchaseAllEnabled);
    return view;
}

void OfferViewBuilder::ConfigurePreplacedWidgets(OfferView& view, Offers::IOffer& offer,
                                                 bool isOnlyPurchaseAllEnabled) {
    const auto& subOffers = offer.GetOffers();
    const auto& cards = view.PreplacedWidgets();
    for (std::size_t i = 0; i < subOffers.size() && i < cards.size(); ++i) {
        auto* card = cards[i].get();
        if (card == nullptr) continue;
        card->Initialize(static_cast<std::int32_t>(i), *subOffers[i], isOnlyPurchaseAllEnabled, labelLoader_,
                         services_.priceFormatter);
        TryApplyOfferCardBackground(*card, *subOffers[i]);
        PopulateRewards(*card, *subOffers[i]);
    }
}

void OfferViewBuilder::PopulateWidgets(OfferView& view, Offers::IOffer& offer,
                                       bool isOnlyPurchaseAllEnabled) {
    if (services_.assets->GetOfferWidget() == nullptr) {
        Engine::Debug::LogError("OfferWidget prefab is null");
        return;
    }
    const auto& subOffers = offer.GetOffers();
    for (std::size_t i = 0; i < subOffers.size(); ++i) {
        auto* card = Instantiated<OfferWidget>(AssetModel::OfferWidgetPath, view.OffersContainer());
        if (card == nullptr) continue;
        card->Initialize(static_cast<std::int32_t>(i), *subOffers[i], isOnlyPurchaseAllEnabled, labelLoader_,
                         services_.priceFormatter);
        TryApplyOfferCardBackground(*card, *subOffers[i]);
        PopulateRewards(*card, *subOffers[i]);
        view.RegisterWidget(card);
    }
}

void OfferViewBuilder::TryApplyOfferCardBackground(OfferWidget& widget, const Offers::ISubOffer& subOffer) {
    const auto settings =
        std::dynamic_pointer_cast<CanvasOfferCustomSettings>(subOffer.GetOfferConfig().CustomSettings);
    if (!settings || !services_.textures) return;
    const std::string url = settings->CardBackgroundTextureURL.value_or("");
    if (url.empty()) return;
    if (auto texture = services_.textures->LoadTextureFromUrl(url))
        widget.SetCardBackground(WholeTextureSprite(texture));
}

void OfferViewBuilder::PopulateRewards(OfferWidget& widget, const Offers::ISubOffer& subOffer) {
    Engine::GameObject* pivot = widget.RewardLayoutPivot();
    if (pivot == nullptr) return;
    const std::int32_t moves = services_.playOnMoves ? services_.playOnMoves->moves : 0;
    if (moves > 0 && services_.assets->GetOfferRewardItem() != nullptr)
        if (auto* cell = Instantiated<OfferRewardItem>(AssetModel::OfferRewardItemPath, pivot->transform())) {
            cell->gameObject()->SetName("PlayOnMoves");
            // No item stands for moves: the cell says them in words over its whole face.
            if (auto* icon = cell->icon.get()) icon->gameObject()->SetActive(false);
            if (auto* label = cell->amountLabel.get()) {
                label->SetText(System::Format(::L::Get(PlayOnMovesFormat), moves));
                // The label and the amount's strip along the bottom that holds it: two lines need the
                // whole cell, and the strip alone let "moves" run out under the cell's edge.
                for (Engine::Transform* t = label->transform(); t != nullptr && t != cell->transform();
                     t = t->parent())
                    Client::ViewTemplates::Place(*t->gameObject(), {0, 0}, {1, 1});
            }
        }
    for (const auto& reward : subOffer.GetRewards()) {
        if (services_.rewardInformation && !services_.rewardInformation->IsItemSupported(reward)) continue;
        const std::string itemId = reward.ItemId.value_or("");
        const bool ribbon = services_.items && services_.items->IsTimeFormatted(itemId);
        const char* path = ribbon ? AssetModel::OfferRewardItemRibbonPath : AssetModel::OfferRewardItemPath;
        if ((ribbon ? services_.assets->GetOfferRewardItemRibbon()
                    : services_.assets->GetOfferRewardItem()) == nullptr)
            continue;
        auto* cell = Instantiated<OfferRewardItem>(path, pivot->transform());
        if (cell == nullptr) continue;
        auto sprite = services_.rewardSprites ? services_.rewardSprites->GetSpriteForReward(reward) : nullptr;
        if (!sprite) Engine::Debug::LogWarning("Offers: no icon for the reward item " + itemId);
        cell->Initialize(std::move(sprite), GetFormattedAmount(reward));
    }
}

std::string OfferViewBuilder::GetFormattedAmount(const Offers::OfferReward& reward) {
    const std::string itemId = reward.ItemId.value_or("");
    if (services_.primaryCurrency && itemId == services_.primaryCurrency->Value())
        return std::to_string(reward.Amount);
    if (services_.items && services_.items->IsTimeFormatted(itemId) && services_.timeFormatting)
        return services_.timeFormatting->GetShorthandTimeWithNoZeroValues(reward.Amount);
    return "x" + std::to_string(reward.Amount);
}

} // namespace KorvaneModules::OffersForCanvas
