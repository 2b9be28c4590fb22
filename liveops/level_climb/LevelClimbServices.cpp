/*
 * Runs the server and offline sides of the race: building requests, joining, submitting scores,
 * refreshing the leaderboard and reporting analytics. Requests run as fibers that put their result
 * in a shared box, so a caller waits for the fiber and then checks the box for null and for
 * errors. A server refresh sends an unsubmitted score, asks for the status if the timer permits
 * and builds rows from the reply, while the local one builds them from the player's progress and
 * the bots. Both store the leaderboard and then mark a finished tournament. A join must record the
 * tournament id before analytics and the refresh read it.
 */
#include "liveops/level_climb/LevelClimbServices.h"

#include "base/logging/Log.h"
#include "core/analytics/ClientErrorEvent.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/StackTrace.h"
#include "core/json/JsonText.h"
#include "core/localization/L.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "foundation/timers/TimeTracker.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "liveops/level_climb/LogCategory.h"
#include "liveops/tournament_bots/TournamentBots.h"
#include "liveops/tournaments/common/TournamentAnalyticsEvents.h"
#include "platform/system/Format.h"

#include <algorithm>
#include <cctype>

namespace KorvaneModules::LevelClimb {

using JSON::Value;
using KorvaneAnalytics::EventParameter;
using TournamentCloud::TournamentRequestError;
using TournamentCommon::EntryType;

namespace {

// The names end up in the join error text. The switch has no default, so compilers can warn when
// an enumerator is added, and the last return covers values outside the enumeration.
const char* ErrorName(TournamentRequestError error) {
    switch (error) {
    case TournamentRequestError::NoError:
        return "NoError";
    case TournamentRequestError::UnknownError:
        return "UnknownError";
    case TournamentRequestError::SubmitWindowEnded:
        return "SubmitWindowEnded";
    case TournamentRequestError::JoinWindowEnded:
        return "JoinWindowEnded";
    case TournamentRequestError::TournamentNotFound:
        return "TournamentNotFound";
    }
    return "UnknownError";
}

// True for no text, for empty text, where all_of holds trivially, and for whitespace alone. The
// character is taken as unsigned because isspace is undefined for negative values other than EOF.
bool IsBlank(const std::optional<std::string>& text) {
    return !text ||
           std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace

// ---- Clock.

System::DateTime LevelClimbServerClock::UtcNow() const {
    // Zero stands for no server time, whether the manager is absent or has none yet. Only a
    // positive value is used; otherwise the injected device clock answers, and the system clock if
    // there is none.
    const std::int32_t serverTime = featureManager ? featureManager->ServerTime() : 0;
    if (serverTime > 0) return System::DateTime::FromUnixTimeSeconds(serverTime);
    return deviceClock ? deviceClock->UtcNow() : System::DateTime::UtcNow();
}

// Whole Unix seconds, the unit used for row timestamps and for the feature's end time.
std::int64_t ToUnixSeconds(System::DateTime time) {
    return time.ToUnixTimeSeconds();
}

// ---- Clouds.

JSON::Hashtable LevelClimbCloudParameterFactory::BuildJoinParameters() {
    JSON::Hashtable parameters;
    parameters.Set("tier", Value(tier->GetTier()));
    // Splits players into two groups by main level. An index equal to LEVEL_FOR_GROUP_DIVISION
    // already gives group 1, and one below it gives group 0.
    parameters.Set("levelGroup",
                   Value(mainLevels->GetCurrentLevelIndex() > LEVEL_FOR_GROUP_DIVISION - 1 ? 1 : 0));
    return parameters;
}

// Used for joins, submits and local responses alike, so that the row always carries the same two
// keys: progress so far and the tier's level count.
JSON::Hashtable LevelClimbCloudParameterFactory::BuildScoreParameters() {
    JSON::Hashtable parameters;
    parameters.Set("maxLevel", Value(progression->GetProgression()));
    parameters.Set("totalLevels", Value(tier->GetLevelsInCurrentTier()));
    return parameters;
}

// Stands in for a server reply with a single row, the local player's. The other lists are created
// empty instead of left null, so a reader can loop over them without a null check.
LocalTournamentResponse::LocalTournamentResponse(std::string tournamentId, JSON::Hashtable scoreObject)
    : tournamentId(std::move(tournamentId)) {
    auto row = std::make_shared<TournamentCloud::TournamentResponseEntry>();
    row->ProfileId = LevelClimbConstants::LOCAL_USER_PROFILE_ID;
    row->ScoreObject = std::make_shared<JSON::Hashtable>(std::move(scoreObject));
    entries = std::make_shared<const TournamentCloud::EntryList>(TournamentCloud::EntryList{row});
    profiles = std::make_shared<const TournamentCloud::ProfileList>();
    teamsEntries = std::make_shared<const TournamentCloud::EntryList>();
    teams = std::make_shared<const TournamentCloud::TeamList>();
}

// Nothing is sent for a local response, so there is no failure to report.
TournamentCloud::ReturnCode LocalTournamentResponse::GetReturnCode() const {
    return TournamentCloud::ReturnCode::NoError;
}

// Finishes at once, as the response was complete at construction. The co_return is what makes this
// body a coroutine.
Fibers::Routine LocalTournamentPresentRequest::Run() {
    co_return;
}

// Does nothing for a request that succeeded or when no analytics object was supplied, so the cloud
// methods can call it unconditionally after each request.
void LevelClimbTournamentCloud::ReportError(const char* requestType, const ITournamentRequest& request) {
    if (request.HasError() && analytics) analytics->SendError(requestType, request);
}

// Joins with the tier and level group for matching and the current score as the first row. The box
// is filled even when the request failed, so the caller must test HasError.
Fibers::Routine LevelClimbTournamentCloud::Join(Box<std::shared_ptr<ITournamentStateRequest>> requestResult) {
    std::shared_ptr<ITournamentStateRequest> request = requestFactory->BuildJoinRequest(
        activation->FeatureID(), cloudParameterFactory->BuildJoinParameters(),
        cloudParameterFactory->BuildScoreParameters(), TournamentCloud::RequestPriority::Interactive,
        TournamentCloud::TournamentCloudApiVersion::V3);
    // Waits here until the request has run. Its error state is meaningful only afterwards, which
    // is why the box and the error report come later.
    co_yield Fibers::Fiber::FiberRunnableToEnumerator(request);
    requestResult->value = request;
    ReportError(TournamentCommon::RequestTypeId::JoinRequestTypeId, *request);
}

// Sends the current progress as an absolute value, not as a difference, so repeating a submit does
// not add levels twice.
Fibers::Routine LevelClimbTournamentCloud::Submit(Box<std::shared_ptr<ITournamentRequest>> requestResult) {
    std::shared_ptr<ITournamentRequest> request = requestFactory->BuildSubmitScoreRequest(
        activation->FeatureID(), cloudParameterFactory->BuildScoreParameters(),
        TournamentCloud::RequestPriority::Interactive, TournamentCloud::TournamentCloudApiVersion::V3);
    co_yield Fibers::Fiber::FiberRunnableToEnumerator(request);
    requestResult->value = request;
    ReportError(TournamentCommon::RequestTypeId::SubmitRequestTypeId, *request);
}

// Fetches the state without sending a score; the caller has to submit first if the reply should
// count new progress.
Fibers::Routine
LevelClimbTournamentCloud::Status(Box<std::shared_ptr<ITournamentStateRequest>> requestResult) {
    std::shared_ptr<ITournamentStateRequest> request = requestFactory->BuildStatusRequest(
        activation->FeatureID(), TournamentCloud::RequestPriority::Interactive,
        TournamentCloud::TournamentCloudApiVersion::V3);
    co_yield Fibers::Fiber::FiberRunnableToEnumerator(request);
    requestResult->value = request;
    ReportError(TournamentCommon::RequestTypeId::StatusRequestTypeId, *request);
}

// Follows the same pattern as the other requests: run, fill the box, then report an error under
// its own request type.
Fibers::Routine
LevelClimbTournamentCloud::Present(Box<std::shared_ptr<ITournamentPresentRequest>> requestResult) {
    std::shared_ptr<ITournamentPresentRequest> request = requestFactory->BuildPresentRequest(
        activation->FeatureID(), TournamentCloud::RequestPriority::Interactive,
        TournamentCloud::TournamentCloudApiVersion::V3);
    co_yield Fibers::Fiber::FiberRunnableToEnumerator(request);
    requestResult->value = request;
    ReportError(TournamentCommon::RequestTypeId::PresentRequestTypeId, *request);
}

// Each local operation answers with this finished request. The score is read at the time of the
// call, so a later status shows later progress.
std::shared_ptr<LocalTournamentPresentRequest>
LevelClimbLocalTournamentCloud::Build(const std::string& tournamentId) {
    return std::make_shared<LocalTournamentPresentRequest>(std::make_shared<LocalTournamentResponse>(
        tournamentId, cloudParameterFactory->BuildScoreParameters()));
}

Fibers::Routine
LevelClimbLocalTournamentCloud::Join(Box<std::shared_ptr<ITournamentStateRequest>> requestResult) {
    // The prefix and the clock's ticks form a non-empty id, which the join needs to count as
    // successful. Joins at different ticks get different ids, and so their own text for seeding
    // rewards.
    requestResult->value = Build("local_" + std::to_string(clock->UtcNow().Ticks()));
    co_return;
}

Fibers::Routine
LevelClimbLocalTournamentCloud::Submit(Box<std::shared_ptr<ITournamentRequest>> requestResult) {
    // Answers under the id stored at joining. A fresh id here would no longer match the tournament
    // the player is in.
    requestResult->value = Build(tournament->GetTournamentId());
    co_return;
}

Fibers::Routine
LevelClimbLocalTournamentCloud::Status(Box<std::shared_ptr<ITournamentStateRequest>> requestResult) {
    // No server is asked; the reply is built again from the current progress.
    requestResult->value = Build(tournament->GetTournamentId());
    co_return;
}

Fibers::Routine
LevelClimbLocalTournamentCloud::Present(Box<std::shared_ptr<ITournamentPresentRequest>> requestResult) {
    requestResult->value = Build(tournament->GetTournamentId());
    co_return;
}

// ---- Leaderboard.

void LevelClimbLeaderboard::SetLeaderboard(std::shared_ptr<ITournamentLeaderboard> value) {
    // Remembers the rank from before the change. If the old leaderboard had the player at 5 and
    // the new one has 3, lastRank becomes 5. A first leaderboard uses its own rank, so no movement
    // shows, and -1 means there is none on either side.
    if (leaderboard)
        lastRank = leaderboard->GetUserRank();
    else if (value)
        lastRank = value->GetUserRank();
    else
        lastRank = -1;
    // Must follow the rank lookup, which still needs both the old leaderboard and the unmoved
    // argument.
    leaderboard = std::move(value);
    // Each new leaderboard restarts the minimum wait. The old timer is removed first so that the
    // id refers to one timer only.
    if (timeTracker) {
        if (auto timer = timeTracker->GetTimer(TIME_TRACKER_ID)) timeTracker->RemoveTimer(timer);
        timeTracker->AddTimer(TIME_TRACKER_ID, configProvider->MinimumTimeBetweenUpdates());
    }
    // Raised last, so that a listener already finds the new leaderboard, the previous rank and the
    // restarted timer.
    updated_.Raise();
}

// An update is due when there is no leaderboard yet, no tracker, no timer or an expired one. Only
// a running timer holds it back.
bool LevelClimbLeaderboard::ShouldUpdateBasedOnTime() {
    if (!leaderboard || !timeTracker) return true;
    std::shared_ptr<TimeTracking::ITimer> timer = timeTracker->GetTimer(TIME_TRACKER_ID);
    return !timer || timer->HasExpired();
}

// With the timer gone, ShouldUpdateBasedOnTime returns true and the next refresh asks the server
// without waiting.
void LevelClimbLeaderboard::ForceRemoveTimeTracker() {
    if (!timeTracker) return;
    if (auto timer = timeTracker->GetTimer(TIME_TRACKER_ID)) timeTracker->RemoveTimer(timer);
}

// Measures from the last successful update on a steady clock, which changes to the device time do
// not affect. It gives 0 before the first update and drops fractions, so 3.9 seconds count as 3.
std::int64_t LevelClimbLeaderboardUpdater::ElapsedSeconds() const {
    if (!stopwatchStart) return 0;
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() -
                                                            *stopwatchStart)
        .count();
}

Fibers::Routine LevelClimbLeaderboardUpdater::UpdateLeaderboard(
    Box<std::shared_ptr<ITournamentStateRequest>> enumeratorResult) {
    // The exit handler clears the flag because the body has more than one way out; a flag left set
    // would make the updater look busy for good.
    isUpdating = true;
    co_yield Fibers::Fiber::OnExit{[this] { isUpdating = false; }};
    // A pending score goes up before the status request, so that the returned rows can include it.
    if (progression->HasUnsubmittedProgression()) {
        auto submitted = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ITournamentRequest>>>();
        co_yield tournamentCloud->Submit(submitted);
    }
    // The timer limits only the status request; a pending score has been submitted by now in
    // either case.
    if (leaderboard->ShouldUpdateBasedOnTime()) {
        co_yield tournamentCloud->Status(enumeratorResult);
        co_yield UpdateLeaderboard(enumeratorResult->value);
        co_return;
    }
    // Reached only while the timer is running. The caller's box is not written, so it must be
    // ready for a null request.
    const std::string message = System::Format("Minimum configured time between updates in seconds: {0}, "
                                               "Actual elapsed time between update requests in "
                                               "seconds: {1}",
                                               configProvider->MinimumTimeBetweenUpdates(), ElapsedSeconds());
    logger->LogClientErrorEvent("LevelClimbLeaderboardNotUpdated", message);
    logger->Warning("LevelClimbLeaderboardUpdater: " + message);
}

Fibers::Routine
LevelClimbLeaderboardUpdater::UpdateLeaderboard(std::shared_ptr<ITournamentStateRequest> stateRequest) {
    // A null or failed request keeps the present leaderboard and does not restart its timer, so a
    // failure does not use up the waiting time.
    if (!stateRequest || stateRequest->HasError()) co_return;
    // Logged before the stopwatch restarts below, so the number is the time since the previous
    // update and not zero.
    logger->Log(System::Format("LevelClimbLeaderboardUpdater: Leaderboard updated after {0} seconds",
                               ElapsedSeconds()));
    leaderboard->SetLeaderboard(leaderboardFactory->BuildLeaderboardFromRequest(*stateRequest));
    stopwatchStart = std::chrono::steady_clock::now();
    if (commandHandlerFakeUsers && commandHandlerFakeUsers->ShouldAddFakeLeaderboardUsers())
        if (auto built = leaderboard->Leaderboard()) commandHandlerFakeUsers->AddFakeLeaderboardUsers(*built);
    std::shared_ptr<ITournamentResponse> response = stateRequest->GetRawResponse();
    // The end is marked only for a tournament the player is in and has not claimed, so a late
    // reply cannot reopen one whose reward was taken.
    if (response && tournament->IsInTournament() && tournament->ShouldEnd(*response) &&
        !rewards->HasClaimedTournamentReward()) {
        // The position is read only from a finished result; -1 tells the tournament that the
        // player has none.
        const std::int32_t position =
            positionResolver->DidFinish(*response) ? positionResolver->GetPosition(*response) : -1;
        tournament->MarkTournamentAsShouldEnd(position);
    }
}

// ---- Bots.

std::shared_ptr<LevelClimbLeaderboardEntry>
LevelClimbBotEntryBuilder::Build(const std::string& botId, const std::string& botName,
                                 std::shared_ptr<ProfileSynchronization::Avatar> botAvatar,
                                 std::int32_t score, std::int32_t totalLevels) const {
    // Bots get the same row type as players, since the rank resolver accepts no other.
    LevelClimbScore climbScore;
    climbScore.maxScore = totalLevels;
    // Keeps the score within the tier: with 10 levels, 12 becomes 10 and -3 becomes 0. The inner
    // max is needed because std::clamp is undefined when the upper bound lies below the lower one.
    climbScore.score = std::clamp(score, 0, std::max(totalLevels, 0));
    climbScore.timeStamp = 0;
    return std::make_shared<LevelClimbLeaderboardEntry>(
        botId, EntryType::OtherUser,
        std::make_shared<TournamentCommon::LeaderboardUser>(std::move(botAvatar), botName), climbScore);
}

void LevelClimbBots::InitializeForTournament() {
    std::vector<TournamentBots::BotDistribution> distribution;
    const std::vector<LevelClimbTierData> tiers = tier->GetTierData();
    const std::int32_t index = tier->GetTier();
    // A tier index outside the list, or a tier with no distribution, leaves the list empty; the
    // bots are still initialized, just with none requested.
    if (index >= 0 && index < static_cast<std::int32_t>(tiers.size())) {
        const auto& bots = tiers[static_cast<std::size_t>(index)].BotsDistribution;
        if (bots)
            for (const LevelClimbBotsDistribution& entry : *bots)
                distribution.push_back({entry.BotModelId, entry.Count});
    }
    // The bots get the seconds left until the feature ends. The difference is taken in 64 bits and
    // limited before narrowing: an end at 1000 with the clock at 1600 gives -600, which becomes 0.
    const std::int64_t duration = activeFeatureQuerier->GetEndTime() - ToUnixSeconds(dateTime->UtcNow());
    tournamentBots->InitializeBotsForFeature(
        BotsFeatureName, distribution,
        static_cast<std::int32_t>(std::clamp<std::int64_t>(duration, 0, INT32_MAX)));
}

void LevelClimbBots::AppendBotEntries(std::vector<std::shared_ptr<TournamentLeaderboardEntry>>& entries,
                                      std::int32_t totalLevels) {
    const TournamentBots::BotList* bots = tournamentBots->GetBotsForFeature(BotsFeatureName);
    // No bot list for the feature is a normal case and leaves the player's own rows as they are.
    if (bots == nullptr) return;
    for (const auto& bot : *bots) {
        // The same id, empty if the bot has none, is used for the row and for the score lookup, so
        // the two stay matched.
        const std::string id = bot.Id.value_or(std::string());
        entries.push_back(entryBuilder->Build(id, bot.Name.value_or(std::string()), bot.Avatar,
                                              tournamentBots->GetBotScore(BotsFeatureName, id), totalLevels));
    }
}

Fibers::Routine
LevelClimbBotsTournamentCloudDecorator::Join(Box<std::shared_ptr<ITournamentStateRequest>> requestResult) {
    // The wrapped cloud joins first; bots are prepared only for a join that worked.
    co_yield cloud->Join(requestResult);
    const auto& request = requestResult->value;
    // The same three conditions as in the join controller: a request, no error and a non-empty id.
    // Keep them in step, or bots could be set up for a join that the controller rejects.
    if (request && !request->HasError() && !request->TournamentId().value_or(std::string()).empty())
        bots->InitializeForTournament();
}

Fibers::Routine LevelClimbLocalLeaderboardUpdater::UpdateLeaderboard(
    Box<std::shared_ptr<ITournamentStateRequest>> enumeratorResult) {
    isUpdating = true;
    co_yield Fibers::Fiber::OnExit{[this] { isUpdating = false; }};
    // The status call only fills the caller's box. The rows come from Rebuild, which reads
    // progress and bots directly, and no minimum wait applies here.
    co_yield tournamentCloud->Status(enumeratorResult);
    Rebuild();
}

Fibers::Routine
LevelClimbLocalLeaderboardUpdater::UpdateLeaderboard(std::shared_ptr<ITournamentStateRequest>) {
    // The request is ignored, since a local reply holds nothing that the progression does not.
    Rebuild();
    co_return;
}

void LevelClimbLocalLeaderboardUpdater::Rebuild() {
    // Read once, so that the player's maximum, the bots' cap and the finish test below all use the
    // same level count.
    const std::int32_t totalLevels = tier->GetLevelsInCurrentTier();
    LevelClimbScore own;
    own.score = progression->GetProgression();
    own.maxScore = totalLevels;
    // Taken anew at each rebuild, so the local player's arrival time moves forward with every
    // refresh.
    own.timeStamp = ToUnixSeconds(dateTime->UtcNow());
    TournamentCommon::LeaderboardEntries entries;
    entries.push_back(std::make_shared<LevelClimbLeaderboardEntry>(
        LevelClimbConstants::LOCAL_USER_PROFILE_ID, EntryType::LocalUserSubmitted,
        leaderboardUserFactory->MakeFromCachedLocalUser(), own));
    bots->AppendBotEntries(entries, totalLevels);
    // The level climb resolver has to be passed in so that rows are ordered by this feature's
    // rules and not by the default ones.
    leaderboard->SetLeaderboard(std::make_shared<TournamentCommon::TournamentLeaderboard>(
        std::move(entries), std::make_shared<LevelClimbRankResolver>()));
    // Read back after storing, because the finish test below needs the ranked rows and the local
    // list has been moved away.
    std::shared_ptr<ITournamentLeaderboard> current = leaderboard->Leaderboard();
    if (!tournament->IsInTournament() || rewards->HasClaimedTournamentReward() || !current) return;
    const auto& rows = current->Entries();
    // One finished row ends the race, whoever owns it. With 10 levels, a bot at 10 ends it even if
    // the player stands at 7.
    if (std::none_of(rows.begin(), rows.end(), [&](const auto& row) { return row->Score >= totalLevels; }))
        return;
    // Stays -1 if no row belongs to the local player.
    std::int32_t position = -1;
    for (const auto& row : rows)
        if (row->IsLocalUser()) {
            // Ranks start at 1 and positions at 0, so rank 1 becomes position 0. With three
            // winners, positions 0 to 2 lie below the limit that NextTier uses for promotion.
            position = row->Rank - 1;
            break;
        }
    tournament->MarkTournamentAsShouldEnd(position);
}

// ---- Join and submit.

Fibers::Routine LevelClimbJoinController::JoinIfNeeded(Box<bool> didJoinSuccessfully,
                                                       Box<std::optional<std::string>> joinError) {
    LevelClimbControllerReferences& r = references;
    // These checks run before any request is made. Each failure fills joinError and leaves
    // didJoinSuccessfully untouched, so the caller's starting value must mean failure.
    if (!r.activation->HasActiveFeature() || r.activation->ShouldDeactivateFeature()) {
        joinError->value = L::Get("Already joined tournament");
        co_return;
    }
    // With no mode object the join counts as a server join. The connection is tested only for
    // server joins, and only if a status object was supplied.
    const bool local = r.mode && r.mode->IsLocal();
    if (!local && r.connectionStatus && !r.connectionStatus->IsConnected()) {
        joinError->value = L::Get("Not online");
        co_return;
    }
    // Stops a second join, which would replace the stored id of the running tournament.
    if (r.tournament->IsInTournament()) {
        joinError->value = L::Get("Already joined tournament");
        co_return;
    }
    auto box = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ITournamentStateRequest>>>();
    co_yield r.tournamentCloud->Join(box);
    std::shared_ptr<ITournamentStateRequest> request = box->value;
    // An absent request and an absent id both become an empty string, so one test below covers
    // them.
    const std::string tournamentId =
        request ? request->TournamentId().value_or(std::string()) : std::string();
    if (request && !request->HasError() && !tournamentId.empty()) {
        // The order matters: the old requirement flags go first, then the id is stored, because
        // SendJoined reads it from the tournament and the updater checks membership before it can
        // mark an end.
        r.requirements->Reset();
        r.tournament->SetJoined(tournamentId);
        r.analytics->SendJoined();
        // Passes on the request that has just finished, so the server updater can build the first
        // leaderboard from the join reply without asking for the status.
        co_yield r.leaderboardUpdater->UpdateLeaderboard(request);
        // Set after the leaderboard step, so a caller that sees true can expect that step to have
        // run.
        didJoinSuccessfully->value = true;
        co_return;
    }
    if (!request) {
        joinError->value = std::string("UnknownError");
        co_return;
    }
    const std::string name = ErrorName(request->Error());
    std::shared_ptr<ITournamentResponse> response = request->GetRawResponse();
    const std::optional<std::string> info = response ? response->ErrorInfo() : std::nullopt;
    // Server text is added only when it says something: JoinWindowEnded with the text "closed"
    // gives "JoinWindowEnded: closed", and with blank text just "JoinWindowEnded".
    joinError->value = IsBlank(info) ? name : name + ": " + *info;
}

Fibers::Routine LevelClimbSubmitController::Run() {
    // Without an active feature nothing is sent, and the unsubmitted flag keeps its value for
    // later.
    if (!activation->HasActiveFeature()) co_return;
    auto box = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ITournamentRequest>>>();
    co_yield tournamentCloud->Submit(box);
    std::shared_ptr<ITournamentRequest> request = box->value;
    if (request && !request->HasError()) {
        // Cleared before the refresh, because the updater submits again whenever the flag is set
        // and would send the same score twice.
        progression->SetHasUnsubmittedProgression(false);
        // The updater needs a box for its status request; its content is not used here.
        auto status = std::make_shared<Fibers::EnumeratorResult<std::shared_ptr<ITournamentStateRequest>>>();
        co_yield leaderboardUpdater->UpdateLeaderboard(status);
        co_return;
    }
    // A closed window takes no more scores; any other failure is sent again later.
    if (request && request->Error() == TournamentRequestError::SubmitWindowEnded)
        progression->SetHasUnsubmittedProgression(false);
}

// ---- Analytics and logging.

std::vector<EventParameter> LevelClimbJoinedEvent::Parameters() const {
    return {{"FeatureInstanceId", Value(FeatureInstanceId.paramValue), true},
            {"ClimbId", Value(ClimbId.paramValue), true},
            {"ClimbTier", Value(ClimbTier.paramValue), true},
            {"Skin", Value(Skin.paramValue), true},
            {"Source", Value(Source.paramValue), true}};
}

std::vector<EventParameter> LevelClimbEndedEvent::Parameters() const {
    return {{"FeatureInstanceId", Value(FeatureInstanceId.paramValue), true},
            {"ClimbId", Value(ClimbId.paramValue), true},
            {"ClimbTier", Value(ClimbTier.paramValue), true},
            {"LevelsCompleted", Value(LevelsCompleted.paramValue), true},
            {"Position", Value(Position.paramValue), true},
            {"Skin", Value(Skin.paramValue), true}};
}

// Writes the rewards as a JSON array with one object each, in the given order. A reward without an
// id has only its amount, and no rewards give an empty array.
std::string LevelClimbAnalytics::RewardsText(const std::vector<LevelClimbReward>& rewards) {
    JSON::ArrayList list;
    for (const LevelClimbReward& reward : rewards) {
        JSON::Hashtable item;
        if (reward.Id) item.Set("id", Value(*reward.Id));
        item.Set("amount", Value(reward.Amount));
        list.push_back(Value(std::move(item)));
    }
    return JSON::JsonText::Write(Value(std::move(list)));
}

// Gives -1 when no leaderboard has been stored, so an event can still be sent without one.
std::int32_t LevelClimbAnalytics::Position() {
    std::shared_ptr<ITournamentLeaderboard> current = leaderboard->Leaderboard();
    return current ? current->GetUserRank() : -1;
}

// Reads the tournament and tier at the time of the call, so it has to run after SetJoined. It
// sends two events: the feature's own and the one common to tournaments.
void LevelClimbAnalytics::SendJoined() {
    const std::string featureId = activation->FeatureID();
    analytics->LogEvent(
        std::make_shared<LevelClimbJoinedEvent>(featureId, tournament->GetTournamentId(), tier->GetTier(),
                                                skinNameGetter->GetSkinName(), joinSourceProvider->Source()));
    analytics->LogEvent(std::make_shared<TournamentCommon::TournamentJoinedEvent>(
        featureName, tournament->GetTournamentBucketId(), featureId, 0, tier->GetTier(), std::nullopt));
}

// Progress, tier and ids are read live, so this must be called before they are reset or the tier
// changes; otherwise the events describe the next state instead of the finished race.
void LevelClimbAnalytics::SendEnded() {
    // Read once, so that the reported position and the rewards text belong to the same rank even
    // if the leaderboard changes.
    const std::int32_t position = Position();
    const std::string featureId = activation->FeatureID();
    const std::string rewardsText = RewardsText(rewards->GetRankRewards(position));
    analytics->LogEvent(std::make_shared<LevelClimbEndedEvent>(featureId, tournament->GetTournamentBucketId(),
                                                               tier->GetTier(), progression->GetProgression(),
                                                               position, skinNameGetter->GetSkinName()));
    // The plain ended event carries the rewards text in its team id, as the design has it.
    analytics->LogEvent(std::make_shared<TournamentCommon::TournamentEndedEvent>(
        featureName, tournament->GetTournamentId(), featureId, 0, tier->GetTier(),
        std::optional<std::string>(rewardsText)));
}

void LevelClimbAnalytics::SendError(const std::string& requestType, const ITournamentRequest& request) {
    // A request can fail without any response; the return code is then sent as 0 and the error
    // text as empty, while the request's own error is still reported.
    std::shared_ptr<ITournamentResponse> response = request.GetRawResponse();
    analytics->LogEvent(std::make_shared<TournamentCommon::TournamentRequestErrorEvent>(
        LevelClimbConstants::FEATURE_TYPE_ID, tournament->GetTournamentId(), activation->FeatureID(),
        requestType, request.Error(), response ? static_cast<std::int32_t>(response->GetReturnCode()) : 0,
        response ? response->ErrorInfo().value_or(std::string()) : std::string(), request.AnalyticsId(),
        std::nullopt));
}

void Logger::Log(const std::string& message) {
    // The message goes in as a callback that owns a copy of the text, so it does not depend on how
    // long the caller's string lives.
    KorvaneLogging::Log::Debug(LevelClimbLogCategory::Instance(), [message] { return message; });
}

void Logger::Error(const std::string& message) {
    KorvaneLogging::Log::Error(LevelClimbLogCategory::Instance(), [message] { return message; });
}

void Logger::Warning(const std::string& message) {
    KorvaneLogging::Log::Warning(LevelClimbLogCategory::Instance(), [message] { return message; });
}

void Logger::LogClientErrorEvent(const std::string& type, const std::string& message) {
    // Without analytics the event is dropped. Nothing goes to the log here either, so a caller
    // that wants a log line writes it separately, as the leaderboard updater does.
    if (!analytics) return;
    analytics->LogEvent(std::make_shared<KorvaneAnalytics::ClientErrorEvent>(
        type, Fibers::StackTrace::Capture(std::source_location::current()).ToString(), nullptr, message));
}

} // namespace KorvaneModules::LevelClimb
