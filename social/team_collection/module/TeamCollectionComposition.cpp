/*
 * Builds the team-collection event's object graph and registers its types for reflection. Two
 * small composers come first: one publishes the handler, querier, retriever and tournament
 * persistence, the other the themed assets. The client composition then takes those, with the
 * game's other services, and wires retrievers, claimers, flows and the side button bottom-up,
 * since a constructor receives finished collaborators. The progression feature is created near the
 * end, and its activator is passed back to the objects that had to exist before it. Persistence,
 * requirements, claimer and main view are single instances shared by many collaborators, so these
 * work on common state. The two registration functions describe the composers, configurations and
 * interfaces to the type registry.
 */
#include "social/team_collection/module/TeamCollectionComposition.h"

#include "base/reflection/TypeRegistry.h"
#include "economy/game_items/GameItemConsumers.h"
#include "economy/items/items_service/IItems.h"
#include "economy/rewards/giver/RewardGiver.h"
#include "economy/rewards/widgets/RewardWidget.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/configuration/ConfigurationModule.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "levels/abstractions/LevelSession.h"
#include "liveops/consequences/Consequences.h"
#include "liveops/feature_side_buttons/FeatureSideButtons.h"
#include "liveops/progression_features/ProgressionFeatureFactories.h"
#include "platform/engine/core/GameObject.h"
#include "platform/system/DateTime.h"
#include "services/account/Account.h"
#include "services/cloud/api/IRequestFactory.h"
#include "services/cloud/sync/ICloudSynchronizer.h"
#include "services/profile/ProfileSynchronization.h"
#include "services/user_settings/IUserSettings.h"
#include "social/team_views/OpenTeamViewFlow.h"
#include "social/team_views/SecondaryTeamViews.h"
#include "social/teams/TeamEvents.h"
#include "social/user_support/gifts/AttachmentClaiming.h"

namespace FM = KorvaneModules::FeatureManager;
namespace KTC = KorvaneModules::TeamCollection;
namespace PF = FeaturesCommon::ProgressionFeature;

namespace Client::TeamCollectionClient {

namespace {

// Shown on the screens where a level is failed or quit: the points the level would have earned.
class TeamCollectionConsequence final : public KorvaneModules::Consequences::IConsequence {
public:
    TeamCollectionConsequence(std::shared_ptr<ITeamCollectionFeatureAssets> assets,
                              std::shared_ptr<KTC::ITeamCollectionFeatureQuerier> querier,
                              std::shared_ptr<TeamCollectionPointsResolver> points,
                              std::shared_ptr<ITeamCollectionGameSide> gameSide,
                              std::shared_ptr<KorvaneModules::Teams::ITeamUserAccount> account,
                              std::shared_ptr<KTC::ITeamCollectionTournamentPersistence> tournament)
        : assets_(std::move(assets)), querier_(std::move(querier)), points_(std::move(points)),
          gameSide_(std::move(gameSide)), account_(std::move(account)), tournament_(std::move(tournament)) {}
    std::string Identifier() const override { return TeamCollectionNames::FeatureId; }
    // Asked afresh on each call, so a consequence registered once at startup follows the player
    // into and out of a team or tournament. Only the account may be null, which counts as not
    // relevant; the querier and the tournament persistence must be set.
    bool IsRelevant() override {
        return querier_->HasActiveFeature() && account_ && account_->IsTeamMember() &&
               tournament_->HasAlreadyJoinedTournament();
    }
    // Returns null while the assets are not available. If the created object lacks the token
    // component, it is still returned, just without a score. The score is worked out once, at
    // creation, from the difficulty the game side reports at that moment, so a widget kept for
    // later does not follow a change of level.
    Engine::GameObject* GetConsequenceWidget() override {
        if (!assets_ || !assets_->AreAssetsAvailable()) return nullptr;
        Engine::GameObject* object = assets_->CreateConsequenceToken();
        auto* token = object ? object->GetComponent<TeamCollectionConsequenceToken>() : nullptr;
        if (token) token->SetScore(points_->GetPointsForDifficulty(gameSide_->PlayingLevelDifficulty()));
        return object;
    }

private:
    std::shared_ptr<ITeamCollectionFeatureAssets> assets_;
    std::shared_ptr<KTC::ITeamCollectionFeatureQuerier> querier_;
    // The same instance the progression feature client receives, so the token and the client price
    // a difficulty from one configuration.
    std::shared_ptr<TeamCollectionPointsResolver> points_;
    std::shared_ptr<ITeamCollectionGameSide> gameSide_;
    std::shared_ptr<KorvaneModules::Teams::ITeamUserAccount> account_;
    std::shared_ptr<KTC::ITeamCollectionTournamentPersistence> tournament_;
};

} // namespace

// Publishes its results through public members, which are complete once the constructor returns.
// The feature manager is copied because two objects need it, while the user settings are moved at
// their single use.
TeamCollectionFeatureSystem::TeamCollectionFeatureSystem(
    std::shared_ptr<FM::IFeatureManager> featureManager,
    std::shared_ptr<Korvane::IUserSettings> userSettings) {
    // Held by its concrete type for the two constructors below, while the member exposes just the
    // interface. The querier and the retriever must share this one handler with the published
    // member, or they would be working against a different handler object than the rest of the
    // event.
    auto handler = std::make_shared<TeamCollectionFeatureHandler>();
    featureHandler = handler;
    activeFeatureQuerier = std::make_shared<TeamCollectionFeatureQuerier>(featureManager, handler);
    activeFeatureRetriever = std::make_shared<TeamCollectionActiveFeatureRetriever>(featureManager, handler);
    // Reads the activeFeatureRetriever member, so it must come after that member's assignment;
    // moved earlier, it would be handed a null pointer.
    teamCollectionTournamentPersistence = std::make_shared<TeamCollectionTournamentPersistence>(
        std::move(userSettings), activeFeatureRetriever);
}

// The published assets pointer is non-null on every path. Without an assets factory it wraps a
// null themed model, so a consumer has to ask AreAssetsAvailable, as the consequence above does,
// instead of testing the pointer alone.
TeamCollectionThemedAssetsSystem::TeamCollectionThemedAssetsSystem(
    std::shared_ptr<ITeamCollectionFeatureHandler> featureHandler,
    std::shared_ptr<PF::IProgressionFeatureAssetsFactory> featureAssetsFactory) {
    RegisterTeamCollectionTemplates();
    using namespace Client::TeamCollection;
    // A cross-cast between two interfaces of the same object. It shares ownership with the
    // original pointer and gives null if the handler is null or does not implement the framework's
    // interface.
    const FM::FeatureHandler handler = std::dynamic_pointer_cast<FM::IFeatureTypeHandler>(featureHandler);
    std::shared_ptr<TeamCollectionThemedAssets> themed;
    if (featureAssetsFactory)
        themed =
            featureAssetsFactory->CreateFeatureAssets<ITeamCollectionAssetModel, TeamCollectionAssetModel,
                                                      TeamCollectionFeatureMetaData>(
                handler, std::make_shared<TeamCollectionFeatureIdentification>(),
                std::make_shared<TeamCollectionThemeNameRetriever>());
    teamCollectionFeatureAssets = std::make_shared<TeamCollectionFeatureAssets>(themed);
}

// The services arrive by value and are copied into the collaborators, so the struct itself is gone
// after construction. The configuration getter factory, progression feature factory, cloud
// synchronizer, consequence registry and attachment claimer registry are tested for null and their
// step is skipped without them. The game side is called without a test.
TeamCollectionClientComposition::TeamCollectionClientComposition(Services s) {
    // 1-2: configuration and points (the level being played is the game side's).
    std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<TeamCollectionClientConfig>> config;
    // With no factory the getter stays null and is passed on as null to the points resolver and to
    // the auto-join handler.
    if (s.configurationGetterFactory)
        config = s.configurationGetterFactory->GetConfiguration<TeamCollectionClientConfig>();
    auto pointsResolver = std::make_shared<TeamCollectionPointsResolver>(config);
    // 3-6: analytics, the leaderboard's synchronizable, the player's record, milestones and points.
    auto analyticsClient = std::make_shared<KTC::TeamCollectionAnalyticsClient>(
        s.analytics, s.activeFeatureQuerier, s.tournamentPersistence, s.tournamentJoiner);
    // Built early but registered with the cloud synchronizer only in step 19, after the feature
    // has been created.
    auto synchronizable = std::make_shared<TeamCollectionLeaderboardSynchronizable>(s.localLeaderboard);
    // One record object for the whole event: milestones, claimer, progress setter, initializer,
    // leave handler, pending payout, requirements, end flow and framework client all receive this
    // instance. Giving one of them its own would split what they read and write.
    auto persistence =
        std::make_shared<TeamCollectionPersistenceClient>(s.userSettings, s.activeFeatureRetriever);
    auto milestones =
        std::make_shared<TeamCollectionMilestoneRewardsRetriever>(persistence, s.activeFeatureRetriever);
    // Needs the milestones object, so it follows it. The overview, the milestone data, the
    // framework client and the side button share this retriever, which gives them one source for
    // the total.
    auto points = std::make_shared<TeamCollectionTotalPointsRetriever>(s.localLeaderboard, milestones);
    // 7: the main view's data.
    auto overviewData = std::make_shared<TeamCollectionOverviewDataRetriever>(s.teamUserAccount, points);
    auto milestoneData = std::make_shared<TeamCollectionMilestoneDataRetriever>(
        s.activeFeatureRetriever, points, s.localLeaderboard, milestones);
    // A named local because two consumers need it: the main view's data and, in step 14, the end
    // flow. The same holds for the milestone data above.
    auto leaderboardData = std::make_shared<TeamCollectionLeaderboardDataRetriever>(s.localLeaderboard,
                                                                                    s.activeFeatureRetriever);
    auto mainViewData =
        std::make_shared<TeamCollectionMainViewDataRetriever>(leaderboardData, overviewData, milestoneData);
    // 8-9: claims, the seen progress and the main view.
    std::weak_ptr<KTC::ITeamCollectionAnalyticsClient> weakAnalytics = analyticsClient;
    // The main view, the pending payout and the side button all claim through this one object. Its
    // logging callback holds the analytics client weakly, so the claimer does not prolong that
    // client's life; once the client is gone, lock() yields null and the callback does nothing.
    auto claimer = std::make_shared<TeamCollectionMilestoneClaimer>(
        s.userSettings, s.items, s.localLeaderboard, s.activeFeatureRetriever, milestones,
        [weakAnalytics](std::int32_t total, std::int32_t index, std::int32_t required, std::int32_t tier) {
            if (auto a = weakAnalytics.lock()) a->LogMilestoneClaimed(total, index, required, tier);
        },
        persistence);
    auto progressSetter = std::make_shared<TeamCollectionProgressSetter>(persistence, s.activeFeatureQuerier);
    // The end, main and intro flows are all given this controller, so they drive one main view and
    // not one each.
    auto mainView = std::make_shared<TeamCollectionMainViewController>(s.viewPresenter, s.featureAssets,
                                                                       mainViewData, progressSetter, claimer);
    // 10-12: joining, leaving, the payout and the requirements.
    auto initializer = std::make_shared<TeamCollectionInitializer>(
        s.teamInitializeCommandFactory, s.tournamentJoiner, persistence, s.teamCollectionTier);
    // Incomplete until step 20 hands it the feature's activator. It cannot get that here, because
    // the requirements below take this handler and the feature is built on top of them.
    auto leave = std::make_shared<TeamCollectionLeaveTeamHandler>(
        s.teamEvents, s.teamUserAccount, s.sideButtonsRefresher, s.tournamentPersistence, s.teamsViewsHelper,
        persistence);
    auto unclaimed = std::make_shared<TeamCollectionUnclaimedRewards>(
        milestones, s.activeFeatureRetriever, s.localLeaderboard, s.activeFeatureQuerier, s.userSettings);
    // Pairs the finder of unclaimed rewards with the claimer the main view uses. Requirements, end
    // flow and side button share this instance.
    auto pending = std::make_shared<TeamCollectionPendingRewardClaimer>(
        unclaimed, persistence, claimer, s.items, s.rewardFlowFactory, s.userSettings);
    // Kept as a member because Requirements() exposes it and most later steps take it. The
    // collaborators are filled by position, so this list must follow the declaration order of the
    // struct; the last entry is the clock, which returns Unix time in seconds.
    requirements_ = std::make_shared<TeamCollectionRequirements>(TeamCollectionRequirements::Collaborators{
        s.teamUserAccount, s.activeFeatureQuerier, persistence, s.internetConnectionStatus, s.internetHelper,
        std::make_shared<TeamCollectionTeamsAvailability>(), s.localLeaderboard, leave, initializer,
        s.tournamentPersistence, s.sharedViewControllers, pending,
        // The event ends by the clock its instance's end is set in, the feature framework's
        // server time: by the device's clock alone a device set behind (or a back end moved on)
        // kept an instance the framework ends in a running state, its end never shown nor paid.
        [manager = std::weak_ptr<FM::IFeatureManager>(s.featureManager)]() -> std::int64_t {
            // The comparison is strict. A server time of 1,700,000,000 is returned as it is, while
            // 0 or exactly 1,000,000,000 falls through to the device's UTC clock.
            constexpr std::int64_t kNoServerTimeYet = 1'000'000'000; // before any server answer
            // The manager is captured weakly so that the clock does not keep it alive. If it has
            // been destroyed, the time below becomes 0 and the device clock takes over.
            const auto held = manager.lock();
            const std::int64_t server = held ? held->ServerTime() : 0;
            return server > kNoServerTimeYet ? server : System::DateTime::UtcNow().ToUnixTimeSeconds();
        }});
    // 13: the view tutorials' condition, before the feature exists.
    s.gameSide->AddTutorialCondition("TeamCollection/TutorialAvailable", [requirements = requirements_] {
        // Evaluated whenever the tutorials ask, not once here: true while the event is active and
        // the player has not joined, false from the moment of joining. The lambda owns a copy of
        // the requirements pointer and does not capture this, so it stays callable even if the
        // composition is destroyed first.
        return requirements->IsFeatureActive() && !requirements->TournamentJoined();
    });
    // 14: the flows.
    std::weak_ptr<KTC::ITeamCollectionAnalyticsClient> endAnalytics = analyticsClient;
    // Like the leave handler, it gets its activator only in step 20. The collaborators are again
    // positional, and the callback reaches analytics through a weak pointer, so a tournament that
    // ends after the client is gone is simply not logged.
    auto endFlow = std::make_shared<TeamCollectionEndFlow>(TeamCollectionEndFlow::Collaborators{
        s.tournamentTeamChecker, pending, mainView, persistence, requirements_,
        [endAnalytics](std::int32_t score, std::int32_t rank) {
            if (auto a = endAnalytics.lock()) a->LogTournamentEnd(score, rank);
        },
        leaderboardData, milestoneData, s.teamCollectionTier, s.sideButtonsRefresher});
    auto placementFlow = std::make_shared<TeamCollectionPlacementFlow>(requirements_, endFlow);
    // Takes the same end flow as the placement flow above, so the single Initialize call in step
    // 20 serves both routes into it.
    auto mainFlow = std::make_shared<TeamCollectionMainFlow>(endFlow, mainView, requirements_);
    auto introFlow = std::make_shared<TeamCollectionIntroFlow>(
        requirements_, mainView, s.teamUserAccount, s.featureAssets, s.viewPresenter, s.teamsTabSelector);
    // 15: joining without asking.
    auto autoJoin = std::make_shared<TeamCollectionAutoJoinHandler>(
        s.teamEvents, s.teamUserAccount, config, requirements_, s.progressionFeaturesModel);
    // 16: level rewards: the event adds none.
    s.gameSide->RegisterLevelRewards([] { return std::vector<KorvaneModules::GameItems::GameItemAmount>{}; });
    // 17: the framework's client and the side button's controller.
    auto client = std::make_shared<TeamCollectionProgressionFeatureClient>(
        TeamCollectionProgressionFeatureClient::Collaborators{
            pointsResolver, placementFlow, mainFlow, introFlow, s.tournamentPersistence, persistence,
            s.localLeaderboard, requirements_, s.scoreStorage, points, s.tournamentTeamChecker,
            s.progressionFeaturesModel});
    // Shares points, pending payout, claimer and requirements with the flows, so the side button
    // and the views look at the same objects.
    auto buttonController = std::make_shared<TeamCollectionFeatureButtonController>(
        s.teamUserAccount, points, pending, claimer, requirements_, s.tournamentJoiner, s.levelSessionEvents,
        s.buttonEvents);
    // 18: the feature.
    const FM::FeatureHandler handler = std::dynamic_pointer_cast<FM::IFeatureTypeHandler>(s.featureHandler);
    // A non-null handler also proves that s.featureHandler is non-null, which the FeatureId() call
    // relies on. If either condition fails, feature_ stays null, Feature() returns that null
    // pointer and step 20 is skipped.
    if (s.progressionFeatureFactory && handler)
        feature_ = s.progressionFeatureFactory->CreateFeature<TeamCollectionFeatureMetaData>(
            s.featureHandler->FeatureId(), handler, s.featureAssets, client, buttonController);
    // 19: the leaderboard refreshes with every cloud pass.
    if (s.cloudSynchronizer) s.cloudSynchronizer->RegisterCloudSynchronizable(synchronizable, 0);
    // 20: the same activator for the three.
    if (feature_) {
        // Closes a dependency loop. The feature needs the client, the client needs the placement
        // flow, that needs the end flow and the requirements, and those need the leave handler;
        // the activator exists only once the feature does. So it is handed over afterwards, and
        // without a feature none of the three is initialized.
        leave->Initialize(feature_->ProgressionFeatureActivator);
        endFlow->Initialize(feature_->ProgressionFeatureActivator);
        autoJoin->Initialize(feature_->ProgressionFeatureActivator);
    }
    // 21-22: the chests' reward flight and the failed level's token.
    auto claimAnimation = std::make_shared<TeamCollectionRewardClaimAnimationFlow>(s.rewardFlowFactory);
    // Does not depend on the feature having been created. The consequence stays registered and
    // IsRelevant decides at each request whether it applies.
    if (s.consequenceRegistry)
        s.consequenceRegistry->Register(std::make_shared<TeamCollectionConsequence>(
            s.featureAssets, s.activeFeatureQuerier, pointsResolver, s.gameSide, s.teamUserAccount,
            s.tournamentPersistence));
    // 23: support staff's point attachments.
    if (s.attachmentClaimerRegistry)
        s.attachmentClaimerRegistry->Register(
            std::make_shared<TeamCollectionAttachmentClaimer>(s.scoreStorage));
    // 24: what the views' components are handed as they wake.
    auto chestHandler = std::make_shared<TeamCollectionRewardClaimerLifecycleHandler>(claimAnimation);
    // Passed to nothing else in this constructor, so its place in the list below is what holds it
    // after the return.
    auto tooltipHandler =
        std::make_shared<TeamCollectionMilestoneRewardTooltipLifecycleController>(s.rewardWidgetFactory);
    auto introHandler = std::make_shared<TeamCollectionIntroViewInfoLifecycleHandler>(s.teamUserAccount);
    // Analytics is handed on above only through weak pointers, so without its entry here this
    // constructor would leave it no owner, and both logging callbacks would go silent. An object
    // added above that nothing else owns belongs in this list too. Converting to shared_ptr<void>
    // hides the type but keeps the original deleter, so each object is still destroyed correctly.
    kept_ = {analyticsClient, autoJoin, chestHandler, tooltipHandler, introHandler};
}

// Describes the client side: its configuration, three interfaces, the attachment data provider and
// the two composers. The names are strings the compiler cannot check against the C++ types, so
// renaming a class, field or parameter means updating them by hand.
void RegisterTeamCollectionFeatureTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using namespace KorvaneModules;
    auto assembly = registry.Assembly("TeamCollectionClient");
    // Prefixes the namespace: "ITeamCollectionFeatureAssets" becomes
    // "Client.TeamCollectionClient.ITeamCollectionFeatureAssets".
    const auto named = [](const char* name) { return std::string("Client.TeamCollectionClient.") + name; };
    // The same configuration type the composition requests from the getter factory in its first
    // step.
    Configuration::RegisterConfigurationModule<TeamCollectionClientConfig>(
        assembly, named("TeamCollectionClientConfig"), "TeamCollectionClient");
    assembly.Interface<ITeamCollectionFeatureHandler>(named("ITeamCollectionFeatureHandler"));
    assembly.Interface<ITeamCollectionActiveFeatureRetriever>(named("ITeamCollectionActiveFeatureRetriever"));
    assembly.Interface<ITeamCollectionFeatureAssets>(named("ITeamCollectionFeatureAssets"));
    assembly.Class<TeamCollectionAttachmentDataProvider>(named("TeamCollectionAttachmentDataProvider"))
        .Implements<Client::UserSupport::IAttachmentDataProvider>()
        .Constructor();
    // Parameter names are paired with the constructor's types by position. The querier and
    // tournament persistence it publishes have the types the package's TeamCollectionSystem takes
    // as its last two arguments.
    assembly.Class<TeamCollectionFeatureSystem>(named("TeamCollectionFeatureSystem"))
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<FM::IFeatureManager>, std::shared_ptr<Korvane::IUserSettings>>(
            {.Parameters = {"featureManager", "userSettings"}})
        .Field("featureHandler", &TeamCollectionFeatureSystem::featureHandler)
        .Field("activeFeatureQuerier", &TeamCollectionFeatureSystem::activeFeatureQuerier)
        .Field("activeFeatureRetriever", &TeamCollectionFeatureSystem::activeFeatureRetriever)
        .Field("teamCollectionTournamentPersistence",
               &TeamCollectionFeatureSystem::teamCollectionTournamentPersistence);
    // Its first argument has the type and name of the featureHandler field published by the
    // composer above, so that composer comes first in the dependency order.
    assembly.Class<TeamCollectionThemedAssetsSystem>(named("TeamCollectionThemedAssetsSystem"))
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<ITeamCollectionFeatureHandler>,
                     std::shared_ptr<PF::IProgressionFeatureAssetsFactory>>(
            {.Parameters = {"featureHandler", "featureAssetsFactory"}})
        .Field("teamCollectionFeatureAssets", &TeamCollectionThemedAssetsSystem::teamCollectionFeatureAssets);
}

// Describes the package side under its own assembly and namespace. The package depends on the
// client for two of its interfaces, the feature querier and the tournament persistence, whose
// instances TeamCollectionFeatureSystem creates.
void RegisterTeamCollectionPackageTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    using namespace KorvaneModules;
    auto assembly = registry.Assembly("com.zarozudidado.teamcollection");
    // Same scheme with the package's namespace: "ITeamCollectionTier" becomes
    // "KorvaneModules.TeamCollection.ITeamCollectionTier".
    const auto named = [](const char* name) { return std::string("KorvaneModules.TeamCollection.") + name; };
    Configuration::RegisterConfigurationModule<KTC::TeamCollectionConfig>(
        assembly, named("TeamCollectionConfig"), "TeamCollection");
    assembly.Interface<KTC::ITeamCollectionFeatureQuerier>(named("ITeamCollectionFeatureQuerier"));
    assembly.Interface<KTC::ITeamCollectionTournamentPersistence>(
        named("ITeamCollectionTournamentPersistence"));
    assembly.Interface<KTC::ITeamCollectionTournamentTeamChecker>(
        named("ITeamCollectionTournamentTeamChecker"));
    assembly.Interface<KTC::ITeamCollectionLocalLeaderboard>(named("ITeamCollectionLocalLeaderboard"));
    assembly.Interface<KTC::ITeamCollectionItemDistributor>(named("ITeamCollectionItemDistributor"));
    assembly.Interface<KTC::ITeamCollectionTournamentJoiner>(named("ITeamCollectionTournamentJoiner"));
    assembly.Interface<KTC::ITeamCollectionScoreStorage>(named("ITeamCollectionScoreStorage"));
    assembly.Interface<KTC::ITeamCollectionTier>(named("ITeamCollectionTier"));
    // Thirteen constructor types are matched by position with thirteen parameter names; the
    // twelfth type, the feature querier, goes with "featureQuerier". Adding, removing or moving an
    // argument means changing both lists alike. The six fields correspond to the six interfaces
    // registered just above, from the team checker to the tier.
    assembly.Class<KTC::TeamCollectionSystem>(named("TeamCollectionSystem"))
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<
            std::shared_ptr<AccountModule::IAccount>, std::shared_ptr<ProfileSynchronization::IProfileAccess>,
            std::shared_ptr<Analytics::IAnalytics>, std::shared_ptr<Teams::ITeamOperations>,
            std::shared_ptr<KorvaneCloud::Api::IRequestFactory>, std::shared_ptr<Teams::ITeamUserAccount>,
            std::shared_ptr<Teams::ITeamSynchronizer>, std::shared_ptr<GameItems::IGameItemsDistributor>,
            std::shared_ptr<RuntimeTools::IInternetConnectionStatus>,
            std::shared_ptr<GameItems::IGameItemConsumerRegistry>,
            std::shared_ptr<Configuration::IConfigurationGetterFactory>,
            std::shared_ptr<KTC::ITeamCollectionFeatureQuerier>,
            std::shared_ptr<KTC::ITeamCollectionTournamentPersistence>>(
            {.Parameters = {"account", "profileAccess", "analytics", "teamOperations", "requestFactory",
                            "teamUserAccount", "teamSynchronizer", "gameItemsDistributor",
                            "internetConnectionStatus", "gameItemConsumerRegistry",
                            "configurationGetterFactory", "featureQuerier", "tournamentPersistence"}})
        .Field("tournamentTeamChecker", &KTC::TeamCollectionSystem::tournamentTeamChecker)
        .Field("localLeaderboard", &KTC::TeamCollectionSystem::localLeaderboard)
        .Field("itemDistributor", &KTC::TeamCollectionSystem::itemDistributor)
        .Field("tournamentJoiner", &KTC::TeamCollectionSystem::tournamentJoiner)
        .Field("scoreStorage", &KTC::TeamCollectionSystem::scoreStorage)
        .Field("teamCollectionTier", &KTC::TeamCollectionSystem::teamCollectionTier);
}

} // namespace Client::TeamCollectionClient
