/*
 * Defines the feature entries that the composition root keeps for itself, builds the game's one
 * list of modules from them, and turns the types that modules contribute into a single ordered
 * list. GameModules() puts the addresses of the constants below after the folder modules and keeps
 * that vector for the life of the program. JoinModuleRuns takes such a list with the game's own
 * order and puts the modules' types where the order names their phase, asking RunTypes for the
 * types of each run. Position carries meaning throughout: modules are visited in list order, and
 * types keep the order in which they are declared.
 */
#include "app/composition/GameModules.h"

#include "app/composition/GameAdapters.h"
#include "app/composition/GameCompositionParts.h"
#include "app/composition/TeamCollectionGameSide.h"
#include "boot/placements/codecs/ConfigurationModuleCodecs.h"
#include "economy/boosters/codecs/InventoryAndLivesCodecs.h"
#include "economy/in_app_purchase/InAppPurchaseRecords.h"
#include "economy/inventory_items/InventoryItemsRecords.h"
#include "economy/lives/LivesRecords.h"
#include "economy/purchase_tracking/PurchaseTrackingRecords.h"
#include "economy/purchasing/codecs/PurchaseCodecs.h"
#include "economy/shop/ShopClientRecords.h"
#include "game/level_progress/LevelProgressor.h"
#include "game/level_session/codecs/LevelRoadCodecs.h"
#include "game/login_actions/LoginActions.h"
#include "social/team_collection/codecs/TeamCodecs.h"
#include "social/teams/TeamRecords.h"

#include <algorithm>

namespace Code::BootStrapping {

using namespace KorvaneModules;
using FeatureModules::FeatureModule;

using Korvane::MakeSettingsProvider;
using Providers = std::vector<Korvane::SettingsProvider>;

namespace {

// The entries that stay with the composition root: the app's own; the placements' (their folder
// ranks below the modules' shape); the level progress', whose run names the app's login action;
// and those whose codec family is another feature's that includes theirs (the level road's is the
// level session's, the inventory's the boosters', the teams' the team collection's; the purchases
// keep the shop's bought packs, and the shop includes the purchases), which in their own folder
// would tie the two in a circle.

const FeatureModule PlacementsEntry{
    .Folder = "boot/placements",
    .Codecs = {{"ConfigurationModules", &Codecs::AddConfigurationModuleCodecs}},
    .BakedConfigurations = {{"RuvavizedoZura", "KorvaneModules.Placements.RuvavizedoZuraConfig"}},
};

// The entry has no Types, so JoinModuleRuns takes nothing from it; it contributes a codec family
// and one line of the shipped configuration list.
const FeatureModule LevelRewardsEntry{
    .Folder = "game/level_rewards",
    .Codecs = {{"LevelRoad", &Codecs::AddLevelRoadCodecs}},
    .BakedConfigurations = {{"LevelRewards", "Client.LevelRewards.LevelRewardsConfig"}},
};

// Lives have no entry of their own among these constants: their two session states and their
// configuration travel with the inventory's, and one codec family is named for both.
const FeatureModule InventoryItemsEntry{
    .Folder = "economy/inventory_items",
    .Codecs = {{"InventoryAndLives", &Codecs::AddInventoryAndLivesCodecs}},
    .SettingsProviders =
        [] {
            // The entry stores the function, not its result, so the providers are made when
            // somebody calls it, and each call makes a new set. The order inside the list is kept
            // within the module's place in the settings store.
            return Providers{
                MakeSettingsProvider<KorvaneModules::InventoryItems::PersistableState>("in", false),
                MakeSettingsProvider<LivesForInventoryItems::LivesFirstTimePlayingState>("livesFirstTime",
                                                                                         false),
                MakeSettingsProvider<LivesForInventoryItems::LivesLevelSessionState>("livesLevelSession",
                                                                                     false),
            };
        },
    .BakedConfigurations = {{"InventoryItems", "KorvaneModules.InventoryItems.InventoryItemsConfig"},
                            {"Lives", "KorvaneModules.LivesForInventoryItems.LivesConfig"}},
};

// The configuration's type name has no namespace in front and goes into the shipped list just as
// written, as "Teams;TeamConfig".
const FeatureModule TeamsEntry{
    .Folder = "social/teams",
    .Codecs = {{"Teams", &Codecs::AddTeamCodecs}},
    .SettingsProviders =
        [] {
            // TeamHelpStats passes true where the other providers in these entries pass false, so
            // the flag has to be chosen per state and not copied from the line above.
            return Providers{
                MakeSettingsProvider<Teams::TeamDataPersistableState>("teamData", false),
                MakeSettingsProvider<Teams::TeamHelpPersistableState>("TeamHelpStats", true),
                MakeSettingsProvider<Teams::ProgressionModelForTeams::PersistableState>("userProgression",
                                                                                        false),
            };
        },
    .BakedConfigurations = {{"Teams", "TeamConfig"}},
};

// Three features share this entry: purchasing through the "iap" state, purchase tracking, and the
// shop. The "purchasedPacks" state is the one ShopSystemComposer asks the user settings for;
// without its provider the shop may have to count purchases in an object of its own.
const FeatureModule PurchasesEntry{
    .Folder = "economy/purchasing",
    .Codecs = {{"Purchases", &Codecs::AddPurchaseCodecs}},
    .SettingsProviders =
        [] {
            // Each provider ties a state type to its string key, so a new state needs its own line
            // with a key not used by another.
            return Providers{
                MakeSettingsProvider<Client::ShopClient::ShopEntryPurchaseTrackingState>("purchasedPacks",
                                                                                         false),
                MakeSettingsProvider<InAppPurchase::Data::PersistableState>("iap", false),
                MakeSettingsProvider<PurchaseTracking::PurchaseTrackingPersistableState>("purchaseTracking",
                                                                                         false),
            };
        },
    .BakedConfigurations = {{"IAPConfig", "KorvaneModules.InAppPurchase.Config.IAPConfig"},
                            {"PurchaseTrackingConfig",
                             "KorvaneModules.PurchaseTracking.PurchaseTrackingConfiguration"},
                            {"Shop", "Client.Shop.ShopConfig"}},
};

// The team collection's client composer is the game's: it answers the event's game side.
const FeatureModule TeamCollectionClientEntry{
    .Folder = "app/composition",
    .Types = {{.Phase = "TeamCollection",
               .Types = {typeid(Client::TeamCollectionClient::TeamCollectionClientSystem)}}},
};

// The phase name must equal the one in the game's order letter for letter. A name the order does
// not have still gets its types composed, but at the end of the list, and is reported as missing.
const FeatureModule TemplateMiniGameLevelRewardsEntry{
    .Folder = "app/composition",
    .Types = {{.Phase = "TemplateMiniGameLevelRewards",
               .Types = {typeid(TemplateMiniGameLevelRewardsComposer)}}},
};

// The main levels' "Levels" progressor, which the level climb counts; then the actions that run
// when the account logs in or out, the level climb's among them.
const FeatureModule LevelProgressEntry{
    .Folder = "game/level_progress",
    .Types = {{.Phase = "LevelProgress",
               .Types = {typeid(Client::LevelProgress::ProgressorClientSystem),
                         typeid(Client::LoginActions::LoginListenerSystem),
                         typeid(LevelClimbLoginActionComposer)}}},
};

// Configurations whose features have no other need of an entry here: it declares no types, codecs
// or settings. The last type name is two adjacent literals, which the language joins into one
// string without a break.
const FeatureModule OtherConfigurationsEntry{
    .Folder = "app/composition",
    .BakedConfigurations =
        {{"UserConsent", "KorvaneModules.UserConsent.UserConsentConfig"},
         {"UserSuppport", "Client.UserSupport.UserSupportConfig"},
         {"LevelCap", "Client.LevelCap.LevelCapConfig"},
         {"PreLevelConfig", "Client.LevelSessionClient.PreLevelConfiguration"},
         {"StraightToMultipleLevelsConfig", "Client.StraightToMultipleLevels.StraightToMultipleLevelsConfig"},
         {"tieredPerformanceConfig", "KorvaneModules.TieredPerformance.Config.TieredPerformanceConfig"},
         {"Ask for Notifications", "KorvaneModules.AskForNotifications.AskForNotificationsConfig"},
         {"AccountTypes", "KorvaneModules.ExternalAccountsSynchronization.Configuration."
                          "ExternalAccountsSynchronizationConfiguration"}},
};

} // namespace

// The list is built on the first call and shared afterwards, so the returned reference stays valid
// and later calls cost nothing. It holds addresses, not copies: the entries are namespace
// constants that must already be constructed when a caller reads them, so calling this from
// another file's static initializer could come too early.
const std::vector<const FeatureModule*>& GameModules() {
    static const std::vector<const FeatureModule*> modules = [] {
        std::vector<const FeatureModule*> all = FolderModules();
        // An entry takes part only if it is named here; defining the constant above is not enough.
        // Its place decides where its codecs, settings providers and shipped lines come, always
        // after those of the folder modules.
        all.insert(all.end(),
                   {&PlacementsEntry, &LevelRewardsEntry, &InventoryItemsEntry, &TeamsEntry, &PurchasesEntry,
                    &TeamCollectionClientEntry, &TemplateMiniGameLevelRewardsEntry, &LevelProgressEntry,
                    &OtherConfigurationsEntry});
        return all;
    }();
    return modules;
}

// Gives the types that one run stands for. A run with its own list is taken as it is; an empty one
// means the whole module, first the types of DIPackages and then those of DIGroups. With packages
// holding A and B and a group holding C, an empty run yields A, B, C.
std::vector<std::type_index> GameCompositionParts::RunTypes(const FeatureModule& module,
                                                            const FeatureModules::ComposedTypes& run) {
    // The fallback ignores the phase, so two empty runs in one module would each yield the
    // module's full set and its types would appear twice.
    if (!run.Types.empty()) return run.Types;
    std::vector<std::type_index> types;
    for (const auto* entries : {&module.DIPackages, &module.DIGroups})
        for (const auto& entry : *entries)
            types.insert(types.end(), entry.Types.begin(), entry.Types.end());
    return types;
}

// Each phase's run where the game's own order names the phase.
TypeList GameCompositionParts::JoinModuleRuns(const OwnTypeOrder& order,
                                              const std::vector<const FeatureModule*>& modules,
                                              std::vector<std::string>& missingPhases) {
    // Works in two passes, first along the order and then over the runs it left out. For the order
    // X, phase P, Y, with one module giving A to P and a second giving B to P and C to Q, the
    // result is X, A, B, Y, C, and missingPhases gains "Q".
    TypeList types;
    // Several modules may share a phase; their runs follow one another in module order. A phase
    // that no module fills adds nothing and is not reported.
    const auto addRuns = [&](std::string_view phase) {
        for (const FeatureModule* module : modules)
            for (const auto& run : module->Types)
                if (run.Phase == phase) {
                    const auto runTypes = RunTypes(*module, run);
                    types.insert(types.end(), runTypes.begin(), runTypes.end());
                }
    };
    for (const OrderEntry& entry : order) {
        if (entry.IsPhase())
            addRuns(entry.PhaseName);
        else
            types.push_back(entry.Type);
    }
    // Runs whose phase the order does not name are kept, not dropped: they go behind everything
    // the order placed, and the caller learns of them through missingPhases.
    for (const FeatureModule* module : modules)
        for (const auto& run : module->Types) {
            if (std::ranges::find(order, OrderEntry::Phase(run.Phase)) != order.end()) continue;
            const auto runTypes = RunTypes(*module, run);
            types.insert(types.end(), runTypes.begin(), runTypes.end());
            // One name is added per run, so a phase used by two modules is listed twice. The
            // vector is not cleared first, and whatever the caller had in it stays.
            missingPhases.emplace_back(run.Phase);
        }
    return types;
}

} // namespace Code::BootStrapping
