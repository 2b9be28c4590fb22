#pragma once

#include "core/json/Record.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::BattleRoyale {

struct BattleRoyaleReward {
    std::optional<std::string> Id;
    std::int32_t Amount = 0;
};

// A number of players left at the end of the sprint, drawn with chances proportional to weights.
struct FinalPlayersAmountWeight {
    std::int32_t AmountOfPlayers = 0;
    std::int32_t Weight = 0;
};

struct WeightRange {
    std::int32_t MinWeight = 0;
    std::int32_t MaxWeight = 0;
};

// The range a level of this type draws its elimination weight from.
struct LevelTypeEliminationWeights {
    std::optional<std::string> LevelType;
    std::shared_ptr<KorvaneModules::BattleRoyale::WeightRange> WeightRange =
        std::make_shared<KorvaneModules::BattleRoyale::WeightRange>();
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<BattleRoyaleReward>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<FinalPlayersAmountWeight>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<WeightRange>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelTypeEliminationWeights>& r);

} // namespace KorvaneModules::BattleRoyale
