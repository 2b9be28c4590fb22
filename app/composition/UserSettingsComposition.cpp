/*
 * Gathers the settings providers of the game's modules into one ordered map for the user-settings
 * store, and wires up what the store and its readers need at start. Two small adapters fetch a
 * typed state from the store on each call and pass saves on to it; they differ in what a missing
 * state gives the caller. The rest prepares a new save: the composer chains configured item limits
 * into a starting-amount retriever, that into an initializer, and keeps the finished data in a
 * field. The last function registers these types by qualified name, so those strings and the
 * constructor parameter names must stay in step with the classes.
 */
#include "app/composition/UserSettingsComposition.h"

#include "app/composition/GameModules.h"
#include "base/reflection/TypeRegistry.h"
#include "board/engine/tutorials/PersistedDynamicTutorialState.h"
#include "economy/inventory_items/InventoryItemsRecords.h"
#include "foundation/configuration/ConfigurationInterfaces.h"

#include <algorithm>
#include <string_view>

namespace KorvaneModules::UserSettings {

namespace {
// The store's providers in their fixed order, by key.
constexpr std::string_view ListedKeys[] = {
    "pgfps",
    "menuTutorial",
    "ghsg",
    "mgmp",
    "eocls",
    "boosterFirstTime",
    "levelWinStreak",
    "dsps",
    "lrpp",
    "simplifiedGameboardTutorials",
    "purchasedPacks",
    "usps",
    "avatarAwards",
    "drps",
    "noAdsFirstInt",
    "ads",
    "adstp",
    "PersistedDynamicTutorial",
    "fmps",
    "iap",
    "in",
    "lats",
    "livesFirstTime",
    "livesLevelSession",
    "localNotificationsForFeatures",
    "hglp",
    "ms",
    "purchaseTracking",
    "rus",
    "st",
    "teamData",
    "TeamHelpStats",
    "userProgression",
    "tbps",
};

// The sort key of a provider: the position of its key in the list, found by a linear search.
// "menuTutorial" gives 1; a key that is not listed gives the length of the list, 34, and so sorts
// behind all the listed ones.
std::size_t ListedPlace(const std::string& key) {
    const auto* found = std::ranges::find(ListedKeys, key);
    return static_cast<std::size_t>(found - std::ranges::begin(ListedKeys));
}
} // namespace

std::span<const std::string_view> BakedSettingsProviders::FixedKeyOrder() {
    return ListedKeys;
}

std::shared_ptr<Korvane::BakedSettingsMap> BakedSettingsProviders::GetBakedMap() {
    std::vector<Korvane::SettingsProvider> providers;
    // The function pointer is checked first because a module may bring no providers at all.
    for (const auto* module : Code::BootStrapping::GameModules())
        if (module->SettingsProviders != nullptr)
            for (auto& provider : module->SettingsProviders())
                providers.push_back(std::move(provider));
    // The sort has to be stable: unlisted keys all share the place 34, and only stability leaves
    // them in the order in which the modules were walked.
    std::ranges::stable_sort(providers, {}, [](const Korvane::SettingsProvider& provider) {
        return ListedPlace(provider.Attribute.Name);
    });
    auto map = std::make_shared<Korvane::BakedSettingsMap>();
    map->Providers = std::move(providers);
    return map;
}

} // namespace KorvaneModules::UserSettings

namespace Code::BootStrapping {

KorvaneModules::MainLevelsProgression::MainLevelsProgressionState&
MainLevelsProgressionUserSettings::GetSettings() {
    // Asked of the store on each call, so nothing here goes stale. The caller gets a reference
    // while this pointer ends with the call, so the state must be kept alive by the store itself.
    auto state =
        userSettings_->GetSettings<KorvaneModules::MainLevelsProgression::MainLevelsProgressionState>();
    return state ? *state : unsaved_;
}

std::shared_ptr<KorvaneModules::DynamicLevelTutorials::PersistedDynamicTutorialState>
DynamicTutorialUserSettings::GetSettings() {
    return userSettings_->GetSettings<KorvaneModules::DynamicLevelTutorials::PersistedDynamicTutorialState>();
}

// Gives 0 when there is no getter, no configuration, no list of limits or no entry for the item. A
// caller therefore can't tell a missing limit from one configured as 0.
std::int32_t InventoryItemLimitsFromConfig::GetLimit(const std::string& item) {
    auto getter =
        configurationGetterFactory_->GetConfiguration<KorvaneModules::InventoryItems::InventoryItemsConfig>();
    if (!getter) return 0;
    auto configuration = getter->Get();
    if (!configuration || !configuration->ItemLimits) return 0;
    for (const auto& limit : *configuration->ItemLimits)
        if (limit.Item == item) return limit.AmountLimit;
    return 0;
}

// Saves at once after the change. The save also runs when the store has no inventory state, in
// which case the amount is dropped without a message.
void InventoryStartingState::SetAmount(Korvane::UserSettingsManager& manager, const std::string& item,
                                       std::int32_t amount) {
    if (auto inventory = manager.GetSettings<KorvaneModules::InventoryItems::PersistableState>())
        inventory->Set(item, amount);
    manager.SaveLocalSettings();
}

UserSettingsInitializationSystemComposer::UserSettingsInitializationSystemComposer(
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory) {
    using namespace Client::UserSettings;
    // Built from the inside out: the limits take the configuration factory, the lives retriever
    // takes the limits, and the initializer takes the list of retrievers.
    auto limits = std::make_shared<InventoryItemLimitsFromConfig>(std::move(configurationGetterFactory));
    auto initializer = std::make_shared<UserSettingsInitializer>(
        std::vector<std::shared_ptr<IStartingInventoryAmountRetriever>>{
            std::make_shared<LivesStartingInventoryAmountRetriever>(std::move(limits))},
        std::make_shared<InventoryStartingState>());
    // The retriever is a temporary; only the result of its Get is kept, so the field is filled by
    // the time the constructor returns.
    userSettingsInitializationData = std::make_shared<Korvane::UserSettingsInitializationData>(
        UserSettingsInitializationDataRetriever(std::move(initializer),
                                                std::make_shared<UserSettingsPatcher>())
            .Get());
}

void RegisterUserSettingsCompositionTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.usersettings.baked");
    assembly
        .Class<KorvaneModules::UserSettings::BakedSettingsProviders>(
            "KorvaneModules.UserSettings.BakedSettingsProviders")
        .Static()
        .StaticMethod("GetBakedMap", &KorvaneModules::UserSettings::BakedSettingsProviders::GetBakedMap);
    assembly.Interface<KorvaneModules::MainLevelsProgression::IMainLevelsProgressionSettings>(
        "KorvaneModules.MainLevelsProgression.IMainLevelsProgressionSettings");
    assembly.Interface<KorvaneModules::DynamicLevelTutorials::IDynamicTutorialUserSettings>(
        "KorvaneModules.DynamicLevelTutorials.IDynamicTutorialUserSettings");
    // The parameter names are listed in the order of the constructor's arguments; a new argument
    // needs its name here too.
    assembly.Class<MainLevelsProgressionUserSettings>("Code.BootStrapping.MainLevelsProgressionUserSettings")
        .Implements<KorvaneModules::MainLevelsProgression::IMainLevelsProgressionSettings>()
        .Constructor<std::shared_ptr<Korvane::IUserSettings>>({.Parameters = {"userSettings"}});
    assembly.Class<DynamicTutorialUserSettings>("Code.BootStrapping.DynamicTutorialUserSettings")
        .Implements<KorvaneModules::DynamicLevelTutorials::IDynamicTutorialUserSettings>()
        .Constructor<std::shared_ptr<Korvane::IUserSettings>>({.Parameters = {"userSettings"}});
    assembly
        .Class<UserSettingsInitializationSystemComposer>(
            "Code.BootStrapping.UserSettingsInitializationSystemComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>>(
            {.Parameters = {"configurationGetterFactory"}})
        .Field("userSettingsInitializationData",
               &UserSettingsInitializationSystemComposer::userSettingsInitializationData);
}

} // namespace Code::BootStrapping
