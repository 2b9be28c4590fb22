// The game's shell: its adapters, the main flow and home screen, the settings and the version gate
// (the feature lists' synchronization, which stands here, is in the feature manager's module).

#include "app/composition/BootMainFlow.h"
#include "app/composition/ContainerTypeListParts.h"
#include "app/composition/CrashServiceSystem.h"
#include "app/composition/GameAdapters.h"
#include "app/composition/SettingsComposition.h"
#include "app/composition/UserSettingsComposition.h"
#include "game/command_flows/CommandFlows.h"
#include "game/home_screen/HomeButtons.h"
#include "game/home_screen/HomeScreenActionImplementations.h"
#include "game/home_screen/HomeScreenTypes.h"
#include "game/home_screen/MainFlow.h"
#include "game/home_screen/MainView.h"
#include "game/home_screen/MemoriesTab.h"
#include "game/level_session/LevelSessionClientComposition.h"
#include "game/login_actions/LoginActions.h"
#include "game/new_app_version/NewAppVersion.h"
#include "game/prerequisite_resolution/PrerequisiteResolvement.h"
#include "game/settings/SettingsToggles.h"
#include "game/settings/SettingsTypes.h"
#include "game/settings/SettingsView.h"
#include "services/platform/store_launcher/StoreLauncher.h"

using namespace KorvaneModules;

namespace ContainerTypeListParts {

// Describes the game's shell to the container: the main flow, home screen, settings, version gate,
// login actions, command flows and the adapters that join them to the other features. Every
// package becomes one record at the end of the caller's list, and the single phase among them
// keeps a place for the feature lists' synchronization. A type's presence in a record makes it
// known and does not mean that it gets built; the notes inside the lists tell which types stay
// unbuilt or wait for a switch. Those conditions are not tested here, so the records are the same
// whatever the configuration.
void AddMainFlow(Packages& packages) {
    // Thirteen entries, twelve full and one phase. Mind the names: the "MainFlow" package holds
    // the boot adapters and the crash service from Code::BootStrapping, while the composers in
    // Client::MainFlow, MainFlowSystemComposer among them, belong to "HomeScreen". Settings are
    // divided in the same way, with the screen's composers under "Settings", their adapters under
    // "SettingsComposition" and the stored values' types under "UserSettingsComposition". The
    // phase is the seventh entry, after LoginActions and before CommandFlows, so in a list that
    // held 40 entries it takes index 46. A package inserted above it pushes that group back by
    // one.
    packages.insert(
        packages.end(),
        {
            // The main flow and home screen, the level-session client and the least surfaces they read.
            {"MainFlow",
             &Code::BootStrapping::RegisterBootMainFlowTypes,
             {typeid(Code::BootStrapping::CrashServiceSystem),
              typeid(Code::BootStrapping::MainFlowAdaptersComposer)}},
            // The baked settings provider list and the store's typed getters.
            {"UserSettingsComposition",
             &Code::BootStrapping::RegisterUserSettingsCompositionTypes,
             {typeid(Code::BootStrapping::UserSettingsInitializationSystemComposer),
              // Left unbuilt with the main levels' own progression and the dynamic hints' composer,
              // whose stores they are.
              typeid(Code::BootStrapping::MainLevelsProgressionUserSettings),
              typeid(Code::BootStrapping::DynamicTutorialUserSettings)}},
            {"PrerequisiteResolution",
             &Client::PrerequisiteResolution::RegisterPrerequisiteResolutionTypes,
             {typeid(Client::PrerequisiteResolution::PrerequisiteClientSystemComposer)}},
            {"NewAppVersion",
             &Client::NewAppVersion::RegisterNewAppVersionTypes,
             {typeid(Client::NewAppVersion::NewAppVersionAvailableSystemComposer),
              typeid(Client::NewAppVersion::LiveVersionGateClientSystemComposer)}},
            {"HomeScreen",
             &Client::MainFlow::RegisterHomeScreenTypes,
             {typeid(Client::MainFlow::MemoriesMainFlowTabSystemComposer),
              typeid(Client::MainFlow::MainUISystemComposer),
              typeid(Client::MainFlow::HomeScreenFeatureSideButtonAnimationsSystemComposer),
              typeid(Client::MainFlow::HomeScreenActionsImplementationsSystemComposer),
              typeid(Client::MainFlow::FeatureSideButtonsClientSystemComposer),
              typeid(Client::MainFlow::SideButtonAnimationSystemComposer),
              // Composed after the level cap only with the games hub switched on.
              typeid(Client::MainFlow::GamesHubHomeTabBridgeSystemComposer),
              typeid(Client::MainFlow::HomeTabSystemComposer),
              typeid(Client::MainFlow::MainFlowSystemComposer)}},
            {"LoginActions",
             &Client::LoginActions::RegisterLoginActionsTypes,
             {typeid(Client::LoginActions::LoginListenerSystem)}},
            Phase("FeatureListSynchronization"),
            {"CommandFlows",
             &Client::CommandFlows::RegisterCommandFlowsTypes,
             {typeid(Client::CommandFlows::DefaultCommandHandlersSystemComposer),
              typeid(Client::CommandFlows::CommandFlowsSystemComposer)}},
            {"com.zarozudidado.appstorelauncher",
             &AppStoreLauncher::RegisterAppStoreLauncherTypes,
             {typeid(AppStoreLauncher::AppStoreLauncherClientSystemComposer)}},
            // The settings screen and what it reads of the desktop.
            {"Settings",
             &Code::Settings::RegisterSettingsTypes,
             {typeid(Code::Settings::SettingsSystemComposer),
              typeid(Code::Settings::SettingsViewSystemComposer)}},
            {"GameAdapters",
             &Code::BootStrapping::RegisterGameAdapterTypes,
             {typeid(Code::BootStrapping::GameAdaptersComposer),
              typeid(Code::BootStrapping::TemplateMiniGameLevelRewardsComposer),
              typeid(Code::BootStrapping::LevelClimbAdaptersComposer),
              typeid(Code::BootStrapping::LevelClimbClientAdaptersComposer),
              typeid(Code::BootStrapping::BattleRoyaleClientAdaptersComposer),
              typeid(Code::BootStrapping::LevelClimbLoginActionComposer),
              typeid(Code::BootStrapping::AvatarAwardStateFromAwards)}},
            {"SettingsComposition",
             &Code::BootStrapping::RegisterSettingsCompositionTypes,
             {typeid(Code::BootStrapping::SettingsAdaptersComposer)}},
            {"LevelSessionClient",
             &Client::LevelSessionClient::RegisterLevelSessionClientTypes,
             {typeid(Client::LevelSessionClient::LevelSessionStarterSystemComposer)}},
        });
}

} // namespace ContainerTypeListParts
