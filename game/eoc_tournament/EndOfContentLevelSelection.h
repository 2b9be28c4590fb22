#pragma once

// The game's side of the end-of-content levels: what the package asks of its host (the league's
// feature type, the main database, the configured list) and the level Play starts once every
// main level is done. It sits with the game because the moves registry and the session starter do.

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "game/level_session/LevelSessionStarter.h"
#include "liveops/end_of_content_levels/EndOfContentLevels.h"
#include "liveops/end_of_content_levels/EndOfContentLevelsConfig.h"

#include <functional>
#include <memory>
#include <string>

namespace Korvane {
class IUserSettings;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}
namespace Client::LevelProgress {
class IMovesAdjustmentRegistry;
}

namespace Client::EocTournament {

// Past the last main level every level played is one of the list's, so the main progression's end
// is what tells a list level from a main one.
class EndOfContentLevelsClientDetails final
    : public KorvaneModules::EndOfContentLevelSelection::IEndOfContentLevelsClientDetails {
public:
    explicit EndOfContentLevelsClientDetails(
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression)
        : mainLevelsProgression_(std::move(mainLevelsProgression)) {}

    std::function<void()>& ForceResetProgression() override { return forceReset_; }
    // Each new league starts the list from its first level.
    bool ResetProgressionOnFeatureActivation() override { return true; }
    std::string LevelDatabaseId() override;
    bool SupportsTournamentFeatureType(const std::string& featureType) override;
    bool SupportsPlayingContext(const std::string& context) override;
    bool SupportsLevel(std::int32_t levelIndex) override;
    bool AllowWithoutActiveFeatures() override { return false; }
    bool IsFeatureBlocked() override { return false; }

private:
    bool PastTheMainLevels();

    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression_;
    std::function<void()> forceReset_;
};

// The list of the configuration module "EndOfContentLevels". It is valid when it names at least one
// level and every entry has a level index and at least one move.
class ConfiguredEndOfContentLevels final
    : public KorvaneModules::EndOfContentLevelSelection::IEndOfContentLevelsConfigValidityChecker,
      public KorvaneModules::EndOfContentLevelSelection::IEndOfContentSelectedLevelsGetter {
public:
    explicit ConfiguredEndOfContentLevels(
        std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<
            KorvaneModules::EndOfContentLevelSelection::EndOfContentLevelsConfig>>
            config)
        : config_(std::move(config)) {}
    bool IsConfigValid() override;
    KorvaneModules::EndOfContentLevelSelection::EndOfContentLevels GetLevels() override;

private:
    std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<
        KorvaneModules::EndOfContentLevelSelection::EndOfContentLevelsConfig>>
        config_;
};

// The list's current level, from the main database, once every main level is done and the league
// runs; none otherwise, so the main levels' own rule applies.
class EndOfContentNextLevelSource final : public Client::LevelSessionClient::INextLevelSource {
public:
    EndOfContentNextLevelSource(
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
        std::shared_ptr<KorvaneModules::EndOfContentLevelSelection::IEndOfContentLevelSelector> selector,
        std::shared_ptr<KorvaneModules::LevelAbstractions::IMainLevelsDatabaseGetter>
            mainLevelsDatabaseGetter)
        : mainLevelsProgression_(std::move(mainLevelsProgression)), selector_(std::move(selector)),
          mainLevelsDatabaseGetter_(std::move(mainLevelsDatabaseGetter)) {}
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelProxy> TryGet() override;

private:
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression_;
    std::shared_ptr<KorvaneModules::EndOfContentLevelSelection::IEndOfContentLevelSelector> selector_;
    std::shared_ptr<KorvaneModules::LevelAbstractions::IMainLevelsDatabaseGetter> mainLevelsDatabaseGetter_;
};

struct EndOfContentLevelSelectorServices {
    std::shared_ptr<KorvaneModules::EndOfContentLevelSelection::IEndOfContentLevelsClientDetails> details;
    std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetDatabaseGetter> levelAssetDatabaseGetter;
    std::shared_ptr<Korvane::IUserSettings> userSettings;
    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager;
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents;
    std::shared_ptr<Client::LevelProgress::IMovesAdjustmentRegistry> movesAdjustmentRegistry;
    std::shared_ptr<KorvaneModules::EndOfContentLevelSelection::IEndOfContentLevelsConfigValidityChecker>
        configValidityChecker;
    std::shared_ptr<KorvaneModules::EndOfContentLevelSelection::IEndOfContentSelectedLevelsGetter>
        selectedLevelsGetter;
};

// Builds the walk over the list, registers its moves adjuster "eocLevels" and listens for won
// levels and new leagues; the container's form also makes the game's host pieces and hands the
// session starter the list's level.
class EndOfContentLevelSelectorSystem final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit EndOfContentLevelSelectorSystem(const EndOfContentLevelSelectorServices& services);
    EndOfContentLevelSelectorSystem(
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
        std::shared_ptr<KorvaneModules::LevelAssetDatabases::ILevelAssetDatabaseGetter>
            levelAssetDatabaseGetter,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
        std::shared_ptr<Client::LevelProgress::IMovesAdjustmentRegistry> movesAdjustmentRegistry,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory,
        std::shared_ptr<KorvaneModules::LevelAbstractions::IMainLevelsDatabaseGetter>
            mainLevelsDatabaseGetter,
        std::shared_ptr<Client::LevelSessionClient::INextLevelSourceRegistry> nextLevelSourceRegistry);
    ~EndOfContentLevelSelectorSystem() override;

    std::shared_ptr<KorvaneModules::EndOfContentLevelSelection::IEndOfContentLevelProgress> levelProgress;
    std::shared_ptr<KorvaneModules::EndOfContentLevelSelection::IEndOfContentLevelSelector> levelSelector;

    const std::shared_ptr<KorvaneModules::EndOfContentLevelSelection::IEndOfContentLevelProgression>&
    Progression() const {
        return progression_;
    }

private:
    std::shared_ptr<KorvaneModules::EndOfContentLevelSelection::IEndOfContentLevelProgression> progression_;
    std::unique_ptr<KorvaneModules::EndOfContentLevelSelection::EndOfContentLevelsEventListener> listener_;
};

void RegisterEndOfContentLevelSelectionTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::EocTournament
