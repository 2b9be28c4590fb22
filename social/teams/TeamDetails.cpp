/*
 * Gives the team features their settings out of TeamConfig, with a fixed fallback for each when no
 * configuration is available. TeamDetails hands one shared getter to the edit, help and cache
 * details, whose accessors go through Read on every call and so follow a configuration that
 * arrives or changes later. HelpReward differs: it reads the configuration once, when built.
 * SearchFilters::JoinableBy stands apart and uses no configuration.
 */
#include "social/teams/TeamDetails.h"

#include "foundation/configuration/ConfigurationInterfaces.h"

#include <algorithm>

namespace KorvaneModules::Teams {

HelpReward::HelpReward(const std::shared_ptr<TeamConfigGetter>& configGetter,
                       const IItemsForTeams& itemsForTeams) {
    auto config = configGetter ? configGetter->Get() : nullptr;
    // Recorded separately because an empty item list is ambiguous: it can mean no configuration or
    // a configured reward of 0. A reward of 10 adds one entry of 10 coins.
    hasConfig_ = config != nullptr;
    if (config && config->HelpReward > 0)
        items_.emplace_back(itemsForTeams.CoinsGameItemId(), config->HelpReward);
}

namespace {
// The fallback has the return type of the reader, so both branches agree and the result is a value
// of its own. A null getter and a getter that gives no configuration are treated alike.
template <class F>
auto Read(const std::shared_ptr<TeamConfigGetter>& getter, F read, decltype(read(TeamConfig{})) fallback) {
    auto config = getter ? getter->Get() : nullptr;
    return config ? read(*config) : fallback;
}
} // namespace

std::int32_t TeamEditDetails::MinTeamNameLength() const {
    return Read(
        config_, [](const TeamConfig& c) { return c.MinTeamNameLength; }, 3);
}
std::int32_t TeamEditDetails::CostToCreate() const {
    return Read(
        config_, [](const TeamConfig& c) { return c.CostToCreate; }, 500);
}
// A configured level of 75 gives 74, the same as the fallback, which is already counted from 0. A
// configured 0 would give -1 and is raised to 0.
std::int32_t TeamEditDetails::MinRequiredLevel() const {
    // The configured unlock level is a level number; a required level counts from 0, so a team
    // may ask for no less than the level at which teams open.
    return Read(
        config_, [](const TeamConfig& c) { return std::max(0, c.UnlockedLevel - 1); }, 74);
}
std::int32_t TeamEditDetails::RequiredLevelStepSize() const {
    return Read(
        config_, [](const TeamConfig& c) { return c.RequiredLevelStepSize; }, 50);
}

std::int32_t TeamHelpDetails::CooldownDuration() const {
    return Read(
        config_, [](const TeamConfig& c) { return c.RequestCooldownDuration; }, 0);
}
std::int32_t TeamHelpDetails::RequestLivesCount() const {
    return Read(
        config_, [](const TeamConfig& c) { return c.RequestLivesCount; }, 0);
}
bool TeamHelpDetails::BoostersRequestsEnabled() const {
    return Read(
        config_, [](const TeamConfig& c) { return c.EnableBoostersHelpRequests; }, false);
}
// Callers cannot tell an absent configuration from one without tiers: both give an empty list.
std::vector<BoosterRequestTier> TeamHelpDetails::BoosterTiers() const {
    return Read(
        config_,
        [](const TeamConfig& c) { return c.BoosterTiers.value_or(std::vector<BoosterRequestTier>()); },
        std::vector<BoosterRequestTier>());
}
std::vector<GameItems::GameItemAmount> TeamHelpDetails::HelpBoosters() const {
    return Read(
        config_,
        [](const TeamConfig& c) {
            // The booster package may itself be absent from a present configuration, so it needs
            // its own test before it is read.
            return c.HelpBoosters ? c.HelpBoosters->GetGameItemsPackage().Items
                                  : std::vector<GameItems::GameItemAmount>();
        },
        std::vector<GameItems::GameItemAmount>());
}

bool TeamCacheDetails::UseUserSettingsForCache() const {
    return Read(
        config_, [](const TeamConfig& c) { return c.UseUserSettingsForCache; }, false);
}

TeamDetails::TeamDetails(Configuration::IConfigurationGetterFactory& configGetterFactory,
                         const IItemsForTeams& itemsForTeams)
    : TeamDetails(configGetterFactory.GetConfiguration<::TeamConfig>(), itemsForTeams) {}

// Each part receives the getter and not a configuration, so building this before the configuration
// is there is allowed.
TeamDetails::TeamDetails(std::shared_ptr<TeamConfigGetter> config, const IItemsForTeams& itemsForTeams)
    : edit_(std::make_shared<TeamEditDetails>(config)),
      help_(std::make_shared<TeamHelpDetails>(config, itemsForTeams)),
      cache_(std::make_shared<TeamCacheDetails>(config)) {}

// Each call builds a new object, so a caller may adjust its filters without affecting others. The
// level index goes in unchanged, without the step down by one that MinRequiredLevel applies to a
// level number.
std::shared_ptr<SearchFilters> SearchFilters::JoinableBy(std::int32_t playerLevelIndex) {
    auto filters = std::make_shared<SearchFilters>();
    filters->SetFullTeamsFilter(false);
    filters->SetRequiredLevelFilter(playerLevelIndex);
    filters->SetTypeFilter(TeamTypes::OPEN);
    return filters;
}

} // namespace KorvaneModules::Teams
