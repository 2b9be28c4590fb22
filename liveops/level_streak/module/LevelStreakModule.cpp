/*
 * Describes the level streak feature as one shared record: its type registration, its saved
 * counters and its dependency binding. The functions are stored as pointers and run only when a
 * reader of the record calls them.
 */
#include "liveops/level_streak/module/LevelStreakModule.h"

#include "core/di/Configuration.h"
#include "liveops/level_streak/LevelStreakTracking.h"
#include "liveops/level_streak/LevelStreakTrackingState.h"

namespace KorvaneModules::FeatureModules {

namespace {
// The name must equal LevelStreakTrackingState::SettingsProviderName, which is also "lats".
std::vector<Korvane::SettingsProvider> LevelStreakSettingsProviders() {
    return {
        Korvane::MakeSettingsProvider<LevelStreakTracking::LevelStreakTrackingState>("lats", false),
    };
}

// The streak tracking hears attempt starts from the level session itself, not from an invoker.
void BindLevelStreak(DI::IDIConfiguration& configuration) {
    // The empty reference reaches the composer as a null invoker, and its constructor then builds
    // the default one on the session events.
    configuration.For<LevelStreakTracking::LevelStreakTrackingSystemComposer>()
        .WhenInjecting<LevelStreakTracking::ILevelAttemptStartedEventInvoker>()
        .UseObject(ReflectionUtilities::ObjectRef());
}
} // namespace

// Built on the first call and shared by later ones, so the returned reference stays valid.
const FeatureModule& LevelStreakModule() {
    static const FeatureModule module{
        .Folder = "liveops/level_streak",
        .DIPackages =
            {
                {"com.zarozudidado.levelstreak",
                 &LevelStreakTracking::RegisterLevelStreakTrackingTypes,
                 {typeid(LevelStreakTracking::LevelStreakTrackingSystemComposer)}},
            },
        .Types = {{.Phase = "LevelStreakTracking"}},
        .SettingsProviders = &LevelStreakSettingsProviders,
        .ConfigureDI = &BindLevelStreak,
    };
    return module;
}

} // namespace KorvaneModules::FeatureModules
