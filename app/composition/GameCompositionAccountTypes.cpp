// The full game's types: the consoles, settings, the version gate, profiles, the account and
// the platform's services.

#include "app/composition/GameCompositionParts.h"
#include "app/composition/UserSettingsComposition.h"
#include "boot/build_support/BuildSupport.h"
#include "boot/canvas_view_analytics/CanvasViewAnalytics.h"
#include "boot/phases/BootFrameworkServices.h"
#include "devtools/console/RuntimeConsoleSystemBuilder.h"
#include "devtools/console/TouchConsoleProSystemBuilder.h"
#include "economy/items/inventory_widgets/InventoryWidget.h"
#include "economy/purchase_adapters/PurchaseAdapters.h"
#include "game/new_app_version/NewAppVersion.h"
#include "game/profile_avatars/ProfileAvatarsClient.h"
#include "services/account/AbTests.h"
#include "services/cloud/sync/CloudSynchronizationController.h"
#include "services/cloud_configuration/CloudConfiguration.h"
#include "services/crash_recovery/CrashRecoveryForKorvaneAnalytics.h"
#include "services/platform/attribution/AppsFlyer.h"
#include "services/platform/attribution/UninstallMeasurement.h"
#include "services/platform/store_launcher/StoreLauncher.h"
#include "services/platform/tracking/AppTracking.h"
#include "services/user_settings/UserSettingsSystem.h"
#include "social/profile_views/ProfileViewsSystemComposer.h"
#include "social/profiles/ProfilePublicData.h"
#include "social/user_stats/UserStatsModel.h"
#include "ui/haptics/ButtonHapticTrigger.h"

namespace Code::BootStrapping {

using namespace KorvaneModules;

// Appends this group's entries to the end of the caller's list and leaves those already there
// alone. GameOwnTypeOrder calls it first, on an empty list, so these entries lead the order until
// PlaceTypesAmongTheOthers runs at the end. Nothing is composed or bound here: the list only names
// types, and the bindings they rely on come from GameComposition::ConfigureDI, such as the
// AppsFlyerConfig that ConfigureBootDI gives to AppsFlyerSystemComposer. There is no check for
// duplicates, so a second call on the same list would append the whole group again.
void GameCompositionParts::AddAccountAndPlatformTypes(OwnTypeOrder& types) {
    // Position is meaningful, because the full game's types are composed in list order; a type
    // that an earlier entry depends on can still be composed sooner. OrderEntry::Phase names no
    // type: it keeps a place for the modules' types that name the same phase. Starting from an
    // empty list, nine types fill indexes 0 to 8 and "LiveVersion" takes index 9, so its types
    // belong after the version gate's composer and before NewAppVersionAvailableSystemComposer.
    // The text must match the modules' spelling; a phase missing from the list is logged as an
    // error and its types are composed last. Since typeid needs a complete class, each entry's
    // header must be included.
    types.insert(types.end(),
                 {
                     typeid(KorvaneCloud::Synchronization::CloudSynchronizationControllerSystem),
                     typeid(TouchConsolePro::TouchConsoleProSystemBuilder),
                     typeid(RuntimeConsole::RuntimeConsoleSystemBuilder),
                     typeid(UserSettingsInitializationSystemComposer),
                     typeid(Korvane::UserSettingsSystemBuilder),
                     typeid(CloudConfiguration::CloudConfigurationSystemBuilder),
                     // The build's id, for whatever reads it.
                     typeid(BuildSupport::BuildSupportSystemBuilder),
                     typeid(AppStoreLauncher::AppStoreLauncherClientSystemComposer),
                     typeid(Client::NewAppVersion::LiveVersionGateClientSystemComposer),
                     OrderEntry::Phase("LiveVersion"),
                     typeid(Client::NewAppVersion::NewAppVersionAvailableSystemComposer),
                     typeid(Client::InventoryItems::InventoryClientSystemComposer),
                     typeid(Code::UI::ButtonHapticsSystemComposer),
                     typeid(BootFramework::BootFrameworkProfilerSystemComposer),
                     typeid(Client::UserStats::UserStatsSystemComposer),
                     typeid(Client::ProfileAvatars::ProfileAvatarsClientSystemComposer),
                     typeid(ProfileAvatarsForCanvas::ProfileAvatarsForCanvasSystemComposer),
                     typeid(ProfileAvatars::ProfileAvatarsSystemComposer),
                     typeid(Client::ProfileViews::ProfileViewsSystemComposer),
                     typeid(Client::Profiles::TeamInformationInProfileBridgeSystemComposer),
                     typeid(Client::Profiles::ProfileClientSystemComposer),
                     typeid(AbTesting::AbTestSystemComposer),
                     // A system that a builder makes is resolved through its builder.
                     typeid(DeviceSynchronization::DeviceSynchronizationSystemBuilder),
                     typeid(PlayerConsent::PlayerConsentSystemBuilder),
                     typeid(AppTracking::AppTrackingSystemBuilder),
                     typeid(Client::InAppPurchase::ExternalAnalyticsProgressionEventsClientSystemComposer),
                     typeid(AppsFlyer::AppsFlyerSystemComposer),
                     typeid(AppsFlyerUninstallMeasurement::AppsFlyerUninstallMeasurementSystemComposer),
                     // Hot-fix patches applied, removed or failed reach analytics; composing it also
                     // composes crash recovery, whose check for a newer patch follows the boot.
                     typeid(CrashRecoveryForKorvaneAnalytics::CrashRecoveryForKorvaneAnalyticsSystemComposer),
                     typeid(CanvasViewAnalytics::CanvasViewAnalyticsSystemComposer),
                 });
}

} // namespace Code::BootStrapping
