#pragma once

#include "core/json/Record.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace KorvaneModules::GameItems {

// An item: its domain (the consumer that keeps it) and its name there. Either part may be absent,
// which is not the same as empty: a default id has two absent parts, `Empty` two empty texts.
struct GameItemId {
    std::optional<std::string> Domain;
    std::optional<std::string> Item;

    GameItemId() = default;
    GameItemId(std::optional<std::string> domain, std::optional<std::string> item)
        : Domain(std::move(domain)), Item(std::move(item)) {}

    static const GameItemId Empty;

    // The item part, empty when absent.
    const std::string& ItemName() const;
    const std::string& DomainName() const;

    // "Domain|Item" for logs and messages, also with an empty domain ("|Coin"); not for storage.
    std::string ToString() const;
    // The stored text form (GameItemIdSerializer).
    std::string SerializedId() const;
    void SetSerializedId(std::string_view text);

    std::size_t GetHashCode() const;
    bool operator==(const GameItemId&) const = default;
};

// The text form: "Domain|Item", or the item alone without a domain.
struct GameItemIdSerializer {
    static std::string Serialize(const GameItemId& id);
    // Splits at the last "|", or at the last "." when the text holds no "|".
    static GameItemId Deserialize(std::optional<std::string_view> text);
};

struct GameItemIdHash {
    std::size_t operator()(const GameItemId& id) const { return id.GetHashCode(); }
};

// An amount of one item: a count, or seconds for an item ending in "_Unlimited".
class GameItemAmount {
public:
    GameItemAmount() = default;
    GameItemAmount(GameItemId id, std::int32_t amount) : Id(std::move(id)), Amount(amount) {}

    GameItemId Id;
    std::int32_t Amount = 0;

    bool operator==(const GameItemAmount&) const = default;

private:
    // The stored form of the id: its text, or none for an id of two absent parts.
    std::optional<std::string> SerializedId() const;
    void SetSerializedId(const std::optional<std::string>& text);

    friend struct GameItemAmountProperties;
};

// The stored id's accessors, for the codec of the item amount.
struct GameItemAmountProperties {
    static std::optional<std::string> GetSerializedId(const GameItemAmount& amount) {
        return amount.SerializedId();
    }
    static void SetSerializedId(GameItemAmount& amount, const std::optional<std::string>& text) {
        amount.SetSerializedId(text);
    }
};

// An item of older callers: domain, item and amount under other names.
struct GameItem {
    GameItem() = default;
    GameItem(const GameItemAmount& amount)
        : ItemType(amount.Id.Domain), ItemId(amount.Id.Item), Amount(amount.Amount) {}
    operator GameItemAmount() const { return GameItemAmount(GameItemId(ItemType, ItemId), Amount); }

    std::optional<std::string> ItemType;
    std::optional<std::string> ItemId;
    std::int32_t Amount = 0;
};

// What older distribution callers pass along with a grant.
struct PurchaseInfoDto {
    std::optional<std::string> AnalyticsTag;
    std::optional<std::string> TransactionDataId;
    std::optional<std::string> SessionId;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GameItemAmount>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<GameItem>& r);

} // namespace KorvaneModules::GameItems
