#include "economy/game_items/GameItemAmount.h"

namespace KorvaneModules::GameItems {

std::string GameItemId::ToString() const {
    return Domain + "|" + Item;
}

GameItemId GameItemId::Parse(std::string_view text) {
    std::size_t split = text.find('|');
    if (split == std::string_view::npos) split = text.rfind('.');
    if (split == std::string_view::npos) return {std::string(), std::string(text)};
    return {std::string(text.substr(0, split)), std::string(text.substr(split + 1))};
}

std::optional<std::string> GameItemAmount::SerializedId() const {
    if (Id.IsEmpty()) return std::nullopt;
    return Id.ToString();
}

void GameItemAmount::SetSerializedId(const std::optional<std::string>& text) {
    Id = text ? GameItemId::Parse(*text) : GameItemId{};
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GameItemAmount>& r) {
    // The id is written through its stored form, which the field table cannot reach.
    r.Name("KorvaneModules.GameItems.GameItemAmount").Field("amount", &GameItemAmount::Amount);
}

} // namespace KorvaneModules::GameItems
