/*
 * Runs a team's point-collecting event on top of tournament requests. Points arrive as a game
 * item, pass through the score storage, which adds any backlog, and leave through the cloud calls;
 * standings come back through the retriever and are cached by the local leaderboard. Network steps
 * are fiber routines that yield on a request and hand over the outcome in a shared result box. The
 * persistence object links the parts, holding the joined tournament and team and the points still
 * to be sent.
 */
#include "social/team_collection/TeamCollection.h"

#include "base/logging/Log.h"
#include "foundation/runtime_tools/DateHelper.h"

#include <cmath>
#include <limits>

namespace KorvaneModules::TeamCollection {

using JSON::Hashtable;
using JSON::Value;
using KorvaneAnalytics::EventParameter;
using KorvaneRequest::RequestPriority;
using TournamentCloud::TournamentCloudApiVersion;
using TournamentCommon::EntryType;
using TournamentCommon::LeaderboardUser;
using TournamentCommon::TournamentLeaderboardEntry;

namespace {

// Shared by the four tournament calls below, so a change here moves joining, status, submitting
// and presenting together.
constexpr RequestPriority Priority = RequestPriority::Interactive;
constexpr TournamentCloudApiVersion Version = TournamentCloudApiVersion::V3;

} // namespace

// ---- records -----------------------------------------------------------------------------------

TeamCollectionSettings TeamCollectionSettings::FromSettings(const Hashtable& settings) {
    // A missing key, a value that is no finite number, a negative one or one above 2147483647
    // leaves the default tier. The range test comes before the cast because converting an
    // out-of-range double to an integer is undefined. Fractions are dropped: 2.9 reads as 2.
    TeamCollectionSettings read;
    const Value* tier = settings.Find(TIER_KEY);
    const std::optional<double> number = tier ? tier->AsFiniteNumber() : std::nullopt;
    if (number && *number >= 0 && *number <= std::numeric_limits<std::int32_t>::max())
        read.TeamCollectionTier = static_cast<std::int32_t>(std::trunc(*number));
    return read;
}

Hashtable TeamCollectionSettings::ToTable() const {
    Hashtable table;
    table.Set(TIER_KEY, Value(TeamCollectionTier));
    return table;
}

Hashtable TeamCollectionScore::ToTable() const {
    Hashtable table;
    table.Set(POINTS_KEY, Value(Points));
    return table;
}

// ---- analytics ---------------------------------------------------------------------------------

std::vector<EventParameter> TournamentBaseEvent::Parameters() const {
    // The feature type and instance id are sent even when empty, while TournamentId and TeamId are
    // left out when absent. Derived events call this first and append their own values.
    std::vector<EventParameter> parameters{{"FeatureType", Value(Base.FeatureType), true}};
    if (Base.TournamentId) parameters.push_back({"TournamentId", Value(*Base.TournamentId), false});
    parameters.push_back({"FeatureInstanceId", Value(Base.FeatureInstanceId), true});
    if (Base.TeamId) parameters.push_back({"TeamId", Value(*Base.TeamId), false});
    return parameters;
}

std::vector<EventParameter> TeamCollectionScoreCommittedEvent::Parameters() const {
    auto parameters = TournamentBaseEvent::Parameters();
    parameters.push_back({"ScoreCommitted", Value(ScoreCommitted), true});
    return parameters;
}

std::vector<EventParameter> TeamCollectionStatusRequestEvent::Parameters() const {
    auto parameters = TournamentBaseEvent::Parameters();
    parameters.push_back({"IndividualScore", Value(IndividualScore), true});
    parameters.push_back({"TeamScore", Value(TeamScore), true});
    parameters.push_back({"Rank", Value(Rank), true});
    return parameters;
}

std::vector<EventParameter> TournamentRequestErrorEvent::Parameters() const {
    auto parameters = TournamentBaseEvent::Parameters();
    parameters.push_back({"RequestType", Value(RequestType), true});
    parameters.push_back({"ClientErrorCategory", Value(ClientErrorCategory), true});
    parameters.push_back({"ServerErrorCode", Value(ServerErrorCode), true});
    parameters.push_back({"ServerErrorMessage", Value(ServerErrorMessage), true});
    parameters.push_back({"RequestId", Value(RequestId), true});
    return parameters;
}

// Error events pass withTeam as false and carry no TeamId. With true, a TeamId is set even if the
// stored one is empty, and it names the team joined with, which may differ from the player's
// present team.
TournamentBaseValues TeamCollectionAnalytics::Base(bool withTeam) const {
    std::optional<std::string> teamId;
    if (withTeam) teamId = persistence->GetJoinedTeamId();
    return {featureQuerier->FeatureType(), persistence->GetJoinedTournamentId(),
            featureQuerier->GetFeatureId().value_or(""), std::move(teamId)};
}

void TeamCollectionAnalytics::LogScoreSubmitted(std::int32_t score) {
    analytics->LogEvent(std::make_shared<TeamCollectionScoreCommittedEvent>(Base(true), score));
}

void TeamCollectionAnalytics::LogStatusRequested(std::int32_t individualScore, std::int32_t teamScore,
                                                 std::int32_t rank) {
    analytics->LogEvent(
        std::make_shared<TeamCollectionStatusRequestEvent>(Base(true), individualScore, teamScore, rank));
}

void TeamCollectionAnalytics::LogErrorReceived(const std::string& requestType,
                                               const ITournamentRequest& request) {
    // A request can fail without a response: the code then reads 0 and the message is empty, while
    // the error category still comes from the request itself.
    auto raw = request.GetRawResponse();
    const std::int32_t code = raw ? static_cast<std::int32_t>(raw->GetReturnCode()) : 0;
    const std::string message = raw ? raw->ErrorInfo().value_or("") : "";
    analytics->LogEvent(std::make_shared<TournamentRequestErrorEvent>(
        Base(false), requestType, static_cast<std::int32_t>(request.Error()), code, message,
        request.AnalyticsId()));
}

// ---- tournament calls --------------------------------------------------------------------------

Fibers::Routine TeamCollectionCloud::JoinTournament(Box<std::shared_ptr<ITournamentStateRequest>> result) {
    // The four calls share one pattern: build the request, yield until it has run, report a
    // failure, then publish it. A failed request is published too, so callers test HasError as
    // well as null.
    auto request = requestFactory->BuildJoinRequest(FeatureId(), Hashtable(), TeamCollectionScore{}.ToTable(),
                                                    Priority, Version);
    co_yield std::static_pointer_cast<Fibers::IFiberRunnable>(request);
    if (request->HasError()) analytics->LogErrorReceived("join", *request);
    result->value = request;
}

Fibers::Routine TeamCollectionCloud::GetStatus(Box<std::shared_ptr<ITournamentStateRequest>> result) {
    auto request = requestFactory->BuildStatusRequest(FeatureId(), Priority, Version);
    co_yield std::static_pointer_cast<Fibers::IFiberRunnable>(request);
    if (request->HasError()) analytics->LogErrorReceived("status", *request);
    result->value = request;
}

// The score is taken by value so that the coroutine keeps its own copy across the yield; a
// reference to a caller's temporary could dangle.
Fibers::Routine TeamCollectionCloud::SubmitScore(TeamCollectionScore score,
                                                 Box<std::shared_ptr<ITournamentRequest>> result) {
    auto request = requestFactory->BuildSubmitScoreRequest(FeatureId(), score.ToTable(), Priority, Version);
    co_yield std::static_pointer_cast<Fibers::IFiberRunnable>(request);
    // One event goes out per finished submission: an error, or the points committed. The score
    // storage passes its total, so the committed figure includes the backlog.
    if (request->HasError())
        analytics->LogErrorReceived("submit", *request);
    else
        analytics->LogScoreSubmitted(score.Points);
    result->value = request;
}

Fibers::Routine TeamCollectionCloud::Present(Box<std::shared_ptr<ITournamentPresentRequest>> result) {
    auto request = requestFactory->BuildPresentRequest(FeatureId(), Priority, Version);
    co_yield std::static_pointer_cast<Fibers::IFiberRunnable>(request);
    if (request->HasError()) analytics->LogErrorReceived("present", *request);
    result->value = request;
}

// ---- joining, the team check and the tier --------------------------------------------------------

Fibers::Routine TeamCollectionTournamentJoiner::JoinTournament(Box<bool> hasError) {
    // An earlier join counts as an error here and no request goes out, so the stored team and
    // tournament are not overwritten.
    if (persistence->HasAlreadyJoinedTournament()) {
        hasError->value = true;
        co_return;
    }
    auto joined = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ITournamentStateRequest>>>();
    co_yield cloud->JoinTournament(joined);
    const auto& request = joined->value;
    if (request && !request->HasError()) {
        // The team as it is now: a later rename does not reach the stored name.
        auto team = teamUserAccount->MyTeam();
        persistence->SetJoinedTournamentDetails(team->Id(), team->Name(),
                                                request->TournamentId().value_or(""));
        // Raised after the details are stored, so that a listener asking the persistence finds the
        // new tournament.
        tournamentJoined.Raise();
    }
    hasError->value = !request || request->HasError();
}

bool TeamCollectionTournamentTeamChecker::IsCurrentTeamSameAsTournamentTeam() const {
    if (!teamUserAccount->IsTeamMember()) return false;
    // This is the id of the team at the time of joining. Empty means none was stored, and that
    // must not match, even against a team whose own id is empty.
    const std::string joined = persistence->GetJoinedTeamId();
    return !joined.empty() && joined == teamUserAccount->MyTeam()->Id();
}

// Reads the tier from the team's settings. A team without settings first gets tier 0 written and
// is then read again; the result comes from that second read, not from the 0 just written.
Fibers::Routine TeamCollectionTier::GetTeamTier(Box<std::int32_t> result) {
    const std::vector<std::string> fields{"settings"};
    auto team = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<Teams::ITeam>>>();
    co_yield teamGetOperations->GetUserTeam(fields, team);
    // The empty team (a failed read or no team) is no team: nothing is written for it.
    if (team->value && team->value->Id().empty()) team->value = nullptr;
    if (team->value && !team->value->Settings()) {
        co_yield UpdateTeamTier(0);
        // Cleared so that a second read that delivers nothing leaves no team, rather than the one
        // from before.
        team->value = nullptr;
        co_yield teamGetOperations->GetUserTeam(fields, team);
        if (team->value && team->value->Id().empty()) team->value = nullptr;
    }
    // No team read (a failure or no team): 0, and the stored tier stays as it is.
    result->value = team->value && team->value->Settings()
                        ? TeamCollectionSettings::FromSettings(*team->value->Settings()).TeamCollectionTier
                        : 0;
}

// The answer is received but not looked at: the routine ends the same way whether or not the patch
// went through, so a caller that must know has to read the tier back.
Fibers::Routine TeamCollectionTier::UpdateTeamTier(std::int32_t newTier) {
    auto answer = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<Hashtable>>>();
    co_yield teamSettingsOperations->PatchSettings(TeamCollectionSettings{newTier}.ToTable(), std::nullopt,
                                                   answer);
}

// ---- points ------------------------------------------------------------------------------------

bool TeamCollectionScoreStorage::TrySubmitScore(TeamCollectionScore score) {
    // True means a submission was started, not that it succeeded. One at a time is a rule: Submit
    // fixes its total before the yield and corrects the stored backlog after it, so two
    // overlapping runs would send the same backlog twice.
    if (IsSubmitting() || !teamUserAccount->IsTeamMember() || !featureQuerier->HasActiveFeature())
        return false;
    submitFiber.Start(Submit(score));
    return true;
}

Fibers::Routine TeamCollectionScoreStorage::Submit(TeamCollectionScore score) {
    // With 5 points left over and 3 new, total is 8. On failure the 3 join the 5, leaving 8 for
    // later. On success total - 3 = 5 is taken off, leaving 0; had the backlog grown to 7
    // meanwhile, 2 would remain. That is why the backlog is read again after the yield.
    const std::int32_t total = score.Points + persistence->UnsubmittedPoints();
    if (total == 0) co_return;
    auto submitted = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ITournamentRequest>>>();
    co_yield cloud->SubmitScore(TeamCollectionScore{total}, submitted);
    if (!submitted->value || submitted->value->HasError())
        persistence->SetUnsubmittedPoints(persistence->UnsubmittedPoints() + score.Points);
    else
        // Only what this submission carried: points refused while it ran wait for the next one.
        persistence->SetUnsubmittedPoints(persistence->UnsubmittedPoints() - (total - score.Points));
}

bool TeamCollectionGameItemConsumer::TryConsumeGameItem(
    const GameItems::GameItemAmount& amount, const std::optional<std::string>& /*origin: unused*/) {
    // False tells the caller that the item was not taken: no active feature, another item, or a
    // submission refused. True comes once a submission has started; if that fails, Submit keeps
    // the points in the backlog.
    if (!featureQuerier->HasActiveFeature()) return false;
    if (amount.Id.ItemName() != TeamCollectionItemsFactory::POINTS_ITEM) return false;
    return scoreStorage->TrySubmitScore(TeamCollectionScore{amount.Amount});
}

void TeamCollectionItemDistributor::GiveTeamCollectionPoints(std::int32_t amount) {
    // The points are wrapped as a game item and handed to the general distributor; this method
    // does not submit a score itself.
    GameItems::GameItemsPackage package;
    package.Items.emplace_back(TeamCollectionItemsFactory::CreateTeamCollectionPoints(), amount);
    distributor->Distribute(GameItems::GameItemsDistributionPackage(std::move(package), "ItemsDistributor"));
}

// ---- the team's standings ----------------------------------------------------------------------

std::shared_ptr<TournamentLeaderboardEntry>
TeamCollectionLeaderboardEntryFactory::BuildLeaderboardEntryFromResponseEntry(
    const TournamentCloud::TournamentResponseEntry& responseEntry, EntryType entryType,
    std::shared_ptr<TournamentCommon::ILeaderboardUser> user) {
    auto entry = std::make_shared<TeamCollectionLeaderboardEntry>(
        responseEntry.ProfileId.value_or(""),
        TournamentCommon::ReadScore(responseEntry, TeamCollectionScore::POINTS_KEY), entryType,
        std::move(user));
    // Set after construction because the constructor call does not carry it; without this line the
    // response's mark for a player who left the team would be lost.
    entry->LeftTheEvent = responseEntry.LeftTeam;
    return entry;
}

std::shared_ptr<ITournamentLeaderboard>
TeamCollectionLeaderboardRetriever::PatchTeamLeaderboardWithMembersNotAlreadyInTournament(
    const ITournamentStateRequest& request) const {
    auto leaderboard = leaderboardFactory->BuildLeaderboardFromRequest(request);
    auto& entries = leaderboard->Entries();
    // Members without an entry are added with 0 points, so the board covers the whole team. Rows
    // added here are searched too, so a member listed twice gets one row. With entries A and B and
    // members A, B and C, just C is added.
    for (const auto& member : teamUserAccount->MyTeam()->GetMembers()) {
        const std::string id = member->Id();
        bool inTournament = false;
        for (const auto& entry : entries)
            if (entry && entry->EntryId == id) inTournament = true;
        if (inTournament) continue;
        entries.push_back(std::make_shared<TournamentLeaderboardEntry>(
            id, 0, EntryType::OtherUser,
            std::make_shared<LeaderboardUser>(member->GetAvatar(), member->Name())));
    }
    // Comes after the additions, so that the added members are part of the ranking.
    leaderboard->CalculateRanks();
    return leaderboard;
}

Fibers::Routine TeamCollectionLeaderboardRetriever::GetLeaderboard(
    Box<std::shared_ptr<TeamCollectionLeaderboardResult>> result) {
    // Taken before the first yield and kept: the results are labelled with this id, and the later
    // check compares the current instance against it.
    const std::optional<std::string> featureId = featureQuerier->GetFeatureId();
    auto synchronized =
        std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<Teams::TeamSynchronizationResult>>>();
    co_yield teamSynchronizer->Synchronize(synchronized);
    if (!synchronized->value || !synchronized->value->WasSuccessful || !synchronized->value->Team ||
        synchronized->value->Team->Id().empty()) {
        result->value = std::make_shared<TeamCollectionLeaderboardResult>(
            nullptr, true, TournamentRequestError::UnknownError, featureId);
        co_return;
    }
    // The instance may have ended while the team was synchronized: no call goes out for another
    // instance, nor one without an id.
    if (!featureId || featureQuerier->GetFeatureId() != featureId) {
        result->value = std::make_shared<TeamCollectionLeaderboardResult>(
            nullptr, true, TournamentRequestError::UnknownError, featureId);
        co_return;
    }

    std::shared_ptr<ITournamentStateRequest> request;
    bool alreadyPresented = false;
    // Asked after the synchronization, so an event that reaches its end meanwhile is presented
    // rather than polled. A present request is also a state request, so both branches feed the
    // same code below.
    if (featureQuerier->ShouldFeatureEnd()) {
        auto presented =
            std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ITournamentPresentRequest>>>();
        co_yield cloud->Present(presented);
        request = presented->value;
        alreadyPresented = request && responseResolver->WasAlreadyPresented(*request);
    } else {
        auto status = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ITournamentStateRequest>>>();
        co_yield cloud->GetStatus(status);
        request = status->value;
    }
    if (!request) {
        result->value = std::make_shared<TeamCollectionLeaderboardResult>(
            nullptr, true, TournamentRequestError::UnknownError, featureId);
        co_return;
    }
    // Final standings presented by an earlier call are still the final standings: every refresh
    // after the end presents (the button, the synchronization, the end flow), and only the first
    // is told "presented", so a board refused on the later ones could never be shown nor paid.
    // The event's own flags keep its end from being shown or paid twice.
    auto made = std::make_shared<TeamCollectionLeaderboardResult>(
        request->GetRawResponse(), request->HasError(), request->Error(), featureId);
    // Recorded beside HasError without setting it, so an already presented board is still built
    // when the request has no error.
    made->LeaderboardError.AlreadyPresentedError = alreadyPresented;
    if (!made->LeaderboardError.HasError) {
        auto leaderboard = PatchTeamLeaderboardWithMembersNotAlreadyInTournament(*request);
        // Logged before the board is moved into the result, after which the local pointer is
        // empty.
        analytics->LogStatusRequested(leaderboard->GetUserScore(), leaderboard->GetTotalScore(),
                                      leaderboard->GetUserRank());
        made->SetLeaderboard(std::move(leaderboard));
    }
    result->value = std::move(made);
}

TeamCollectionLocalLeaderboard::TeamCollectionLocalLeaderboard(
    std::shared_ptr<RuntimeTools::IInternetConnectionStatus> connection,
    std::shared_ptr<ITeamCollectionFeatureQuerier> featureQuerier,
    std::shared_ptr<ITeamCollectionTournamentTeamChecker> teamChecker,
    std::shared_ptr<ITeamCollectionLeaderboardRetriever> retriever,
    std::shared_ptr<ITeamCollectionScoreStorage> scoreStorage)
    : connection(std::move(connection)), featureQuerier(std::move(featureQuerier)),
      teamChecker(std::move(teamChecker)), retriever(std::move(retriever)),
      scoreStorage(std::move(scoreStorage)) {
    // The plain name featureQuerier is the parameter, already moved from, hence this->. The cached
    // board belongs to the instance that ended; if kept, GetLeaderboard would go on returning it
    // for the next one.
    deactivated = this->featureQuerier->FeatureDeactivated().Subscribe([this] {
        cachedLeaderboard = nullptr;
        leaderboardError = TeamCollectionLeaderboardError{};
    });
}

// Does not wait for the network: without a cached board it starts an update unless one is running,
// and returns null if no board is there when Start returns. Callers ask again later. A cached
// board is returned without a refresh.
std::shared_ptr<ITournamentLeaderboard> TeamCollectionLocalLeaderboard::GetLeaderboard() {
    if (cachedLeaderboard) return cachedLeaderboard;
    if (updateFiber.IsTerminated()) updateFiber.Start(UpdateLocalLeaderboard());
    return cachedLeaderboard;
}

Fibers::Routine TeamCollectionLocalLeaderboard::UpdateLocalLeaderboard() {
    // Also false for a player in no team or without a stored team, so HasLeftTeamError covers
    // those cases too.
    const bool sameTeam = teamChecker->IsCurrentTeamSameAsTournamentTeam();
    if (!featureQuerier->HasActiveFeature() || !connection->IsConnected() || !sameTeam) {
        leaderboardError.HasError = true;
        leaderboardError.FeatureId = featureQuerier->GetFeatureId();
        leaderboardError.HasLeftTeamError = !sameTeam;
        co_return;
    }
    // The routine does not yield on this, so the fetch below goes ahead without waiting for the
    // outcome.
    scoreStorage->TrySubmitUnsubmittedScore();
    auto retrieved =
        std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<TeamCollectionLeaderboardResult>>>();
    co_yield retriever->GetLeaderboard(retrieved);
    // No result object leaves the earlier board and error as they were. Otherwise both are
    // replaced, and if the new board is null the next GetLeaderboard call starts another update.
    if (!retrieved->value) co_return;
    cachedLeaderboard = retrieved->value->Leaderboard;
    leaderboardError = retrieved->value->LeaderboardError;
}

// ---- composition -------------------------------------------------------------------------------

TeamCollectionSystem::TeamCollectionSystem(
    std::shared_ptr<AccountModule::IAccount> account,
    std::shared_ptr<ProfileSynchronization::IProfileAccess> profileAccess,
    std::shared_ptr<Analytics::IAnalytics> analytics, std::shared_ptr<Teams::ITeamOperations> teamOperations,
    std::shared_ptr<KorvaneCloud::Api::IRequestFactory> requestFactory,
    std::shared_ptr<Teams::ITeamUserAccount> teamUserAccount,
    std::shared_ptr<Teams::ITeamSynchronizer> teamSynchronizer,
    std::shared_ptr<GameItems::IGameItemsDistributor> gameItemsDistributor,
    std::shared_ptr<RuntimeTools::IInternetConnectionStatus> internetConnectionStatus,
    std::shared_ptr<GameItems::IGameItemConsumerRegistry> gameItemConsumerRegistry,
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<ITeamCollectionFeatureQuerier> featureQuerier,
    std::shared_ptr<ITeamCollectionTournamentPersistence> tournamentPersistence,
    std::shared_ptr<RuntimeTools::IKorvaneDateTime> clock) {
    auto settingsGetter =
        std::make_shared<TournamentCloud::TournamentRequestCachingSettingsGetter<TeamCollectionConfig>>(
            configurationGetterFactory->GetConfiguration<TeamCollectionConfig>());
    auto tournamentRequests =
        TournamentCloud::BuildCachingTournamentRequestFactory(requestFactory, account, settingsGetter, clock);

    auto leaderboardFactory = std::make_shared<TournamentCommon::TournamentLeaderboardFactory>(
        std::make_shared<TeamCollectionLeaderboardEntryFactory>(),
        std::make_shared<TournamentCommon::LeaderboardUserFactory>(profileAccess),
        std::make_shared<TournamentCommon::DefaultRankResolver>());

    auto collectionAnalytics =
        std::make_shared<TeamCollectionAnalytics>(analytics, featureQuerier, tournamentPersistence);
    auto cloud =
        std::make_shared<TeamCollectionCloud>(tournamentRequests, featureQuerier, collectionAnalytics);
    auto responseResolver = std::make_shared<TournamentCloud::TournamentResponseResolver>();
    auto retriever = std::make_shared<TeamCollectionLeaderboardRetriever>(
        teamUserAccount, teamSynchronizer, cloud, collectionAnalytics, leaderboardFactory, featureQuerier,
        responseResolver);

    tournamentTeamChecker =
        std::make_shared<TeamCollectionTournamentTeamChecker>(teamUserAccount, tournamentPersistence);
    // Built before its users, the local leaderboard and the item consumer. They share this
    // instance because the rule of one submission at a time is kept per storage object.
    scoreStorage = std::make_shared<TeamCollectionScoreStorage>(cloud, teamUserAccount, featureQuerier,
                                                                tournamentPersistence);
    localLeaderboard = std::make_shared<TeamCollectionLocalLeaderboard>(
        internetConnectionStatus, featureQuerier, tournamentTeamChecker, retriever, scoreStorage);
    auto consumer = std::make_shared<TeamCollectionGameItemConsumer>(scoreStorage, featureQuerier);
    // One object fills both roles here: reading the team and patching its settings.
    teamCollectionTier = std::make_shared<TeamCollectionTier>(teamOperations, teamOperations);
    // The registry is optional. Nothing else here holds the consumer, so without a registry it is
    // destroyed when the constructor ends and no points item arrives through it.
    if (gameItemConsumerRegistry) gameItemConsumerRegistry->Register(consumer);
    itemDistributor = std::make_shared<TeamCollectionItemDistributor>(gameItemsDistributor);
    tournamentJoiner =
        std::make_shared<TeamCollectionTournamentJoiner>(cloud, teamUserAccount, tournamentPersistence);
}

} // namespace KorvaneModules::TeamCollection
