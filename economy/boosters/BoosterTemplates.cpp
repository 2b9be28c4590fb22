/*
 * Builds the refill dialog, the booster buttons and the row that holds them as trees of engine
 * objects, and registers the builders under template paths. The dialog and button builders call
 * addView early and store pointers to the parts they create in the view it returns, so the view
 * needs no lookup by name. Both register functions skip a path that is already taken, so an
 * earlier registration wins and a repeated call changes nothing. Parts that the view fills at run
 * time start with empty text or no sprite.
 */
#include "economy/boosters/BoosterButtons.h"
#include "economy/boosters/RefillBoosterView.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/SpriteAsset.h"
#include "platform/engine/ui/Text.h"
#include "ui/timers/UITimer.h"
#include "ui/tooltips/SimpleTooltip.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <functional>

namespace KorvaneModules::Boosters {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

// These are the lookup keys of the templates. BuildContainer also hands PreLevelButtonPath to its
// widget as the button prefab, so registration and use have to keep the same string.
constexpr const char* PreLevelButtonPath = "Boosters/PreLevelBoosterButton";
constexpr const char* InGameButtonPath = "Boosters/InGameBoosterButton";
constexpr const char* ContainerPath = "Boosters/BoostersContainer";

// Anchors from {0, 0} to {1, 1} stretch the label over its parent, so the parent's rectangle
// decides where the text is centred.
Engine::UI::RichTextLabel* RichLabel(Engine::GameObject& parent, const std::string& name, float size,
                                     Color color) {
    Engine::GameObject* object = Child(parent, name, {0, 0}, {1, 1});
    auto* label = object->AddComponent<Engine::UI::RichTextLabel>();
    label->SetFontSize(size);
    label->SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    label->SetColor(color);
    // The label covers its whole parent. As a raycast target it could take the taps meant for what
    // lies behind it, such as the purchase button under the price.
    label->SetRaycastTarget(false);
    return label;
}

} // namespace

// Sizes are in the canvas's reference resolution (1284 by 2778).
void BuildRefillBoosterView(
    Engine::GameObject& root,
    const std::function<GameCore::GameCoreRefillBoosterView*(Engine::GameObject&)>& addView) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    // The view has to exist before the parts, because each part is written into one of its fields
    // as soon as it is built.
    GameCore::GameCoreRefillBoosterView* view = addView(root);
    Backdrop(root, Color(0.05f, 0.05f, 0.1f, 0.7f));

    // Centred on the canvas. At a width of 1284 the 1100 wide frame leaves (1284 - 1100) / 2 = 92
    // units free on either side.
    Engine::GameObject* frame = Child(root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {1100, 1300});
    Panel(*frame, Color(0.93f, 0.89f, 0.78f));
    // Refresh rebuilds the layout from this transform once the texts have changed.
    view->layoutRoot = Engine::UI::RectTransform::Of(frame);
    // The header takes the top 14 percent of the frame: 0.14 * 1300 = 182 units.
    Engine::GameObject* header = Child(*frame, "Header", {0, 0.86f}, {1, 1});
    Panel(*header, Color(0.55f, 0.27f, 0.62f));
    view->titleLabel = Label(*header, "Title", "", 84, Color(1, 1, 1));

    Engine::GameObject* icon = Child(*frame, "Icon", {0.5f, 0.62f}, {0.5f, 0.62f}, {360, 360});
    view->iconImage = icon->AddComponent<Engine::UI::Image>();
    // Shares the icon's anchor point. The offset of 170 and -150 stays just under half the icon's
    // size, 180, so the badge lies over the icon's lower right corner.
    Engine::GameObject* quantity =
        Child(*frame, "Quantity", {0.5f, 0.62f}, {0.5f, 0.62f}, {200, 110}, {170, -150});
    Panel(*quantity, Color(0.2f, 0.16f, 0.12f, 0.85f));
    view->quantityLabel = Label(*quantity, "Label", "", 70, Color(1, 1, 1));

    Engine::GameObject* description = Child(*frame, "Description", {0.06f, 0.3f}, {0.94f, 0.44f});
    view->descriptionLabel = RichLabel(*description, "Text", 44, Color(0.2f, 0.16f, 0.12f));

    const ButtonParts buy =
        Button(*frame, "PurchaseButton", {620, 200}, {0, 0}, 0.14f, Color(0.22f, 0.63f, 0.3f), "");
    // The price is drawn by a rich label of its own on the same pivot, so the plain label that
    // comes with the button stays empty.
    buy.label->SetText("");
    auto* price = RichLabel(*buy.pivot, "Price", 80, Color(1, 1, 1));
    price->SetSpriteAsset(Engine::UI::SpriteAsset::defaultSpriteAsset());
    view->priceLabel = price;
    view->purchaseButton = buy.button;

    const ButtonParts close =
        Button(*frame, "CancelButton", {140, 140}, {0, 0}, 1.0f, Color(0.8f, 0.33f, 0.2f), "X");
    // Replaces the placement made by Button: the pivot is now anchored to the frame's top right
    // corner and moved 40 units inwards on both axes.
    Place(*close.pivot, {1, 1}, {1, 1}, {140, 140}, {-40, -40});
    view->cancelButton = close.button;
}

namespace {

// Adds a coloured panel with white text, placed by its offset from the parent's centre. The font
// is 60 percent of the height, cut to a whole number: a badge 72 high gets size 43. Pass `label`
// only when the text has to change later; it receives the text component.
Engine::GameObject* Badge(Engine::GameObject& parent, const std::string& name, Engine::Vector2 position,
                          Engine::Vector2 size, Color color, const std::string& text,
                          Engine::UI::Text** label = nullptr) {
    Engine::GameObject* badge = Child(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
    Panel(*badge, color);
    Engine::UI::Text* written = Label(*badge, "Label", text, static_cast<int>(size.y * 0.6f), Color(1, 1, 1));
    if (label != nullptr) *label = written;
    return badge;
}

} // namespace

} // namespace KorvaneModules::Boosters

namespace KorvaneModules::Boosters::GameCore {

// Everything is laid out in fractions of `size`, which lets the pre-level and in-game templates
// share this builder. A new part should scale the same way, or it will fit only one of them.
void BuildBoosterButton(Engine::GameObject& root, float size,
                        const std::function<GameCoreBoosterButton*(Engine::GameObject&)>& addView) {
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {size, size});
    auto* element = root.AddComponent<Engine::UI::LayoutElement>();
    // The row made by BuildContainer does not stretch its children, so the preferred size is what
    // tells it how much room a button needs.
    element->preferredWidth = size;
    element->preferredHeight = size;
    GameCoreBoosterButton* view = addView(root);
    root.AddComponent<GameCore::BoosterButtonRewardTarget>();
    auto* face = root.AddComponent<Engine::UI::Image>();
    face->SetColor(Color(0.25f, 0.32f, 0.55f));
    view->button = root.AddComponent<Engine::UI::Button>();

    // "Unlocked" and "Locked" both fill the root and are both left active here. Choosing between
    // them is up to the code that uses the view's two pivots.
    Engine::GameObject* unlocked = Child(root, "Unlocked", {0, 0}, {1, 1});
    view->unlockedPivot = unlocked;
    Engine::GameObject* selected = Child(*unlocked, "Selected", {0, 0}, {1, 1});
    Panel(*selected, Color(0.98f, 0.78f, 0.18f));
    view->selectedPivot = selected;
    // Inset by 4 percent on each side, so the full-size "Selected" panel shows as a border around
    // it when both are active.
    Engine::GameObject* unselected = Child(*unlocked, "Unselected", {0.04f, 0.04f}, {0.96f, 0.96f});
    Panel(*unselected, Color(0.18f, 0.24f, 0.45f));
    view->unselectedPivot = unselected;
    Engine::GameObject* icon = Child(*unlocked, "Icon", {0.15f, 0.15f}, {0.85f, 0.85f});
    view->iconImage = icon->AddComponent<Engine::UI::Image>();
    view->iconImage->SetRaycastTarget(false);

    // With a size of 200 the badge is 72 wide and its centre lies 72 from the middle, so it
    // reaches 72 + 36 = 108 and overhangs the button's edge at 100 by 8.
    const float badge = size * 0.36f;
    const Engine::Vector2 corner{size * 0.36f, -size * 0.36f};
    Engine::UI::Text* count = nullptr;
    // "Amount", "Add" and "Free" share this corner, so any two shown together would cover each
    // other.
    view->amountPivot =
        Badge(*unlocked, "Amount", corner, {badge, badge}, Color(0.85f, 0.2f, 0.25f), "0", &count);
    view->countLabel = count;
    view->addPivot = Badge(*unlocked, "Add", corner, {badge, badge}, Color(0.22f, 0.63f, 0.3f), "+");
    view->freePivot =
        Badge(*unlocked, "Free", corner, {badge * 1.8f, badge}, Color(0.2f, 0.6f, 0.85f), "Free");
    // A drawn tick: the letter "v" it once was read as a letter at badge size.
    view->selectedCheckmark = Badge(*unlocked, "Checkmark", {-corner.x, corner.y}, {badge, badge},
                                    Color(0.22f, 0.63f, 0.3f), "\u2713");

    Engine::GameObject* unlimited = Child(*unlocked, "Unlimited", {0, 0}, {1, 1});
    view->unlimitedPivot = unlimited;
    // Negating corner.y moves this badge to the upper right, clear of the amount badge below it
    // and of the checkmark at the lower left.
    Badge(*unlimited, "Infinity", {corner.x, -corner.y}, {badge, badge}, Color(0.55f, 0.27f, 0.62f), "oo");
    Engine::GameObject* timerObject =
        Child(*unlocked, "UnlimitedTimer", {0.5f, 0}, {0.5f, 0}, {size * 1.1f, badge}, {0, -badge * 0.3f});
    Panel(*timerObject, Color(0.1f, 0.1f, 0.15f, 0.85f));
    auto* timer = timerObject->AddComponent<Client::Ui::UITimer>();
    timer->timerLabel = Label(*timerObject, "Label", "", static_cast<int>(badge * 0.55f), Color(1, 1, 1));
    view->unlimitedBoosterTimer = timer;

    Engine::GameObject* locked = Child(root, "Locked", {0, 0}, {1, 1});
    Panel(*locked, Color(0.35f, 0.35f, 0.38f));
    view->lockedPivot = locked;
    Engine::GameObject* lockedIcon = Child(*locked, "LockedIcon", {0.2f, 0.3f}, {0.8f, 0.9f});
    view->lockedIconImage = lockedIcon->AddComponent<Engine::UI::Image>();
    view->lockedIconImage->SetRaycastTarget(false);
    Engine::GameObject* level = Child(*locked, "Level", {0, 0}, {1, 0.3f});
    view->unlockLevelLabel = Label(*level, "Label", "", static_cast<int>(size * 0.2f), Color(1, 1, 1));

    // The tooltip hangs from the root and not from "Locked" or "Unlocked", so hiding either of
    // those does not hide it. Its anchor is the middle of the top edge, raised by 40 percent of
    // the size.
    Engine::GameObject* tooltipObject =
        Child(root, "UnlockTooltip", {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, size * 0.4f});
    auto* tooltip = tooltipObject->AddComponent<Client::Tooltips::SimpleTooltipWidget>();
    Engine::GameObject* activable = Child(*tooltipObject, "Pivot", {0.5f, 0.5f}, {0.5f, 0.5f});
    Engine::GameObject* content =
        Child(*activable, "Content", {0.5f, 0.5f}, {0.5f, 0.5f}, {size * 2.6f, size * 0.5f});
    Panel(*content, Color(0.1f, 0.1f, 0.15f, 0.9f));
    view->unlockLevelTooltipLabel =
        Label(*content, "Label", "", static_cast<int>(size * 0.2f), Color(1, 1, 1));
    tooltip->activablePivot = activable->transform();
    tooltip->scalePivot = activable->transform();
    tooltip->contentRoot = Engine::UI::RectTransform::Of(content);
    // Only the inner pivot starts inactive. The object with the widget stays active and the widget
    // holds the pivot it has to switch on.
    activable->SetActive(false);
    view->unlockLevelTooltip = tooltip;
}

} // namespace KorvaneModules::Boosters::GameCore

namespace KorvaneModules::Boosters {

namespace {

void BuildContainer(Engine::GameObject& root) {
    Place(root, {0, 0}, {1, 1});
    auto* row = root.AddComponent<Engine::UI::HorizontalLayoutGroup>();
    row->spacing = 40;
    row->childAlignment = Engine::UI::TextAnchor::MiddleCenter;
    // Without forced expansion the buttons keep their preferred size and stay together in the
    // middle: three of 200 with a spacing of 40 take 680 units.
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    auto* container = root.AddComponent<GameCore::BoostersContainerWidget>();
    container->buttonPrefab = PreLevelButtonPath;
}

} // namespace

// Has to run before AssetModel::CreateRefillBoosterView, which logs an error and returns null
// while the path is not registered. That function later finds the component added here by casting
// to IRefillBoosterView.
void RegisterRefillBoosterViewTemplate() {
    if (!Engine::ObjectTemplates::Contains(AssetModel::RefillBoosterViewPath))
        Engine::ObjectTemplates::Register(AssetModel::RefillBoosterViewPath, [](Engine::GameObject& root) {
            BuildRefillBoosterView(root, [](Engine::GameObject& object) {
                return object.AddComponent<GameCore::GameCoreRefillBoosterView>();
            });
        });
}

} // namespace KorvaneModules::Boosters

namespace KorvaneModules::Boosters::GameCore {

void RegisterBoosterButtonTemplates() {
    // Static storage lets the builder lambdas below use AddView without capturing it.
    static constexpr auto AddView = [](Engine::GameObject& root) {
        return root.AddComponent<GameCoreBoosterButton>();
    };
    const std::pair<const char*, Engine::ObjectTemplates::Builder> templates[] = {
        {PreLevelButtonPath,
         [](Engine::GameObject& root) { BuildBoosterButton(root, PreLevelButtonSize, AddView); }},
        {InGameButtonPath,
         [](Engine::GameObject& root) { BuildBoosterButton(root, InGameButtonSize, AddView); }},
        {ContainerPath, &BuildContainer},
    };
    for (const auto& [path, builder] : templates) {
        if (!Engine::ObjectTemplates::Contains(path)) Engine::ObjectTemplates::Register(path, builder);
    }
}

} // namespace KorvaneModules::Boosters::GameCore
