/*
 * Decides whether the player may see and use teams, from three sources: the configuration, the
 * player's level and the presence of the assets. Availability is the base answer, and the unlocked
 * check adds a second level threshold to it. The download starter repeats the availability
 * question on app and session events.
 */
#include "social/team_views/TeamsAccess.h"

#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "levels/abstractions/LevelSession.h"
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

// Both thresholds must hold. With AvailableLevel 20 and UnlockedLevel 30, a player at level 25 has
// teams available but still gets false here.
bool TeamsAccessState::IsUnlocked() {
    if (!IsAvailable()) return false;
    return progression_->CurrentLevelNumber() >= Current(*configuration_).UnlockedLevel;
}

AssetsDownloadStarter::AssetsDownloadStarter(
    ApplicationLifeCycle::IApplicationLifeCycleEvents& applicationLifeCycleEvents,
    std::shared_ptr<ITeamsAccessState> teamsAccessState,
    LevelAbstractions::ILevelSessionEvents& levelSessionEvents)
    : teamsAccessState_(std::move(teamsAccessState)) {
    // The access state is set in the initialiser list above, so it is in place before any event
    // can call Ask.
    bootCompleted_ = applicationLifeCycleEvents.BootCompleted().Subscribe([this] { Ask(); });
    foreground_ = applicationLifeCycleEvents.ApplicationWillEnterForeground().Subscribe([this] { Ask(); });
    sessionEnded_ = levelSessionEvents.AddSessionEnded([this](const auto&) { Ask(); });
}

std::int32_t TeamsAccessState::UnlockLevel() {
    return Current(*configuration_).UnlockedLevel;
}

// Compares levels without asking for the assets. With AvailableLevel 20, a player at level 15 gets
// 20, and one at level 20 gets 0.
std::int32_t TeamsAccessState::LevelThatOpensTeams() {
    const TeamConfig config = Current(*configuration_);
    if (!config.Enabled || progression_->CurrentLevelNumber() >= config.AvailableLevel) return 0;
    return config.AvailableLevel;
}

} // namespace KorvaneModules::Teams
