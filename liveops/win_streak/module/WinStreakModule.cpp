/*
 * Describes the win streak feature to the module system as one constant FeatureModule: its folder,
 * its DI group, its phases, its settings providers and its baked configuration. Nothing runs here
 * beyond building that description; the type registration and the settings function are handed
 * over as pointers for the receiver to call. The group lists eight composer types and the phases
 * place seven of them, PendingWinStreakBoosterRequestsSystemComposer being in the group alone.
 */
#include "liveops/win_streak/module/WinStreakModule.h"

#include "liveops/win_streak/WinStreak.h"
#include "liveops/win_streak/WinStreakRecords.h"
#include "liveops/win_streak/WinStreakViews.h"

namespace KorvaneModules::FeatureModules {

namespace {
// The module holds this function's address, so the providers are made when it is called and not
// when the module is built; each call returns a fresh vector.
std::vector<Korvane::SettingsProvider> WinStreakSettingsProviders() {
    return {
        Korvane::MakeSettingsProvider<Client::WinStreak::WinStreakPersistableState>("levelWinStreak", false),
        Korvane::MakeSettingsProvider<Client::WinStreak::WinStreakAttemptState>("levelWinStreakAttempt",
                                                                                false),
    };
}
} // namespace

// Built on the first call and kept until the program ends: each call returns a reference to the
// same object, and the language lets just one thread build it.
const FeatureModule& WinStreakModule() {
    // Designated initialisers must keep the order in which FeatureModule declares its members. A
    // composer that runs in a phase is written twice, in DIGroups and in Types, and typeid needs
    // its full definition from the included headers.
    static const FeatureModule module{
        .Folder = "liveops/win_streak",
        .DIGroups =
            {
                {"com.zarozudidado.winstreak",
                 &Client::WinStreak::RegisterWinStreakTypes,
                 {typeid(Client::WinStreak::PendingWinStreakBoosterRequestsSystemComposer),
                  typeid(Client::WinStreak::ClientLevelWinStreakBoosterSystemComposer),
                  typeid(Client::WinStreak::ClientLevelWinStreakInfoSystemComposer),
                  typeid(Client::WinStreak::ClientLevelWinStreakSystemComposer),
                  typeid(Client::WinStreak::ClientLevelWinStreakWidgetSystemComposer),
                  typeid(Client::WinStreak::ClientLevelWinStreakRefillSystemComposer),
                  typeid(Client::WinStreak::WinStreakConsequenceSystemComposer),
                  typeid(Client::WinStreak::WinStreakUnfinishedLevelSystemComposer)}},
            },
        // The client right after the streak core, its boosters after the board's pending requests,
        // the rest after the streak engine, and its consequence after the consequences.
        .Types = {{.Phase = "WinStreak",
                   .Types = {typeid(Client::WinStreak::ClientLevelWinStreakSystemComposer)}},
                  {.Phase = "WinStreakBoosters",
                   .Types = {typeid(Client::WinStreak::ClientLevelWinStreakBoosterSystemComposer)}},
                  {.Phase = "WinStreakClient",
                   .Types = {typeid(Client::WinStreak::WinStreakUnfinishedLevelSystemComposer),
                             typeid(Client::WinStreak::ClientLevelWinStreakInfoSystemComposer),
                             typeid(Client::WinStreak::ClientLevelWinStreakWidgetSystemComposer),
                             typeid(Client::WinStreak::ClientLevelWinStreakRefillSystemComposer)}},
                  {.Phase = "WinStreakConsequence",
                   .Types = {typeid(Client::WinStreak::WinStreakConsequenceSystemComposer)}}},
        .SettingsProviders = &WinStreakSettingsProviders,
        .BakedConfigurations = {{"WinStreak", "Client.WinStreak.WinStreakConfig"}},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
