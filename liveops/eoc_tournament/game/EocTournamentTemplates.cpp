/*
 * Builds the tournament's screens, rows and buttons in code and binds each builder to a template
 * path. A builder gets a root object, adds the view component, creates children with the shared
 * Child, Place, Panel, Label and Button helpers and, where the component has fields for them,
 * stores the parts there, so the view need not search by name. Parts that must not show at first
 * are switched off here; later changes are up to the view. The paths lead to these builders only
 * once RegisterEocTournamentTemplates has run.
 */
#include "liveops/eoc_tournament/game/EocTournamentTemplates.h"

#include "economy/items/catalogue/DisplayCatalogue.h"
#include "liveops/consequences/Consequences.h"
#include "liveops/eoc_tournament/game/EocTournamentAssets.h"
#include "liveops/eoc_tournament/game/EocTournamentViews.h"
#include "liveops/feature_buttons/FeatureButtonFlyingTokensAnimator.h"
#include "liveops/feature_buttons/FeatureSideButtonTemplate.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "ui/tooltips/SimpleTooltip.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <string>

namespace Client::EocTournament {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

// Colours go by role: Night lies behind whole screens, Dusk and Row under smaller parts, White is
// text on those dark tones and Ink text on bright ones. Leaf marks buttons that go ahead; Rose
// marks errors and the X, Close and Exit buttons.
const Color Night(0.07f, 0.08f, 0.2f);
const Color Dusk(0.16f, 0.18f, 0.38f);
const Color Row(0.24f, 0.27f, 0.5f);
const Color PlayerRow(0.95f, 0.7f, 0.25f);
const Color Gold(1.0f, 0.82f, 0.3f);
const Color Silver(0.78f, 0.8f, 0.86f);
const Color Bronze(0.8f, 0.5f, 0.28f);
const Color PlaceBadge(0.55f, 0.6f, 0.82f);
const Color Leaf(0.25f, 0.68f, 0.35f);
const Color Rose(0.92f, 0.35f, 0.45f);
const Color Ink(0.1f, 0.1f, 0.16f);
const Color White(1, 1, 1);

// Rows, boards and sticky strips share this width, so a row copied into a strip lines up with the
// list behind it. The fractional columns in BuildEntry scale with it, while badge, avatar and
// reward keep fixed sizes and offsets.
constexpr float RowWidth = 960;
constexpr float RowHeight = 150;
// Places that show their number and, where their rank earns one, a prize (a league holds fewer).
constexpr int NumberedPlaces = 100;

// Adds the canvas, stretches the root over its parent and lays the backdrop before anything else,
// so that later children appear in front of it. The title takes heights 0.88 to 0.96; the views'
// own boards and texts end at 0.87 or lower to stay clear of it.
Engine::GameObject* Screen(Engine::GameObject& root, const std::string& title) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    Backdrop(root, Night);
    Label(*Child(root, "Header", {0.05f, 0.88f}, {0.95f, 0.96f}), "Title", title, 84, Gold);
    return &root;
}

// Returns its argument so that it can wrap a Child call inside an assignment. The pointer is
// dereferenced unchecked and must not be null.
Engine::GameObject* Hidden(Engine::GameObject* object) {
    object->SetActive(false);
    return object;
}

// The list stretches its content over the viewport so that the content's edge offsets say how far
// it is scrolled; the rows stack from the top.
void BuildLeaderboard(Engine::GameObject& root, EocTournamentLeaderboard& board) {
    Engine::GameObject* scrollObject = Child(root, "Scroll", {0, 0}, {1, 1});
    auto* scroll = scrollObject->AddComponent<Engine::UI::ScrollRect>();
    scroll->SetHorizontal(false);
    Engine::GameObject* viewport = Child(*scrollObject, "Viewport", {0, 0}, {1, 1});
    // The mask clips rows to the board; without it, rows scrolled past an edge would be drawn over
    // the title and the buttons.
    viewport->AddComponent<Engine::UI::RectMask2D>();
    // The rows take no touches of their own: a clear surface behind them lets a finger anywhere on
    // the board drag the list, between rows too.
    Panel(*viewport, Engine::Color::clear)->SetRaycastTarget(true);
    Engine::GameObject* contentObject = Child(*viewport, "Content", {0, 0}, {1, 1});
    auto* content = Engine::UI::RectTransform::Of(contentObject);
    // With the pivot on the top edge, the content grows downwards as rows are added and the first
    // row stays at the top. A centred pivot would push half of the growth above the viewport.
    content->SetPivot({0.5f, 1});
    auto* column = contentObject->AddComponent<Engine::UI::VerticalLayoutGroup>();
    column->spacing = 12;
    column->childAlignment = Engine::UI::TextAnchor::UpperCenter;
    // Force-expand would hand spare space to the rows and pull a short list apart. Switched off,
    // it leaves the rows at the size their own LayoutElement asks for.
    column->childForceExpandWidth = false;
    column->childForceExpandHeight = false;
    // The fitter sets the content's height from its rows, which is what gives the list something
    // to scroll: ten rows ask for 10 * 150 + 9 * 12 = 1608.
    contentObject->AddComponent<Engine::UI::ContentSizeFitter>()->verticalFit =
        Engine::UI::ContentSizeFitter::FitMode::PreferredSize;
    scroll->SetViewport(Engine::UI::RectTransform::Of(viewport));
    scroll->SetContent(content);
    board.scrollRect = scroll;

    // Zero-height strips: a copy centred on the bottom one sits flush with the board's lower edge,
    // one half a row below the top one flush with its upper edge.
    Engine::GameObject* bottom =
        Child(root, "BottomSticky", {0.5f, 0}, {0.5f, 0}, {RowWidth, 0}, {0, RowHeight * 0.5f});
    // With a row height of 150 the bottom strip sits 75 above the lower edge, so a copy centred on
    // it spans 0 to 150. This strip has no such offset, so a copy placed here has to be moved down
    // by 75 itself.
    Engine::GameObject* top = Child(root, "TopSticky", {0.5f, 1}, {0.5f, 1}, {RowWidth, 0}, {0, 0});
    board.bottomStickyContainer = bottom->transform();
    board.topStickyContainer = top->transform();
    Hidden(bottom);
    Hidden(top);

    Engine::GameObject* loading = Child(root, "Loading", {0.1f, 0.45f}, {0.9f, 0.55f});
    Label(*loading, "Text", "Loading...", 56, White);
    // The loading text is left visible, so a new board opens on it until the leaderboard component
    // says otherwise. The error uses the same band and starts hidden; showing both would print one
    // text over the other.
    board.loadingPivot = loading;
    Engine::GameObject* error = Child(root, "Error", {0.1f, 0.45f}, {0.9f, 0.55f});
    Label(*error, "Text", "The standings could not be loaded.", 48, Rose);
    board.errorLabel = Hidden(error);
}

// The board component is created and filled before the view gets it, so the view never holds a
// half-built board.
void BuildMainView(Engine::GameObject& root) {
    auto* view = root.AddComponent<EocTournamentMainView>();
    Screen(root, Client::InventoryItems::FeatureDisplayName(AssetsFeatureId));
    Engine::GameObject* boardObject = Child(root, "Leaderboard", {0.5f, 0.12f}, {0.5f, 0.86f}, {RowWidth, 0});
    auto* board = boardObject->AddComponent<EocTournamentLeaderboard>();
    BuildLeaderboard(*boardObject, *board);
    view->leaderboard = board;
    // The offset and anchor given here do not last: the Place call on the button's pivot below
    // overrides them to pin it to a corner.
    const ButtonParts close = Button(root, "CloseButton", {130, 130}, {0, 0}, 1.0f, Rose, "X");
    // Both corners' buttons clear of the screen's edge and of the notch above the safe area.
    Place(*close.pivot, {1, 1}, {1, 1}, {130, 130}, {-100, -160});
    view->closeButton = close.button;
    const ButtonParts info = Button(root, "InfoButton", {130, 130}, {0, 0}, 1.0f, Dusk, "i");
    Place(*info.pivot, {0, 1}, {0, 1}, {130, 130}, {100, -160});
    view->infoButton = info.button;
}

// The text is fixed, so the close button is the only part the view needs to hold.
void BuildInfoView(Engine::GameObject& root) {
    auto* view = root.AddComponent<EocTournamentInfoView>();
    Screen(root, "How the league works");
    Label(*Child(root, "Body", {0.08f, 0.35f}, {0.92f, 0.8f}), "Text",
          "Every won level is a point. Climb the board before the league ends: the best places win "
          "the biggest rewards.",
          52, White);
    const ButtonParts close = Button(root, "CloseButton", {420, 150}, {0, 220}, 0, Leaf, "Got it");
    view->closeButton = close.button;
}

// One row of the list, read from left to right at width 960: badge 20 to 130, avatar 150 to 260,
// name from about 269 to 634, score to about 787, reward 820 to 930. Moving one column means
// checking its neighbours against these numbers.
void BuildEntry(Engine::GameObject& root) {
    Place(root, {0.5f, 1}, {0.5f, 1}, {RowWidth, RowHeight});
    // The list's column and its fitter read these preferred sizes; without them a row would have
    // no height of its own to stack by.
    auto* element = root.AddComponent<Engine::UI::LayoutElement>();
    element->preferredWidth = RowWidth;
    element->preferredHeight = RowHeight;
    auto* entry = root.AddComponent<EocTournamentLeaderboardEntry>();
    // Background, name and score each exist twice, in a default and a player version at the same
    // spot. The default one starts visible, so a row that nobody marks as the player's looks right
    // as it is.
    entry->backgroundDefault = Child(root, "Background", {0, 0}, {1, 1});
    Panel(*entry->backgroundDefault.get(), Row);
    entry->backgroundPlayer = Hidden(Child(root, "BackgroundPlayer", {0, 0}, {1, 1}));
    Panel(*entry->backgroundPlayer.get(), PlayerRow);

    const Color badgeColours[] = {Gold, Silver, Bronze};
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject* badge =
            Hidden(Child(root, "Badge" + std::to_string(i + 1), {0, 0.5f}, {0, 0.5f}, {110, 110}, {75, 0}));
        Panel(*badge, badgeColours[i]);
        // The list is indexed by place minus one: slots 0 to 2 hold the Gold, Silver and Bronze
        // badges.
        entry->rankBadges.emplace_back(badge);
    }
    // Every place past the podium wears one plain badge, so that its number shows: with three
    // badges only, the fourth row down and the player's pinned row had none, under a header that
    // named the player's place.
    Engine::GameObject* placeBadge =
        Hidden(Child(root, "BadgePlace", {0, 0.5f}, {0, 0.5f}, {110, 110}, {75, 0}));
    // Slots 3 to 99 all point to this one object, which makes 100 slots in total. Its state is
    // that of the last write through any slot, so code that walks the list has to switch
    // everything off first and the wanted slot on afterwards.
    Panel(*placeBadge, PlaceBadge);
    for (int place = 4; place <= NumberedPlaces; ++place)
        entry->rankBadges.emplace_back(placeBadge);
    // Sits at the same spot and size as the badges and is created after them, so the number is
    // drawn on top of whichever badge is on.
    entry->rankLabel =
        Label(*Child(root, "Rank", {0, 0.5f}, {0, 0.5f}, {110, 110}, {75, 0}), "Label", "", 56, Ink);
    Engine::GameObject* avatar = Child(root, "Avatar", {0, 0.5f}, {0, 0.5f}, {110, 110}, {205, 0});
    Panel(*avatar, Dusk);
    entry->userImageWidget = avatar;
    entry->nameLabelDefault =
        Label(*Child(root, "Name", {0.28f, 0.1f}, {0.66f, 0.9f}), "Label", "", 48, White);
    entry->nameLabelPlayer =
        Label(*Child(root, "NamePlayer", {0.28f, 0.1f}, {0.66f, 0.9f}), "Label", "", 48, Ink);
    // The entry keeps the label and not its parent, so the label's own object is the one to
    // switch. The score below differs: its parent is kept as a pivot and switched instead.
    entry->nameLabelPlayer->gameObject()->SetActive(false);
    Engine::GameObject* scoreDefault = Child(root, "Score", {0.66f, 0.1f}, {0.82f, 0.9f});
    entry->scoreLabelDefault = Label(*scoreDefault, "Label", "", 56, Gold);
    entry->scorePivotDefault = scoreDefault;
    Engine::GameObject* scorePlayer = Hidden(Child(root, "ScorePlayer", {0.66f, 0.1f}, {0.82f, 0.9f}));
    entry->scoreLabelPlayer = Label(*scorePlayer, "Label", "", 56, Ink);
    entry->scorePivotPlayer = scorePlayer;
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject* reward =
            Hidden(Child(root, "Reward" + std::to_string(i + 1), {1, 0.5f}, {1, 0.5f}, {110, 110}, {-85, 0}));
        // The panel must take touches, or the Button added next would never receive a tap.
        Panel(*reward, badgeColours[i])->SetRaycastTarget(true);
        reward->AddComponent<Engine::UI::Button>();
        Label(*reward, "Chest", "Prize", 30, Ink);
        entry->rewardVisuals.emplace_back(reward);
    }
    // Ranks past the podium that earn something (the league pays down to its tenth) show a plain prize.
    Engine::GameObject* placeReward =
        Hidden(Child(root, "RewardPlace", {1, 0.5f}, {1, 0.5f}, {110, 110}, {-85, 0}));
    Panel(*placeReward, PlaceBadge)->SetRaycastTarget(true);
    placeReward->AddComponent<Engine::UI::Button>();
    Label(*placeReward, "Chest", "Prize", 30, Ink);
    // As with the badges, slots 3 to 99 share one object: rank 10 is slot 9 and shows the same
    // prize as rank 4. A new prize for a single rank needs an object of its own in that slot.
    for (int rank = 4; rank <= NumberedPlaces; ++rank)
        entry->rewardVisuals.emplace_back(placeReward);

    // The reward list opens above the row when the player asks for it.
    Engine::GameObject* tooltipObject = Child(root, "Tooltip", {1, 1}, {1, 1}, {0, 0}, {-85, 40});
    // The widget sits on a zero-size point level with the reward's centre, 85 in from the right
    // edge. Only the Pivot child below it is switched off, so the object carrying the components
    // stays active.
    auto* widget = tooltipObject->AddComponent<Client::Tooltips::SimpleTooltipWidget>();
    Engine::GameObject* activable = Child(*tooltipObject, "Pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {460, 180});
    Panel(*activable, Ink);
    Engine::GameObject* icons = Child(*activable, "Content", {0.05f, 0.1f}, {0.95f, 0.9f});
    auto* rowLayout = icons->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    rowLayout->spacing = 16;
    rowLayout->childAlignment = Engine::UI::TextAnchor::MiddleCenter;
    rowLayout->childForceExpandWidth = false;
    rowLayout->childForceExpandHeight = false;
    widget->activablePivot = activable->transform();
    widget->scalePivot = activable->transform();
    widget->contentRoot = Engine::UI::RectTransform::Of(icons);
    // Time runs along the first axis: the scale goes from 0 to 1 in 0.2 seconds on opening and
    // back to 0 in the same time on closing.
    widget->scaleCurveIn = Engine::AnimationCurve::Linear(0, 0, 0.2f, 1);
    widget->scaleCurveOut = Engine::AnimationCurve::Linear(0, 1, 0.2f, 0);
    activable->SetActive(false);
    auto* tooltip = tooltipObject->AddComponent<EocTournamentTooltip>();
    tooltip->tooltipWidget = widget;
    // The same Content object serves the widget as content root and the tooltip as layout group,
    // so icons added under it are spaced by the horizontal layout.
    tooltip->layoutGroup = icons->transform();
    entry->tooltip = tooltip;
}

void BuildEntranceView(Engine::GameObject& root) {
    auto* view = root.AddComponent<EocTournamentEntranceView>();
    Screen(root, Client::InventoryItems::FeatureDisplayName(AssetsFeatureId));
    Engine::GameObject* info = Child(root, "Info", {0.08f, 0.45f}, {0.92f, 0.8f});
    Label(*info, "Text", "You have played every level! Enter the league and win rounds to climb the board.",
          52, White);
    view->infoLabel = info;
    // Info and Error fill the same rectangle, so showing the error means hiding the info.
    Engine::GameObject* error = Hidden(Child(root, "Error", {0.08f, 0.45f}, {0.92f, 0.8f}));
    Label(*error, "Text", "Could not enter the league. Check your connection and try again later.", 52, Rose);
    view->errorLabel = error;
    Engine::GameObject* loading = Hidden(Child(root, "Loading", {0.2f, 0.22f}, {0.8f, 0.3f}));
    Label(*loading, "Text", "Entering...", 56, Gold);
    view->loadingLabel = loading;
    view->enterButton = Button(root, "EnterButton", {480, 170}, {0, 420}, 0, Leaf, "Enter").button;
    const ButtonParts close = Button(root, "CloseButton", {420, 150}, {0, 220}, 0, Rose, "Close");
    view->closeButton = close.button;
    // The view opens with Enter as the only choice; Close, lower down at 145 to 295 against 335 to
    // 505 for Enter, stays hidden until it is switched on.
    close.pivot->SetActive(false);
}

void BuildEndView(Engine::GameObject& root) {
    auto* view = root.AddComponent<EocTournamentEndView>();
    Screen(root, "League over");
    view->rankLabel = Label(*Child(root, "Rank", {0.3f, 0.78f}, {0.7f, 0.87f}), "Label", "", 96, White);
    const Color pictures[] = {Gold, Silver, Bronze};
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject* reward =
            Hidden(Child(root, "Reward" + std::to_string(i + 1), {0.5f, 0.7f}, {0.5f, 0.7f}, {180, 180}));
        Panel(*reward, pictures[i]);
        Label(*reward, "Chest", "Prize", 40, Ink);
        // Same indexing as in the rows, rank minus one, with one shared picture from the fourth
        // rank on. These prizes get no Button, so they are only shown.
        view->rewardVisuals.emplace_back(reward);
    }
    Engine::GameObject* placeReward =
        Hidden(Child(root, "RewardPlace", {0.5f, 0.7f}, {0.5f, 0.7f}, {180, 180}));
    Panel(*placeReward, PlaceBadge);
    Label(*placeReward, "Chest", "Prize", 40, Ink);
    for (int rank = 4; rank <= NumberedPlaces; ++rank)
        view->rewardVisuals.emplace_back(placeReward);
    Engine::GameObject* boardObject = Child(root, "Leaderboard", {0.5f, 0.2f}, {0.5f, 0.62f}, {RowWidth, 0});
    auto* board = boardObject->AddComponent<EocTournamentLeaderboard>();
    BuildLeaderboard(*boardObject, *board);
    view->leaderboard = board;
    // Starts with empty text instead of hidden, so setting the text is enough to show an error. It
    // lies across the board's area.
    view->errorLabel = Label(*Child(root, "Error", {0.08f, 0.4f}, {0.92f, 0.5f}), "Label", "", 44, Rose);
    // Claim spans -240 to 240 across the middle and overlaps Continue (-440 to -20) and Exit (20
    // to 440) at the same height, so it cannot share the screen with them. All three are built
    // visible, which leaves the choice to the view.
    view->claimButton = Button(root, "ClaimButton", {480, 170}, {0, 180}, 0, Leaf, "Claim").button;
    view->continueButton =
        Button(root, "ContinueButton", {420, 150}, {-230, 180}, 0, Dusk, "Continue").button;
    view->exitButton = Button(root, "ExitButton", {420, 150}, {230, 180}, 0, Rose, "Exit").button;
}

// Fills the main screen's marker: the round above, Enter or Play below it.
void BuildMainViewButtons(Engine::GameObject& root) {
    Place(root, {0, 0}, {1, 1});
    auto* buttons = root.AddComponent<EocTournamentMainViewButtons>();
    buttons->progressLabels.emplace_back(
        Label(*Child(root, "Round", {0.1f, 0.74f}, {0.9f, 0.98f}), "Label", "", 60, Gold));
    // Enter and Play have the same size and place, and neither is hidden here. The component has
    // to show one at a time, or the later one covers the other.
    buttons->enterButton = Button(root, "EnterButton", {520, 170}, {0, 0}, 0.35f, Leaf, "Enter").button;
    buttons->playButton = Button(root, "PlayButton", {520, 170}, {0, 0}, 0.35f, Leaf, "Play").button;
}

void BuildSideButton(Engine::GameObject& root) {
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
    auto* side = root.AddComponent<EocTournamentSideButton>();
    // The image on the root gives the Button a surface to be touched on, and its colour shows as a
    // rim of 24 around the face, which is inset by 0.12 of 200.
    root.AddComponent<Engine::UI::Image>()->SetColor(Night);
    side->button = root.AddComponent<Engine::UI::Button>();
    Engine::GameObject* face = Child(root, "Face", {0.12f, 0.12f}, {0.88f, 0.88f});
    Panel(*face, Dusk);
    Client::CanvasElements::AddFeatureFace(*Child(*face, "Emblem", {0, 0.42f}, {1, 1}), "EocTournament");
    side->rankLabel = Label(*Child(*face, "Rank", {0, 0.05f}, {1, 0.5f}), "Label", "", 56, White);
    side->bounceAnimator = root.AddComponent<Client::CanvasElements::FeatureButtonBounceAnimator>();
}

void BuildConsequence(Engine::GameObject& root) {
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300});
    // No field of the widget is set here: title and text are fixed when the template is built.
    root.AddComponent<KorvaneModules::Consequences::ConsequenceWidget>();
    Panel(*Child(root, "Badge", {0, 0}, {1, 1}), Dusk);
    Label(*Child(root, "Title", {0, 0.55f}, {1, 0.95f}), "Label",
          Client::InventoryItems::FeatureDisplayName(AssetsFeatureId), 40, Gold);
    Label(*Child(root, "Text", {0.05f, 0.1f}, {0.95f, 0.55f}), "Label", "No point this round", 34, White);
}

// The map's last stop while the league runs: a plain gold placard.
void BuildMapEndSpriteHolder(Engine::GameObject& root) {
    auto* holder = root.AddComponent<EocTournamentMapEndSpriteHolder>();
    auto texture = std::make_shared<Engine::Texture2D>(8, 8);
    // The test holds where x + y is 0, 7 or 14: one full diagonal and the two corners off it, 10
    // Night pixels among 54 Gold ones.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            texture->SetPixel(x, y, (x + y) % 7 == 0 ? Night : Gold);
    texture->Apply();
    // The holder carries only the sprite and places nothing itself. At 100 pixels per unit the
    // 8-pixel texture measures 0.08 units, with its pivot in the centre.
    holder->sprite = Engine::Sprite::Create(texture, Engine::Rect(0, 0, 8, 8), {0.5f, 0.5f}, 100.0f);
}

} // namespace

// Adding a template takes three steps: a path constant in the header, a builder above and a pair
// in the table below.
void RegisterEocTournamentTemplates() {
    // The strings are the names under which the component types are found, so renaming a class
    // does not call for changing its string.
    Engine::ComponentTypes::Register<EocTournamentMainView>("EocTournamentMainView");
    Engine::ComponentTypes::Register<EocTournamentInfoView>("EocTournamentInfoView");
    Engine::ComponentTypes::Register<EocTournamentEntranceView>("EocTournamentEntranceView");
    Engine::ComponentTypes::Register<EocTournamentEndView>("EocTournamentEndView");
    Engine::ComponentTypes::Register<EocTournamentLeaderboard>("EocTournamentLeaderboard");
    Engine::ComponentTypes::Register<EocTournamentLeaderboardEntry>("EocTournamentLeaderboardEntry");
    Engine::ComponentTypes::Register<EocTournamentTooltip>("EocTournamentTooltip");
    Engine::ComponentTypes::Register<EocTournamentMainViewButtons>("EocTournamentMainViewButtons");
    Engine::ComponentTypes::Register<EocTournamentMainViewButtonsInstantiator>(
        "EocTournamentMainViewButtonsInstantiator");
    Engine::ComponentTypes::Register<EocTournamentSideButton>("EocTournamentSideButton");
    Engine::ComponentTypes::Register<EocTournamentMapEndSpriteHolder>("EocTournamentMapEndSpriteHolder");
    // Pairs each path with the address of its builder. The compiler checks the builder's signature
    // but not that it belongs to the path, so a swapped pair would build the wrong screen.
    const std::pair<const char*, Engine::ObjectTemplates::Builder> templates[] = {
        {MainViewTemplate, &BuildMainView},
        {InfoViewTemplate, &BuildInfoView},
        {LeaderboardEntryTemplate, &BuildEntry},
        {EntranceViewTemplate, &BuildEntranceView},
        {EndViewTemplate, &BuildEndView},
        {MainViewButtonsTemplate, &BuildMainViewButtons},
        {SideButtonTemplate, &BuildSideButton},
        {ConsequenceTemplate, &BuildConsequence},
        {MapEndSpriteHolderTemplate, &BuildMapEndSpriteHolder},
    };
    for (const auto& [path, builder] : templates)
        Engine::ObjectTemplates::RegisterIfAbsent(path, builder);
}

} // namespace Client::EocTournament
