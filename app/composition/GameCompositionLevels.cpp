// The game's bindings for the level road: the games hub, the level cap, the streak tracking and
// the crash answer.

#include "app/composition/Boot.h"
#include "app/composition/BootMainFlow.h"
#include "app/composition/GameCompositionParts.h"
#include "app/composition/ViewAssetsComposition.h"
#include "core/di/Configuration.h"
#include "devtools/smoke_test_hooks/SmokeTestHooks.h"
#include "game/games_hub/GamesHubBootConfiguration.h"
#include "game/games_hub/SelectedGameDecorators.h"
#include "game/level_cap/LevelCap.h"
#include "game/level_progress/LevelStreakTrackingClient.h"
#include "levels/abstractions/LevelAbstractionsSystem.h"
#include "liveops/level_streak/LevelStreakTracking.h"
#include "services/crash_reporting/CrashReporting.h"

namespace Code::BootStrapping {

using namespace KorvaneModules;

void GameCompositionParts::ConfigureLevelsDI(DI::IDIConfiguration& diConfiguration) {
    GamesHub::GamesHubBootConfiguration::ConfigureDI(diConfiguration);
    // The level cap decorates the real level databases and loop setting for every other consumer.
    diConfiguration.ForAll()
        .WhenInjecting<LevelAbstractions::ILevelDatabaseGetter>()
        .Use<Client::LevelCap::LevelCapSystemComposer>();
    diConfiguration.For<Client::LevelCap::LevelCapSystemComposer>()
        .WhenInjecting<LevelAbstractions::ILevelDatabaseGetter>()
        .Use<LevelAbstractions::LevelAbstractionsSystem>();
    diConfiguration.ForAll()
        .WhenInjecting<GamesHub::IEocLoopConfiguration>()
        .Use<Client::LevelCap::LevelCapSystemComposer>();
    diConfiguration.For<Client::LevelCap::LevelCapSystemComposer>()
        .WhenInjecting<GamesHub::IEocLoopConfiguration>()
        .Use<GamesHub::Decorators::SelectedGameEocLoopSystemComposer>();
    // The streak tracking reads the level number from the game's level info.
    diConfiguration.For<LevelStreakTracking::LevelStreakTrackingSystemComposer>()
        .WhenInjecting<LevelStreakTracking::ILevelSessionDataForLevelStreakTracking>()
        .Use<Client::LevelProgress::LevelStreakTrackingClientSystemComposer>();
    // The streak tracking asks whether the last run crashed. Without a boot (tests composing the
    // game alone) the previous run counts as clean; the boot binds its own reporter's answer.
    diConfiguration.ForAll().WhenInjecting<KorvaneModules::CrashRecovery::ICrashService>().UseObject(
        std::static_pointer_cast<KorvaneModules::CrashRecovery::ICrashService>(
            std::make_shared<Code::CrashRecovery::CrashRecoveryEmbraceCrashService>(nullptr)));
    // Analytics asks the crash reporter the same; without a boot there is none.
    diConfiguration.ForAll().WhenInjecting<KorvaneModules::CrashReporting::ICrashReporter>().UseObject(
        ReflectionUtilities::ObjectRef());
}

} // namespace Code::BootStrapping
