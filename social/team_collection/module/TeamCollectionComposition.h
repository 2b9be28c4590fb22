#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "economy/game_items/GameItemAmount.h"
#include "liveops/progression_features/ProgressionFeatureFactories.h"
#include "social/team_collection/TeamCollectionAnalyticsClient.h"
#include "social/team_collection/game/TeamCollectionAssets.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane {
class IUserSettings;
}
namespace KorvaneModules::Teams {
class ITeamEvents;
class ITeamInitializeCommandFactory;
class ITeamsViewsHelper;
class ITeamsTabSelector;
} // namespace KorvaneModules::Teams
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::KorvaneCloud::Synchronization {
class ICloudSynchronizer;
}
namespace KorvaneModules::RewardGiver {
class IRewardFlowFactory;
class IRewardGiver;
} // namespace KorvaneModules::RewardGiver
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
}
namespace KorvaneModules::Consequences {
class IConsequenceRegistry;
}
namespace KorvaneModules::Items {
class IItems;
}
namespace KorvaneModules::SharedViewControllers {
class IInternetHelper;
class ISharedViewControllersFactory;
} // namespace KorvaneModules::SharedViewControllers
namespace KorvaneModules::FeatureSideButtons {
class IFeatureSideButtonsRefresher;
}
namespace KorvaneModules::Analytics {
class IAnalytics;
}
namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
}
namespace Client::UserSupport {
class IAttachmentClaimerRegistry;
}
namespace Client::Rewards {
class IRewardWidgetFactory;
}

// The team-collection event's composition over the teams, the feature framework and the event's
// tournament package. The container's composer of the client is the game's
// (app/composition/TeamCollectionGameSide.h): it answers what the event needs of the game's own
// layers through ITeamCollectionGameSide and hands the rest on.
namespace Client::TeamCollectionClient {

// What the event needs of the level flows and the view tutorials, which rank above it.
class ITeamCollectionGameSide {
public:
    virtual ~ITeamCollectionGameSide() = default;
    // The difficulty of the level being played ("any" outside a level): it prices a failed level's token.
    virtual std::string PlayingLevelDifficulty() const = 0;
    // Adds the event's part of a level's rewards, as `rewards` answers it at each level's end.
    virtual void
    RegisterLevelRewards(std::function<std::vector<KorvaneModules::GameItems::GameItemAmount>()> rewards) = 0;
    // Lets the view tutorials start the tutorial that names `conditionId` while `canRun` answers true.
    virtual void AddTutorialCondition(std::string_view conditionId, std::function<bool()> canRun) = 0;
};

class TeamCollectionFeatureSystem final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    TeamCollectionFeatureSystem(
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<Korvane::IUserSettings> userSettings);

    std::shared_ptr<ITeamCollectionFeatureHandler> featureHandler;
    std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionFeatureQuerier> activeFeatureQuerier;
    std::shared_ptr<ITeamCollectionActiveFeatureRetriever> activeFeatureRetriever;
    std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionTournamentPersistence>
        teamCollectionTournamentPersistence;
};

class TeamCollectionThemedAssetsSystem final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    TeamCollectionThemedAssetsSystem(
        std::shared_ptr<ITeamCollectionFeatureHandler> featureHandler,
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureAssetsFactory>
            featureAssetsFactory);

    std::shared_ptr<ITeamCollectionFeatureAssets> teamCollectionFeatureAssets;
};

// The event's client: its flows, views, side button and feature, built over `Services` in the
// order their registrations must run; what nothing else holds is held for the run.
class TeamCollectionClientComposition final {
public:
    struct Services {
        std::shared_ptr<KorvaneModules::Teams::ITeamEvents> teamEvents;
        std::shared_ptr<Korvane::IUserSettings> userSettings;
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager;
        std::shared_ptr<KorvaneModules::Teams::ITeamUserAccount> teamUserAccount;
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter;
        std::shared_ptr<KorvaneModules::KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer;
        std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> rewardFlowFactory;
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionTier> teamCollectionTier;
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents;
        std::shared_ptr<KorvaneModules::Consequences::IConsequenceRegistry> consequenceRegistry;
        std::shared_ptr<KorvaneModules::Items::IItems> items;
        std::shared_ptr<KorvaneModules::RuntimeTools::IInternetConnectionStatus> internetConnectionStatus;
        std::shared_ptr<KorvaneModules::SharedViewControllers::IInternetHelper> internetHelper;
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeaturesModel>
            progressionFeaturesModel;
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureFactory>
            progressionFeatureFactory;
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionScoreStorage> scoreStorage;
        std::shared_ptr<ITeamCollectionFeatureAssets> featureAssets;
        std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher>
            sideButtonsRefresher;
        std::shared_ptr<ITeamCollectionFeatureHandler> featureHandler;
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionFeatureQuerier> activeFeatureQuerier;
        std::shared_ptr<ITeamCollectionActiveFeatureRetriever> activeFeatureRetriever;
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionTournamentPersistence>
            tournamentPersistence;
        std::shared_ptr<KorvaneModules::SharedViewControllers::ISharedViewControllersFactory>
            sharedViewControllers;
        std::shared_ptr<KorvaneModules::Teams::ITeamInitializeCommandFactory> teamInitializeCommandFactory;
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionTournamentJoiner> tournamentJoiner;
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionLocalLeaderboard> localLeaderboard;
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionTournamentTeamChecker>
            tournamentTeamChecker;
        std::shared_ptr<Client::UserSupport::IAttachmentClaimerRegistry> attachmentClaimerRegistry;
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureButtonEvents> buttonEvents;
        std::shared_ptr<KorvaneModules::Teams::ITeamsViewsHelper> teamsViewsHelper;
        std::shared_ptr<KorvaneModules::Teams::ITeamsTabSelector> teamsTabSelector;
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics;
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory;
        std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory;
        // Never null: the game's composer hands its own.
        std::shared_ptr<ITeamCollectionGameSide> gameSide;
    };

    explicit TeamCollectionClientComposition(Services s);

    const std::shared_ptr<const FeaturesCommon::ProgressionFeature::ProgressionFeature>& Feature() const {
        return feature_;
    }
    const std::shared_ptr<TeamCollectionRequirements>& Requirements() const { return requirements_; }

private:
    std::shared_ptr<const FeaturesCommon::ProgressionFeature::ProgressionFeature> feature_;
    std::shared_ptr<TeamCollectionRequirements> requirements_;
    // What nothing else holds, held for the run.
    std::vector<std::shared_ptr<void>> kept_;
};

// The event's configuration, its interfaces and its feature and themed-assets composers.
void RegisterTeamCollectionFeatureTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);
// The event's tournament package (score storage, local leaderboard, joiner, tier, checker).
void RegisterTeamCollectionPackageTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::TeamCollectionClient
