/*
 * Carries a finished level through to a submitted score and an analytics event. Two subscribers
 * receive the final result: the progressor adds one to the stored progress and starts a
 * submission, and the logger reports the win. Calls made through EocTournamentCloud go to the
 * inner tiered cloud first and signal listeners afterwards. The composer builds these objects in
 * dependency order over one shared model and one feature data provider, and keeps the two
 * subscribers as members.
 */
#include "liveops/eoc_tournament/EocTournamentPackage.h"

#include "core/analytics/IAnalytics.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "levels/abstractions/LevelSession.h"

namespace KorvaneModules::EocTournament {

namespace TT = TieredTournament;
namespace TC = TournamentCommon;

// ---- cloud with events ----------------------------------------------------------------------------

Fibers::Routine EocTournamentCloud::JoinTournament(StateRequestResult requestResult) {
    // The outcome comes back through requestResult, so it can be read only once the inner routine
    // has finished. A result with no value, or with an error, ends the routine without a signal.
    co_yield tieredTournamentCloud->JoinTournament(requestResult);
    if (!requestResult->value || requestResult->value->HasError()) co_return;
    // Joined is raised before the board update, so the join is announced ahead of the board change
    // it brings.
    joined_.Raise();
    leaderboardUpdated_.Raise();
}

Fibers::Routine EocTournamentCloud::SubmitScore(std::int32_t score, StateRequestResult requestResult) {
    co_yield tieredTournamentCloud->SubmitScore(score, requestResult);
    if (requestResult->value && !requestResult->value->HasError()) leaderboardUpdated_.Raise();
}

Fibers::Routine EocTournamentCloud::GetLeaderboard(LeaderboardResult requestResult) {
    co_yield tieredTournamentCloud->GetLeaderboard(requestResult);
    // A value is the only condition here, whereas the state requests also test HasError.
    if (requestResult->value) leaderboardUpdated_.Raise();
}

Fibers::Routine EocTournamentCloud::EndTournament(StateRequestResult requestResult) {
    co_yield tieredTournamentCloud->EndTournament(requestResult);
    if (requestResult->value && !requestResult->value->HasError()) leaderboardUpdated_.Raise();
}

// ---- level progress -------------------------------------------------------------------------------

void EocTournamentLevelProgress::IncreaseProgress() {
    // Stores the new count before raising the signal. The signal carries the step, not the total:
    // going from 4 to 5 stores 5 and raises 1.
    featureDataProvider->SetProgress(featureDataProvider->Progress() + 1);
    progressed_.Raise(1);
}

EocTournamentLevelCompleteProgressor::EocTournamentLevelCompleteProgressor(
    LevelAbstractions::ILevelSessionEvents& levelSessionEvents,
    std::shared_ptr<IEocTournamentActiveQuery> activeQuery,
    std::shared_ptr<TT::ITieredTournamentScoreSubmitter> scoreSubmitter,
    std::shared_ptr<IEocTournamentLevelProgress> eocTournamentLevelProgress,
    std::shared_ptr<IEocTournamentModel> eocTournamentModel, Fibers::FiberBucket bucket)
    : activeQuery(std::move(activeQuery)), scoreSubmitter(std::move(scoreSubmitter)),
      eocTournamentLevelProgress(std::move(eocTournamentLevelProgress)),
      eocTournamentModel(std::move(eocTournamentModel)), fiber(bucket) {
    // The handler captures this, so the progressor must stay at the same address while the
    // subscription is active.
    finalResult_ = levelSessionEvents.AddFinalResult(
        [this](const std::shared_ptr<LevelAbstractions::ILevelSessionData>& data) { OnFinalResult(data); });
}

// A tournament that is due to deactivate stops counting wins even while it is still active. The
// joined state is asked last, and only if the first two checks pass.
bool EocTournamentLevelCompleteProgressor::ShouldProgress() {
    return activeQuery->IsActive() && !activeQuery->ShouldDeactivate() &&
           eocTournamentModel->JoinedTournament();
}

void EocTournamentLevelCompleteProgressor::OnFinalResult(
    const std::shared_ptr<LevelAbstractions::ILevelSessionData>& levelSessionData) {
    // The null test has to come first, because the next condition dereferences the data. The fiber
    // test lets one submission run at a time and comes before the progress changes, so an ignored
    // win leaves both the count and the running submission untouched.
    if (!levelSessionData || !levelSessionData->CompletedLevel() || !ShouldProgress() ||
        !fiber.IsTerminated())
        return;
    // Progress is raised before the submission starts. Nothing here takes it back if the
    // submission fails, so the stored count can be ahead of what the server has accepted.
    eocTournamentLevelProgress->IncreaseProgress();
    fiber.Start(scoreSubmitter->SubmitScore());
}

// ---- analytics ------------------------------------------------------------------------------------

EocTournamentLevelEndedEvent::EocTournamentLevelEndedEvent(
    std::optional<std::string> tournamentId, std::string featureInstanceId, std::string levelSessionId,
    std::string result, std::int32_t progression, std::int32_t potentialTokenReward,
    std::int32_t tokenInventoryTotal, std::int32_t rewardSegment)
    : TournamentBaseEvent(EocTournamentFeatureName::FeatureTypeName, std::move(tournamentId),
                          std::move(featureInstanceId), std::nullopt),
      LevelSessionId(std::move(levelSessionId)), Result(std::move(result)), EocLevelProgression(progression),
      PotentialTokenReward(potentialTokenReward), TokenInventoryTotal(tokenInventoryTotal),
      RewardSegment(rewardSegment) {}

std::vector<KorvaneAnalytics::EventParameter> EocTournamentLevelEndedEvent::Parameters() const {
    // Starts with the parameters of the base event and appends the six of this one, so the base
    // parameters stay in front.
    auto out = TournamentBaseEvent::Parameters();
    out.push_back({"LevelSessionId", JSON::Value(LevelSessionId.paramValue), true});
    out.push_back({"Result", JSON::Value(Result.paramValue), true});
    out.push_back({"EocLevelProgression", JSON::Value(EocLevelProgression.paramValue), true});
    out.push_back({"PotentialTokenReward", JSON::Value(PotentialTokenReward.paramValue), true});
    out.push_back({"TokenInventoryTotal", JSON::Value(TokenInventoryTotal.paramValue), true});
    out.push_back({"RewardSegment", JSON::Value(RewardSegment.paramValue), true});
    return out;
}

// Gathers the event from several sources at the moment of the call. A missing feature id becomes
// an empty string, while a missing bucket id is passed on as missing. The result is sent as the
// text True or False, and the reward segment is 1 for a late entry and 0 otherwise.
void EocTournamentAnalytics::LogLevelEnded(const LevelAbstractions::ILevelSessionData& data) {
    analytics->LogEvent(std::make_shared<EocTournamentLevelEndedEvent>(
        tournamentModel->TournamentBucketId(), tournamentModel->FeatureId().value_or(""), data.SessionId(),
        data.CompletedLevel() ? "True" : "False", eocTournamentLevelProgress->GetCurrentProgress(),
        scoreResolver->Resolve(), tournamentModel->Score(), rewardModel->IsLateEntry() ? 1 : 0));
}

EocTournamentLevelAnalyticsLogger::EocTournamentLevelAnalyticsLogger(
    LevelAbstractions::ILevelSessionEvents& levelSessionEvents,
    std::shared_ptr<IEocTournamentAnalytics> analytics,
    std::shared_ptr<IEocTournamentModel> eocTournamentModel)
    : analytics(std::move(analytics)), eocTournamentModel(std::move(eocTournamentModel)) {
    finalResult_ = levelSessionEvents.AddFinalResult(
        [this](const std::shared_ptr<LevelAbstractions::ILevelSessionData>& data) {
            // The constructor parameters have the same names as the members, so this-> is needed
            // to reach the members. The parameters have been moved from and are gone by the time
            // the handler runs.
            if (data && data->CompletedLevel() && this->eocTournamentModel->JoinedTournament())
                this->analytics->LogLevelEnded(*data);
        });
}

// ---- composer -------------------------------------------------------------------------------------

EocTournamentSystemComposer::EocTournamentSystemComposer(
    std::shared_ptr<TT::ITieredTournamentCloudRequestProvider> cloudRequestProvider,
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configGetterFactory,
    std::shared_ptr<Korvane::IUserSettings> userSettings,
    std::shared_ptr<RuntimeTools::IInternetConnectionStatus> connectionStatus,
    std::shared_ptr<Analytics::IAnalytics> analytics,
    std::shared_ptr<ProfileSynchronization::IProfileAccess> account,
    std::shared_ptr<LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
    std::shared_ptr<IEocTournamentActiveQuery> eocTournamentActiveQuery,
    std::shared_ptr<IEocTournamentFeatureDataProvider> featureDataProvider,
    std::shared_ptr<IEocTournamentScoreResolver> scoreResolver,
    std::shared_ptr<TournamentBots::ITournamentBots> tournamentBots,
    std::shared_ptr<IEocTournamentBotsEnsurerConsumer> eocTournamentBotsEnsurerConsumer)
    : levelSessionEvents_(std::move(levelSessionEvents)) {
    // This one model goes to the analytics, cache, cloud, submitter, progressor and bots ensurer,
    // so they all work from the same tournament state. A second instance for any of them could let
    // their views drift apart.
    auto model = std::make_shared<EocTournamentModel>(featureDataProvider, userSettings);
    eocTournamentModel = model;
    eocTournamentRewardModel = std::make_shared<EocTournamentRewardModel>(featureDataProvider);

    auto configGetter = configGetterFactory->GetConfiguration<EocTournamentConfig>();
    // The tier resolver gets the configuration getter rather than a finished configuration, and
    // feeds the tier model that the commands, the cloud and the analytics share.
    auto tierResolver = std::make_shared<EocTournamentTierResolver>(featureDataProvider, configGetter);
    auto tierModel =
        std::make_shared<TT::TieredTournamentTierModel>(featureDataProvider, userSettings, tierResolver);
    auto tieredAnalytics = std::make_shared<TT::TieredTournamentAnalytics>(
        EocTournamentFeatureName::FeatureTypeName, analytics, model, tierModel);

    // Each leaderboard factory wraps the one before it: the plain one goes into the tiered one,
    // and that one into the factory with bots. The cache must receive the outermost, since an
    // inner one would bypass the bots injector.
    auto rankResolver = std::make_shared<TT::TieredTournamentRankResolver>();
    auto entryFactory = std::make_shared<TT::TieredTournamentLeaderboardEntryFactory>();
    auto userFactory = std::make_shared<TC::LeaderboardUserFactory>(account);
    auto plainFactory =
        std::make_shared<TC::TournamentLeaderboardFactory>(entryFactory, userFactory, rankResolver);
    auto tieredFactory = std::make_shared<TT::TieredTournamentLeaderboardFactory>(plainFactory, userFactory,
                                                                                  rankResolver, account);
    auto injector = std::make_shared<EocTournamentBotsLeaderboardInjector>(tournamentBots);
    auto factoryWithBots = std::make_shared<EocTournamentLeaderboardFactoryWithBots>(tieredFactory, injector);

    leaderboardCache = std::make_shared<TT::TieredTournamentLeaderboardCache>(
        model, TT::SignedLeaderboardStore("EocTournament", "Leaderboard"),
        std::make_shared<TT::TieredTournamentLeaderboardStateMapper>(), factoryWithBots);

    // Commands need the model, the tier model and the connection status; the cloud then needs the
    // commands and the cache, which fixes the order of construction here.
    auto commandFactory = std::make_shared<TT::TieredTournamentCloudCommandFactory>(
        cloudRequestProvider->CreateTournamentRequestFactory(), model, tierModel, connectionStatus);
    auto tieredCloud = std::make_shared<TT::TieredTournamentCloud>(commandFactory, tierModel, model,
                                                                   leaderboardCache, tieredAnalytics);
    // One object is published under two interfaces, so listeners on eocLeaderboardEvents hear
    // about calls made through eocTournamentCloud.
    auto cloud = std::make_shared<EocTournamentCloud>(tieredCloud);
    eocTournamentCloud = cloud;
    eocLeaderboardEvents = cloud;

    // Won levels submit through the inner cloud: they raise no board event of their own.
    auto submitter = std::make_shared<EocTournamentScoreSubmitter>(tieredCloud, scoreResolver, model);
    auto progress = std::make_shared<EocTournamentLevelProgress>(featureDataProvider);
    eocTournamentLevelProgress = progress;
    // Uses the member because the levelSessionEvents parameter was moved from in the initializer
    // list and is empty by now.
    levelCompleteProgressor = std::make_unique<EocTournamentLevelCompleteProgressor>(
        *levelSessionEvents_, eocTournamentActiveQuery, submitter, progress, model);
    auto levelAnalytics = std::make_shared<EocTournamentAnalytics>(analytics, model, scoreResolver,
                                                                   eocTournamentRewardModel, progress);
    // Subscribes after the progressor. The progression in the event includes the level just won
    // only if the progressor's handler has already run, so the order of the two matters.
    levelAnalyticsLogger =
        std::make_unique<EocTournamentLevelAnalyticsLogger>(*levelSessionEvents_, levelAnalytics, model);

    eocTournamentBotsDataInitializer =
        std::make_shared<EocTournamentBotsDataInitializer>(featureDataProvider, tournamentBots);
    auto ensurer =
        std::make_shared<EocTournamentBotsInitializationEnsurer>(featureDataProvider, model, tournamentBots);
    eocTournamentBotsInitializationEnsurer = ensurer;
    // The consumer already exists when the composer runs, so it gets the ensurer through a setter.
    // It may be null, and the ensurer is then reachable only through the member above.
    if (eocTournamentBotsEnsurerConsumer)
        eocTournamentBotsEnsurerConsumer->SetBotsInitializationEnsurer(ensurer);
}

} // namespace KorvaneModules::EocTournament
