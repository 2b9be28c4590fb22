#pragma once

#include "economy/game_items/GameItemAmount.h"
#include "platform/engine/math/Color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Sprite;
}

namespace Client::InventoryItems {

// What a player sees for one item, reward or feature: its name in the player's words (a source
// text of the translations) and the drawn icon of its shape.
struct DisplayEntry {
    std::string Id;
    std::string DisplayName;
    std::string Shape;
    Engine::Color Color{0.8f, 0.8f, 0.8f};
    // A lasting item ("Unlimited lives"): its icon carries a clock and its amount is a duration.
    bool Timed = false;
};

// The one table of display names and icons that every view reads, so no screen shows an item id,
// a feature type or a template name. Items come from the data asset "InventoryItemsDatabase"
// (its inventory items and the items of other domains, such as a feature's energy), features
// (side buttons, tabs, events) from "FeatureDisplayDatabase".
class DisplayCatalogue {
public:
    // Reads both tables; entries without an id are skipped, and a missing or unreadable table is
    // logged and left empty.
    static DisplayCatalogue Read(std::string_view itemsJson, std::string_view featuresJson);
    // The shipped tables, read from the resources on first use.
    static const DisplayCatalogue& Shipped();

    // An item bare ("Coin"), with its domain ("Inventory|Coin", "TemplateMiniGame|Energy") or in the
    // dotted form ("Inventory.Coin"): the entry of the whole id first, else the inventory entry of
    // the item's name; null when neither is listed.
    const DisplayEntry* FindItem(std::string_view itemId) const;
    // A feature by its type or side-button id ("SeasonPass2", "LevelClimb", "Offer").
    const DisplayEntry* FindFeature(std::string_view feature) const;

    const std::vector<DisplayEntry>& Items() const { return items_; }
    const std::vector<DisplayEntry>& Features() const { return features_; }

    // The entry's icon, drawn once and shared.
    std::shared_ptr<Engine::Sprite> Icon(const DisplayEntry& entry) const;

private:
    std::vector<DisplayEntry> items_;
    std::vector<DisplayEntry> features_;
    mutable std::vector<std::pair<const DisplayEntry*, std::shared_ptr<Engine::Sprite>>> icons_;
};

// The shipped table's answers, as the views use them. A name is in the player's language; an id
// the table lacks gives an empty name and no icon (logged once), never the id itself.
std::string ItemDisplayName(std::string_view itemId);
std::shared_ptr<Engine::Sprite> ItemDisplayIcon(std::string_view itemId);
std::string FeatureDisplayName(std::string_view feature);
std::shared_ptr<Engine::Sprite> FeatureDisplayIcon(std::string_view feature);
// "3 Row Sweep", "50 Coins", "30m Unlimited lives": an amount and the item's name, a lasting item's
// amount (seconds) as a short duration.
std::string ItemAmountText(std::string_view itemId, std::int32_t amount);
std::string ItemAmountText(const KorvaneModules::GameItems::GameItemAmount& item);
std::string ItemDisplayName(const KorvaneModules::GameItems::GameItemId& id);
std::shared_ptr<Engine::Sprite> ItemDisplayIcon(const KorvaneModules::GameItems::GameItemId& id);

} // namespace Client::InventoryItems
