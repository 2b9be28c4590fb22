/*
 * Carries out the tiered tournament's calls to the tournament service and records their results.
 * The cloud asks the factory for a command, the command builds a request from the models, and the
 * fiber runs that request and hands it back. After a success the cloud updates the leaderboard
 * cache, then the ranks in the model, and then logs an event. That order matters, because the
 * ranks come from the cache and the events read the model. A failed request is logged and leaves
 * the ranks and the cache as they were.
 */
#include "liveops/tournaments/tiered/TieredTournamentCloud.h"

#include "core/analytics/IAnalytics.h"
#include "foundation/runtime_tools/EngineWrappers.h"

namespace KorvaneModules::TieredTournament {

using KorvaneRequest::RequestPriority;
using TournamentCloud::TournamentCloudApiVersion;

// ---- offline request ----------------------------------------------------------------------------

std::shared_ptr<const TournamentCloud::ProfileList> TieredTournamentOfflineRequest::Profiles() const {
    // A new empty list and not null, so a reader can walk through the rows without a check of its
    // own. The other lists below follow the same rule.
    return std::make_shared<TournamentCloud::ProfileList>();
}
std::shared_ptr<const TournamentCloud::EntryList> TieredTournamentOfflineRequest::Entries() const {
    return std::make_shared<TournamentCloud::EntryList>();
}
std::shared_ptr<TournamentResponseEntry> TieredTournamentOfflineRequest::Entry() const {
    // Made anew on each call, so a caller that changes the entry doesn't affect the next reader.
    return std::make_shared<TournamentResponseEntry>();
}
std::shared_ptr<const TournamentCloud::EntryList> TieredTournamentOfflineRequest::TeamsEntries() const {
    return std::make_shared<TournamentCloud::EntryList>();
}
std::shared_ptr<const TournamentCloud::TeamList> TieredTournamentOfflineRequest::Teams() const {
    return std::make_shared<TournamentCloud::TeamList>();
}
Fibers::Routine TieredTournamentOfflineRequest::Run() {
    // Ends at once, since there is nothing to send.
    co_return;
}

// ---- request chain ------------------------------------------------------------------------------

std::shared_ptr<ITieredTournamentCloudRequestFactory>
TieredTournamentCloudRequestProvider::CreateTournamentRequestFactory() {
    // A new cache for each factory keeps the saved states of two factories apart, though they
    // share the validity checker, the clock and the base factory.
    auto cache = std::make_shared<TournamentCloud::TournamentStateRequestCache>(cacheValidityChecker, clock);
    return std::make_shared<TieredTournamentCloudRequestFactory>(baseTournamentFactory, cache);
}

// ---- commands -----------------------------------------------------------------------------------

JSON::Hashtable TieredTournamentCloudCommandBase::CreateScoreParams(std::int32_t score) {
    JSON::Hashtable params;
    params.Set("score", JSON::Value(score));
    return params;
}

// Static, with its arguments taken by value, so the coroutine holds what it needs and doesn't
// depend on the command object.
Fibers::Routine TieredTournamentCloudCommandBase::Run(std::shared_ptr<ITournamentStateRequest> request,
                                                      StateRequestResult result) {
    // The fiber gets a share in the request, which keeps it alive while it runs. A null request
    // skips this step and is handed back as null, which Succeeded treats as a failure.
    if (request) co_yield std::static_pointer_cast<Fibers::IFiberRunnable>(request);
    // Set after the run, failed runs included, so the caller can look at the error.
    result->value = std::move(request);
}

// Reads the tier when the join is executed, not when the command is made.
JSON::Hashtable TieredTournamentCloudJoinCommand::CreateJoinParams() const {
    JSON::Hashtable params;
    params.Set("tier", JSON::Value(tierModel->Tier()));
    return params;
}

Fibers::Routine TieredTournamentCloudJoinCommand::Execute(StateRequestResult result) {
    // Tier and score travel as two separate parameter sets: with tier 2 and score 40 they are
    // {"tier": 2} and {"score": 40}.
    return Run(cloudRequestFactory->BuildJoinRequest(
                   FeatureId(), CreateJoinParams(), CreateScoreParams(tournamentModel->Score()),
                   RequestPriority::Interactive, TournamentCloudApiVersion::V3),
               std::move(result));
}

Fibers::Routine TieredTournamentCloudSubmitCommand::Execute(StateRequestResult result) {
    // Sends the full score in the model, not the points just won. The status comes back with the
    // same request, so SubmitScore can refresh the board without a second call. It goes out with
    // Default priority, where the other commands use Interactive.
    return Run(cloudRequestFactory->BuildSubmitThenGetStatusRequest(
                   FeatureId(), CreateScoreParams(tournamentModel->Score()), RequestPriority::Default,
                   TournamentCloudApiVersion::V3),
               std::move(result));
}

Fibers::Routine TieredTournamentCloudStatusCommand::Execute(StateRequestResult result) {
    return Run(cloudRequestFactory->BuildStatusRequest(FeatureId(), RequestPriority::Interactive,
                                                       TournamentCloudApiVersion::V3),
               std::move(result));
}

Fibers::Routine TieredTournamentCloudEndCommand::Execute(StateRequestResult result) {
    return Run(cloudRequestFactory->BuildPresentRequest(FeatureId(), RequestPriority::Interactive,
                                                        TournamentCloudApiVersion::V3),
               std::move(result));
}

Fibers::Routine TieredTournamentOfflineCommand::Execute(StateRequestResult result) {
    result->value = std::make_shared<TieredTournamentOfflineRequest>();
    co_return;
}

bool TieredTournamentCloudCommandFactory::IsConnected() const {
    // A missing connection status counts as not connected, which leads submit and status to the
    // offline command.
    return connectionStatus && connectionStatus->IsConnected();
}

std::shared_ptr<ITieredTournamentCloudCommand> TieredTournamentCloudCommandFactory::CreateJoinCommand() {
    // No connection check here: an offline request reports no error, so JoinTournament would count
    // a join that the service has not seen.
    return std::make_shared<TieredTournamentCloudJoinCommand>(tournamentModel, cloudRequestFactory,
                                                              tierModel);
}
std::shared_ptr<ITieredTournamentCloudCommand> TieredTournamentCloudCommandFactory::CreateSubmitCommand() {
    // Decided once, when the command is made. If the connection drops after that, the cloud
    // command still runs and its request reports the outcome.
    if (!IsConnected()) return std::make_shared<TieredTournamentOfflineCommand>();
    return std::make_shared<TieredTournamentCloudSubmitCommand>(tournamentModel, cloudRequestFactory);
}
std::shared_ptr<ITieredTournamentCloudCommand> TieredTournamentCloudCommandFactory::CreateStatusCommand() {
    if (!IsConnected()) return std::make_shared<TieredTournamentOfflineCommand>();
    return std::make_shared<TieredTournamentCloudStatusCommand>(tournamentModel, cloudRequestFactory);
}
std::shared_ptr<ITieredTournamentCloudCommand> TieredTournamentCloudCommandFactory::CreateEndCommand() {
    // Goes out without a connection check, like the join, because an offline success would mark
    // the final rank as presented.
    return std::make_shared<TieredTournamentCloudEndCommand>(tournamentModel, cloudRequestFactory);
}

// ---- analytics ----------------------------------------------------------------------------------

TieredTournamentScoreSubmittedEvent::TieredTournamentScoreSubmittedEvent(
    std::string featureType, std::optional<std::string> tournamentId, std::string featureInstanceId,
    std::int32_t score, std::int32_t rank)
    : TournamentBaseEvent(std::move(featureType), std::move(tournamentId), std::move(featureInstanceId),
                          std::nullopt),
      Score(score), Rank(rank) {}

std::vector<KorvaneAnalytics::EventParameter> TieredTournamentScoreSubmittedEvent::Parameters() const {
    // The base parameters come first, and the two of this event are added behind them.
    auto out = TournamentBaseEvent::Parameters();
    out.push_back({"Score", JSON::Value(Score.paramValue), true});
    out.push_back({"Rank", JSON::Value(Rank.paramValue), true});
    return out;
}

TieredTournamentStatusRequestedEvent::TieredTournamentStatusRequestedEvent(
    std::string featureType, std::optional<std::string> tournamentId, std::string featureInstanceId,
    std::int32_t score, std::int32_t rank)
    : TournamentBaseEvent(std::move(featureType), std::move(tournamentId), std::move(featureInstanceId),
                          std::nullopt),
      Score(score), Rank(rank) {}

std::vector<KorvaneAnalytics::EventParameter> TieredTournamentStatusRequestedEvent::Parameters() const {
    auto out = TournamentBaseEvent::Parameters();
    out.push_back({"Score", JSON::Value(Score.paramValue), true});
    out.push_back({"Rank", JSON::Value(Rank.paramValue), true});
    return out;
}

void TieredTournamentAnalytics::LogJoinedTournament() {
    analytics->LogEvent(std::make_shared<TournamentCommon::TournamentJoinedEvent>(
        featureName, tournamentModel->TournamentBucketId(), tournamentModel->FeatureId().value_or(""),
        tierModel->Tier(), 0, std::nullopt));
}

void TieredTournamentAnalytics::LogTournamentEnd() {
    // Reads score and rank from the model, so EndTournament calls it after the final rank has been
    // stored.
    analytics->LogEvent(std::make_shared<TournamentCommon::TournamentEndedEvent>(
        featureName, tournamentModel->TournamentBucketId(), tournamentModel->FeatureId().value_or(""),
        tournamentModel->Score(), tournamentModel->Rank(), tierModel->Tier(), std::nullopt));
}

void TieredTournamentAnalytics::LogScoreSubmitted() {
    analytics->LogEvent(std::make_shared<TieredTournamentScoreSubmittedEvent>(
        featureName, tournamentModel->TournamentBucketId(), tournamentModel->FeatureId().value_or(""),
        tournamentModel->Score(), tournamentModel->Rank()));
}

void TieredTournamentAnalytics::LogStatusRequested() {
    analytics->LogEvent(std::make_shared<TieredTournamentStatusRequestedEvent>(
        featureName, tournamentModel->TournamentBucketId(), tournamentModel->FeatureId().value_or(""),
        tournamentModel->Score(), tournamentModel->Rank()));
}

void TieredTournamentAnalytics::LogErrorReceived(const std::string& requestType,
                                                 const ITournamentRequest& request) {
    // There may be no response at all, for instance when a request failed before an answer came.
    // The code is then logged as 0 and the error text is left empty, while the request's own error
    // is still reported.
    auto response = request.GetRawResponse();
    analytics->LogEvent(std::make_shared<TournamentCommon::TournamentRequestErrorEvent>(
        featureName, tournamentModel->TournamentBucketId(), tournamentModel->FeatureId().value_or(""),
        requestType, request.Error(), response ? static_cast<std::int32_t>(response->GetReturnCode()) : 0,
        response ? response->ErrorInfo().value_or("") : std::string(), request.AnalyticsId(), std::nullopt));
}

// ---- the cloud ----------------------------------------------------------------------------------

bool TieredTournamentCloud::Succeeded(const char* requestType,
                                      const std::shared_ptr<ITournamentStateRequest>& request) {
    // Three outcomes: a request without an error passes, a request with an error is logged and
    // fails, and a null request fails with no log entry.
    if (request && !request->HasError()) return true;
    if (request) analytics->LogErrorReceived(requestType, *request);
    return false;
}

Fibers::Routine TieredTournamentCloud::JoinTournament(StateRequestResult requestResult) {
    // The command is a temporary that lives until this whole statement ends, so it stays alive
    // while its routine runs.
    co_yield commandFactory->CreateJoinCommand()->Execute(requestResult);
    auto request = requestResult->value;
    // After a failure the model, the join count and the cached board stay as they were, so the
    // join can be tried again.
    if (!Succeeded("join", request)) co_return;
    // The tier already went out with the join; counting the join re-resolves it for the next one.
    tournamentModel->SetJoinedTournament(tournamentModel->FeatureId(), request->TournamentId());
    tierModel->IncrementTimesJoined();
    // Drops the rows of the tournament before, so its standings don't show up in the one just
    // joined.
    leaderboardCache->Clear();
    analytics->LogJoinedTournament();
}

// The score argument is the points to add, not the new total. With 120 stored and 30 passed, the
// last score becomes 120, the score 150, and 150 is sent. If that fails, a later call with 10
// sends 160, so the lost points go along.
Fibers::Routine TieredTournamentCloud::SubmitScore(std::int32_t score, StateRequestResult requestResult) {
    // Both saved before anything is sent: a failed or lost submit keeps the points.
    const std::int32_t old = tournamentModel->Score();
    tournamentModel->SetLastScore(old);
    // Added as unsigned numbers, because signed overflow is undefined in C++. Past the limit the
    // total wraps: 2147483647 plus 1 becomes -2147483648.
    tournamentModel->SetScore(
        static_cast<std::int32_t>(static_cast<std::uint32_t>(old) + static_cast<std::uint32_t>(score)));
    // Must follow SetScore, since the command reads the total from the model.
    co_yield commandFactory->CreateSubmitCommand()->Execute(requestResult);
    auto request = requestResult->value;
    if (!Succeeded("submit", request)) co_return;
    leaderboardCache->Update(request);
    // Saves the rank before it is replaced. If the cache has no board, the rank stays and both
    // values are equal.
    tournamentModel->SetLastRank(tournamentModel->Rank());
    if (auto leaderboard = leaderboardCache->Leaderboard())
        tournamentModel->SetRank(leaderboard->GetUserRank());
    // Reached after an offline submit too, because the offline request reports no error.
    analytics->LogScoreSubmitted();
}

Fibers::Routine TieredTournamentCloud::GetLeaderboard(LeaderboardResult requestResult) {
    // The command delivers a request while the caller expects a leaderboard, so the request goes
    // into a box of its own.
    auto box = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ITournamentStateRequest>>>();
    co_yield commandFactory->CreateStatusCommand()->Execute(box);
    auto request = box->value;
    // The caller's result is left untouched on failure, so it keeps the value it came with.
    if (!Succeeded("status", request)) co_return;
    leaderboardCache->Update(request);
    // Keeps the old and the new place side by side: with rank 7 stored and 4 on the board, the
    // last rank becomes 7 and the rank 4. A second read of the same board makes both 4.
    tournamentModel->SetLastRank(tournamentModel->Rank());
    auto leaderboard = leaderboardCache->Leaderboard();
    if (leaderboard) tournamentModel->SetRank(leaderboard->GetUserRank());
    // Can be null even after a success, when the cache holds no board.
    requestResult->value = leaderboard;
    analytics->LogStatusRequested();
}

Fibers::Routine TieredTournamentCloud::EndTournament(StateRequestResult requestResult) {
    // A repeated call sends nothing and leaves the result untouched, so the tier model doesn't get
    // the same final rank twice.
    if (tournamentModel->FinalRankPresented()) co_return;
    co_yield commandFactory->CreateEndCommand()->Execute(requestResult);
    auto request = requestResult->value;
    if (!Succeeded("present", request)) co_return; // unpresented: a later call tries again
    leaderboardCache->Update(request);
    // Set only after the service has answered without an error. It is set even when no board is
    // found below, and later calls then stop at the first line.
    tournamentModel->SetFinalRankPresented(true);
    if (auto leaderboard = leaderboardCache->Leaderboard()) {
        // The tier model gets this number whatever it is, while the stored rank changes only for a
        // positive one. With rank 5 stored, a final 3 gives last rank 5 and rank 3; a final 0
        // leaves both alone.
        const std::int32_t finalRank = leaderboard->GetUserRank();
        tierModel->AddFinalRank(finalRank);
        // The result names the final board's rank, not the one of the player's last look.
        if (finalRank > 0) {
            tournamentModel->SetLastRank(tournamentModel->Rank());
            tournamentModel->SetRank(finalRank);
        }
    }
    // Comes last so that the event carries the final rank.
    analytics->LogTournamentEnd();
}

} // namespace KorvaneModules::TieredTournament
