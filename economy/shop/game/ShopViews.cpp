/*
 * Turns shop data into cards on screen and sends purchase clicks back up. The view stores the data
 * it is given, and each render destroys the old cards and builds new ones from either the basic or
 * the extended content. A card's refresh runs a fixed sequence, with virtual hooks where bundle
 * and grouped cards add a name, a ribbon, reward groups and layout. A click goes from the buy
 * button to the card's signal, carrying the pack id, and from there to the view's own signal.
 * Missing containers, labels or templates are skipped, so a template may leave parts out.
 */
#include "economy/shop/game/ShopViews.h"

#include "core/localization/L.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "economy/shop/game/ShopClientAssets.h"
#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

#include <algorithm>

namespace Client::ShopClient {

namespace {

// Accepts null so that callers can pass optional template parts straight in, and leaves the object
// alone when its state already matches.
void SetVisible(Engine::GameObject* object, bool visible) {
    if (object != nullptr && object->activeSelf() != visible) object->SetActive(visible);
}

// Switched off before Destroy, so that even an object still attached to its parent is passed over
// by the active-child count in ApplyGridLayout.
void DestroyObject(Engine::GameObject* object) {
    if (object == nullptr) return;
    object->SetActive(false);
    Engine::Object::Destroy(object);
}

} // namespace

// Only a store purchase gets the message. A pack that is not one and has an empty price shows an
// empty label.
std::string PriceText(const ShopPackViewData& data) {
    if (data.IsStorePurchase && data.FormattedPrice.empty()) return ::L::Get("Store not available");
    return data.FormattedPrice;
}

void ShopCoinRewardWidget::Refresh(const ShopCoinRewardWidgetData& data) {
    if (auto* image = pile.get()) image->SetSprite(data.Pile);
    if (auto* label = amountLabel.get()) label->SetText(::L::FormatNumber(data.Amount));
}

void ShopCardRibbon::Refresh(ShopCardTag tag) {
    SetVisible(popularLabel.get(), tag == ShopCardTag::Popular);
    SetVisible(bestValueLabel.get(), tag == ShopCardTag::BestValue);
    SetVisible(gameObject(), tag != ShopCardTag::None);
}

// The listener reads packId_ at the moment of the click, so this single subscription stays right
// when Refresh later gives the card another pack.
void ShopPackCard::Awake() {
    if (auto* button = buyButton.get())
        buyClick_ = button->onClick().AddListener([this, button] {
            // Checked again at the click, so a card greyed by ShowBuyable raises nothing even if a
            // click reaches it.
            if (button->interactable()) buyPressed_.Raise(packId_);
        });
}

// The listener captures this card and its button as raw pointers, so it must not outlive them.
void ShopPackCard::OnDestroy() {
    buyClick_.Reset();
}

// The result belongs to the loaded template asset, not to an instance made for this card. Null
// covers an unset path, an unknown template and an asset without the component, and callers then
// go on without these visuals.
const VisualShopItemDatabase* ShopPackCard::VisualShopItems() const {
    if (visualShopItemDatabase.empty() || !Engine::ObjectTemplates::Contains(visualShopItemDatabase))
        return nullptr;
    Engine::GameObject* asset = Engine::ObjectTemplates::Load(visualShopItemDatabase);
    return asset != nullptr ? asset->GetComponent<VisualShopItemDatabase>() : nullptr;
}

// The exact opposite of the condition for the message in PriceText; change both together, or a
// card could show that message with a live buy button.
bool CanBeBought(const ShopPackViewData& data) {
    return !data.IsStorePurchase || !data.FormattedPrice.empty();
}

// The order matters. Old rewards go before new ones are made, PrepareRewards must reset the
// grouping before any container is asked for, and RewardsCreated lays out what the loop has
// produced. Rewards are passed on by reference because the grouped card recognises its key reward
// by address; a copy in the loop would break that.
void ShopPackCard::Refresh(const ShopPackViewData& data) {
    packId_ = data.PackId;
    if (auto* label = priceLabel.get()) label->SetText(PriceText(data));
    ShowBuyable(CanBeBought(data));
    RefreshDetails(data);
    ClearRewards();
    PrepareRewards(data);
    for (const ShopRewardViewData& reward : data.Rewards)
        CreateRewardWidget(reward);
    RewardsCreated();
}

void ShopPackCard::ShowBuyable(bool buyable) {
    Engine::UI::Button* button = buyButton.get();
    if (button == nullptr) return;
    button->SetInteractable(buyable);
    auto* face = button->gameObject()->GetComponent<Engine::UI::Image>();
    if (face == nullptr) return;
    // Taken before the first SetColor and never again. A card refreshed as unbuyable and then as
    // buyable turns grey and gets this colour back; reading it anew each time would store the grey
    // as the button's own.
    if (!buyFace_) buyFace_ = face->color();
    face->SetColor(buyable ? *buyFace_ : Engine::Color(0.62f, 0.62f, 0.64f));
}

// The plain card puts every reward in one container; the grouped card overrides this to sort them.
Engine::GameObject* ShopPackCard::GetRewardContainer(const ShopRewardViewData& /*reward*/) {
    return rewardContainer.get();
}

void ShopPackCard::ClearRewards() {
    for (const auto& reward : spawnedRewards_)
        DestroyObject(reward.get());
    spawnedRewards_.clear();
}

// A reward without a container is left out. Otherwise it gets the coin widget or the general one,
// and the object made is remembered so that the next ClearRewards can destroy it.
void ShopPackCard::CreateRewardWidget(const ShopRewardViewData& reward) {
    Engine::GameObject* parent = GetRewardContainer(reward);
    if (parent == nullptr) return;
    std::shared_ptr<Engine::Sprite> pileSprite;
    const VisualShopItemDatabase* visuals = VisualShopItems();
    Engine::GameObject* made = nullptr;
    // All these conditions must hold for the coin widget. A currency reward of 500 for which no
    // pile sprite is found falls through to the general widget, shown by its item id and the
    // amount 500.
    if (reward.Kind == ShopRewardKind::Currency && visuals != nullptr &&
        visuals->TryGetCoinPileSprite(reward.Amount, pileSprite) &&
        Engine::ObjectTemplates::Contains(coinRewardWidgetTemplate)) {
        made = Engine::Object::Instantiate(coinRewardWidgetTemplate, parent->transform());
        if (auto* widget = made != nullptr ? made->GetComponent<ShopCoinRewardWidget>() : nullptr)
            widget->Refresh({reward.Amount, pileSprite});
    } else if (Engine::ObjectTemplates::Contains(rewardDisplayWidgetTemplate)) {
        made = Engine::Object::Instantiate(rewardDisplayWidgetTemplate, parent->transform());
        if (auto* widget =
                made != nullptr ? made->GetComponent<Client::Rewards::RewardDisplayWidget>() : nullptr)
            widget->Refresh({reward.ItemId, reward.Amount});
    }
    if (made == nullptr) return;
    // Drawn by the cameras that draw the card: a card made into a shown shop has the shop's layer.
    GameObjectExtensions::SetLayerRecursively(made, gameObject()->layer());
    spawnedRewards_.emplace_back(made);
}

// The hook receives the base type, so the cast finds out whether a name and ribbon exist. Data of
// another kind leaves both as they were.
void ShopBundleCard::RefreshDetails(const ShopPackViewData& data) {
    const auto* bundle = dynamic_cast<const ShopBundleViewData*>(&data);
    if (bundle == nullptr) return;
    ShowName(bundle->Name);
    ShowRibbon(*bundle);
}

void ShopBundleCard::ShowName(const std::string& name) {
    auto* label = nameLabel.get();
    if (label == nullptr) return;
    label->SetText(name);
    SetVisible(label->gameObject(), !name.empty());
}

// Leaves spawnedRibbonId_ alone; ShowRibbon sets it straight after.
void ShopBundleCard::ClearRibbon() {
    if (auto* ribbon = spawnedRibbon_.get()) DestroyObject(ribbon->gameObject());
    spawnedRibbon_ = nullptr;
}

void ShopBundleCard::ShowRibbon(const ShopBundleViewData& data) {
    Engine::GameObject* placement = ribbonPlacement.get();
    if (placement == nullptr) return;
    const std::string wanted = data.Tag != ShopCardTag::None ? data.RibbonId : std::string();
    // The ribbon is rebuilt only when the id changes. Going from Popular to BestValue under the
    // same id keeps the object, and the final Refresh just swaps its labels.
    if (wanted != spawnedRibbonId_) {
        ClearRibbon();
        // Recorded before the lookup, so an id without a template is not looked up again until a
        // different one is wanted.
        spawnedRibbonId_ = wanted;
        ShopCardRibbon* ribbonTemplate = nullptr;
        if (const VisualShopItemDatabase* visuals = VisualShopItems();
            visuals != nullptr && visuals->TryGetRibbonTemplate(wanted, ribbonTemplate)) {
            Engine::GameObject* made =
                Engine::Object::Instantiate(*ribbonTemplate->gameObject(), placement->transform());
            if (made != nullptr) GameObjectExtensions::SetLayerRecursively(made, gameObject()->layer());
            spawnedRibbon_ = made != nullptr ? made->GetComponent<ShopCardRibbon>() : nullptr;
        }
    }
    if (auto* ribbon = spawnedRibbon_.get()) ribbon->Refresh(data.Tag);
}

// The first currency reward wins, else the first reward of all: booster, coins, booster gives the
// coins. The pointer leads into the given vector and is valid only while that vector lives
// unchanged.
const ShopRewardViewData*
ShopGroupedBundleCard::FindKeyReward(const std::vector<ShopRewardViewData>& rewards) {
    if (rewards.empty()) return nullptr;
    for (const ShopRewardViewData& reward : rewards)
        if (reward.Kind == ShopRewardKind::Currency) return &reward;
    return &rewards.front();
}

// Has to run before the first GetRewardContainer of a refresh, which relies on both the key reward
// and an empty list of filled containers.
void ShopGroupedBundleCard::PrepareRewards(const ShopPackViewData& data) {
    keyReward_ = FindKeyReward(data.Rewards);
    filledContainers_.clear();
}

// More than a getter: it also records the container as filled, which RewardsCreated later uses to
// decide what is shown.
Engine::GameObject* ShopGroupedBundleCard::GetRewardContainer(const ShopRewardViewData& reward) {
    Engine::GameObject* container = nullptr;
    // Compares addresses, not contents, so just one reward can be the key. With two currency
    // rewards the first goes here and the second falls through to the in-game group.
    if (&reward == keyReward_)
        container = keyRewardContainer.get();
    else if (reward.Kind == ShopRewardKind::PreLevelBooster)
        container = preLevelBoosterContainer.get();
    else if (reward.Kind == ShopRewardKind::Unlimited)
        container = unlimitedContainer.get();
    else
        container = inGameBoosterContainer.get();
    // Each container is listed once however many rewards it takes, and a null one is not listed.
    if (container != nullptr &&
        std::find(filledContainers_.begin(), filledContainers_.end(), container) == filledContainers_.end())
        filledContainers_.push_back(container);
    return container;
}

bool ShopGroupedBundleCard::IsFilled(const Engine::Ref<Engine::GameObject>& container) const {
    Engine::GameObject* object = container.get();
    return object != nullptr &&
           std::find(filledContainers_.begin(), filledContainers_.end(), object) != filledContainers_.end();
}

// Visibility is settled before the layout, which reads activeSelf to choose weights and skip
// groups.
void ShopGroupedBundleCard::RewardsCreated() {
    for (const auto* container :
         {&keyRewardContainer, &inGameBoosterContainer, &preLevelBoosterContainer, &unlimitedContainer})
        SetVisible(container->get(), IsFilled(*container));
    const bool inGame = IsFilled(inGameBoosterContainer);
    const bool preLevel = IsFilled(preLevelBoosterContainer);
    const bool unlimited = IsFilled(unlimitedContainer);
    // A divider needs a shown group on both sides. In-game plus unlimited shows only the second
    // divider; unlimited alone shows neither.
    SetVisible(preLevelBoosterDivider.get(), inGame && preLevel);
    SetVisible(unlimitedDivider.get(), unlimited && (inGame || preLevel));
    ApplyRewardsLayout();
}

// The row is found as the parent of the in-game container, so without that container no group is
// laid out.
void ShopGroupedBundleCard::ApplyRewardsLayout() {
    Engine::GameObject* inGame = inGameBoosterContainer.get();
    Engine::Transform* rowTransform = inGame != nullptr ? inGame->transform()->parent() : nullptr;
    auto* row = rowTransform != nullptr ? Engine::UI::RectTransform::Of(rowTransform->gameObject()) : nullptr;
    if (row == nullptr) return;
    if (auto* group = rowTransform->gameObject()->GetComponent<Engine::UI::HorizontalLayoutGroup>()) {
        group->spacing = 0;
        group->childAlignment = Engine::UI::TextAnchor::MiddleCenter;
        group->childControlWidth = true;
        group->childControlHeight = true;
        group->childForceExpandWidth = false;
        group->childForceExpandHeight = false;
    }
    // Weights come first and the rebuild second, because the grids below measure the widths this
    // rebuild gives their groups.
    ApplyGroupLayoutWeights();
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // Read once, before the grids change anything, so all three groups are scaled against the same
    // height.
    const float height = row->rect().height;
    ApplyGridLayout(inGameBoosterContainer.get(), height);
    ApplyGridLayout(preLevelBoosterContainer.get(), height);
    ApplyGridLayout(unlimitedContainer.get(), height);
    // The grids have changed their cell sizes and preferred heights, so the row is arranged once
    // more.
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
}

// With all three groups shown the weights add up to 100, so a row 500 wide splits into 190, 190
// and 120. With two shown, each gets 250.
void ShopGroupedBundleCard::ApplyGroupLayoutWeights() {
    auto visible = [](Engine::GameObject* group) { return group != nullptr && group->activeSelf(); };
    Engine::GameObject* groups[] = {inGameBoosterContainer.get(), preLevelBoosterContainer.get(),
                                    unlimitedContainer.get()};
    const bool allThree = visible(groups[0]) && visible(groups[1]) && visible(groups[2]);
    const float weights[] = {allThree ? InGameBoosterThreeGroupFlexibleWidth : EqualGroupFlexibleWidth,
                             allThree ? PreLevelBoosterThreeGroupFlexibleWidth : EqualGroupFlexibleWidth,
                             allThree ? UnlimitedThreeGroupFlexibleWidth : EqualGroupFlexibleWidth};
    for (int i = 0; i < 3; ++i) {
        auto* element = groups[i] != nullptr ? groups[i]->GetComponent<Engine::UI::LayoutElement>() : nullptr;
        if (element == nullptr) continue;
        element->ignoreLayout = false;
        // Zero minimum and preferred widths leave the whole row to be shared by weight, whatever
        // the groups contain.
        element->minWidth = 0;
        element->preferredWidth = 0;
        element->flexibleWidth = weights[i];
        element->minHeight = 0;
        element->flexibleHeight = -1;
    }
}

// The tighter limit wins. Width 165 with 2 columns gives 165 / 220 = 0.75, height 136 with 2 rows
// gives 136 / 272 = 0.5, so cells come out at 55 by 68. Columns and rows must be at least 1, as
// they are divisors.
float ShopGroupedBundleCard::GetCellScale(float width, int columns, int rows, float availableHeight) {
    float scale = 1;
    if (width > 0) scale = std::min(1.0f, width / (MaximumRewardCellWidth * static_cast<float>(columns)));
    if (availableHeight > 0)
        scale = std::min(scale, availableHeight / (MaximumRewardCellHeight * static_cast<float>(rows)));
    return std::clamp(scale, 0.0f, 1.0f);
}

// One to three columns by the number of rewards; the cells shrink to fit the group's width and
// the row's height, never beyond the largest cell.
void ShopGroupedBundleCard::ApplyGridLayout(Engine::GameObject* container, float availableHeight) {
    if (container == nullptr || !container->activeSelf()) return;
    int count = 0;
    for (int i = 0; i < container->transform()->childCount(); ++i)
        if (container->transform()->GetChild(i)->gameObject()->activeSelf()) ++count;
    // Also keeps the column and row counts below from reaching zero.
    if (count == 0) return;
    auto* grid = container->GetComponent<Engine::UI::GridLayoutGroup>();
    if (grid == nullptr) return;
    // One reward gets 1 column, two to four get 2, five or more get 3. The row count rounds up: 5
    // rewards make (5 + 2) / 3 = 2 rows, and 7 make 3.
    const int columns = count < 2 ? 1 : count <= 4 ? 2 : 3;
    const int rows = (count + columns - 1) / columns;
    auto* rect = Engine::UI::RectTransform::Of(container);
    const float scale =
        GetCellScale(rect != nullptr ? rect->rect().width : 0, columns, rows, availableHeight);
    grid->childAlignment = Engine::UI::TextAnchor::MiddleCenter;
    grid->startCorner = Engine::UI::GridLayoutGroup::Corner::UpperLeft;
    grid->startAxis = Engine::UI::GridLayoutGroup::Axis::Horizontal;
    grid->constraint = Engine::UI::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = columns;
    grid->spacing = Engine::Vector2{0, 0};
    grid->cellSize = Engine::Vector2{MaximumRewardCellWidth * scale, MaximumRewardCellHeight * scale};
    // The height of the whole grid: 2 rows at scale 0.5 ask for 136 * 0.5 * 2 = 136.
    if (auto* element = container->GetComponent<Engine::UI::LayoutElement>())
        element->preferredHeight = MaximumRewardCellHeight * scale * static_cast<float>(rows);
    if (rect != nullptr) Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

// The buttons do nothing until this has run. Old subscriptions are dropped first, so a second call
// replaces the listeners instead of doubling them.
void ShopView::Initialize() {
    buttonClicks_.clear();
    if (auto* button = closeButton.get())
        buttonClicks_.push_back(button->onClick().AddListener([this] { closeViewTriggered_.Raise(); }));
    if (auto* button = moreOffersButton.get())
        buttonClicks_.push_back(button->onClick().AddListener([this] { SetExtended(true); }));
    if (auto* button = showLessButton.get())
        buttonClicks_.push_back(button->onClick().AddListener([this] { SetExtended(false); }));
}

void ShopView::OnDestroy() {
    buttonClicks_.clear();
    cardSubscriptions_.clear();
}

// The data is kept because SetExtended renders again without being given any. The current page and
// scroll position are not reset here.
void ShopView::Refresh(ShopViewData data) {
    viewData_ = std::move(data);
    if (auto* button = closeButton.get()) SetVisible(button->gameObject(), viewData_.ShouldShowCloseButton);
    // The close button and the footer tabs exclude each other: one flag shows the first and hides
    // the second.
    SetVisible(footerTabs.get(), !viewData_.ShouldShowCloseButton);
    Render();
}

void ShopView::SetExtended(bool value) {
    isExtended_ = value;
    Render();
    // After Render, so the position is set on the new page's content and not on the cards just
    // removed.
    ScrollToTop();
}

void ShopView::ScrollToTop() {
    auto* scroll = scrollRect.get();
    if (scroll == nullptr) return;
    // Stops any scrolling still under way, which could otherwise carry the list off the top again.
    scroll->StopMovement();
    // In normalized terms 1 is the top and 0 the bottom.
    scroll->SetVerticalNormalizedPosition(1);
}

// Cards are not reused, so pointers to them taken before a render must not be kept.
void ShopView::Render() {
    ClearPackCards();
    const ShopContentViewData& content = isExtended_ ? viewData_.ExtendedContent : viewData_.BasicContent;
    CreatePackCards(content.Bundles, bundleContainer.get(), fallbackBundleCard);
    CreatePackCards(content.CoinPacks, coinPackContainer.get(), fallbackCoinPackCard);
    if (auto* button = moreOffersButton.get()) SetVisible(button->gameObject(), !isExtended_);
    if (auto* button = showLessButton.get()) SetVisible(button->gameObject(), isExtended_);
    if (auto* scroll = scrollRect.get()) {
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(
            Engine::UI::RectTransform::Of(scroll->gameObject()));
        if (auto* scrolled = scroll->content())
            Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(scrolled);
    }
    // Raised last, when the cards exist and the layout is rebuilt, so listeners can read final
    // sizes and PackCards().
    contentRebuilt_.Raise();
}

void ShopView::ClearPackCards() {
    // The subscriptions go before the cards whose signals they are tied to.
    cardSubscriptions_.clear();
    for (const auto& card : packCards_)
        if (auto* alive = card.get()) DestroyObject(alive->gameObject());
    packCards_.clear();
}

template <class Data>
void ShopView::CreatePackCards(const std::vector<Data>& packs, Engine::GameObject* container,
                               const std::string& fallback) {
    // Cards are made in data order, and each pack is passed by reference to its base, so a bundle
    // keeps its real type for the cast in ShopBundleCard::RefreshDetails.
    for (const Data& pack : packs)
        CreateCard(pack, container, fallback);
}

// The template for the pack's style is tried first, then the fallback path. If neither yields a
// card, the pack is not shown.
void ShopView::CreateCard(const ShopPackViewData& data, Engine::GameObject* container,
                          const std::string& fallback) {
    if (container == nullptr) return;
    ShopPackCard* cardTemplate = nullptr;
    if (Engine::ObjectTemplates::Contains(shopItemDatabase)) {
        if (Engine::GameObject* asset = Engine::ObjectTemplates::Load(shopItemDatabase))
            if (auto* database = asset->GetComponent<VisualShopItemDatabase>())
                database->TryGetPackCardTemplate(data.StyleId, cardTemplate);
    }
    if (cardTemplate == nullptr && Engine::ObjectTemplates::Contains(fallback))
        if (Engine::GameObject* asset = Engine::ObjectTemplates::Load(fallback))
            cardTemplate = asset->GetComponent<ShopPackCard>();
    if (cardTemplate == nullptr) return;
    Engine::GameObject* made =
        Engine::Object::Instantiate(*cardTemplate->gameObject(), container->transform());
    auto* card = made != nullptr ? made->GetComponent<ShopPackCard>() : nullptr;
    if (card == nullptr) return;
    // Must come before the card's Refresh, since reward widgets and ribbons copy the layer of the
    // card.
    GameObjectExtensions::SetLayerRecursively(made, gameObject()->layer());
    cardSubscriptions_.push_back(
        card->BuyPressed().Subscribe([this](const std::string& packId) { buyPackPressed_.Raise(packId); }));
    packCards_.emplace_back(card);
    // Last, when the card already sits in its container: a grouped card measures its row during
    // this call.
    card->Refresh(data);
}

} // namespace Client::ShopClient
