/*
 * Declares the bridge between the team-collection event and the game, and the composer that owns
 * the event's client. Calls run both ways through the bridge: the event asks it for the difficulty
 * of the level being played, and gives it functions that the game later calls for rewards and
 * tutorial conditions. The composer builds the bridge and the composition together in its
 * constructor, so once it exists the client is complete and there is no separate start call.
 */
#pragma once

#include "social/team_collection/module/TeamCollectionComposition.h"

#include <memory>

namespace KorvaneModules::ViewTutorials {
// A forward declaration is enough for the types held by shared_ptr, since the deleter is fixed
// where the pointer is made. The source file includes the full headers, because it calls into
// them.
class TutorialConditionRegistry;
}
namespace Client::LevelRewards {
class ILevelRewardsProviderRegistry;
}
namespace Client::LevelPlayingContext {
class CurrentLevelPlayingContextGetter;
}

// The container's composer of the team-collection event's client: it hands the event's
// composition (social/team_collection/module) the game's level flows and view tutorials as the
// event's ITeamCollectionGameSide, and holds the composition for the run.
namespace Client::TeamCollectionClient {

// The event's view of the level flows and the view tutorials. It follows the level being played
// from the moment it is made; a registry it is not handed takes nothing.
class TeamCollectionGameSide final : public ITeamCollectionGameSide {
public:
    // Pass the session events before any level starts that must be reported; the registries may be
    // null, the events are handed on unchecked.
    TeamCollectionGameSide(
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
        std::shared_ptr<Client::LevelRewards::ILevelRewardsProviderRegistry> levelRewardsProviderRegistry,
        std::shared_ptr<KorvaneModules::ViewTutorials::TutorialConditionRegistry> tutorialConditionRegistry);

    // Const because it only reads through context_; the answer can differ from one call to the
    // next as levels change.
    std::string PlayingLevelDifficulty() const override;
    // The function is kept and called later, possibly many times, so what it captures must stay
    // valid after this call returns.
    void RegisterLevelRewards(
        std::function<std::vector<KorvaneModules::GameItems::GameItemAmount>()> rewards) override;
    // The same holds for canRun; conditionId is copied and may point to temporary text.
    void AddTutorialCondition(std::string_view conditionId, std::function<bool()> canRun) override;

private:
    // Made by the constructor and owned from there, unlike the two registries, which are shared
    // with the rest of the game.
    std::shared_ptr<Client::LevelPlayingContext::CurrentLevelPlayingContextGetter> context_;
    // Null means that rewards functions are dropped.
    std::shared_ptr<Client::LevelRewards::ILevelRewardsProviderRegistry> levelRewardsProviderRegistry_;
    // Null means that tutorial conditions are dropped.
    std::shared_ptr<KorvaneModules::ViewTutorials::TutorialConditionRegistry> tutorialConditionRegistry_;
};

// Its whole work is done in the constructor. It must be kept alive as long as the client is
// wanted, because destroying it destroys the composition.
class TeamCollectionClientSystem final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // The order of these parameters is repeated in the source file, in the constructor's
    // definition and in both lists of the registration; change them together.
    TeamCollectionClientSystem(
        std::shared_ptr<KorvaneModules::Teams::ITeamEvents> teamEvents,
        std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<KorvaneModules::Teams::ITeamUserAccount> teamUserAccount,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<KorvaneModules::KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer,
        std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> rewardFlowFactory,
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionTier> teamCollectionTier,
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
        std::shared_ptr<KorvaneModules::Consequences::IConsequenceRegistry> consequenceRegistry,
        std::shared_ptr<KorvaneModules::Items::IItems> items,
        std::shared_ptr<KorvaneModules::RuntimeTools::IInternetConnectionStatus> internetConnectionStatus,
        std::shared_ptr<KorvaneModules::SharedViewControllers::IInternetHelper> internetHelper,
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeaturesModel>
            progressionFeaturesModel,
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureFactory>
            progressionFeatureFactory,
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionScoreStorage> scoreStorage,
        std::shared_ptr<ITeamCollectionFeatureAssets> featureAssets,
        std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher>
            sideButtonsRefresher,
        std::shared_ptr<ITeamCollectionFeatureHandler> featureHandler,
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionFeatureQuerier> activeFeatureQuerier,
        std::shared_ptr<ITeamCollectionActiveFeatureRetriever> activeFeatureRetriever,
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionTournamentPersistence>
            tournamentPersistence,
        std::shared_ptr<KorvaneModules::SharedViewControllers::ISharedViewControllersFactory>
            sharedViewControllers,
        std::shared_ptr<KorvaneModules::Teams::ITeamInitializeCommandFactory> teamInitializeCommandFactory,
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionTournamentJoiner> tournamentJoiner,
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionLocalLeaderboard> localLeaderboard,
        std::shared_ptr<KorvaneModules::TeamCollection::ITeamCollectionTournamentTeamChecker>
            tournamentTeamChecker,
        std::shared_ptr<Client::LevelRewards::ILevelRewardsProviderRegistry> levelRewardsProviderRegistry,
        std::shared_ptr<Client::UserSupport::IAttachmentClaimerRegistry> attachmentClaimerRegistry,
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureButtonEvents> buttonEvents,
        std::shared_ptr<KorvaneModules::Teams::ITeamsViewsHelper> teamsViewsHelper,
        std::shared_ptr<KorvaneModules::Teams::ITeamsTabSelector> teamsTabSelector,
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory,
        std::shared_ptr<KorvaneModules::ViewTutorials::TutorialConditionRegistry> tutorialConditionRegistry,
        std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory);

    // Gives read-only access without passing on ownership: the reference is valid only while this
    // object lives. The dereference needs no check, as the constructor has filled composition_.
    const TeamCollectionClientComposition& Composition() const { return *composition_; }

private:
    // Sole owner of the composition. A unique_ptr needs the full type to destroy it, so the
    // module's header is included above and not replaced by a forward declaration.
    std::unique_ptr<TeamCollectionClientComposition> composition_;
};

// The event's types (RegisterTeamCollectionFeatureTypes) and the client's composer.
void RegisterTeamCollectionClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::TeamCollectionClient
