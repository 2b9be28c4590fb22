/*
 * Offers the team rules from a shared config getter as three read-only views, for editing a team,
 * asking for help and caching, and beside them a separate set of optional search filters.
 * TeamDetails hands out the views through their interfaces. Each concrete view holds the getter
 * itself, so it stays usable after the TeamDetails that gave it is gone. The help view also owns
 * the reward for helping, which is filled once, when the view is built.
 */
#pragma once

#include "economy/game_items/GameItemAmount.h"
#include "social/teams/TeamModel.h"
#include "social/teams/TeamRecords.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::Configuration {
// Forward declarations are enough here because the getter and its factory appear only behind
// shared pointers and references; code that calls them needs the full definitions.
class IConfigurationGetterFactory;
template <class T> class IConfigGetter;
} // namespace KorvaneModules::Configuration

namespace KorvaneModules::Teams {

using TeamConfigGetter = Configuration::IConfigGetter<::TeamConfig>;

// The coins a member earns for answering a team mate's request.
class HelpReward {
public:
    // The flag and the items are filled here and have no setter, so a later config change does not
    // reach an existing reward. No field keeps either argument, so both are needed only during the
    // call.
    HelpReward(const std::shared_ptr<TeamConfigGetter>& configGetter, const IItemsForTeams& itemsForTeams);
    // The reference points into this object and must not outlive it; copy the list to keep it
    // longer.
    const std::vector<GameItems::GameItemAmount>& GetItems() const { return items_; }
    // Needs both a config and at least one item: a config that yields no items is as invalid as no
    // config.
    bool IsValid() const { return hasConfig_ && !items_.empty(); }

private:
    bool hasConfig_ = false;
    std::vector<GameItems::GameItemAmount> items_;
};

class ITeamEditDetails {
public:
    virtual ~ITeamEditDetails() = default;
    virtual std::int32_t MinTeamNameLength() const = 0;
    virtual std::int32_t CostToCreate() const = 0;
    virtual std::int32_t MinRequiredLevel() const = 0;
    virtual std::int32_t RequiredLevelStepSize() const = 0;
    virtual std::int32_t RequiredLevelIncrementsOffset() const = 0;
};

class ITeamHelpDetails {
public:
    virtual ~ITeamHelpDetails() = default;
    virtual std::int32_t CooldownDuration() const = 0;
    virtual std::int32_t RequestLivesCount() const = 0;
    virtual bool BoostersRequestsEnabled() const = 0;
    // Returned by value, so a caller may change or keep the list without touching the view.
    virtual std::vector<BoosterRequestTier> BoosterTiers() const = 0;
    virtual std::vector<GameItems::GameItemAmount> HelpBoosters() const = 0;
    // A reference into the view: hold the view's shared pointer for as long as the reward is in
    // use.
    virtual const HelpReward& GetHelpReward() const = 0;
};

class ITeamCacheDetails {
public:
    virtual ~ITeamCacheDetails() = default;
    virtual bool UseUserSettingsForCache() const = 0;
};

// The edit view falls back to the schema's defaults without a record.
class TeamEditDetails final : public ITeamEditDetails {
public:
    explicit TeamEditDetails(std::shared_ptr<TeamConfigGetter> config) : config_(std::move(config)) {}
    std::int32_t MinTeamNameLength() const override;
    std::int32_t CostToCreate() const override;
    std::int32_t MinRequiredLevel() const override;
    std::int32_t RequiredLevelStepSize() const override;
    // Fixed at -1 without reading config_.
    std::int32_t RequiredLevelIncrementsOffset() const override { return -1; }

private:
    std::shared_ptr<TeamConfigGetter> config_;
};

// Without a record the help view answers no help: zeros, no tiers and no boosters.
class TeamHelpDetails final : public ITeamHelpDetails {
public:
    // The parameter is moved into config_ first and is empty afterwards, but the name config_ in
    // the second initializer is the field, so the reward still gets the getter.
    TeamHelpDetails(std::shared_ptr<TeamConfigGetter> config, const IItemsForTeams& itemsForTeams)
        : config_(std::move(config)), helpReward_(config_, itemsForTeams) {}
    std::int32_t CooldownDuration() const override;
    std::int32_t RequestLivesCount() const override;
    bool BoostersRequestsEnabled() const override;
    std::vector<BoosterRequestTier> BoosterTiers() const override;
    std::vector<GameItems::GameItemAmount> HelpBoosters() const override;
    const HelpReward& GetHelpReward() const override { return helpReward_; }

private:
    // Must stay declared above helpReward_: fields are initialized in declaration order, and the
    // other way round the reward would be built from a config_ that does not exist yet.
    std::shared_ptr<TeamConfigGetter> config_;
    HelpReward helpReward_;
};

// Without a record the cache starts from the device copy.
class TeamCacheDetails final : public ITeamCacheDetails {
public:
    explicit TeamCacheDetails(std::shared_ptr<TeamConfigGetter> config) : config_(std::move(config)) {}
    bool UseUserSettingsForCache() const override;

private:
    std::shared_ptr<TeamConfigGetter> config_;
};

class ITeamDetails {
public:
    virtual ~ITeamDetails() = default;
    virtual std::shared_ptr<ITeamEditDetails> GetTeamEditDetails() const = 0;
    virtual std::shared_ptr<ITeamHelpDetails> GetHelpDetails() const = 0;
    virtual std::shared_ptr<ITeamCacheDetails> GetCacheDetails() const = 0;
};

// Holds one view of each kind and gives the same object on every call, so callers share the views
// instead of getting copies.
class TeamDetails final : public ITeamDetails {
public:
    // No field keeps either reference, so the factory and the items need not be stored by the
    // caller for this object's sake.
    TeamDetails(Configuration::IConfigurationGetterFactory& configGetterFactory,
                const IItemsForTeams& itemsForTeams);
    explicit TeamDetails(std::shared_ptr<TeamConfigGetter> config, const IItemsForTeams& itemsForTeams);
    std::shared_ptr<ITeamEditDetails> GetTeamEditDetails() const override { return edit_; }
    std::shared_ptr<ITeamHelpDetails> GetHelpDetails() const override { return help_; }
    std::shared_ptr<ITeamCacheDetails> GetCacheDetails() const override { return cache_; }

private:
    std::shared_ptr<ITeamEditDetails> edit_;
    std::shared_ptr<ITeamHelpDetails> help_;
    std::shared_ptr<ITeamCacheDetails> cache_;
};

// A getter answers nullopt until its setter has run, which lets a search tell "no filter" from a
// filter with a value.
class ISearchFilters {
public:
    virtual ~ISearchFilters() = default;
    virtual void SetNameFilter(std::string name) = 0;
    virtual void SetCountryFilter(std::string country) = 0;
    virtual void SetRequiredLevelFilter(std::int32_t level) = 0;
    // False is a filter too, and differs from never calling this.
    virtual void SetFullTeamsFilter(bool full) = 0;
    virtual void SetTypeFilter(std::string type) = 0;
    virtual std::optional<std::string> GetNameFilter() const = 0;
    virtual std::optional<std::string> GetCountryFilter() const = 0;
    virtual std::optional<std::int32_t> GetRequiredLevelFilter() const = 0;
    virtual std::optional<bool> GetFullTeamsFilter() const = 0;
    virtual std::optional<std::string> GetTypeFilter() const = 0;
};

// A setter replaces the earlier value and none of them clears one, so dropping a filter means
// starting from a new object.
class SearchFilters final : public ISearchFilters {
public:
    // An empty name still counts as set: GetNameFilter then gives an empty string, not nullopt.
    void SetNameFilter(std::string name) override { name_ = std::move(name); }
    void SetCountryFilter(std::string country) override { country_ = std::move(country); }
    void SetRequiredLevelFilter(std::int32_t level) override { requiredLevel_ = level; }
    void SetFullTeamsFilter(bool full) override { full_ = full; }
    void SetTypeFilter(std::string type) override { type_ = std::move(type); }
    std::optional<std::string> GetNameFilter() const override { return name_; }
    std::optional<std::string> GetCountryFilter() const override { return country_; }
    std::optional<std::int32_t> GetRequiredLevelFilter() const override { return requiredLevel_; }
    std::optional<bool> GetFullTeamsFilter() const override { return full_; }
    std::optional<std::string> GetTypeFilter() const override { return type_; }

    // The teams a player of this level index can join: open, with room, low enough.
    static std::shared_ptr<SearchFilters> JoinableBy(std::int32_t playerLevelIndex);

private:
    // All of these are empty in a new object, so it carries no filter at all.
    std::optional<std::string> name_, country_, type_;
    std::optional<std::int32_t> requiredLevel_;
    std::optional<bool> full_;
};

} // namespace KorvaneModules::Teams
