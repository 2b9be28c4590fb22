/*
 * Joins the team-collection event to the game's level rewards, level difficulty and view
 * tutorials, and builds the event's client from the container's services. The event hands over
 * plain functions; each is wrapped in a small adapter of the interface the game's registry takes,
 * so the answer is worked out when the game asks and not when the function is registered.
 * TeamCollectionClientSystem makes the game side first, then moves it with the other services into
 * the composition it owns. The registration at the end describes that constructor to the
 * container, and its lists must stay in step with it.
 */
#include "app/composition/TeamCollectionGameSide.h"

#include "base/reflection/TypeRegistry.h"
#include "economy/items/items_service/IItems.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "game/level_playing_context/CurrentLevelPlayingContextGetter.h"
#include "game/level_rewards/LevelRewards.h"
#include "levels/abstractions/LevelSession.h"
#include "liveops/consequences/Consequences.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "liveops/progression_features/ProgressionFeatureFactories.h"
#include "services/cloud/sync/ICloudSynchronizer.h"
#include "services/user_settings/IUserSettings.h"
#include "social/team_views/OpenTeamViewFlow.h"
#include "social/team_views/SecondaryTeamViews.h"
#include "social/teams/TeamEvents.h"
#include "social/user_support/gifts/AttachmentClaiming.h"
#include "story/view_tutorials/TutorialRegistries.h"

namespace FM = KorvaneModules::FeatureManager;
namespace KTC = KorvaneModules::TeamCollection;
namespace PF = FeaturesCommon::ProgressionFeature;

namespace Client::TeamCollectionClient {

namespace {

// The event's part of a level's rewards, as the event answers it.
class TeamCollectionRewardsProvider final : public Client::LevelRewards::ILevelRewardsProvider {
public:
    // Takes the function by value and moves it in, so the provider owns its own copy of whatever
    // the function captured. Anything captured by pointer or reference must outlive the registry's
    // use of this provider.
    explicit TeamCollectionRewardsProvider(
        std::function<std::vector<KorvaneModules::GameItems::GameItemAmount>()> rewards)
        : rewards_(std::move(rewards)) {}
    // Calls the function afresh on each request and keeps no result, so two requests can give
    // different rewards as the event's state moves on. An empty function would throw
    // std::bad_function_call here, at the request, and not when it was registered.
    std::vector<KorvaneModules::GameItems::GameItemAmount> GetRewards() override { return rewards_(); }

private:
    // Set once at construction; the callers of RegisterLevelRewards must pass a callable function,
    // since nothing checks it on the way.
    std::function<std::vector<KorvaneModules::GameItems::GameItemAmount>()> rewards_;
};

// The event's condition of the view tutorials, as the event answers it.
class TeamCollectionTutorialCondition final
    : public KorvaneModules::ViewTutorials::ITutorialCondition,
      public KorvaneModules::ViewTutorials::TutorialConditionIdAttribute {
public:
    // The id is copied into a string held by the attribute base, so the caller's string_view need
    // only be valid during the call. The id sits in one base and the check in the other, which is
    // why the class derives from both and is handed over as one object.
    TeamCollectionTutorialCondition(std::string_view conditionId, std::function<bool()> canRun)
        : TutorialConditionIdAttribute(std::string(conditionId)), canRun_(std::move(canRun)) {}
    // Asks the event each time, with no cached answer, so a condition that was false at
    // registration can become true later without being registered again.
    bool CanRun() override { return canRun_(); }

private:
    // Must be callable: like the rewards function it is not checked before it is called.
    std::function<bool()> canRun_;
};

} // namespace

// The session events go wholly to the context getter, which is made here at once and not on the
// first question about difficulty, so that it exists before any level it has to report on. The two
// registries are only stored, and either may be null; the methods that use them check for that.
TeamCollectionGameSide::TeamCollectionGameSide(
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<Client::LevelRewards::ILevelRewardsProviderRegistry> levelRewardsProviderRegistry,
    std::shared_ptr<KorvaneModules::ViewTutorials::TutorialConditionRegistry> tutorialConditionRegistry)
    : context_(std::make_shared<Client::LevelPlayingContext::CurrentLevelPlayingContextGetter>(
          std::move(levelSessionEvents))),
      levelRewardsProviderRegistry_(std::move(levelRewardsProviderRegistry)),
      tutorialConditionRegistry_(std::move(tutorialConditionRegistry)) {}

// Reads the difficulty through the context getter at the moment of the call and keeps no copy, so
// a caller that needs the value of one particular level must ask while that level is the current
// one.
std::string TeamCollectionGameSide::PlayingLevelDifficulty() const {
    // No null check is needed: context_ is made by the constructor and not replaced afterwards.
    return context_->Get().Difficulty();
}

// Wraps the event's function in a provider and gives it to the game's registry. This object keeps
// no pointer to the provider and has no call to take it back, so how long it lives is up to the
// registry. Each call makes a new provider; calling twice with the same function registers two of
// them, with no check for duplicates here.
void TeamCollectionGameSide::RegisterLevelRewards(
    std::function<std::vector<KorvaneModules::GameItems::GameItemAmount>()> rewards) {
    // Without a registry the function is simply discarded, and the caller is not told that its
    // rewards will not be asked for.
    if (levelRewardsProviderRegistry_)
        levelRewardsProviderRegistry_->Register(
            std::make_shared<TeamCollectionRewardsProvider>(std::move(rewards)));
}

// Works as RegisterLevelRewards does, with an id added: the id and the function become one
// condition object that the tutorial registry receives. The id is passed on as given, with no
// check here for an empty or already used one.
void TeamCollectionGameSide::AddTutorialCondition(std::string_view conditionId,
                                                  std::function<bool()> canRun) {
    // The check comes before make_shared, so with no registry neither the id nor the function is
    // copied into a condition.
    if (tutorialConditionRegistry_)
        tutorialConditionRegistry_->AddCondition(
            std::make_shared<TeamCollectionTutorialCondition>(conditionId, std::move(canRun)));
}

// Takes 36 services by value and sorts them into two groups. The level-rewards and
// tutorial-condition registries go only to the game side, so the event reaches them through its
// two registration calls. The level session events go to both the game side and the composition.
// The other 33 go to the composition alone. No service is checked for null here, and after the
// body has run the parameters are spent: this object keeps nothing but the composition.
TeamCollectionClientSystem::TeamCollectionClientSystem(
    std::shared_ptr<KorvaneModules::Teams::ITeamEvents> teamEvents,
    std::shared_ptr<Korvane::IUserSettings> userSettings, std::shared_ptr<FM::IFeatureManager> featureManager,
    std::shared_ptr<KorvaneModules::Teams::ITeamUserAccount> teamUserAccount,
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<KorvaneModules::KorvaneCloud::Synchronization::ICloudSynchronizer> cloudSynchronizer,
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> rewardFlowFactory,
    std::shared_ptr<KTC::ITeamCollectionTier> teamCollectionTier,
    std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<KorvaneModules::Consequences::IConsequenceRegistry> consequenceRegistry,
    std::shared_ptr<KorvaneModules::Items::IItems> items,
    std::shared_ptr<KorvaneModules::RuntimeTools::IInternetConnectionStatus> internetConnectionStatus,
    std::shared_ptr<KorvaneModules::SharedViewControllers::IInternetHelper> internetHelper,
    std::shared_ptr<PF::IProgressionFeaturesModel> progressionFeaturesModel,
    std::shared_ptr<PF::IProgressionFeatureFactory> progressionFeatureFactory,
    std::shared_ptr<KTC::ITeamCollectionScoreStorage> scoreStorage,
    std::shared_ptr<ITeamCollectionFeatureAssets> featureAssets,
    std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher> sideButtonsRefresher,
    std::shared_ptr<ITeamCollectionFeatureHandler> featureHandler,
    std::shared_ptr<KTC::ITeamCollectionFeatureQuerier> activeFeatureQuerier,
    std::shared_ptr<ITeamCollectionActiveFeatureRetriever> activeFeatureRetriever,
    std::shared_ptr<KTC::ITeamCollectionTournamentPersistence> tournamentPersistence,
    std::shared_ptr<KorvaneModules::SharedViewControllers::ISharedViewControllersFactory>
        sharedViewControllers,
    std::shared_ptr<KorvaneModules::Teams::ITeamInitializeCommandFactory> teamInitializeCommandFactory,
    std::shared_ptr<KTC::ITeamCollectionTournamentJoiner> tournamentJoiner,
    std::shared_ptr<KTC::ITeamCollectionLocalLeaderboard> localLeaderboard,
    std::shared_ptr<KTC::ITeamCollectionTournamentTeamChecker> tournamentTeamChecker,
    std::shared_ptr<Client::LevelRewards::ILevelRewardsProviderRegistry> levelRewardsProviderRegistry,
    std::shared_ptr<Client::UserSupport::IAttachmentClaimerRegistry> attachmentClaimerRegistry,
    std::shared_ptr<PF::IProgressionFeatureButtonEvents> buttonEvents,
    std::shared_ptr<KorvaneModules::Teams::ITeamsViewsHelper> teamsViewsHelper,
    std::shared_ptr<KorvaneModules::Teams::ITeamsTabSelector> teamsTabSelector,
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<KorvaneModules::ViewTutorials::TutorialConditionRegistry> tutorialConditionRegistry,
    std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory) {
    // The level being played is followed from here, ahead of the event's own listeners of the sessions.
    auto gameSide = std::make_shared<TeamCollectionGameSide>(
        levelSessionEvents, std::move(levelRewardsProviderRegistry), std::move(tutorialConditionRegistry));
    // The list is positional, so its order must follow the members of Services: 34 of the
    // constructor's parameters in their own order, then the game side, 35 entries in all. The two
    // registries moved into the game side are left out; adding them here would pass empty
    // pointers. levelSessionEvents was copied above and is moved only now; were the game side made
    // after this list, or given the pointer by move, one of the two would receive null.
    composition_ = std::make_unique<TeamCollectionClientComposition>(
        TeamCollectionClientComposition::Services{std::move(teamEvents),
                                                  std::move(userSettings),
                                                  std::move(featureManager),
                                                  std::move(teamUserAccount),
                                                  std::move(viewPresenter),
                                                  std::move(cloudSynchronizer),
                                                  std::move(rewardFlowFactory),
                                                  std::move(teamCollectionTier),
                                                  std::move(levelSessionEvents),
                                                  std::move(consequenceRegistry),
                                                  std::move(items),
                                                  std::move(internetConnectionStatus),
                                                  std::move(internetHelper),
                                                  std::move(progressionFeaturesModel),
                                                  std::move(progressionFeatureFactory),
                                                  std::move(scoreStorage),
                                                  std::move(featureAssets),
                                                  std::move(sideButtonsRefresher),
                                                  std::move(featureHandler),
                                                  std::move(activeFeatureQuerier),
                                                  std::move(activeFeatureRetriever),
                                                  std::move(tournamentPersistence),
                                                  std::move(sharedViewControllers),
                                                  std::move(teamInitializeCommandFactory),
                                                  std::move(tournamentJoiner),
                                                  std::move(localLeaderboard),
                                                  std::move(tournamentTeamChecker),
                                                  std::move(attachmentClaimerRegistry),
                                                  std::move(buttonEvents),
                                                  std::move(teamsViewsHelper),
                                                  std::move(teamsTabSelector),
                                                  std::move(analytics),
                                                  std::move(configurationGetterFactory),
                                                  std::move(rewardWidgetFactory),
                                                  std::move(gameSide)});
}

// Describes the types to the registry by name so that the container can build the client without a
// direct call to its constructor. It only records descriptions; no TeamCollectionClientSystem is
// made here.
void RegisterTeamCollectionClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using namespace KorvaneModules;
    // The event's own types come from its module, so one call to this function registers both the
    // event and its client; a caller need not register the event's types separately.
    RegisterTeamCollectionFeatureTypes(registry);
    auto assembly = registry.Assembly("TeamCollectionClient");
    // Puts the namespace in front of a short name: named("TeamCollectionClientSystem") gives
    // "Client.TeamCollectionClient.TeamCollectionClientSystem". It returns a new string, so the
    // result does not depend on the argument's lifetime.
    const auto named = [](const char* name) { return std::string("Client.TeamCollectionClient.") + name; };
    // The type list and the name list run in parallel and both follow the constructor, 36 entries
    // each: the ninth type, ILevelSessionEvents, goes with the ninth name, "levelSessionEvents". A
    // service added to the constructor needs an entry at the same place in both lists. The
    // compiler can compare the types with the constructor, but the names are plain strings. The
    // 23rd is registered as "sharedViewControllersFactory", though the C++ parameter is
    // sharedViewControllers, so the names cannot be copied blindly from the signature. No fields
    // are registered for this composer.
    assembly.Class<TeamCollectionClientSystem>(named("TeamCollectionClientSystem"))
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<
            std::shared_ptr<Teams::ITeamEvents>, std::shared_ptr<Korvane::IUserSettings>,
            std::shared_ptr<FM::IFeatureManager>, std::shared_ptr<Teams::ITeamUserAccount>,
            std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
            std::shared_ptr<KorvaneCloud::Synchronization::ICloudSynchronizer>,
            std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory>,
            std::shared_ptr<KTC::ITeamCollectionTier>,
            std::shared_ptr<LevelAbstractions::ILevelSessionEvents>,
            std::shared_ptr<Consequences::IConsequenceRegistry>, std::shared_ptr<Items::IItems>,
            std::shared_ptr<RuntimeTools::IInternetConnectionStatus>,
            std::shared_ptr<KorvaneModules::SharedViewControllers::IInternetHelper>,
            std::shared_ptr<PF::IProgressionFeaturesModel>, std::shared_ptr<PF::IProgressionFeatureFactory>,
            std::shared_ptr<KTC::ITeamCollectionScoreStorage>, std::shared_ptr<ITeamCollectionFeatureAssets>,
            std::shared_ptr<FeatureSideButtons::IFeatureSideButtonsRefresher>,
            std::shared_ptr<ITeamCollectionFeatureHandler>,
            std::shared_ptr<KTC::ITeamCollectionFeatureQuerier>,
            std::shared_ptr<ITeamCollectionActiveFeatureRetriever>,
            std::shared_ptr<KTC::ITeamCollectionTournamentPersistence>,
            std::shared_ptr<KorvaneModules::SharedViewControllers::ISharedViewControllersFactory>,
            std::shared_ptr<Teams::ITeamInitializeCommandFactory>,
            std::shared_ptr<KTC::ITeamCollectionTournamentJoiner>,
            std::shared_ptr<KTC::ITeamCollectionLocalLeaderboard>,
            std::shared_ptr<KTC::ITeamCollectionTournamentTeamChecker>,
            std::shared_ptr<Client::LevelRewards::ILevelRewardsProviderRegistry>,
            std::shared_ptr<Client::UserSupport::IAttachmentClaimerRegistry>,
            std::shared_ptr<PF::IProgressionFeatureButtonEvents>, std::shared_ptr<Teams::ITeamsViewsHelper>,
            std::shared_ptr<Teams::ITeamsTabSelector>, std::shared_ptr<Analytics::IAnalytics>,
            std::shared_ptr<Configuration::IConfigurationGetterFactory>,
            std::shared_ptr<ViewTutorials::TutorialConditionRegistry>,
            std::shared_ptr<Client::Rewards::IRewardWidgetFactory>>(
            {.Parameters = {"teamEvents",
                            "userSettings",
                            "featureManager",
                            "teamUserAccount",
                            "viewPresenter",
                            "cloudSynchronizer",
                            "rewardFlowFactory",
                            "teamCollectionTier",
                            "levelSessionEvents",
                            "consequenceRegistry",
                            "items",
                            "internetConnectionStatus",
                            "internetHelper",
                            "progressionFeaturesModel",
                            "progressionFeatureFactory",
                            "scoreStorage",
                            "featureAssets",
                            "sideButtonsRefresher",
                            "featureHandler",
                            "activeFeatureQuerier",
                            "activeFeatureRetriever",
                            "tournamentPersistence",
                            "sharedViewControllersFactory",
                            "teamInitializeCommandFactory",
                            "tournamentJoiner",
                            "localLeaderboard",
                            "tournamentTeamChecker",
                            "levelRewardsProviderRegistry",
                            "attachmentClaimerRegistry",
                            "buttonEvents",
                            "teamsViewsHelper",
                            "teamsTabSelector",
                            "analytics",
                            "configurationGetterFactory",
                            "tutorialConditionRegistry",
                            "rewardWidgetFactory"}});
}

} // namespace Client::TeamCollectionClient
