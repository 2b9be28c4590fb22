/*
 * Registers the codecs for level rewards and the records used around them with the registry it is
 * given. It keeps no state of its own, so a new record of this group needs just one more line
 * here.
 */
#include "game/level_session/codecs/LevelRoadCodecs.h"

#include "core/codecs/CodecRegistry.h"
#include "economy/rewards/chest/ChestVariant.h"
#include "game/level_rewards/LevelRewardsConfig.h"
#include "game/level_session/PreLevelConfiguration.h"
#include "game/map_elements_visuals/MapLevelDifficulty.h"
#include "liveops/level_rush/LevelRushGameRecords.h"

#include <vector>

namespace Codecs {

void AddLevelRoadCodecs(CodecRegistry& registry) {
    using namespace Client::LevelRewards;

    registry.Register<LevelRewardsConfig>();
    registry.Register<LevelDifficultyRewards>();
    registry.Register<LevelRewardItem>();
    registry.Register<Client::MapElementsVisuals::MapLevelDifficulty>();
    registry.Register<Client::Chest::ChestVariant>();
    registry.Register<Client::LevelRush::LevelRushClientTierVisualSettings>();
    registry.Register<Client::LevelRush::PersistentProgression>();
    registry.Register<Client::LevelSessionClient::PreLevelConfiguration>();

    // A vector is a type of its own to the registry's template, so the two lists are registered
    // besides their element types.
    registry.Register<std::vector<LevelRewardItem>>();
    registry.Register<std::vector<LevelDifficultyRewards>>();
}

} // namespace Codecs
