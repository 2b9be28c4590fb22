// The placeholder art of the team lives: the lives requests in the chat (the player's own with the
// bar of lives received, another member's with a send button beside the bar), the lives choice of
// the request selector, and inside the out-of-lives view the received lives with a claim per row
// and a fill, the join-a-team card and the rising "lives full" text.
#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "social/profile_views/ProfileViews.h"
#include "social/team_views/RefillViews.h"
#include "social/team_views/TeamArt.h"
#include "social/team_views/TeamChatViews.h"
#include "social/team_views/TeamInboxViews.h"
#include "ui/buttons/GrayableButton.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace KorvaneModules::Teams {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;
using namespace TeamArt;

// Face colour of the buttons that turn to the team: Request, Team and Join. Fill, Add and Send use
// Go instead.
const Color Team(0.3f, 0.5f, 0.8f);

// Builds the whole view and hands the component on the root the parts it works with. Whatever
// isn't stored in one of its fields, such as the title, is fixed art.
void BuildRefillViewInbox(Engine::GameObject& root) {
    Engine::GameObject* card = Card(root, Color(0, 0, 0, 0.6f), {0.06f, 0.12f}, {0.94f, 0.88f});
    auto* view = root.AddComponent<RefillViewInbox>();
    // The number pairs are opposite corners as fractions of the parent, with y growing upward: the
    // title at 0.9 to 0.98 lies above the list at 0.22 to 0.88.
    Label(*Child(*card, "Title", {0.04f, 0.9f}, {0.62f, 0.98f}), "Text", "Lives from your team", 64, Ink);
    Engine::GameObject* count = Child(*card, "Count", {0.66f, 0.91f}, {0.8f, 0.97f});
    Panel(*count, Heart);
    view->inboxItemCount = Label(*count, "Text", "0", 60, Color(1, 1, 1));

    Engine::GameObject* items = Child(*card, "ItemsPivot", {0.04f, 0.22f}, {0.96f, 0.88f});
    view->itemsPivot = items;
    // Cuts off the rows that run past this frame, since the column can grow taller than it.
    items->AddComponent<Engine::UI::RectMask2D>();
    Engine::GameObject* content = Child(*items, "Content", {0, 0}, {1, 1});
    // Stacks the rows by their preferred height. At 150 each with 10 between, three rows take 3 *
    // 150 + 2 * 10 = 470. Without forced expansion a few rows keep that height and aren't
    // stretched over the frame.
    auto* column = content->AddComponent<Engine::UI::VerticalLayoutGroup>();
    column->spacing = 10;
    column->childControlHeight = true;
    column->childControlWidth = true;
    column->childForceExpandHeight = false;
    // The column arranges the children of this object, so new rows have to be placed under it.
    view->content = content->GetComponent<Engine::UI::RectTransform>();

    Engine::GameObject* none = Child(*card, "NoItemsPivot", {0.08f, 0.4f}, {0.92f, 0.7f});
    view->noItemsPivot = none;
    Label(*none, "Text", "No lives from your team yet", 52, Ink);
    // The notice lies inside the list's area, 0.4 to 0.7 within 0.22 to 0.88, so it starts hidden
    // and belongs on screen only when the list is empty.
    none->SetActive(false);

    // The team's request button: asking the team for lives without leaving the lives view.
    Engine::GameObject* buttons = Child(*card, "ChatButtonsPivot", {0.04f, 0.135f}, {0.96f, 0.21f});
    view->chatButtonsPivot = buttons;
    Engine::GameObject* request = Child(*buttons, "RequestButton", {0.2f, 0}, {0.8f, 1});
    auto* requestButton = request->AddComponent<GeneralRequestButton>();
    ButtonParts ask = Button(*request, "Button", {460, 100}, {0, 0}, 0.5f, Team, "Request");
    // The grayable button colours its face through this component, which points at the button's
    // own image. Without the link the gradients below would have nothing to act on.
    auto* face = ask.pivot->AddComponent<TintedFace>();
    face->face = ask.button->gameObject()->GetComponent<Engine::UI::Image>();
    auto* grayable = ask.pivot->AddComponent<Code::UI::GrayableButton>();
    grayable->button = ask.button;
    grayable->text = ask.label;
    grayable->image = face;
    // The same colour the button was built with, so enabling it again brings back its first look.
    grayable->enabledGradient = SolidGradient(Team);
    grayable->disabledGradient = SolidGradient(Color(0.62f, 0.62f, 0.62f));
    requestButton->grayableButton = grayable;
    // The handler keeps a bare pointer. The component sits on the object the button was built
    // under, so the two go away together.
    OnClick(ask.button, [requestButton] { requestButton->RequestPressRegistered(); });
    // Covers the middle of the request button and starts hidden; the button's component gets it as
    // the sign that a request is under way.
    Engine::GameObject* processing = Child(*request, "Processing", {0.3f, 0.1f}, {0.7f, 0.9f});
    Label(*processing, "Text", "...", 50, Paper);
    requestButton->processingGraphicsPivot = processing;
    processing->SetActive(false);
    // This button and the next have the same size and offsets of -220 and 220. They lie 440 apart,
    // and at a width of 380 that leaves a gap of 60.
    OnClick(Button(*card, "FillButton", {380, 150}, {-220, 110}, 0.0f, Go, "Fill").button,
            [view] { view->InvokeFillClicked(); });
    ButtonParts teams = Button(*card, "GoToTeamsButton", {380, 150}, {220, 110}, 0.0f, Team, "Team");
    // The view gets the pivot, not the button, so face and label can be switched off as one.
    view->goToTeamsButton = teams.pivot;
    OnClick(teams.button, [view] { view->InvokeGoToTeamsClicked(); });
    OnClick(Button(*card, "CloseButton", {110, 110}, {440, -60}, 1.0f, Heart, "X").button,
            [view] { view->InvokeCloseClicked(); });
}

void BuildRefillViewInboxItem(Engine::GameObject& root) {
    Place(root, {0, 0}, {0, 0}, {1000, 150});
    // The list's column goes by this value and not by the rect's height above, so change both
    // together.
    root.AddComponent<Engine::UI::LayoutElement>()->preferredHeight = 150;
    Panel(root, Color(1, 0.9f, 0.9f));
    auto* row = root.AddComponent<RefillViewInboxItem>();
    Engine::GameObject* heart = Child(root, "Heart", {0.02f, 0.15f}, {0.12f, 0.85f});
    Panel(*heart, Heart);
    // Empty until the row is given a sender, so a row that hasn't been filled shows no name.
    row->playerName = Label(*Child(root, "PlayerName", {0.15f, 0}, {0.7f, 1}), "Text", "", 52, Ink);
    // Captures this row's own component, so the press speaks for this row alone.
    OnClick(Button(root, "AddButton", {240, 120}, {360, 0}, 0.5f, Go, "Add").button,
            [row] { row->InvokeAddPressed(); });
}

void BuildFloatingTextMessage(Engine::GameObject& root) {
    // Both anchors are at 0.5, so the box keeps its 900 by 140 and hangs from the centre of its
    // parent whatever the parent's size.
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 140});
    auto* message = root.AddComponent<FloatingTextMessage>();
    // Built with no text; the component holds the label so that the message can be written when it
    // is shown.
    message->text = Label(root, "Text", "", 64, Heart);
}

// A smaller card than the inbox's, 0.8 of the width against 0.88, so the close button sits closer
// in as well: 390 from the middle, not 440.
void BuildRefillViewJoinATeam(Engine::GameObject& root) {
    Engine::GameObject* card = Card(root, Color(0, 0, 0, 0.6f), {0.1f, 0.3f}, {0.9f, 0.7f});
    auto* view = root.AddComponent<RefillViewJoinATeam>();
    Label(*Child(*card, "Text", {0.06f, 0.45f}, {0.94f, 0.92f}), "Text",
          "Join a team to ask your team mates for lives", 54, Ink);
    OnClick(Button(*card, "JoinButton", {420, 150}, {0, 120}, 0.0f, Team, "Join").button,
            [view] { view->InvokeJoinClicked(); });
    OnClick(Button(*card, "CloseButton", {110, 110}, {390, -60}, 1.0f, Heart, "X").button,
            [view] { view->InvokeCloseClicked(); });
}

// Used for both the rect and the layout height, which keeps the two equal. At 230 the picture is
// 0.55 * 230 = 126.5 high and 0.12 * 1000 = 120 wide, so nearly square.
const float RequestHeight = 230;

// A lives request: the sender's picture at the outer side, a pink bubble with the name, the ask
// and the bar of lives received.
Engine::GameObject* BuildLivesRequestBubble(Engine::GameObject& root,
                                            RequestChatListWithProgressBarEntry& entry, bool mine) {
    Place(root, {0, 0}, {0, 0}, {1000, RequestHeight});
    root.AddComponent<Engine::UI::LayoutElement>()->preferredHeight = RequestHeight;
    // The player's own picture spans 0.87 to 0.99, to the right of a bubble that ends at 0.85.
    // Another member's spans 0.01 to 0.13, to the left of a bubble that starts at 0.15. Both leave
    // a gap of 0.02.
    const float pictureMin = mine ? 0.87f : 0.01f;
    Engine::GameObject* picture = Child(root, "UserImage", {pictureMin, 0.4f}, {pictureMin + 0.12f, 0.95f});
    auto* image = picture->AddComponent<Client::ProfileViews::ProfileAvatarImage>();
    image->tile = Panel(*picture, Color(0.6f, 0.6f, 0.65f));
    image->label = Label(*picture, "Id", "?", 28, Ink);
    entry.userImage = picture;
    Engine::GameObject* bubble =
        Child(root, "Bubble", {mine ? 0.2f : 0.15f, 0.02f}, {mine ? 0.85f : 0.98f, 0.98f});
    Panel(*bubble, mine ? Color(1, 0.88f, 0.9f) : Color(1, 0.93f, 0.94f));
    Engine::GameObject* heart = Child(*bubble, "Heart", {0.03f, 0.45f}, {0.13f, 0.92f});
    Panel(*heart, Heart);
    Label(*heart, "Text", "+1", 36, Color(1, 1, 1));
    // Name, ask and bar all end at 0.62 of the bubble. The space to the right is where another
    // member's request has its send button.
    entry.nameLabel =
        Left(Label(*Child(*bubble, "Name", {0.16f, 0.7f}, {0.62f, 0.97f}), "Text", "", 40, Ink));
    Left(Label(*Child(*bubble, "Ask", {0.16f, 0.42f}, {0.62f, 0.7f}), "Text",
               mine ? "You asked for lives" : "needs lives", 32, Ink));
    Engine::GameObject* bar = Child(*bubble, "ProgressBar", {0.04f, 0.08f}, {0.62f, 0.34f});
    Panel(*bar, Color(0.35f, 0.2f, 0.25f));
    auto* widget = bar->AddComponent<ProgressBarWidget>();
    auto* fill = Panel(*Child(*bar, "Fill", {0, 0}, {1, 1}), Heart);
    // The fill amount acts on a filled image only. Filled horizontally, the bar's covered width is
    // the share received: 2 of 5 lives is 0.4.
    fill->SetType(Engine::UI::Image::Type::Filled);
    fill->SetFillMethod(Engine::UI::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    widget->progressFill = fill;
    widget->progressLabel = Label(*Child(*bar, "Label", {0, 0}, {1, 1}), "Text", "0/0", 32, Color(1, 1, 1));
    entry.progressBarWidget = widget;
    return bubble;
}

void BuildMyLivesRequestMessage(Engine::GameObject& root) {
    // Added before the bubble is built, because the shared builder writes the picture, name label
    // and bar into it. The bubble it returns isn't needed here, as the player's own request has no
    // button.
    auto* entry = root.AddComponent<MyLivesRequestChatListEntry>();
    BuildLivesRequestBubble(root, *entry, true);
}

void BuildOtherLivesRequestMessage(Engine::GameObject& root) {
    // Reports the reward widget, whose handler gives it the reward flows.
    root.AddComponent<ComponentLifecycle::LifecycleBroadcaster>();
    auto* entry = root.AddComponent<OtherRequestChatListEntry>();
    Engine::GameObject* bubble = BuildLivesRequestBubble(root, *entry, false);
    ButtonParts send = Button(*bubble, "SendButton", {230, 130}, {320, 0}, 0.5f, Go, "Send");
    // The same wiring as the request button in BuildRefillViewInbox: the entry can gray out
    // sending through helpButton.
    auto* face = send.pivot->AddComponent<TintedFace>();
    face->face = send.button->gameObject()->GetComponent<Engine::UI::Image>();
    auto* grayable = send.pivot->AddComponent<Code::UI::GrayableButton>();
    grayable->button = send.button;
    grayable->text = send.label;
    grayable->image = face;
    grayable->enabledGradient = SolidGradient(Go);
    grayable->disabledGradient = SolidGradient(Color(0.62f, 0.62f, 0.62f));
    OnClick(send.button, [entry] { entry->DonatePressRegistered(); });
    entry->helpButton = grayable;
    Engine::GameObject* anchor = Child(*bubble, "RewardAnchor", {0.7f, 0.6f}, {0.9f, 0.95f});
    auto* reward = anchor->AddComponent<ChatRewardWidget>();
    // The widget's anchor is the object it sits on, an empty area at the upper right of the
    // bubble.
    reward->rewardAnchor = anchor;
    entry->rewardWidget = reward;
}

// The lives choice: a heart tile with its frames; the wrapper on the root takes it out of the
// selector when it starts.
void BuildSelectRequestLifeButton(Engine::GameObject& root) {
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {220, 220});
    // Two components share the work: this one on the root stands for the whole choice, and the one
    // on the tile takes the clicks and holds the frames.
    auto* wrapper = root.AddComponent<LivesRequestSelectButton>();
    Engine::GameObject* tile = Child(root, "Button", {0, 0}, {1, 1});
    auto* button = tile->AddComponent<RequestSelectButton>();
    // Fills the whole tile, while the frames made after it are inset by 0.06. When shown, it
    // appears as a rim of 0.06 * 220 = 13.2 units around them.
    Engine::GameObject* selection = Child(*tile, "Selection", {0, 0}, {1, 1});
    Panel(*selection, Go);
    selection->SetActive(false);
    button->selectionFramePivot = selection;
    Engine::GameObject* active = Child(*tile, "Active", {0.06f, 0.06f}, {0.94f, 0.94f});
    Panel(*active, Heart);
    Label(*active, "Text", "Life", 48, Color(1, 1, 1));
    button->activeFramePivot = active;
    // Takes the same area as the active frame, so only one of the two should be on. The tile
    // starts with the active one.
    Engine::GameObject* inactive = Child(*tile, "Inactive", {0.06f, 0.06f}, {0.94f, 0.94f});
    Panel(*inactive, Color(0.62f, 0.62f, 0.62f));
    Label(*inactive, "Text", "Life", 48, Color(1, 1, 1));
    inactive->SetActive(false);
    button->inactiveFramePivot = inactive;
    // Fully transparent but needed: this image is what catches the pointer for the button added
    // next.
    Panel(*tile, Color(0, 0, 0, 0))->SetRaycastTarget(true);
    OnClick(tile->AddComponent<Engine::UI::Button>(), [button] { button->ClickRegistered(); });
    wrapper->button = button;
}

} // namespace

// An unknown row returns false and leaves the root untouched, so the caller can tell that nothing
// was built. The builders add components without looking for earlier ones, so call this once for a
// fresh root.
bool BuildTeamLivesRow(Engine::GameObject& root, int row) {
    // Gaps between the numbers count as unknown: row 20 ends in the default branch.
    switch (row) {
    case 19:
        BuildMyLivesRequestMessage(root);
        return true;
    case 21:
        BuildOtherLivesRequestMessage(root);
        return true;
    case 24:
        BuildSelectRequestLifeButton(root);
        return true;
    case 38:
        BuildRefillViewInbox(root);
        return true;
    case 39:
        BuildRefillViewInboxItem(root);
        return true;
    case 40:
        BuildFloatingTextMessage(root);
        return true;
    case 41:
        BuildRefillViewJoinATeam(root);
        return true;
    default:
        return false;
    }
}

} // namespace KorvaneModules::Teams
