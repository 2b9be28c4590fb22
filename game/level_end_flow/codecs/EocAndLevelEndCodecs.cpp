/*
 * Registers the codecs for the tournament data, the level cap and the continue configuration in
 * the registry it is given, then bakes the tournament feature's custom data. Record types, the
 * lists made of them and the links from abstract bases to their concrete types are separate
 * registrations, so a new record used in a list needs an entry for both.
 */
#include "game/level_end_flow/codecs/EocAndLevelEndCodecs.h"

#include "core/codecs/CodecRegistry.h"
#include "game/level_cap/LevelCapConfig.h"
#include "game/level_end_flow/ContinueConfig.h"
#include "liveops/eoc_tournament/EocTournamentFeatureRecords.h"
#include "liveops/feature_manager/FeatureCustomDataBake.h"
#include "liveops/tournament_bots/BotDistribution.h"

#include <memory>
#include <vector>

namespace Codecs {

void AddEocAndLevelEndCodecs(CodecRegistry& registry) {
    using namespace Client::EocTournament;
    using namespace Client::LevelEndFlow;
    using KorvaneModules::EocTournament::EocTournamentRankRewardsConfig;
    using KorvaneModules::TournamentBots::BotDistribution;

    registry.Register<EocTournamentMetaData>();
    registry.Register<EocTournamentInstanceCustomData>();
    registry.Register<EocTournamentTypeCustomData>();
    registry.Register<Client::LevelCap::LevelCapConfig>();
    registry.Register<ContinueConfig>();
    registry.Register<TieredOutOfMovesContinueCostData>();
    // The cost is held through its abstract base, so the base is tied here to the concrete type
    // that stands behind it.
    registry.RegisterBase<ContinueCostData, TieredOutOfMovesContinueCostData>(BaseFlavour::Abstract);
    registry.Register<OutOfMovesContinueCostTier>();
    registry.Register<DefaultOutOfMovesContinueRewardData>();
    registry.RegisterBase<ContinueRewardData, DefaultOutOfMovesContinueRewardData>(BaseFlavour::Abstract);

    registry.Register<std::vector<EocTournamentRankRewardsConfig>>();
    registry.Register<std::vector<BotDistribution>>();
    // The elements are base pointers, unlike the plain records in the neighbouring lists.
    registry.Register<std::vector<std::shared_ptr<ContinueCostData>>>();
    registry.Register<std::vector<std::shared_ptr<ContinueRewardData>>>();
    registry.Register<std::vector<OutOfMovesContinueCostTier>>();

    // The tournament bots' distribution record, as far as the meta data needs it.
    registry.Register<BotDistribution>();

    BakeCustomData("eoc-tournament", KorvaneModules::JSON::TypeOf<EocTournamentInstanceCustomData>(),
                   &KorvaneModules::JSON::TypeOf<EocTournamentTypeCustomData>());
}

} // namespace Codecs
