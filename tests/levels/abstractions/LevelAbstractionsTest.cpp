/*
 * Pins down how playing contexts are normalised and compared, how level databases are found by id,
 * and how session events reach their subscribers. The context tests work on plain values. The
 * registry and event tests each build their own LevelAbstractionsSystem, writing through its
 * registry or invoker and observing through the matching getter or events object.
 */
#include "levels/abstractions/LevelAbstractionsSystem.h"
#include "levels/abstractions/LevelPlayingContext.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace LevelAbstractionsTest {
using namespace KorvaneModules::LevelAbstractions;

TEST(LevelPlayingContext, MissingPartsBecomeAnyAndPartsAreLowerCased) {
    // A missing part and an empty string both end up as "any".
    LevelPlayingContext empty(std::nullopt, "", std::nullopt);
    EXPECT_EQ(empty.FullContextKey(), "any.any.any");
    LevelPlayingContext a("FlowA", "Regular", "Hard");
    EXPECT_EQ(a.FullContextKey(), "flowa.regular.hard");
    EXPECT_TRUE(a.IsFullMatch(LevelPlayingContext("flowa", "regular", "HARD")));
}

TEST(LevelPlayingContext, MatchGrades) {
    struct Case {
        LevelPlayingContext a, b;
        LevelPlayingContextMatch expected;
    };
    // The grade counts equal concrete parts, but one pair of differing concrete parts gives None
    // whatever else matches: A.regular.easy against A.regular.hard shares two parts and still
    // fails. "any" against a concrete part neither counts nor spoils the match, so A.regular.any
    // against A.regular.hard grades as two matches. Three equal parts are Full, even when all are
    // "any".
    const Case cases[] = {
        {{"A", "regular", "any"}, {"A", "regular", "hard"}, LevelPlayingContextMatch::PartialTwoMatches},
        {{"B", "regular", "any"}, {"A", "regular", "hard"}, LevelPlayingContextMatch::None},
        {{"any", "any", "any"}, {"", std::nullopt, "any"}, LevelPlayingContextMatch::Full},
        {{"any", "any", "any"}, {"A", "regular", "hard"}, LevelPlayingContextMatch::PartialNoMatch},
        {{"A", "any", "any"}, {"a", "regular", "hard"}, LevelPlayingContextMatch::PartialOneMatch},
        {{"A", "regular", "easy"}, {"A", "regular", "hard"}, LevelPlayingContextMatch::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.a.GetMatchResult(c.b), c.expected)
            << c.a.FullContextKey() << " vs " << c.b.FullContextKey();
}

TEST(LevelPlayingContext, WildcardIsNeverAFullMatchOfAPart) {
    LevelPlayingContext concrete("flow", "t", "d");
    LevelPlayingContext wild(std::nullopt, std::nullopt, std::nullopt);
    // The wildcard is refused from both sides: as the argument and as the context's own part.
    EXPECT_FALSE(concrete.IsFlowContextAFullMatch("any"));
    EXPECT_FALSE(wild.IsFlowContextAFullMatch("flow"));
    EXPECT_TRUE(concrete.IsFlowContextAFullMatch("FLOW"));
    EXPECT_TRUE(concrete.IsLevelTypeAFullMatch("t"));
    EXPECT_FALSE(concrete.IsDifficultyAFullMatch("e"));
}

// The level count serves as a marker that tells which of several registrations a lookup returned.
class NamedDatabase : public ILevelDatabase {
public:
    NamedDatabase(std::string id, int levels) : id_(std::move(id)), levels_(levels) {}
    std::string Id() const override { return id_; }
    std::int32_t NumAvailableLevels() const override { return levels_; }
    std::shared_ptr<ILevelProxy> GetProxy(std::int32_t) override { return nullptr; }

private:
    std::string id_;
    int levels_;
};

TEST(LevelDatabaseRegistry, FirstOfAnIdWinsAndIdsAreCaseSensitive) {
    LevelAbstractionsSystem system;
    system.levelDatabaseRegistry->Register(std::make_shared<NamedDatabase>("main", 1));
    system.levelDatabaseRegistry->Register(std::make_shared<NamedDatabase>("main", 2));
    system.levelDatabaseRegistry->Register(std::make_shared<NamedDatabase>("Main", 3));
    EXPECT_EQ(system.levelDatabaseGetter->Get("main")->NumAvailableLevels(), 1);
    EXPECT_EQ(system.levelDatabaseGetter->Get("Main")->NumAvailableLevels(), 3);
    // Caught by hand because the message is checked too. Without the FAIL, a lookup that returned
    // normally would pass unnoticed.
    try {
        system.levelDatabaseGetter->Get("MAIN");
        FAIL() << "an unknown id must fail";
    } catch (const System::KeyNotFoundException& e) {
        EXPECT_STREQ(e.what(), "No level database found for id: MAIN");
    }
}

TEST(LevelSessionEvents, RaisesInSubscriptionOrderAndDroppedSubscriptionsStop) {
    LevelAbstractionsSystem system;
    system.levelSessionEventsInvoker->InvokeSessionEnded(nullptr); // nobody listens: nothing happens
    std::string calls;
    // The returned handles are kept in variables because resetting one ends its subscription, as
    // the test does with the first.
    auto first = system.levelSessionEvents->AddSessionStarted([&](const auto&) { calls += "1"; });
    auto second = system.levelSessionEvents->AddSessionStarted([&](const auto&) { calls += "2"; });
    auto other = system.levelSessionEvents->AddFinalResult([&](const auto&) { calls += "F"; });
    system.levelSessionEventsInvoker->InvokeSessionStarted(nullptr);
    first.Reset();
    system.levelSessionEventsInvoker->InvokeSessionStarted(nullptr);
    // The first raise appends "1" and "2", the second only "2". "F" stays out because no final
    // result is raised.
    EXPECT_EQ(calls, "122");
}

} // namespace LevelAbstractionsTest
