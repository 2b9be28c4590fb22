/*
 * Keeps the player's counters in a user settings record and saves after each change. Every access
 * goes through Stats(), which asks the settings for the record again instead of caching it. The
 * composer creates the model first, because the install time helper and the level streak observer
 * both write through it.
 */
#include "social/user_stats/UserStatsModel.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "platform/engine/core/Debug.h"
#include "services/analytics/InstallTime.h"

namespace Client::UserStats {

namespace {

// Returns void so that the setters can log and leave in one return statement.
void LogUnknownStat(UserStat stat) {
    Engine::Debug::LogError("User stat could not be set for " + UserStatMap::Name(stat));
}

} // namespace

UserStatsModel::UserStatsModel(
    std::shared_ptr<Korvane::IUserSettingsGetter<UserStatsPersistableState>> settingsGetter,
    std::shared_ptr<Korvane::IUserSettings> userSettings, std::shared_ptr<const System::IClock> clock)
    : settingsGetter_(std::move(settingsGetter)), userSettings_(std::move(userSettings)),
      clock_(std::move(clock)) {
    ConvertLegacyKeys();
    // Stamped on every start, also without a change. A copy from another device merges by this
    // stamp, so a start here can make this older copy win over newer stats of another device.
    Save();
}

void UserStatsModel::ConvertLegacyKeys() {
    UserStatsDictionary& stats = Stats();
    for (const UserStatMap::Entry& entry : UserStatMap::Entries()) {
        auto legacy = stats.find(UserStatMap::LegacyKey(entry.Stat));
        if (legacy != stats.end()) stats.insert_or_assign(entry.Key, legacy->second);
    }
}

// Hands out a reference into the settings record itself, so a write through it changes what Save()
// later stores.
UserStatsDictionary& UserStatsModel::Stats() {
    auto state = settingsGetter_->Get();
    // Without a record callers still get a usable table, emptied on each call: reads find nothing
    // and earlier writes are dropped.
    if (!state) return empty_ = {};
    // The table is optional in the record and may be absent, so it is created before being
    // dereferenced.
    if (!state->UserStats) state->UserStats.emplace();
    return *state->UserStats;
}

const UserStatsDictionary& UserStatsModel::UserStats() {
    return Stats();
}

void UserStatsModel::Save() {
    if (auto state = settingsGetter_->Get()) {
        // The stamp goes in before the save so that it is stored with the data. It counts whole
        // seconds, so two saves within one second carry the same stamp.
        const System::DateTime now = clock_ ? clock_->UtcNow() : System::DateTime::UtcNow();
        state->Timestamp = now.ToUnixTimeSeconds();
    }
    userSettings_->SaveLocalSettings();
}

// An unknown stat is logged and leaves both the table and the stamp untouched.
void UserStatsModel::SetStat(UserStat stat, std::int64_t value) {
    auto key = UserStatMap::GetKey(stat);
    if (!key) return LogUnknownStat(stat);
    Stats().insert_or_assign(*key, value);
    Save();
}

// With 5 stored, adding 3 gives 8 and adding -2 gives 3; with nothing stored, adding 3 stores 3.
void UserStatsModel::AddToStat(UserStat stat, std::int64_t value) {
    auto key = UserStatMap::GetKey(stat);
    if (!key) return LogUnknownStat(stat);
    UserStatsDictionary& stats = Stats();
    auto found = stats.find(*key);
    if (found == stats.end()) {
        stats.insert_or_assign(*key, value);
    } else {
        // Wraps like the 64-bit counter it is, instead of overflowing.
        found->second = static_cast<std::int64_t>(static_cast<std::uint64_t>(found->second) +
                                                  static_cast<std::uint64_t>(value));
    }
    Save();
}

// Reading doesn't save or move the stamp. A result of 0 may mean a stored 0, a missing entry or an
// unknown stat.
std::int64_t UserStatsModel::GetStat(UserStat stat) {
    auto key = UserStatMap::GetKey(stat);
    if (!key) {
        LogUnknownStat(stat);
        return 0;
    }
    const UserStatsDictionary& stats = Stats();
    auto found = stats.find(*key);
    return found == stats.end() ? 0 : found->second;
}

UserStatsHelper::UserStatsHelper(std::shared_ptr<IUserStatsModel> userStatsModel,
                                 std::shared_ptr<KorvaneModules::Analytics::IInstallTime> installTime) {
    // All the work happens in the constructor and neither pointer is kept. If one is null, the
    // stored value stays as it was.
    if (userStatsModel && installTime)
        userStatsModel->SetStat(UserStat::InstallDateInSeconds, installTime->GetSecondsSinceFirstInstall());
}

void LevelStreakTrackingUserStatsSetter::HandleFinalResult(
    const KorvaneModules::LevelStreakTracking::LevelStreakTrackingState& state) {
    // The state carries running totals, so they are set, not added; handling the same result twice
    // leaves the same numbers. Each of the five calls saves separately.
    userStatsModel_->SetStat(UserStat::WinStreakCurrent, state.CurrentWinStreak);
    userStatsModel_->SetStat(UserStat::WinStreakTopLength, state.LongestWinStreak);
    userStatsModel_->SetStat(UserStat::WinsFirstTry, state.TotalFirstAttemptWins);
    userStatsModel_->SetStat(UserStat::FirstAttemptStreakCurrent, state.CurrentFirstAttemptStreak);
    userStatsModel_->SetStat(UserStat::FirstAttemptStreakTopLength, state.LongestFirstAttemptStreak);
}

UserStatsSystemComposer::UserStatsSystemComposer(
    std::shared_ptr<Korvane::IUserSettingsGetterFactory> userSettingsGetterFactory,
    std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<KorvaneModules::Analytics::IInstallTime> installTime,
    std::shared_ptr<KorvaneModules::LevelStreakTracking::ILevelStreakTrackingFinalResultObserverRegisterer>
        registerer) {
    // No clock is passed, so the model stamps with the system's UTC time.
    userStatsModel = std::make_shared<UserStatsModel>(
        userSettingsGetterFactory->GetUserSettings<UserStatsPersistableState>(), std::move(userSettings));
    helper_ = std::make_shared<UserStatsHelper>(userStatsModel, std::move(installTime));
    // Without a registerer the streak counters are just not updated. No field here keeps the
    // observer, so it lives only as long as the registerer holds it.
    if (registerer)
        registerer->Register(std::make_shared<LevelStreakTrackingUserStatsSetter>(userStatsModel));
}

void RegisterUserStatsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using namespace KorvaneModules;
    auto game = registry.Assembly(ReflectionUtilities::GameAssemblySimpleName);
    game.Interface<IUserStatsModel>("Client.UserStats.IUserStatsModel");
    // The four parameter names line up by position with the four constructor types, so change both
    // lists together.
    game.Class<UserStatsSystemComposer>("Client.UserStats.UserStatsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<Korvane::IUserSettingsGetterFactory>,
                     std::shared_ptr<Korvane::IUserSettings>, std::shared_ptr<Analytics::IInstallTime>,
                     std::shared_ptr<LevelStreakTracking::ILevelStreakTrackingFinalResultObserverRegisterer>>(
            {.Parameters = {"userSettingsGetterFactory", "userSettings", "installTime",
                            "levelStreakTrackingFinalResultObserverRegisterer"}})
        .Field("userStatsModel", &UserStatsSystemComposer::userStatsModel);
}

} // namespace Client::UserStats
