// The placeholder art of the inbox tab: its button with the new-item mark, its list or its
// explanation, and one row per kind of item, each in a colour of its own (an invitation blue, a
// request to join amber, lives red), with the answers and the response that replaces them.
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "social/profile_views/ProfileViews.h"
#include "social/team_views/ListWidgets.h"
#include "social/team_views/TeamArt.h"
#include "social/team_views/TeamInboxViews.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace KorvaneModules::Teams {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;
using namespace TeamArt;

void Row(Engine::GameObject& root) {
    Place(root, {0, 0}, {0, 0}, {1000, EntryHeight});
    // The list column controls its children's heights and takes them from this value; without it
    // rows would lose their height there.
    root.AddComponent<Engine::UI::LayoutElement>()->preferredHeight = EntryHeight;
}

Engine::GameObject* Picture(Engine::GameObject& parent) {
    // Covers 0.02 to 0.15 of the width, 130 of 1000 units, which leaves 20 units before the texts
    // that start at 0.17.
    Engine::GameObject* picture = Child(parent, "UserImage", {0.02f, 0.12f}, {0.15f, 0.88f});
    auto* image = picture->AddComponent<Client::ProfileViews::ProfileAvatarImage>();
    image->tile = Panel(*picture, Color(0.6f, 0.6f, 0.65f));
    image->label = Label(*picture, "Id", "?", 28, Ink);
    return picture;
}

// The answers of an entry and, once it was answered, the response in their place.
void Answers(Engine::GameObject& root, InboxListEntryBase& entry, const std::string& acceptText) {
    // The strip from 0.6 to 1 is 400 of the row's 1000 units, room for the buttons of 170 and 110
    // side by side.
    Engine::GameObject* buttons = Child(root, "Buttons", {0.6f, 0}, {1, 1});
    // The capture refers to the entry component itself, so the handler works after Answers has
    // returned, as long as the entry lives.
    OnClick(Button(*buttons, "AcceptButton", {170, 120}, {-50, 0}, 0.5f, Go, acceptText).button,
            [&entry] { entry.AcceptPressRegistered(); });
    OnClick(Button(*buttons, "RejectButton", {110, 120}, {110, 0}, 0.5f, Stop, "X").button,
            [&entry] { entry.RejectPressRegistered(); });
    entry.buttonsPivot = buttons;
    Engine::GameObject* response = Child(root, "Response", {0.6f, 0}, {1, 1});
    entry.responseLabel = Label(*response, "Text", "", 36, Faint);
    // Response and Buttons cover the same area, so one must start hidden or they would overlap.
    // The entry gets both pivots to switch between them.
    response->SetActive(false);
    entry.responsePivot = response;
}

void BuildInboxTabButton(Engine::GameObject& root) {
    Place(root, {0, 0}, {0, 0}, {300, 180});
    auto* button = root.AddComponent<InboxTeamsTabButton>();
    // Both faces fill the button and are still active after building, so which one is seen is up
    // to the component that holds them.
    Engine::GameObject* inactive = Child(root, "Inactive", {0, 0}, {1, 1});
    Panel(*inactive, Color(0.62f, 0.45f, 0.3f));
    Label(*inactive, "Text", "Inbox", 52, Color(0.92f, 0.92f, 0.92f));
    Engine::GameObject* active = Child(root, "Active", {0, 0}, {1, 1});
    Panel(*active, Color(0.98f, 0.86f, 0.7f));
    Label(*active, "Text", "Inbox", 56, Ink);
    button->activePivot = active;
    button->inactivePivot = inactive;
    // Made after the faces, so it is drawn over them, and hidden until there is something to mark.
    Engine::GameObject* mark = Child(root, "NewItems", {0.8f, 0.7f}, {0.95f, 0.95f});
    Panel(*mark, Color(0.9f, 0.25f, 0.25f));
    mark->SetActive(false);
    button->newMessagesPivot = mark;
    // The faces take no pointer input: a clear image on the root takes the press.
    root.AddComponent<Engine::UI::Image>()->SetColor(Color(0, 0, 0, 0));
    OnClick(root.AddComponent<Engine::UI::Button>(), [button] { button->PressRegistered(); });
}

void BuildInboxTabContent(Engine::GameObject& root) {
    Place(root, {0, 0}, {1, 1});
    Panel(root, Color(0.97f, 0.93f, 0.88f));
    auto* content = root.AddComponent<InboxTabContent>();
    VerticalScroll scroll = VerticalScrollList(root, "List", {0.02f, 0.02f}, {0.98f, 0.98f}, 12);
    Engine::GameObject* list = scroll.scroll->gameObject();
    // The viewport takes the drags that start between rows.
    Panel(*list, Color(0, 0, 0, 0))->SetRaycastTarget(true);
    // The column sizes the rows: heights come from each row's LayoutElement, and widths stretch to
    // the column, so the rows' fractional anchors follow the width of the list.
    scroll.column->childControlHeight = true;
    scroll.column->childControlWidth = true;
    scroll.column->childForceExpandWidth = true;
    auto* widget = list->AddComponent<TeamListWidget>();
    widget->verticalGroup = Engine::UI::RectTransform::Of(scroll.content);
    widget->groupRecalculationRoot = Engine::UI::RectTransform::Of(scroll.content);
    widget->scrollRect = scroll.scroll;
    // Loading and NoEntries hang under the list rather than scroll.content, so they neither count
    // as rows nor scroll away. They share one area, and both start hidden.
    Engine::GameObject* loading = Child(*list, "Loading", {0.1f, 0.4f}, {0.9f, 0.6f});
    Label(*loading, "Text", "Loading...", 50, Ink);
    loading->SetActive(false);
    widget->loadingPivot = loading;
    Engine::GameObject* none = Child(*list, "NoEntries", {0.1f, 0.4f}, {0.9f, 0.6f});
    Label(*none, "Text", "Nothing in your inbox", 50, Ink);
    none->SetActive(false);
    widget->noEntriesPivot = none;
    content->listWidget = widget;
    content->listPivot = list;

    Engine::GameObject* info = Child(root, "Info", {0.08f, 0.3f}, {0.92f, 0.75f});
    Panel(*info, Color(1, 0.98f, 0.94f));
    auto* text = Label(*Child(*info, "Text", {0.05f, 0.05f}, {0.95f, 0.95f}), "Text", "", 44, Ink);
    // The text is set at run time and may be long; wrapping keeps it inside the panel's width.
    text->SetHorizontalOverflow(Engine::UI::HorizontalWrapMode::Wrap);
    content->infoLabel = text;
    info->SetActive(false);
    content->infoPivot = info;
}

void BuildInviteEntry(Engine::GameObject& root) {
    Row(root);
    // The background must take pointer input, as the whole row is a button: a press outside the
    // answers reaches PressRegistered, one on them the answer's own handler.
    Panel(root, Color(0.82f, 0.88f, 1.0f))->SetRaycastTarget(true);
    auto* entry = root.AddComponent<InviteInboxListEntry>();
    OnClick(root.AddComponent<Engine::UI::Button>(), [entry] { entry->PressRegistered(); });
    // A lettered badge takes the place of the user picture, ending at 0.14 so the texts still line
    // up with the other rows at 0.17.
    Engine::GameObject* badge = Child(root, "Kind", {0.02f, 0.15f}, {0.14f, 0.85f});
    Panel(*badge, Color(0.3f, 0.45f, 0.85f));
    Label(*badge, "Text", "T", 70, Color(1, 1, 1));
    entry->senderNameLabel =
        Left(Label(*Child(root, "Sender", {0.17f, 0.52f}, {0.6f, 0.95f}), "Text", "", 42, Ink));
    entry->teamNameLabel =
        Left(Label(*Child(root, "Team", {0.17f, 0.05f}, {0.6f, 0.5f}), "Text", "", 38, Faint));
    Answers(root, *entry, "Join");
}

void BuildJoinRequestEntry(Engine::GameObject& root) {
    Row(root);
    Panel(root, Color(0.99f, 0.9f, 0.74f));
    auto* entry = root.AddComponent<JoinRequestInboxEntry>();
    entry->userImage = Picture(root);
    entry->senderNameLabel =
        Left(Label(*Child(root, "Sender", {0.17f, 0.52f}, {0.6f, 0.95f}), "Text", "", 42, Ink));
    // Fixed wording, so the label is not handed to the entry; only the sender's name changes.
    Left(Label(*Child(root, "Asks", {0.17f, 0.05f}, {0.6f, 0.5f}), "Text", "would like to join the team", 32,
               Faint));
    Answers(root, *entry, "Yes");
}

// A life a team mate sent: taken with the claim, or shown greyed while the lives are full.
void BuildLivesEntry(Engine::GameObject& root) {
    // Builds its own buttons instead of calling Answers, because there is one action with two
    // button states and no rejection.
    Row(root);
    Panel(root, Color(1, 0.86f, 0.88f));
    auto* entry = root.AddComponent<LivesInboxListEntry>();
    entry->userImage = Picture(root);
    entry->senderNameLabel =
        Left(Label(*Child(root, "Sender", {0.17f, 0.55f}, {0.6f, 0.95f}), "Text", "", 42, Ink));
    entry->senderInfoLabel =
        Left(Label(*Child(root, "SenderInfo", {0.17f, 0.05f}, {0.6f, 0.52f}), "Text", "", 30, Faint));
    // Takes 0.6 to 0.7 of the width, so buttons and response start at 0.7 here and keep 300 of
    // 1000 units; the heart stays clear of both.
    Engine::GameObject* heart = Child(root, "Lives", {0.6f, 0.2f}, {0.7f, 0.8f});
    Panel(*heart, Heart);
    entry->numberOfLivesLabel = Label(*heart, "Text", "1", 56, Color(1, 1, 1));
    Engine::GameObject* buttons = Child(root, "Buttons", {0.7f, 0}, {1, 1});
    auto claim = Button(*buttons, "ClaimButton", {240, 120}, {0, 0}, 0.5f, Go, "Claim");
    OnClick(claim.button, [entry] { entry->AcceptPressRegistered(); });
    entry->claimButton = claim.pivot;
    // Same size and place as the claim button, so only one should be active at a time. It gets no
    // click handler, so pressing it claims nothing.
    auto full = Button(*buttons, "CantClaimButton", {240, 120}, {0, 0}, 0.5f, Grey, "Full");
    full.pivot->SetActive(false);
    entry->cantClaimButton = full.pivot;
    entry->buttonsPivot = buttons;
    Engine::GameObject* response = Child(root, "Response", {0.7f, 0}, {1, 1});
    entry->responseLabel = Label(*response, "Text", "", 34, Faint);
    response->SetActive(false);
    entry->responsePivot = response;
}

} // namespace

// Builds the template for one numbered row into root and tells whether the number belongs here: 45
// builds the invitation entry and gives true, 48 gives false and leaves root untouched.
bool BuildTeamInboxRow(Engine::GameObject& root, int row) {
    switch (row) {
    case 43:
        BuildInboxTabButton(root);
        return true;
    case 44:
        BuildInboxTabContent(root);
        return true;
    case 45:
        BuildInviteEntry(root);
        return true;
    case 46:
        BuildJoinRequestEntry(root);
        return true;
    case 47:
        BuildLivesEntry(root);
        return true;
    default:
        return false;
    }
}

} // namespace KorvaneModules::Teams
