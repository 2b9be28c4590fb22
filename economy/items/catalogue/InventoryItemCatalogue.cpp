#include "economy/items/catalogue/InventoryItemCatalogue.h"

#include "base/logging/Log.h"
#include "core/json/JsonText.h"
#include "economy/items/catalogue/LogCategory.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/storage/Resources.h"
#include "platform/engine/storage/TextAsset.h"

#include <cmath>
#include <unordered_map>

namespace Client::InventoryItems {

namespace {

using KorvaneModules::KorvaneLogging::Log;
namespace JSON = KorvaneModules::JSON;

constexpr int kIconSize = 64;

float Component(const JSON::ArrayList& list, std::size_t i) {
    auto number = i < list.size() ? list[i].AsFiniteNumber() : std::nullopt;
    return number ? static_cast<float>(*number) : 1.0f;
}

} // namespace

InventoryItemMetaData InventoryItemsDatabase::GetItemData(std::string_view itemId) const {
    std::string_view name = itemId;
    for (const char* delimiter : {PIPE_DELIMITER, DOT_DELIMITER}) {
        const std::size_t first = itemId.find(delimiter);
        if (first == std::string_view::npos) continue;
        std::string_view rest = itemId.substr(first + 1);
        name = rest.substr(0, rest.find(delimiter));
        break;
    }
    for (const InventoryItemMetaData& entry : InventoryItems) {
        if (entry.ItemId == name) return entry;
    }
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
            parsed.reset();
        }
    }
    const JSON::Hashtable* table = parsed ? parsed->AsObject() : nullptr;
    const JSON::Value* items = table != nullptr ? table->Find("InventoryItems") : nullptr;
    if (items == nullptr || items->AsArray() == nullptr) {
        Log::Error(Logging::LogCategory::Instance(), [] {
            return std::string("The data asset InventoryItemsDatabase is missing or unreadable");
        });
        return database;
    }
    std::shared_ptr<Engine::Sprite> unlimitedIcon;
    for (const JSON::Value& entry : *items->AsArray()) {
        const JSON::Hashtable* fields = entry.AsObject();
        const JSON::Value* id = fields != nullptr ? fields->Find("ItemId") : nullptr;
        if (id == nullptr || id->AsString() == nullptr) continue;
        InventoryItemMetaData data;
        data.ItemId = *id->AsString();
        if (const JSON::Value* timed = fields->Find("IsTimeFormatted"); timed != nullptr && timed->As<bool>())
            data.IsTimeFormatted = *timed->As<bool>();
        if (const JSON::Value* inlineIcon = fields->Find("TmpSpriteAsset");
            inlineIcon && inlineIcon->AsString())
            data.TmpSpriteAsset = *inlineIcon->AsString();
        const JSON::Value* colorValue = fields->Find("Color");
        const JSON::ArrayList* rgb = colorValue != nullptr ? colorValue->AsArray() : nullptr;
        const Engine::Color color =
            rgb != nullptr ? Engine::Color(Component(*rgb, 0), Component(*rgb, 1), Component(*rgb, 2))
                           : Engine::Color(0.8f, 0.8f, 0.8f);
        const JSON::Value* shapeValue = fields->Find("Shape");
        const std::string shape =
            shapeValue != nullptr && shapeValue->AsString() ? *shapeValue->AsString() : "circle";
        if (data.ItemId.ends_with("_Unlimited")) {
            if (!unlimitedIcon)
                unlimitedIcon = DrawIcon("Unlimited", Engine::Color(0.55f, 0.3f, 0.95f), "diamond");
            data.ItemIcon = unlimitedIcon;
        } else {
            data.ItemIcon = DrawIcon(data.ItemId, color, shape);
        }
        database.InventoryItems.push_back(std::move(data));
    }
    return database;
}

InventoryItemMetaData InventoryItemDataProvider::GetItemData(const std::string& itemId) {
    if (!database_) database_ = std::make_unique<InventoryItemsDatabase>(assets_->GetInventoryItemDatabase());
    return database_->GetItemData(itemId);
}

std::shared_ptr<Engine::Sprite> DrawIcon(const std::string& name, Engine::Color color,
                                         const std::string& shape) {
    auto texture = std::make_shared<Engine::Texture2D>(kIconSize, kIconSize);
    const float c = (kIconSize - 1) / 2.0f;
    const Engine::Color rim(color.r * 0.55f, color.g * 0.55f, color.b * 0.55f, 1.0f);
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            const float dx = std::abs(x - c) / c, dy = std::abs(y - c) / c;
            float d = 0.0f;
            if (shape == "square")
                d = std::max(dx, dy);
            else if (shape == "diamond")
                d = dx + dy;
            else if (shape == "heart")
                d = std::hypot(dx, dy * 1.2f - 0.2f * (1.0f - dx));
            else
                d = std::hypot(dx, dy);
            Engine::Color pixel(0, 0, 0, 0);
            if (d <= 0.82f)
                pixel = color;
            else if (d <= 1.0f)
                pixel = rim;
            texture->SetPixel(x, y, pixel);
        }
    }
    texture->Apply();
    auto sprite =
        Engine::Sprite::Create(texture, Engine::Rect(0, 0, kIconSize, kIconSize), {0.5f, 0.5f}, 100.0f);
    sprite->SetName(name);
    return sprite;
}

} // namespace Client::InventoryItems
