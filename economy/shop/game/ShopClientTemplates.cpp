/*
 * Builds the shop's placeholder screens, cards and widgets in code and registers each builder
 * under a template path. A builder receives an empty root, sizes it, adds the component that
 * drives it and fills that component's fields with the children it has just made. The pieces find
 * one another by path and not by pointer: the view names its cards, the cards name their reward
 * widgets, and the item database names cards and ribbons. RegisterShopClientTemplates is the way
 * in and has to run before any of these paths is asked for.
 */
#include "economy/items/catalogue/InventoryItemCatalogue.h"
#include "economy/items/inventory_widgets/InventoryWidget.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "economy/shop/game/ShopClientAssets.h"
#include "economy/shop/game/ShopViews.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/view_templates/TemplateBuilding.h"

// Placeholder art of the shop, in the canvas's reference resolution (1284 by 2778).
namespace Client::ShopClient {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

// Each path is both the key a builder is registered under and the value stored in a component or
// database field. Use the constant in both places, because a path spelled differently in one of
// them finds no template.
constexpr const char* BundleCardPath = "ShopClient/Cards/BundleCard";
constexpr const char* GroupedBundleCardPath = "ShopClient/Cards/GroupedBundleCard";
constexpr const char* CoinPackCardPath = "ShopClient/Cards/CoinPackCard";
constexpr const char* RedRibbonPath = "ShopClient/Ribbons/RedRibbon";
constexpr const char* GoldRibbonPath = "ShopClient/Ribbons/GoldRibbon";
constexpr const char* CoinRewardWidgetPath = "ShopClient/CoinRewardWidget";
constexpr const char* RewardDisplayWidgetPath = "ShopClient/RewardDisplayWidget";

const Color Ink(0.28f, 0.17f, 0.1f);
const Color Buy(0.2f, 0.62f, 0.3f);

// States the size a parent layout group should give the object. It does not size the object's own
// rect, which is why the builders that call Place pass the same numbers twice and must keep them
// in step.
Engine::UI::LayoutElement* Sized(Engine::GameObject& object, float width, float height) {
    auto* element = object.AddComponent<Engine::UI::LayoutElement>();
    element->preferredWidth = width;
    element->preferredHeight = height;
    return element;
}

// With both force-expand flags off, spare room in the row stays around the centred children
// instead of stretching them.
Engine::UI::HorizontalLayoutGroup* Row(Engine::GameObject& object, float spacing) {
    auto* row = object.AddComponent<Engine::UI::HorizontalLayoutGroup>();
    row->spacing = spacing;
    row->childAlignment = Engine::UI::TextAnchor::MiddleCenter;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    return row;
}

// The cell size decides how large each child is, so children of a grid need no call to Sized; the
// coin pack card relies on this.
Engine::UI::GridLayoutGroup* Grid(Engine::GameObject& object, Engine::Vector2 cell, Engine::Vector2 spacing) {
    auto* grid = object.AddComponent<Engine::UI::GridLayoutGroup>();
    grid->cellSize = cell;
    grid->spacing = spacing;
    grid->childAlignment = Engine::UI::TextAnchor::MiddleCenter;
    return grid;
}

// The part that all three kinds of card share: where rewards go, which templates fill them, and
// the buy button with its price label. The price text starts empty. Since the button is created
// here, anything that adjusts it has to come after this call.
void FillCard(ShopPackCard& card, Engine::GameObject& root, Engine::GameObject& rewards, float buttonY) {
    card.rewardContainer = &rewards;
    card.rewardDisplayWidgetTemplate = RewardDisplayWidgetPath;
    card.coinRewardWidgetTemplate = CoinRewardWidgetPath;
    card.visualShopItemDatabase = ShopClientAssets::VisualShopItemDatabasePath;
    ButtonParts buy = Button(root, "BuyButton", {360, 130}, {0, 0}, buttonY, Buy, "");
    card.buyButton = buy.button;
    card.priceLabel = buy.label;
}

// The card is 1180 wide, the same as the Bundles container in BuildShopView. That column controls
// the height of its children but not their width, so the height comes from Sized and the width
// from Place.
void BuildBundleCard(Engine::GameObject& root) {
    Place(root, {0, 0}, {0, 0}, {1180, 520});
    Sized(root, 1180, 520);
    Panel(root, Color(0.98f, 0.86f, 0.62f));
    auto* card = root.AddComponent<ShopBundleCard>();
    // Children are laid out in fractions of the card. The name takes 0.8 to 0.97 of the height,
    // 0.17 of 520 or about 88 units, and the rewards take 0.32 to 0.8, about 250 units. The two
    // bands meet at 0.8, so moving one edge means moving the other.
    Engine::GameObject* name = Child(root, "Name", {0, 0.8f}, {1, 0.97f});
    card->nameLabel = Label(*name, "Label", "", 64, Ink);
    Engine::GameObject* rewards = Child(root, "Rewards", {0.03f, 0.32f}, {0.97f, 0.8f});
    Row(*rewards, 24);
    // An empty holder at the card's top left corner, with the same 300 by 90 size as the root made
    // by BuildRibbon.
    card->ribbonPlacement = Child(root, "RibbonPlacement", {0, 1}, {0, 1}, {300, 90}, {140, -20});
    FillCard(*card, root, *rewards, 0.15f);
}

// Splits the rewards: the key reward stands alone on the left, and the rest sit in a row of three
// groups with a divider between neighbours.
void BuildGroupedBundleCard(Engine::GameObject& root) {
    Place(root, {0, 0}, {0, 0}, {1180, 640});
    Sized(root, 1180, 640);
    Panel(root, Color(0.96f, 0.78f, 0.5f));
    auto* card = root.AddComponent<ShopGroupedBundleCard>();
    Engine::GameObject* name = Child(root, "Name", {0, 0.84f}, {1, 0.98f});
    card->nameLabel = Label(*name, "Label", "", 64, Ink);
    Engine::GameObject* key = Child(root, "KeyReward", {0.02f, 0.3f}, {0.3f, 0.84f});
    Row(*key, 0);
    // The same object also serves as the card's general reward container, because FillCard
    // receives it as the rewards object below.
    card->keyRewardContainer = key;
    Engine::GameObject* row = Child(root, "RewardsRow", {0.32f, 0.3f}, {0.98f, 0.84f});
    Row(*row, 0);
    // Makes one reward group inside the row. It captures the row by reference, so it is only
    // usable within this builder and after the row exists. Cells are 110 by 136, smaller than the
    // 150 by 180 a reward widget asks for on its own.
    auto group = [&](const char* groupName) {
        Engine::GameObject* object = Engine::GameObject::Create(groupName, row->transform());
        Engine::UI::RectTransform::Of(object);
        object->AddComponent<Engine::UI::LayoutElement>();
        Grid(*object, {110, 136}, {8, 8});
        return object;
    };
    // A thin bar, 6 by 260, whose size the row takes from its LayoutElement.
    auto divider = [&](const char* dividerName) {
        Engine::GameObject* object = Engine::GameObject::Create(dividerName, row->transform());
        Engine::UI::RectTransform::Of(object);
        Sized(*object, 6, 260);
        Panel(*object, Color(0.7f, 0.5f, 0.3f));
        return object;
    };
    // The order of creation is the order from left to right in the row. Each divider is made just
    // before the group whose name it carries, so it stands on that group's left; reordering these
    // lines moves the groups on screen.
    card->inGameBoosterContainer = group("InGameBoosters");
    card->preLevelBoosterDivider = divider("PreLevelDivider");
    card->preLevelBoosterContainer = group("PreLevelBoosters");
    card->unlimitedDivider = divider("UnlimitedDivider");
    card->unlimitedContainer = group("Unlimited");
    card->rewardContainer = key;
    card->ribbonPlacement = Child(root, "RibbonPlacement", {0, 1}, {0, 1}, {300, 90}, {140, -20});
    FillCard(*card, root, *key, 0.13f);
}

// A plain ShopPackCard without a name label or ribbon holder. It skips Sized because the coin pack
// grid imposes its cell of 380 by 520, which has to match the size placed here.
void BuildCoinPackCard(Engine::GameObject& root) {
    Place(root, {0, 0}, {0, 0}, {380, 520});
    Panel(root, Color(0.99f, 0.9f, 0.7f));
    auto* card = root.AddComponent<ShopPackCard>();
    Engine::GameObject* rewards = Child(root, "Rewards", {0, 0.35f}, {1, 0.95f});
    Row(*rewards, 0);
    FillCard(*card, root, *rewards, 0.15f);
    // FillCard makes the button 360 wide, which would leave only 20 of this card's 380 units free.
    // Narrowing it to 320 leaves 60. The button exists only once FillCard has run.
    Engine::UI::RectTransform::Of(card->buyButton.get()->gameObject())->SetSizeDelta({320, 120});
}

// One builder for every ribbon colour. Both labels occupy the same root and neither is hidden
// here; the component receives their game objects, so a whole label can be switched off at once.
void BuildRibbon(Engine::GameObject& root, Color color) {
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 90});
    Panel(root, color);
    auto* ribbon = root.AddComponent<ShopCardRibbon>();
    ribbon->popularLabel = Label(root, "Popular", "Popular", 48, Color(1, 1, 1))->gameObject();
    ribbon->bestValueLabel = Label(root, "BestValue", "Best Value", 48, Color(1, 1, 1))->gameObject();
}

void BuildCoinRewardWidget(Engine::GameObject& root) {
    Place(root, {0, 0}, {0, 0}, {260, 280});
    Sized(root, 260, 280);
    auto* widget = root.AddComponent<ShopCoinRewardWidget>();
    // Equal minimum and maximum anchors make this a fixed 200 by 200 square about one point. At
    // 0.62 of 280 its centre is 173.6 high, so it reaches down to 73.6 and stays clear of the
    // amount, which fills the lowest quarter, up to 70.
    Engine::GameObject* pile = Child(root, "Pile", {0.5f, 0.62f}, {0.5f, 0.62f}, {200, 200});
    auto* image = pile->AddComponent<Engine::UI::Image>();
    // The picture is decoration, so it is kept out of raycasts and does not catch a press or drag
    // meant for something behind it. No sprite is set here; the pile pictures are entries of the
    // item database.
    image->SetRaycastTarget(false);
    widget->pile = image;
    Engine::GameObject* amount = Child(root, "Amount", {0, 0}, {1, 0.25f});
    widget->amountLabel = Label(*amount, "Label", "", 56, Ink);
}

// Only the root's size and the component are set. The 150 by 180 holds in a row, while a grid
// applies its own cell size instead.
void BuildRewardDisplayWidget(Engine::GameObject& root) {
    Place(root, {0, 0}, {0, 0}, {150, 180});
    Sized(root, 150, 180);
    root.AddComponent<Client::Rewards::RewardDisplayWidget>();
}

// The coins the player holds, on the shop's header: a purchase's coins land here. The inventory
// keeps it current once it wakes up, so it is woken after its parts are set.
void BuildCoinBalance(Engine::GameObject& header) {
    Engine::GameObject* balance = Child(header, "CoinCounter", {0.02f, 0.12f}, {0.3f, 0.88f});
    balance->SetActive(false);
    Panel(*balance, Color(0.1f, 0.14f, 0.3f, 0.9f));
    Engine::GameObject* icon = Child(*balance, "Icon", {0.03f, 0.1f}, {0.33f, 0.9f});
    auto* image = icon->AddComponent<Engine::UI::Image>();
    // A function-local static, so the provider is built on the first call only and then shared by
    // every later shop view for the rest of the program.
    static Client::InventoryItems::InventoryItemDataProvider icons(
        std::make_shared<Client::InventoryItems::InventoryAssets>());
    image->SetSprite(icons.GetItemData(Client::InventoryItems::ItemsConstants::COINS).ItemIcon);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    auto* counter = balance->AddComponent<Client::InventoryItems::InventoryWidget>();
    counter->item = Client::InventoryItems::ItemsConstants::COINS;
    counter->amountLabel =
        Label(*Child(*balance, "Amount", {0.35f, 0}, {0.97f, 1}), "Label", "0", 64, Color(1, 0.9f, 0.45f));
    // Points at the icon and not at the whole panel, so collected coins fly to the coin picture.
    counter->collectPosition = icon->transform();
    balance->SetActive(true);
}

// One template serves both the popup and the tab. It therefore carries the close button and the
// footer tabs together, and the view is handed both. The backdrop is created before the frame so
// that it is drawn behind it.
void BuildShopView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<ShopView>();
    Backdrop(root, Color(0.05f, 0.05f, 0.1f, 0.75f));
    // The frame starts at 0.05 of the height, exactly where the footer tabs end, so the two never
    // overlap. It is 0.96 of 1284 wide, about 1232 units, which holds the 1180 wide content and 20
    // units of padding on each side.
    Engine::GameObject* frame = Child(root, "Frame", {0.02f, 0.05f}, {0.98f, 0.93f});
    Panel(*frame, Color(0.93f, 0.89f, 0.78f));
    // The header is the top 0.06 of the frame. At the reference height that is 0.06 of about 2445,
    // or 147 units, just enough for the close button of 130.
    Engine::GameObject* header = Child(*frame, "Header", {0, 0.94f}, {1, 1});
    Panel(*header, Color(0.2f, 0.45f, 0.7f));
    Label(*header, "Title", "Shop", 90, Color(1, 1, 1));
    BuildCoinBalance(*header);
    view->closeButton =
        Button(*header, "CloseButton", {130, 130}, {520, 0}, 0.5f, Color(0.85f, 0.3f, 0.25f), "X").button;
    Engine::GameObject* footer = Child(root, "FooterTabs", {0, 0}, {1, 0.05f});
    Panel(*footer, Color(0.15f, 0.25f, 0.4f));
    view->footerTabs = footer;

    const auto list = VerticalScrollList(*frame, "Scroll", {0, 0}, {1, 0.94f}, 30);
    list.column->padding = {20, 20, 30, 30};
    // The column sets the height of its children from their layout and leaves their width alone,
    // which is why the containers below are created 1180 wide and 0 high.
    list.column->childControlHeight = true;
    list.column->childControlWidth = false;
    Engine::GameObject* contentObject = list.content;
    view->scrollRect = list.scroll;

    Engine::GameObject* bundles = Child(*contentObject, "Bundles", {0, 1}, {0, 1}, {1180, 0});
    auto* bundleColumn = bundles->AddComponent<Engine::UI::VerticalLayoutGroup>();
    bundleColumn->spacing = 30;
    bundleColumn->childAlignment = Engine::UI::TextAnchor::UpperCenter;
    bundleColumn->childControlHeight = true;
    bundleColumn->childControlWidth = false;
    bundleColumn->childForceExpandHeight = false;
    bundleColumn->childForceExpandWidth = false;
    view->bundleContainer = bundles;
    Engine::GameObject* coinPacks = Child(*contentObject, "CoinPacks", {0, 1}, {0, 1}, {1180, 0});
    // Three columns of 380 with two gaps of 20 make 1180, the exact width of the container. A
    // change to the card width, the gap or the column count has to keep this sum.
    auto* grid = Grid(*coinPacks, {380, 520}, {20, 20});
    grid->constraint = Engine::UI::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    view->coinPackContainer = coinPacks;
    ButtonParts more = Button(*contentObject, "MoreOffersButton", {560, 140}, {0, 0}, 0.5f,
                              Color(0.95f, 0.62f, 0.15f), "More offers");
    // The layout element goes on the pivot, the button's outer object, because that is the direct
    // child the column measures. Without it the column would have no preferred height of 140 to
    // use.
    Sized(*more.pivot, 560, 140);
    view->moreOffersButton = more.button;
    ButtonParts less = Button(*contentObject, "ShowLessButton", {560, 140}, {0, 0}, 0.5f,
                              Color(0.6f, 0.6f, 0.65f), "Show less");
    Sized(*less.pivot, 560, 140);
    view->showLessButton = less.button;
    view->fallbackBundleCard = BundleCardPath;
    view->fallbackCoinPackCard = CoinPackCardPath;
    view->shopItemDatabase = ShopClientAssets::VisualShopItemDatabasePath;
}

void BuildVisualShopItemDatabase(Engine::GameObject& root) {
    auto* database = root.AddComponent<VisualShopItemDatabase>();
    // Maps a display id to the card template that shows it. The small and medium bundles share one
    // card, and only the large one uses the grouped layout.
    database->packCardEntries = {{"BundleSmall", BundleCardPath},
                                 {"BundleMedium", BundleCardPath},
                                 {"BundleLarge", GroupedBundleCardPath},
                                 {"CoinPack", CoinPackCardPath}};
    database->ribbonEntries = {{"red", RedRibbonPath}, {"gold", GoldRibbonPath}};
    const Color gold(0.98f, 0.78f, 0.2f);
    // The placeholder pictures share one colour and differ in shape. Keep the entries in ascending
    // order of their number, beginning with 0.
    database->coinPileEntries = {{0, Client::InventoryItems::DrawIcon("CoinPileSmall", gold, "circle")},
                                 {2000, Client::InventoryItems::DrawIcon("CoinPileMedium", gold, "square")},
                                 {5000, Client::InventoryItems::DrawIcon("CoinPileLarge", gold, "diamond")}};
}

void BuildPurchaseLimitConditionDatabase(Engine::GameObject& root) {
    root.AddComponent<PurchaseLimitConditionDatabase>()->conditionIds = {"NoAdsEnabled", "MinProgression20"};
}

void BuildShopBundleNameDatabase(Engine::GameObject& root) {
    // The names the store sheet shows for the same products: the card and the sheet agree.
    root.AddComponent<ShopBundleNameDatabase>()->entries = {
        {"starter", "Starter Bundle"}, {"value", "Value Bundle"}, {"mega", "Mega Bundle"}};
}

// The check lets a type that is already registered under the name stand, so calling this again
// changes nothing.
template <class T> void RegisterType(const char* name) {
    if (!Engine::ComponentTypes::Contains(name)) Engine::ComponentTypes::Register<T>(name);
}

} // namespace

// May be called more than once. Types are guarded by RegisterType and templates by
// RegisterIfAbsent, so a template registered earlier under one of these paths, such as finished
// art, wins over the placeholder. The component types come first, before any builder that adds
// them can run.
void RegisterShopClientTemplates() {
    RegisterType<ShopView>("Client.ShopClient.ShopView");
    RegisterType<ShopPackCard>("Client.ShopClient.ShopPackCard");
    RegisterType<ShopBundleCard>("Client.ShopClient.ShopBundleCard");
    RegisterType<ShopGroupedBundleCard>("Client.ShopClient.ShopGroupedBundleCard");
    RegisterType<ShopCardRibbon>("Client.ShopClient.ShopCardRibbon");
    RegisterType<ShopCoinRewardWidget>("Client.ShopClient.ShopCoinRewardWidget");
    RegisterType<VisualShopItemDatabase>("Client.ShopClient.VisualShopItemDatabase");
    RegisterType<PurchaseLimitConditionDatabase>("Client.ShopClient.PurchaseLimitConditionDatabase");
    RegisterType<ShopBundleNameDatabase>("Client.ShopClient.ShopBundleNameDatabase");
    RegisterType<Client::Rewards::RewardDisplayWidget>("RewardDisplayWidget");
    Engine::ObjectTemplates::RegisterIfAbsent(ShopClientAssets::ShopViewPath, &BuildShopView);
    Engine::ObjectTemplates::RegisterIfAbsent(BundleCardPath, &BuildBundleCard);
    Engine::ObjectTemplates::RegisterIfAbsent(GroupedBundleCardPath, &BuildGroupedBundleCard);
    Engine::ObjectTemplates::RegisterIfAbsent(CoinPackCardPath, &BuildCoinPackCard);
    // A builder takes nothing but the root, so these lambdas supply the ribbon's colour. They
    // capture nothing and depend on no outside lifetime.
    Engine::ObjectTemplates::RegisterIfAbsent(
        RedRibbonPath, [](Engine::GameObject& root) { BuildRibbon(root, Color(0.85f, 0.2f, 0.25f)); });
    Engine::ObjectTemplates::RegisterIfAbsent(
        GoldRibbonPath, [](Engine::GameObject& root) { BuildRibbon(root, Color(0.85f, 0.6f, 0.1f)); });
    Engine::ObjectTemplates::RegisterIfAbsent(CoinRewardWidgetPath, &BuildCoinRewardWidget);
    Engine::ObjectTemplates::RegisterIfAbsent(RewardDisplayWidgetPath, &BuildRewardDisplayWidget);
    Engine::ObjectTemplates::RegisterIfAbsent(ShopClientAssets::VisualShopItemDatabasePath,
                                              &BuildVisualShopItemDatabase);
    Engine::ObjectTemplates::RegisterIfAbsent(ShopClientAssets::PurchaseLimitConditionDatabasePath,
                                              &BuildPurchaseLimitConditionDatabase);
    Engine::ObjectTemplates::RegisterIfAbsent(ShopClientAssets::ShopBundleNameDatabasePath,
                                              &BuildShopBundleNameDatabase);
}

} // namespace Client::ShopClient
