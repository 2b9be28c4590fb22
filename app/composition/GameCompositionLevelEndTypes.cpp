// The full game's types: the level end, asset delivery, prerequisites, deep links,
// notifications, support and consent.

#include "app/composition/GameCompositionParts.h"
#include "game/level_end_flow/LevelEndFlowSystemComposer.h"
#include "game/level_flow/LevelPlacements.h"
#include "game/level_won/LevelWonFlow.h"
#include "game/prerequisite_resolution/PrerequisiteResolvement.h"
#include "levels/asset_databases/GameLevelDatabases.h"
#include "levels/asset_databases/LevelAssetDatabaseAssetBundles.h"
#include "levels/asset_databases/LevelAssetDatabasesSync.h"
#include "services/assets/AssetDeliveryClientSystemComposer.h"
#include "services/assets/AutomaticAssetBundlePrerequisites.h"
#include "services/deep_links/DeepLinkPlacements.h"
#include "services/deep_links/DeepLinking.h"
#include "services/platform/haptics/ThrumblesFeedback.h"
#include "services/platform/push_notifications/PushNotificationsSystem.h"
#include "services/user_consent/UserConsentSystemComposer.h"
#include "services/view_assets/FeatureAssets.h"
#include "social/user_support/composition/UserSupportSystem.h"
#include "social/user_support/controllers/NewMessagesPopup.h"
#include "social/user_support/integration/UserSupportButton.h"
#include "social/user_support/integration/UserSupportIntegration.h"
#include "ui/ask_for_notifications/AskForNotificationsControllers.h"

namespace Code::BootStrapping {

using namespace KorvaneModules;

// Appends to the list the caller passes in and relies on the place of its entries, since list
// order is the order of effect. One entry doubles as an anchor: PlaceTypesAmongTheOthers searches
// for PrerequisiteClientSystemComposer and inserts the URL cache and the "FeatureManager" phase
// right behind it, so the list then reads prerequisite client, URL cache, "FeatureManager",
// thrumbles. That search needs this part to have run first. If the entry were dropped or swapped
// for another type, everything would still compile, but both insertions would fall back to the end
// of the list as it stands at that moment.
void GameCompositionParts::AddLevelEndAndServiceTypes(OwnTypeOrder& types) {
    // Each typeid turns into an OrderEntry through its implicit constructor, while Phase yields a
    // marker that JoinModuleRuns later replaces with a module's run. If a run named
    // "FeatureAssets" holds A and B, the joined list has A and B between the asset bundle
    // prerequisites and the prerequisite client. The match is by text, so a misspelt name still
    // compiles; the run then goes to the end of the list and its name into missingPhases.
    // PhaseName is only a string_view, so pass literals as here: a view of a temporary string
    // would dangle.
    types.insert(types.end(),
                 {
                     typeid(Client::LevelEndFlow::LevelEndFlowSystemComposer),
                     typeid(Client::LevelWonFlow::LevelWinFlowSystemComposer),
                     typeid(Client::AssetDelivery::AssetDeliveryClientSystemComposer),
                     typeid(ViewAssetBundles::ViewAssetBundlesSystemComposer),
                     typeid(Client::BootStrapping::LevelAssetDatabasesSyncSystemComposer),
                     typeid(Client::BootStrapping::LevelAssetDatabaseAssetBundlesSystemComposer),
                     // The game's databases besides the main one, described before any is asked for
                     // by its id (no screen plays their levels), and the facts read from a level
                     // when a database is built from its sources.
                     typeid(Sollery::LevelAssetDatabases::BonusLevelDatabaseSystem),
                     typeid(Sollery::LevelAssetDatabases::ChallengeLevelDatabaseSystem),
                     typeid(Sollery::LevelAssetDatabases::LevelCreationToolDatabaseSystem),
                     typeid(Sollery::LevelAssetDatabases::LevelMetaDataExtractorSystem),
                     typeid(AssetDelivery::AutomaticAssetBundlesPrerequisitesComposer),
                     OrderEntry::Phase("FeatureAssets"),
                     typeid(Client::PrerequisiteResolution::PrerequisiteClientSystemComposer),
                     typeid(KorvaneModules::Thrumbles::ThrumblesSystemComposer),
                     typeid(Client::Placements::MainScreenPlacementActionSystemComposer),
                     typeid(DeepLinks::DeepLinkingSystemBuilder),
                     typeid(DeepLinkingThroughPlacements::DeepLinkingThroughPlacementsSystemComposer),
                     OrderEntry::Phase("OffersDeepLinking"),
                     typeid(PushNotifications::PushNotificationsSystemComposer),
                     typeid(AskForNotifications::AskForNotificationsSystemComposer),
                     typeid(AskForNotifications::AskForNotificationsControllersSystemComposer),
                     typeid(Client::UserSupport::UserSupportIntegrationSystem),
                     typeid(KorvaneModules::UserSupport::UserSupportSystem),
                     typeid(Client::UserSupport::UserSupportClientSystem),
                     typeid(KorvaneModules::UserSupport::UserSupportForPlacementsSystem),
                     typeid(UserConsent::UserConsentSystemComposer),
                 });
}

} // namespace Code::BootStrapping
