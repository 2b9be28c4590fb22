#pragma once

#include "core/json/Record.h"
#include "economy/game_items/GameItemsPackage.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::Teams {

// At this many helps from team mates, a booster request earns these minutes of unlimited boosters.
struct BoosterRequestTier {
    std::int32_t Helps = 0;
    std::int32_t UnlimitedDuration = 0;
};

// One booster given on claiming a booster request.
struct HelpBooster {
    // The text form of a game item id.
    std::optional<std::string> Id;
    std::int32_t Amount = 0;
};

struct HelpBoostersPackage {
    std::optional<std::vector<HelpBooster>> Items = std::vector<HelpBooster>();

    // One amount per booster, in list order.
    KorvaneModules::GameItems::GameItemsPackage GetGameItemsPackage() const;
};

// The id of the player's team, kept by the user-settings store.
struct TeamDataPersistableState {
    static constexpr const char* SettingsProviderName = "teamData";

    std::optional<std::string> Id;
    // Whether the id has moved from the device's local storage into this record.
    bool MigratedIdFromLocalStorageToUserSettings = false;

    // The newest copy's id wins; the last copy's fills an empty one; the flag is either's.
    void MergeFromOther(const TeamDataPersistableState* newest, const TeamDataPersistableState* last);
};

// The player's helps, kept among the public settings and published as "teamHelpStats".
struct TeamHelpPersistableState {
    static constexpr const char* SettingsProviderName = "TeamHelpStats";

    std::int32_t HelpsReceived = 0;
    std::int32_t HelpsGiven = 0;

    // One copy's pair whole, never mixed: the last copy's only when it has received more.
    void MergeFromOther(const TeamHelpPersistableState* newest, const TeamHelpPersistableState* last);
};

struct ProgressionModelForTeams {
    // Published in the player's public profile as "userProgression".
    struct PublicData {
        virtual ~PublicData() = default;
        // The player's current main level number.
        std::int32_t Progress = 0;
    };

    struct PersistableState final : PublicData {
        static constexpr const char* SettingsProviderName = "userProgression";

        // Progress only grows: the larger of this record's and the newest copy's.
        void MergeFromOther(const PersistableState* newest, const PersistableState* last);
    };
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<BoosterRequestTier>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<HelpBooster>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<HelpBoostersPackage>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamDataPersistableState>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamHelpPersistableState>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ProgressionModelForTeams::PublicData>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<ProgressionModelForTeams::PersistableState>& r);

} // namespace KorvaneModules::Teams

// The configuration module "Teams". The editing tool's defaults are not the constructor's: every
// number starts at 0 here.
struct TeamConfig {
    bool Enabled = false;
    // The main level at which the teams button shows on the map.
    std::int32_t AvailableLevel = 0;
    // The main level from which the player can take part in a team.
    std::int32_t UnlockedLevel = 0;
    std::int32_t MinTeamNameLength = 0;
    // Coins.
    std::int32_t CostToCreate = 0;
    // The step between the required levels a team's creator can choose.
    std::int32_t RequiredLevelStepSize = 0;
    // Seconds between two requests of one player.
    std::int32_t RequestCooldownDuration = 0;
    std::int32_t RequestLivesCount = 0;
    // Off: only lives can be requested.
    bool EnableBoostersHelpRequests = false;
    // Coins for answering a team mate's request.
    std::int32_t HelpReward = 0;
    std::optional<std::vector<KorvaneModules::Teams::BoosterRequestTier>> BoosterTiers;
    std::shared_ptr<KorvaneModules::Teams::HelpBoostersPackage> HelpBoosters =
        std::make_shared<KorvaneModules::Teams::HelpBoostersPackage>();
    // Team details from the user settings instead of the device's local storage.
    bool UseUserSettingsForCache = false;
    // Minutes after the intro popup closed without joining before it is offered again.
    std::int32_t IntroViewPlacementCooldown = 0;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TeamConfig>& r);
