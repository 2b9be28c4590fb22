/*
 * Converts item ids between their two optional parts and a single text, hashes them, and describes
 * the JSON fields. Writing drops an absent or empty domain and reading yields two present parts,
 * so an absent part does not survive a round trip through the serializer. GameItemAmount adds a
 * case on top: no text at all stands for an id with both parts absent.
 */
#include "economy/game_items/GameItemAmount.h"

#include <functional>

namespace KorvaneModules::GameItems {

const GameItemId GameItemId::Empty{std::string(), std::string()};

namespace {
// The name accessors return references, so the text for an absent part has to outlive the call.
const std::string kNoText;

std::uint32_t PartHash(const std::optional<std::string>& part) {
    // The cast keeps the low 32 bits, so the arithmetic in GetHashCode wraps alike on 64-bit
    // platforms.
    return part ? static_cast<std::uint32_t>(std::hash<std::string>{}(*part)) : 0u;
}
} // namespace

const std::string& GameItemId::ItemName() const {
    return Item ? *Item : kNoText;
}

const std::string& GameItemId::DomainName() const {
    return Domain ? *Domain : kNoText;
}

std::string GameItemId::ToString() const {
    return DomainName() + "|" + ItemName();
}

std::string GameItemId::SerializedId() const {
    return GameItemIdSerializer::Serialize(*this);
}

void GameItemId::SetSerializedId(std::string_view text) {
    *this = GameItemIdSerializer::Deserialize(text);
}

std::size_t GameItemId::GetHashCode() const {
    // 32-bit wrap-around, as the hash is defined on 32-bit integers.
    return static_cast<std::size_t>((PartHash(Domain) * 397u) ^ PartHash(Item));
}

std::string GameItemIdSerializer::Serialize(const GameItemId& id) {
    if (!id.Domain && !id.Item) return std::string();
    // An empty domain is written without a bar: "" and "Coin" give "Coin", where ToString gives
    // "|Coin".
    if (!id.Domain || id.Domain->empty()) return id.ItemName();
    return *id.Domain + "|" + id.ItemName();
}

GameItemId GameItemIdSerializer::Deserialize(std::optional<std::string_view> text) {
    if (!text || text->empty()) return GameItemId::Empty;
    // "a.b|Coin" splits into "a.b" and "Coin", "a.b.Coin" into the same two, and "Coin" becomes an
    // empty domain with item "Coin".
    std::size_t split = text->rfind('|');
    if (split == std::string_view::npos) split = text->rfind('.');
    if (split == std::string_view::npos) return GameItemId(std::string(), std::string(*text));
    return GameItemId(std::string(text->substr(0, split)), std::string(text->substr(split + 1)));
}

std::optional<std::string> GameItemAmount::SerializedId() const {
    if (!Id.Domain && !Id.Item) return std::nullopt;
    return GameItemIdSerializer::Serialize(Id);
}

void GameItemAmount::SetSerializedId(const std::optional<std::string>& text) {
    // No text gives the default id, but empty text gives GameItemId::Empty, and the two compare
    // unequal.
    Id = text ? GameItemIdSerializer::Deserialize(*text) : GameItemId();
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GameItemAmount>& r) {
    // The id is written through its stored form, which the field table cannot reach.
    r.Name("KorvaneModules.GameItems.GameItemAmount").Field("amount", &GameItemAmount::Amount);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GameItem>& r) {
    r.Name("KorvaneModules.GameItems.GameItem")
        .Field("itemType", &GameItem::ItemType)
        .Field("itemId", &GameItem::ItemId)
        .Field("amount", &GameItem::Amount);
}

} // namespace KorvaneModules::GameItems
