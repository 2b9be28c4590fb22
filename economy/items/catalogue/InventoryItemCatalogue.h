#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Sprite;
struct Color;
} // namespace Engine

namespace Client::InventoryItems {

// The game's item names in the domain "Inventory"; boosters name their own.
struct ItemsConstants {
    static constexpr const char* COINS = "Coin";
    static constexpr const char* LIVES = "Life";
    static constexpr const char* STARS = "Star";
    static constexpr const char* ADS_REMOVED_PERMANENTLY_TOKEN = "AdsRemovedPermanentlyToken";
    static constexpr const char* TIMED_AD_REMOVAL = "TimedAdRemoval";
};

// Display data of one item.
struct InventoryItemMetaData {
    std::string ItemId;
    std::shared_ptr<Engine::Sprite> ItemIcon;
    std::string TmpSpriteAsset;
    bool IsTimeFormatted = false;
};

class InventoryItemsDatabase {
public:
    static constexpr const char* PIPE_DELIMITER = "|";
    static constexpr const char* DOT_DELIMITER = ".";

    const std::vector<InventoryItemMetaData>& AllInventoryItems() const { return InventoryItems; }
    // The entry of the second piece of a "Domain|Item" (or "Domain.Item") text, or of the whole
    // text; an empty entry for an item not listed.
    InventoryItemMetaData GetItemData(std::string_view itemId) const;

    std::vector<InventoryItemMetaData> InventoryItems;
};

class IInventoryAssets {
public:
    virtual ~IInventoryAssets() = default;
    virtual InventoryItemsDatabase GetInventoryItemDatabase() = 0;
};

// Reads the data asset "InventoryItemsDatabase": each entry's item and whether its amount is a
// duration; its drawn icon is the display table's, as is its name (DisplayCatalogue.h).
class InventoryAssets final : public IInventoryAssets {
public:
    InventoryItemsDatabase GetInventoryItemDatabase() override;
};

class IInventoryItemDataProvider {
public:
    virtual ~IInventoryItemDataProvider() = default;
    virtual InventoryItemMetaData GetItemData(const std::string& itemId) = 0;
};

// Loads the catalogue on first use and keeps it.
class InventoryItemDataProvider final : public IInventoryItemDataProvider {
public:
    explicit InventoryItemDataProvider(std::shared_ptr<IInventoryAssets> assets)
        : assets_(std::move(assets)) {}
    InventoryItemMetaData GetItemData(const std::string& itemId) override;

private:
    std::shared_ptr<IInventoryAssets> assets_;
    std::unique_ptr<InventoryItemsDatabase> database_;
};

// A placeholder icon of one of the drawer's shapes (DrawnIcons.h) in the colour; an unknown shape
// is a disc.
std::shared_ptr<Engine::Sprite> DrawIcon(const std::string& name, Engine::Color color,
                                         const std::string& shape);

} // namespace Client::InventoryItems
