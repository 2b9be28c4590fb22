/*
 * Runs the composed reward-injection systems on in-memory services. Boot completion or a
 * configuration update starts a run as a fiber, RunToEnd steps that fiber, and the first complete
 * run raises SystemReady and allows injection. The fixture shares its repository, life cycle and
 * analytics with the composer, so a test edits the config in place and then raises the update
 * signal to have it read. The last test takes the two loggers without the composer.
 */
#include "liveops/reward_injection/RewardInjectionSystems.h"

#include "core/analytics/ClientErrorEvent.h"
#include "core/analytics/IAnalytics.h"
#include "core/fibers/FiberCtrl.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/lifecycle/IApplicationLifeCycleEvents.h"
#include "liveops/reward_injection/LogCategory.h"
#include "tests/liveops/reward_injection/RewardInjectionTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace RewardInjectionTest {

namespace RI = KorvaneModules::RewardInjection;

namespace RewardInjectionSystemsTest {

namespace Systems = RI::Systems;

class RewardInjectionSystemsTest : public ::testing::Test {
protected:
    // The limit of 100 steps turns a run that does not finish into failed expectations instead of
    // a hanging test.
    void RunToEnd() {
        for (int i = 0; i < 100 && composer->Events()->IsRunning(); ++i)
            composer->Events()->RunFiber().Step();
    }

    std::shared_ptr<Repository> repository = std::make_shared<Repository>();
    std::shared_ptr<LifeCycle> lifeCycle = std::make_shared<LifeCycle>();
    std::shared_ptr<KorvaneModules::Analytics::RecordingAnalytics> analytics =
        std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    // Declared last because its initialiser uses the three members above, and members are
    // initialised in declaration order.
    std::unique_ptr<Systems::RewardInjectionSystemComposer> composer =
        std::make_unique<Systems::RewardInjectionSystemComposer>(std::make_shared<Factory>(repository),
                                                                 repository, lifeCycle, analytics);
};

TEST_F(RewardInjectionSystemsTest, InjectionWaitsForTheFirstCompleteRunAndStaysOn) {
    int ready = 0;
    auto subscription = composer->Events()->SystemReady().Subscribe([&] { ++ready; });
    EXPECT_FALSE(composer->injectionState->CanPerformInjection());
    lifeCycle->BootWasCompleted();
    RunToEnd();
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(composer->injectionState->CanPerformInjection());

    // A run that fails leaves readiness as it was, and raises nothing.
    repository->config->Rules->push_back(Set("A", {}));
    // The repeated name makes the rule map reject this config, which is what fails the second run.
    repository->config->Rules->push_back(Set("A", {}));
    repository->updated.Raise();
    RunToEnd();
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(composer->injectionState->CanPerformInjection());
    // The size is asserted before the first element is read. One event for the whole test also
    // shows that the good first run reported nothing.
    ASSERT_EQ(analytics->events.size(), 1u);
    auto event = std::dynamic_pointer_cast<const KorvaneAnalytics::ClientErrorEvent>(analytics->events[0]);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->ErrorName, "RewardInjectionInvalidConfigDataError");
    EXPECT_EQ(event->Data[0], "Rule set A is defined more than once.");
}

TEST_F(RewardInjectionSystemsTest, AnUpdateDuringARunStartsItOverAndRunsTheStepsInOrder) {
    std::vector<std::string> steps;
    // Makes an initializer that needs two steps, so a run can be interrupted between its start and
    // its end. The inner lambda copies the name because the outer parameter is gone by the time
    // the routine runs. A coroutine reads its captures through the lambda object, so the
    // registered function has to outlive the routine.
    auto slow = [&steps](std::string name) {
        return [&steps, name]() -> ::Fibers::Routine {
            steps.push_back(name + " start");
            co_yield nullptr;
            steps.push_back(name + " end");
        };
    };
    composer->systemInitializerRegisterer->RegisterInitializer(slow("features"));
    composer->systemInitializerRegisterer->RegisterInitializer(slow("configs"));
    int ready = 0;
    auto subscription = composer->Events()->SystemReady().Subscribe([&] { ++ready; });
    lifeCycle->BootWasCompleted();
    // Raising boot completion already carries the run to its first yield, before RunToEnd is
    // called.
    EXPECT_EQ(steps, (std::vector<std::string>{"features start"}));
    repository->updated.Raise();
    RunToEnd();
    // The second "features start" without an end before it shows that the update dropped the first
    // run. Configs starts once features has ended, so the steps run one after another in order of
    // registration.
    EXPECT_EQ(steps, (std::vector<std::string>{"features start", "features start", "features end",
                                               "configs start", "configs end"}));
    EXPECT_EQ(ready, 1);
}

TEST_F(RewardInjectionSystemsTest, NoInjectionWhileARuleCheckRuns) {
    // A complete run comes first, so that a false answer later can come from the running rule
    // check and not from systems that are not ready.
    lifeCycle->BootWasCompleted();
    RunToEnd();
    // Starts as true, so the expectation below fails if the checker is not asked at all.
    bool during = true;
    auto checker = std::make_shared<Checker>("Probe", true);
    checker->during = [&] { during = composer->injectionState->CanPerformInjection(); };
    composer->ruleCheckerRegisterer->AddToRegistry(checker);
    repository->config->Rules->push_back(Set("P", {"Probe"}));
    repository->updated.Raise();
    RunToEnd();
    EXPECT_EQ(composer->eligibleRulesGetter->GetEligibleRules(), (std::vector<std::string>{"P", "Default"}));
    EXPECT_FALSE(during);
    EXPECT_TRUE(composer->injectionState->CanPerformInjection());
}

// A reset trigger whose signal the test raises by hand.
struct Trigger final : RI::ResetTriggers::IResetTrigger {
    Engine::Signal<>& OnResetTrigger() override { return signal; }
    Engine::Signal<> signal;
};

TEST_F(RewardInjectionSystemsTest, TheResetCompositeFiresForEachFiringOfAnyTrigger) {
    auto a = std::make_shared<Trigger>(), b = std::make_shared<Trigger>();
    int resets = 0;
    // The subscription is made before any trigger is added, so the composite has to pass on
    // triggers that join later. One firing of a and two of b give 3: repeated firings are not
    // merged.
    auto subscription = composer->resetTriggerComposite->OnResetTrigger().Subscribe([&] { ++resets; });
    composer->resetTriggerComposite->AddTrigger(a);
    composer->resetTriggerComposite->AddTrigger(b);
    a->signal.Raise();
    b->signal.Raise();
    b->signal.Raise();
    EXPECT_EQ(resets, 3);
}

TEST(RewardInjectionLoggerTest, OnlyClientErrorsLeaveTheShippedLogger) {
    // Created before the loggers, so that lines written by either of them are captured.
    TestSupport::LogCapture logs;
    auto analytics = std::make_shared<KorvaneModules::Analytics::RecordingAnalytics>();
    RI::Logs::Logger logger(analytics);
    logger.Log("a");
    logger.Warning("b");
    logger.Error("x");
    EXPECT_TRUE(analytics->events.empty());
    // The plain logger drops debug, warning and error messages alike: no analytics event and no
    // log line.
    EXPECT_TRUE(logs.LinesOf("RewardInjection").empty());
    logger.ClientErrorEvent("x");
    ASSERT_EQ(analytics->events.size(), 1u);
    auto event = std::dynamic_pointer_cast<const KorvaneAnalytics::ClientErrorEvent>(analytics->events[0]);
    EXPECT_EQ(event->ErrorName, "RewardInjectionInvalidConfigDataError");
    EXPECT_EQ(event->Data[0], "x");
    // The event carries a stack trace although the caller passed nothing but a message.
    EXPECT_FALSE(event->StackTrace.empty());

    RI::Logs::LoggerForBuildWithCheats cheats(analytics);
    cheats.Warning("x");
    EXPECT_EQ(logs.Messages(TestSupport::LogCapture::Level::Warning), std::vector<std::string>{"x"});
    EXPECT_EQ(logs.LinesOf("RewardInjection"), std::vector<std::string>{"RewardInjection: x"});
    // Both loggers share one analytics object, so an unchanged count shows that the warning went
    // to the log alone.
    EXPECT_EQ(analytics->events.size(), 1u);
}

} // namespace RewardInjectionSystemsTest

} // namespace RewardInjectionTest
