/*
 * Turns the InventoryItemsDatabase text asset into a list of item records and answers lookups by
 * item id. The first lookup through the provider parses the JSON and builds the list; later ones
 * search the kept copy. Icons are taken from the shipped display catalogue while the list is
 * built. A bad entry is left out on its own, whereas an unreadable asset gives an empty list, in
 * which every lookup finds nothing.
 */
#include "economy/items/catalogue/InventoryItemCatalogue.h"

#include "base/logging/Log.h"
#include "core/json/JsonText.h"
#include "core/json/ResourceFields.h"
#include "economy/items/catalogue/DisplayCatalogue.h"
#include "economy/items/catalogue/DrawnIcons.h"
#include "economy/items/catalogue/LogCategory.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/storage/TextAsset.h"

namespace Client::InventoryItems {

namespace {

using KorvaneModules::KorvaneLogging::Log;
namespace JSON = KorvaneModules::JSON;

} // namespace

InventoryItemMetaData InventoryItemsDatabase::GetItemData(std::string_view itemId) const {
    std::string_view name = itemId;
    // The first delimiter found decides the split, so a dot delimiter inside a pipe-delimited id
    // stays part of the name. An id made of a, b and c joined by one delimiter gives b; with only
    // a and b, the inner find returns npos and substr keeps all of b. An id with neither is looked
    // up whole.
    for (const char* delimiter : {PIPE_DELIMITER, DOT_DELIMITER}) {
        const std::size_t first = itemId.find(delimiter);
        if (first == std::string_view::npos) continue;
        std::string_view rest = itemId.substr(first + 1);
        name = rest.substr(0, rest.find(delimiter));
        break;
    }
    // A linear search in file order: of two entries with the same id, the first wins.
    for (const InventoryItemMetaData& entry : InventoryItems) {
        if (entry.ItemId == name) return entry;
    }
    // An unknown id gives a default-constructed record, not an error.
    return {};
}

InventoryItemsDatabase InventoryAssets::GetInventoryItemDatabase() {
    InventoryItemsDatabase database;
    auto asset = Engine::Resources::Load<Engine::TextAsset>("InventoryItemsDatabase");
    std::optional<JSON::Value> parsed;
    if (asset) {
        try {
            parsed = JSON::JsonText::Read(asset->text());
        } catch (const std::exception&) {
            // Malformed JSON ends up as an empty optional, so it takes the same error path as an
            // absent asset.
            parsed.reset();
        }
    }
    // These pointers look into parsed, which must outlive the loop below.
    const JSON::Hashtable* table = parsed ? parsed->AsObject() : nullptr;
    const JSON::Value* items = table != nullptr ? table->Find("InventoryItems") : nullptr;
    if (items == nullptr || items->AsArray() == nullptr) {
        Log::Error(Logging::LogCategory::Instance(), [] {
            return std::string("The data asset InventoryItemsDatabase is missing or unreadable");
        });
        return database;
    }
    const DisplayCatalogue& display = DisplayCatalogue::Shipped();
    const JSON::ResourceFields file("InventoryItemsDatabase.json", Logging::LogCategory::Instance());
    const JSON::ArrayList& entries = *items->AsArray();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string entryName = JSON::ResourceFields::EntryName("InventoryItems", i);
        const JSON::Hashtable* fields = entries[i].AsObject();
        if (fields == nullptr) {
            file.Refuse(entryName, "ItemId",
                        JSON::ResourceFields::KindOf(entries[i]) + " where an object belongs",
                        JSON::ResourceFields::kEntryLeftOut);
            continue;
        }
        const std::string* id = file.Text(*fields, entryName, "ItemId", JSON::ResourceFields::kEntryLeftOut);
        if (id == nullptr) {
            // Text also gives null for a field that is present but unusable; only an absent one is
            // reported here.
            if (fields->Find("ItemId") == nullptr)
                file.Refuse(entryName, "ItemId", "missing", JSON::ResourceFields::kEntryLeftOut);
            continue;
        }
        InventoryItemMetaData data;
        data.ItemId = *id;
        if (auto timed = file.Bool(*fields, entryName, "IsTimeFormatted")) data.IsTimeFormatted = *timed;
        if (const std::string* inlineIcon = file.Text(*fields, entryName, "TmpSpriteAsset"))
            data.TmpSpriteAsset = *inlineIcon;
        // The icon is the display table's, which reads the same asset.
        if (const DisplayEntry* shown = display.FindItem(data.ItemId)) data.ItemIcon = display.Icon(*shown);
        database.InventoryItems.push_back(std::move(data));
    }
    return database;
}

InventoryItemMetaData InventoryItemDataProvider::GetItemData(const std::string& itemId) {
    // Loaded once per provider. A failed load is kept too, as an empty list, and is not retried.
    if (!database_) database_ = std::make_unique<InventoryItemsDatabase>(assets_->GetInventoryItemDatabase());
    return database_->GetItemData(itemId);
}

std::shared_ptr<Engine::Sprite> DrawIcon(const std::string& name, Engine::Color color,
                                         const std::string& shape) {
    return DrawnIcons::Draw(name, shape, color);
}

} // namespace Client::InventoryItems
