// The leaderboard theme's placeholder templates: what the theme bundle's assets name.
#include "core/json/JsonText.h"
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
#include "social/leaderboard/game/LeaderboardAssets.h"
#include "social/profile_views/ProfileViews.h"
#include "social/team_views/TeamBanners.h"
#include "ui/view_templates/TemplateBuilding.h"

namespace KorvaneModules::LeaderboardForCanvas {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

const Color Night(0.08f, 0.1f, 0.22f);
const Color Dusk(0.17f, 0.2f, 0.4f);
const Color RowColor(0.24f, 0.28f, 0.52f);
const Color Highlight(0.96f, 0.74f, 0.28f);
const Color LocalRow(0.2f, 0.55f, 0.5f);
const Color Gold(1.0f, 0.82f, 0.3f);
const Color Silver(0.78f, 0.8f, 0.86f);
const Color Bronze(0.8f, 0.5f, 0.28f);
const Color Ink(0.1f, 0.1f, 0.16f);
const Color White(1, 1, 1);
const Color Muted(0.7f, 0.74f, 0.86f);
const Color Rose(0.92f, 0.35f, 0.45f);

// Shared by the rows and the strips for pinned copies. The bottom strip is offset by half of
// RowHeight, so a row given another height elsewhere would no longer sit flush with the edge.
constexpr float RowWidth = 1000;
constexpr float RowHeight = 130;

// Keys under which the templates are registered at the end. The theme's assets name them, so a
// string changed here needs the same change there.
constexpr const char* ViewPath = "Leaderboard/LeaderboardView";
constexpr const char* PlayerEntryPath = "Leaderboard/LeaderboardPlayerEntry";
constexpr const char* TeamEntryPath = "Leaderboard/LeaderboardTeamEntry";
constexpr const char* TabButtonPath = "Leaderboard/LeaderboardTabButton";

Engine::GameObject* Hidden(Engine::GameObject* object) {
    object->SetActive(false);
    return object;
}

// Both pivots fill the button; the active one is the brighter.
template <class T>
T* Toggle(Engine::GameObject& parent, const std::string& name, const std::string& text,
          Engine::Vector2 anchorMin, Engine::Vector2 anchorMax) {
    // T has to offer the pivots, button and SetActive(bool) of LeaderboardToggleButton, which are
    // used below. The anchors give the button's share of its parent: {0, 0} to {0.5, 1} is the
    // left half at full height.
    Engine::GameObject* root = Child(parent, name, anchorMin, anchorMax);
    root->AddComponent<Engine::UI::Image>()->SetColor(Color(0, 0, 0, 0));
    auto* button = root->AddComponent<Engine::UI::Button>();
    Engine::GameObject* active = Child(*root, "Active", {0, 0}, {1, 1}, {-12, -12});
    Panel(*active, Highlight);
    Label(*active, "Label", text, 48, Ink);
    Engine::GameObject* inactive = Child(*root, "Inactive", {0, 0}, {1, 1}, {-12, -12});
    Panel(*inactive, Dusk);
    Label(*inactive, "Label", text, 48, Muted);
    auto* toggle = root->AddComponent<T>();
    toggle->activePivot = active;
    toggle->inactivePivot = inactive;
    toggle->button = button;
    // Has to follow the assignments above, since the look is switched through the pivots. Each
    // button starts inactive; which one is active is for the bars' Refresh to say.
    toggle->SetActive(false);
    return toggle;
}

// Centred 70 units from the row's left edge and 100 wide, the badge covers 20 to 120. The avatar
// or banner, centred at 190, covers 140 to 240, and the text begins at 0.27 of 1000, which is 270.
// Moving one of them means checking the others.
RankBadgeWidget* Badge(Engine::GameObject& root) {
    Engine::GameObject* pivot = Child(root, "RankBadge", {0, 0.5f}, {0, 0.5f}, {100, 100}, {70, 0});
    auto* badge = pivot->AddComponent<RankBadgeWidget>();
    const Color colours[] = {Gold, Silver, Bronze};
    for (int i = 0; i < 3; ++i) {
        // Index and name are one apart: i = 0 makes Badge1, in Gold, for rank 1. The order of the
        // colours is therefore the order of the ranks. All three start hidden.
        Engine::GameObject* medal = Hidden(Child(*pivot, "Badge" + std::to_string(i + 1), {0, 0}, {1, 1}));
        Panel(*medal, colours[i]);
        badge->badges.emplace_back(medal);
    }
    badge->rankLabel = Label(*pivot, "Rank", "", 48, White);
    return badge;
}

// Builds what player and team rows have in common. The base class declares neither highlight nor
// button, so the caller passes references to its own fields and gets them filled.
void RowBase(Engine::GameObject& root, LeaderboardEntryBase& entry,
             Engine::Ref<Engine::GameObject>& highlight, Engine::Ref<Engine::UI::Button>& button) {
    Place(root, {0.5f, 1}, {0.5f, 1}, {RowWidth, RowHeight});
    // Repeats the size set by Place, so that a layout group going by preferred sizes keeps the row
    // at 1000 by 130.
    auto* element = root.AddComponent<Engine::UI::LayoutElement>();
    element->preferredWidth = RowWidth;
    element->preferredHeight = RowHeight;
    // Full width but 10 units lower than the row, 120 of 130, so rows stacked edge to edge show a
    // gap. The highlight has the same rectangle and is made second, which puts it over the
    // background.
    Panel(*Child(root, "Background", {0, 0}, {1, 1}, {0, -10}), RowColor);
    highlight = Hidden(Child(root, "Highlight", {0, 0}, {1, 1}, {0, -10}));
    Panel(*highlight.get(), LocalRow);
    root.AddComponent<Engine::UI::Image>()->SetColor(Color(0, 0, 0, 0));
    button = root.AddComponent<Engine::UI::Button>();
    (void)entry;
}

void BuildPlayerEntry(Engine::GameObject& root) {
    auto* entry = root.AddComponent<LeaderboardPlayerEntry>();
    RowBase(root, *entry, entry->localPlayerHighlight, entry->rowButton);
    entry->rankBadgeWidget = Badge(root);
    Engine::GameObject* avatar = Child(root, "Avatar", {0, 0.5f}, {0, 0.5f}, {100, 100}, {190, 0});
    auto* image = avatar->AddComponent<Client::ProfileViews::ProfileAvatarImage>();
    image->tile = Panel(*avatar, Dusk);
    image->label = Label(*avatar, "Label", "?", 18, White);
    entry->userImageWidget = Engine::Ref<Engine::Component>(image);
    // On a row 1000 wide the anchors put the name at 270 to 720 in the upper part, the team name
    // at 270 to 550 and the level at 550 to 720 below it, and the score at 740 to 970. The texts
    // stay empty until the row shows data.
    entry->nameLabel = Label(*Child(root, "Name", {0.27f, 0.45f}, {0.72f, 0.95f}), "Label", "", 44, White);
    entry->teamNameLabel =
        Label(*Child(root, "TeamName", {0.27f, 0.05f}, {0.55f, 0.45f}), "Label", "", 32, Muted);
    entry->levelLabel = Label(*Child(root, "Level", {0.55f, 0.05f}, {0.72f, 0.45f}), "Label", "", 32, Muted);
    entry->scoreLabel = Label(*Child(root, "Score", {0.74f, 0.1f}, {0.97f, 0.9f}), "Label", "", 52, Gold);
}

void BuildTeamEntry(Engine::GameObject& root) {
    auto* entry = root.AddComponent<LeaderboardTeamEntry>();
    RowBase(root, *entry, entry->localTeamHighlight, entry->rowButton);
    entry->rankBadgeWidget = Badge(root);
    Engine::GameObject* banner = Child(root, "Banner", {0, 0.5f}, {0, 0.5f}, {100, 100}, {190, 0});
    auto* widget = banner->AddComponent<Teams::TeamBannerWidget>();
    widget->bannerImage = Panel(*banner, Dusk);
    entry->bannerWidget = widget;
    entry->nameLabel = Label(*Child(root, "Name", {0.27f, 0.45f}, {0.72f, 0.95f}), "Label", "", 44, White);
    entry->memberCountLabel =
        Label(*Child(root, "Members", {0.27f, 0.05f}, {0.72f, 0.45f}), "Label", "", 32, Muted);
    entry->scoreLabel = Label(*Child(root, "Score", {0.74f, 0.1f}, {0.97f, 0.9f}), "Label", "", 52, Gold);
}

// A list with its region bar on top, its rows in a scroll view, the pinned copies' strips at the
// scroll view's edges and the jump buttons in its lower right corner.
LeaderboardListWidget* BuildList(Engine::GameObject& parent, const std::string& name) {
    Engine::GameObject* root = Child(parent, name, {0, 0}, {1, 1});
    auto* list = root->AddComponent<LeaderboardListWidget>();

    Engine::GameObject* bar = Child(*root, "RegionBar", {0.05f, 0.9f}, {0.95f, 1});
    auto* regionBar = bar->AddComponent<LeaderboardRegionBar>();
    auto* world = Toggle<LeaderboardRegionButton>(*bar, "World", "World", {0, 0}, {0.5f, 1});
    world->region = LeaderboardRegion::World;
    auto* country = Toggle<LeaderboardRegionButton>(*bar, "Country", "Country", {0.5f, 0}, {1, 1});
    country->region = LeaderboardRegion::LocalCountry;
    // The active pivot carries the country's name; the inactive one keeps saying "Country".
    if (Engine::Transform* label = country->transform()->Find("Active/Label"))
        country->countryLabel = label->gameObject()->GetComponent<Engine::UI::Text>();
    regionBar->worldButton = world;
    regionBar->localCountryButton = country;
    list->regionBar = regionBar;

    const auto rows = Client::ViewTemplates::VerticalScrollList(*root, "Scroll", {0, 0}, {1, 0.89f}, 0);
    list->scrollRect = rows.scroll;
    list->entriesParent = rows.content->transform();
    list->layoutRebuildRoot = Engine::UI::RectTransform::Of(rows.content);
    Engine::GameObject* scrollObject = rows.scroll->gameObject();

    // Zero-height strips: a copy centred on the bottom one sits flush with the scroll view's lower
    // edge, one placed half a row below the top one flush with its upper edge.
    Engine::GameObject* bottom =
        Child(*scrollObject, "BottomSticky", {0.5f, 0}, {0.5f, 0}, {RowWidth, 0}, {0, RowHeight * 0.5f});
    // Both strips hang on the scroll view and not on its content, so they stay put while the rows
    // move. The bottom one sits 65 up, half of 130, and a copy centred on it reaches from 0 to
    // 130.
    Engine::GameObject* top = Child(*scrollObject, "TopSticky", {0.5f, 1}, {0.5f, 1}, {RowWidth, 0}, {0, 0});
    list->bottomStickyContainer = bottom->transform();
    list->topStickyContainer = top->transform();

    Engine::GameObject* empty = Hidden(Child(*root, "Empty", {0.1f, 0.4f}, {0.9f, 0.6f}));
    Label(*empty, "Text", "The leaderboard could not be loaded.", 48, Rose);
    list->emptyPivot = empty;

    Engine::GameObject* buttons =
        Hidden(Child(*root, "ScrollButtons", {1, 0}, {1, 0}, {130, 290}, {-90, 330}));
    auto* group = buttons->AddComponent<Engine::UI::CanvasGroup>();
    // Goes on the list's root and not on the hidden group, so switching the group off does not
    // switch off the component that drives it.
    auto* jumps = root->AddComponent<LeaderboardListScrollButtons>();
    jumps->scrollRect = rows.scroll;
    jumps->canvasGroup = group;
    jumps->jumpToTopButton = Button(*buttons, "Top", {120, 120}, {0, 75}, 0.5f, Dusk, "^").button;
    jumps->jumpToBottomButton = Button(*buttons, "Bottom", {120, 120}, {0, -75}, 0.5f, Dusk, "v").button;
    return list;
}

// Splits the screen by height: footer up to 0.08, content from 0.1 to 0.9, header from 0.9 to
// 0.97. Anchors count within the parent, so the tab bar's 0.92 inside the content is 0.1 + 0.8 *
// 0.92 = 0.836 of the screen.
void BuildView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    Panel(root, Night);
    auto* view = root.AddComponent<LeaderboardView>();
    Label(*Child(root, "Header", {0.05f, 0.9f}, {0.95f, 0.97f}), "Title", "Ranks", 80, Gold);

    // The host's navigation bar goes into the footer while the screen is its tab.
    Panel(*Child(root, "Footer", {0, 0}, {1, 0.08f}), Color(0.2f, 0.3f, 0.45f));
    Engine::GameObject* content = Child(root, "Content", {0, 0.1f}, {1, 0.9f});
    // Tab bar and lists hang under this one object, so both can be hidden at once. The join panel
    // is a child of the root instead and can be shown while the content is off.
    view->contentParent = content;
    Engine::GameObject* tabs = Child(*content, "TabBar", {0.05f, 0.92f}, {0.95f, 1});
    auto* tabBar = tabs->AddComponent<LeaderboardTabBar>();
    auto* players = Toggle<LeaderboardSectionTabButton>(*tabs, "Players", "Players", {0, 0}, {0.5f, 1});
    players->tab = LeaderboardTab::Players;
    auto* teams = Toggle<LeaderboardSectionTabButton>(*tabs, "Teams", "Teams", {0.5f, 0}, {1, 1});
    teams->tab = LeaderboardTab::Teams;
    tabBar->tabButtons = {Engine::Ref<LeaderboardSectionTabButton>(players),
                          Engine::Ref<LeaderboardSectionTabButton>(teams)};
    view->tabBar = tabBar;
    Engine::GameObject* lists = Child(*content, "Lists", {0.02f, 0}, {0.98f, 0.91f});
    view->playerListWidget = BuildList(*lists, "PlayerList");
    view->teamListWidget =
        Hidden(BuildList(*lists, "TeamList")->gameObject())->GetComponent<LeaderboardListWidget>();

    Engine::GameObject* join = Hidden(Child(root, "Join", {0.1f, 0.35f}, {0.9f, 0.65f}));
    Label(*Child(*join, "Text", {0, 0.55f}, {1, 1}), "Label", "Make a profile to join the leaderboard.", 48,
          White);
    auto* joinPivot = join->AddComponent<LeaderboardJoinPivot>();
    joinPivot->joinButton = Button(*join, "JoinButton", {420, 140}, {0, -60}, 0.5f, Highlight, "Join").button;
    view->joinPivot = joinPivot;
}

// Anchored to the parent's left edge at full height and 60 wide. It gets no toggle component, in
// keeping with CreateLeaderboardTabButton, which returns a bare object; its two looks are the
// children Selected and Deselected.
void BuildTabButton(Engine::GameObject& root) {
    Place(root, {0, 0}, {0, 1}, {60, 0});
    root.AddComponent<Engine::UI::Image>()->SetColor(Color(0, 0, 0, 0));
    root.AddComponent<Engine::UI::Button>();
    Engine::GameObject* selected = Child(root, "Selected", {0, 0}, {1, 1});
    Panel(*selected, Color(0.3f, 0.45f, 0.68f));
    Label(*selected, "Label", "Ranks", 56, White);
    Engine::GameObject* deselected = Child(root, "Deselected", {0, 0}, {1, 1});
    Label(*deselected, "Label", "Ranks", 56, Color(0.75f, 0.8f, 0.88f));
}

// {"type": "LeaderboardSpriteAtlas", "name", "sprites": [{"name", "color": [r, g, b]}]}: plain tiles.
std::shared_ptr<AssetModels::DataAsset> ReadAtlas(const std::string& json) {
    // Kept in a local because rootTable and the values found through it point into the document
    // and are good only while it lives.
    const auto doc = JSON::JsonText::Read(json);
    const JSON::Hashtable* rootTable = doc ? doc->AsObject() : nullptr;
    const JSON::Value* name = rootTable ? rootTable->Find("name") : nullptr;
    // The name is the one required field: text that cannot be read, a root that is no object or a
    // name that is no string gives null. Without sprites an atlas is still returned, but an empty
    // one.
    if (!name || !name->AsString()) return nullptr;
    auto atlas = std::make_shared<Engine::SpriteAtlas>();
    atlas->SetName(*name->AsString());
    const JSON::Value* sprites = rootTable->Find("sprites");
    if (const JSON::ArrayList* list = sprites ? sprites->AsArray() : nullptr)
        for (const JSON::Value& item : *list) {
            const JSON::Hashtable* entry = item.AsObject();
            const JSON::Value* spriteName = entry ? entry->Find("name") : nullptr;
            // An entry that is no object or has no name is skipped, and the rest still load.
            if (!spriteName || !spriteName->AsString()) continue;
            Color colour(0.5f, 0.5f, 0.5f);
            // Needs exactly three channels, or the grey default stays. Within three, a channel
            // that is no finite number becomes 0.5 by itself, so 1, a string and 0 give 1, 0.5 and
            // 0.
            if (const JSON::Value* rgb = entry->Find("color");
                rgb && rgb->AsArray() && rgb->AsArray()->size() == 3) {
                const auto& c = *rgb->AsArray();
                colour = Color(static_cast<float>(c[0].AsFiniteNumber().value_or(0.5)),
                               static_cast<float>(c[1].AsFiniteNumber().value_or(0.5)),
                               static_cast<float>(c[2].AsFiniteNumber().value_or(0.5)));
            }
            auto texture = std::make_shared<Engine::Texture2D>(8, 8);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    texture->SetPixel(x, y, colour);
            texture->Apply();
            auto sprite = Engine::Sprite::Create(texture, Engine::Rect(0, 0, 8, 8), {0.5f, 0.5f}, 100.0f);
            // Named before the move below, after which this variable must not be used.
            sprite->SetName(*spriteName->AsString());
            atlas->Add(std::move(sprite));
        }
    return std::make_shared<LeaderboardSpriteAtlasAsset>(atlas);
}

} // namespace

// Has to run before anything asks for the theme's components, atlas or templates by name. The
// strings are keys in their own right, so renaming a class should leave them as they are.
void RegisterLeaderboardTemplates() {
    Engine::ComponentTypes::Register<LeaderboardView>("LeaderboardView");
    Engine::ComponentTypes::Register<LeaderboardPlayerEntry>("LeaderboardPlayerEntry");
    Engine::ComponentTypes::Register<LeaderboardTeamEntry>("LeaderboardTeamEntry");
    Engine::ComponentTypes::Register<RankBadgeWidget>("RankBadgeWidget");
    Engine::ComponentTypes::Register<LeaderboardSectionTabButton>("LeaderboardSectionTabButton");
    Engine::ComponentTypes::Register<LeaderboardRegionButton>("LeaderboardRegionButton");
    Engine::ComponentTypes::Register<LeaderboardTabButton>("LeaderboardTabButton");
    Engine::ComponentTypes::Register<LeaderboardTabSetWidget>("LeaderboardTabSetWidget");
    Engine::ComponentTypes::Register<LeaderboardButtonsSetWidget>("LeaderboardButtonsSetWidget");
    Engine::ComponentTypes::Register<LeaderboardTabBar>("LeaderboardTabBar");
    Engine::ComponentTypes::Register<LeaderboardRegionBar>("LeaderboardRegionBar");
    Engine::ComponentTypes::Register<LeaderboardJoinPivot>("LeaderboardJoinPivot");
    Engine::ComponentTypes::Register<LeaderboardListWidget>("LeaderboardListWidget");
    Engine::ComponentTypes::Register<LeaderboardListScrollButtons>("LeaderboardListScrollButtons");
    AssetModels::ViewAssetBundle::RegisterDataAssetReader(LeaderboardSpriteAtlasAsset::TypeName, &ReadAtlas);
    const std::pair<const char*, Engine::ObjectTemplates::Builder> templates[] = {
        {ViewPath, &BuildView},
        {PlayerEntryPath, &BuildPlayerEntry},
        {TeamEntryPath, &BuildTeamEntry},
        {TabButtonPath, &BuildTabButton},
    };
    // Stores each builder without running it. A template already registered under a path stays, so
    // one set up earlier wins over these, and a second call replaces none of them.
    for (const auto& [path, builder] : templates)
        Engine::ObjectTemplates::RegisterIfAbsent(path, builder);
}

} // namespace KorvaneModules::LeaderboardForCanvas
