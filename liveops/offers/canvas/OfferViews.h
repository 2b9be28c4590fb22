#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "liveops/offers/OfferConfig.h"
#include "liveops/offers/OfferInterfaces.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/ui/Forward.h"
#include "platform/engine/ui/UIEvent.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
} // namespace Engine
namespace KorvaneModules::Offers {
class IPriceFormatter;
class IRewardInformationProvider;
} // namespace KorvaneModules::Offers

// What an offer popup is drawn with: the view picked by the offer's template, one card per
// sub-offer, the buy-all block, and the parts the cards are made of. The templates only carry
// slots; every slot the code does not need may be left empty by the artists.
namespace KorvaneModules::OffersForCanvas {

// A price on a label: a coin price ("[C] 200", the offers' form) shows the coin's drawn icon
// (child "CoinIcon") before its amount, as a player reads it; any other price stands as it is.
void ShowPrice(Engine::UI::Text& label, const std::string& price);

enum class OfferInGameCardSize : std::int32_t { Small = 0, Medium = 1, Large = 2 };

class IFreeOfferPurchaseLabelDatabase {
public:
    virtual ~IFreeOfferPurchaseLabelDatabase() = default;
    virtual std::string GetLocalization(Offers::FreeOfferPurchaseLabelType type) = 0;
};

struct FreeOfferPurchaseLabelData {
    Offers::FreeOfferPurchaseLabelType labelType = Offers::FreeOfferPurchaseLabelType::Free;
    std::string labelSourceText;
    Offers::FreeOfferPurchaseLabelType LabelType() const { return labelType; }
    const std::string& LabelSourceText() const { return labelSourceText; }
};

class FreeOfferPurchaseLabelDatabase final : public IFreeOfferPurchaseLabelDatabase {
public:
    FreeOfferPurchaseLabelDatabase();
    explicit FreeOfferPurchaseLabelDatabase(std::vector<FreeOfferPurchaseLabelData> keys);
    // The first entry of the type, else the translation of "FREE".
    std::string GetLocalization(Offers::FreeOfferPurchaseLabelType type) override;

    std::vector<FreeOfferPurchaseLabelData> localizationKeys;

private:
    std::string defaultLocalizedLabel_;
};

class IFreeOfferPurchaseLabelDatabaseLoader {
public:
    virtual ~IFreeOfferPurchaseLabelDatabaseLoader() = default;
    virtual std::shared_ptr<IFreeOfferPurchaseLabelDatabase> Load() = 0;
};

// Services the game answers for the cards.
class IRewardSpriteProvider {
public:
    virtual ~IRewardSpriteProvider() = default;
    virtual std::shared_ptr<Engine::Sprite> GetSpriteForReward(const Offers::OfferReward& reward) = 0;
};
class IInventoryItemDataProviderForOffers {
public:
    virtual ~IInventoryItemDataProviderForOffers() = default;
    // The item's amount is a duration in seconds.
    virtual bool IsTimeFormatted(const std::string& itemId) = 0;
};
class IPrimaryCurrencyIdProvider {
public:
    virtual ~IPrimaryCurrencyIdProvider() = default;
    virtual std::string Value() = 0;
};
class ITimeFormattingUtilityForOffers {
public:
    virtual ~ITimeFormattingUtilityForOffers() = default;
    virtual std::string GetShorthandTimeWithNoZeroValues(std::int32_t seconds) = 0;
};

struct LabelConfigDTO {
    bool showLabel = false;
    std::string text;
};

class IOfferPurchaseButton : public Engine::ScriptBehaviour {
public:
    struct InitializationData {
        Offers::OfferTypeEnum offerType = Offers::OfferTypeEnum::IAP;
        std::string price;
        std::shared_ptr<LabelConfigDTO> labelConfigDto;
    };
    IOfferPurchaseButton() = default;
    IOfferPurchaseButton(const IOfferPurchaseButton&) : Engine::ScriptBehaviour() {}

    virtual void Initialize(const InitializationData& data) = 0;
    virtual void BuyButtonClicked() { buyClicked_.Raise(); }
    virtual void SetActive(bool active) = 0;
    Engine::Signal<>& OnBuyButtonClicked() { return buyClicked_; }

private:
    Engine::Signal<> buyClicked_;
};

class OfferPurchaseButton final : public IOfferPurchaseButton {
public:
    OfferPurchaseButton() = default;
    OfferPurchaseButton(const OfferPurchaseButton& other)
        : IOfferPurchaseButton(other), buyButton(other.buyButton), buttonText(other.buttonText),
          activePivot(other.activePivot) {}

    void Initialize(const InitializationData& data) override;
    // The active pivot when there is one, else the button's own object.
    void SetActive(bool active) override;

    Engine::Ref<Engine::UI::Button> buyButton;
    Engine::Ref<Engine::UI::Text> buttonText;
    Engine::Ref<Engine::GameObject> activePivot;

protected:
    void OnDestroy() override { click_.Reset(); }

private:
    Engine::Subscription click_;
};

class OfferRewardItem final : public Engine::ScriptBehaviour {
public:
    OfferRewardItem() = default;
    OfferRewardItem(const OfferRewardItem& other)
        : Engine::ScriptBehaviour(), amountLabel(other.amountLabel), icon(other.icon) {}
    // Without a sprite the template's icon stays.
    void Initialize(std::shared_ptr<Engine::Sprite> sprite, const std::string& amount);

    Engine::Ref<Engine::UI::Text> amountLabel;
    Engine::Ref<Engine::UI::Image> icon;
};

class DiscountSticker final : public Engine::ScriptBehaviour {
public:
    DiscountSticker() = default;
    DiscountSticker(const DiscountSticker& other)
        : Engine::ScriptBehaviour(), stickerPivot(other.stickerPivot), discountLabel(other.discountLabel) {}
    // An empty text hides the sticker.
    void Show(const std::string& discountText);
    void Hide();

    Engine::Ref<Engine::GameObject> stickerPivot;
    Engine::Ref<Engine::UI::Text> discountLabel;
};

// One sub-offer's card.
class OfferWidget final : public Engine::ScriptBehaviour {
public:
    OfferWidget() = default;
    OfferWidget(const OfferWidget& other);

    // Title, discount and button are set up once; the status on every call.
    void Initialize(std::int32_t index, const Offers::ISubOffer& subOffer, bool isOnlyPurchaseAllEnabled,
                    std::shared_ptr<IFreeOfferPurchaseLabelDatabaseLoader> loader,
                    std::shared_ptr<Offers::IPriceFormatter> priceFormatter);
    void SetCardBackground(std::shared_ptr<Engine::Sprite> sprite);
    void CleanUp() { buttonClick_.Reset(); }
    Engine::Signal<std::int32_t>& OnBuyButtonClicked() { return buyClicked_; }
    Engine::GameObject* RewardLayoutPivot() const { return rewardLayoutPivot.get(); }
    std::int32_t OfferIndex() const { return offerIndex_; }

    std::string GetPriceString(const Offers::ISubOffer& subOffer);

    Engine::Ref<OfferPurchaseButton> purchaseButton;
    Engine::Ref<Engine::GameObject> activePivot;
    Engine::Ref<Engine::GameObject> purchasedPivot;
    Engine::Ref<Engine::GameObject> lockedPivot;
    Engine::Ref<Engine::UI::Text> titleLabel;
    Engine::Ref<Engine::UI::Text> purchasedLabel;
    Engine::Ref<Engine::GameObject> rewardLayoutPivot;
    Engine::Ref<DiscountSticker> discountSticker;
    Engine::Ref<Engine::GameObject> claimedOverlay;
    Engine::Ref<Engine::UI::Image> cardBackground;
    Engine::Ref<Engine::UI::Image> cardBackgroundLocked;

protected:
    void OnDestroy() override { CleanUp(); }

private:
    void RefreshStatus(const Offers::ISubOffer& subOffer);
    std::string FreeLabel(const Offers::ISubOffer& subOffer);

    Engine::Signal<std::int32_t> buyClicked_;
    Engine::Subscription buttonClick_;
    std::int32_t offerIndex_ = 0;
    bool initialized_ = false;
    std::shared_ptr<IFreeOfferPurchaseLabelDatabaseLoader> freeOfferLabelLoader_;
    std::shared_ptr<Offers::IPriceFormatter> priceFormatter_;
};

class OfferView final : public CanvasViewPresentation::CanvasView {
public:
    OfferView() = default;
    OfferView(const OfferView& other);

    void Initialize(std::shared_ptr<Offers::IOffer> offer, bool purchaseAllEnabled,
                    bool isOnlyPurchaseAllEnabled, std::shared_ptr<Offers::IPriceFormatter> priceFormatter);
    void RegisterWidget(OfferWidget* widget);
    void SetTimeLeft(const std::string& text);
    void CloseView();

    Engine::Signal<std::int32_t>& OnOfferBuyButtonClicked() { return offerBuyClicked_; }
    Engine::Signal<>& OnBuyAllButtonClicked() { return buyAllClicked_; }
    Engine::Signal<>& OnDismissButtonClicked() { return dismissClicked_; }

    Engine::Transform* OffersContainer() const;
    bool HasPreplacedWidgets() const { return !preplacedWidgets.empty(); }
    const std::vector<Engine::Ref<OfferWidget>>& PreplacedWidgets() const { return preplacedWidgets; }
    const std::vector<OfferWidget*>& Widgets() const { return offerWidgets_; }

    Engine::Ref<Engine::UI::Image> bannerImage;
    // Optional: the banner's heading, which shows the offer's own name when it has one.
    Engine::Ref<Engine::UI::Text> titleLabel;
    Engine::Ref<Engine::UI::Text> timerLabel;
    Engine::Ref<Engine::GameObject> offersContainer;
    Engine::Ref<Engine::UI::Button> dismissButton;
    Engine::Ref<Engine::GameObject> buyAllPivot;
    Engine::Ref<Engine::UI::Button> buyAllButton;
    Engine::Ref<Engine::UI::Text> buyAllPriceLabel;
    Engine::Ref<Engine::UI::Text> buyAllOldPriceLabel;
    Engine::Ref<Engine::UI::Text> buyAllDiscountLabel;
    Engine::Ref<Engine::GameObject> lockedInfoPivot;
    Engine::Ref<Engine::UI::Text> lockedInfoLabel;
    std::vector<Engine::Ref<OfferWidget>> preplacedWidgets;

protected:
    void Update() override;
    void OnDestroy() override { CloseView(); }

private:
    void SetUpBuyAll(bool shown);

    std::shared_ptr<Offers::IOffer> offer_;
    std::shared_ptr<Offers::IPriceFormatter> priceFormatter_;
    std::vector<OfferWidget*> offerWidgets_;
    std::vector<Engine::Subscription> widgetClicks_;
    Engine::Subscription dismissClick_;
    Engine::Subscription buyAllClick_;
    Engine::Signal<std::int32_t> offerBuyClicked_;
    Engine::Signal<> buyAllClicked_;
    Engine::Signal<> dismissClicked_;
};

class PendingRewardsView;
class OffersSideButton;
class IOfferInGameCard;

// The object templates of the popup, as the asset model of the "OffersDefault" theme gives them:
// null for a template that is missing or lacks its component.
class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    virtual OfferView* GetOfferViewOneOffer() = 0;
    virtual OfferView* GetOfferViewThreeOffers() = 0;
    virtual std::shared_ptr<IFreeOfferPurchaseLabelDatabase> GetFreeOfferPurchaseLabelDatabase() = 0;
    virtual OfferRewardItem* GetOfferRewardItem() = 0;
    virtual OfferRewardItem* GetOfferRewardItemRibbon() = 0;
    virtual OfferWidget* GetOfferWidget() = 0;
    virtual PendingRewardsView* GetPendingRewardsView() = 0;
    virtual OffersSideButton* GetOffersSideButton() = 0;
    // The in-game cards' templates; the game registers them, since it draws the cards.
    virtual IOfferInGameCard* GetOfferCardOutOfLives(OfferInGameCardSize /*size*/) { return nullptr; }
    virtual IOfferInGameCard* GetOfferCardOutOfMoves(OfferInGameCardSize /*size*/) { return nullptr; }
    virtual IOfferInGameCard* GetOfferCardWithoutRewards() { return nullptr; }
};

// Over the templates built into the game (RegisterOfferViewTemplates).
class AssetModel final : public IAssetModel {
public:
    // The assets' paths in the offers bundle; their instances are named as the assets are,
    // without the extension ("OfferViewThreeOffers(Clone)").
    static constexpr const char* OfferViewOneOfferPath =
        "Default/Offers/Templates/OneOffer/OfferViewOneOffer.prefab";
    static constexpr const char* OfferViewThreeOffersPath =
        "Default/Offers/Templates/ThreeOffers/OfferViewThreeOffers.prefab";
    static constexpr const char* OfferRewardItemPath = "Default/Offers/General/OfferRewardItem.prefab";
    static constexpr const char* OfferRewardItemRibbonPath =
        "Default/Offers/General/OfferRewardItemRibbon.prefab";
    static constexpr const char* OfferWidgetPath = "Default/Offers/Templates/Common/OfferWidget.prefab";
    static constexpr const char* PendingRewardsViewPath = "Default/Offers/General/PendingRewardsView.prefab";
    static constexpr const char* OffersSideButtonPath = "Default/Offers/General/OffersSideButton.prefab";
    static constexpr const char* OfferCardWithoutRewardsPath =
        "Default/Offers/InGame/Common/OfferCardWithoutRewards.prefab";
    // "Default/Offers/InGame/OutOfLives/OfferCardOutOfLivesSmall.prefab" and so on.
    static std::string OfferCardPath(const std::string& location, OfferInGameCardSize size);

    OfferView* GetOfferViewOneOffer() override;
    OfferView* GetOfferViewThreeOffers() override;
    std::shared_ptr<IFreeOfferPurchaseLabelDatabase> GetFreeOfferPurchaseLabelDatabase() override;
    OfferRewardItem* GetOfferRewardItem() override;
    OfferRewardItem* GetOfferRewardItemRibbon() override;
    OfferWidget* GetOfferWidget() override;
    PendingRewardsView* GetPendingRewardsView() override;
    OffersSideButton* GetOffersSideButton() override;
    IOfferInGameCard* GetOfferCardOutOfLives(OfferInGameCardSize size) override;
    IOfferInGameCard* GetOfferCardOutOfMoves(OfferInGameCardSize size) override;
    IOfferInGameCard* GetOfferCardWithoutRewards() override;
};

class FreeOfferPurchaseLabelDatabaseLoader final : public IFreeOfferPurchaseLabelDatabaseLoader {
public:
    explicit FreeOfferPurchaseLabelDatabaseLoader(std::shared_ptr<IAssetModel> assets)
        : assets_(std::move(assets)) {}
    std::shared_ptr<IFreeOfferPurchaseLabelDatabase> Load() override {
        return assets_->GetFreeOfferPurchaseLabelDatabase();
    }

private:
    std::shared_ptr<IAssetModel> assets_;
};

// The moves a pack bought out of moves plays on with, as the out-of-moves card shows them: set
// while that card's popup runs, so that the popup lists them beside the pack's items.
struct OfferPlayOnMoves {
    std::int32_t moves = 0;
};

struct OfferViewBuilderServices {
    std::shared_ptr<IAssetModel> assets;
    std::shared_ptr<Offers::IPriceFormatter> priceFormatter;
    std::shared_ptr<Offers::IRewardInformationProvider> rewardInformation;
    std::shared_ptr<Offers::ITextureFromUrlLoader> textures;
    std::shared_ptr<IRewardSpriteProvider> rewardSprites;
    std::shared_ptr<IInventoryItemDataProviderForOffers> items;
    std::shared_ptr<IPrimaryCurrencyIdProvider> primaryCurrency;
    std::shared_ptr<ITimeFormattingUtilityForOffers> timeFormatting;
    std::shared_ptr<const OfferPlayOnMoves> playOnMoves;
};

// The view-building half of the popup's view controller.
class OfferViewBuilder {
public:
    explicit OfferViewBuilder(OfferViewBuilderServices services);

    // Throws InvalidOperationException "Offer template is not found!" for a template without a
    // view. The caller owns the returned view's object.
    OfferView* CreateView(const std::shared_ptr<Offers::IOffer>& offer);
    void TryApplyOfferCardBackground(OfferWidget& widget, const Offers::ISubOffer& subOffer);
    void PopulateRewards(OfferWidget& widget, const Offers::ISubOffer& subOffer);
    static constexpr const char* PlayOnMovesFormat = "+{0}\nmoves";
    std::string GetFormattedAmount(const Offers::OfferReward& reward);

private:
    OfferView* TemplateOf(const Offers::OfferTemplate& offerTemplate);
    void ConfigurePreplacedWidgets(OfferView& view, Offers::IOffer& offer, bool isOnlyPurchaseAllEnabled);
    void PopulateWidgets(OfferView& view, Offers::IOffer& offer, bool isOnlyPurchaseAllEnabled);

    OfferViewBuilderServices services_;
    std::shared_ptr<IFreeOfferPurchaseLabelDatabaseLoader> labelLoader_;
};

// Registers the placeholder templates of "Default/Offers/" and their component types, unless
// registered.
void RegisterOfferViewTemplates();

// Registers an offers template under its asset path unless registered; the instances are named
// after the asset without its extension.
void RegisterOfferTemplate(const std::string& assetPath, std::function<void(Engine::GameObject&)> builder);

} // namespace KorvaneModules::OffersForCanvas
