/*
 * Builds the tournament analytics events and flattens them into ordered lists of named parameters.
 * Constructors move their arguments into typed fields; Parameters() later turns those fields into
 * entries through small helpers, one kind for required values and one for optional ones. An event
 * with a tournament base class first takes the base's list and appends its own entries, while the
 * two events without one write their lists in full. The names given to the helpers end up in the
 * reported data, so renaming one changes the reports and not just this code.
 */
#include "liveops/tournaments/common/TournamentAnalyticsEvents.h"

#include "liveops/tournaments/common/TournamentRewardRecords.h"

#include <algorithm>
#include <limits>

namespace KorvaneModules::TournamentCommon {

using KorvaneAnalytics::EventParameter;
using Parameters_ = std::vector<EventParameter>;
using JSON::Value;

namespace {

// Adds the entry whatever its value is, so an empty text or a 0 is still sent. The true marks it
// as required, where the Optional helpers pass false. T has to be a type from which a JSON value
// can be built.
template <class T>
void Required(Parameters_& out, const char* name, const KorvaneAnalytics::RequiredParam<T>& p) {
    out.push_back({name, Value(p.paramValue), true});
}
// An empty text counts as not given: a V3 tournament's team id is empty.
void Optional(Parameters_& out, const char* name, const KorvaneAnalytics::OptionalParam<std::string>& p) {
    // The presence test comes first because reaching into a missing value would be undefined. "t1"
    // adds an entry, while "" and a missing text add nothing. The list therefore varies in length,
    // and its entries have to be found by name, not by position.
    if (p.paramValue && !p.paramValue->empty()) out.push_back({name, Value(*p.paramValue), false});
}
// A number has no empty form, so the one test is whether it was set. A 0 is sent, which matters
// for League, where 0 is a tier, and for HighestGoalAchieved, where 0 means no goal.
void Optional(Parameters_& out, const char* name, const KorvaneAnalytics::OptionalParam<std::int32_t>& p) {
    if (p.paramValue) out.push_back({name, Value(*p.paramValue), false});
}

} // namespace

// The texts are taken by value and moved on, so a caller that gives up its string pays for no
// copy. A missing tournament or team id stays unset in its field.
TournamentBaseEvent::TournamentBaseEvent(std::string featureType, std::optional<std::string> tournamentId,
                                         std::string featureInstanceId, std::optional<std::string> teamId)
    : FeatureType(std::move(featureType)), TournamentId(std::move(tournamentId)),
      FeatureInstanceId(std::move(featureInstanceId)), TeamId(std::move(teamId)) {}

// With tournament id "t1" and an empty team id the list is FeatureType, TournamentId,
// FeatureInstanceId; a filled team id adds a fourth entry. Derived events append theirs after
// these.
Parameters_ TournamentBaseEvent::Parameters() const {
    Parameters_ out;
    Required(out, "FeatureType", FeatureType);
    Optional(out, "TournamentId", TournamentId);
    Required(out, "FeatureInstanceId", FeatureInstanceId);
    Optional(out, "TeamId", TeamId);
    return out;
}

// The level session id stands second here, ahead of the tournament id, and is kept by this class
// instead of going to the base. A plain string converts to an optional one, so swapping two of the
// neighbouring texts at a call still compiles; check their order by hand.
TournamentBaseScoreEvent::TournamentBaseScoreEvent(std::string featureType, std::string levelSessionId,
                                                   std::optional<std::string> tournamentId,
                                                   std::string featureInstanceId, std::int32_t levelsPlayed,
                                                   std::optional<std::string> teamId)
    : TournamentBaseEvent(std::move(featureType), std::move(tournamentId), std::move(featureInstanceId),
                          std::move(teamId)),
      FinalLevelSessionId(std::move(levelSessionId)), LevelsPlayed(levelsPlayed) {}

// Naming the base class turns off virtual dispatch. A plain Parameters() call would go to the
// override of the actual event, which calls this method again, and the recursion would not end.
Parameters_ TournamentBaseScoreEvent::Parameters() const {
    Parameters_ out = TournamentBaseEvent::Parameters();
    Required(out, "FinalLevelSessionId", FinalLevelSessionId);
    Required(out, "LevelsPlayed", LevelsPlayed);
    return out;
}

// The tier arrives as a plain number, so League is set whatever the caller passes, although the
// field itself is optional.
TournamentJoinedEvent::TournamentJoinedEvent(std::string featureType, std::optional<std::string> tournamentId,
                                             std::string featureInstanceId, std::int32_t startingScore,
                                             std::int32_t tierIndex, std::optional<std::string> teamId)
    : TournamentBaseEvent(std::move(featureType), std::move(tournamentId), std::move(featureInstanceId),
                          std::move(teamId)),
      StartingScore(startingScore), League(tierIndex) {}

// With starting score 0, tier 0 and no team id, the entries after the base ones are StartingScore
// 0 and League 0; neither zero is dropped.
Parameters_ TournamentJoinedEvent::Parameters() const {
    Parameters_ out = TournamentBaseEvent::Parameters();
    Required(out, "StartingScore", StartingScore);
    Optional(out, "League", League);
    return out;
}

TournamentQualifiedEvent::TournamentQualifiedEvent(std::string featureType, std::string featureInstanceId,
                                                   std::int32_t surplusScore,
                                                   std::optional<std::string> teamId)
    : FeatureType(std::move(featureType)), FeatureInstanceId(std::move(featureInstanceId)),
      SurplusScore(surplusScore), TeamId(std::move(teamId)) {}

// Writes out names that TournamentBaseEvent::Parameters also uses. If a shared name changes there,
// it has to change here and in the goal event too, or the same value is reported under two names.
Parameters_ TournamentQualifiedEvent::Parameters() const {
    Parameters_ out;
    Required(out, "FeatureType", FeatureType);
    Required(out, "FeatureInstanceId", FeatureInstanceId);
    Required(out, "SurplusScore", SurplusScore);
    Optional(out, "TeamId", TeamId);
    return out;
}

// levelsPlayed and scoreCommitted are neighbouring integers, so swapping them compiles: 3 levels
// and 120 points would be reported as 120 levels and 3 points.
TournamentScoreCommittedEvent::TournamentScoreCommittedEvent(
    std::string featureType, std::string levelSessionId, std::optional<std::string> tournamentId,
    std::string featureInstanceId, std::int32_t levelsPlayed, std::int32_t scoreCommitted,
    std::optional<std::string> teamId)
    : TournamentBaseScoreEvent(std::move(featureType), std::move(levelSessionId), std::move(tournamentId),
                               std::move(featureInstanceId), levelsPlayed, std::move(teamId)),
      ScoreCommitted(scoreCommitted) {}

// The list grows in three layers: the common ids, then FinalLevelSessionId and LevelsPlayed, then
// ScoreCommitted at the end.
Parameters_ TournamentScoreCommittedEvent::Parameters() const {
    Parameters_ out = TournamentBaseScoreEvent::Parameters();
    Required(out, "ScoreCommitted", ScoreCommitted);
    return out;
}

// The lost score is stored as given, with no change of sign, so the caller decides whether a loss
// of 50 is reported as 50 or as -50.
TournamentScoreLostEvent::TournamentScoreLostEvent(std::string featureType, std::string levelSessionId,
                                                   std::optional<std::string> tournamentId,
                                                   std::string featureInstanceId, std::int32_t levelsPlayed,
                                                   std::int32_t scoreLost, std::optional<std::string> teamId)
    : TournamentBaseScoreEvent(std::move(featureType), std::move(levelSessionId), std::move(tournamentId),
                               std::move(featureInstanceId), levelsPlayed, std::move(teamId)),
      ScoreLost(scoreLost) {}

// Matches the committed event's list except for the last name, which keeps lost points from being
// summed with committed ones under one parameter.
Parameters_ TournamentScoreLostEvent::Parameters() const {
    Parameters_ out = TournamentBaseScoreEvent::Parameters();
    Required(out, "ScoreLost", ScoreLost);
    return out;
}

TournamentGoalObtainedEvent::TournamentGoalObtainedEvent(std::string featureType,
                                                         std::optional<std::string> tournamentId,
                                                         std::string featureInstanceId,
                                                         std::int32_t goalObtained,
                                                         std::optional<std::string> teamId)
    : FeatureType(std::move(featureType)), TournamentId(std::move(tournamentId)),
      FeatureInstanceId(std::move(featureInstanceId)), GoalObtained(goalObtained), TeamId(std::move(teamId)) {
}

Parameters_ TournamentGoalObtainedEvent::Parameters() const {
    Parameters_ out;
    Required(out, "FeatureType", FeatureType);
    Optional(out, "TournamentId", TournamentId);
    Required(out, "FeatureInstanceId", FeatureInstanceId);
    // Sent as the plain index, unlike HighestGoalAchieved of the ended event, which is one higher.
    // The first goal is 0 here and 1 there, so shift one of them before comparing the two.
    Optional(out, "GoalObtained", GoalObtained);
    Optional(out, "TeamId", TeamId);
    return out;
}

// The cast stores the number of the enumerator, so renumbering TournamentRequestError changes what
// reported values mean. The initialisers follow the order of the fields in the class, with both
// codes ahead of the texts, because members are initialised in that order whatever the list says.
TournamentRequestErrorEvent::TournamentRequestErrorEvent(
    std::string featureType, std::optional<std::string> tournamentId, std::string featureInstanceId,
    std::string requestType, TournamentCloud::TournamentRequestError clientErrorCategory,
    std::int32_t serverErrorCode, std::string serverErrorMessage, std::string requestId,
    std::optional<std::string> teamId)
    : TournamentBaseEvent(std::move(featureType), std::move(tournamentId), std::move(featureInstanceId),
                          std::move(teamId)),
      ClientErrorCategory(static_cast<std::int32_t>(clientErrorCategory)), ServerErrorCode(serverErrorCode),
      RequestType(std::move(requestType)), ServerErrorMessage(std::move(serverErrorMessage)),
      RequestId(std::move(requestId)) {}

// The five entries added here are required, so an empty server message or request id is sent as an
// empty text instead of being left out.
Parameters_ TournamentRequestErrorEvent::Parameters() const {
    Parameters_ out = TournamentBaseEvent::Parameters();
    Required(out, "ClientErrorCategory", ClientErrorCategory);
    Required(out, "ServerErrorCode", ServerErrorCode);
    Required(out, "RequestType", RequestType);
    Required(out, "ServerErrorMessage", ServerErrorMessage);
    Required(out, "RequestId", RequestId);
    return out;
}

// The other four constructors end up here, directly or through one another, and set their extra
// fields afterwards. Used alone, it leaves LeagueAdvancement, HighestGoalAchieved and Rewards
// unset, so they are not sent.
TournamentEndedEvent::TournamentEndedEvent(std::string featureType, std::optional<std::string> tournamentId,
                                           std::string featureInstanceId, std::int32_t finalScore,
                                           std::int32_t finalRank, std::optional<std::string> teamId)
    : TournamentBaseEvent(std::move(featureType), std::move(tournamentId), std::move(featureInstanceId),
                          std::move(teamId)),
      FinalScore(finalScore), FinalRank(finalRank) {}

// A constructor that delegates cannot initialise members in its own list, so the extra field is
// assigned in the body once the shared part is complete.
TournamentEndedEvent::TournamentEndedEvent(std::string featureType, std::optional<std::string> tournamentId,
                                           std::string featureInstanceId, std::int32_t finalScore,
                                           std::int32_t finalRank, std::string rewards,
                                           std::optional<std::string> teamId)
    : TournamentEndedEvent(std::move(featureType), std::move(tournamentId), std::move(featureInstanceId),
                           finalScore, finalRank, std::move(teamId)) {
    // An empty rewards text is stored, but the Optional helper skips it later, so "" is reported
    // in the same way as no rewards.
    Rewards = KorvaneAnalytics::OptionalParam<std::string>(std::move(rewards));
}

TournamentEndedEvent::TournamentEndedEvent(std::string featureType, std::optional<std::string> tournamentId,
                                           std::string featureInstanceId, std::int32_t finalScore,
                                           std::int32_t finalRank, std::string rewards,
                                           LeagueSegment finalSegment, std::optional<std::string> teamId)
    : TournamentEndedEvent(std::move(featureType), std::move(tournamentId), std::move(featureInstanceId),
                           finalScore, finalRank, std::move(rewards), std::move(teamId)) {
    // Stored as the segment's name, so the report carries text and does not depend on the
    // numbering of the enumeration.
    LeagueAdvancement = KorvaneAnalytics::OptionalParam<std::string>(LeagueSegmentName(finalSegment));
}

// This form and the rewards form both take seven arguments; an integer in sixth place picks this
// one, a text picks the other.
TournamentEndedEvent::TournamentEndedEvent(std::string featureType, std::optional<std::string> tournamentId,
                                           std::string featureInstanceId, std::int32_t finalScore,
                                           std::int32_t finalRank, std::int32_t highestGoalAchieved,
                                           std::optional<std::string> teamId)
    : TournamentEndedEvent(std::move(featureType), std::move(tournamentId), std::move(featureInstanceId),
                           finalScore, finalRank, std::move(teamId)) {
    // Index from 0, sent from 1 so that "no goal" (-1) is 0. Summed in 64 bits and held at the top.
    const std::int64_t sent = std::int64_t{highestGoalAchieved} + 1;
    // An index of -1 gives 0, 0 gives 1 and 4 gives 5. The largest input, 2147483647, gives
    // 2147483648, which min brings back to 2147483647 so that the cast fits. In 32 bits that sum
    // would overflow, which is undefined for signed integers. No lower limit is needed, as the
    // smallest input plus one still fits.
    HighestGoalAchieved = KorvaneAnalytics::OptionalParam<std::int32_t>(
        static_cast<std::int32_t>(std::min<std::int64_t>(sent, std::numeric_limits<std::int32_t>::max())));
}

// Passes the index on to the goal constructor, which adds the one. Callers give the raw index:
// adding one at the call as well would report index 2 as 4 instead of 3.
TournamentEndedEvent::TournamentEndedEvent(std::string featureType, std::optional<std::string> tournamentId,
                                           std::string featureInstanceId, std::int32_t finalScore,
                                           std::int32_t finalRank, LeagueSegment finalSegment,
                                           std::int32_t highestGoalAchieved,
                                           std::optional<std::string> teamId)
    : TournamentEndedEvent(std::move(featureType), std::move(tournamentId), std::move(featureInstanceId),
                           finalScore, finalRank, highestGoalAchieved, std::move(teamId)) {
    LeagueAdvancement = KorvaneAnalytics::OptionalParam<std::string>(LeagueSegmentName(finalSegment));
}

// How many optional entries follow depends on the constructor used. No constructor sets both
// HighestGoalAchieved and Rewards, so a list holding both means that a public field was assigned
// afterwards.
Parameters_ TournamentEndedEvent::Parameters() const {
    Parameters_ out = TournamentBaseEvent::Parameters();
    Required(out, "FinalScore", FinalScore);
    Required(out, "FinalRank", FinalRank);
    Optional(out, "LeagueAdvancement", LeagueAdvancement);
    Optional(out, "HighestGoalAchieved", HighestGoalAchieved);
    Optional(out, "Rewards", Rewards);
    return out;
}

} // namespace KorvaneModules::TournamentCommon
