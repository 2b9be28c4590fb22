/*
 * Binds the fields of four small records to their JSON keys, one DescribeJson overload per record,
 * chosen by the type of the builder. The keys are literal strings, so renaming a C++ member leaves
 * the data format alone, while editing a string changes it.
 */
#include "liveops/battle_royale/BattleRoyaleListRecords.h"

namespace KorvaneModules::BattleRoyale {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<BattleRoyaleReward>& r) {
    r.Name("KorvaneModules.BattleRoyale.BattleRoyaleReward")
        .Field("id", &BattleRoyaleReward::Id)
        .Field("amount", &BattleRoyaleReward::Amount);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<FinalPlayersAmountWeight>& r) {
    r.Name("KorvaneModules.BattleRoyale.FinalPlayersAmountWeight")
        .Field("amountOfPlayers", &FinalPlayersAmountWeight::AmountOfPlayers)
        .Field("weight", &FinalPlayersAmountWeight::Weight);
}

void DescribeJson(KorvaneModules::JSON::RecordBuilder<WeightRange>& r) {
    r.Name("KorvaneModules.BattleRoyale.WeightRange")
        .Field("minWeight", &WeightRange::MinWeight)
        .Field("maxWeight", &WeightRange::MaxWeight);
}

// The nested range is a shared pointer that starts non-null, so a record built in code has a range
// of 0 to 0 until another is set.
void DescribeJson(KorvaneModules::JSON::RecordBuilder<LevelTypeEliminationWeights>& r) {
    r.Name("KorvaneModules.BattleRoyale.LevelTypeEliminationWeights")
        .Field("levelType", &LevelTypeEliminationWeights::LevelType)
        .Field("weightRange", &LevelTypeEliminationWeights::WeightRange);
}

} // namespace KorvaneModules::BattleRoyale
