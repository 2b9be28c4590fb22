#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/json/Value.h"
#include "platform/system/OrderedMap.h"
#include "services/profile/PublicDataProvider.h"
#include "social/user_stats/UserStat.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}
namespace KorvaneModules::ProfileSynchronization {
struct ProfileData;
}
namespace Client::UserStats {
class IUserStatsModel;
}

namespace Client::Profiles {

using StatsTable = System::OrderedMap<std::string, std::int64_t>;

// What the game publishes of the local player: the level to play next and the user stats.
class PublicDataCreator final : public KorvaneModules::ProfileSynchronization::IPublicDataCreator {
public:
    PublicDataCreator(
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
        std::shared_ptr<UserStats::IUserStatsModel> userStatsModel)
        : mainLevelsProgression_(std::move(mainLevelsProgression)),
          userStatsModel_(std::move(userStatsModel)) {}
    KorvaneModules::JSON::Hashtable Create() override;

private:
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression_;
    std::shared_ptr<UserStats::IUserStatsModel> userStatsModel_;
};

class ProfileClientSystemComposer : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    ProfileClientSystemComposer(
        std::shared_ptr<KorvaneModules::ProfileSynchronization::IPublicDataProvider> publicDataProvider,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
        std::shared_ptr<UserStats::IUserStatsModel> userStatsModel);
};

// Reads stats out of any profile's public data. The data comes from other players' clients, so
// numbers are range checked: NaN, the infinities and values beyond a 64-bit integer count as
// missing.
class PublicDataStatsHelper {
public:
    // The "userStats" table, none when missing or of another kind. Throws an argument-null error
    // for a missing public-data table.
    static const KorvaneModules::JSON::Hashtable*
    ExtractUserStats(const KorvaneModules::JSON::Hashtable* publicData);
    // With the legacy key (the stat's value in decimal) when the short key is absent.
    static std::int64_t GetStat(const KorvaneModules::JSON::Hashtable* publicData,
                                const std::string& statKey);
    // Only a stored 64-bit integer counts; no legacy fallback.
    static std::optional<std::int64_t> TryGetStat(const KorvaneModules::JSON::Hashtable* publicData,
                                                  const std::string& statKey);
    static bool HasStat(const KorvaneModules::JSON::Hashtable* publicData, const std::string& statKey);
    static StatsTable GetAllStats(const KorvaneModules::JSON::Hashtable* publicData);
};

namespace ProfileDataExtensions {
using KorvaneModules::ProfileSynchronization::ProfileData;
std::int32_t GetProgress(const ProfileData& profile);
std::int64_t GetStatOrDefault(const ProfileData& profile, UserStats::UserStat stat);
std::optional<std::int64_t> TryGetStat(const ProfileData& profile, UserStats::UserStat stat);
bool HasStat(const ProfileData& profile, UserStats::UserStat stat);
StatsTable GetAllStats(const ProfileData& profile);
} // namespace ProfileDataExtensions

// Outside numbers as integers, none for what does not fit (NaN, infinities, out of range, other
// kinds); a double rounds half to even as the back end's readers do.
std::optional<std::int64_t> ToInt64(const KorvaneModules::JSON::Value& value);
std::optional<std::int32_t> ToInt32(const KorvaneModules::JSON::Value& value);

void RegisterProfileClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::Profiles
