/*
 * Translates between a statistic, its name and its short key by scanning one fixed table from the
 * top. UserStatsModel stores values under the short keys, so changing a key here cuts the stat off
 * from the values already saved.
 */
#include "social/user_stats/UserStat.h"

namespace Client::UserStats {

const std::vector<UserStatMap::Entry>& UserStatMap::Entries() {
    // Built on the first call and shared afterwards. Scans stop at the first match, so stats and
    // keys must both stay unique. A key can't be derived from the name: "eocts" is
    // EocCurrentScore, while EocTopScore is "eoctops". A new enumeration value needs a row here,
    // or the model refuses to store it.
    static const std::vector<Entry> entries = {
        {UserStat::Wins, "Wins", "w"},
        {UserStat::WinsFirstTry, "WinsFirstTry", "wft"},
        {UserStat::WinsNormal, "WinsNormal", "wn"},
        {UserStat::WinsBoss, "WinsBoss", "wb"},
        {UserStat::WinsAttack, "WinsAttack", "wa"},
        {UserStat::WinsPve, "WinsPve", "wp"},
        {UserStat::Losses, "Losses", "l"},
        {UserStat::WinStreakLength, "WinStreakLength", "wsl"},
        {UserStat::WinStreakTopLength, "WinStreakTopLength", "wstl"},
        {UserStat::WinStreakCurrent, "WinStreakCurrent", "wsc"},
        {UserStat::FirstAttemptStreakCurrent, "FirstAttemptStreakCurrent", "fasc"},
        {UserStat::FirstAttemptStreakTopLength, "FirstAttemptStreakTopLength", "fastl"},
        {UserStat::AreasCompleted, "AreasCompleted", "cc"},
        {UserStat::TasksCompleted, "TasksCompleted", "tc"},
        {UserStat::StoryCurrencyUsed, "StoryCurrencyUsed", "scu"},
        {UserStat::InGameCurrencyUsed, "InGameCurrencyUsed", "igcu"},
        {UserStat::LifeUsed, "LifeUsed", "lu"},
        {UserStat::LifeUnlimitedUsed, "LifeUnlimitedUsed", "luu"},
        {UserStat::BoostersPreGameUsed, "BoostersPreGameUsed", "bpgu"},
        {UserStat::BoostersInGameUsed, "BoostersInGameUsed", "bigu"},
        {UserStat::BoosterBombUsed, "BoosterBombUsed", "bbu"},
        {UserStat::BoosterBombUnlimitedUsed, "BoosterBombUnlimitedUsed", "bbuu"},
        {UserStat::BoosterRocketUsed, "BoosterRocketUsed", "bru"},
        {UserStat::BoosterRocketUnlimitedUsed, "BoosterRocketUnlimitedUsed", "bruu"},
        {UserStat::BoosterMagicUsed, "BoosterMagicUsed", "bmu"},
        {UserStat::BoosterMagicUnlimitedUsed, "BoosterMagicUnlimitedUsed", "bmuu"},
        {UserStat::BoosterShuffleUsed, "BoosterShuffleUsed", "bsu"},
        {UserStat::BoosterClearSingleUsed, "BoosterClearSingleUsed", "bclu"},
        {UserStat::BoosterClearHorizontalUsed, "BoosterClearHorizontalUsed", "bchu"},
        {UserStat::BoosterClearVerticalUsed, "BoosterClearVerticalUsed", "bcvu"},
        {UserStat::EocWins, "EocWins", "eocw"},
        {UserStat::EocTotalScore, "EocTotalScore", "eoctotal"},
        {UserStat::EocTopScore, "EocTopScore", "eoctops"},
        {UserStat::EocCurrentScore, "EocCurrentScore", "eocts"},
        {UserStat::TeamsLivesReceived, "TeamsLivesReceived", "tlr"},
        {UserStat::TeamsLivesSent, "TeamsLivesSent", "tls"},
        {UserStat::InstallDateInSeconds, "InstallDateInSeconds", "ids"},
    };
    return entries;
}

std::optional<std::string> UserStatMap::GetKey(UserStat stat) {
    for (const Entry& entry : Entries())
        if (entry.Stat == stat) return std::string(entry.Key);
    return std::nullopt;
}

bool UserStatMap::IsKey(std::string_view key) {
    return FromKey(key).has_value();
}

// Matches the exact text, case included: "w" gives Wins, while "W" and the legacy "10" give none.
std::optional<UserStat> UserStatMap::FromKey(std::string_view key) {
    for (const Entry& entry : Entries())
        if (key == entry.Key) return entry.Stat;
    return std::nullopt;
}

// Needs no table row: Wins has the value 10 and gives "10". Renumbering the enumeration would
// therefore lose older saves. Digits can't clash with the short keys, which are all letters.
std::string UserStatMap::LegacyKey(UserStat stat) {
    return std::to_string(static_cast<std::int32_t>(stat));
}

// Falls back to the number so that a log line can still identify an unknown stat: a value of 99
// gives "99".
std::string UserStatMap::Name(UserStat stat) {
    for (const Entry& entry : Entries())
        if (entry.Stat == stat) return entry.Name;
    return LegacyKey(stat);
}

} // namespace Client::UserStats
