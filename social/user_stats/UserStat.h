#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Client::UserStats {

// The player's statistics; the values are stored (as their decimal text) by older save data.
enum class UserStat : std::int32_t {
    Wins = 10,
    WinsFirstTry = 11,
    WinsNormal = 12,
    WinsBoss = 13,
    WinsAttack = 14,
    WinsPve = 15,
    Losses = 16,
    WinStreakLength = 17,
    WinStreakTopLength = 18,
    WinStreakCurrent = 19,
    FirstAttemptStreakCurrent = 20,
    FirstAttemptStreakTopLength = 21,
    AreasCompleted = 50,
    TasksCompleted = 51,
    StoryCurrencyUsed = 100,
    InGameCurrencyUsed = 101,
    LifeUsed = 102,
    LifeUnlimitedUsed = 103,
    BoostersPreGameUsed = 104,
    BoostersInGameUsed = 105,
    BoosterBombUsed = 106,
    BoosterBombUnlimitedUsed = 107,
    BoosterRocketUsed = 108,
    BoosterRocketUnlimitedUsed = 109,
    BoosterMagicUsed = 110,
    BoosterMagicUnlimitedUsed = 111,
    BoosterShuffleUsed = 112,
    BoosterClearSingleUsed = 113,
    BoosterClearHorizontalUsed = 114,
    BoosterClearVerticalUsed = 115,
    EocWins = 200,
    EocTotalScore = 201,
    EocTopScore = 202,
    EocCurrentScore = 203,
    TeamsLivesReceived = 251,
    TeamsLivesSent = 252,
    InstallDateInSeconds = 300,
};

// The fixed table from each statistic to its short key.
class UserStatMap {
public:
    struct Entry {
        UserStat Stat;
        const char* Name;
        const char* Key;
    };

    static const std::vector<Entry>& Entries();
    // None for a value outside the enumeration.
    static std::optional<std::string> GetKey(UserStat stat);
    static bool IsKey(std::string_view key);
    // The stat of a short key, none for other texts.
    static std::optional<UserStat> FromKey(std::string_view key);
    // What older save data stored the stat under: its value in decimal.
    static std::string LegacyKey(UserStat stat);
    // The enumeration name, or the value in decimal when it has none.
    static std::string Name(UserStat stat);
};

} // namespace Client::UserStats
