// The placeholder art of the teams bundle: every view, tab, entry and widget its own colour,
// shape and label, so a screenshot tells them apart.
#include "base/logging/ILogCategory.h"
#include "base/logging/Log.h"
#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "core/json/JsonText.h"
#include "core/json/Value.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/math/Gradient.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteAtlas.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "social/profile_views/ProfileViews.h"
#include "social/team_views/ListWidgets.h"
#include "social/team_views/RefillViews.h"
#include "social/team_views/SecondaryTeamViews.h"
#include "social/team_views/TabSets.h"
#include "social/team_views/TeamArt.h"
#include "social/team_views/TeamBanners.h"
#include "social/team_views/TeamChatViews.h"
#include "social/team_views/TeamInboxViews.h"
#include "social/team_views/TeamListEntries.h"
#include "social/team_views/TeamNotificationIndicator.h"
#include "social/team_views/TeamScreenTemplates.h"
#include "social/team_views/TeamsAssetModel.h"
#include "social/team_views/TeamsView.h"
#include "ui/luma_gradients/LumaImage.h"
#include "ui/simple_tooltip/SimpleToolTip.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace KorvaneModules::Teams {

namespace {

// The join tab's team row; the search tab's row (18) is the same row without its button.
constexpr int JoinTeamListEntryRow = 16;

using Engine::Color;
using namespace Client::ViewTemplates;
using namespace TeamArt;

// The log category that ReadAtlas writes its errors under. The one instance is a function-local
// static, so it is built on the first call to Instance and every later call returns the same
// object.
class AssetsCategory : public KorvaneLogging::NamedLogCategory {
public:
    AssetsCategory() : NamedLogCategory("TeamsAssets") {}
    static const AssetsCategory& Instance() {
        static const AssetsCategory instance;
        return instance;
    }
};

// A colour of its own per catalogue row: hues walked by the golden angle.
Color RowColor(int row, float light = 0.7f) {
    // Multiplying by 0.618034 and keeping the fraction puts neighbouring rows far apart on the
    // colour wheel: row 16 gives 9.8885, so hue 0.8885, while row 17 gives 10.5066, so hue 0.5066.
    // The same row gives the same hue on every run.
    const float hue = std::fmod(static_cast<float>(row) * 0.618034f, 1.0f);
    auto channel = [&](float offset) {
        // Each channel reads one triangular wave at its own offset. For hue 0, red has h = 0 and x
        // clamps to 1, green has h = 4 and x = 0, and blue has h = 2 and x = 0, which with the
        // default light gives (0.7, 0.25, 0.25). Channels run from 0.25 up to light, so light has
        // to stay above 0.25 for the hue to come out this way round.
        const float h = std::fmod(hue + offset, 1.0f) * 6.0f;
        const float x = std::clamp(std::abs(std::fmod(h, 6.0f) - 3.0f) - 1.0f, 0.0f, 1.0f);
        return 0.25f + (light - 0.25f) * x;
    };
    return Color(channel(0.0f), channel(2.0f / 3.0f), channel(1.0f / 3.0f));
}

// Returns what follows the last slash. For a path without a slash find_last_of gives npos, and
// adding 1 wraps it to 0, so the whole path comes back.
std::string FileOf(const TeamsCatalogueEntry& entry) {
    const std::string path = entry.path;
    return path.substr(path.find_last_of('/') + 1);
}

// A row of the catalogue whose screen comes later: a labelled card, so it still shows.
void BuildPlaceholder(Engine::GameObject& root, const TeamsCatalogueEntry& entry) {
    Place(root, {0, 0}, {0, 0}, {900, 300});
    Panel(root, RowColor(entry.row));
    Label(*Child(root, "Name", {0.05f, 0.1f}, {0.95f, 0.9f}), "Text", FileOf(entry), 48, Ink);
}

void BuildTeamsView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<TeamsView>();
    Backdrop(root, Color(0.14f, 0.2f, 0.32f));
    // The safe area starts at 0.09 of the height and the footer ends at 0.08, so content placed in
    // the pivot does not cover the footer.
    view->safeAreaPivot = Child(root, "SafeArea", {0.02f, 0.09f}, {0.98f, 0.96f});
    // Where the game puts the home screen's tabs, the way out of teams.
    Engine::GameObject* footer = Child(root, "Footer", {0, 0}, {1, 0.08f});
    Panel(*footer, Color(0.2f, 0.3f, 0.45f));
    footer->AddComponent<TeamsViewBaseFooter>();
}

void BuildTeamsTabContent(Engine::GameObject& root) {
    Place(root, {0, 0}, {1, 1});
    auto* content = root.AddComponent<TeamsTabContent>();
    Panel(root, Color(0.88f, 0.9f, 0.96f));
    Engine::GameObject* header = Child(root, "Header", {0, 0.92f}, {1, 1});
    Panel(*header, Color(0.25f, 0.35f, 0.6f));
    Label(*Child(*header, "Title", {0.05f, 0}, {0.8f, 1}), "Text", "Teams", 80, Color(1, 1, 1));
    auto close = Button(*header, "CloseButton", {130, 130}, {520, 0}, 0.5f, Color(0.75f, 0.3f, 0.3f), "X");
    // The handler keeps a raw pointer to the content component. That component sits on the root
    // and the button is built below the same root, so both belong to one object tree.
    close.button->onClick().AddListener([content] { content->CloseClicked(); }).Detach();
    content->tabSetsParent = Child(root, "TabSets", {0, 0}, {1, 0.92f});

    // This panel is left active when the template is built, while the profile card below is
    // switched off. Both are handed to the content component through its fields, and the objective
    // label starts with empty text.
    Engine::GameObject* locked = Child(root, "LockedTeamScreen", {0.08f, 0.3f}, {0.92f, 0.7f});
    Panel(*locked, Color(0.35f, 0.3f, 0.45f));
    Label(*Child(*locked, "Lock", {0.1f, 0.6f}, {0.9f, 0.95f}), "Text", "Locked", 90, Color(1, 0.85f, 0.4f));
    content->lockedTeamScreenObjectiveLabel =
        Label(*Child(*locked, "Objective", {0.05f, 0.1f}, {0.95f, 0.5f}), "Text", "", 60, Color(1, 1, 1));
    content->lockedTeamScreen = locked;

    Engine::GameObject* profile = Child(root, "CreateProfile", {0.1f, 0.4f}, {0.9f, 0.6f});
    Panel(*profile, Color(0.95f, 0.85f, 0.55f));
    Label(*profile, "Text", "Create a profile to use teams", 56, Ink);
    profile->SetActive(false);
    content->createProfilePivot = profile;
}

// The navigation bar's teams button: the game adds its tab component over "Selected" and
// "Deselected"; the tooltip answers a press below the teams' level.
void BuildTeamsTabButton(Engine::GameObject& root, const TeamsCatalogueEntry& entry) {
    Place(root, {0, 0}, {0, 1}, {60, 0});
    // The root's own image has zero alpha and adds no colour. What the player sees comes from the
    // Selected and Deselected children, of which only Deselected starts active, so the two
    // captions do not overlap.
    root.AddComponent<Engine::UI::Image>()->SetColor(Color(0, 0, 0, 0));
    root.AddComponent<Engine::UI::Button>();
    Engine::GameObject* selected = Child(root, "Selected", {0, 0}, {1, 1});
    Panel(*selected, RowColor(entry.row, 0.55f));
    Label(*selected, "Label", "Teams", 56, Color(1, 1, 1));
    Engine::GameObject* deselected = Child(root, "Deselected", {0, 0}, {1, 1});
    Label(*deselected, "Label", "Teams", 56, Color(0.75f, 0.8f, 0.88f));
    selected->SetActive(false);
    // The team's badge: something in the team waits for the player.
    Engine::GameObject* badge = Child(root, "TeamNotification", {0.8f, 0.7f}, {0.8f, 0.7f}, {44, 44});
    auto* notification = badge->AddComponent<TeamNotificationIndicatorWidget>();
    // The dot is a child of the badge and not the badge itself, so switching it off leaves the
    // object that carries the indicator component active.
    Engine::GameObject* dot = Child(*badge, "Indicator", {0, 0}, {1, 1});
    Panel(*dot, Color(0.9f, 0.2f, 0.25f));
    dot->SetActive(false);
    notification->indicator = dot;

    Engine::GameObject* tooltipObject = Child(root, "Tooltip", {0.5f, 1}, {0.5f, 1}, {420, 140}, {-40, 90});
    // The component sits on the outer object while one child pivot serves as both the part to show
    // and the part to scale. Hiding the pivot therefore does not deactivate the tooltip's own
    // object.
    auto* tooltip = tooltipObject->AddComponent<KorvaneModules::KorvaneUI::SimpleToolTip>();
    Engine::GameObject* pivot = Child(*tooltipObject, "Pivot", {0, 0}, {1, 1});
    Panel(*pivot, Color(1, 1, 1));
    tooltip->rootPivot = pivot;
    tooltip->scaleAnimationPivot = pivot;
    tooltip->textField = Label(*pivot, "Text", "", 44, Ink);
    tooltip->defaultText = "Teams open at a later level";
}

// Builds both looks of a tab button in the row's one hue, darker at light 0.5 for inactive and
// brighter at 0.95 for active. Neither pivot is switched off here; TabButton receives both, and a
// click anywhere on the root goes to its PressRegistered.
void BuildTabButton(Engine::GameObject& root, const TeamsCatalogueEntry& entry, const std::string& caption) {
    Place(root, {0, 0}, {0, 0}, {300, 180});
    auto* button = root.AddComponent<TabButton>();
    Engine::GameObject* inactive = Child(root, "Inactive", {0, 0}, {1, 1});
    Panel(*inactive, RowColor(entry.row, 0.5f));
    Label(*inactive, "Text", caption, 52, Color(0.9f, 0.9f, 0.9f));
    Engine::GameObject* active = Child(root, "Active", {0, 0}, {1, 1});
    Panel(*active, RowColor(entry.row, 0.95f));
    Label(*active, "Text", caption, 56, Ink);
    button->activePivot = active;
    button->inactivePivot = inactive;
    Clickable(root, [button] { button->PressRegistered(); });
}

void BuildTabSet(Engine::GameObject& root, const TeamsCatalogueEntry& entry,
                 std::vector<std::string> identifiers) {
    Place(root, {0, 0}, {1, 1});
    auto* set = root.AddComponent<TabSetWidget>();
    set->mainRect = root.GetComponent<Engine::UI::RectTransform>();
    set->contentIdentifiers = identifiers;
    // The first identifier becomes the default tab, "JOIN" for row 8 and "CHAT" for row 9. The
    // list must not be empty, since front() on an empty vector is undefined. The line above copies
    // the list instead of moving it because it is still read here.
    set->defaultContentIdentifiers = identifiers.front();
    Engine::GameObject* bar = Child(root, "Buttons", {0, 0.9f}, {1, 1});
    Panel(*bar, RowColor(entry.row, 0.35f));
    auto* row = bar->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    row->spacing = 12;
    row->childForceExpandWidth = true;
    row->childControlWidth = true;
    row->childControlHeight = true;
    // The bar carries the layout group and the buttons widget together, and the widget gets the
    // bar itself as its layout. Buttons put under the bar are spread over its full width. The bar
    // takes the top tenth of the set and the content the rest.
    auto* buttons = bar->AddComponent<TeamButtonsSetWidget>();
    buttons->buttonsLayout = bar;
    set->buttonsSetWidget = buttons;
    set->contentParent = Child(root, "Content", {0, 0}, {1, 0.9f});
}

void BuildTeamListEntry(Engine::GameObject& root, const TeamsCatalogueEntry& entry) {
    Place(root, {0, 0}, {0, 0}, {1100, 220});
    auto* layout = root.AddComponent<Engine::UI::LayoutElement>();
    // Repeats the height given to Place, so a parent that lays out its children by preferred
    // height gives the row the size it was designed for. Change the two together; BuildMemberEntry
    // has the same pair with 200.
    layout->preferredHeight = 220;
    Panel(root, RowColor(entry.row, 0.85f));
    auto* row = root.AddComponent<TeamListEntry>();
    Clickable(root, [row] { row->EntryPressRegistered(); });
    Engine::GameObject* banner = Child(root, "Banner", {0.02f, 0.08f}, {0.18f, 0.92f});
    row->bannerImage = Panel(*banner, Color(1, 1, 1));
    row->teamName = Label(*Child(root, "Name", {0.2f, 0.5f}, {0.72f, 0.95f}), "Text", "", 56, Ink);
    row->memberCount = Label(*Child(root, "Members", {0.2f, 0.05f}, {0.72f, 0.5f}), "Text", "", 44, Ink);
    // A search result is joined from the team's details, which its press opens: its list hears no
    // join of its own, so a button there would do nothing.
    if (entry.row == JoinTeamListEntryRow) {
        // The row has two separate presses: the whole root reports EntryPressRegistered and this
        // button reports JoinPressRegistered. Only row 16 gets the second; row 18 is built by the
        // same code and leaves here without the button.
        auto join = Button(root, "JoinButton", {260, 150}, {400, 0}, 0.5f, Color(0.3f, 0.65f, 0.35f), "Join");
        join.button->onClick().AddListener([row] { row->JoinPressRegistered(); }).Detach();
    }
}

void BuildMemberEntry(Engine::GameObject& root) {
    Place(root, {0, 0}, {0, 0}, {1100, 200});
    auto* layout = root.AddComponent<Engine::UI::LayoutElement>();
    layout->preferredHeight = 200;
    auto* row = root.AddComponent<ExtendedMemberListEntry>();
    Clickable(root, [row] { row->ClickRegistered(); });
    // The two backgrounds fill the same area and are created before everything else in the row.
    // The other user's starts active and the player's own starts hidden, so a fresh row looks like
    // another member's.
    Engine::GameObject* other = Child(root, "OtherUserBackground", {0, 0}, {1, 1});
    Panel(*other, Color(0.9f, 0.88f, 0.95f));
    Engine::GameObject* mine = Child(root, "MyUserBackground", {0, 0}, {1, 1});
    Panel(*mine, Color(0.75f, 0.9f, 0.7f));
    mine->SetActive(false);
    row->otherUserBackground = other;
    row->myUserBackground = mine;

    Engine::GameObject* podium = Child(root, "PositionIcon", {0.01f, 0.1f}, {0.11f, 0.9f});
    auto* icon = podium->AddComponent<KorvaneUI::LumaImage>();
    icon->SetColor(Color(1, 1, 1));
    // The icon takes no pointer hits, so it does not stand between a press and the row's own
    // click.
    icon->SetRaycastTarget(false);
    row->teamPositionIcon = icon;
    // Beside the icon, not in it: places after the third hide the icon and keep their number.
    row->teamPositionLabel =
        Label(*Child(root, "Place", {0.01f, 0.1f}, {0.11f, 0.9f}), "Position", "", 56, Ink);
    // The podium fields take gradients, so each flat colour is wrapped by SolidGradient. There are
    // three of them, for gold, silver and bronze.
    row->gold.Gradient = SolidGradient(Color(0.98f, 0.8f, 0.2f));
    row->silver.Gradient = SolidGradient(Color(0.78f, 0.8f, 0.85f));
    row->bronze.Gradient = SolidGradient(Color(0.8f, 0.5f, 0.25f));

    Engine::GameObject* picture = Child(root, "UserImage", {0.13f, 0.08f}, {0.25f, 0.92f});
    auto* image = picture->AddComponent<Client::ProfileViews::ProfileAvatarImage>();
    image->tile = Panel(*picture, Color(0.6f, 0.6f, 0.65f));
    image->label = Label(*picture, "Id", "?", 30, Ink);
    row->userImage = picture;

    // Both labels are kept in locals because each is used three times: as the row's label field,
    // in the player's colour set and in the other members' colour set.
    auto* name = Label(*Child(root, "Name", {0.28f, 0.5f}, {0.72f, 0.95f}), "Text", "", 52, Ink);
    auto* level = Label(*Child(root, "Level", {0.28f, 0.05f}, {0.72f, 0.5f}), "Text", "", 44, Ink);
    row->userNameLabel = name;
    row->levelLabel = level;
    row->score = Label(*Child(root, "Score", {0.74f, 0.2f}, {0.9f, 0.8f}), "Text", "", 48, Ink);
    Engine::GameObject* leader = Child(root, "Leader", {0.91f, 0.25f}, {0.99f, 0.75f});
    Panel(*leader, Color(0.95f, 0.7f, 0.15f));
    Label(*leader, "Text", "L", 44, Ink);
    row->leader = leader;
    // Each set pairs a colour with the graphics it tints. The same name and level labels appear in
    // a player set and in an other set, so a reused row can be recoloured in either direction by
    // applying the matching pair.
    row->playerNameColor = {Color(0.1f, 0.35f, 0.15f), {Engine::Ref<Engine::UI::Graphic>(name)}};
    row->playerInfoColor = {Color(0.2f, 0.45f, 0.25f), {Engine::Ref<Engine::UI::Graphic>(level)}};
    row->otherNameColor = {Ink, {Engine::Ref<Engine::UI::Graphic>(name)}};
    row->otherInfoColor = {Ink, {Engine::Ref<Engine::UI::Graphic>(level)}};
}

void BuildBannerSelectorWidget(Engine::GameObject& root) {
    Place(root, {0, 0}, {0, 0}, {240, 240});
    root.AddComponent<ComponentLifecycle::LifecycleBroadcaster>();
    auto* widget = root.AddComponent<BannerSelectorWidget>();
    // The frame fills the whole 240 unit square and is created before the tile, which is inset by
    // 0.06 on each side. When the frame is switched on, what stays visible is a border of 0.06 *
    // 240 = 14.4 units. Frame and check mark both start hidden.
    Engine::GameObject* frame = Child(root, "SelectionFrame", {0, 0}, {1, 1});
    Panel(*frame, Color(0.98f, 0.78f, 0.2f));
    frame->SetActive(false);
    widget->selectionFramePivot = frame;
    Panel(*Child(root, "Tile", {0.06f, 0.06f}, {0.94f, 0.94f}), Color(0.85f, 0.85f, 0.9f));
    widget->bannerSprite = Panel(*Child(root, "Banner", {0.15f, 0.15f}, {0.85f, 0.85f}), Color(1, 1, 1));
    Engine::GameObject* check = Child(root, "CheckMark", {0.7f, 0.7f}, {0.98f, 0.98f});
    Panel(*check, Color(0.25f, 0.7f, 0.35f));
    widget->checkMarkPivot = check;
    check->SetActive(false);
    Clickable(root, [widget] { widget->PressRegistered(); });
}

void BuildBannerSelectView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    auto* view = root.AddComponent<BannerSelectView>();
    Backdrop(root, Color(0.2f, 0.16f, 0.3f));
    Engine::GameObject* card = Child(root, "Card", {0.06f, 0.2f}, {0.94f, 0.82f});
    Panel(*card, Paper);
    Label(*Child(*card, "Title", {0.05f, 0.88f}, {0.85f, 0.98f}), "Text", "Choose a banner", 70, Ink);
    Engine::GameObject* grid = Child(*card, "Grid", {0.05f, 0.2f}, {0.95f, 0.86f});
    // Four banners to a row from the top, centred.
    auto* cells = grid->AddComponent<Engine::UI::GridLayoutGroup>();
    // Four cells of 180 with three gaps of 24 make a row 4 * 180 + 3 * 24 = 792 units wide, and
    // each further row starts 204 units lower. A larger cell or another column has to fit the
    // grid's share of the card, which is 0.9 of its width.
    cells->cellSize = {180, 180};
    cells->spacing = {24, 24};
    cells->constraint = Engine::UI::GridLayoutGroup::Constraint::FixedColumnCount;
    cells->constraintCount = 4;
    cells->childAlignment = Engine::UI::TextAnchor::UpperCenter;
    cells->padding = {.top = 20};
    auto* bannerGrid = grid->AddComponent<TeamGridWidget>();
    bannerGrid->gridGroup = cells;
    view->bannerGrid = bannerGrid;
    auto confirm =
        Button(*card, "ConfirmButton", {460, 150}, {0, 0}, 0.09f, Color(0.3f, 0.62f, 0.4f), "Confirm");
    confirm.button->onClick().AddListener([view] { view->ConfirmPressRegistered(); }).Detach();
    // The view gets the button's pivot object, not the button component, so it can act on the
    // whole button with its art and caption.
    view->confirmButton = confirm.pivot;
    auto close = Button(*card, "CloseButton", {130, 130}, {460, 0}, 0.94f, Color(0.75f, 0.3f, 0.3f), "X");
    close.button->onClick().AddListener([view] { view->ClosePressRegistered(); }).Detach();
}

// Builds the template of one catalogue row. The four builders for screens, chat, lives and inbox
// are asked first and return true when they took the row, so a case below is reached only for rows
// that all four declined. A row nobody knows ends as the labelled placeholder card.
void BuildRow(Engine::GameObject& root, int row) {
    if (BuildTeamScreenRow(root, row)) return;
    if (BuildTeamChatRow(root, row)) return;
    if (BuildTeamLivesRow(root, row)) return;
    if (BuildTeamInboxRow(root, row)) return;
    const TeamsCatalogueEntry& entry = TeamsCatalogueRow(row);
    switch (row) {
    case 1:
        return BuildIntroViewTemplate(root);
    case 2:
        return BuildTeamsTabContent(root);
    case 3:
        return BuildTeamsTabButton(root, entry);
    case 4:
        return BuildTeamsView(root);
    case 6:
        return BuildTabButton(root, entry, "Join");
    case 7:
        return BuildTabButton(root, entry, "Create");
    case 8:
        return BuildTabSet(root, entry, {"JOIN", "SEARCH", "CREATE"});
    case 9:
        return BuildTabSet(root, entry, {"CHAT", "INBOX"});
    case 14:
        return BuildBannerSelectView(root);
    case 16:
    // Both list rows share one builder, which looks at entry.row to decide on the join button.
    case 18:
        return BuildTeamListEntry(root, entry);
    case 17:
        return BuildMemberEntry(root);
    case 22:
        return BuildTabButton(root, entry, "Search");
    case 28:
        return BuildNotInTeamViewTemplate(root);
    case 35:
        return BuildBannerSelectorWidget(root);
    case 37:
        return BuildSwitchTeamViewTemplate(root);
    default:
        return BuildPlaceholder(root, entry);
    }
}

// Our own banner art: a shield in the banner's colour with a lighter mark.
std::shared_ptr<Engine::Sprite> ShieldSprite(const std::string& name, Color face, int mark) {
    constexpr int size = 48;
    // The rim is the face at half strength and the mark is the face raised by 0.35 and capped at
    // 1. A face channel of 0.8 gives 0.4 for the rim and 1.0 for the mark.
    const Color rim(face.r * 0.5f, face.g * 0.5f, face.b * 0.5f);
    const Color light(std::min(1.0f, face.r + 0.35f), std::min(1.0f, face.g + 0.35f),
                      std::min(1.0f, face.b + 0.35f));
    auto texture = std::make_shared<Engine::Texture2D>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Half the shield's width at this height. From y = 24 up it is a constant 23; below
            // that it shrinks in proportion, to 11.5 at y = 12 and 0 at y = 0, which forms the
            // point.
            const float half =
                y >= size / 2 ? size / 2.0f - 1 : (static_cast<float>(y) / (size / 2.0f)) * (size / 2.0f - 1);
            // The distance is measured from 23.5, the middle between the two centre columns, so
            // the shape is symmetric. In the wide part x = 0 is 23.5 away and falls outside, while
            // x = 1 is 22.5 away and inside.
            const float dx = std::abs(static_cast<float>(x) - (size - 1) / 2.0f);
            const bool inside = dx <= half;
            // The rim follows the slanted or straight sides, three pixels wide in the upper half.
            // There is no rim along the flat top, and near the point, where half is below 3, every
            // inside pixel counts as rim.
            const bool edge = inside && dx > half - 3;
            // Marks: a band, a bar, a dot, a chevron.
            bool marked = false;
            const int cy = y - size / 2, cx = x - size / 2;
            // Marks repeat after four, so 5 draws the same bar as 1. A negative remainder matches
            // no case and draws the chevron.
            switch (mark % 4) {
            case 0:
                marked = std::abs(cy) < 5;
                break;
            case 1:
                marked = std::abs(cx) < 5 && y > 8;
                break;
            case 2:
                marked = cx * cx + cy * cy < 64;
                break;
            default:
                // The two arms are where the distance from the middle column equals cy + 8, so
                // they meet at y = 16 and spread as y grows. The outer test gives them their
                // thickness.
                marked = std::abs(std::abs(cx) - (cy + 8)) < 4;
                break;
            }
            // The order of the tests decides what wins: outside is transparent, then the rim, then
            // the mark, then the face. A mark that reaches the side is thus cut off by the rim.
            texture->SetPixel(x, y, !inside ? Color(0, 0, 0, 0) : edge ? rim : marked ? light : face);
        }
    texture->Apply();
    auto sprite = Engine::Sprite::Create(texture, Engine::Rect(0, 0, size, size));
    sprite->SetName(name);
    return sprite;
}

// Reads a colour and never fails. A missing value, a non-array or a length other than three gives
// mid grey; a component that is not a finite number becomes 0.5 and the rest are clamped. [2, "x",
// 0.3] reads as (1, 0.5, 0.3).
Color ColorOf(const JSON::Value* value) {
    const JSON::ArrayList* rgb = value ? value->AsArray() : nullptr;
    if (!rgb || rgb->size() != 3) return Color(0.5f, 0.5f, 0.5f);
    auto c = [&](std::size_t i) {
        return static_cast<float>(std::clamp((*rgb)[i].AsFiniteNumber().value_or(0.5), 0.0, 1.0));
    };
    return Color(c(0), c(1), c(2));
}

// {"type": "TeamsSpriteAtlas", "name", "shields": [{"name", "color": [r, g, b], "mark"}]}.
std::shared_ptr<AssetModels::DataAsset> ReadAtlas(const std::string& json) {
    const auto doc = JSON::JsonText::Read(json);
    const JSON::Hashtable* root = doc ? doc->AsObject() : nullptr;
    const JSON::Value* name = root ? root->Find("name") : nullptr;
    // Text that cannot be parsed, a root that is not an object and a name that is missing or not a
    // string all end here, with the same message and a null asset.
    if (!name || !name->AsString()) {
        KorvaneLogging::Log::Error(AssetsCategory::Instance(),
                                   [] { return std::string("A teams atlas without a name"); });
        return nullptr;
    }
    auto atlas = std::make_shared<Engine::SpriteAtlas>();
    atlas->SetName(*name->AsString());
    const JSON::Value* shields = root->Find("shields");
    // Shields are optional: without a list the atlas is still returned, only empty. An item that
    // is no object or has no string name is skipped without a log, and the others are kept.
    if (const JSON::ArrayList* list = shields ? shields->AsArray() : nullptr)
        for (const JSON::Value& item : *list) {
            const JSON::Hashtable* shield = item.AsObject();
            const JSON::Value* spriteName = shield ? shield->Find("name") : nullptr;
            if (!spriteName || !spriteName->AsString()) continue;
            const JSON::Value* mark = shield->Find("mark");
            // A missing or non-numeric mark counts as 0, the band, and a fraction is cut off, so
            // 2.7 draws mark 2.
            atlas->Add(ShieldSprite(*spriteName->AsString(), ColorOf(shield->Find("color")),
                                    static_cast<int>(mark ? mark->AsFiniteNumber().value_or(0) : 0)));
        }
    return std::make_shared<TeamsSpriteAtlasAsset>(atlas);
}

} // namespace

// Makes the bundle's contents loadable: readers for the two data asset types, then one builder for
// each catalogue row that is an object template. Rows of other kinds are passed over.
void RegisterTeamsAssetTypes() {
    AssetModels::ViewAssetBundle::RegisterDataAssetReader(TeamsSpriteAtlasAsset::TypeName, &ReadAtlas);
    AssetModels::ViewAssetBundle::RegisterDataAssetReader(TeamBannerContent::TypeName,
                                                          &TeamBannerContent::Read);
    for (const TeamsCatalogueEntry& entry : TeamsAssetCatalogue()) {
        if (entry.kind != TeamsAssetKind::ObjectTemplate) continue;
        const std::string path = TeamsTemplatePath(entry);
        // The row number is copied so that the stored builder holds a plain int and no reference
        // to the loop's entry. BuildRow looks the entry up again when the template is built.
        const int row = entry.row;
        // A path that already has a template keeps it, so a second call registers no template
        // twice, and a template registered earlier under the same path takes precedence over this
        // art.
        if (!Engine::ObjectTemplates::Contains(path))
            Engine::ObjectTemplates::Register(path, [row](Engine::GameObject& root) { BuildRow(root, row); });
    }
}

} // namespace KorvaneModules::Teams
