/*
 * Writes the local player's public data and reads the same layout back out of any profile. Two
 * nested tables carry it: "userProgression" holds the level under "progress", and "userStats" maps
 * stat keys to numbers. The creator fills them and the composer registers that creator with the
 * public data provider. On the way back, the profile helpers turn a stat into its key and pass the
 * profile's table to the stats helper, which converts the numbers through one range-checked
 * template. Readers differ in strictness: some round and fall back to 0, others report a value
 * only if it is a whole number.
 */
#include "social/profiles/ProfilePublicData.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "platform/system/Exceptions.h"
#include "services/profile/ProfileData.h"
#include "social/user_stats/UserStatsModel.h"

#include <cmath>
#include <limits>

namespace Client::Profiles {

namespace {

using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

constexpr const char* UserProgressionKey = "userProgression";
constexpr const char* ProgressKey = "progress";
constexpr const char* UserStatsKey = "userStats";

// Instantiated below for 32-bit and 64-bit signed targets. Integer kinds are widened to 64 bits
// before the comparison, so the check itself can't overflow.
template <class I> std::optional<I> ToInteger(const Value& value) {
    switch (value.GetKind()) {
    case Value::Kind::Int: {
        const std::int64_t v = *value.As<std::int32_t>();
        if (v < std::numeric_limits<I>::min() || v > std::numeric_limits<I>::max()) return std::nullopt;
        return static_cast<I>(v);
    }
    case Value::Kind::UInt: {
        const std::uint64_t v = *value.As<std::uint32_t>();
        // The maximum is cast to unsigned so that both sides compare as unsigned; for a 32-bit
        // target 3000000000 is refused, for a 64-bit one it fits.
        if (v > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return std::nullopt;
        return static_cast<I>(v);
    }
    case Value::Kind::Long: {
        const std::int64_t v = *value.As<std::int64_t>();
        if (v < std::numeric_limits<I>::min() || v > std::numeric_limits<I>::max()) return std::nullopt;
        return static_cast<I>(v);
    }
    case Value::Kind::Float:
    case Value::Kind::Double: {
        auto number = value.AsFiniteNumber();
        if (!number) return std::nullopt;
        // Rounding comes before the range check, because it can push a value over the edge: for a
        // 32-bit target 2147483647.4 becomes 2147483647 and fits, while 2147483647.5 becomes
        // 2147483648 and is refused.
        const double rounded = std::nearbyint(*number);
        // The upper bound of a 64-bit integer is not a double: 2^63 itself is already too big.
        const double upper = std::ldexp(1.0, std::numeric_limits<I>::digits);
        // The lower bound is a power of two, which a double holds exactly, so it is itself allowed
        // while the upper one is not. The check must precede the cast, since casting an
        // out-of-range double to an integer is undefined.
        const double lower = -upper;
        if (!(rounded >= lower && rounded < upper)) return std::nullopt;
        return static_cast<I>(rounded);
    }
    default:
        return std::nullopt;
    }
}

// The JSON text layer reads every number that a double holds exactly as a double, so an integer on
// the wire is any whole number in range.
bool IsInt64Value(const Value& value) {
    const auto kind = value.GetKind();
    if (kind == Value::Kind::Int || kind == Value::Kind::UInt || kind == Value::Kind::Long) return true;
    // Stricter than ToInt64 alone: 3.0 passes, 3.5 fails although ToInt64 would round it to 4, and
    // 1e19 is whole but fails on range.
    auto number = value.AsFiniteNumber();
    return value.IsNumber() && number && std::trunc(*number) == *number && ToInt64(value).has_value();
}

// Never returns null: a profile without public data gets a shared empty table, so the helpers that
// throw on a null table see one with no entries. The pointer is borrowed and mustn't outlive the
// profile's data.
const Hashtable* PublicDataOf(const KorvaneModules::ProfileSynchronization::ProfileData& profile) {
    static const Hashtable empty;
    return profile.PublicData ? &*profile.PublicData : &empty;
}

} // namespace

std::optional<std::int64_t> ToInt64(const Value& value) {
    return ToInteger<std::int64_t>(value);
}
std::optional<std::int32_t> ToInt32(const Value& value) {
    return ToInteger<std::int32_t>(value);
}

// For level 12 the result is {"userProgression": {"progress": 12}, "userStats": {...}}. Both
// tables are written even when there are no stats, and GetProgress and ExtractUserStats look for
// these same keys.
Hashtable PublicDataCreator::Create() {
    Hashtable progression;
    progression.Set(ProgressKey, Value(mainLevelsProgression_->CurrentLevelNumber()));
    Hashtable stats;
    for (const auto& [key, value] : userStatsModel_->UserStats())
        stats.Set(key, Value(value));
    Hashtable data;
    data.Set(UserProgressionKey, Value(std::move(progression)));
    data.Set(UserStatsKey, Value(std::move(stats)));
    return data;
}

ProfileClientSystemComposer::ProfileClientSystemComposer(
    std::shared_ptr<KorvaneModules::ProfileSynchronization::IPublicDataProvider> publicDataProvider,
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
    std::shared_ptr<UserStats::IUserStatsModel> userStatsModel) {
    // The profile system that owns the provider may have failed to build; say so instead of crashing.
    if (!publicDataProvider) throw System::ArgumentNullException("publicDataProvider");
    // The composer stores nothing itself; the creator, with its two models, is handed over to the
    // provider.
    publicDataProvider->RegisterDataCreator(
        std::make_shared<PublicDataCreator>(std::move(mainLevelsProgression), std::move(userStatsModel)));
}

// The result points into publicData and is valid only as long as that table is. Callers must
// handle null, which means there are no stats to read.
const Hashtable* PublicDataStatsHelper::ExtractUserStats(const Hashtable* publicData) {
    if (publicData == nullptr) throw System::ArgumentNullException("publicData");
    const Value* stats = publicData->Find(UserStatsKey);
    return stats ? stats->AsObject() : nullptr;
}

std::int64_t PublicDataStatsHelper::GetStat(const Hashtable* publicData, const std::string& statKey) {
    const Hashtable* stats = ExtractUserStats(publicData);
    if (stats == nullptr) return 0;
    // A short key that is present settles the answer: if its value doesn't convert, the result is
    // 0 and the legacy key isn't tried. Fractions are rounded, so 2.5 reads as 2.
    if (const Value* value = stats->Find(statKey)) return ToInt64(*value).value_or(0);
    auto stat = UserStats::UserStatMap::FromKey(statKey);
    if (!stat) return 0;
    const Value* legacy = stats->Find(UserStats::UserStatMap::LegacyKey(*stat));
    return legacy ? ToInt64(*legacy).value_or(0) : 0;
}

std::optional<std::int64_t> PublicDataStatsHelper::TryGetStat(const Hashtable* publicData,
                                                              const std::string& statKey) {
    const Hashtable* stats = ExtractUserStats(publicData);
    if (stats == nullptr) return std::nullopt;
    const Value* value = stats->Find(statKey);
    // A stored 2.5 gives none here, where GetStat gives 2.
    if (value == nullptr || !IsInt64Value(*value)) return std::nullopt;
    return ToInt64(*value);
}

// Tests for the key alone, so a stat stored as text counts as present although TryGetStat finds no
// number in it.
bool PublicDataStatsHelper::HasStat(const Hashtable* publicData, const std::string& statKey) {
    const Hashtable* stats = ExtractUserStats(publicData);
    return stats != nullptr && stats->ContainsKey(statKey);
}

// Keys are copied as stored, so an entry under a legacy key appears under that key. Entries that
// aren't whole 64-bit numbers are left out, not reported as 0.
StatsTable PublicDataStatsHelper::GetAllStats(const Hashtable* publicData) {
    StatsTable all;
    const Hashtable* stats = ExtractUserStats(publicData);
    if (stats == nullptr) return all;
    for (const auto& [key, value] : *stats) {
        if (!IsInt64Value(value)) continue;
        if (auto number = ToInt64(value)) all.insert_or_assign(key, *number);
    }
    return all;
}

namespace ProfileDataExtensions {

// Any missing step gives 0, as does a value outside 32 bits, so 0 can also mean that the level is
// unknown.
std::int32_t GetProgress(const ProfileData& profile) {
    const Value* progression = PublicDataOf(profile)->Find(UserProgressionKey);
    const Hashtable* table = progression ? progression->AsObject() : nullptr;
    if (table == nullptr) return 0;
    const Value* progress = table->Find(ProgressKey);
    return progress ? ToInt32(*progress).value_or(0) : 0;
}

// A stat without a key reads as 0 here, as none in TryGetStat and as false in HasStat.
std::int64_t GetStatOrDefault(const ProfileData& profile, UserStats::UserStat stat) {
    auto key = UserStats::UserStatMap::GetKey(stat);
    return key ? PublicDataStatsHelper::GetStat(PublicDataOf(profile), *key) : 0;
}

std::optional<std::int64_t> TryGetStat(const ProfileData& profile, UserStats::UserStat stat) {
    auto key = UserStats::UserStatMap::GetKey(stat);
    if (!key) return std::nullopt;
    return PublicDataStatsHelper::TryGetStat(PublicDataOf(profile), *key);
}

bool HasStat(const ProfileData& profile, UserStats::UserStat stat) {
    auto key = UserStats::UserStatMap::GetKey(stat);
    return key && PublicDataStatsHelper::HasStat(PublicDataOf(profile), *key);
}

StatsTable GetAllStats(const ProfileData& profile) {
    return PublicDataStatsHelper::GetAllStats(PublicDataOf(profile));
}

} // namespace ProfileDataExtensions

void RegisterProfileClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using namespace KorvaneModules;
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    // The parameter names follow the order of the constructor's types and must be kept in step
    // with them.
    game.Class<ProfileClientSystemComposer>("Client.Profiles.ProfileClientSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<ProfileSynchronization::IPublicDataProvider>,
                     std::shared_ptr<MainLevelsProgression::IMainLevelsProgression>,
                     std::shared_ptr<UserStats::IUserStatsModel>>(
            {.Parameters = {"publicDataProvider", "mainLevelsProgression", "userStatsModel"}});
}

} // namespace Client::Profiles
