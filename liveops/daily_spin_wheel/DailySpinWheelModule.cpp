/*
 * Describes the wheel to the game as one constant record with its composer, saved state, baked
 * configuration and side button; its codecs are registered with those of the daily rewards.
 */
#include "liveops/daily_spin_wheel/DailySpinWheelModule.h"

#include "liveops/daily_spin_wheel/DailySpinWheelClientSystem.h"
#include "liveops/daily_spin_wheel/DailySpinWheelRecords.h"

namespace KorvaneModules::FeatureModules {

namespace {
std::vector<Korvane::SettingsProvider> SettingsProviders() {
    // The same key stands in the state's SettingsProviderName, so the two have to change together.
    return {
        Korvane::MakeSettingsProvider<Client::DailySpinWheel::DailySpinWheelPersistableState>("dsps", false),
    };
}
} // namespace

const FeatureModule& DailySpinWheelModule() {
    static const FeatureModule module{
        .Folder = "liveops/daily_spin_wheel",
        .Types = {typeid(Client::DailySpinWheel::DailySpinWheelClientSystem)},
        .SettingsProviders = &SettingsProviders,
        .BakedConfigurations = {{"DailySpinWheelConfig", "Client.DailySpinWheel.DailySpinWheelConfig"}},
        .SideButtons = {"DailySpinWheel"},
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
