/*
 * Builds the settings window as a tree of objects in code and registers that builder under
 * SettingsViewPath. The builder lays a centred frame over a backdrop and fills it from top to
 * bottom: header, four switches, player id row, then buttons. Each control is created first, and
 * its pointers are then stored in the component that drives it or in the SettingsView on the root.
 * Behaviour lives in those components; this code only creates, places and connects them, and sets
 * their first visible state.
 */
#include "game/ads/personalized/PersonalizedAds.h"
#include "game/settings/SettingsView.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "social/user_support/MessagesBadgeBehaviour.h"
#include "social/user_support/integration/UserSupportButton.h"
#include "ui/buttons/ToggleButton.h"
#include "ui/buttons/ToggleButtonVisuals.h"
#include "ui/terms_and_privacy/TermsAndPrivacy.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace Code::Settings {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

// A labelled on/off switch in the band [anchorY - 0.045, anchorY + 0.045] of `parent`.
Code::UI::ToggleButton* Switch(Engine::GameObject& parent, const std::string& name, const std::string& text,
                               float anchorY) {
    // Anchors are fractions of the parent, so anchorY 0.82 gives a row from 0.775 to 0.865.
    // Callers step anchorY by 0.1, which leaves a gap of 0.01 between rows; a smaller step than
    // 0.09 would make them overlap.
    Engine::GameObject* row = Child(parent, name, {0.06f, anchorY - 0.045f}, {0.94f, anchorY + 0.045f});
    Engine::GameObject* caption = Child(*row, "Caption", {0, 0}, {0.6f, 1});
    Label(*caption, "Text", text, 60, Color(0.15f, 0.15f, 0.22f));
    Engine::GameObject* toggle = Child(*row, "Toggle", {0.62f, 0.1f}, {1, 0.9f});
    Panel(*toggle, Color(0.8f, 0.82f, 0.86f))->SetRaycastTarget(true);
    auto* button = toggle->AddComponent<Engine::UI::Button>();
    // The ON half fills the right side and the OFF half the left. Both are handed to the visuals
    // component as whole objects, so the panel and its text change together.
    Engine::GameObject* on = Child(*toggle, "On", {0.5f, 0}, {1, 1});
    Panel(*on, Color(0.3f, 0.68f, 0.36f));
    Label(*on, "Text", "ON", 52, Color(1, 1, 1));
    Engine::GameObject* off = Child(*toggle, "Off", {0, 0}, {0.5f, 1});
    Panel(*off, Color(0.55f, 0.55f, 0.6f));
    Label(*off, "Text", "OFF", 52, Color(1, 1, 1));
    auto* visuals = toggle->AddComponent<Code::UI::ToggleButtonVisualStates>();
    visuals->onState = on;
    visuals->offState = off;
    auto* toggleButton = toggle->AddComponent<Code::UI::ToggleButton>();
    toggleButton->button = button;
    toggleButton->visuals = visuals;
    return toggleButton;
}

// T must have a toggleButton member that accepts the switch. It is added to the same object as the
// ToggleButton, so the two share one lifetime.
template <class T>
void SettingSwitch(Engine::GameObject& parent, const std::string& name, const std::string& text,
                   float anchorY) {
    Code::UI::ToggleButton* toggle = Switch(parent, name, text, anchorY);
    auto* component = toggle->gameObject()->AddComponent<T>();
    component->toggleButton = toggle;
}

// Sizes are in the canvas's reference resolution (1284 by 2778).
void BuildSettingsView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<SettingsView>();
    Backdrop(root, Color(0.1f, 0.08f, 0.16f, 0.75f));

    // Both anchors are the same point, so the frame keeps a fixed 1100 by 2000 and does not
    // stretch with the screen. At the reference resolution that leaves 92 units at each side and
    // 389 above and below. Every later anchor given for a child of the frame is a fraction of this
    // size: 0.1 of its height is 200 units.
    Engine::GameObject* frame = Child(root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {1100, 2000});
    Panel(*frame, Color(0.92f, 0.94f, 0.97f));
    Engine::GameObject* header = Child(*frame, "Header", {0, 0.9f}, {1, 1});
    Panel(*header, Color(0.28f, 0.32f, 0.58f));
    Label(*header, "Title", "Settings", 86, Color(1, 1, 1));

    SettingSwitch<SoundEffectsToggleButton>(*frame, "SoundEffects", "Sound effects", 0.82f);
    SettingSwitch<MusicToggleButton>(*frame, "Music", "Music", 0.72f);
    SettingSwitch<HapticsToggleButton>(*frame, "Haptics", "Haptics", 0.62f);
    // This row calls Switch directly because its component names the field notificationsToggle,
    // which SettingSwitch could not fill, and because the view needs a pointer to the group.
    Code::UI::ToggleButton* notifications = Switch(*frame, "Notifications", "Notifications", 0.52f);
    auto* notificationsGroup = notifications->gameObject()->AddComponent<SettingsNotificationsGroup>();
    notificationsGroup->notificationsToggle = notifications;
    view->notificationsGroup = notificationsGroup;

    Engine::GameObject* playerIdRow = Child(*frame, "PlayerId", {0.06f, 0.38f}, {0.94f, 0.46f});
    auto* playerIdGroup = playerIdRow->AddComponent<SettingsPlayerIdGroup>();
    Engine::GameObject* value = Child(*playerIdRow, "Value", {0, 0}, {0.66f, 1});
    playerIdGroup->playerIdValueLabel = Label(*value, "Text", "", 48, Color(0.15f, 0.15f, 0.22f));
    ButtonParts copy =
        Button(*playerIdRow, "CopyButton", {330, 120}, {340, 0}, 0.5f, Color(0.23f, 0.5f, 0.74f), "Copy");
    playerIdGroup->copyPlayerIdButton = copy.button;
    // The negative anchors hang this text below its row. The row is 0.08 of the frame high, so the
    // text runs from about 0.332 to 0.376 of the frame.
    Engine::GameObject* copied = Child(*playerIdRow, "Copied", {0.6f, -0.6f}, {1, -0.05f});
    Label(*copied, "Text", "Copied!", 44, Color(0.2f, 0.55f, 0.3f));
    // Starts hidden; the group gets the object itself, not its label, so it can switch the whole
    // confirmation on and off.
    copied->SetActive(false);
    playerIdGroup->copiedConfirmation = copied;
    view->playerIdGroup = playerIdGroup;

    // The personalized-ads consent form reopens from here; the check mark shows full consent.
    ButtonParts consent = Button(*frame, "PersonalizedAdsButton", {980, 120}, {0, 0}, 0.33f,
                                 Color(0.23f, 0.5f, 0.74f), "Personalized ads");
    auto* consentWidget =
        consent.pivot->AddComponent<Client::Ads::PersonalizedAds::SettingsViewPersonalizedAdsButtonWidget>();
    consentWidget->button = consent.button;
    // Equal anchors pin the box to a point near the button's right end at a fixed 90 by 90, while
    // the check mark inside is sized as a fraction of the box, 54 by 54.
    Engine::GameObject* checkBox = Child(*consent.pivot, "CheckBox", {0.88f, 0.5f}, {0.88f, 0.5f}, {90, 90});
    Panel(*checkBox, Color(1, 1, 1));
    Engine::GameObject* checkmark = Child(*checkBox, "Checkmark", {0.2f, 0.2f}, {0.8f, 0.8f});
    Panel(*checkmark, Color(0.2f, 0.62f, 0.3f));
    // The mark is off until the widget turns it on, so a freshly built window does not claim a
    // consent.
    checkmark->SetActive(false);
    consentWidget->checkmark = checkmark;

    ButtonParts version =
        Button(*frame, "VersionBlock", {980, 250}, {0, 0}, 0.22f, Color(0.85f, 0.87f, 0.9f), "");
    // Small enough that "DeviceID: " and a whole 32-character id fit the block in the window's font,
    // which is wider than the layout's measure: an id has no space to wrap at.
    version.label->SetFontSize(34);
    version.label->SetColor(Color(0.3f, 0.3f, 0.36f));
    view->versionLabel = version.label;
    view->versionButton = version.button;
    // The terms of service and the privacy policy open from here, on a screen of their own.
    ButtonParts terms = Button(*frame, "TermsAndPrivacyButton", {700, 100}, {0, 0}, 0.125f,
                               Color(0.85f, 0.87f, 0.9f), "Terms & Privacy");
    terms.label->SetColor(Color(0.23f, 0.5f, 0.74f));
    terms.pivot->AddComponent<Client::TermsAndPrivacy::TermsAndPrivacyButton>()->button = terms.button;
    // Close and Support share one line. With widths of 420 and offsets of -260 and 260 they cover
    // -470 to -50 and 50 to 470 around the middle, leaving 100 units between them.
    view->closeButton =
        Button(*frame, "CloseButton", {420, 150}, {-260, 0}, 0.06f, Color(0.55f, 0.55f, 0.6f), "Close")
            .button;

    // The support conversation opens from here; the badge counts the replies not read yet.
    ButtonParts support =
        Button(*frame, "SupportButton", {420, 150}, {260, 0}, 0.06f, Color(0.25f, 0.6f, 0.4f), "Support");
    auto* supportButton = support.pivot->AddComponent<Client::UserSupport::UserSupportButton>();
    // The lambda holds a plain pointer, so the component must exist for as long as the button can
    // be clicked; both are parts of this one tree. No handle is stored in a field, hence the
    // Detach call.
    support.button->onClick().AddListener([supportButton] { supportButton->Click(); }).Detach();
    Engine::GameObject* badge = Child(*support.pivot, "Badge", {1, 1}, {1, 1}, {90, 90}, {-10, -10});
    auto* badgeImage = Panel(*badge, Color(0.85f, 0.2f, 0.2f));
    auto* badgeBehaviour = badge->AddComponent<KorvaneModules::UserSupport::MessagesBadgeBehaviour>();
    badgeBehaviour->badge = badgeImage;
    badgeBehaviour->label = Label(*badge, "Count", "", 48, Color(1, 1, 1));
    supportButton->badge = badgeBehaviour;
}

} // namespace

// Can be called repeatedly: the check keeps a template already registered under this path. Only
// the builder's address is stored here, and no window is built by this call.
void RegisterSettingsViewTemplate() {
    if (!Engine::ObjectTemplates::Contains(SettingsViewPath))
        Engine::ObjectTemplates::Register(SettingsViewPath, &BuildSettingsView);
}

} // namespace Code::Settings
