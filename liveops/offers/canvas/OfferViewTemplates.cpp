// The placeholder popup of "Default/Offers/": flat panels in distinct colours per part, so each
// card, price, reward cell and the buy-all block can be told apart on a screenshot.

#include "liveops/offers/canvas/OfferViews.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace KorvaneModules::OffersForCanvas {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

// Sizes are in the canvas's reference resolution (1284 by 2778).
void BuildOfferView(Engine::GameObject& root, const Color& frameColor, float frameHeight,
                    Engine::Vector2 cell) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<OfferView>();
    Backdrop(root, Color(0.05f, 0.05f, 0.1f, 0.75f));
    Engine::GameObject* frame = Child(root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {1180, frameHeight});
    Panel(*frame, frameColor);

    Engine::GameObject* banner = Child(*frame, "Banner", {0, 0.84f}, {1, 1});
    view->bannerImage = Panel(*banner, Color(0.55f, 0.2f, 0.45f));
    view->titleLabel = Label(*banner, "Title", "Special offer", 90, Color(1, 1, 1));
    Engine::GameObject* timer = Child(*frame, "Timer", {0.25f, 0.79f}, {0.75f, 0.84f});
    Panel(*timer, Color(0.15f, 0.15f, 0.2f));
    view->timerLabel = Label(*timer, "Label", "", 54, Color(1, 0.9f, 0.5f));

    Engine::GameObject* cards = Child(*frame, "Offers", {0.03f, 0.2f}, {0.97f, 0.78f});
    auto* grid = cards->AddComponent<Engine::UI::GridLayoutGroup>();
    grid->cellSize = cell;
    grid->spacing = {16, 16};
    grid->childAlignment = Engine::UI::TextAnchor::MiddleCenter;
    view->offersContainer = cards;

    Engine::GameObject* lockedInfo = Child(*frame, "LockedInfo", {0.05f, 0.15f}, {0.95f, 0.2f});
    view->lockedInfoPivot = lockedInfo;
    view->lockedInfoLabel =
        Label(*lockedInfo, "Label", "Buy in order to unlock the next offer", 44, Color(0.3f, 0.2f, 0.15f));

    Engine::GameObject* buyAll = Child(*frame, "BuyAll", {0.08f, 0.03f}, {0.92f, 0.14f});
    Panel(*buyAll, Color(0.2f, 0.35f, 0.65f));
    view->buyAllPivot = buyAll;
    ButtonParts buyAllButton =
        Button(*buyAll, "BuyAllButton", {420, 130}, {160, 0}, 0.5f, Color(0.3f, 0.75f, 0.3f), "");
    view->buyAllButton = buyAllButton.button;
    view->buyAllPriceLabel = buyAllButton.label;
    Engine::GameObject* buyAllTitle = Child(*buyAll, "Title", {0, 0.5f}, {0.45f, 1});
    Label(*buyAllTitle, "Label", "Buy all", 56, Color(1, 1, 1));
    Engine::GameObject* oldPrice = Child(*buyAll, "OldPrice", {0, 0}, {0.45f, 0.5f});
    view->buyAllOldPriceLabel = Label(*oldPrice, "Label", "", 44, Color(0.85f, 0.85f, 0.9f));
    view->buyAllOldPriceLabel->gameObject()->SetActive(false);
    Engine::GameObject* discount = Child(*buyAll, "Discount", {0.88f, 0.6f}, {1.02f, 1.2f});
    Panel(*discount, Color(0.9f, 0.2f, 0.2f));
    view->buyAllDiscountLabel = Label(*discount, "Label", "", 44, Color(1, 1, 1));
    view->buyAllDiscountLabel->gameObject()->SetActive(false);

    ButtonParts dismiss =
        Button(*frame, "DismissButton", {120, 120}, {520, 0}, 0.95f, Color(0.8f, 0.25f, 0.25f), "X");
    view->dismissButton = dismiss.button;
}

void BuildOneOffer(Engine::GameObject& root) {
    BuildOfferView(root, Color(0.93f, 0.88f, 0.75f), 1700, {700, 900});
}

void BuildThreeOffers(Engine::GameObject& root) {
    BuildOfferView(root, Color(0.9f, 0.93f, 0.8f), 2100, {340, 1000});
}

void BuildOfferWidget(Engine::GameObject& root) {
    Place(root, {0, 0}, {0, 0}, {340, 1000});
    auto* widget = root.AddComponent<OfferWidget>();
    widget->cardBackground = Panel(*Child(root, "Background", {0, 0}, {1, 1}), Color(0.98f, 0.96f, 0.9f));
    widget->activePivot = Child(root, "Active", {0, 0}, {1, 1});
    Engine::GameObject* title = Child(*widget->activePivot, "Title", {0, 0.88f}, {1, 1});
    Panel(*title, Color(0.35f, 0.55f, 0.8f));
    widget->titleLabel = Label(*title, "Label", "", 46, Color(1, 1, 1));

    Engine::GameObject* rewards = Child(*widget->activePivot, "Rewards", {0.05f, 0.2f}, {0.95f, 0.86f});
    auto* grid = rewards->AddComponent<Engine::UI::GridLayoutGroup>();
    grid->cellSize = {140, 170};
    grid->spacing = {10, 10};
    grid->childAlignment = Engine::UI::TextAnchor::MiddleCenter;
    widget->rewardLayoutPivot = rewards;

    ButtonParts buy = Button(*widget->activePivot, "PurchaseButton", {300, 120}, {0, 0}, 0.09f,
                             Color(0.95f, 0.62f, 0.15f), "");
    auto* button = buy.pivot->AddComponent<OfferPurchaseButton>();
    button->buyButton = buy.button;
    button->buttonText = buy.label;
    widget->purchaseButton = button;

    widget->purchasedPivot = Child(root, "Purchased", {0, 0}, {1, 0.18f});
    Panel(*widget->purchasedPivot, Color(0.25f, 0.6f, 0.3f));
    // One word for a tier paid for and for a free gift taken: "Bought" was wrong on the gift.
    widget->purchasedLabel = Label(*widget->purchasedPivot, "Label", "Collected", 52, Color(1, 1, 1));
    widget->purchasedPivot->SetActive(false);

    widget->lockedPivot = Child(root, "Locked", {0, 0}, {1, 1});
    widget->cardBackgroundLocked = Panel(*widget->lockedPivot, Color(0.1f, 0.1f, 0.15f, 0.55f));
    // On the purchase button, which a locked tier cannot use: the rewards above stay readable.
    Engine::GameObject* lock = Child(*widget->lockedPivot, "Lock", {0.04f, 0.02f}, {0.96f, 0.16f});
    Panel(*lock, Color(0.18f, 0.18f, 0.24f));
    Label(*lock, "Label", "Locked", 48, Color(1, 1, 1));
    widget->lockedPivot->SetActive(false);

    widget->claimedOverlay = Child(root, "ClaimedOverlay", {0, 0.2f}, {1, 0.86f});
    // A tint over the taken rewards, with no word of its own: the label under them says "Collected".
    Panel(*widget->claimedOverlay, Color(0.2f, 0.65f, 0.3f, 0.6f));
    widget->claimedOverlay->SetActive(false);

    Engine::GameObject* sticker = Child(root, "DiscountSticker", {0.65f, 0.8f}, {1.05f, 0.9f});
    Panel(*sticker, Color(0.9f, 0.2f, 0.2f));
    auto* discount = root.AddComponent<DiscountSticker>();
    discount->stickerPivot = sticker;
    discount->discountLabel = Label(*sticker, "Label", "", 44, Color(1, 1, 1));
    widget->discountSticker = discount;
    sticker->SetActive(false);
}

void BuildRewardItem(Engine::GameObject& root, const Color& tint) {
    Place(root, {0, 0}, {0, 0}, {140, 170});
    auto* item = root.AddComponent<OfferRewardItem>();
    Panel(*Child(root, "Cell", {0, 0}, {1, 1}), tint);
    Engine::GameObject* icon = Child(root, "Icon", {0.5f, 0.62f}, {0.5f, 0.62f}, {110, 110});
    auto* image = icon->AddComponent<Engine::UI::Image>();
    image->SetRaycastTarget(false);
    item->icon = image;
    item->amountLabel =
        Label(*Child(root, "Amount", {0, 0}, {1, 0.28f}), "Label", "", 40, Color(0.25f, 0.15f, 0.1f));
}

template <class T> void RegisterType(const char* name) {
    if (!Engine::ComponentTypes::Contains(name)) Engine::ComponentTypes::Register<T>(name);
}

} // namespace

void RegisterOfferTemplate(const std::string& assetPath, std::function<void(Engine::GameObject&)> builder) {
    std::string name = assetPath.substr(assetPath.find_last_of('/') + 1);
    if (const auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.erase(dot);
    Engine::ObjectTemplates::RegisterIfAbsent(assetPath,
                                              [name, builder = std::move(builder)](Engine::GameObject& root) {
                                                  root.SetName(name);
                                                  builder(root);
                                              });
}

void RegisterOfferViewTemplates() {
    RegisterType<OfferView>("KorvaneModules.OffersForCanvas.OfferView");
    RegisterType<OfferWidget>("KorvaneModules.OffersForCanvas.OfferWidget");
    RegisterType<OfferPurchaseButton>("KorvaneModules.OffersForCanvas.OfferPurchaseButton");
    RegisterType<OfferRewardItem>("KorvaneModules.OffersForCanvas.OfferRewardItem");
    RegisterType<DiscountSticker>("KorvaneModules.OffersForCanvas.DiscountSticker");
    RegisterOfferTemplate(AssetModel::OfferViewOneOfferPath, &BuildOneOffer);
    RegisterOfferTemplate(AssetModel::OfferViewThreeOffersPath, &BuildThreeOffers);
    RegisterOfferTemplate(AssetModel::OfferWidgetPath, &BuildOfferWidget);
    RegisterOfferTemplate(AssetModel::OfferRewardItemPath,
                          [](Engine::GameObject& root) { BuildRewardItem(root, Color(0.85f, 0.9f, 0.98f)); });
    RegisterOfferTemplate(AssetModel::OfferRewardItemRibbonPath,
                          [](Engine::GameObject& root) { BuildRewardItem(root, Color(0.98f, 0.85f, 0.6f)); });
}

} // namespace KorvaneModules::OffersForCanvas
