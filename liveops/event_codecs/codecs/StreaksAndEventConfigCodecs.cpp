/*
 * Registers the level streak and end-of-content level states, then the configuration classes of
 * end-of-content levels, battle royale, consequences and season pass. It is one straight run of
 * calls on the caller's registry, with no state kept here.
 */
#include "liveops/event_codecs/codecs/StreaksAndEventConfigCodecs.h"

#include "core/codecs/CodecRegistry.h"
#include "liveops/battle_royale/BattleRoyaleConfig.h"
#include "liveops/consequences/ConsequencesConfig.h"
#include "liveops/end_of_content_levels/EndOfContentLevelsConfig.h"
#include "liveops/end_of_content_levels/EndOfContentLevelsPersistableState.h"
#include "liveops/level_streak/LevelStreakTrackingState.h"
#include "liveops/season_pass/SeasonPassRecords.h"

namespace Codecs {

void AddStreaksAndEventConfigCodecs(CodecRegistry& registry) {
    registry.Register<KorvaneModules::LevelStreakTracking::LevelStreakTrackingState>();
    registry.Register<KorvaneModules::EndOfContentLevelSelection::EndOfContentLevelsPersistableState>();
    // The entry is registered singly and as a vector, since these are two distinct types to the
    // registry. Both come ahead of EndOfContentLevelsConfig.
    registry.Register<KorvaneModules::EndOfContentLevelSelection::EndOfContentLevelConfigEntry>();
    registry
        .Register<std::vector<KorvaneModules::EndOfContentLevelSelection::EndOfContentLevelConfigEntry>>();
    registry.Register<KorvaneModules::EndOfContentLevelSelection::EndOfContentLevelsConfig>();
    registry.Register<KorvaneModules::BattleRoyale::BattleRoyaleConfig>();
    registry.Register<KorvaneModules::Consequences::ConsequencesConfig>();
    registry.Register<KorvaneModules::SeasonPass2::SeasonPassConfig>();
}

} // namespace Codecs
