/*
 * Declares the events that tournaments report from joining to the end, and an interface through
 * which a feature reports failed requests. Two base classes hold the shared fields, and the
 * concrete events add a constant name and their own values. An event is built with its values, and
 * its name and parameter list are then asked for through the virtual methods. The list is made at
 * that moment, so a public field changed after construction is reported with its new value.
 */
#pragma once

#include "core/analytics/IAnalytics.h"
#include "liveops/tournaments/cloud/TournamentRequests.h"
#include "liveops/tournaments/common/TournamentRewardRecords.h"
#include "liveops/tournaments/common/TournamentRewards.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::TournamentCommon {

// The life events every tournament reports with the same parameters, so that tournaments of
// different kinds compare. Optional parameters left unset are not sent; a team id is set only
// for team tournaments (V4).
class TournamentBaseEvent : public KorvaneAnalytics::AnalyticsEvent {
public:
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    // The wrapper type goes together with the helper that reports the field. When a field changes
    // between required and optional, its call in Parameters() has to change with it.
    KorvaneAnalytics::RequiredParam<std::string> FeatureType;
    KorvaneAnalytics::OptionalParam<std::string> TournamentId;
    KorvaneAnalytics::RequiredParam<std::string> FeatureInstanceId;
    KorvaneAnalytics::OptionalParam<std::string> TeamId;

protected:
    // Protected, so this class serves as a base; EventName is left to the concrete events.
    TournamentBaseEvent(std::string featureType, std::optional<std::string> tournamentId,
                        std::string featureInstanceId, std::optional<std::string> teamId);
};

// Shared part of the committed and lost events. A field that concerns both belongs here, with its
// entry in this class's Parameters(), and both events then report it.
class TournamentBaseScoreEvent : public TournamentBaseEvent {
public:
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    // The level session after which the points were earned or lost.
    KorvaneAnalytics::RequiredParam<std::string> FinalLevelSessionId;
    // Levels played since points were last earned or lost.
    KorvaneAnalytics::RequiredParam<std::int32_t> LevelsPlayed;

protected:
    TournamentBaseScoreEvent(std::string featureType, std::string levelSessionId,
                             std::optional<std::string> tournamentId, std::string featureInstanceId,
                             std::int32_t levelsPlayed, std::optional<std::string> teamId);
};

class TournamentJoinedEvent final : public TournamentBaseEvent {
public:
    // The name is a constant of the class, so code can refer to it without building an event;
    // EventName() returns the same text for code that holds just the base type. The other concrete
    // events follow this pattern.
    static constexpr const char* Name = "tournamentJoined";
    TournamentJoinedEvent(std::string featureType, std::optional<std::string> tournamentId,
                          std::string featureInstanceId, std::int32_t startingScore, std::int32_t tierIndex,
                          std::optional<std::string> teamId);
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    KorvaneAnalytics::RequiredParam<std::int32_t> StartingScore;
    // 0 is the lowest tier, and is sent.
    KorvaneAnalytics::OptionalParam<std::int32_t> League;
};

// Has no tournament id and does not derive from TournamentBaseEvent. Code that takes that base by
// reference does not accept this event; handle it as an AnalyticsEvent.
class TournamentQualifiedEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Name = "tournamentQualified";
    TournamentQualifiedEvent(std::string featureType, std::string featureInstanceId,
                             std::int32_t surplusScore, std::optional<std::string> teamId);
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    KorvaneAnalytics::RequiredParam<std::string> FeatureType;
    KorvaneAnalytics::RequiredParam<std::string> FeatureInstanceId;
    // Required, so a surplus of 0 is reported as well.
    KorvaneAnalytics::RequiredParam<std::int32_t> SurplusScore;
    KorvaneAnalytics::OptionalParam<std::string> TeamId;
};

class TournamentScoreCommittedEvent final : public TournamentBaseScoreEvent {
public:
    static constexpr const char* Name = "tournamentScoreCommitted";
    TournamentScoreCommittedEvent(std::string featureType, std::string levelSessionId,
                                  std::optional<std::string> tournamentId, std::string featureInstanceId,
                                  std::int32_t levelsPlayed, std::int32_t scoreCommitted,
                                  std::optional<std::string> teamId);
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    // Reported as given: no range or sign check is made between the constructor and the list.
    KorvaneAnalytics::RequiredParam<std::int32_t> ScoreCommitted;
};

// Has the same shape as the committed event but an event name of its own, so gains and losses
// arrive as separate events and not as one event with a sign.
class TournamentScoreLostEvent final : public TournamentBaseScoreEvent {
public:
    static constexpr const char* Name = "tournamentScoreLost";
    TournamentScoreLostEvent(std::string featureType, std::string levelSessionId,
                             std::optional<std::string> tournamentId, std::string featureInstanceId,
                             std::int32_t levelsPlayed, std::int32_t scoreLost,
                             std::optional<std::string> teamId);
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    KorvaneAnalytics::RequiredParam<std::int32_t> ScoreLost;
};

// Declares the four fields of TournamentBaseEvent itself instead of inheriting them, so a field
// added to that base does not reach this event.
class TournamentGoalObtainedEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Name = "tournamentGoalObtained";
    // The goal is a plain integer here, so construction sets GoalObtained even though the field is
    // optional.
    TournamentGoalObtainedEvent(std::string featureType, std::optional<std::string> tournamentId,
                                std::string featureInstanceId, std::int32_t goalObtained,
                                std::optional<std::string> teamId);
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    KorvaneAnalytics::RequiredParam<std::string> FeatureType;
    KorvaneAnalytics::OptionalParam<std::string> TournamentId;
    KorvaneAnalytics::RequiredParam<std::string> FeatureInstanceId;
    // The goal's index, from 0.
    KorvaneAnalytics::OptionalParam<std::int32_t> GoalObtained;
    KorvaneAnalytics::OptionalParam<std::string> TeamId;
};

// Keeps the client's own category apart from the server's code and message, so one report shows
// both views of the failure.
class TournamentRequestErrorEvent final : public TournamentBaseEvent {
public:
    static constexpr const char* Name = "tournamentRequestError";
    // The request type is plain text; taking it from RequestTypeId keeps the spelling the same
    // wherever errors are reported.
    TournamentRequestErrorEvent(std::string featureType, std::optional<std::string> tournamentId,
                                std::string featureInstanceId, std::string requestType,
                                TournamentCloud::TournamentRequestError clientErrorCategory,
                                std::int32_t serverErrorCode, std::string serverErrorMessage,
                                std::string requestId, std::optional<std::string> teamId);
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    // Held as a number, not as the enumeration, because the number is what goes into the report.
    KorvaneAnalytics::RequiredParam<std::int32_t> ClientErrorCategory;
    KorvaneAnalytics::RequiredParam<std::int32_t> ServerErrorCode;
    KorvaneAnalytics::RequiredParam<std::string> RequestType;
    KorvaneAnalytics::RequiredParam<std::string> ServerErrorMessage;
    KorvaneAnalytics::RequiredParam<std::string> RequestId;
};

// The constructor chosen decides which optional fields are sent: none, rewards, rewards with
// segment, goal, or segment with goal. Pick the one that fits the tournament instead of passing
// filler values, since a filler number such as goal 0 would be reported as a real result.
class TournamentEndedEvent final : public TournamentBaseEvent {
public:
    static constexpr const char* Name = "tournamentEnded";
    TournamentEndedEvent(std::string featureType, std::optional<std::string> tournamentId,
                         std::string featureInstanceId, std::int32_t finalScore, std::int32_t finalRank,
                         std::optional<std::string> teamId);
    // The rewards are finished JSON text; they are stored as a string and not parsed or checked
    // here.
    TournamentEndedEvent(std::string featureType, std::optional<std::string> tournamentId,
                         std::string featureInstanceId, std::int32_t finalScore, std::int32_t finalRank,
                         std::string rewards, std::optional<std::string> teamId);
    TournamentEndedEvent(std::string featureType, std::optional<std::string> tournamentId,
                         std::string featureInstanceId, std::int32_t finalScore, std::int32_t finalRank,
                         std::string rewards, LeagueSegment finalSegment, std::optional<std::string> teamId);
    // The goal's index from 0 (-1 for none) is sent plus one.
    TournamentEndedEvent(std::string featureType, std::optional<std::string> tournamentId,
                         std::string featureInstanceId, std::int32_t finalScore, std::int32_t finalRank,
                         std::int32_t highestGoalAchieved, std::optional<std::string> teamId);
    // The segment stands before the goal here, but after the rewards in the other form with eight
    // arguments. The argument types tell the two apart.
    TournamentEndedEvent(std::string featureType, std::optional<std::string> tournamentId,
                         std::string featureInstanceId, std::int32_t finalScore, std::int32_t finalRank,
                         LeagueSegment finalSegment, std::int32_t highestGoalAchieved,
                         std::optional<std::string> teamId);
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    KorvaneAnalytics::RequiredParam<std::int32_t> FinalScore;
    KorvaneAnalytics::RequiredParam<std::int32_t> FinalRank;
    // Filled by the two constructors that take a segment; with the others it stays unset and is
    // not sent.
    KorvaneAnalytics::OptionalParam<std::string> LeagueAdvancement;
    // Counts goals from 1. 0 says that no goal was reached, while an unset value says that the
    // event was built without goal data, so the two must not be merged.
    KorvaneAnalytics::OptionalParam<std::int32_t> HighestGoalAchieved;
    // The final rewards as JSON text.
    KorvaneAnalytics::OptionalParam<std::string> Rewards;
};

// The request types of error events.
struct RequestTypeId {
    // These texts are reported as they stand, so changing one splits the reports of that request
    // type into an old and a new group.
    static constexpr const char* JoinRequestTypeId = "Join";
    static constexpr const char* SubmitRequestTypeId = "Submit";
    static constexpr const char* StatusRequestTypeId = "Status";
    static constexpr const char* PresentRequestTypeId = "Present";
};

// A feature's error reporter.
class ITournamentAnalytics {
public:
    virtual ~ITournamentAnalytics() = default;
    // The request comes as a const reference, which does not keep it alive. An implementation that
    // reports later has to copy what it needs before it returns.
    virtual void SendError(const std::string& requestType,
                           const TournamentCloud::ITournamentRequest& request) = 0;
};

} // namespace KorvaneModules::TournamentCommon
