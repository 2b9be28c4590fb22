/*
 * Answers what name, icon and amount text the player sees for an item or feature id. Read turns
 * two JSON tables into entry lists, reporting and dropping entries it cannot use, then fills in
 * the lasting items from their base items. Shipped holds the one catalogue made from the game's
 * resources, and the free functions at the end look ids up in it, translate the name or fetch the
 * icon, and log an id they cannot serve. Icons are drawn through DrawnIcons on first request and
 * remembered by the address of their entry, so the lists must not change once icons have been
 * handed out.
 */
#include "economy/items/catalogue/DisplayCatalogue.h"

#include "base/logging/Log.h"
#include "core/json/JsonText.h"
#include "core/json/ResourceFields.h"
#include "core/localization/L.h"
#include "economy/items/catalogue/DrawnIcons.h"
#include "economy/items/catalogue/LogCategory.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/storage/TextAsset.h"
#include "ui/timers/TimeFormattingUtility.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <set>

namespace Client::InventoryItems {

namespace {

using KorvaneModules::KorvaneLogging::Log;
namespace JSON = KorvaneModules::JSON;

// The ending that marks a lasting item: "Lives_Unlimited" is the lasting form of "Lives".
constexpr std::string_view kUnlimited = "_Unlimited";

// The table's parsed text; nothing (logged) when it is not a JSON object.
std::optional<JSON::Value> TableOf(std::string_view text, const char* table) {
    std::optional<JSON::Value> parsed;
    try {
        parsed = JSON::JsonText::Read(std::string(text));
    } catch (const std::exception&) {
        // A parse failure ends up the same as an empty result, so the check below handles both.
        parsed.reset();
    }
    // Text that parses to something other than an object, such as a bare list, is turned away here
    // too. ListOf relies on it when it uses AsObject() without a check.
    if (!parsed || parsed->AsObject() == nullptr) {
        static std::atomic<bool> logged = false;
        if (!logged.exchange(true))
            Log::Error(Logging::LogCategory::Instance(), [table] {
                return std::string("The display table ") + table + " is missing or unreadable";
            });
        return std::nullopt;
    }
    return parsed;
}

// Null stands for a missing table, a missing list and a value that is not a list alike; callers
// simply skip it.
const JSON::ArrayList* ListOf(const std::optional<JSON::Value>& table, const char* list) {
    const JSON::Value* value = table ? table->AsObject()->Find(list) : nullptr;
    return value != nullptr ? value->AsArray() : nullptr;
}

// An entry of either table; `idField` names its id. `entryName` names it in a refusal's line.
std::optional<DisplayEntry> EntryOf(const JSON::Value& value, const char* idField,
                                    const JSON::ResourceFields& file, const std::string& entryName) {
    const JSON::Hashtable* fields = value.AsObject();
    if (fields == nullptr) {
        file.Refuse(entryName, idField, JSON::ResourceFields::KindOf(value) + " where an object belongs",
                    JSON::ResourceFields::kEntryLeftOut);
        return std::nullopt;
    }
    DisplayEntry entry;
    // Only an absent id is reported as missing here. An id that is present but empty gives no such
    // line and is dropped by the emptiness check that follows.
    if (const std::string* id = file.Text(*fields, entryName, idField, JSON::ResourceFields::kEntryLeftOut))
        entry.Id = *id;
    else if (fields->Find(idField) == nullptr)
        file.Refuse(entryName, idField, "missing", JSON::ResourceFields::kEntryLeftOut);
    if (entry.Id.empty()) return std::nullopt;
    // The remaining fields are optional: one that cannot be read keeps the default from
    // DisplayEntry and the entry stays in the table.
    if (const std::string* name = file.Text(*fields, entryName, "DisplayName")) entry.DisplayName = *name;
    if (const std::string* shape = file.Text(*fields, entryName, "Shape")) entry.Shape = *shape;
    if (const JSON::ArrayList* rgb = file.List(*fields, entryName, "Color")) {
        auto part = [&](std::size_t i) {
            // A channel the list lacks counts as full, so [0.2, 0.5] gives a blue of 1. A channel
            // that is not a finite number is reported and also becomes 1, while the other channels
            // keep their values.
            if (i >= rgb->size()) return 1.0f;
            auto number = (*rgb)[i].AsFiniteNumber();
            if (!number)
                file.Refuse(entryName, "Color",
                            JSON::ResourceFields::KindOf((*rgb)[i]) + " where a number belongs at " +
                                std::to_string(i));
            return number ? static_cast<float>(*number) : 1.0f;
        };
        entry.Color = Engine::Color(part(0), part(1), part(2));
    }
    if (auto timed = file.Bool(*fields, entryName, "IsTimeFormatted")) entry.Timed = *timed;
    return entry;
}

std::string_view NameOf(std::string_view itemId) {
    // The bar is tried before the dot, so a dot inside a name that follows a bar stays part of the
    // name. The name ends at the next delimiter of the same kind: "Inventory|Coin" and
    // "Inventory.Coin" both give "Coin", and "A|B|C" gives "B".
    for (const char delimiter : {'|', '.'}) {
        const std::size_t first = itemId.find(delimiter);
        if (first == std::string_view::npos) continue;
        std::string_view rest = itemId.substr(first + 1);
        return rest.substr(0, rest.find(delimiter));
    }
    // An id without a delimiter is already a bare name.
    return itemId;
}

std::string Localized(const std::string& text) {
    return L::Runtime() ? L::Get(text) : text;
}

void WarnOnce(const char* kind, std::string_view id) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> warned;
    // The lock guards the set, which calls from several threads may share.
    std::lock_guard lock(mutex);
    if (!warned.emplace(id).second) return;
    // The message function carries its own copy of the id, so it does not depend on how long the
    // caller's view stays valid.
    Log::Warning(Logging::LogCategory::Instance(), [kind, id = std::string(id)] {
        return std::string("The display table has no ") + kind + " " + id + ": shown without a name";
    });
}

std::string AssetText(const char* name) {
    auto asset = Engine::Resources::Load<Engine::TextAsset>(name);
    // A missing asset gives empty text, which TableOf then reports like any other unreadable
    // table.
    return asset ? asset->text() : std::string();
}

} // namespace

DisplayCatalogue DisplayCatalogue::Read(std::string_view itemsJson, std::string_view featuresJson) {
    DisplayCatalogue catalogue;
    const auto itemsTable = TableOf(itemsJson, "InventoryItemsDatabase");
    const auto featuresTable = TableOf(featuresJson, "FeatureDisplayDatabase");
    const JSON::ResourceFields itemsFile("InventoryItemsDatabase.json", Logging::LogCategory::Instance());
    // Both lists go into one vector in this order, and FindItem returns the first match, so an id
    // present in both resolves to its "InventoryItems" entry.
    for (const char* list : {"InventoryItems", "DomainItems"}) {
        const JSON::ArrayList* items = ListOf(itemsTable, list);
        if (items == nullptr) continue;
        for (std::size_t i = 0; i < items->size(); ++i)
            if (auto entry =
                    EntryOf((*items)[i], "ItemId", itemsFile, JSON::ResourceFields::EntryName(list, i)))
                catalogue.items_.push_back(std::move(*entry));
    }
    // A lasting item looks like its item, with a clock, unless it says otherwise.
    for (DisplayEntry& entry : catalogue.items_) {
        if (!entry.Id.ends_with(kUnlimited)) continue;
        // The ending decides, even over an IsTimeFormatted of false in the table.
        entry.Timed = true;
        // A shape of its own keeps the entry's own colour as well. Without one, shape and colour
        // are both taken from the base item, replacing a colour the entry may have given.
        if (!entry.Shape.empty()) continue;
        const std::string base = entry.Id.substr(0, entry.Id.size() - kUnlimited.size());
        for (const DisplayEntry& other : catalogue.items_) {
            if (other.Id != base) continue;
            entry.Shape = other.Shape;
            entry.Color = other.Color;
        }
    }
    const JSON::ResourceFields featuresFile("FeatureDisplayDatabase.json", Logging::LogCategory::Instance());
    if (const JSON::ArrayList* features = ListOf(featuresTable, "Features"))
        for (std::size_t i = 0; i < features->size(); ++i)
            if (auto entry = EntryOf((*features)[i], "Feature", featuresFile,
                                     JSON::ResourceFields::EntryName("Features", i)))
                catalogue.features_.push_back(std::move(*entry));
    return catalogue;
}

const DisplayCatalogue& DisplayCatalogue::Shipped() {
    // Read again while empty: a run that looks before its resources are in place (a test) keeps
    // no empty table.
    static DisplayCatalogue shipped;
    // Entries in either list are enough to stop the rereading. The assignment happens only while
    // there are no entries, so it cannot invalidate an entry pointer handed out earlier.
    if (shipped.items_.empty() && shipped.features_.empty())
        shipped = Read(AssetText("InventoryItemsDatabase"), AssetText("FeatureDisplayDatabase"));
    return shipped;
}

const DisplayEntry* DisplayCatalogue::FindItem(std::string_view itemId) const {
    // The whole id goes first so that an entry listed with its domain wins over the bare name:
    // "TemplateMiniGame|Energy" finds that entry if there is one and otherwise falls back to
    // "Energy".
    for (const DisplayEntry& entry : items_)
        if (entry.Id == itemId) return &entry;
    const std::string_view name = NameOf(itemId);
    for (const DisplayEntry& entry : items_)
        if (entry.Id == name) return &entry;
    return nullptr;
}

const DisplayEntry* DisplayCatalogue::FindFeature(std::string_view feature) const {
    for (const DisplayEntry& entry : features_)
        if (entry.Id == feature) return &entry;
    return nullptr;
}

std::shared_ptr<Engine::Sprite> DisplayCatalogue::Icon(const DisplayEntry& entry) const {
    // The key is the entry's address, not its id, so pass an entry that lives in this catalogue; a
    // copy of it would get an icon of its own.
    for (const auto& [drawn, sprite] : icons_)
        if (drawn == &entry) return sprite;
    auto sprite = DrawnIcons::Draw(entry.Id, entry.Shape, entry.Color, entry.Timed);
    icons_.emplace_back(&entry, sprite);
    return sprite;
}

std::string ItemDisplayName(std::string_view itemId) {
    const DisplayEntry* entry = DisplayCatalogue::Shipped().FindItem(itemId);
    // An entry without a name is treated like a missing one. Its icon can still be had, since
    // ItemDisplayIcon asks only for the entry.
    if (entry == nullptr || entry->DisplayName.empty()) {
        WarnOnce("item", itemId);
        return {};
    }
    return Localized(entry->DisplayName);
}

std::shared_ptr<Engine::Sprite> ItemDisplayIcon(std::string_view itemId) {
    const DisplayCatalogue& catalogue = DisplayCatalogue::Shipped();
    const DisplayEntry* entry = catalogue.FindItem(itemId);
    if (entry == nullptr) {
        WarnOnce("item", itemId);
        return nullptr;
    }
    return catalogue.Icon(*entry);
}

std::string FeatureDisplayName(std::string_view feature) {
    const DisplayEntry* entry = DisplayCatalogue::Shipped().FindFeature(feature);
    if (entry == nullptr || entry->DisplayName.empty()) {
        WarnOnce("feature", feature);
        return {};
    }
    return Localized(entry->DisplayName);
}

std::shared_ptr<Engine::Sprite> FeatureDisplayIcon(std::string_view feature) {
    const DisplayCatalogue& catalogue = DisplayCatalogue::Shipped();
    const DisplayEntry* entry = catalogue.FindFeature(feature);
    if (entry == nullptr) {
        WarnOnce("feature", feature);
        return nullptr;
    }
    return catalogue.Icon(*entry);
}

std::string ItemAmountText(std::string_view itemId, std::int32_t amount) {
    const DisplayEntry* entry = DisplayCatalogue::Shipped().FindItem(itemId);
    // The same number reads differently by entry: 50 of a plain item is "50", while a timed item's
    // amount goes through the duration formatter. An unknown item counts as plain.
    const std::string shown =
        entry != nullptr && entry->Timed
            ? Code::GameUI::TimeFormattingUtility::GetShorthandTimeWithNoZeroValues(amount)
            : std::to_string(amount);
    const std::string name = ItemDisplayName(itemId);
    // Without a name the amount stands alone, with no trailing space.
    return name.empty() ? shown : shown + " " + name;
}

std::string ItemAmountText(const KorvaneModules::GameItems::GameItemAmount& item) {
    return ItemAmountText(item.Id.ToString(), item.Amount);
}

std::string ItemDisplayName(const KorvaneModules::GameItems::GameItemId& id) {
    return ItemDisplayName(id.ToString());
}

std::shared_ptr<Engine::Sprite> ItemDisplayIcon(const KorvaneModules::GameItems::GameItemId& id) {
    return ItemDisplayIcon(id.ToString());
}

} // namespace Client::InventoryItems
