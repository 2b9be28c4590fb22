// The packages, in the alphabetical order of their names: h to r.

#include "app/composition/BootMainFlow.h"
#include "app/composition/ContainerTypeListParts.h"
#include "app/composition/LevelDatabaseComposition.h"
#include "base/reflection/TypeRegistry.h"
#include "boot/placements/RuvavizedoZuraSystem.h"
#include "boot/prerequisites/PrerequisitesSystem.h"
#include "core/instantiator/InstantiatorStripping.h"
#include "core/localization/LocalizationSystem.h"
#include "devtools/console/RuntimeConsoleSystemBuilder.h"
#include "economy/ads/rewarded/RewardedVideoAdsControllers.h"
#include "economy/ads/rewarded/RewardedVideoAdsViews.h"
#include "economy/in_app_purchase/assembly/InAppPurchaseSystem.h"
#include "economy/items/inventory/InventoryItems.h"
#include "economy/items/items_service/Items.h"
#include "economy/items/lives/Lives.h"
#include "economy/purchase_tracking/PurchaseTracking.h"
#include "economy/purchasing/PurchaseHandlers.h"
#include "economy/purchasing/iap/IAPPurchaseHandler.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "economy/rewards/prize_presentation/FinalPrizeView.h"
#include "economy/shop/Shop.h"
#include "foundation/pooling/PersistentObjectPool.h"
#include "foundation/pooling/PersistentObjectPoolingTypes.h"
#include "foundation/progressor/CompositeProgressorFactory.h"
#include "foundation/progressor/ProgressorTypes.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "foundation/runtime_tools/RuntimeToolsTypes.h"
#include "game/level_progress/LevelProgressTypes.h"
#include "game/level_progress/MovesAdjustment.h"
#include "levels/abstractions/LevelAbstractionsSystem.h"
#include "levels/abstractions/LevelDatabase.h"
#include "levels/abstractions/LevelSession.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "levels/main_progression/MainLevelsProgressionConsoleTypes.h"
#include "levels/session_runner/LevelSessionRunner.h"
#include "services/assets/AssetBundleDownloader.h"
#include "services/assets/ManualAssetBundlesHandler.h"
#include "services/platform/haptics/HapticFeedbackSystem.h"
#include "services/platform/haptics/ThrumblesFeedback.h"
#include "services/platform/local_notifications/LocalNotificationsSystem.h"
#include "services/platform/push_notifications/PushNotificationsSystem.h"
#include "services/player_consent/PlayerConsent.h"
#include "services/profile/ProfileAvatars.h"
#include "services/profile/ProfileInbox.h"
#include "services/profile/ProfileSynchronization.h"
#include "social/rate_us/RateUs.h"
#include "social/rate_us/canvas/RateUsForCanvas.h"
#include "social/rate_us/controllers/RateUsControllers.h"
#include "social/team_inbox/composition/TeamInboxComposition.h"
#include "story/decoration_map/composition/MapSystemComposer.h"

using namespace KorvaneModules;

namespace {

// The level abstractions have no registration of their own yet: the events and database registry
// that features listen to are composed from here.
void RegisterLevelAbstractionsTypes(ReflectionUtilities::TypeRegistry& registry) {
    using namespace LevelAbstractions;
    // Opens the assembly under the same text that the package's entry in AddPackagesHToR uses as
    // its name. The two literals are separate and the compiler does not compare them, so renaming
    // the package means changing both. The registrations below all go through this one handle:
    // four interfaces first, then the one class whose fields are named after them. The using
    // directive above is limited to this function, which lets the interface names stay short here
    // without affecting the table further down.
    auto assembly = registry.Assembly("com.zarozudidado.levelabstractions");
    // The template argument gives the C++ type and the string gives the name it is registered
    // under, with dots in place of the C++ double colons. The pair is matched by hand: renaming or
    // moving the C++ interface leaves the string as it was, and a string copied from a
    // neighbouring line would compile just as well. No constructor or implementing class is stated
    // for an interface; here only LevelAbstractionsSystem is described as a class.
    assembly.Interface<ILevelDatabaseGetter>("KorvaneModules.LevelAbstractions.ILevelDatabaseGetter");
    // Registered apart from the getter, so the two can be asked for independently of each other.
    // LevelAbstractionsSystem has one field named for each of them, levelDatabaseGetter and
    // levelDatabaseRegistry. Whether a single object stands behind both is settled in that class
    // and not by this registration.
    assembly.Interface<ILevelDatabaseRegistry>("KorvaneModules.LevelAbstractions.ILevelDatabaseRegistry");
    // The events are split over two interfaces in the same way as the databases, with this one and
    // its Invoker counterpart registered separately. This name is also the beginning of the next
    // one, so replacing the text ILevelSessionEvents throughout would change the invoker's string
    // and type as well.
    assembly.Interface<ILevelSessionEvents>("KorvaneModules.LevelAbstractions.ILevelSessionEvents");
    // Code that takes ILevelSessionEvents does not see this interface in its signature, so a
    // dependency on the invoker stays visible as a separate constructor parameter or field. When
    // an interface is added to this group, it needs a line like this one and, if the system is to
    // offer it, a matching Field line in the class registration below.
    assembly.Interface<ILevelSessionEventsInvoker>(
        "KorvaneModules.LevelAbstractions.ILevelSessionEventsInvoker");
    // The one concrete class of this assembly, registered as an ISystemComposer. Its Constructor
    // has no type arguments, so it is described as needing nothing from other packages, unlike the
    // teams' umbrella composer, which takes nine. The four fields are named as strings and bound
    // by member pointers: renaming a member breaks the build here, while its string stays
    // unchanged and has to be edited by hand. The member pointers also require the fields to be
    // accessible from this free function. The entry in the table lists this class alone; the
    // interfaces are registered but not listed.
    assembly.Class<LevelAbstractionsSystem>("KorvaneModules.LevelAbstractions.LevelAbstractionsSystem")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor()
        .Field("levelDatabaseGetter", &LevelAbstractionsSystem::levelDatabaseGetter)
        .Field("levelDatabaseRegistry", &LevelAbstractionsSystem::levelDatabaseRegistry)
        .Field("levelSessionEvents", &LevelAbstractionsSystem::levelSessionEvents)
        .Field("levelSessionEventsInvoker", &LevelAbstractionsSystem::levelSessionEventsInvoker);
}

} // namespace

namespace ContainerTypeListParts {

// Appends the middle third of the table, in the same entry form as AddPackagesAToG and with the
// same effect on the list: it grows at the end and nothing already in it is touched. Called on a
// list that ends with "gridlevelrecorder", it puts "haptic.thrumbles" right after it and leaves
// "runtimetools" last, ready for "sharedviewcontrollers" from AddPackagesSToZ. A new package
// belongs here if the part of its name after the common prefix starts with a letter from h to r,
// at its sorted place.
void AddPackagesHToR(Packages& packages) {
    // Several entries borrow a wider registration: "levelsessionrunner" uses the boot main flow's,
    // "movesadjustment" the level progress one, "purchasing" the shop's and "profileinbox" the
    // team inbox's. Removing such an entry can therefore drop types that other packages use, not
    // only those it lists. The typeid lists are not limited to systems, builders and composers
    // either: "purchasing" also lists DefaultStorePurchaseResolver, and "runtimetools" lists
    // InternetConnectionStatus and EngineApplication. RegisterLevelAbstractionsTypes is the
    // function defined above, whereas RegisterInstantiatorTypes, equally unqualified, comes from
    // an included header. A hyphen, like a dot, sorts before letters, so "runtime-console"
    // precedes "runtimetools".
    packages.insert(
        packages.end(),
        {
            {"com.zarozudidado.haptic.thrumbles",
             &KorvaneModules::Thrumbles::RegisterThrumblesTypes,
             {typeid(KorvaneModules::Thrumbles::ThrumblesSystemComposer)}},
            {"com.zarozudidado.hapticfeedback",
             &HapticFeedback::RegisterHapticFeedbackTypes,
             {typeid(HapticFeedback::HapticFeedbackSystem)}},
            {"com.zarozudidado.iappurchasing",
             &IAPPurchasing::RegisterIAPPurchasingTypes,
             {typeid(IAPPurchasing::IAPPurchasingSystem), typeid(IAPPurchasing::IAPPurchasingSystemBuilder)}},
            {"com.zarozudidado.inapppurchase",
             &InAppPurchase::RegisterInAppPurchaseTypes,
             {typeid(InAppPurchase::InAppPurchaseSystem), typeid(InAppPurchase::InAppPurchaseSystemBuilder)}},
            {"com.zarozudidado.instantiator",
             &RegisterInstantiatorTypes,
             {typeid(InstantiatorStripping::InstantiatorStrippingSystemComposer)}},
            {"com.zarozudidado.inventoryitems",
             &InventoryItems::RegisterInventoryItemsTypes,
             {typeid(InventoryItems::InventoryItemsSystemComposer)}},
            {"com.zarozudidado.items", &Items::RegisterItemsTypes, {typeid(Items::ItemsSystemComposer)}},
            {"com.zarozudidado.levelabstractions",
             &RegisterLevelAbstractionsTypes,
             {typeid(LevelAbstractions::LevelAbstractionsSystem)}},
            // The game's composer over the package's system, with the game's resource root.
            {"com.zarozudidado.levelassetdatabases",
             &Code::BootStrapping::RegisterLevelDatabaseCompositionTypes,
             {typeid(Code::BootStrapping::GameLevelAssetDatabasesSystemComposer)}},
            {"com.zarozudidado.levelsessionrunner",
             &Code::BootStrapping::RegisterBootMainFlowTypes,
             {typeid(KorvaneModules::LevelSessionRunner::LevelSessionRunnerSystem)}},
            {"com.zarozudidado.lives",
             &LivesForInventoryItems::RegisterLivesTypes,
             {typeid(LivesForInventoryItems::LivesSystemComposer)}},
            // The interfaces only: the desktop scheduler is bound by the game's composition.
            {"com.zarozudidado.local.notifications",
             &LocalNotifications::RegisterLocalNotificationsTypes,
             {typeid(LocalNotifications::LocalNotificationsSystemBuilder)}},
            {"com.zarozudidado.localization",
             &Localization::RegisterLocalizationTypes,
             {typeid(Localization::LocalizationSystem), typeid(Localization::LocalizationSystemBuilder)}},
            // Known to the container; the games hub's decorator is what the game binds.
            {"com.zarozudidado.mainlevelsprogression",
             &MainLevelsProgression::RegisterMainLevelsProgressionTypes,
             // Left unbuilt: the games hub hands every consumer of the main levels' progression, progressor
             // and database getter its decorators for the selected game instead.
             {typeid(MainLevelsProgression::MainLevelsProgressionSystem)}},
            {"com.zarozudidado.manualassetbundles",
             &AssetDelivery::RegisterManualAssetBundlesTypes,
             {typeid(AssetDelivery::AssetBundleDownloaderSystemComposer),
              typeid(AssetDelivery::ManualAssetBundlesSystem),
              typeid(AssetDelivery::ManualAssetBundlesSystemBuilder)}},
            {"com.zarozudidado.map",
             &KorvaneModules::Map::RegisterMapTypes,
             {typeid(KorvaneModules::Map::MapSystemComposer)}},
            {"com.zarozudidado.movesadjustment",
             &Client::LevelProgress::RegisterLevelProgressTypes,
             {typeid(Client::LevelProgress::MovesAdjustmentSystem)}},
            {"com.zarozudidado.persistent-object-pooling",
             &PersistentObjectPooling::RegisterPersistentObjectPoolingTypes,
             {typeid(PersistentObjectPooling::PersistentObjectPoolSystem)}},
            {"com.zarozudidado.placements",
             &Placements::RegisterPlacementsTypes,
             {typeid(Placements::RuvavizedoZuraSystem)}},
            {"com.zarozudidado.playerconsent",
             &PlayerConsent::RegisterPlayerConsentTypes,
             {typeid(PlayerConsent::PlayerConsentSystem), typeid(PlayerConsent::PlayerConsentSystemBuilder)}},
            {"com.zarozudidado.prerequisites",
             &Prerequisites::RegisterPrerequisitesTypes,
             {typeid(Prerequisites::PrerequisitesSystem), typeid(Prerequisites::PrerequisitesSystemBuilder)}},
            {"com.zarozudidado.prize3dmodelpresentation",
             &KorvaneModules::Prize3DModelPresentation::RegisterPrize3DModelPresentationTypes,
             {typeid(KorvaneModules::Prize3DModelPresentation::Prize3DModelPresentationSystemComposer)}},
            {"com.zarozudidado.profileavatars",
             &ProfileAvatarsForCanvas::RegisterProfileAvatarsTypes,
             {typeid(ProfileAvatarsForCanvas::ProfileAvatarsForCanvasSystemComposer),
              typeid(ProfileAvatars::ProfileAvatarsSystemComposer)}},
            // The team inbox's registration holds the profile inbox's, whose lives it lists.
            {"com.zarozudidado.profileinbox",
             &Teams::RegisterTeamInboxTypes,
             {typeid(Teams::ProfileInboxAccountSystemComposer),
              typeid(ProfileInbox::ProfileInboxSystemComposer)}},
            {"com.zarozudidado.profilesynchronization",
             &ProfileSynchronization::RegisterProfileSynchronizationTypes,
             {typeid(ProfileSynchronization::ProfileSynchronizationSystem),
              typeid(ProfileSynchronization::ProfileSynchronizationSystemBuilder)}},
            {"com.zarozudidado.progressor",
             &Progressor::RegisterProgressorTypes,
             {typeid(Progressor::ProgressorSystemComposer)}},
            {"com.zarozudidado.purchase.tracking",
             &PurchaseTracking::RegisterPurchaseTrackingTypes,
             {typeid(PurchaseTracking::PurchaseTrackingSystemComposer)}},
            {"com.zarozudidado.purchasing",
             &Purchasing::RegisterShopTypes,
             {typeid(Purchasing::PurchasingSystem), typeid(Purchasing::DefaultStorePurchaseResolver),
              typeid(Purchasing::PurchasingSystemBuilder)}},
            {"com.zarozudidado.pushnotifications",
             &PushNotifications::RegisterPushNotificationsTypes,
             {typeid(PushNotifications::PushNotificationsSystemComposer)}},
            {"com.zarozudidado.rateus.controllers",
             &KorvaneModules::RateUsControllers::RegisterRateUsControllersTypes,
             {typeid(KorvaneModules::RateUsControllers::RateUsControllersSystemComposer)}},
            {"com.zarozudidado.rateus.forcanvas",
             &KorvaneModules::RateUsForCanvas::RegisterRateUsForCanvasTypes,
             {typeid(KorvaneModules::RateUsForCanvas::RateUsForCanvasSystemComposer)}},
            {"com.zarozudidado.rateus.system",
             &KorvaneModules::RateUs::RegisterRateUsTypes,
             {typeid(KorvaneModules::RateUs::RateUsSystemComposer)}},
            {"com.zarozudidado.reward.giver",
             &RewardGiver::RegisterRewardGiverTypes,
             {typeid(RewardGiver::RewardGiverSystem)}},
            {"com.zarozudidado.rewardedvideoads.canvasviews",
             &KorvaneModules::RewardedVideoAdsViews::RegisterRewardedVideoAdsViewsTypes,
             {typeid(KorvaneModules::RewardedVideoAdsViews::RewardedVideoAdsViewsSystemComposer)}},
            {"com.zarozudidado.rewardedvideoads.service",
             &KorvaneModules::RewardedVideoAds::RegisterRewardedVideoAdsControllerTypes,
             {typeid(KorvaneModules::RewardedVideoAds::RewardedVideoAdsSystemComposer)}},
            {"com.zarozudidado.runtime-console",
             &RuntimeConsole::RegisterRuntimeConsoleTypes,
             {typeid(RuntimeConsole::RuntimeConsoleSystemBuilder),
              typeid(RuntimeConsole::RuntimeConsoleSystemBuilder::EmptySystem)}},
            {"com.zarozudidado.runtimetools",
             &RuntimeTools::RegisterRuntimeToolsTypes,
             {typeid(RuntimeTools::InternetConnectionStatus), typeid(RuntimeTools::EngineApplication)}},
        });
}

} // namespace ContainerTypeListParts
