/*
 * Builds the event's templates in code and turns loaded templates into live objects.
 * RegisterTeamCollectionTemplates registers the component types, then ties each template path to a
 * builder that creates the object tree and fills the component's fields with the parts it made.
 * The asset model fetches a template through the bundle, instantiates it and returns the wanted
 * component, at once or through a result box. TeamCollectionFeatureAssets stands in front and
 * throws while the assets are unavailable. Registration has to come before the first template is
 * requested.
 */
#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "liveops/consequences/Consequences.h"
#include "liveops/consequences/assets/ConsequencesAssets.h"
#include "liveops/feature_buttons/FeatureButtonFlyingTokensAnimator.h"
#include "liveops/feature_buttons/FeatureButtonNotifications.h"
#include "liveops/feature_buttons/FeatureSideButtonTemplate.h"
#include "liveops/progression_features/ProgressionFeatureViews.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/InstantiateComponent.h"
#include "platform/engine/core/Object.h"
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
#include "social/team_collection/game/TeamCollectionAssets.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <string>

namespace PF = FeaturesCommon::ProgressionFeature;
namespace TCC = Client::TeamCollectionClient;

namespace Client::TeamCollection {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

// Shared tail of the asynchronous creators. It first waits for the load, which fills loaded, then
// instantiates that template and puts its component of type T in r. The parameters are taken by
// value because a coroutine keeps its parameters in its own frame; references could dangle after
// the first suspension. Until the routine ends, r holds no new value.
template <class T>
Fibers::Routine Loaded(Fibers::Routine load, ResultOf<Engine::GameObject> loaded, ResultOf<T> r) {
    co_yield std::move(load);
    r->value = Engine::InstantiateComponent<T>(loaded->value, true);
}

// The shipped "TeamCollectionDefault" bundle names these app templates.
constexpr const char* TokenPath = "TeamCollection/TeamCollectionConsequenceToken";
constexpr const char* ButtonPath = "TeamCollection/TeamCollectionFeatureButton";
constexpr const char* InfoPath = "TeamCollection/TeamCollectionInfoView";
constexpr const char* IntroPath = "TeamCollection/TeamCollectionIntroView";
constexpr const char* MainPath = "TeamCollection/TeamCollectionMainView";
constexpr const char* GameItemPath = "TeamCollection/TeamCollectionGameItem";
// These two rows are not requested through the asset model. The leaderboard component receives the
// paths as strings and makes a row from them for each entry, so both uses must name the same
// template.
constexpr const char* MemberRowPath = "TeamCollection/TeamCollectionMemberRow";
constexpr const char* OwnRowPath = "TeamCollection/TeamCollectionOwnRow";

// Channels run from 0 to 1. Deep also gives an alpha, 0.96, so a trace of what lies behind it
// shows through.
const Color Teal(0.1f, 0.42f, 0.48f);
const Color Deep(0.05f, 0.16f, 0.22f, 0.96f);
const Color Gold(1.0f, 0.82f, 0.3f);
const Color Rose(0.92f, 0.35f, 0.45f);
const Color Leaf(0.25f, 0.68f, 0.35f);
const Color White(1, 1, 1);
const Color Row(0.12f, 0.3f, 0.36f);
const Color OwnRow(0.2f, 0.45f, 0.3f);

// Common shell for the intro and info views: a full-screen canvas, a dimming backdrop and a
// centred frame, which is returned so the caller can add its own controls. Text areas are
// fractions of the frame: of its 1100 units of height the header takes 0.78 to 0.95, or 187 units,
// and the body 0.3 to 0.75, or 495.
Engine::GameObject* Dialog(Engine::GameObject& root, const std::string& title, const std::string& body) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    Backdrop(root, Color(0.03f, 0.06f, 0.1f, 0.75f));
    Engine::GameObject* frame = Child(root, "Frame", {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 1100});
    Panel(*frame, Teal);
    Label(*Child(*frame, "Header", {0.05f, 0.78f}, {0.95f, 0.95f}), "Title", title, 84, Gold);
    Label(*Child(*frame, "Body", {0.08f, 0.3f}, {0.92f, 0.75f}), "Text", body, 50, White);
    return frame;
}

// Builds the widget that shows the points at stake when a level is failed. The amount label starts
// at "0" and is handed to the token component, which can then replace the text.
void BuildToken(Engine::GameObject& root) {
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300});
    root.AddComponent<KorvaneModules::Consequences::ConsequenceWidget>();
    auto* token = root.AddComponent<TCC::TeamCollectionConsequenceToken>();
    // Without its own words the failed-level question ends on a dangling "and".
    auto* message = root.AddComponent<Client::Consequences::ConsequenceLossMessage>();
    message->firstAndOnlyMessage = "You will lose your team points!";
    // The {0} takes the other consequence's second message. For the same reason secondMessage is a
    // fragment without a verb: placed in another feature's sentence it reads "... and your team
    // points!".
    message->firstOfTwoMessages = "You will lose your team points and {0}";
    message->secondMessage = "your team points!";
    Panel(*Child(root, "Badge", {0, 0}, {1, 1}), Teal);
    Label(*Child(root, "Title", {0, 0.7f}, {1, 0.95f}), "Label", "Team points", 40, White);
    token->amountLabel = Label(*Child(root, "Amount", {0, 0.2f}, {1, 0.65f}), "Label", "0", 96, Gold);
}

// Builds the side button with two faces of equal size: Normal for the running event and Preview
// for the locked one. The button, notifications and flying tokens sit on the root, so switching
// between the faces leaves them in place.
void BuildButton(Engine::GameObject& root) {
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
    auto* sideButton = root.AddComponent<TCC::TeamCollectionFeatureButton>();
    root.AddComponent<Engine::UI::Image>()->SetColor(Deep);
    sideButton->button = root.AddComponent<Engine::UI::Button>();
    Engine::GameObject* normal = Child(root, "Normal", {0, 0}, {1, 1});
    sideButton->normalStateRoot = normal;
    Engine::GameObject* face = Child(*normal, "Face", {0.12f, 0.12f}, {0.88f, 0.88f});
    Panel(*face, Teal);
    Client::CanvasElements::AddFeatureFace(*face, "TeamCollection");
    sideButton->flyingTokensAnimator = Client::CanvasElements::AddFlyingTokens(root);
    auto* notes = root.AddComponent<Client::CanvasElements::FeatureButtonNotifications>();
    // Attention, Reward and BadgeText share one corner, size and offset, so they lie exactly on
    // top of each other. The two panels are alternatives behind one text, and the text is made
    // after them because later siblings are drawn on top.
    Engine::GameObject* attention = Child(root, "Attention", {1, 1}, {1, 1}, {70, 70}, {-20, -20});
    Panel(*attention, Rose);
    Engine::GameObject* reward = Child(root, "Reward", {1, 1}, {1, 1}, {70, 70}, {-20, -20});
    Panel(*reward, Leaf);
    notes->notificationPivot = attention->transform();
    notes->rewardNotificationPivot = reward->transform();
    notes->notificationText =
        Label(*Child(root, "BadgeText", {1, 1}, {1, 1}, {70, 70}, {-20, -20}), "Label", "", 44, White);
    // Hangs 36 units under the button, as far as the column leaves room for.
    Engine::GameObject* labelPivot = Child(root, "StateLabel", {0, 0}, {1, 0}, {0, 56}, {0, -8});
    // The strip is 56 units high and centred 8 below the button's lower edge, so it reaches from
    // 20 units above that edge to 36 below it.
    Panel(*labelPivot, Deep);
    notes->buttonLabelPivot = labelPivot->transform();
    notes->buttonLabelText = Label(*labelPivot, "Label", "", 36, White);
    // Hidden at the start, so a new button shows no badge until the notifications component turns
    // one on. The badge text stays active, but its empty string draws nothing.
    attention->SetActive(false);
    reward->SetActive(false);
    labelPivot->SetActive(false);
    sideButton->notifications = notes;
    // Made last so that it covers the normal face and the badge corner while the feature is
    // locked. It starts inactive; both faces would otherwise be visible together.
    Engine::GameObject* preview = Child(root, "Preview", {0, 0}, {1, 1});
    Panel(*preview, Color(0.3f, 0.3f, 0.35f, 0.95f));
    sideButton->previewStateRoot = preview;
    sideButton->previewUnlockText = Label(*preview, "UnlockText", "", 24, White);
    // The event is played in a team: it opens with teams.
    sideButton->previewUnlockTextString = "Teams open at\nlevel {0}";
    preview->SetActive(false);
}

void BuildIntro(Engine::GameObject& root) {
    auto* view = root.AddComponent<TCC::TeamCollectionIntroView>();
    // The dialog's body is left empty because the description below takes the same rectangle. It
    // needs a label of its own, since the info handler must hold a reference to it and Dialog
    // returns just the frame.
    Engine::GameObject* frame = Dialog(root, "Team Collection", "");
    auto* texts = frame->AddComponent<TCC::TeamCollectionIntroViewInfoHandler>();
    texts->descriptionText =
        Label(*Child(*frame, "Description", {0.08f, 0.3f}, {0.92f, 0.75f}), "Text",
              "Win levels to collect points for your team. Your team's points open chests for every member, "
              "and the best collectors earn extra rewards when the event ends.",
              50, White);
    const ButtonParts play = Button(*frame, "PlayButton", {480, 170}, {0, 0}, 0.14f, Leaf, "Let's go");
    texts->buttonText = play.label;
    view->playButton = play.button;
    const ButtonParts close = Button(*frame, "CloseButton", {130, 130}, {0, 0}, 1.0f, Rose, "X");
    // Moves the button from where the helper put it to the frame's top right corner. Its centre
    // lies 40 units inside and half its size is 65, so it sticks out 25 units beyond both edges.
    Place(*close.pivot, {1, 1}, {1, 1}, {130, 130}, {-40, -40});
    view->closeButton = close.button;
}

// Simpler than the intro: no component changes the text, so it goes straight into the dialog's
// body and the close button is the one control to wire.
void BuildInfo(Engine::GameObject& root) {
    auto* view = root.AddComponent<TCC::TeamCollectionInfoView>();
    Engine::GameObject* frame =
        Dialog(root, "How it works",
               "Every won level adds points by its difficulty. Open a chest once your team "
               "has reached it; chests left closed are paid when the event ends.");
    const ButtonParts close = Button(*frame, "CloseButton", {130, 130}, {0, 0}, 1.0f, Rose, "X");
    Place(*close.pivot, {1, 1}, {1, 1}, {130, 130}, {-40, -40});
    view->closeButton = close.button;
}

// A plain picture without a component of its own. That is why the asset model instantiates it as a
// bare game object and not through a component lookup.
void BuildGameItem(Engine::GameObject& root) {
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {120, 120});
    Panel(root, Gold);
    Label(root, "Glyph", "TC", 48, Deep);
}

// The rewards sit in a row of small reward widgets under the chest.
TCC::TeamCollectionMilestoneRewardTooltip* BuildTooltip(Engine::GameObject& chest) {
    // The anchors go beyond the chest: 1.4 times its 190 units gives a width of 266, and a quarter
    // of its 300 gives a height of 75, mostly below the chest.
    Engine::GameObject* root = Child(chest, "Tooltip", {-0.2f, -0.2f}, {1.2f, 0.05f});
    auto* tooltip = root->AddComponent<TCC::TeamCollectionMilestoneRewardTooltip>();
    tooltip->headerText = Label(*Child(*root, "Header", {0, 0.7f}, {1, 1}), "Label", "", 24, Gold);
    constexpr float WidgetScale = 0.4f;
    Engine::GameObject* group = Child(*root, "Rewards", {0.5f, 0.35f}, {0.5f, 0.35f}, {600, 180});
    // Scaling the group shrinks the full-size reward widgets without changing them. Its 600 by 180
    // units become 240 by 72, which fits the tooltip's 266 by 75.
    group->transform()->SetLocalScale({WidgetScale, WidgetScale, 1});
    auto* row = group->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    row->spacing = 10;
    row->childAlignment = Engine::UI::TextAnchor::MiddleCenter;
    // Without forced expansion the rewards keep their own size and gather in the middle, so a
    // single reward is not stretched across the group. The spacing of 10 appears as 4 units after
    // scaling.
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    // The tooltip component receives the empty group as the parent for its rewards; none are built
    // here, because they depend on the milestone.
    tooltip->layoutGroup = group->transform();
    return tooltip;
}

// Builds one milestone chest, centred at the fraction x of the parent's width. The index starts at
// 0 but the name counts from 1, so index 0 becomes "Chest1". States such as focus, checkmark and
// open button are built together here and handed to the chest component, which has to choose what
// is visible.
TCC::TeamCollectionMilestoneChest* BuildChest(Engine::GameObject& parent, int index, float x) {
    Engine::GameObject* root =
        Child(parent, "Chest" + std::to_string(index + 1), {x, 0.5f}, {x, 0.5f}, {190, 300});
    auto* chest = root->AddComponent<TCC::TeamCollectionMilestoneChest>();
    // The size is added to the stretched area, so the highlight stands 15 units out on each side.
    // It is made before the face and is therefore drawn behind it, leaving a rim.
    Engine::GameObject* focus = Child(*root, "Focus", {0, 0.25f}, {1, 0.85f}, {30, 30});
    Panel(*focus, Color(1, 1, 1, 0.35f));
    chest->focusChest = focus;
    Engine::GameObject* face = Child(*root, "Face", {0.1f, 0.3f}, {0.9f, 0.8f});
    chest->face = Panel(*face, Color(0.45f, 0.4f, 0.55f));
    // The chest's Button sits on this same object, and a graphic has to be a raycast target for
    // presses on it to register.
    chest->face.get()->SetRaycastTarget(true);
    chest->chestControl = face->AddComponent<Engine::UI::Button>();
    Label(*face, "Glyph", "Chest", 36, White);
    Engine::GameObject* points = Child(*root, "RequiredPoints", {0, 0.82f}, {1, 1});
    chest->requiredPointsContainer = points;
    chest->requiredPoints = Label(*points, "Label", "0", 40, White);
    // Lies within the strip that holds the required points, so the two would overlap if shown
    // together. Both are given to the component as separate objects, so it can switch one for the
    // other.
    Engine::GameObject* check = Child(*root, "Checkmark", {0.3f, 0.82f}, {0.7f, 1});
    Panel(*check, Leaf);
    Label(*check, "Label", "OK", 36, White);
    chest->checkmark = check;
    const ButtonParts open = Button(*root, "OpenButton", {180, 80}, {0, 0}, 0.12f, Leaf, "Open");
    // Two references to one control: the pivot is the object to show, hide or move, and the button
    // is what receives the press.
    chest->openButton = open.pivot;
    chest->openControl = open.button;
    // The rewards rise out of the opened chest for long enough to be read: at the default fifth of
    // a second a chest that paid showed nothing of what it paid.
    chest->rewardDelay = 1.6f;
    chest->milestoneRewardTooltip = BuildTooltip(*root);
    // Twice the chest's width and placed just above it, so a short message has room beyond the
    // narrow chest. It is empty, and so invisible, until text is set.
    chest->floatAwayText =
        Label(*Child(*root, "FloatAway", {-0.5f, 1.0f}, {1.5f, 1.15f}), "Label", "", 26, Rose);
    // Over the chest's face, made last so the rising rewards are drawn over its tag and its label.
    chest->rewardPivot = Child(*root, "RewardPivot", {0.1f, 0.3f}, {0.9f, 0.8f})->transform();
    return chest;
}

// Builds a leaderboard row that hangs from the top of its parent and stretches across it. The
// panel is 8 units lower than the row's slot and centred in it: with height 110 it is 102 high,
// centred at -55, and spans -4 to -106. Stacked rows therefore show a gap of 8 units.
void BuildRow(Engine::GameObject& row, Color color, float height) {
    Place(row, {0, 1}, {1, 1}, {0, height - 8}, {0, -height / 2});
    Panel(row, color);
    auto* entry = row.AddComponent<TCC::TeamCollectionLeaderboardEntryComponent>();
    // The four columns are fractions of the row's width, so they keep their proportions on any
    // board. They touch but do not overlap: rank to 0.12, name 0.14 to 0.55, points to 0.72,
    // reward to the end.
    entry->rankText = Label(*Child(row, "Rank", {0, 0}, {0.12f, 1}), "Label", "", 44, Gold);
    entry->profileNameText = Label(*Child(row, "Name", {0.14f, 0}, {0.55f, 1}), "Label", "", 40, White);
    entry->pointsText = Label(*Child(row, "Points", {0.55f, 0}, {0.72f, 1}), "Label", "", 44, White);
    entry->rewardText = Label(*Child(row, "Reward", {0.72f, 0}, {1, 1}), "Label", "", 28, Gold);
    // The three badges are stacked on the same narrow strip and start hidden. They are appended in
    // rank order, so the badge for rank r is at index r - 1: gold for first place is at 0.
    // Changing the loop's order would give ranks the wrong colour.
    for (int r = 1; r <= 3; ++r) {
        Engine::GameObject* badge = Child(row, "Badge" + std::to_string(r), {0.005f, 0.1f}, {0.02f, 0.9f});
        Panel(*badge, r == 1 ? Gold : r == 2 ? Color(0.8f, 0.8f, 0.85f) : Color(0.8f, 0.5f, 0.3f));
        badge->SetActive(false);
        entry->rankBadges.emplace_back(badge);
    }
}

void BuildMemberRow(Engine::GameObject& root) {
    BuildRow(root, Row, 110);
}

// The player's own row is taller and greener, so it stands out in the list. The board places its
// pins by its component's ownRowHeight, not by the 120 here, so keep the two in step when changing
// either.
void BuildOwnRow(Engine::GameObject& root) {
    BuildRow(root, OwnRow, 120);
}

void BuildMain(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<TCC::TeamCollectionMainView>();
    // Made first so that it is drawn behind every other part of the view.
    Panel(*Child(root, "Background", {0, 0}, {1, 1}), Deep);
    view->titleLabel =
        Label(*Child(root, "Title", {0, 0.9f}, {1, 0.97f}), "Label", "Team Collection", 80, Gold);
    const ButtonParts close = Button(root, "CloseButton", {130, 130}, {0, 0}, 1.0f, Rose, "X");
    // Inside the safe area: clear of the notch and of the screen's edge.
    Place(*close.pivot, {1, 1}, {1, 1}, {130, 130}, {-80, -130});
    view->closeButton = close.button;

    Engine::GameObject* overview = Child(root, "Overview", {0.05f, 0.76f}, {0.95f, 0.89f});
    Panel(*overview, Teal);
    auto* overviewComponent = overview->AddComponent<TCC::TeamCollectionOverviewComponent>();
    // The team views' banner handler reaches the overview through this.
    overview->AddComponent<KorvaneModules::ComponentLifecycle::LifecycleBroadcaster>();
    Engine::GameObject* banner = Child(*overview, "Banner", {0.02f, 0.1f}, {0.2f, 0.9f});
    overviewComponent->bannerImage = Panel(*banner, Gold);
    overviewComponent->bannerText = Label(*banner, "Label", "", 26, Deep);
    overviewComponent->teamNameText =
        Label(*Child(*overview, "TeamName", {0.22f, 0.5f}, {0.98f, 1}), "Label", "", 56, White);
    overviewComponent->teamPointsText =
        Label(*Child(*overview, "TeamPoints", {0.22f, 0}, {0.62f, 0.5f}), "Label", "", 40, White);
    Label(*Child(*overview, "ChestsCaption", {0.62f, 0}, {0.76f, 0.5f}), "Label", "Chests", 34, White);
    // The "0/0" and the empty labels around it are placeholders until the overview component
    // receives the team's data.
    overviewComponent->progressText =
        Label(*Child(*overview, "Progress", {0.76f, 0}, {0.98f, 0.5f}), "Label", "0/0", 44, Gold);
    view->overviewComponent = overviewComponent;

    Engine::GameObject* milestones = Child(root, "Milestones", {0.05f, 0.5f}, {0.95f, 0.74f});
    auto* milestonesComponent = milestones->AddComponent<TCC::TeamCollectionMilestonesComponent>();
    Engine::GameObject* barRoot = Child(*milestones, "Bar", {0, 0.02f}, {1, 0.14f});
    Panel(*barRoot, Color(0.1f, 0.1f, 0.15f));
    auto* bar = barRoot->AddComponent<TCC::MilestoneProgressBarWidget>();
    Engine::GameObject* fill = Child(*barRoot, "Fill", {0, 0}, {1, 1});
    auto* fillImage = Panel(*fill, Gold);
    // The fill image covers the whole bar, and its fill amount decides how much of it is drawn: 0
    // draws nothing, 0.5 the left or right half, 1 all of it. The amount has an effect only with
    // the Filled type, so the type is set too.
    fillImage->SetType(Engine::UI::Image::Type::Filled);
    fillImage->SetFillMethod(Engine::UI::Image::FillMethod::Horizontal);
    fillImage->SetFillAmount(0);
    bar->progressBar = fillImage;
    bar->progressLabel = Label(*Child(*barRoot, "Label", {0, 0}, {1, 1}), "Label", "", 36, White);
    milestonesComponent->progressBar = bar;
    constexpr int Chests = 3;
    // Each chest belongs near the end of its third of the bar. The centres come out at 1/3 - 0.08,
    // or about 0.253, then 0.587 and 0.92; the shift keeps the last chest from being centred on
    // the right edge, with half of it outside. The vector's order is the order from left to right.
    for (int i = 0; i < Chests; ++i)
        milestonesComponent->chests.emplace_back(
            BuildChest(*milestones, i, (static_cast<float>(i) + 1) / static_cast<float>(Chests) - 0.08f));
    view->milestonesComponent = milestonesComponent;

    Engine::GameObject* board = Child(root, "Leaderboard", {0.05f, 0.04f}, {0.95f, 0.47f});
    Panel(*board, Color(0.08f, 0.2f, 0.26f));
    auto* boardComponent = board->AddComponent<TCC::TeamCollectionLeaderboardComponent>();
    // The component knows its rows by path and not by object, so these strings must equal the keys
    // used at registration.
    boardComponent->memberRowTemplate = MemberRowPath;
    boardComponent->ownRowTemplate = OwnRowPath;
    // The viewport stretches over the board, so its rectangle is the list's visible window; the
    // rows hang from the content's top and the content grows with them.
    Engine::GameObject* scrollObject = Child(*board, "Scroll", {0.02f, 0.01f}, {0.98f, 0.99f});
    auto* scrollRect = scrollObject->AddComponent<Engine::UI::ScrollRect>();
    // The list moves vertically only, and clamped movement stops it at the first and last row
    // instead of letting it spring past them.
    scrollRect->SetHorizontal(false);
    scrollRect->SetMovementType(Engine::UI::ScrollRect::MovementType::Clamped);
    Engine::GameObject* viewport = Child(*scrollObject, "Viewport", {0, 0}, {1, 1});
    // Clips the rows to the viewport's rectangle; without it a long list would be drawn over the
    // rest of the view.
    viewport->AddComponent<Engine::UI::RectMask2D>();
    Engine::GameObject* entries = Child(*viewport, "Entries", {0, 1}, {1, 1});
    // With the pivot on the top edge, added height moves the bottom edge alone, so the first rows
    // stay where they are as the list grows.
    Engine::UI::RectTransform::Of(entries)->SetPivot({0.5f, 1});
    // The strip beside the rows scrolls with them and hangs from the list's top, so the viewport
    // clips it like a row: a long list's strip stays inside the board.
    Engine::GameObject* scroll = Child(*entries, "ScrollImage", {0, 1}, {0.01f, 1}, {0, 0}, {0, 0});
    Engine::UI::RectTransform::Of(scroll)->SetPivot({0.5f, 1});
    // The strip is built with no height, since the number of rows is not known yet. The board
    // component holds it through scrollImage and has to give it its length.
    Panel(*scroll, Teal);
    boardComponent->scrollImage = scroll;
    // The scroll rect needs both rectangles: it moves the content and uses the viewport to work
    // out how far the content may travel.
    scrollRect->SetViewport(Engine::UI::RectTransform::Of(viewport));
    scrollRect->SetContent(Engine::UI::RectTransform::Of(entries));
    boardComponent->scrollRect = scrollRect;
    boardComponent->entriesContainer = entries->transform();
    // The pinned copy's strips lie on the viewport's edges, half an own row inside them, over the list.
    const float pinInset = boardComponent->ownRowHeight / 2;
    // The pins are children of the scroll object and not of the entries, so they stay still while
    // the list moves. Being made after the viewport, they are drawn over it, and its mask does not
    // clip them.
    Engine::GameObject* bottomPin =
        Child(*scrollObject, "BottomSticky", {0, 0}, {1, 0}, {0, 0}, {0, pinInset});
    Engine::GameObject* topPin = Child(*scrollObject, "TopSticky", {0, 1}, {1, 1});
    boardComponent->bottomStickyContainer = bottomPin->transform();
    boardComponent->topStickyContainer = topPin->transform();
    // A child of the entries, so it scrolls with the rows it divides. It starts hidden and at the
    // top; the board component holds it and must move it into place before showing it.
    Engine::GameObject* line = Child(*entries, "ContributorLine", {0, 1}, {1, 1}, {0, 6});
    Panel(*line, Gold);
    line->SetActive(false);
    boardComponent->contributorLine = line;
    view->leaderboardComponent = boardComponent;
}

} // namespace

// ---- asset model -------------------------------------------------------------------------------

TCC::TeamCollectionConsequenceToken* TeamCollectionAssetModelBase::CreateTeamCollectionConsequenceToken() {
    // The pattern of the synchronous creators: fetch the template, instantiate it and return the
    // component of the requested type from the new object.
    return Engine::InstantiateComponent<TCC::TeamCollectionConsequenceToken>(
        GetAsset(TCC::ConsequenceTokenAsset), true);
}
Fibers::Routine TeamCollectionAssetModelBase::CreateTeamCollectionConsequenceTokenAsync(
    ResultOf<TCC::TeamCollectionConsequenceToken> r) {
    // This box carries the template from the load routine to Loaded. It must be shared, because
    // this function returns before either has finished; each routine keeps its own reference.
    auto loaded = std::make_shared<Fibers::EnumeratorResult<Engine::GameObject*>>();
    return Loaded<TCC::TeamCollectionConsequenceToken>(GetAssetAsync(TCC::ConsequenceTokenAsset, loaded),
                                                       loaded, r);
}
TCC::TeamCollectionFeatureButton* TeamCollectionAssetModelBase::CreateTeamCollectionFeatureButton() {
    return Engine::InstantiateComponent<TCC::TeamCollectionFeatureButton>(GetAsset(TCC::FeatureButtonAsset),
                                                                          true);
}
Fibers::Routine TeamCollectionAssetModelBase::CreateTeamCollectionFeatureButtonAsync(
    ResultOf<TCC::TeamCollectionFeatureButton> r) {
    auto loaded = std::make_shared<Fibers::EnumeratorResult<Engine::GameObject*>>();
    return Loaded<TCC::TeamCollectionFeatureButton>(GetAssetAsync(TCC::FeatureButtonAsset, loaded), loaded,
                                                    r);
}
PF::IProgressionFeatureInfoView* TeamCollectionAssetModelBase::CreateTeamCollectionInfoView() {
    // Looks for the component by interface, so the template may carry any class that implements
    // it, and callers depend on the shared feature code instead of this event's class. The intro
    // view does the same.
    return Engine::InstantiateComponent<PF::IProgressionFeatureInfoView>(GetAsset(TCC::InfoViewAsset), true);
}
Fibers::Routine
TeamCollectionAssetModelBase::CreateTeamCollectionInfoViewAsync(ResultOf<PF::IProgressionFeatureInfoView> r) {
    auto loaded = std::make_shared<Fibers::EnumeratorResult<Engine::GameObject*>>();
    return Loaded<PF::IProgressionFeatureInfoView>(GetAssetAsync(TCC::InfoViewAsset, loaded), loaded, r);
}
PF::IProgressionFeatureIntroView* TeamCollectionAssetModelBase::CreateTeamCollectionIntroView() {
    return Engine::InstantiateComponent<PF::IProgressionFeatureIntroView>(GetAsset(TCC::IntroViewAsset),
                                                                          true);
}
Fibers::Routine TeamCollectionAssetModelBase::CreateTeamCollectionIntroViewAsync(
    ResultOf<PF::IProgressionFeatureIntroView> r) {
    auto loaded = std::make_shared<Fibers::EnumeratorResult<Engine::GameObject*>>();
    return Loaded<PF::IProgressionFeatureIntroView>(GetAssetAsync(TCC::IntroViewAsset, loaded), loaded, r);
}
// Returns the concrete view and not its interface, because CreateMainView needs that type to wrap
// it.
TCC::TeamCollectionMainView* TeamCollectionAssetModelBase::CreateTeamCollectionMainView() {
    return Engine::InstantiateComponent<TCC::TeamCollectionMainView>(GetAsset(TCC::MainViewAsset), true);
}
Fibers::Routine
TeamCollectionAssetModelBase::CreateTeamCollectionMainViewAsync(ResultOf<TCC::TeamCollectionMainView> r) {
    auto loaded = std::make_shared<Fibers::EnumeratorResult<Engine::GameObject*>>();
    return Loaded<TCC::TeamCollectionMainView>(GetAssetAsync(TCC::MainViewAsset, loaded), loaded, r);
}
Engine::GameObject* TeamCollectionAssetModelBase::CreateTeamCollectionGameItem() {
    // The item has no component to look up, so the bare object is returned. The result can be
    // null, and callers must check for that.
    return Engine::InstantiateOrNull(GetAsset(TCC::GameItemAsset));
}
Fibers::Routine
TeamCollectionAssetModelBase::CreateTeamCollectionGameItemAsync(ResultOf<Engine::GameObject> r) {
    // A coroutine of its own, since Loaded looks for a component and this template has none. The
    // box and r live in the coroutine's frame, so they survive the wait for the load.
    auto loaded = std::make_shared<Fibers::EnumeratorResult<Engine::GameObject*>>();
    co_yield GetAssetAsync(TCC::GameItemAsset, loaded);
    r->value = Engine::InstantiateOrNull(loaded->value);
}

Engine::GameObject* TeamCollectionAssetModel::GetAsset(const std::string& subPathWithExtension) {
    // Dereferences bundle_ immediately, so it must be set before an asset is requested. The
    // asynchronous variant passes the pointer itself on, because its work continues after the call
    // has returned.
    return KorvaneModules::AssetModels::AssetLoader::GetAsset<Engine::GameObject>(
        *bundle_, subPathWithExtension, callback_);
}

// Not a coroutine itself: the loader's routine takes the path by value, so nothing refers to the
// caller's string once it is suspended.
Fibers::Routine TeamCollectionAssetModel::GetAssetAsync(const std::string& subPathWithExtension,
                                                        ResultOf<Engine::GameObject> r) {
    return KorvaneModules::AssetModels::AssetLoader::GetAssetAsync<Engine::GameObject>(
        bundle_, subPathWithExtension, std::move(r), callback_);
}

std::shared_ptr<ITeamCollectionAssetModel> TeamCollectionFeatureAssets::Model() {
    // The check is repeated at each request and not done once, because availability can change
    // between calls. Both creators below go through here, so neither reaches for the model without
    // it.
    if (!AreAssetsAvailable()) throw std::runtime_error("Assets not available for Team Collection!");
    return assets_->GetAssetModel();
}

std::shared_ptr<TCC::ITeamCollectionMainView> TeamCollectionFeatureAssets::CreateMainView() {
    TCC::TeamCollectionMainView* view = Model()->CreateTeamCollectionMainView();
    // The instantiated component is a raw engine pointer; this wraps it in the shared ownership
    // that the view interface promises its callers.
    return KorvaneModules::CanvasViewPresentation::CanvasView::Shared<TCC::TeamCollectionMainView>(view);
}

Engine::GameObject* TeamCollectionFeatureAssets::CreateConsequenceToken() {
    TCC::TeamCollectionConsequenceToken* token = Model()->CreateTeamCollectionConsequenceToken();
    // Callers want the object, not the component. A null component has no object to ask for, so
    // null is passed on and the caller decides what to do.
    return token != nullptr ? token->gameObject() : nullptr;
}

} // namespace Client::TeamCollection

namespace Client::TeamCollectionClient {

// Makes the event's components and templates known to the engine. Types are registered before the
// templates, so a builder's components are known by the time it can run. A new component class
// needs its own entry here under its name.
void RegisterTeamCollectionTemplates() {
    Client::CanvasElements::RegisterFeatureSideButtonTemplate();
    Engine::ComponentTypes::Register<TeamCollectionConsequenceToken>("TeamCollectionConsequenceToken");
    Engine::ComponentTypes::Register<TeamCollectionFeatureButton>("TeamCollectionFeatureButton");
    Engine::ComponentTypes::Register<TeamCollectionIntroViewInfoHandler>(
        "TeamCollectionIntroViewInfoHandler");
    Engine::ComponentTypes::Register<MilestoneProgressBarWidget>("MilestoneProgressBarWidget");
    Engine::ComponentTypes::Register<TeamCollectionMilestoneChest>("TeamCollectionMilestoneChest");
    Engine::ComponentTypes::Register<TeamCollectionMilestoneRewardTooltip>(
        "TeamCollectionMilestoneRewardTooltip");
    Engine::ComponentTypes::Register<TeamCollectionMilestonesComponent>("TeamCollectionMilestonesComponent");
    Engine::ComponentTypes::Register<TeamCollectionOverviewComponent>("TeamCollectionOverviewComponent");
    Engine::ComponentTypes::Register<TeamCollectionLeaderboardEntryComponent>(
        "TeamCollectionLeaderboardEntryComponent");
    Engine::ComponentTypes::Register<TeamCollectionLeaderboardComponent>(
        "TeamCollectionLeaderboardComponent");
    Engine::ComponentTypes::Register<TeamCollectionMainView>("TeamCollectionMainView");
    Engine::ComponentTypes::Register<TeamCollectionIntroView>("TeamCollectionIntroView");
    Engine::ComponentTypes::Register<TeamCollectionInfoView>("TeamCollectionInfoView");
    using namespace Client::TeamCollection;
    // One entry for each template, pairing its path with the builder to run. The builders and
    // paths live in the other namespace, hence the using directive. To add a template, write its
    // path constant and builder and add the pair here.
    const std::pair<const char*, Engine::ObjectTemplates::Builder> templates[] = {
        {TokenPath, &BuildToken},         {ButtonPath, &BuildButton}, {InfoPath, &BuildInfo},
        {IntroPath, &BuildIntro},         {MainPath, &BuildMain},     {GameItemPath, &BuildGameItem},
        {MemberRowPath, &BuildMemberRow}, {OwnRowPath, &BuildOwnRow},
    };
    // A path that already has a builder keeps it, so repeating the registration does no harm and a
    // template registered earlier takes precedence over these.
    for (const auto& [path, builder] : templates)
        Engine::ObjectTemplates::RegisterIfAbsent(path, builder);
}

} // namespace Client::TeamCollectionClient
