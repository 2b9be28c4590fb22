#pragma once

#include "core/json/Record.h"
#include "platform/system/OrderedMap.h"

#include <cstdint>
#include <optional>
#include <string>

namespace KorvaneModules::GamesHub {

// The game the games hub has selected.
struct GamesHubSelectedGameState {
    static constexpr const char* SettingsProviderName = "ghsg";

    std::optional<std::string> SelectedGameId = std::string();

    // A newest copy with a choice wins; an empty one keeps this copy's.
    void MergeFromOther(const GamesHubSelectedGameState* newest, const GamesHubSelectedGameState* /*last*/) {
        if (newest != nullptr && newest->SelectedGameId && !newest->SelectedGameId->empty())
            SelectedGameId = newest->SelectedGameId;
    }
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<GamesHubSelectedGameState>& r);

} // namespace KorvaneModules::GamesHub

namespace KorvaneModules::GamesHub::Progression {

// Each game's current main level, a 0-based index, by game id.
struct MultiGameMainProgressionState {
    static constexpr const char* SettingsProviderName = "mgmp";
    using LevelIndexes = System::OrderedMap<std::string, std::int32_t>;

    std::optional<LevelIndexes> LevelIndexByGameId = LevelIndexes();

    // Per game, the higher index of the two copies: no copy ever loses a level reached.
    void MergeFromOther(const MultiGameMainProgressionState* newest,
                        const MultiGameMainProgressionState* last);
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<MultiGameMainProgressionState>& r);

} // namespace KorvaneModules::GamesHub::Progression
