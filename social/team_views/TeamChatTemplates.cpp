// The placeholder art of the team chat: speech bubbles for the members' messages (the player's
// own on the right), a grey line for the system's, the report popup and the chat's tab button.
#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "social/profile_views/ProfileViews.h"
#include "social/team_views/TeamArt.h"
#include "social/team_views/TeamChatViews.h"
#include "ui/buttons/GrayableButton.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace KorvaneModules::Teams {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;
using namespace TeamArt;

// Hands back the text it was given, so a label can be built, aligned and assigned to its field in
// one expression.
Engine::UI::Text* Aligned(Engine::UI::Text* text, Engine::UI::TextAnchor anchor) {
    text->SetAlignment(anchor);
    return text;
}

// Gives the height twice: as the size of the rect and as the preferred height a layout group
// reads. For the system line both are 90, with a width of 1000. Setting only one would let the row
// and the list's layout disagree.
void Row(Engine::GameObject& root, float height) {
    Place(root, {0, 0}, {0, 0}, {1000, height});
    root.AddComponent<Engine::UI::LayoutElement>()->preferredHeight = height;
}

// A member's message: picture at the outer side, a bubble with name, text and age beside it.
void BuildPlainEntry(Engine::GameObject& root, bool mine) {
    Row(root, EntryHeight);
    auto* entry = root.AddComponent<PlainChatListEntry>();
    entry->parent = root.GetComponent<Engine::UI::RectTransform>();
    // The picture is 0.12 wide on either side: 0.87 to 0.99 for the player's own message, 0.01 to
    // 0.13 for another member's.
    const float pictureMin = mine ? 0.87f : 0.01f;
    Engine::GameObject* picture = Child(root, "UserImage", {pictureMin, 0.3f}, {pictureMin + 0.12f, 0.95f});
    auto* image = picture->AddComponent<Client::ProfileViews::ProfileAvatarImage>();
    image->tile = Panel(*picture, Color(0.6f, 0.6f, 0.65f));
    image->label = Label(*picture, "Id", "?", 28, Ink);
    entry->userImage = picture;

    // Both bubbles are 0.65 wide and start 0.02 away from the picture: 0.13 to 0.15 on the left,
    // 0.85 to 0.87 on the right. Moving the picture means moving these numbers too.
    const float bubbleMin = mine ? 0.2f : 0.15f, bubbleMax = mine ? 0.85f : 0.8f;
    Engine::GameObject* bubble = Child(root, "Bubble", {bubbleMin, 0.02f}, {bubbleMax, 0.98f});
    Panel(*bubble, mine ? Color(0.78f, 0.92f, 0.76f) : Color(0.98f, 0.98f, 1.0f));
    // The lambda holds a plain pointer to the entry, which sits on the root above the bubble and
    // so belongs to the same object tree.
    Clickable(*bubble, [entry] { entry->PressMessageClickRegistered(); });
    entry->messageBackground = bubble->GetComponent<Engine::UI::RectTransform>();
    // Text leans towards the picture, so the player's own lines end at the right edge.
    const auto side = mine ? Engine::UI::TextAnchor::MiddleRight : Engine::UI::TextAnchor::MiddleLeft;
    // The three texts are stacked in the bubble: date from 0.03 to 0.25, message up to 0.74, name
    // from 0.72 to 0.97. Enlarging one takes room from its neighbour. They start empty and are
    // reached through the entry's fields.
    entry->nameLabel =
        Aligned(Label(*Child(*bubble, "Name", {0.04f, 0.72f}, {0.96f, 0.97f}), "Text", "", 38, Faint), side);
    entry->messageLabel =
        Aligned(Label(*Child(*bubble, "Message", {0.04f, 0.25f}, {0.96f, 0.74f}), "Text", "", 46, Ink), side);
    entry->dateLabel =
        Aligned(Label(*Child(*bubble, "Date", {0.04f, 0.03f}, {0.96f, 0.25f}), "Text", "", 30, Faint), side);
    entry->bottomPadding = 12;
}

// Another player's request to join: their picture, name and two answers.
void BuildJoinRequestEntry(Engine::GameObject& root) {
    Row(root, EntryHeight);
    root.AddComponent<ComponentLifecycle::LifecycleBroadcaster>();
    auto* entry = root.AddComponent<OtherJoinRequestChatListEntry>();
    Engine::GameObject* picture = Child(root, "UserImage", {0.01f, 0.3f}, {0.13f, 0.95f});
    auto* image = picture->AddComponent<Client::ProfileViews::ProfileAvatarImage>();
    image->tile = Panel(*picture, Color(0.6f, 0.6f, 0.65f));
    image->label = Label(*picture, "Id", "?", 28, Ink);
    entry->userImage = picture;
    // Wider than a member's bubble, reaching 0.98. The texts stop at 0.6 of it, which leaves the
    // rest for the two buttons.
    Engine::GameObject* bubble = Child(root, "Bubble", {0.15f, 0.02f}, {0.98f, 0.98f});
    Panel(*bubble, Color(0.99f, 0.93f, 0.8f));
    const auto left = Engine::UI::TextAnchor::MiddleLeft;
    entry->nameLabel =
        Aligned(Label(*Child(*bubble, "Name", {0.04f, 0.62f}, {0.6f, 0.97f}), "Text", "", 40, Ink), left);
    entry->messageLabel =
        Aligned(Label(*Child(*bubble, "Message", {0.04f, 0.1f}, {0.6f, 0.6f}), "Text", "", 34, Faint), left);
    auto accept =
        Button(*bubble, "AcceptButton", {150, 110}, {110, 0}, 0.5f, Color(0.3f, 0.62f, 0.4f), "Yes");
    // Detach gives up the handle that AddListener returns, so nothing here can remove the listener
    // later. The other buttons in these templates are wired the same way.
    accept.button->onClick().AddListener([entry] { entry->InvokeConfirm(); }).Detach();
    // The offsets 110 and 280 are 170 apart, so two buttons of width 150 keep a gap of 20. A wider
    // button needs a larger offset here.
    auto deny = Button(*bubble, "DenyButton", {150, 110}, {280, 0}, 0.5f, Color(0.75f, 0.3f, 0.3f), "No");
    deny.button->onClick().AddListener([entry] { entry->InvokeDeny(); }).Detach();
}

void BuildSystemEntry(Engine::GameObject& root) {
    Row(root, 90);
    auto* entry = root.AddComponent<SystemChatListEntry>();
    // The strip is created before the message so that the text lies over it. It spans 0.1 to 0.9
    // of the row and the text 0.12 to 0.88, which on a width of 1000 leaves 20 free at each end.
    Panel(*Child(root, "Line", {0.1f, 0.1f}, {0.9f, 0.9f}), Color(0.85f, 0.85f, 0.88f));
    entry->messageLabel = Label(*Child(root, "Message", {0.12f, 0.1f}, {0.88f, 0.9f}), "Text", "", 36, Faint);
}

void BuildReportPopup(Engine::GameObject& root) {
    // Not a list row: both anchors are the same point, so the size stays 420 by 150, and no
    // LayoutElement is added.
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {420, 150});
    auto* popup = root.AddComponent<ReportChatMessagePopupWidget>();
    Panel(root, Color(0.25f, 0.22f, 0.3f));
    auto report =
        Button(root, "ReportButton", {300, 100}, {-40, 0}, 0.5f, Color(0.75f, 0.3f, 0.3f), "Report");
    report.button->onClick().AddListener([popup] { popup->ReportClickRegistered(); }).Detach();
    // The centres are 200 apart and the half widths are 150 and 40, which leaves 10 between the
    // buttons. Together they take 390 of the popup's 420.
    auto hide = Button(root, "HideButton", {80, 80}, {160, 0}, 0.5f, Color(0.5f, 0.5f, 0.55f), "X");
    hide.button->onClick().AddListener([popup] { popup->HidePopupPressRegistered(); }).Detach();
}

// What to ask the team for: the choices (lives), a confirm and a close button.
void BuildRequestSelectorView(Engine::GameObject& root) {
    // This template is a whole screen with its own canvas, stretched over its parent, where the
    // other builders here give their root a fixed size.
    root.AddComponent<Engine::UI::Canvas>();
    root.AddComponent<ComponentLifecycle::LifecycleBroadcaster>();
    Place(root, {0, 0}, {1, 1});
    Backdrop(root, Color(0.1f, 0.1f, 0.15f, 0.6f));
    Engine::GameObject* card = Child(root, "Card", {0.08f, 0.3f}, {0.92f, 0.7f});
    Panel(*card, Color(0.97f, 0.95f, 0.9f));
    auto* view = root.AddComponent<RequestSelectorView>();
    // Lives are the only kind accepted, and the text under Choices speaks of lives alone, so the
    // two have to change together.
    view->acceptedRequestTypes = {ChatMessageType::LifeRequest};
    Label(*Child(*card, "Title", {0.05f, 0.82f}, {0.95f, 0.97f}), "Text", "Ask your team", 64, Ink);
    Engine::GameObject* choices = Child(*card, "Choices", {0.1f, 0.35f}, {0.9f, 0.8f});
    // The label added next is also a child of this object, so code that walks the children of
    // buttonsParent meets it as well as the buttons.
    view->buttonsParent = choices;
    Label(*choices, "Text", "Lives: each team mate can send you one", 44, Faint);
    auto confirm =
        Button(*card, "RequestButton", {420, 140}, {0, 0}, 0.15f, Color(0.3f, 0.62f, 0.4f), "Request");
    // GrayableButton takes its image through this component, which points on to the Image that
    // really lies on the button. Both helpers sit on the pivot, while the Image is looked up on
    // the button's own object.
    auto* face = confirm.pivot->AddComponent<TintedFace>();
    face->face = confirm.button->gameObject()->GetComponent<Engine::UI::Image>();
    auto* grayable = confirm.pivot->AddComponent<Code::UI::GrayableButton>();
    grayable->button = confirm.button;
    grayable->text = confirm.label;
    grayable->image = face;
    // The same green the button was built with, so enabling it does not shift its colour. Change
    // both places together.
    grayable->enabledGradient = SolidGradient(Color(0.3f, 0.62f, 0.4f));
    grayable->disabledGradient = SolidGradient(Color(0.62f, 0.62f, 0.62f));
    confirm.button->onClick().AddListener([view] { view->RequestClickRegistered(); }).Detach();
    view->requestButton = grayable;
    auto close = Button(*card, "CloseButton", {120, 120}, {380, 0}, 0.9f, Color(0.75f, 0.3f, 0.3f), "X");
    close.button->onClick().AddListener([view] { view->CloseClickRegistered(); }).Detach();
}

// The member's tab set carries the inbox beside the chat, so the chat keeps its button.
void BuildChatTabButton(Engine::GameObject& root) {
    Place(root, {0, 0}, {0, 0}, {300, 180});
    auto* button = root.AddComponent<ChatTabButton>();
    button->hidesItself = false;
    // The inactive and active faces are complete and equally large, and neither is switched off
    // here. Each has its own online label, so a new count must be written to both fields.
    Engine::GameObject* inactive = Child(root, "Inactive", {0, 0}, {1, 1});
    Panel(*inactive, Color(0.45f, 0.5f, 0.7f));
    Label(*Child(*inactive, "Caption", {0, 0.45f}, {1, 1}), "Text", "Chat", 52, Color(0.92f, 0.92f, 0.92f));
    button->onlineLabelInactive =
        Label(*Child(*inactive, "Online", {0, 0.05f}, {1, 0.45f}), "Text", "", 32, Color(0.9f, 0.9f, 0.9f));
    Engine::GameObject* active = Child(root, "Active", {0, 0}, {1, 1});
    Panel(*active, Color(0.75f, 0.8f, 0.97f));
    Label(*Child(*active, "Caption", {0, 0.45f}, {1, 1}), "Text", "Chat", 56, Ink);
    button->onlineLabelActive = Label(*Child(*active, "Online", {0, 0.05f}, {1, 0.45f}), "Text", "", 34, Ink);
    button->activePivot = active;
    button->inactivePivot = inactive;
    // Created after the two faces so that it lies over either of them. On the root of 300 by 180
    // it comes out as a square of 45 by 45 near the top right corner.
    Engine::GameObject* mark = Child(root, "NewMessages", {0.8f, 0.7f}, {0.95f, 0.95f});
    Panel(*mark, Color(0.9f, 0.25f, 0.25f));
    // Hidden in the template, so a new button shows no mark until something switches it on through
    // newMessagesPivot.
    mark->SetActive(false);
    button->newMessagesPivot = mark;
    // The press is taken on the root and not on a face, so it works whichever face is showing.
    Clickable(root, [button] { button->PressRegistered(); });
}

} // namespace

// Fills the root with the template for the given row and returns true; for a row not listed it
// returns false and leaves the root untouched, so the caller can tell that nothing was built. The
// builders add components and children without looking for earlier ones, so pass an empty root,
// and only once.
bool BuildTeamChatRow(Engine::GameObject& root, int row) {
    switch (row) {
    case 20:
        BuildJoinRequestEntry(root);
        return true;
    case 29:
        BuildReportPopup(root);
        return true;
    case 30:
        BuildRequestSelectorView(root);
        return true;
    case 32:
        // Rows 32 and 33 share one builder; the flag alone decides the side, the bubble's colour
        // and the text alignment.
        BuildPlainEntry(root, true);
        return true;
    case 33:
        BuildPlainEntry(root, false);
        return true;
    case 34:
        BuildSystemEntry(root);
        return true;
    case 42:
        BuildChatTabButton(root);
        return true;
    default:
        return false;
    }
}

} // namespace KorvaneModules::Teams
