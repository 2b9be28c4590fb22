// The placeholder art of the profile screens: each view and widget its own colour and shape.
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/math/Gradient.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "social/profile_views/ProfileEditViews.h"
#include "social/profile_views/ProfileViews.h"
#include "ui/buttons/GrayableButton.h"
#include "ui/buttons/IGradientMappedImage.h"
#include "ui/input_fields/InputField.h"
#include "ui/input_fields/InputFieldsForm.h"
#include "ui/keyboard/KeyboardHandler.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace Client::ProfileViews {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

const Color Ink(0.22f, 0.16f, 0.3f);

// Equal anchors give the row a fixed size of 520 by 150, where the full-screen views stretch from
// {0, 0} to {1, 1}. Children are placed in fractions of that: the icon spans 0.16 of the width and
// 0.6 of the height, about 83 by 90. The name takes the upper half and the value the lower.
void BuildStatWidget(Engine::GameObject& root) {
    Place(root, {0, 0}, {0, 0}, {520, 150});
    Panel(root, Color(0.86f, 0.9f, 0.98f));
    auto* widget = root.AddComponent<ProfileStatWidget>();
    widget->icon = Panel(*Child(root, "Icon", {0.04f, 0.2f}, {0.2f, 0.8f}), Color(0.35f, 0.55f, 0.85f));
    widget->statName = Label(*Child(root, "Name", {0.24f, 0.5f}, {0.98f, 0.95f}), "Text", "", 44, Ink);
    widget->statValue = Label(*Child(root, "Value", {0.24f, 0.05f}, {0.98f, 0.5f}), "Text", "0", 60, Ink);
}

// Sizes are in the canvas's reference resolution (1284 by 2778).
void BuildProfileView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    // Added before the children so that each one can be stored in the view's references as soon as
    // it is built. A reference not assigned here is not filled by this builder.
    auto* view = root.AddComponent<ProfileView>();
    Backdrop(root, Color(0.16f, 0.12f, 0.24f));
    Engine::GameObject* card = Child(root, "Card", {0.06f, 0.12f}, {0.94f, 0.9f});
    Panel(*card, Color(0.96f, 0.93f, 0.86f));

    Engine::GameObject* avatar = Child(*card, "UserImageWidget", {0.06f, 0.78f}, {0.36f, 0.96f});
    auto* image = avatar->AddComponent<ProfileAvatarImage>();
    image->tile = Panel(*avatar, Color(0.6f, 0.6f, 0.65f));
    image->label = Label(*avatar, "Id", "?", 40, Ink);
    view->userImageWidget = image;

    view->playerName = Label(*Child(*card, "PlayerName", {0.4f, 0.88f}, {0.96f, 0.97f}), "Text", "", 70, Ink);
    Engine::GameObject* levelBadge = Child(*card, "Level", {0.4f, 0.8f}, {0.62f, 0.87f});
    Panel(*levelBadge, Color(0.98f, 0.78f, 0.3f));
    view->level = Label(*levelBadge, "Text", "", 56, Ink);
    view->installDate =
        Label(*Child(*card, "InstallDate", {0.64f, 0.8f}, {0.96f, 0.87f}), "Text", "", 48, Ink);

    Engine::GameObject* team = Child(*card, "TeamContainer", {0.06f, 0.68f}, {0.94f, 0.76f});
    Panel(*team, Color(0.78f, 0.88f, 0.76f));
    view->teamContainer = team;
    // The colour is read from the view's own teamIconPlaceholder and not written out again, so the
    // icon starts out exactly as the view defines its placeholder.
    view->teamIcon =
        Panel(*Child(*team, "TeamIcon", {0.02f, 0.1f}, {0.14f, 0.9f}), view->teamIconPlaceholder);
    view->teamName = Label(*Child(*team, "TeamName", {0.18f, 0}, {0.98f, 1}), "Text", "", 52, Ink);

    // Left without children: stat rows come from their own template, BuildStatWidget, registered
    // under ProfileStatWidgetPath.
    Engine::GameObject* stats = Child(*card, "ProfileStatContainer", {0.06f, 0.16f}, {0.94f, 0.66f});
    view->profileStatContainer = stats;

    view->editButton =
        Button(*card, "EditButton", {420, 150}, {0, 0}, 0.08f, Color(0.35f, 0.6f, 0.35f), "Edit").button;
    view->closeButton =
        Button(*card, "CloseButton", {130, 130}, {440, 0}, 0.975f, Color(0.7f, 0.3f, 0.3f), "X").button;
}

// Builds a grid cell in layers, where later children lie over earlier ones. Both frames fill the
// cell and the picture is inset by 0.08 on each side, so about 18 of the 230 units show as a
// border. When SelectedFrame is switched on it hides DefaultFrame beneath it.
void BuildAvatarSelectorWidget(Engine::GameObject& root) {
    Place(root, {0, 0}, {0, 0}, {230, 230});
    auto* widget = root.AddComponent<AvatarSelectorWidget>();
    Engine::GameObject* frame = Child(root, "DefaultFrame", {0, 0}, {1, 1});
    Panel(*frame, Color(0.55f, 0.5f, 0.62f));
    Engine::GameObject* selected = Child(root, "SelectedFrame", {0, 0}, {1, 1});
    Panel(*selected, Color(0.98f, 0.78f, 0.2f));
    selected->SetActive(false);
    Engine::GameObject* picture = Child(root, "UserImageWidget", {0.08f, 0.08f}, {0.92f, 0.92f});
    auto* image = picture->AddComponent<ProfileAvatarImage>();
    image->tile = Panel(*picture, Color(0.6f, 0.6f, 0.65f));
    image->label = Label(*picture, "Id", "?", 30, Ink);
    // The frames go to the ProfileAvatarImage and not to the selector widget, so a change of frame
    // has to pass through userImageWidget.
    image->defaultFrame = frame;
    image->selectedFrame = selected;
    widget->userImageWidget = image;
    Engine::GameObject* mark = Child(root, "CheckMark", {0.66f, 0.66f}, {0.98f, 0.98f});
    Panel(*mark, Color(0.25f, 0.7f, 0.35f));
    Label(*mark, "Tick", "v", 44, Color(1, 1, 1));
    // A new cell starts unchecked and unselected, in step with the false isSelected_ flags of the
    // widget and its controller.
    mark->SetActive(false);
    widget->checkMark = mark;
    // The panels take no pointer input: the cell itself must, or a tap finds no button.
    root.AddComponent<Engine::UI::Image>()->SetColor(Color(0, 0, 0, 0));
    auto* button = root.AddComponent<Engine::UI::Button>();
    widget->button = button;
}

void BuildProfileEditView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<ProfileEditView>();
    // Of the two full-screen views built here, only the edit form asks to be on top;
    // BuildProfileView makes no such call.
    view->SetOnTop(true);
    Backdrop(root, Color(0.1f, 0.2f, 0.22f));
    Engine::GameObject* card = Child(root, "Card", {0.05f, 0.14f}, {0.95f, 0.88f});
    Panel(*card, Color(0.9f, 0.96f, 0.94f));
    // Ends at 0.85 of the card's width, which leaves the right end of the title row to the close
    // button.
    view->titleLabel = Label(*Child(*card, "Title", {0.05f, 0.9f}, {0.85f, 0.98f}), "Text", "", 76, Ink);

    Engine::GameObject* formObject = Child(*card, "Input", {0.06f, 0.78f}, {0.94f, 0.88f});
    Panel(*formObject, Color(1, 1, 1));
    formObject->AddComponent<KorvaneModules::RichText::KeyboardHandler>();
    Engine::GameObject* fieldObject = Child(*formObject, "Name", {0.03f, 0}, {0.97f, 1});
    auto* fieldLabel = RichLabel(*fieldObject, "Label", "Your name", 60, Color(0.35f, 0.35f, 0.4f));
    auto* field = fieldObject->AddComponent<KorvaneModules::RichText::InputField>();
    // The field is identified by this constant, shared with the view. The object's name "Name" a
    // few lines up is separate text that happens to match, so renaming the object does not change
    // the key.
    field->Id = ProfileEditView::PROFILE_NAME_INPUT_KEY;
    // Set independently of ProfileEditView::MAX_LENGTH, which is 15 and governs the confirm
    // button; changing one does not move the other.
    field->characterLimit = 20;
    field->label = fieldLabel;
    fieldObject->AddComponent<Engine::UI::Image>()->SetColor(Color(0, 0, 0, 0));
    auto* fieldButton = fieldObject->AddComponent<Engine::UI::Button>();
    // The lambda holds a raw pointer to the field. Field and button are components of the same
    // object and so go together; moving the button to another object would break that. Detach lets
    // the listener stay without anyone keeping its subscription.
    fieldButton->onClick().AddListener([field] { field->OnSelected(); }).Detach();
    auto* form = formObject->AddComponent<KorvaneModules::RichText::InputFieldsForm>();
    // The form is given its fields explicitly, so another input needs an entry in this list as
    // well as an object under the form.
    form->fields = {Engine::Ref<KorvaneModules::RichText::InputField>(field)};
    view->input = form;

    Engine::GameObject* grid = Child(*card, "AvatarsGrid", {0.06f, 0.2f}, {0.94f, 0.75f});
    Panel(*grid, Color(0.8f, 0.88f, 0.86f));
    // The avatars in rows from the top left, as many to a row as fit.
    auto* cells = grid->AddComponent<Engine::UI::GridLayoutGroup>();
    // At the reference width of 1284 the card is about 1156 wide and the grid about 1017. Four
    // cells need 30 + 4 * 220 + 3 * 30 = 1000, so four fit in a row with about 17 to spare; a
    // slightly larger cell or gap drops the row to three.
    cells->cellSize = {220, 220};
    cells->spacing = {30, 30};
    cells->padding = {.left = 30, .top = 30};
    view->avatarsGrid = grid;
    // Takes the same rectangle as the grid and comes after it, so it would cover the avatars if
    // both were active. It starts hidden, and the view's ShowGrid and ShowMissingAvatars choose
    // between the two.
    Engine::GameObject* missing = Child(*card, "MissingAvatars", {0.06f, 0.2f}, {0.94f, 0.75f});
    Panel(*missing, Color(0.85f, 0.8f, 0.8f));
    Label(*missing, "Text", "No avatars", 56, Ink);
    missing->SetActive(false);
    view->missingAvatars = missing;

    auto confirmParts =
        Button(*card, "ConfirmButton", {520, 160}, {0, 0}, 0.1f, Color(0.3f, 0.62f, 0.4f), "");
    auto* confirm = confirmParts.pivot->AddComponent<Code::UI::GrayableButton>();
    // Stands between GrayableButton, which works with gradients, and the button's plain Image,
    // which takes a colour. It must be given the Image found on the button's own object, since
    // that is the face the player sees.
    auto* face = confirmParts.pivot->AddComponent<TintedFace>();
    face->face = confirmParts.button->gameObject()->GetComponent<Engine::UI::Image>();
    confirm->button = confirmParts.button;
    confirm->text = confirmParts.label;
    confirm->image = face;
    // Single-colour gradients. The enabled one repeats the green passed to Button above, so the
    // button looks the same before and after it is first enabled; change both together.
    confirm->enabledGradient = SolidGradient(Color(0.3f, 0.62f, 0.4f));
    confirm->disabledGradient = SolidGradient(Color(0.62f, 0.62f, 0.62f));
    view->confirmButton = confirm;
    view->closeButton =
        Button(*card, "CloseButton", {130, 130}, {480, 0}, 0.94f, Color(0.7f, 0.3f, 0.3f), "X").button;
}

} // namespace

// Each path is checked before registering, so a second call changes nothing and a template already
// stored under a path is kept in preference to this art. Only the builder's address is handed
// over; no object is built here.
void RegisterProfileEditViewTemplates() {
    if (!Engine::ObjectTemplates::Contains(ProfileEditViewPath))
        Engine::ObjectTemplates::Register(ProfileEditViewPath, &BuildProfileEditView);
    if (!Engine::ObjectTemplates::Contains(ProfileAvatarSelectorWidgetPath))
        Engine::ObjectTemplates::Register(ProfileAvatarSelectorWidgetPath, &BuildAvatarSelectorWidget);
}

// Covers the profile view and its stat row under the same keep-what-is-there rule. The edit form
// and avatar cell are not included, so a game that uses both screens calls both functions.
void RegisterProfileViewTemplates() {
    if (!Engine::ObjectTemplates::Contains(ProfileViewPath))
        Engine::ObjectTemplates::Register(ProfileViewPath, &BuildProfileView);
    if (!Engine::ObjectTemplates::Contains(ProfileStatWidgetPath))
        Engine::ObjectTemplates::Register(ProfileStatWidgetPath, &BuildStatWidget);
}

} // namespace Client::ProfileViews
