#pragma once

#include "core/json/Record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace KorvaneModules::GameItems {

// An item: its domain (the inventory that holds it) and its name there.
struct GameItemId {
    std::string Domain;
    std::string Item;

    // "Domain|Item".
    std::string ToString() const;
    // "Domain|Item"; without "|", the text before the last "." is the domain; else only an item.
    static GameItemId Parse(std::string_view text);
    bool IsEmpty() const { return Domain.empty() && Item.empty(); }
    bool operator==(const GameItemId&) const = default;
};

// An amount of one item. A value: it starts with no item and amount 0.
class GameItemAmount {
public:
    GameItemId Id;
    std::int32_t Amount = 0;

    bool operator==(const GameItemAmount&) const = default;

private:
    // The stored form of the id: its text, or none for no item.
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

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GameItemAmount>& r);

} // namespace KorvaneModules::GameItems
