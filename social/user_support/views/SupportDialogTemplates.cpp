/*
 * Builds the support dialogs in code and registers them, together with the conversation templates,
 * under the names the asset model asks for. A dialog builder adds the view component to the root,
 * lets Card make the canvas, backdrop and titled card, then fills the card and stores the parts
 * the view needs in its fields. Those fields are set only after the component has been added, so a
 * view cannot rely on them while it is being added. Button taps call straight into the view.
 */
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RichTextLabel.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "social/user_support/views/SupportAssetModel.h"
#include "social/user_support/views/SupportDialogViews.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <functional>

namespace KorvaneModules::UserSupport::Assets {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;
using namespace KorvaneModules::UserSupportForCanvas::View;

// The button colours carry meaning: Go for the step a dialog offers, Shut for closing, declining
// or discarding, and Calm for neutral choices. Shut also colours the form's error text.
const Color Ink(0.18f, 0.2f, 0.3f);
const Color White(1, 1, 1);
const Color Go(0.25f, 0.6f, 0.4f);
const Color Shut(0.75f, 0.3f, 0.3f);
const Color Calm(0.35f, 0.45f, 0.7f);

// The controls live and die with the view they call.
void OnTap(Engine::UI::Button* button, std::function<void()> action) {
    // Detach lets go of the subscription handle, so a listener stays for the life of its button.
    if (button != nullptr) button->onClick().AddListener(std::move(action)).Detach();
}

// Sizes are in the canvas's reference resolution (1284 by 2778). Returns the card.
Engine::GameObject* Card(Engine::GameObject& root, const std::string& title, Engine::Vector2 from,
                         Engine::Vector2 to, Engine::UI::Text** titleLabel = nullptr) {
    // `from` and `to` are fractions of the screen: {0.08, 0.38} to {0.92, 0.62} gives a card of
    // about 1079 by 667 units. Pass titleLabel only when the title has to change later; otherwise
    // the label is not handed out.
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    Backdrop(root, Color(0.05f, 0.06f, 0.12f, 0.75f));
    Engine::GameObject* card = Child(root, "Card", from, to);
    Panel(*card, Color(0.95f, 0.96f, 0.99f));
    // The banner takes the top fifth of the card, so content must end below 0.8. The default
    // message area stops at 0.78 and the backup panels at 0.76.
    Engine::GameObject* banner = Child(*card, "Banner", {0, 0.8f}, {1, 1});
    Panel(*banner, Color(0.24f, 0.36f, 0.62f));
    Engine::UI::Text* shown = Label(*banner, "Title", title, 68, White);
    if (titleLabel != nullptr) *titleLabel = shown;
    return card;
}

Engine::UI::Text* Message(Engine::GameObject& card, const std::string& text,
                          Engine::Vector2 from = {0.06f, 0.4f}, Engine::Vector2 to = {0.94f, 0.78f}) {
    // The default area starts at 0.4 to leave the lower part of the card to the buttons. On a card
    // 667 tall, a button 150 high centred at 0.18 reaches up to about 195, and the message begins
    // at about 267.
    return Label(*Child(card, "Message", from, to), "Text", text, 46, Ink);
}

Engine::UI::Button* CloseButton(Engine::GameObject& card) {
    // Re-anchored to the card's top right corner right after creation. With a centred pivot its
    // middle lies 30 units inside the corner, so the 130-unit button sticks out by 35 on both
    // sides and the card must not clip its children. The caller attaches the action, because the
    // views name their closing method differently.
    ButtonParts close = Button(card, "CloseButton", {130, 130}, {0, 0}, 1.0f, Shut, "X");
    Place(*close.pivot, {1, 1}, {1, 1}, {130, 130}, {-30, -30});
    return close.button;
}

void BuildAlertView(Engine::GameObject& root) {
    auto* view = root.AddComponent<AlertView>();
    Engine::GameObject* card = Card(root, "Something went wrong", {0.08f, 0.38f}, {0.92f, 0.62f});
    // Starts empty; the view keeps the label so that the text can be set for each alert.
    view->label = Message(*card, "");
    OnTap(Button(*card, "OkButton", {420, 150}, {0, 0}, 0.18f, Calm, "OK").button,
          [view] { view->Dismiss(); });
    OnTap(CloseButton(*card), [view] { view->Dismiss(); });
}

void BuildAvailableMessagesView(Engine::GameObject& root) {
    auto* view = root.AddComponent<AvailableMessagesPopupView>();
    Engine::GameObject* card = Card(root, "New messages", {0.08f, 0.38f}, {0.92f, 0.62f});
    Message(*card, "Our support team has answered you.");
    // Read and the X report different things to the view, so opening the messages can be told from
    // merely closing the popup.
    OnTap(Button(*card, "GotoMessagesButton", {560, 150}, {0, 0}, 0.18f, Go, "Read").button,
          [view] { view->GotoMessagesButtonClicked(); });
    OnTap(CloseButton(*card), [view] { view->Closed(); });
}

// Builds one column of the comparison between `left` and `right`, given as fractions of the card's
// width. The texts start empty and are reached through the returned renderer; the rows are stacked
// without overlap, so a new row needs the others to be squeezed.
BackupDetailsRenderer* DetailsPanel(Engine::GameObject& card, const std::string& name, float left,
                                    float right) {
    Engine::GameObject* panel = Child(card, name, {left, 0.32f}, {right, 0.76f});
    Panel(*panel, Color(0.86f, 0.89f, 0.96f));
    auto* details = panel->AddComponent<BackupDetailsRenderer>();
    details->title = Label(*Child(*panel, "Title", {0, 0.78f}, {1, 1}), "Text", "", 44, Ink);
    details->levelsTitle = Label(*Child(*panel, "LevelsTitle", {0, 0.56f}, {1, 0.76f}), "Text", "", 36, Ink);
    details->levelsValue = Label(*Child(*panel, "LevelsValue", {0, 0.38f}, {1, 0.56f}), "Text", "", 48, Ink);
    details->coinsTitle = Label(*Child(*panel, "CoinsTitle", {0, 0.2f}, {1, 0.38f}), "Text", "", 36, Ink);
    details->coinsValue = Label(*Child(*panel, "CoinsValue", {0, 0.02f}, {1, 0.2f}), "Text", "", 48, Ink);
    return details;
}

void BuildBackupDialogueView(Engine::GameObject& root) {
    auto* view = root.AddComponent<BackupDialogueView>();
    Engine::GameObject* card = Card(root, "Restore your progress?", {0.05f, 0.3f}, {0.95f, 0.7f});
    // Both columns are 0.43 of the card wide with a gap of 0.04 between them, and the date line
    // ends at 0.31, just under the panels' lower edge at 0.32.
    view->currentUserSettingsRenderer = DetailsPanel(*card, "Current", 0.05f, 0.48f);
    view->backedUpUserSettingsRenderer = DetailsPanel(*card, "Cloud", 0.52f, 0.95f);
    view->backupDateLabel = Label(*Child(*card, "Date", {0.05f, 0.22f}, {0.95f, 0.31f}), "Text", "", 38, Ink);
    OnTap(Button(*card, "ApplyButton", {420, 140}, {-230, 0}, 0.1f, Go, "Restore").button,
          [view] { view->Applied(); });
    // Declining is reported first and closing second, while the X below reports closing alone, so
    // the offer is declined only by this button. The view is used again after Dismissed returns,
    // so Dismissed must not destroy it on the spot.
    OnTap(Button(*card, "DismissButton", {420, 140}, {230, 0}, 0.1f, Shut, "Not now").button, [view] {
        view->Dismissed();
        view->Closed();
    });
    OnTap(CloseButton(*card), [view] { view->Closed(); });
}

// There is no X on this card: the player leaves it through Discard or Keep. The buttons span -440
// to -20 and 20 to 440 around the centre, which leaves 40 units between them.
void BuildBackupDismissConfirmationView(Engine::GameObject& root) {
    auto* view = root.AddComponent<BackupDismissConfirmationView>();
    Engine::GameObject* card = Card(root, "Are you sure?", {0.08f, 0.38f}, {0.92f, 0.62f});
    Message(*card, "The offered progress will be gone for good.");
    OnTap(Button(*card, "ConfirmButton", {420, 140}, {-230, 0}, 0.18f, Shut, "Discard").button,
          [view] { view->DismissBackup(); });
    OnTap(Button(*card, "AbortButton", {420, 140}, {230, 0}, 0.18f, Calm, "Keep").button,
          [view] { view->AbortDismissal(); });
}

void BuildBackupRestoreResultView(Engine::GameObject& root) {
    auto* view = root.AddComponent<BackupRestoreResultView>();
    Engine::UI::Text* title = nullptr;
    // The title is passed out because both it and the message depend on how the restore went;
    // neither has a text until the view sets one.
    Engine::GameObject* card = Card(root, "", {0.08f, 0.38f}, {0.92f, 0.62f}, &title);
    view->title = title;
    view->message = Message(*card, "");
    OnTap(Button(*card, "ConfirmButton", {420, 150}, {0, 0}, 0.18f, Go, "OK").button,
          [view] { view->Confirm(); });
}

// The template starts in the state where nothing has been chosen: the icon and the select button
// show, the preview and the upload button are hidden. Each pair shares roughly the same spot, so
// the view has to swap them together once there is a picture.
void BuildImageUploadPreviewView(Engine::GameObject& root) {
    auto* view = root.AddComponent<ImageUploadPreviewView>();
    Engine::GameObject* card = Card(root, "Send a screenshot", {0.06f, 0.25f}, {0.94f, 0.75f});
    Engine::GameObject* icon = Child(*card, "ImageIcon", {0.3f, 0.35f}, {0.7f, 0.75f});
    Panel(*icon, Color(0.8f, 0.84f, 0.92f));
    Label(*icon, "Text", "No picture yet", 40, Ink);
    view->imageIcon = icon;
    Engine::GameObject* preview = Child(*card, "ImagePreview", {0.1f, 0.28f}, {0.9f, 0.78f});
    view->imagePreview = Panel(*preview, White);
    preview->SetActive(false);
    ButtonParts select = Button(*card, "SelectButton", {520, 150}, {0, 0}, 0.14f, Calm, "Choose picture");
    OnTap(select.button, [view] { view->OnSelect(); });
    // The view keeps the pivot, the object that can be switched on and off, and not the Button
    // component.
    view->selectButton = select.pivot;
    ButtonParts upload = Button(*card, "UploadButton", {520, 150}, {0, 0}, 0.14f, Go, "Send");
    OnTap(upload.button, [view] { view->OnUpload(); });
    view->uploadButton = upload.pivot;
    upload.pivot->SetActive(false);
    // Created after the preview, so it is drawn on top of it; its panel is translucent and the
    // picture shows through while it is being sent.
    Engine::GameObject* loading = Child(*card, "LoadingIndicator", {0.3f, 0.45f}, {0.7f, 0.6f});
    Panel(*loading, Color(0.2f, 0.2f, 0.25f, 0.8f));
    Label(*loading, "Text", "Sending...", 44, White);
    loading->SetActive(false);
    view->loadingIndicator = loading;
    OnTap(CloseButton(*card), [view] { view->Dismiss(); });
}

void BuildNotificationAuthorizationView(Engine::GameObject& root) {
    auto* view = root.AddComponent<NotificationAuthorizationView>();
    Engine::GameObject* card = Card(root, "Stay in touch", {0.08f, 0.36f}, {0.92f, 0.64f});
    Message(*card, "Allow notifications to hear when support answers you.");
    OnTap(Button(*card, "AllowButton", {480, 150}, {0, 0}, 0.18f, Go, "Allow").button,
          [view] { view->RequestedAuthorization(); });
    OnTap(CloseButton(*card), [view] { view->Dismiss(); });
}

void BuildRejectedPermissionRequestView(Engine::GameObject& root) {
    auto* view = root.AddComponent<RejectedPermissionRequestView>();
    Engine::GameObject* card = Card(root, "Pictures are off", {0.08f, 0.36f}, {0.92f, 0.64f});
    Message(*card, "Allow the game to read your pictures in the device's settings.");
    OnTap(Button(*card, "SettingsButton", {520, 150}, {0, 0}, 0.18f, Calm, "Settings").button,
          [view] { view->GoToNativeSettings(); });
    OnTap(CloseButton(*card), [view] { view->Close(); });
}

// A single row for the links dialog, not a dialog itself, so it makes no card or canvas. It
// stretches across its parent's width and is 130 tall; the label is empty until the row is given
// its link.
void BuildUrlButton(Engine::GameObject& root) {
    Place(root, {0, 1}, {1, 1}, {0, 130});
    Panel(root, Color(0.86f, 0.9f, 0.98f))->SetRaycastTarget(true);
    auto* button = root.AddComponent<UrlButton>();
    button->label = Label(root, "Label", "", 40, Calm);
    OnTap(root.AddComponent<Engine::UI::Button>(), [button] { button->Confirm(); });
}

void BuildUrlsView(Engine::GameObject& root) {
    auto* view = root.AddComponent<UrlsView>();
    Engine::GameObject* card = Card(root, "Links", {0.06f, 0.3f}, {0.94f, 0.7f});
    Engine::GameObject* list = Child(*card, "ItemList", {0.05f, 0.05f}, {0.95f, 0.78f});
    auto* layout = list->AddComponent<Engine::UI::VerticalLayoutGroup>();
    // Rows take the list's full width but no share of spare height. The area is 0.73 of a card
    // about 1111 tall, so roughly 811 units: five rows need 5 * 130 + 4 * 20 = 730. The list does
    // not scroll.
    layout->spacing = 20;
    layout->childControlWidth = true;
    layout->childForceExpandHeight = false;
    view->itemList = list->transform();
    OnTap(CloseButton(*card), [view] { view->OnClose(); });
}

void BuildUserInformationInputView(Engine::GameObject& root) {
    auto* view = root.AddComponent<UserInformationInputView>();
    Engine::GameObject* card = Card(root, "What's your name?", {0.08f, 0.36f}, {0.92f, 0.64f});
    Engine::GameObject* formObject = Child(*card, "Form", {0.08f, 0.42f}, {0.92f, 0.74f});
    // The keyboard handler and the form share one object, while the field's own components sit
    // together further down, on the label's object.
    formObject->AddComponent<CanvasKeyboardHandler>();
    auto* form = formObject->AddComponent<CanvasInputFieldsForm>();
    Engine::GameObject* fieldObject = Child(*formObject, "Name", {0, 0.3f}, {1, 1});
    Panel(*fieldObject, White)->SetRaycastTarget(true);
    Engine::GameObject* labelObject = RichLabel(*fieldObject, "Label", "Your name", 48, Ink)->gameObject();
    auto* field = labelObject->AddComponent<CanvasInputField>();
    field->Id = "Name";
    field->characterLimit = 50;
    // The sanitizer and the validator are added to the object that carries the field they belong
    // to; on another object they would have no field beside them.
    labelObject->AddComponent<CanvasInputEmojiSanitizer>();
    labelObject->AddComponent<CanvasInputDefaultOrEmptyValidator>();
    // The button is on the white box around the label, so a tap anywhere in the box selects the
    // field, even while little or no text is shown.
    OnTap(fieldObject->AddComponent<Engine::UI::Button>(), [field] { field->OnSelected(); });
    // The form works on this list, so a further input has to be added here as well as being built.
    form->fields = {Engine::Ref<CanvasInputField>(field)};
    view->form = form;
    // Takes the lowest 0.28 of the form, under the field that starts at 0.3, so an error does not
    // cover the typed name.
    view->errorMessageLabel = Label(*Child(*formObject, "Error", {0, 0}, {1, 0.28f}), "Text", "", 36, Shut);
    // The keyboard's Done is the form's submit; the button acts as if it had been pressed.
    OnTap(Button(*card, "DoneButton", {420, 140}, {0, 0}, 0.16f, Go, "Done").button,
          [form] { form->SubmitTypedText(); });
    OnTap(CloseButton(*card), [view] { view->Closed(); });
}

} // namespace

// The one entry point for all support templates. It may be called repeatedly, because a name that
// is already present is skipped and keeps its builder.
void RegisterSupportViewTemplates() {
    const std::pair<const char*, void (*)(Engine::GameObject&)> templates[] = {
        {"AlertView", &BuildAlertView},
        {"AvailableMessagesView", &BuildAvailableMessagesView},
        {"BackupDialogueView", &BuildBackupDialogueView},
        {"BackupDismissConfirmationView", &BuildBackupDismissConfirmationView},
        {"BackupRestoreResultView", &BuildBackupRestoreResultView},
        {"ImageUploadPreviewView", &BuildImageUploadPreviewView},
        {"NotificationAuthorizationView", &BuildNotificationAuthorizationView},
        {"RejectedPermissionRequestView", &BuildRejectedPermissionRequestView},
        {UrlsView::UrlButtonTemplate, &BuildUrlButton},
        {"UrlsView", &BuildUrlsView},
        {"UserInformationInputView", &BuildUserInformationInputView},
    };
    for (const auto& [path, build] : templates) {
        if (!Engine::ObjectTemplates::Contains(path)) Engine::ObjectTemplates::Register(path, build);
    }
    RegisterConversationViewTemplates();
}

} // namespace KorvaneModules::UserSupport::Assets
