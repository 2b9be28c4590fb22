#include "social/team_views/TeamsAccess.h"

#include "foundation/configuration/ConfigurationInterfaces.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "social/teams/TeamRecords.h"

namespace KorvaneModules::Teams {

namespace {

// The configuration service always answers a record; a missing one reads as switched off.
TeamConfig Current(Configuration::IConfigurationGetterFactory& factory) {
    auto config = factory.GetConfiguration<TeamConfig>()->Get();
    return config ? *config : TeamConfig{};
}

} // namespace

bool TeamsAccessState::IsAvailable() {
    const TeamConfig config = Current(*configuration_);
    if (!config.Enabled) return false;
    // Asked only while switched on; the level only once the assets are there.
    if (!assets_ || !assets_->AreAssetsAvailable()) return false;
    return progression_->CurrentLevelNumber() >= config.AvailableLevel;
}

bool TeamsAccessState::IsUnlocked() {
    if (!IsAvailable()) return false;
    return progression_->CurrentLevelNumber() >= Current(*configuration_).UnlockedLevel;
}

std::int32_t TeamsAccessState::UnlockLevel() {
    return Current(*configuration_).UnlockedLevel;
}

} // namespace KorvaneModules::Teams
