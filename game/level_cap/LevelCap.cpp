/*
 * Limits how many main levels are playable by wrapping the level database getter and the
 * end-of-content loop setting. Both wrappers ask one shared cap object each time they are queried,
 * and that object reads the configuration each time. A cap below 1 means no limit throughout. The
 * composer builds the wrappers and publishes them in its public fields, which the registration
 * exposes by name.
 */
#include "game/level_cap/LevelCap.h"

#include "base/reflection/TypeRegistry.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "game/gameboard_level_database/GameboardLevelDatabase.h"

#include <algorithm>

namespace Client::LevelCap {

using namespace KorvaneModules;

std::int32_t ConfigLevelCap::LastPlayableLevelNumber() {
    // A missing getter, a missing configuration and a disabled one all give 0, meaning no cap. A
    // negative number is returned as it is; both users of the cap treat it like 0.
    if (!configGetter_) return 0;
    std::shared_ptr<LevelCapConfig> config = configGetter_->Get();
    if (!config || !config->Enabled) return 0;
    return config->LastPlayableLevelNumber;
}

std::int32_t LevelCappedLevelDatabase::NumAvailableLevels() const {
    const std::int32_t cap = levelCap_->LastPlayableLevelNumber();
    const std::int32_t count = innerDatabase_->NumAvailableLevels();
    // With 200 levels inside, a cap of 50 gives 50, a cap of 300 gives 200, and a cap of 0 or -1
    // gives 200.
    return cap < 1 ? count : std::min(count, cap);
}

std::shared_ptr<LevelAbstractions::ILevelDatabase>
LevelCappedLevelDatabaseGetter::Get(const std::string& levelDatabaseId) {
    std::shared_ptr<LevelAbstractions::ILevelDatabase> inner = innerGetter_->Get(levelDatabaseId);
    if (!inner) return nullptr;
    if (inner->Id() != cappedDatabaseId_) return inner;
    // While the inner getter returns the same instance, callers get the same wrapper back; a new
    // inner instance gets a new wrapper.
    if (cappedDatabase_ && inner == cappedInnerDatabase_) return cappedDatabase_;
    // Must come before the next line, which moves from inner and leaves it empty.
    cappedInnerDatabase_ = inner;
    cappedDatabase_ = std::make_shared<LevelCappedLevelDatabase>(std::move(inner), levelCap_);
    return cappedDatabase_;
}

bool LevelCapEocLoopConfiguration::HasEocLoop() const {
    // Tested first, so a cap wins over the inner setting. Without a cap, a missing inner
    // configuration means no loop.
    if (levelCap_->LastPlayableLevelNumber() > 0) return false;
    return innerConfiguration_ && innerConfiguration_->HasEocLoop();
}

LevelCapSystemComposer::LevelCapSystemComposer(
    std::shared_ptr<LevelAbstractions::ILevelDatabaseGetter> levelDatabaseGetter,
    std::shared_ptr<GamesHub::IEocLoopConfiguration> eocLoopConfiguration,
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory) {
    // One cap object goes to both wrappers, so the level count and the loop follow the same
    // configuration. Without a factory it gets no getter and reports no cap.
    auto levelCap = std::make_shared<ConfigLevelCap>(
        configurationGetterFactory ? configurationGetterFactory->GetConfiguration<LevelCapConfig>()
                                   : nullptr);
    // The parameters have the same names as the fields, so "this->" is needed to reach the fields;
    // the parameters are moved from here.
    this->levelDatabaseGetter = std::make_shared<LevelCappedLevelDatabaseGetter>(
        std::move(levelDatabaseGetter), levelCap,
        BrisevaleGameboardGameCore::LevelDatabase::MainLevelDatabaseId);
    this->eocLoopConfiguration =
        std::make_shared<LevelCapEocLoopConfiguration>(std::move(eocLoopConfiguration), std::move(levelCap));
}

void RegisterLevelCapTypes(ReflectionUtilities::TypeRegistry& registry) {
    // The parameter names are listed in the same order as the constructor's types; change the two
    // together.
    auto assembly = registry.Assembly("com.zarozudidado.levelcap");
    Configuration::RegisterConfigurationModule<LevelCapConfig>(assembly, "Client.LevelCap.LevelCapConfig",
                                                               "LevelCap");
    assembly.Interface<LevelAbstractions::ILevelDatabaseGetter>(
        "KorvaneModules.LevelAbstractions.ILevelDatabaseGetter");
    assembly.Interface<GamesHub::IEocLoopConfiguration>("KorvaneModules.GamesHub.IEocLoopConfiguration");
    assembly.Class<LevelCapSystemComposer>("Client.LevelCap.LevelCapSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<LevelAbstractions::ILevelDatabaseGetter>,
                     std::shared_ptr<GamesHub::IEocLoopConfiguration>,
                     std::shared_ptr<Configuration::IConfigurationGetterFactory>>(
            {.Parameters = {"levelDatabaseGetter", "eocLoopConfiguration", "configurationGetterFactory"}})
        .Field("levelDatabaseGetter", &LevelCapSystemComposer::levelDatabaseGetter)
        .Field("eocLoopConfiguration", &LevelCapSystemComposer::eocLoopConfiguration);
}

} // namespace Client::LevelCap
