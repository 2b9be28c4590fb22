/*
 * Builds reward widgets from code-made templates, fills them with item data and puts them into
 * display and package widgets. A request for an item id goes to the composite factory, which picks
 * a factory by the id's domain; the inventory one copies the template, looks the item up and
 * passes the result to RewardWidget::Refresh. The package controller keeps a record of what it
 * made for a widget and rebuilds it when the widget raises its change event. The templates must be
 * registered before the first copy is made, which RewardWidgetSystem does in its constructor.
 */
#include "economy/rewards/widgets/RewardWidget.h"

#include "base/reflection/TypeRegistry.h"
#include "core/localization/L.h"
#include "economy/items/catalogue/DisplayCatalogue.h"
#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/timers/TimeFormattingUtility.h"

namespace Client::Rewards {

namespace {

// Both anchors sit at the parent's centre, so the size is the object's own and does not follow the
// parent's, and the position is an offset from that centre.
Engine::UI::RectTransform* Place(Engine::GameObject& object, Engine::Vector2 size,
                                 Engine::Vector2 anchored = {0, 0}) {
    auto* rect = Engine::UI::RectTransform::Of(&object);
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(anchored);
    return rect;
}

// 180 by 180 canvas units: the icon above, the amount below it and the item's name at the bottom,
// on a dark band that keeps it readable on light cards and dark screens alike.
void BuildRewardWidget(Engine::GameObject& root) {
    Place(root, {180, 180});
    auto* widget = root.AddComponent<RewardWidget>();
    // Top to bottom: the icon, the count, the name's band; none overlaps the next, so the count
    // never runs under the name.
    Engine::GameObject* icon = Engine::GameObject::Create("Icon", root.transform());
    // Measured from the centre, the icon spans -10 to 90, the count -54 to -10 and the name's band
    // -90 to -54, which fills the 180 units exactly. Changing one height or offset means moving
    // the others.
    Place(*icon, {100, 100}, {0, 40});
    auto* image = icon->AddComponent<Engine::UI::Image>();
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    // A dark backing under the white count keeps it readable on the light cards of the shop.
    Engine::GameObject* backing = Engine::GameObject::Create("AmountBacking", root.transform());
    // Refresh finds this object by the name "AmountBacking", so the two strings must stay equal.
    // It is made before the count so that the count is drawn over it.
    Place(*backing, {160, 44}, {0, -32});
    auto* backingImage = backing->AddComponent<Engine::UI::Image>();
    backingImage->SetColor(Engine::Color(0.1f, 0.1f, 0.18f, 0.7f));
    backingImage->SetRaycastTarget(false);
    Engine::GameObject* label = Engine::GameObject::Create("Amount", root.transform());
    Place(*label, {180, 44}, {0, -32});
    auto* text = label->AddComponent<Engine::UI::Text>();
    text->SetFontSize(40);
    text->SetFontStyle(Engine::UI::FontStyle::Bold);
    text->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    text->SetColor(Engine::Color(1, 1, 1));
    text->SetRaycastTarget(false);
    widget->icon = image;
    widget->amountLabel = text;
    Engine::GameObject* band = Engine::GameObject::Create("Name", root.transform());
    Place(*band, {180, 36}, {0, -72});
    auto* bandImage = band->AddComponent<Engine::UI::Image>();
    bandImage->SetColor(Engine::Color(0.1f, 0.1f, 0.18f, 0.7f));
    bandImage->SetRaycastTarget(false);
    Engine::GameObject* name = Engine::GameObject::Create("Text", band->transform());
    // The text must stay a direct child of the band: Refresh and HideName reach the band as the
    // label's parent.
    Place(*name, {176, 36});
    auto* nameText = name->AddComponent<Engine::UI::Text>();
    nameText->SetFontSize(20);
    nameText->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    nameText->SetColor(Engine::Color(1, 0.95f, 0.8f));
    nameText->SetRaycastTarget(false);
    widget->nameLabel = nameText;
}

// A wrapped present: a box with a band across it.
void BuildPackageIcon(Engine::GameObject& root) {
    Place(root, {160, 160});
    auto* box = root.AddComponent<Engine::UI::Image>();
    box->SetColor(Engine::Color(0.85f, 0.25f, 0.45f));
    box->SetRaycastTarget(false);
    Engine::GameObject* band = Engine::GameObject::Create("Band", root.transform());
    // As tall as the box and 36 units wide, so it runs from top to bottom down the middle.
    Place(*band, {36, 160});
    auto* bandImage = band->AddComponent<Engine::UI::Image>();
    bandImage->SetColor(Engine::Color(1.0f, 0.85f, 0.3f));
    bandImage->SetRaycastTarget(false);
}

} // namespace

// May run again on a widget already in use, as the tooltip's pool does. A null sprite leaves the
// icon as it was, while the name and the count are replaced if their labels are wired.
void RewardWidget::Refresh(const RewardWidgetData& data) {
    if (data.RewardSprite) {
        if (Engine::UI::Image* image = icon.get()) image->SetSprite(data.RewardSprite);
    }
    // The parent is switched only when it is not the widget itself; for a label placed straight
    // under the root, an empty name would otherwise turn the whole widget off.
    if (Engine::UI::Text* name = nameLabel.get()) {
        name->SetText(data.DisplayName);
        // The band goes with its name: an item without one shows no empty bar.
        if (Engine::Transform* band = name->transform()->parent(); band != nullptr && band != transform())
            band->gameObject()->SetActive(!data.DisplayName.empty());
    }
    Engine::UI::Text* label = amountLabel.get();
    if (label == nullptr) return;
    // A formatted text wins over the number, whatever the number is. Without one, 5 shows "5",
    // while 0 or a negative value shows nothing and takes the backing away below.
    if (data.FormattedAmount)
        label->SetText(*data.FormattedAmount);
    else if (data.RewardValue < 1)
        label->SetText(std::string());
    else
        label->SetText(std::to_string(data.RewardValue));
    // The backing goes with its count: no dark patch under an item shown without one.
    if (Engine::Transform* backing = transform()->Find("AmountBacking"))
        backing->gameObject()->SetActive(!label->text().empty());
}

// Reads the label's text, so a name switched off by HideName is still returned.
std::string RewardWidget::ShownName() const {
    const Engine::UI::Text* name = nameLabel.get();
    return name != nullptr ? name->text() : std::string();
}

// Switches objects off and keeps the text. A later Refresh with a non-empty name turns the band on
// again.
void RewardWidget::HideName() {
    Engine::UI::Text* name = nameLabel.get();
    if (name == nullptr) return;
    Engine::Transform* band = name->transform()->parent();
    (band != nullptr && band != transform() ? band->gameObject() : name->gameObject())->SetActive(false);
}

// The copy has no parent yet; whoever asked for it has to place it and owns its removal.
RewardWidget* RewardWidgetAssets::GetRewardWidget() {
    Engine::GameObject* copy = Engine::Object::Instantiate(RewardWidgetTemplatePath);
    return copy != nullptr ? copy->GetComponent<RewardWidget>() : nullptr;
}

RewardWidget*
CompositeRewardWidgetFactory::GetConfiguredRewardWidget(const KorvaneModules::GameItems::GameItemId& id,
                                                        std::int32_t amount) {
    auto found = factories_.find(id.DomainName());
    // The fallback serves domains that have no entry. A domain entered with a null factory gives
    // null and does not reach the fallback.
    IRewardWidgetFactory* factory = found != factories_.end() ? found->second.get() : fallbackFactory_.get();
    return factory != nullptr ? factory->GetConfiguredRewardWidget(id, amount) : nullptr;
}

// The assets, the data provider and the duration function are used later without a null test, so
// all three must be set.
InventoryRewardWidgetFactory::InventoryRewardWidgetFactory(
    std::shared_ptr<RewardWidgetAssets> assets,
    std::shared_ptr<InventoryItems::IInventoryItemDataProvider> itemDataProvider, DurationText durationText)
    : assets_(std::move(assets)), itemDataProvider_(std::move(itemDataProvider)),
      durationText_(std::move(durationText)) {}

std::string InventoryRewardWidgetFactory::DefaultDurationText(std::int32_t seconds) {
    return Code::GameUI::TimeFormattingUtility::GetShorthandTimeWithNoZeroValues(seconds);
}

RewardWidget*
InventoryRewardWidgetFactory::GetConfiguredRewardWidget(const KorvaneModules::GameItems::GameItemId& id,
                                                        std::int32_t amount) {
    RewardWidget* widget = assets_->GetRewardWidget();
    if (widget == nullptr) return nullptr;
    const InventoryItems::InventoryItemMetaData item = itemDataProvider_->GetItemData(id.ItemName());
    RewardWidgetData data;
    data.RewardValue = amount;
    data.RewardSprite = item.ItemIcon;
    data.DisplayName = InventoryItems::ItemDisplayName(id);
    // For a time-formatted item the amount is a duration, which the default function reads as
    // seconds: 3600 is shown as a time and not as the number 3600. RewardValue still holds the raw
    // amount.
    if (item.IsTimeFormatted) data.FormattedAmount = durationText_(amount);
    widget->Refresh(data);
    return widget;
}

// The reference is dropped along with the object, so a second call finds nothing to destroy.
void RewardDisplayWidget::ClearWidget() {
    if (RewardWidget* current = rewardWidget_.get()) Engine::Object::Destroy(current->gameObject());
    rewardWidget_ = nullptr;
}

void RewardDisplayWidget::Refresh(const RewardDisplayWidgetData& data) {
    // The old widget goes first, so every early return below leaves the display empty and not
    // showing the previous reward.
    ClearWidget();
    if (!rewardWidgetFactory) return;
    const auto id = KorvaneModules::GameItems::GameItemIdSerializer::Deserialize(data.RewardId);
    RewardWidget* widget = rewardWidgetFactory->GetConfiguredRewardWidget(id, data.Amount);
    if (widget == nullptr) return;
    rewardWidget_ = widget;
    // Passing false keeps the widget's local placement, so it takes its position and scale
    // relative to this display.
    widget->transform()->SetParent(transform(), false);
}

// Raises the event even when the value is the same. With a controller subscribed, setting the
// context and then the package rebuilds the visuals twice.
void RewardPackageWidget::SetRewardIconContext(RewardIconContext context) {
    rewardIconContext_ = context;
    rewardChanged_.Raise();
}

void RewardPackageWidget::SetRewardPackage(std::shared_ptr<RewardPackage> package) {
    rewardPackage_ = std::move(package);
    rewardChanged_.Raise();
}

Engine::GameObject* RewardPackageIconProvider::CreatePackageIcon() {
    return Engine::Object::Instantiate(RewardPackageIconPath);
}

// Null for a widget that was not initialized or is already torn down. The entry is held by
// pointer, so the result stays valid while others are added, until its own entry is erased.
RewardPackageWidgetController::Built* RewardPackageWidgetController::Find(RewardPackageWidget* widget) {
    for (auto& built : instantiated_) {
        if (built->widget.get() == widget) return built.get();
    }
    return nullptr;
}

void RewardPackageWidgetController::InitializeComponent(RewardPackageWidget* widget) {
    auto built = std::make_unique<Built>();
    built->widget = widget;
    // The callback holds a checked reference to the widget, so a change raised after the widget is
    // gone does nothing. It also holds this controller, which must outlive the subscription.
    built->onChanged =
        widget->SubscribeRewardChanged([this, target = Engine::Ref<RewardPackageWidget>(widget)] {
            if (RewardPackageWidget* alive = target.get()) UpdateVisuals(alive);
        });
    // The entry must be stored before UpdateVisuals runs: that method records the new object
    // through Find, and an unrecorded object would escape the next Clear.
    instantiated_.push_back(std::move(built));
    UpdateVisuals(widget);
}

void RewardPackageWidgetController::Clear(RewardPackageWidget* widget) {
    if (Built* built = Find(widget)) {
        // An object may already have been destroyed along with its anchor, hence the test before
        // Destroy.
        for (const auto& object : built->objects) {
            if (Engine::GameObject* alive = object.get()) Engine::Object::Destroy(alive);
        }
        built->objects.clear();
    }
}

void RewardPackageWidgetController::TeardownComponent(RewardPackageWidget* widget) {
    // Must come before the erase, since the entry holds the list of objects to destroy. The erase
    // also sweeps out entries whose widgets are gone.
    Clear(widget);
    std::erase_if(instantiated_,
                  [&](const auto& built) { return built->widget.get() == widget || !built->widget; });
}

// Rebuilds from nothing on each change, so calls do not pile up objects. The anchor is used
// without a test and must exist.
void RewardPackageWidgetController::UpdateVisuals(RewardPackageWidget* widget) {
    Clear(widget);
    Engine::GameObject* anchor = widget->Anchor();
    auto package = widget->GetRewardPackage();
    if (!package || !package->GameItemsPackage || package->GameItemsPackage->Items.empty()) {
        anchor->SetActive(false);
        return;
    }
    anchor->SetActive(true);
    const auto& items = package->GameItemsPackage->Items;
    Engine::GameObject* made = nullptr;
    // One item with the option on shows that item's own widget; two items, or one with the option
    // off, show the package icon. If the factory has no widget for the single item, the package
    // icon does not step in and the anchor is hidden.
    if (items.size() == 1 && widget->UseItemIconForSingleItems()) {
        if (RewardWidget* single =
                rewardWidgetFactory_->GetConfiguredRewardWidget(items[0].Id, items[0].Amount))
            made = single->gameObject();
    } else {
        made = packageIconProvider_->CreatePackageIcon();
    }
    if (made == nullptr) {
        anchor->SetActive(false);
        return;
    }
    made->transform()->SetParent(anchor->transform(), false);
    // The copy comes with its template's layer; taking the anchor's for the whole tree lets the
    // same cameras draw both.
    GameObjectExtensions::SetLayerRecursively(made, anchor->layer());
    if (Built* built = Find(widget)) built->objects.emplace_back(made);
}

RewardWidgetSystem::RewardWidgetSystem(
    std::shared_ptr<InventoryItems::IInventoryItemDataProvider> inventoryItemDataProvider) {
    // Comes first because the widget factories copy these templates by path.
    RegisterRewardWidgetTemplates();
    auto inventoryFactory = std::make_shared<InventoryRewardWidgetFactory>(
        std::make_shared<RewardWidgetAssets>(), std::move(inventoryItemDataProvider));
    auto composite = std::make_shared<CompositeRewardWidgetFactory>(inventoryFactory);
    // Both fields point to one object, so factories added through the registry serve requests made
    // through the factory. The display widgets' handler shares it too.
    rewardWidgetFactory = composite;
    rewardWidgetFactoryRegistry = composite;
    displayWidgets_ = std::make_shared<RewardDisplayWidgetLifecycleHandler>(composite);
}

// May be called more than once: a path that already has a template keeps it, so one registered
// earlier under the same path takes precedence over the builder here.
void RegisterRewardWidgetTemplates() {
    Engine::ComponentTypes::Register<RewardWidget>("RewardWidget");
    Engine::ComponentTypes::Register<RewardDisplayWidget>("RewardDisplayWidget");
    Engine::ComponentTypes::Register<RewardPackageWidget>("RewardPackageWidget");
    if (!Engine::ObjectTemplates::Contains(RewardWidgetTemplatePath))
        Engine::ObjectTemplates::Register(RewardWidgetTemplatePath, &BuildRewardWidget);
    if (!Engine::ObjectTemplates::Contains(RewardPackageIconPath))
        Engine::ObjectTemplates::Register(RewardPackageIconPath, &BuildPackageIcon);
}

// The registry knows the types, the constructor parameter and the fields by these strings, so
// renaming a C++ member does not change the name it is looked up by.
void RegisterRewardWidgetTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.rewardwidgets");
    assembly.Interface<IRewardWidgetFactory>("Client.Rewards.IRewardWidgetFactory");
    assembly.Interface<IRewardWidgetFactoryRegistry>("Client.Rewards.IRewardWidgetFactoryRegistry");
    assembly.Class<RewardWidgetSystem>("Client.Rewards.RewardWidgetSystem")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<InventoryItems::IInventoryItemDataProvider>>(
            {.Parameters = {"inventoryItemDataProvider"}})
        .Field("rewardWidgetFactory", &RewardWidgetSystem::rewardWidgetFactory)
        .Field("rewardWidgetFactoryRegistry", &RewardWidgetSystem::rewardWidgetFactoryRegistry);
}

} // namespace Client::Rewards
