/*
 * Registers with one CodecRegistry the record types that the battle royale, Eoc tournament, level
 * climb, level rush and booster configurations are made of. The single function works in three
 * steps: the records themselves, then vectors of them, then the smaller types they hold. It keeps
 * no state of its own, and whatever it adds lives in the registry passed in.
 */
#include "liveops/event_codecs/codecs/CompetitiveEventsCodecs.h"

#include "core/codecs/CodecRegistry.h"
#include "economy/boosters/BoosterRules.h"
#include "liveops/battle_royale/BattleRoyaleListRecords.h"
#include "liveops/eoc_tournament/EocTournamentRankRewards.h"
#include "liveops/level_climb/LevelClimbTierRecords.h"
#include "liveops/level_rush/LevelRushGameRecords.h"
#include "liveops/level_rush/LevelRushTierRecords.h"

#include <vector>

namespace Codecs {

void AddCompetitiveEventsCodecs(CodecRegistry& registry) {
    using namespace KorvaneModules::BattleRoyale;
    using namespace KorvaneModules::EocTournament;
    using namespace KorvaneModules::LevelClimb;
    using namespace KorvaneModules::LevelRush;
    using KorvaneModules::Boosters::BoosterRules;

    registry.Register<BattleRoyaleReward>();
    registry.Register<FinalPlayersAmountWeight>();
    registry.Register<LevelTypeEliminationWeights>();
    // The one record of this first block without a vector counterpart below; a record that is to
    // be read as a list needs both calls.
    registry.Register<EocTournamentRankRewardsConfig>();
    registry.Register<EocTournamentReward>();
    registry.Register<LevelClimbTierData>();
    registry.Register<RewardSet>();
    registry.Register<LevelClimbRankReward>();
    registry.Register<LevelClimbReward>();
    registry.Register<LevelClimbBotsDistribution>();
    registry.Register<LevelRushTier>();
    registry.Register<LevelRushReward>();
    registry.Register<BoosterRules>();

    // A vector is a type of its own to the registry, so registering the element above does not
    // cover the list.
    registry.Register<std::vector<BattleRoyaleReward>>();
    registry.Register<std::vector<FinalPlayersAmountWeight>>();
    registry.Register<std::vector<LevelTypeEliminationWeights>>();
    registry.Register<std::vector<EocTournamentReward>>();
    registry.Register<std::vector<LevelClimbTierData>>();
    registry.Register<std::vector<RewardSet>>();
    registry.Register<std::vector<LevelClimbRankReward>>();
    registry.Register<std::vector<LevelClimbReward>>();
    registry.Register<std::vector<LevelClimbBotsDistribution>>();
    registry.Register<std::vector<LevelRushTier>>();
    registry.Register<std::vector<LevelRushReward>>();
    registry.Register<std::vector<BoosterRules>>();

    // What these records hold of the modules' own records: the least they need.
    registry.Register<WeightRange>();
    registry.Register<LevelClimbRewardsPackage>();
    registry.Register<LevelRushRewardsPackage>();
    registry.Register<LevelRushDefaultTierVisualSettings>();
    registry.Register<LevelRushRewardChestSkin>();
    // The base is abstract, so it is registered together with the two settings types named after
    // it, the client's and the default one. The default type also has its own registration just
    // above.
    registry.RegisterBase<LevelRushTierVisualSettings, Client::LevelRush::LevelRushClientTierVisualSettings,
                          LevelRushDefaultTierVisualSettings>(BaseFlavour::Abstract);
}

} // namespace Codecs
