/*
 * Checks how runnables registered by id are run at a named placement location, in the order a JSON
 * configuration gives. The fixture connects a real RuvavizedoZuraSystem to fakes for
 * configuration, context validation, view events and analytics. Configure swaps the configuration,
 * Add registers a runnable, and RunToEnd drives the runner's routine on a manual fiber. While it
 * runs, a runnable raises the view signal, which the runner counts against the location's view
 * limit, and finally reports whether it breaks the run. Tests then compare the shared log, the
 * broken and views results, and the number of Ended signals.
 */
#include "boot/placements/RuvavizedoZuraSystem.h"
#include "core/fibers/Fiber.h"
#include "core/json/JsonSerializer.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace PlacementRunnerTest {

using namespace KorvaneModules;
using namespace KorvaneModules::Placements;

class FixedConfig : public Configuration::IConfigurationRepositoryGetter {
public:
    std::shared_ptr<void> GetConfigOfType(std::type_index type) override {
        return type == typeid(RuvavizedoZuraConfig) ? config : nullptr;
    }
    // Stays null until Configure is called, which is how a test gets the missing configuration
    // case.
    std::shared_ptr<RuvavizedoZuraConfig> config;
};

class FixedFactory : public Configuration::IConfigurationGetterFactory {
public:
    // Hands out the same repository on every call, so a later Configure also reaches a system that
    // is already built.
    std::shared_ptr<Configuration::IConfigurationRepositoryGetter> GetRepositoryGetter() override {
        return repository;
    }
    std::shared_ptr<FixedConfig> repository = std::make_shared<FixedConfig>();
};

class Validator : public IPlacementContextValidator {
public:
    // Each question uses up one permit: with allowed at 2, the third is refused. From 0 the
    // counter goes negative and keeps refusing.
    bool CanRunPlacement(std::shared_ptr<IPlacementRunnable>) override { return allowed-- > 0; }
    int allowed = 1000;
};

class Events : public IPlacementEvents {
public:
    Engine::Signal<>& ViewDidShow() override { return shown; }
    Engine::Signal<> shown;
};

// Shows `views` views (one per step) and records that it ran.
class Runnable : public IPlacementRunnableCanBreak {
public:
    Runnable(std::string id, std::vector<std::string>& log, std::shared_ptr<Events> events, int views = 0,
             bool breaks = false)
        : id(std::move(id)), log(log), events(std::move(events)), views(views), breaks(breaks) {}
    std::string ID() const override { return id; }
    // Matters for the WillAny queries. The runner does not skip on it: runnables with zero views
    // still appear in the log after RunAll.
    bool WillRun() override { return views > 0; }
    Fibers::Routine Run(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) override {
        return Show(result);
    }
    Fibers::Routine Show(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) {
        log.push_back(id);
        for (int i = 0; i < views; ++i) {
            // The view is raised before the yield, so it has been counted by the time the fiber's
            // step returns.
            events->shown.Raise();
            co_yield nullptr;
        }
        // Written after the last view only, so a routine terminated halfway leaves the result
        // untouched.
        result->value = breaks;
    }
    std::string id;
    std::vector<std::string>& log;
    std::shared_ptr<Events> events;
    int views;
    bool breaks;
};

// Behaves as Runnable does, but the extra interface lets it run although no location lists its id.
class Unconfigured : public Runnable, public IPlacementRunnableAllowUnconfigured {
    using Runnable::Runnable;
};

// Implements the base interface alone and has no Run, so the runner finds no way to execute it.
// WillRun answers true, so that cannot be the reason it is passed over.
class NeitherKind : public IPlacementRunnable {
public:
    std::string ID() const override { return "Odd"; }
    bool WillRun() override { return true; }
};

class PlacementRunnerTest : public ::testing::Test {
protected:
    void Configure(const std::string& json) {
        factory->repository->config = JsonSerializer::Decode<RuvavizedoZuraConfig>(json);
        ASSERT_TRUE(factory->repository->config);
    }
    std::shared_ptr<Runnable> Add(std::string id, int viewCount = 0, bool breaks = false) {
        auto r = std::make_shared<Runnable>(std::move(id), log, events, viewCount, breaks);
        // An id can be registered once per fixture; a second attempt throws
        // System::ArgumentException.
        system.placementRunnableRegistry->RegisterRunnable(r);
        return r;
    }
    // Runs to the end on a manual fiber; answers the steps taken.
    int RunToEnd(Fibers::Routine routine) {
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(std::move(routine));
        int steps = 0;
        // The final call, which returns false, is not included in the count.
        while (fiber.Step())
            ++steps;
        return steps;
    }
    int Ended() { return endedCount; }

    std::shared_ptr<Events> events = std::make_shared<Events>();
    std::shared_ptr<Validator> validator = std::make_shared<Validator>();
    std::shared_ptr<Analytics::RecordingAnalytics> analytics =
        std::make_shared<Analytics::RecordingAnalytics>();
    std::shared_ptr<FixedFactory> factory = std::make_shared<FixedFactory>();
    // Members are built in declaration order, so the four collaborators above must stay ahead of
    // the system that receives them.
    RuvavizedoZuraSystem system{analytics, validator, events, factory};
    std::vector<std::string> log;
    TestSupport::LogCapture engineLog;
    int endedCount = 0;
    // Declared after both the system and the counter: it needs them to exist, and it is destroyed
    // before either.
    Engine::Subscription endedSubscription =
        system.placementRunnerEvents->Ended().Subscribe([this] { ++endedCount; });
    // The fixture never resets the two results, so a test with several runs has to set them back
    // itself where it matters.
    std::shared_ptr<Fibers::EnumeratorResult<bool>> broken =
        std::make_shared<Fibers::EnumeratorResult<bool>>();
    std::shared_ptr<Fibers::EnumeratorResult<std::int32_t>> views =
        std::make_shared<Fibers::EnumeratorResult<std::int32_t>>();
};

TEST_F(PlacementRunnerTest, RunsConfiguredOrderIncludingDuplicatesAndSkipsDisabledOrUnknown) {
    Configure(
        R"({"PlacementLocations":[{"Id":"HomeScreen","PriorityRunnables":[{"ID":"Offers","Enabled":true},
        {"ID":"Spin","Enabled":false},{"ID":"Nobody","Enabled":true}],
        "NormalRunnables":[{"ID":"Spin"},{"ID":"Offers","Enabled":true},{"ID":"Rate","Enabled":true}]}]})");
    Add("Offers");
    Add("Spin");
    Add("Rate");
    RunToEnd(system.placementRunner->RunAll("HomeScreen", broken, views));
    // Offers is listed under both priority and normal, so it runs twice. Spin is off in one list
    // and has no Enabled field in the other, which counts as off too. Nobody is enabled but not
    // registered, and is passed over without an error.
    EXPECT_EQ(log, (std::vector<std::string>{"Offers", "Offers", "Rate"}));
    // Ended belongs to the run as a whole: three runnables ran, one signal was raised.
    EXPECT_EQ(Ended(), 1);
    EXPECT_FALSE(broken->value);
    log.clear();
    RunToEnd(system.placementRunner->RunPriorityOnly("HomeScreen", broken, views));
    EXPECT_EQ(log, (std::vector<std::string>{"Offers"}));
    EXPECT_EQ(Ended(), 2);
}

TEST_F(PlacementRunnerTest, ViewLimitStopsBeforeTheNextRunnableOnly) {
    struct Case {
        int limit;
        std::vector<std::string> ran;
        int views;
    };
    // With limit 1, A still shows all 3 of its views, and only then is B held back. With limit 4,
    // the 3 views after A are below the limit, so B starts and the total becomes 4. Zero and
    // negative limits mean no limit.
    for (const Case& c :
         {Case{1, {"A"}, 3}, Case{0, {"A", "B"}, 4}, Case{-1, {"A", "B"}, 4}, Case{4, {"A", "B"}, 4}}) {
        SCOPED_TRACE(c.limit);
        Configure(R"({"PlacementLocations":[{"Id":"PostLevel","ViewLimit":)" + std::to_string(c.limit) +
                  R"(,"NormalRunnables":[{"ID":"A","Enabled":true},{"ID":"B","Enabled":true}]}]})");
        // The cases share one system, and adding the same ids again would throw. The case with
        // limit 1 therefore has to stay first in the list.
        if (c.limit == 1) {
            Add("A", 3);
            Add("B", 1);
        }
        log.clear();
        views->value = 0;
        broken->value = false;
        RunToEnd(system.placementRunner->RunAll("PostLevel", broken, views));
        EXPECT_EQ(log, c.ran);
        EXPECT_EQ(views->value, c.views);
        // Stopping at the view limit is a normal end, not a broken run.
        EXPECT_FALSE(broken->value);
    }
}

TEST_F(PlacementRunnerTest, BreakingRunnableAndRefusedContextEndTheRunAsBroken) {
    Configure(R"({"PlacementLocations":[{"Id":"HomeScreen","NormalRunnables":[{"ID":"A","Enabled":true},
        {"ID":"B","Enabled":true},{"ID":"C","Enabled":true}]}]})");
    Add("A", 1);
    Add("B", 2, true);
    Add("C");
    RunToEnd(system.placementRunner->RunAll("HomeScreen", broken, views));
    // B breaks the run only after finishing its own 2 views, giving 1 + 2 = 3 in total, and C
    // never starts.
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(broken->value);
    EXPECT_EQ(views->value, 3);

    // The very first question to the validator is now refused, so nothing runs and the run still
    // counts as broken.
    validator->allowed = 0;
    log.clear();
    broken->value = false;
    RunToEnd(system.placementRunner->RunAll("HomeScreen", broken, views));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(broken->value);
    ASSERT_FALSE(engineLog.Console().empty());
    // The previous runnable is empty in the message because A was the first one up.
    EXPECT_EQ(engineLog.Console().back().message,
              "Placement A blocked by invalid context,  PreviousRunnable:");
    EXPECT_EQ(system.placementRunner->RunningPlacementId(), "");
}

TEST_F(PlacementRunnerTest, UnconfiguredRunnablesRunOnlyAtTheFirstLocationOfAFullRun) {
    Configure(
        R"({"PlacementLocations":[{"Id":"PostLevel","NormalRunnables":[{"ID":"Listed","Enabled":false}]},
        {"Id":"HomeScreen","NormalRunnables":[{"ID":"A","Enabled":true}]}]})");
    Add("A");
    system.placementRunnableRegistry->RegisterRunnable(std::make_shared<Unconfigured>("Listed", log, events));
    system.placementRunnableRegistry->RegisterRunnable(
        std::make_shared<Unconfigured>("Template", log, events));
    // PostLevel is the first location in the configuration and so takes in Template, which is
    // mentioned nowhere. Listed is mentioned, though disabled, so it does not count as
    // unconfigured and stays out: one runnable in all.
    EXPECT_EQ(system.placementRunnableRegistry->GetAllRunnables("PostLevel").size(), 1u);
    EXPECT_EQ(system.placementRunnableRegistry->GetAllRunnables("HomeScreen").size(), 1u);
    // Unconfigured runnables join the full list only, so a priority run would not include them.
    EXPECT_TRUE(system.placementRunnableRegistry->GetPriorityRunnables("PostLevel").empty());
    EXPECT_EQ(system.placementRunnableRegistry->GetAllRunnables("postlevel").size(), 0u); // exact match only

    // Reordering the locations moves the default.
    Configure(R"({"PlacementLocations":[{"Id":"HomeScreen","NormalRunnables":[{"ID":"A","Enabled":true}]},
        {"Id":"PostLevel","NormalRunnables":[{"ID":"Listed"}]}]})");
    RunToEnd(system.placementRunner->RunAll("HomeScreen", broken, views));
    // HomeScreen now comes first and gets Template, placed after its configured A. Listed stays
    // out because being named at any location, here PostLevel, makes it configured.
    EXPECT_EQ(log, (std::vector<std::string>{"A", "Template"}));
}

TEST_F(PlacementRunnerTest, MissingConfigurationEmptyRunsAndQueries) {
    Add("A", 1);
    views->value = 42;
    RunToEnd(system.placementRunner->RunAll("HomeScreen", broken, views));
    EXPECT_EQ(Ended(), 1);
    // A run without configuration still raises Ended but leaves the caller's view count as it was.
    EXPECT_EQ(views->value, 42);
    EXPECT_FALSE(system.placementRunner->WillAnyRun("HomeScreen"));
    Configure(
        R"({"PlacementLocations":[{"Id":"HomeScreen","PriorityRunnables":[{"ID":"A","Enabled":true}]}]})");
    // True because A has a view to show; a runnable with zero views answers false to WillRun.
    EXPECT_TRUE(system.placementRunner->WillAnyPriorityRun("HomeScreen"));
    // An unknown location gives false rather than an exception.
    EXPECT_FALSE(system.placementRunner->WillAnyRun("Elsewhere"));
}

TEST_F(PlacementRunnerTest, DuplicateIdsAndRunnablesOfNeitherKindAreReported) {
    Add("A");
    EXPECT_THROW(Add("A"), System::ArgumentException);
    // Registration accepts it; the problem is reported only when a run reaches it.
    system.placementRunnableRegistry->RegisterRunnable(std::make_shared<NeitherKind>());
    Configure(
        R"({"PlacementLocations":[{"Id":"HomeScreen","NormalRunnables":[{"ID":"Odd","Enabled":true},{"ID":"A","Enabled":true}]}]})");
    RunToEnd(system.placementRunner->RunAll("HomeScreen", broken, views));
    // The run carries on past Odd, so one unusable runnable does not block those after it.
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0]->EventName(), "clientError");
    EXPECT_THAT(engineLog.ConsoleMessages(), ::testing::Contains("Runnable Odd cannot be run as any"));
}

TEST_F(PlacementRunnerTest, TerminatedRunStillRaisesEnded) {
    Configure(
        R"({"PlacementLocations":[{"Id":"HomeScreen","NormalRunnables":[{"ID":"A","Enabled":true}]}]})");
    // Five views keep the routine suspended inside A after a single step.
    Add("A", 5);
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(system.placementRunner->RunAll("HomeScreen", broken, views));
    fiber.Step();
    // This is the id of the current runnable, not of the location.
    EXPECT_EQ(system.placementRunner->RunningPlacementId(), "A");
    fiber.Terminate();
    // The routine never reaches its normal end, so Ended has to be raised when it is torn down.
    EXPECT_EQ(Ended(), 1);
    events->shown.Raise(); // the counting handler is gone with the routine
}

} // namespace PlacementRunnerTest
