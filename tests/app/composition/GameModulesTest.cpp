#include "app/composition/GameModules.h"

#include "BuildPaths.h"
#include "app/composition/ContainerTypeList.h"
#include "app/composition/GameCompositionParts.h"
#include "app/composition/ShippedLists.h"
#include "app/composition/UserSettingsComposition.h"
#include "base/reflection/TypeRegistry.h"
#include "core/di/DIContainer.h"
#include "core/json/JsonText.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "services/analytics_catalogue/CachedEventTypes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace GameModulesTest {
namespace {

using Code::BootStrapping::GameModules;
using KorvaneModules::FeatureModules::FeatureModule;

std::filesystem::path Source() {
    return BRISEVALE_SOURCE_DIR;
}

// Each module stands for a folder of the tree (its families, runs and buttons, in the modules'
// order, stand in ComposedGame.record).
TEST(GameModulesTest, EveryModulesFolderIsThere) {
    for (const FeatureModule* module : GameModules())
        EXPECT_TRUE(std::filesystem::is_directory(Source() / module->Folder)) << module->Folder;
}

// The build gathers a module from every <folder>/module/<Name>Module.h of the tree, once, in the
// headers' order, and each module names the folder its header stands in: a module copied from
// another feature's keeps no stale folder, and a header the gathering misses (a folder the build
// does not search) is named.
TEST(GameModulesTest, EveryModuleHeaderOfTheTreeIsGatheredAndNamesItsFolder) {
    std::vector<std::filesystem::path> headers;
    for (auto entry = std::filesystem::recursive_directory_iterator(Source());
         entry != std::filesystem::recursive_directory_iterator(); ++entry) {
        const std::filesystem::path relative = entry->path().lexically_relative(Source());
        const std::string name = relative.filename().string();
        if (entry.depth() == 0 && entry->is_directory() &&
            (name.starts_with("build") || name.starts_with(".") || name == "tests")) {
            entry.disable_recursion_pending();
            continue;
        }
        if (entry->is_regular_file() && relative.parent_path().filename() == "module" &&
            name.ends_with("Module.h"))
            headers.push_back(relative);
    }
    // In cmake's order: by the paths' text.
    std::ranges::sort(headers, {}, [](const std::filesystem::path& path) { return path.generic_string(); });
    const auto gathered = Code::BootStrapping::FolderModules();
    ASSERT_EQ(gathered.size(), headers.size()) << "the build gathered another set of module headers";
    for (std::size_t i = 0; i < headers.size(); ++i)
        EXPECT_EQ(gathered[i]->Folder, headers[i].parent_path().parent_path().generic_string()) << headers[i];
}

// Every live-ops package is composed through its own module, so a new one that registers anything
// is found in one list. The exceptions compose nothing of their own.
TEST(GameModulesTest, EveryLiveOpsPackageHasItsModule) {
    const std::map<std::string, std::string> without{
        {"feature_buttons", "button widgets the features' templates are built of; it registers nothing"},
        {"daily_reward_common", "registered by the daily rewards' module, which is all that uses it"},
    };
    std::set<std::string> folders;
    for (const FeatureModule* module : GameModules())
        folders.insert(std::string(module->Folder));
    std::vector<std::string> missing;
    for (const auto& entry : std::filesystem::directory_iterator(Source() / "liveops")) {
        if (!entry.is_directory()) continue;
        const std::string name = entry.path().filename().string();
        if (without.contains(name)) {
            EXPECT_FALSE(folders.contains("liveops/" + name)) << name << " has a module after all";
            continue;
        }
        if (!folders.contains("liveops/" + name)) missing.push_back(name);
        EXPECT_TRUE(std::filesystem::is_directory(entry.path() / "module")) << name;
    }
    EXPECT_EQ(missing, std::vector<std::string>{});
}

// The store's providers begin with its fixed keys, in their order and with their types, each
// private but "TeamHelpStats"; the game's own come after them (all of them, in the modules' order,
// stand in ComposedGame.record).
TEST(GameModulesTest, SettingsProvidersBeginWithTheStoresFixedOrder) {
    const std::vector<std::pair<std::string, std::string>> fixed{
        {"pgfps", "ProgressionFeaturesPersistableState"},
        {"menuTutorial", "TutorialPersistableState"},
        {"ghsg", "GamesHubSelectedGameState"},
        {"mgmp", "MultiGameMainProgressionState"},
        {"eocls", "EndOfContentLevelsPersistableState"},
        {"boosterFirstTime", "BoosterFirstTimePlayingState"},
        {"levelWinStreak", "WinStreakPersistableState"},
        {"dsps", "DailySpinWheelPersistableState"},
        {"lrpp", "PersistentProgression"},
        {"simplifiedGameboardTutorials", "SimplifiedGameboardTutorialsPersistableState"},
        {"purchasedPacks", "ShopEntryPurchaseTrackingState"},
        {"usps", "UserStatsPersistableState"},
        {"avatarAwards", "AvatarAwardsState"},
        {"drps", "DailyRewardPersistableState"},
        {"noAdsFirstInt", "NoAdsAfterFirstInterstitialState"},
        {"ads", "AdsPersistableState"},
        {"adstp", "AdsTargetingParametersPersistableState"},
        {"PersistedDynamicTutorial", "PersistedDynamicTutorialState"},
        {"fmps", "FeatureManagerPersistableState"},
        {"iap", "PersistableState"},
        {"in", "PersistableState"},
        {"lats", "LevelStreakTrackingState"},
        {"livesFirstTime", "LivesFirstTimePlayingState"},
        {"livesLevelSession", "LivesLevelSessionState"},
        {"localNotificationsForFeatures", "LocalNotificationsForFeaturesPersistableState"},
        {"hglp", "MainLevelsProgressionState"},
        {"ms", "MapState"},
        {"purchaseTracking", "PurchaseTrackingPersistableState"},
        {"rus", "RateUsPersistableState"},
        {"st", "StoryState"},
        {"teamData", "TeamDataPersistableState"},
        {"TeamHelpStats", "TeamHelpPersistableState"},
        {"userProgression", "PersistableState"},
        {"tbps", "TournamentBotsPersistableState"},
    };
    const auto map = KorvaneModules::UserSettings::BakedSettingsProviders::GetBakedMap();
    ASSERT_NE(map, nullptr);
    ASSERT_GE(map->Providers.size(), fixed.size());
    std::vector<std::pair<std::string, std::string>> head;
    for (const auto& provider : map->Providers) {
        if (head.size() < fixed.size())
            head.emplace_back(provider.Attribute.Name, provider.TypeName);
        else
            EXPECT_TRUE(std::ranges::find(fixed, provider.Attribute.Name,
                                          &std::pair<std::string, std::string>::first) == fixed.end())
                << provider.Attribute.Name << " comes after the game's own";
        EXPECT_EQ(provider.Attribute.IsPublic, provider.Attribute.Name == "TeamHelpStats")
            << provider.Attribute.Name;
        EXPECT_TRUE(provider.Create && provider.ToTable && provider.FromTable) << provider.Attribute.Name;
    }
    EXPECT_EQ(head, fixed);
}

// A provider of a new module comes after the listed ones, in the order of the modules, whatever
// its key sorts as.
TEST(GameModulesTest, ProvidersOfTheModulesComeFromTheModulesAlone) {
    std::multiset<std::string> declared;
    for (const FeatureModule* module : GameModules())
        if (module->SettingsProviders != nullptr)
            for (const auto& provider : module->SettingsProviders())
                declared.insert(provider.Attribute.Name);
    std::multiset<std::string> baked;
    const auto map = KorvaneModules::UserSettings::BakedSettingsProviders::GetBakedMap();
    for (const auto& provider : map->Providers)
        baked.insert(provider.Attribute.Name);
    EXPECT_EQ(declared, baked);
    for (const auto& key : declared)
        EXPECT_EQ(declared.count(key), 1u) << key << " is kept by two modules";
    // The store's fixed order names the modules' keys alone.
    for (const auto key : KorvaneModules::UserSettings::BakedSettingsProviders::FixedKeyOrder())
        EXPECT_TRUE(declared.contains(std::string(key))) << key << " is in the store's order but no module's";
}

// The shipped lists the loaders read stay files, written by the build from the modules
// (app/shipped_lists): what is in resources/ is the modules' lines in the modules' order, so a
// build that skipped the writer, or a line added by hand, fails here.
TEST(GameModulesTest, ShippedListsAreTheModulesOwn) {
    const auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string configurations = Code::BootStrapping::BakedConfigurationModulesText();
    const std::string customData = Code::BootStrapping::BakedCustomDataTypesText();
    ASSERT_FALSE(configurations.empty());
    ASSERT_FALSE(customData.empty());
    EXPECT_EQ(read(Source() / "resources/Configurations/BakedConfigurationModules.txt"), configurations);
    EXPECT_EQ(read(Source() / "resources/FeatureManager/FeatureManagerBakedCustomDataTypes.txt"), customData);
    // The loader keys each module by its name: no two modules declare one.
    std::set<std::string> keys;
    for (const FeatureModule* module : GameModules())
        for (const auto& line : module->BakedConfigurations)
            EXPECT_TRUE(keys.insert(std::string(line.Module)).second) << line.Module << " is declared twice";
}

// A baked configuration's type is a module record its package registers: one the type registry
// does not know as such refuses the whole baked list at boot, and every module falls to its
// defaults.
TEST(GameModulesTest, EveryBakedConfigurationIsAModuleRecordOfItsPackage) {
    KorvaneModules::ReflectionUtilities::TypeRegistry registry;
    KorvaneModules::DI::RegisterDITypes(registry);
    const AutogeneratedDI container(registry);
    for (const FeatureModule* module : GameModules())
        for (const auto& line : module->BakedConfigurations)
            EXPECT_NE(KorvaneModules::Configuration::MakeConfigurationModule(
                          std::string(line.Module), registry.FindByFullName(std::string(line.TypeName)))
                          .Type,
                      nullptr)
                << module->Folder << ": " << line.TypeName
                << " is not registered with Configuration::RegisterConfigurationModule";
}

// Every side button a module declares is in the shipped priorities of one of the home screen's
// containers (else it would show only as an unconfigured button, if at all), and the priorities name no
// button that no module has.
TEST(GameModulesTest, EverySideButtonIsInTheHomeScreensPriorities) {
    std::ifstream in(Source() / "resources/Configuration/configuration.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto configuration = KorvaneModules::JSON::JsonText::Read(text.str());
    ASSERT_TRUE(configuration && configuration->AsObject());
    const auto* priority = configuration->AsObject()->Find("FeatureSideButtonsPriority");
    ASSERT_TRUE(priority && priority->AsObject());
    const auto* containers = priority->AsObject()->Find("Containers");
    ASSERT_TRUE(containers && containers->AsArray());
    // Each button stands in one column: the events' on the left, the sales' on the right.
    std::vector<std::string> ids;
    std::set<std::string> configured;
    for (const auto& entry : *containers->AsArray()) {
        const auto* container = entry.AsObject();
        ASSERT_NE(container, nullptr);
        ASSERT_TRUE(container->Find("Id") && container->Find("Id")->AsString());
        ids.push_back(*container->Find("Id")->AsString());
        const auto* priorities = container->Find("Priorities");
        ASSERT_TRUE(priorities && priorities->AsArray());
        for (const auto& id : *priorities->AsArray())
            if (id.AsString())
                EXPECT_TRUE(configured.insert(*id.AsString()).second)
                    << *id.AsString() << " is in two columns";
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"FeaturesLeft", "FeaturesRight"}));
    std::set<std::string> declared;
    for (const FeatureModule* module : GameModules())
        for (auto id : module->SideButtons)
            EXPECT_TRUE(declared.insert(std::string(id)).second) << id << " is declared twice";
    EXPECT_EQ(declared, configured);
}

// A module's analytics events are in the event catalogue, whose order is fixed.
TEST(GameModulesTest, AnalyticsEventsOfTheModulesAreCatalogued) {
    const auto catalogue =
        KorvaneModules::KorvaneAnalyticsModule::Generated::CachedEventTypes::GetEventTypes();
    std::size_t declared = 0;
    for (const FeatureModule* module : GameModules())
        for (const auto& event : module->AnalyticsEvents) {
            ++declared;
            EXPECT_TRUE(std::ranges::any_of(catalogue,
                                            [&](const auto& listed) {
                                                return listed.Namespace == event.Namespace &&
                                                       listed.ClassName == event.ClassName &&
                                                       listed.EventName == event.EventName;
                                            }))
                << module->Folder << ": " << event.ClassName;
        }
    EXPECT_GT(declared, 0u);
}

// The modules' runs fill the phases of the full game's list: each phase the game's own part names
// once holds one module's run (no order among runs is left to decide), no type is composed twice,
// each is one the container may build, and a run lists its types only where they differ from its
// module's package and group types, which it composes when it lists none.
TEST(GameModulesTest, ModulesComposeTheirTypesInTheirOwnPhases) {
    using Code::BootStrapping::GameCompositionParts::OrderEntry;
    std::set<std::type_index> buildable;
    for (const auto* table : {&AutogeneratedDI::GameTypes(), &AutogeneratedDI::Packages()})
        for (const auto& package : *table)
            buildable.insert(package.Types.begin(), package.Types.end());
    const auto order = Code::BootStrapping::GameCompositionParts::GameOwnTypeOrder();
    std::map<std::string_view, std::string_view> phases;
    std::set<std::type_index> composed;
    for (const FeatureModule* module : GameModules())
        for (const auto& run : module->Types) {
            EXPECT_TRUE(phases.emplace(run.Phase, module->Folder).second)
                << module->Folder << " and " << phases[run.Phase] << " share the phase " << run.Phase;
            EXPECT_EQ(std::ranges::count(order, OrderEntry::Phase(run.Phase)), 1)
                << module->Folder << ": the game's list keeps no phase " << run.Phase;
            const auto types = Code::BootStrapping::GameCompositionParts::RunTypes(*module, run);
            EXPECT_FALSE(types.empty()) << module->Folder << ": nothing to compose in " << run.Phase;
            if (!run.Types.empty())
                EXPECT_NE(run.Types,
                          Code::BootStrapping::GameCompositionParts::RunTypes(*module, {.Phase = run.Phase}))
                    << module->Folder << ": the run of " << run.Phase
                    << " lists its packages' types as they stand; it need list none";
            for (const auto& type : types) {
                EXPECT_TRUE(composed.insert(type).second)
                    << module->Folder << ": " << type.name() << " twice";
                EXPECT_TRUE(buildable.contains(type))
                    << module->Folder << ": " << type.name() << " is in no entry of the container's list";
            }
        }
    // Every phase of the game's list is named once and filled by some module.
    for (const OrderEntry& entry : order)
        if (entry.IsPhase()) {
            EXPECT_EQ(std::ranges::count(order, entry), 1) << entry.PhaseName << " twice";
            EXPECT_TRUE(phases.contains(entry.PhaseName)) << "no module's run stands in " << entry.PhaseName;
        }
}

// The game's own part of the full list names no composer that a module declares among its
// packages' or groups' types: those come from the modules' runs, each where the list keeps its phase.
TEST(GameModulesTest, TheGamesOwnListNamesNoModulesComposer) {
    std::map<std::type_index, std::string_view> declared;
    for (const FeatureModule* module : GameModules())
        for (const auto* entries : {&module->DIPackages, &module->DIGroups})
            for (const auto& entry : *entries)
                for (const auto& type : entry.Types)
                    declared.emplace(type, module->Folder);
    ASSERT_FALSE(declared.empty());
    for (const auto& entry : Code::BootStrapping::GameCompositionParts::GameOwnTypeOrder())
        if (!entry.IsPhase())
            EXPECT_FALSE(declared.contains(entry.Type)) << entry.Type.name() << " is " << declared[entry.Type]
                                                        << "'s: it belongs in a run of its module";
}

// A run stands where its phase is, whatever the modules' order; one that lists no types composes
// its module's package types, then its group types. A run whose phase the list does not keep is
// still composed, at the end, and reported, so that the game logs it and the tests above fail,
// rather than losing the feature's composers.
TEST(GameModulesTest, RunsStandInTheirPhasesAndARunWithoutItsPhaseIsComposedLast) {
    using Code::BootStrapping::GameCompositionParts::OrderEntry;
    const auto noRegistration = [](KorvaneModules::ReflectionUtilities::TypeRegistry&) {};
    const FeatureModule placed{.Folder = "liveops/placed",
                               .DIPackages = {{"placed", +noRegistration, {typeid(unsigned)}}},
                               .DIGroups = {{"PlacedGroup", +noRegistration, {typeid(float)}}},
                               .Types = {{.Phase = "Second", .Types = {typeid(long)}}, {.Phase = "First"}}};
    const FeatureModule lost{.Folder = "liveops/lost",
                             .Types = {{.Phase = "Gone", .Types = {typeid(char), typeid(bool)}}}};
    const Code::BootStrapping::GameCompositionParts::OwnTypeOrder order{
        typeid(int), OrderEntry::Phase("First"), typeid(short), OrderEntry::Phase("Second"), typeid(double)};
    std::vector<std::string> missing;
    const auto types =
        Code::BootStrapping::GameCompositionParts::JoinModuleRuns(order, {&lost, &placed}, missing);
    EXPECT_EQ(types,
              (Code::BootStrapping::TypeList{typeid(int), typeid(unsigned), typeid(float), typeid(short),
                                             typeid(long), typeid(double), typeid(char), typeid(bool)}));
    EXPECT_EQ(missing, std::vector<std::string>{"Gone"});
}

// A module's package entries are the container's, once each (no hand-kept row of the same name is
// left in the package table), and its groups stand once each among the game's own, where the
// game's groups name their phases: each phase once, each filled (a group without its phase, or a
// phase without its group, stops the list being built).
TEST(GameModulesTest, ModulesPackagesAreTheContainersEntries) {
    const auto& packages = AutogeneratedDI::Packages();
    const auto& own = AutogeneratedDI::GameTypes();
    std::size_t declared = 0;
    for (const FeatureModule* module : GameModules()) {
        for (const auto& package : module->DIPackages) {
            ++declared;
            const auto named = std::ranges::count(packages, package.Name, &AutogeneratedDI::Package::Name);
            EXPECT_EQ(named, 1) << module->Folder << ": " << package.Name;
            auto entry = std::ranges::find(packages, package.Name, &AutogeneratedDI::Package::Name);
            if (entry == packages.end()) continue;
            EXPECT_EQ(entry->Register, package.Register) << package.Name;
            EXPECT_EQ(entry->Types, package.Types) << package.Name;
        }
        for (const auto& group : module->DIGroups) {
            ++declared;
            EXPECT_EQ(std::ranges::count(own, group.Name, &AutogeneratedDI::Package::Name), 1)
                << module->Folder << ": " << group.Name;
            auto entry = std::ranges::find(own, group.Name, &AutogeneratedDI::Package::Name);
            if (entry == own.end()) continue;
            EXPECT_EQ(entry->Register, group.Register) << group.Name;
            EXPECT_EQ(entry->Types, group.Types) << group.Name;
        }
    }
    EXPECT_GT(declared, 0u);
    EXPECT_TRUE(std::ranges::none_of(own, &AutogeneratedDI::Package::IsPhase)) << "a phase left unfilled";
}

// A module's group takes the place of the phase of its name among the game's own groups; a group
// no phase names, a phase no group fills and two groups of one name stop the list being built
// rather than leaving a group out or composing it twice.
TEST(GameModulesTest, GroupsTakeThePhasesOfTheirNames) {
    const auto noRegistration = [](KorvaneModules::ReflectionUtilities::TypeRegistry&) {};
    const auto own = [&](std::vector<std::string> names) {
        std::vector<AutogeneratedDI::Package> groups;
        for (auto& name : names)
            groups.push_back(name.starts_with("phase ")
                                 ? AutogeneratedDI::Package{name.substr(6), nullptr, {}}
                                 : AutogeneratedDI::Package{name, +noRegistration, {typeid(int)}});
        return groups;
    };
    const FeatureModule first{
        .Folder = "liveops/first",
        .DIGroups = {{"B", +noRegistration, {typeid(long)}}, {"A", +noRegistration, {typeid(short)}}}};
    const auto placed = AutogeneratedDI::PlaceGroups(own({"Game", "phase A", "phase B", "Other"}), {&first});
    std::vector<std::string> names;
    for (const auto& group : placed)
        names.push_back(group.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Game", "A", "B", "Other"}));
    EXPECT_EQ(placed[1].Types, std::vector<std::type_index>{typeid(short)});
    EXPECT_FALSE(placed[1].IsPhase());

    const FeatureModule second{.Folder = "liveops/second", .DIGroups = {{"A", +noRegistration, {}}}};
    const std::vector<std::pair<std::vector<std::string>, std::vector<const FeatureModule*>>> refused{
        {{"Game", "phase A"}, {&first}},                       // B has no phase
        {{"Game", "phase A", "phase B", "phase C"}, {&first}}, // C has no group
        {{"phase A", "phase B"}, {&first, &second}},           // two groups named A
        {{"phase A", "phase A", "phase B"}, {&first}},         // A named twice
    };
    for (const auto& [groups, modules] : refused)
        EXPECT_THROW(AutogeneratedDI::PlaceGroups(own(groups), modules), std::exception)
            << groups.size() << " groups, " << modules.size() << " modules";
}

} // namespace
} // namespace GameModulesTest
