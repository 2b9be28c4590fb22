/*
 * Describes the daily spin wheel as one static module record that ties its DI registration, client
 * system type, saved state provider, baked configuration and side button together.
 */
#include "liveops/daily_spin_wheel/module/DailySpinWheelModule.h"

#include "liveops/daily_spin_wheel/DailySpinWheelClientSystem.h"
#include "liveops/daily_spin_wheel/DailySpinWheelRecords.h"

namespace KorvaneModules::FeatureModules {

namespace {
// Passed on as a function pointer below, so the provider list is built when it is called, not
// together with the record.
std::vector<Korvane::SettingsProvider> DailySpinWheelSettingsProviders() {
    return {
        Korvane::MakeSettingsProvider<Client::DailySpinWheel::DailySpinWheelPersistableState>("dsps", false),
    };
}
} // namespace

const FeatureModule& DailySpinWheelModule() {
    // Built on the first call and then shared, so the returned reference stays valid for later
    // callers.
    static const FeatureModule module{
        .Folder = "liveops/daily_spin_wheel",
        .DIGroups =
            {
                {"DailySpinWheel",
                 &Client::DailySpinWheel::RegisterDailySpinWheelTypes,
                 {typeid(Client::DailySpinWheel::DailySpinWheelClientSystem)}},
            },
        .Types = {{.Phase = "DailySpinWheel"}},
        .SettingsProviders = &DailySpinWheelSettingsProviders,
        .BakedConfigurations = {{"DailySpinWheelConfig", "Client.DailySpinWheel.DailySpinWheelConfig"}},
        .SideButtons = {"DailySpinWheel"},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
