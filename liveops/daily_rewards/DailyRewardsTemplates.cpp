/*
 * Builds the daily login screen's object tree in code and fills it with a calendar. BuildMainView
 * lays out the tiles with their changing parts hidden or empty; ShowCalendar later finds those
 * parts by name and sets them for the given day, and TodayTile returns the tile of the day last
 * shown. The object names are the only link between the two halves, so a name changed in one has
 * to change in the other.
 */
#include "core/localization/L.h"
#include "economy/items/catalogue/DisplayCatalogue.h"
#include "liveops/daily_rewards/DailyRewardsClient.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ObjectTemplates.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Format.h"
#include "ui/timers/TimeFormattingUtility.h"
#include "ui/view_templates/TemplateBuilding.h"

#include <algorithm>
#include <tuple>

namespace Client::DailyRewards {

namespace {

using Engine::Color;
using namespace Client::ViewTemplates;

// A dimmed backdrop with a ribbon and a row of seven day tiles; the reward giver's presentation
// of the day's items plays on top of it. The presentation's title ("Daily Reward") is the screen's
// one title and lies on the ribbon: a title of the screen's own showed the words twice.
void BuildMainView(Engine::GameObject& root) {
    root.AddComponent<Engine::UI::Canvas>();
    Place(root, {0, 0}, {1, 1});
    root.AddComponent<DailyRewardsMainView>();
    Backdrop(root, Color(0.04f, 0.06f, 0.14f, 0.85f));
    Panel(*Child(root, "Banner", {0.05f, 0.665f}, {0.95f, 0.775f}), Color(0.85f, 0.32f, 0.38f));
    Label(*Child(root, "Subtitle", {0.1f, 0.6f}, {0.9f, 0.655f}), "Text",
          "Come back every day for a bigger gift!", 48, Color(1, 1, 1));
    // The calendar sits around the middle of the screen: the day's gift shows under today's tile.
    Engine::GameObject* row = Child(root, "Days", {0.03f, 0.45f}, {0.97f, 0.585f});
    for (int i = 0; i < 7; ++i) {
        // Each tile takes a seventh of the row less 0.006 at either side: for i = 2 it spans about
        // 0.292 to 0.423, which leaves a gap of 0.012 between neighbours.
        const float left = static_cast<float>(i) / 7.0f;
        // ShowCalendar numbers tiles by child position, TodayTile finds them by name, so "Day1"
        // must stay the first child and the row must hold nothing but tiles.
        Engine::GameObject* tile =
            Child(*row, "Day" + std::to_string(i + 1), {left + 0.006f, 0}, {left + 1.0f / 7.0f - 0.006f, 1});
        // Today's gold frame lies under the tile, a little larger.
        Panel(*Child(*tile, "TodayFrame", {-0.06f, -0.04f}, {1.06f, 1.04f}), Color(1, 0.84f, 0.2f))
            ->gameObject()
            ->SetActive(false);
        Panel(*Child(*tile, "Face", {0, 0}, {1, 1}), Color(0.25f, 0.42f, 0.75f));
        Label(*Child(*tile, "Number", {0, 0.8f}, {1, 0.98f}), "Label", "Day " + std::to_string(i + 1), 30,
              Color(1, 1, 1));
        for (const auto& [name, min, max] :
             {std::tuple{"Icon", Engine::Vector2{0.12f, 0.42f}, Engine::Vector2{0.88f, 0.8f}},
              std::tuple{"ExtraIcon", Engine::Vector2{0.02f, 0.03f}, Engine::Vector2{0.42f, 0.25f}}}) {
            Engine::GameObject* icon = Child(*tile, name, min, max);
            auto* image = icon->AddComponent<Engine::UI::Image>();
            image->SetPreserveAspect(true);
            image->SetRaycastTarget(false);
            // Stays hidden until ShowItem has a sprite for it.
            icon->SetActive(false);
        }
        Label(*Child(*tile, "Amount", {-0.05f, 0.26f}, {1.05f, 0.43f}), "Label", "", 30, Color(1, 1, 1));
        Label(*Child(*tile, "ExtraAmount", {0.38f, 0.03f}, {1.0f, 0.25f}), "Label", "", 24, Color(1, 1, 1));
        Engine::GameObject* check = Child(*tile, "Collected", {0, 0}, {1, 1});
        Panel(*check, Color(0.05f, 0.1f, 0.2f, 0.55f));
        Label(*check, "Mark", "\xE2\x9C\x93", 96, Color(0.45f, 0.95f, 0.5f)); // a check mark
        check->SetActive(false);
    }
}

// The English text is itself the lookup key, so it can be shown as it is while no localization
// runtime exists.
std::string Localized(const std::string& text) {
    return ::L::Runtime() ? ::L::Get(text) : text;
}

Engine::GameObject* Find(Engine::GameObject& parent, const std::string& path) {
    Engine::Transform* found = parent.transform()->Find(path);
    return found != nullptr ? found->gameObject() : nullptr;
}

// A null `item` hides the icon and empties the amount, so showing a calendar again clears what an
// earlier one left on the tile.
void ShowItem(Engine::GameObject& tile, const char* icon, const char* amount,
              const KorvaneModules::GameItems::GameItemAmount* item) {
    Engine::GameObject* iconObject = Find(tile, icon);
    Engine::GameObject* amountObject = Find(tile, amount);
    if (iconObject != nullptr) {
        auto sprite = item != nullptr ? Client::InventoryItems::ItemDisplayIcon(item->Id) : nullptr;
        // An item without an icon still shows its amount. The icon object must carry an Image, as
        // BuildMainView gives it, because the next line uses the component unchecked.
        iconObject->SetActive(sprite != nullptr);
        if (sprite) iconObject->GetComponent<Engine::UI::Image>()->SetSprite(sprite);
    }
    if (Engine::UI::Text* text =
            amountObject != nullptr ? amountObject->GetComponentInChildren<Engine::UI::Text>() : nullptr) {
        std::string shown;
        if (item != nullptr) {
            // An item the catalogue does not know is shown as a plain count, like one that is not
            // timed.
            const auto* entry =
                Client::InventoryItems::DisplayCatalogue::Shipped().FindItem(item->Id.ToString());
            shown = entry != nullptr && entry->Timed
                        ? Code::GameUI::TimeFormattingUtility::GetShorthandTimeWithNoZeroValues(item->Amount)
                        : std::to_string(item->Amount);
        }
        text->SetText(shown);
    }
}

} // namespace

void DailyRewardsMainView::ShowCalendar(const std::vector<CalendarDay>& days, std::int32_t today) {
    // Stored before the row is looked up, so it is kept even when there are no tiles to fill.
    today_ = today;
    Engine::GameObject* row = Find(*gameObject(), "Days");
    if (row == nullptr) return;
    for (int i = 0; i < row->transform()->childCount(); ++i) {
        Engine::GameObject& tile = *row->transform()->GetChild(i)->gameObject();
        const std::int32_t number = i + 1;
        // Matched by number, so the order of `days` is free; a tile without an entry loses its
        // rewards but keeps its number and marks.
        auto day = std::find_if(days.begin(), days.end(),
                                [number](const CalendarDay& d) { return d.Day == number; });
        const auto* rewards = day != days.end() ? &day->Rewards : nullptr;
        ShowItem(tile, "Icon", "Amount", rewards && !rewards->empty() ? &(*rewards)[0] : nullptr);
        ShowItem(tile, "ExtraIcon", "ExtraAmount", rewards && rewards->size() > 1 ? &(*rewards)[1] : nullptr);
        // With today = 3, tiles 1 and 2 get the collected mark, tile 3 the frame and "Today", and
        // tiles 4 to 7 only "Day 4" to "Day 7".
        if (Engine::GameObject* frame = Find(tile, "TodayFrame")) frame->SetActive(number == today);
        if (Engine::GameObject* mark = Find(tile, "Collected")) mark->SetActive(number < today);
        if (Engine::GameObject* label = Find(tile, "Number"))
            if (auto* text = label->GetComponentInChildren<Engine::UI::Text>())
                text->SetText(number == today ? Localized("Today")
                                              : System::Format(Localized("Day {0}"), number));
    }
}

Engine::Transform* DailyRewardsMainView::TodayTile() {
    // Before any ShowCalendar the path is "Days/Day0", which BuildMainView does not create, so the
    // result is null; a day past the seventh tile gives null as well.
    Engine::GameObject* tile = Find(*gameObject(), "Days/Day" + std::to_string(today_));
    return tile != nullptr ? tile->transform() : nullptr;
}

void RegisterDailyRewardsTemplates() {
    Engine::ComponentTypes::Register<DailyRewardsMainView>("DailyRewardsMainView");
    Engine::ObjectTemplates::RegisterIfAbsent(AssetModel::MainViewPath, &BuildMainView);
}

} // namespace Client::DailyRewards
