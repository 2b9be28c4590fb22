/*
 * Offers extra levels to players who have completed all the main ones, picked from a configured
 * list but taken from the main level database. The client details decide who qualifies, and the
 * configured list supplies level indexes and move amounts. EndOfContentLevelSelectorSystem builds
 * the verifier, database, progression and selector over them, then hooks into move adjustment,
 * session events and the next-level sources. EndOfContentNextLevelSource turns the selector's
 * current index into a level proxy.
 */
#include "game/eoc_tournament/EndOfContentLevelSelection.h"

#include "base/reflection/TypeRegistry.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "game/eoc_tournament/EndOfContentLevelsMovesAdjuster.h"
#include "game/level_progress/MovesAdjustment.h"
#include "levels/abstractions/LevelDatabase.h"
#include "levels/abstractions/LevelSession.h"
#include "levels/asset_databases/LevelAssetDatabases.h"
#include "levels/main_progression/MainLevelsProgression.h"
#include "liveops/eoc_tournament/EocTournamentRules.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "services/user_settings/IUserSettings.h"

namespace EOCL = KorvaneModules::EndOfContentLevelSelection;

namespace Client::EocTournament {

namespace KM = KorvaneModules;

// The extra levels share the main levels' database, so configured indexes refer to that database.
std::string EndOfContentLevelsClientDetails::LevelDatabaseId() {
    return KM::LevelAssetDatabases::MainLevelDatabaseInfo::ID;
}

// The match is exact and case-sensitive.
bool EndOfContentLevelsClientDetails::SupportsTournamentFeatureType(const std::string& featureType) {
    return featureType == KM::EocTournament::EocTournamentFeatureName::FeatureTypeName;
}

// Without a progression nobody counts as past the main levels, so the two checks below answer
// false as well.
bool EndOfContentLevelsClientDetails::PastTheMainLevels() {
    return mainLevelsProgression_ && mainLevelsProgression_->CompletedAllAvailableLevels();
}

bool EndOfContentLevelsClientDetails::SupportsPlayingContext(const std::string& /*context*/) {
    return PastTheMainLevels();
}

// The index is ignored: this asks whether the player qualifies, not whether the level is on the
// configured list.
bool EndOfContentLevelsClientDetails::SupportsLevel(std::int32_t /*levelIndex*/) {
    return PastTheMainLevels();
}

// One bad entry rejects the whole list. Index 0 with 1 move is the lowest that passes, while a
// list holding index 12 with 20 moves and index -1 with 15 fails. A missing config or an empty
// list fails too.
bool ConfiguredEndOfContentLevels::IsConfigValid() {
    std::shared_ptr<EOCL::EndOfContentLevelsConfig> config = config_ ? config_->Get() : nullptr;
    if (!config || config->Levels.empty()) return false;
    for (const auto& entry : config->Levels)
        if (entry.LevelIndex < 0 || entry.MovesAmount < 1) return false;
    return true;
}

EOCL::EndOfContentLevels ConfiguredEndOfContentLevels::GetLevels() {
    // Entries are copied in config order without the checks of IsConfigValid, so callers must ask
    // that first. A missing config gives an empty list.
    EOCL::EndOfContentLevels levels;
    if (std::shared_ptr<EOCL::EndOfContentLevelsConfig> config = config_ ? config_->Get() : nullptr)
        for (const auto& entry : config->Levels)
            levels.Levels.emplace_back(entry.LevelIndex, entry.MovesAmount);
    return levels;
}

// Null means this source has no level to offer. The progression and the selector are used
// unchecked and must not be null, while the database getter may be.
std::shared_ptr<KM::LevelAbstractions::ILevelProxy> EndOfContentNextLevelSource::TryGet() {
    if (!mainLevelsProgression_->CompletedAllAvailableLevels() || !selector_->HasAvailableLevel())
        return nullptr;
    const std::int32_t index = selector_->GetCurrentLevelIndex();
    // A negative index counts as no level and must not reach GetProxy.
    if (index < 0) return nullptr;
    std::shared_ptr<KM::LevelAbstractions::ILevelDatabase> database =
        mainLevelsDatabaseGetter_ ? mainLevelsDatabaseGetter_->Get() : nullptr;
    return database ? database->GetProxy(index) : nullptr;
}

// The parts are built in order of need: the provider and database go into the progression, and all
// three plus the verifier go into the selector.
EndOfContentLevelSelectorSystem::EndOfContentLevelSelectorSystem(const EndOfContentLevelSelectorServices& s) {
    auto verifier = std::make_shared<EOCL::EndOfContentLevelsFeatureVerifier>(s.details, s.featureManager);
    auto database = std::make_shared<EOCL::EndOfContentLevelDatabase>(s.details, s.levelAssetDatabaseGetter);
    auto levelsProvider =
        std::make_shared<EOCL::EndOfContentLevelsProvider>(s.configValidityChecker, s.selectedLevelsGetter);
    auto progression =
        std::make_shared<EOCL::EndOfContentLevelProgression>(s.userSettings, levelsProvider, database);
    // One progression object is kept here, published as levelProgress and shared with the
    // selector, the adjuster and the listener, so they all work on the same state.
    progression_ = progression;
    levelProgress = progression;
    levelSelector =
        std::make_shared<EOCL::EndOfContentLevelSelector>(database, verifier, levelsProvider, progression);
    // Without a registry no adjuster is made, and the rest of the system is built as usual.
    if (s.movesAdjustmentRegistry)
        s.movesAdjustmentRegistry->Register(std::make_shared<EndOfContentLevelsMovesAdjuster>(
            verifier, s.details, levelsProvider, progression));
    // The listener gets the events by reference and the feature manager as a raw pointer, so this
    // call hands it no ownership of either. This system alone owns the listener.
    if (s.levelSessionEvents)
        listener_ = std::make_unique<EOCL::EndOfContentLevelsEventListener>(
            s.details, verifier, progression, *s.levelSessionEvents, s.featureManager.get());
}

namespace {

// Turns the container's services into the bundle that the other constructor takes. The progression
// comes by const reference because the caller needs it again afterwards.
EndOfContentLevelSelectorServices GameServices(
    const std::shared_ptr<KM::MainLevelsProgression::IMainLevelsProgression>& mainLevelsProgression,
    std::shared_ptr<KM::LevelAssetDatabases::ILevelAssetDatabaseGetter> levelAssetDatabaseGetter,
    std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<KM::FeatureManager::IFeatureManager> featureManager,
    std::shared_ptr<KM::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<Client::LevelProgress::IMovesAdjustmentRegistry> movesAdjustmentRegistry,
    const std::shared_ptr<KM::Configuration::IConfigurationGetterFactory>& configurationGetterFactory) {
    // A null factory still gives a list object, one whose config is always missing: IsConfigValid
    // answers false and GetLevels comes back empty.
    auto list = std::make_shared<ConfiguredEndOfContentLevels>(
        configurationGetterFactory
            ? configurationGetterFactory->GetConfiguration<EOCL::EndOfContentLevelsConfig>()
            : nullptr);
    // Filled by position, so the order must match the struct's fields. The same list object fills
    // the last two places, as validity checker and as levels getter, so both read one config.
    return {std::make_shared<EndOfContentLevelsClientDetails>(mainLevelsProgression),
            std::move(levelAssetDatabaseGetter),
            std::move(userSettings),
            std::move(featureManager),
            std::move(levelSessionEvents),
            std::move(movesAdjustmentRegistry),
            list,
            list};
}

} // namespace

// The progression is passed on without a move, unlike most of the others, because the body below
// still needs it.
EndOfContentLevelSelectorSystem::EndOfContentLevelSelectorSystem(
    std::shared_ptr<KM::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
    std::shared_ptr<KM::LevelAssetDatabases::ILevelAssetDatabaseGetter> levelAssetDatabaseGetter,
    std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<KM::FeatureManager::IFeatureManager> featureManager,
    std::shared_ptr<KM::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<Client::LevelProgress::IMovesAdjustmentRegistry> movesAdjustmentRegistry,
    std::shared_ptr<KM::Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<KM::LevelAbstractions::IMainLevelsDatabaseGetter> mainLevelsDatabaseGetter,
    std::shared_ptr<Client::LevelSessionClient::INextLevelSourceRegistry> nextLevelSourceRegistry)
    : EndOfContentLevelSelectorSystem(
          GameServices(mainLevelsProgression, std::move(levelAssetDatabaseGetter), std::move(userSettings),
                       std::move(featureManager), std::move(levelSessionEvents),
                       std::move(movesAdjustmentRegistry), configurationGetterFactory)) {
    // The delegated constructor has finished by now, so levelSelector is already set and can be
    // shared with the new source. Without a registry the selector still works, but no source is
    // registered for it.
    if (nextLevelSourceRegistry)
        nextLevelSourceRegistry->Register(std::make_shared<EndOfContentNextLevelSource>(
            std::move(mainLevelsProgression), levelSelector, std::move(mainLevelsDatabaseGetter)));
}

// Defined in this file because deleting the listener through its unique_ptr needs the complete
// type, which is available here.
EndOfContentLevelSelectorSystem::~EndOfContentLevelSelectorSystem() = default;

// Also registers the config type that GameServices asks the factory for. The nine parameter names
// must stay in step with the nine constructor types above them.
void RegisterEndOfContentLevelSelectionTypes(KM::ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.endofcontentlevels");
    KM::Configuration::RegisterConfigurationModule<EOCL::EndOfContentLevelsConfig>(
        package, "KorvaneModules.EndOfContentLevelSelection.EndOfContentLevelsConfig", "EndOfContentLevels");
    package.Interface<EOCL::IEndOfContentLevelProgress>(
        "KorvaneModules.EndOfContentLevelSelection.IEndOfContentLevelProgress");
    package.Interface<EOCL::IEndOfContentLevelSelector>(
        "KorvaneModules.EndOfContentLevelSelection.IEndOfContentLevelSelector");
    package
        .Class<EndOfContentLevelSelectorSystem>(
            "KorvaneModules.EndOfContentLevelSelection.EndOfContentLevelSelectorSystem")
        .Implements<KM::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KM::MainLevelsProgression::IMainLevelsProgression>,
                     std::shared_ptr<KM::LevelAssetDatabases::ILevelAssetDatabaseGetter>,
                     std::shared_ptr<Korvane::IUserSettings>,
                     std::shared_ptr<KM::FeatureManager::IFeatureManager>,
                     std::shared_ptr<KM::LevelAbstractions::ILevelSessionEvents>,
                     std::shared_ptr<Client::LevelProgress::IMovesAdjustmentRegistry>,
                     std::shared_ptr<KM::Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<KM::LevelAbstractions::IMainLevelsDatabaseGetter>,
                     std::shared_ptr<Client::LevelSessionClient::INextLevelSourceRegistry>>(
            {.Parameters = {"mainLevelsProgression", "levelAssetDatabaseGetter", "userSettings",
                            "featureManager", "levelSessionEvents", "movesAdjustmentRegistry",
                            "configurationGetterFactory", "mainLevelsDatabaseGetter",
                            "nextLevelSourceRegistry"}})
        .Field("levelProgress", &EndOfContentLevelSelectorSystem::levelProgress)
        .Field("levelSelector", &EndOfContentLevelSelectorSystem::levelSelector);
}

} // namespace Client::EocTournament
