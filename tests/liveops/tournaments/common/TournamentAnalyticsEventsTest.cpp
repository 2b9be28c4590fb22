// The tournament events' names and parameters as the analytics layer receives them.
#include "liveops/tournaments/common/TournamentAnalyticsEvents.h"

#include "liveops/tournaments/common/TournamentRewardRecords.h"

#include <gtest/gtest.h>

namespace TournamentAnalyticsEventsTest {

namespace {

using namespace KorvaneModules::TournamentCommon;
using KorvaneModules::TournamentCloud::TournamentRequestError;

// "name=value" (a trailing "?" for optional), in the order sent.
std::vector<std::string> Sent(const KorvaneAnalytics::AnalyticsEvent& event) {
    std::vector<std::string> out;
    for (const auto& p : event.Parameters()) {
        // Stays empty when the value is of none of the three types tried below. Such a parameter
        // then appears as "name=" and shows up in the comparison instead of being dropped without
        // a trace.
        std::string value;
        // As gives a null pointer when the value holds another type, so the chain stops at the
        // first type that matches. Both integer widths print the same way, which means these tests
        // do not tell a 64-bit value from a 32-bit one.
        if (const auto* text = p.value.As<std::string>())
            value = *text;
        else if (const auto* number = p.value.As<std::int64_t>())
            value = std::to_string(*number);
        else if (const auto* small = p.value.As<std::int32_t>())
            value = std::to_string(*small);
        // The mark is part of the compared string, so turning a required parameter into an
        // optional one, or the reverse, fails the expectations just as a renamed parameter does.
        out.push_back(p.name + "=" + value + (p.required ? "" : "?"));
    }
    return out;
}

TEST(TournamentAnalyticsEventsTest, EachEventSendsItsParametersInOrder) {
    using V = std::vector<std::string>;
    // A zero is a value and is sent; std::nullopt is what drops a parameter. League=0 therefore
    // appears in the list, while the team passed as std::nullopt leaves no entry at all.
    const TournamentJoinedEvent joined("cup", "b1", "f1", 0, 0, std::nullopt);
    EXPECT_EQ(joined.EventName(), "tournamentJoined");
    EXPECT_EQ(Sent(joined), (V{"FeatureType=cup", "TournamentId=b1?", "FeatureInstanceId=f1",
                               "StartingScore=0", "League=0?"}))
        << "the lowest tier is sent, a V3 tournament sends no team";

    // The missing bucket id drops TournamentId. The team is the last argument but is sent third,
    // ahead of the error fields. The client error goes out as the enumerator's number, 2, while
    // the request type goes out as its text.
    const TournamentRequestErrorEvent error("cup", std::nullopt, "f1", RequestTypeId::SubmitRequestTypeId,
                                            TournamentRequestError::SubmitWindowEnded, 0,
                                            "Tournament has ended", "req-9", "team-3");
    EXPECT_EQ(error.EventName(), "tournamentRequestError");
    EXPECT_EQ(Sent(error), (V{"FeatureType=cup", "FeatureInstanceId=f1", "TeamId=team-3?",
                              "ClientErrorCategory=2", "ServerErrorCode=0", "RequestType=Submit",
                              "ServerErrorMessage=Tournament has ended", "RequestId=req-9"}));

    // The session id is the second argument, yet it is sent fourth, after the three parameters
    // that identify the tournament. The order of the constructor's arguments says nothing about
    // the order sent.
    const TournamentScoreLostEvent lost("cup", "s-4", "b1", "f1", 3, 40, "");
    EXPECT_EQ(Sent(lost), (V{"FeatureType=cup", "TournamentId=b1?", "FeatureInstanceId=f1",
                             "FinalLevelSessionId=s-4", "LevelsPlayed=3", "ScoreLost=40"}));
    EXPECT_EQ(TournamentScoreCommittedEvent("cup", "s", "b", "f", 1, 2, std::nullopt).EventName(),
              "tournamentScoreCommitted");

    const TournamentQualifiedEvent qualified("cup", "f1", 12, std::nullopt);
    EXPECT_EQ(qualified.EventName(), "tournamentQualified");
    EXPECT_EQ(Sent(qualified), (V{"FeatureType=cup", "FeatureInstanceId=f1", "SurplusScore=12"}));

    // The goal is sent as passed, 0 for 0. The ended event differs: it adds one to its goal index.
    const TournamentGoalObtainedEvent goal("cup", "b1", "f1", 0, std::nullopt);
    EXPECT_EQ(goal.EventName(), "tournamentGoalObtained");
    EXPECT_EQ(Sent(goal),
              (V{"FeatureType=cup", "TournamentId=b1?", "FeatureInstanceId=f1", "GoalObtained=0?"}));
}

TEST(TournamentAnalyticsEventsTest, TheEndedEventsFiveShapes) {
    using V = std::vector<std::string>;
    // The part common to the five constructors. Extras follow it, except for a team id, which goes
    // between FeatureInstanceId and FinalScore.
    const V base{"FeatureType=cup", "TournamentId=b1?", "FeatureInstanceId=f1", "FinalScore=90",
                 "FinalRank=4"};
    // Works on a copy, so the extras of one case do not leak into the next.
    auto with = [&](V extra) {
        V all = base;
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    };
    EXPECT_EQ(Sent(TournamentEndedEvent("cup", "b1", "f1", 90, 4, std::nullopt)), base);
    EXPECT_EQ(Sent(TournamentEndedEvent("cup", "b1", "f1", 90, 4, std::string("[]"), std::nullopt)),
              with({"Rewards=[]?"}));
    // The segment is passed after the rewards but sent before them.
    EXPECT_EQ(Sent(TournamentEndedEvent("cup", "b1", "f1", 90, 4, std::string("[]"), LeagueSegment::Demoted,
                                        std::nullopt)),
              with({"LeagueAdvancement=Demoted?", "Rewards=[]?"}));
    // The goal index counts from zero and is sent one higher: 2 becomes 3. That leaves 0 free for
    // the index -1 in the next case.
    EXPECT_EQ(Sent(TournamentEndedEvent("cup", "b1", "f1", 90, 4, 2, std::nullopt)),
              with({"HighestGoalAchieved=3?"}));
    EXPECT_EQ(Sent(TournamentEndedEvent("cup", "b1", "f1", 90, 4, -1, std::nullopt)),
              with({"HighestGoalAchieved=0?"}))
        << "no goal reached";
    // Written out in full because TeamId falls inside the common part, where appending cannot put
    // it. The index is the largest 32-bit value; adding one to it would overflow a signed integer.
    EXPECT_EQ(Sent(TournamentEndedEvent("cup", "b1", "f1", 90, 4, LeagueSegment::Promoted, 2147483647, "t")),
              (V{"FeatureType=cup", "TournamentId=b1?", "FeatureInstanceId=f1", "TeamId=t?", "FinalScore=90",
                 "FinalRank=4", "LeagueAdvancement=Promoted?", "HighestGoalAchieved=2147483647?"}))
        << "the last goal index is held, not wrapped";
    EXPECT_EQ(TournamentEndedEvent("cup", "b1", "f1", 0, 0, std::nullopt).EventName(), "tournamentEnded");
}

// EXPECT_STREQ compares the characters; a plain equality check on C strings would compare
// addresses. These texts are sent as the RequestType parameter, so changing one changes the
// reported data.
TEST(TournamentAnalyticsEventsTest, RequestTypeNames) {
    EXPECT_STREQ(RequestTypeId::JoinRequestTypeId, "Join");
    EXPECT_STREQ(RequestTypeId::SubmitRequestTypeId, "Submit");
    EXPECT_STREQ(RequestTypeId::StatusRequestTypeId, "Status");
    EXPECT_STREQ(RequestTypeId::PresentRequestTypeId, "Present");
}

} // namespace

} // namespace TournamentAnalyticsEventsTest
