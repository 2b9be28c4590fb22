/*
 * Drives whole level sessions with scripted runners and checks the events raised, the result left
 * behind and the factory chosen. Harness ties the parts together: its event handlers and the
 * scripted attempts append to one shared log string, so a single comparison checks the order of
 * both. A session is a coroutine inside a fiber that the test steps by hand, after the factories
 * it needs have been registered. The last two tests run no session and check the custom data
 * records and the id generator on their own.
 */
#include "levels/session_runner/LevelSessionRunner.h"

#include "core/fibers/Fiber.h"
#include "levels/abstractions/LevelAbstractionsSystem.h"

#include <gtest/gtest.h>
#include <set>

namespace LevelSessionRunnerTest {
using namespace KorvaneModules::LevelAbstractions;
using namespace KorvaneModules::LevelSessionRunner;

class FlowExtractor : public ILevelContextExtractor {
public:
    // The level is ignored, so sessions can run with a null level; the flow name is the part the
    // attempt factories match on.
    LevelPlayingContext ExtractContext(const std::shared_ptr<ILevelProxy>&) override {
        return {"flow", "regular", "hard"};
    }
};

// An attempt that activates `continues` continues, then writes its result after one step.
class ScriptedAttempt : public IAttemptRunner {
public:
    ScriptedAttempt(std::string* log, LevelSessionResult outcome, int continues)
        : log_(log), outcome_(outcome), continues_(continues) {}
    // Handed out by reference so that the caller can store its callback in it; Attempt calls it
    // and would throw std::bad_function_call if it were still empty.
    std::function<void()>& ContinueAttemptActivated() override { return continueActivated_; }
    Fibers::Routine RunAttempt(std::shared_ptr<ILevelProxy>, std::shared_ptr<ILevelSessionDataAccess>,
                               ResultBox<LevelSessionResult> result) override {
        return Attempt(this, std::move(result));
    }
    Fibers::Routine RunPostAttempt(std::shared_ptr<ILevelProxy>, std::shared_ptr<ILevelSessionDataAccess>,
                                   LevelSessionResult result) override {
        return Post(log_, result);
    }

private:
    // The coroutine frame holds a raw pointer to the runner, so the runner must outlive the
    // routine. The result box is shared and stays alive with the frame.
    static Fibers::Routine Attempt(ScriptedAttempt* self, ResultBox<LevelSessionResult> result) {
        *self->log_ += "run(" + std::to_string(static_cast<int>(result->value)) + ");";
        // With 2 continues the routine suspends three times: once before each continue and once
        // more before the result is written.
        for (int i = 0; i < self->continues_; ++i) {
            co_yield nullptr;
            self->continueActivated_();
        }
        co_yield nullptr;
        result->value = self->outcome_;
    }
    // Takes the log and not the runner, so it does not depend on the runner staying alive.
    static Fibers::Routine Post(std::string* log, LevelSessionResult result) {
        *log += "post(" + std::to_string(static_cast<int>(result)) + ");";
        // Makes the function a coroutine although it has nothing to wait for.
        co_return;
    }
    std::string* log_;
    LevelSessionResult outcome_;
    int continues_;
    std::function<void()> continueActivated_;
};

class AttemptFactory : public IContextBasedRunnerFactory<IAttemptRunner> {
public:
    AttemptFactory(std::string* log, std::string flow, LevelSessionResult outcome, int continues = 0)
        : log_(log), flow_(std::move(flow)), outcome_(outcome), continues_(continues) {}
    // Decides by flow name alone: a factory built with "flow" accepts what FlowExtractor returns,
    // one built with "elsewhere" turns it down.
    bool IsContextValid(const std::shared_ptr<ILevelProxy>&, const LevelPlayingContext& c) override {
        return c.IsFlowContextAFullMatch(flow_);
    }
    std::shared_ptr<IAttemptRunner> Create(const std::shared_ptr<ILevelProxy>&,
                                           const LevelPlayingContext&) override {
        ++created;
        return std::make_shared<ScriptedAttempt>(log_, outcome_, continues_);
    }
    // Lets a test tell a factory that was chosen from one that was merely registered.
    int created = 0;

private:
    std::string* log_;
    std::string flow_;
    LevelSessionResult outcome_;
    int continues_;
};

class SilentPreAttempt : public IPreAttemptRunner {
public:
    Fibers::Routine Run(std::shared_ptr<ILevelProxy>, std::shared_ptr<ILevelSessionDataAccess>,
                        ResultBox<PreAttemptResult>) override {
        co_yield nullptr; // ends without writing: the session is abandoned
    }
};
class SilentPreAttemptFactory : public IContextBasedRunnerFactory<IPreAttemptRunner> {
public:
    bool IsContextValid(const std::shared_ptr<ILevelProxy>&, const LevelPlayingContext&) override {
        return true;
    }
    std::shared_ptr<IPreAttemptRunner> Create(const std::shared_ptr<ILevelProxy>&,
                                              const LevelPlayingContext&) override {
        return std::make_shared<SilentPreAttempt>();
    }
};

// Member order matters, because system is constructed from abstractions. The handlers capture
// this, so a Harness must stay where it was constructed.
struct Harness {
    Harness() : system(abstractions.levelSessionEventsInvoker, std::make_shared<FlowExtractor>()) {
        auto note = [this](const char* name) {
            return [this, name](const std::shared_ptr<ILevelSessionData>& d) {
                // The "+" shows that the record counts the level as completed at that moment; a
                // won session has it from FinalResult on, but not yet at Continue.
                log += std::string(name) + (d->CompletedLevel() ? "+" : "") + ";";
                records.insert(d.get());
                // The name becomes a std::string first because == on two char pointers would
                // compare addresses, not text.
                if (std::string(name) == "SessionStarted") resultAtStart = static_cast<int>(result->value);
            };
        };
        subs.push_back(abstractions.levelSessionEvents->AddSessionStarted(note("SessionStarted")));
        subs.push_back(abstractions.levelSessionEvents->AddAbandonedPreAttempt(note("AbandonedPreAttempt")));
        subs.push_back(abstractions.levelSessionEvents->AddAttemptStarted(note("AttemptStarted")));
        subs.push_back(abstractions.levelSessionEvents->AddContinue(note("Continue")));
        subs.push_back(abstractions.levelSessionEvents->AddFinalResult(note("FinalResult")));
        subs.push_back(abstractions.levelSessionEvents->AddSessionEnded(note("SessionEnded")));
    }
    void RunToEnd() {
        // A leftover that no test expects as an outcome, so a session that never wrote the box
        // could not pass by chance.
        result->value = static_cast<LevelSessionResult>(99);
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(system.levelSessionRunnerFactory->Create()->Run(nullptr, result));
        // The limit turns a session that never ends into a failed assertion instead of a hang.
        for (int i = 0; i < 50 && !fiber.IsTerminated(); ++i)
            fiber.Step();
        ASSERT_TRUE(fiber.IsTerminated());
    }
    LevelAbstractionsSystem abstractions;
    LevelSessionRunnerSystem system;
    std::vector<Engine::Subscription> subs;
    ResultBox<LevelSessionResult> result = std::make_shared<Fibers::EnumeratorResult<LevelSessionResult>>();
    std::string log;
    std::set<const ILevelSessionData*> records;
    // Stays -1 if SessionStarted is never heard.
    int resultAtStart = -1;
};

TEST(LevelSessionRunner, WonAndLostSessionsRaiseTheEventsInOrder) {
    for (auto [outcome, completed] :
         {std::pair{LevelSessionResult::Won, "+"}, std::pair{LevelSessionResult::Lost, ""}}) {
        Harness h;
        h.system.contextBasedAttemptRunnerFactoryRegistry->Register(
            std::make_shared<AttemptFactory>(&h.log, "flow", outcome, 2));
        h.RunToEnd();
        const std::string c = completed;
        // The attempt finds 0 in its box, each of the 2 continues raises one event, and the
        // post-attempt routine runs between FinalResult and SessionEnded.
        EXPECT_EQ(h.log, "SessionStarted;AttemptStarted;run(0);Continue;Continue;FinalResult" + c + ";post(" +
                             std::to_string(static_cast<int>(outcome)) + ");SessionEnded" + c + ";");
        EXPECT_EQ(h.result->value, outcome);
        EXPECT_EQ(h.records.size(), 1u) << "every event passes the same record";
    }
}

TEST(LevelSessionRunner, AbandonedPreAttemptNeverAsksForAnAttempt) {
    Harness h;
    // This factory would accept the context, so a count of 0 at the end means the session stopped
    // before choosing an attempt, not that none matched.
    auto attempts = std::make_shared<AttemptFactory>(&h.log, "flow", LevelSessionResult::Won);
    h.system.contextBasedAttemptRunnerFactoryRegistry->Register(attempts);
    h.system.contextBasedPreAttemptFactoryRegistry->Register(std::make_shared<SilentPreAttemptFactory>());
    h.RunToEnd();
    EXPECT_EQ(h.log, "SessionStarted;AbandonedPreAttempt;SessionEnded;");
    EXPECT_EQ(h.result->value, LevelSessionResult::AbandonedPreAttempt);
    EXPECT_EQ(attempts->created, 0);
}

TEST(LevelSessionRunner, FirstAcceptingFactoryWinsAndNoneAcceptingFails) {
    Harness h;
    auto other = std::make_shared<AttemptFactory>(&h.log, "elsewhere", LevelSessionResult::Lost);
    auto first = std::make_shared<AttemptFactory>(&h.log, "flow", LevelSessionResult::Won);
    auto second = std::make_shared<AttemptFactory>(&h.log, "flow", LevelSessionResult::Lost);
    // Registration order decides: the first entry declines the flow, the second takes it, and the
    // third is never asked to create although it would match too.
    for (const auto& f : {other, first, second})
        h.system.contextBasedAttemptRunnerFactoryRegistry->Register(f);
    h.RunToEnd();
    EXPECT_EQ(first->created, 1);
    EXPECT_EQ(second->created + other->created, 0);

    Harness none;
    none.system.contextBasedAttemptRunnerFactoryRegistry->Register(
        std::make_shared<AttemptFactory>(&none.log, "elsewhere", LevelSessionResult::Won));
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    // Started outside the try block, so the expected exception has to come out of a step. RunToEnd
    // is not used because the exception must be caught here.
    fiber.Start(none.system.levelSessionRunnerFactory->Create()->Run(nullptr, none.result));
    try {
        for (int i = 0; i < 10 && !fiber.IsTerminated(); ++i)
            fiber.Step();
        FAIL() << "no attempt runner must fail the session";
    } catch (const System::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "No valid IAttemptRunner found for the given ILevelProxy");
    }
    // The session breaks off after SessionStarted: neither AttemptStarted nor SessionEnded
    // follows.
    EXPECT_EQ(none.log, "SessionStarted;");
    EXPECT_EQ(none.resultAtStart, static_cast<int>(LevelSessionResult::Undefined));
}

struct BaseRecord : ICustomLevelSessionData {};
struct DerivedRecord : BaseRecord {};

TEST(LevelSessionData, CustomRecordsAreKeyedByTheGivenType) {
    LevelSessionData data("id", LevelPlayingContext("f", "t", "d"));
    EXPECT_EQ(data.GetCustomData<BaseRecord>(), nullptr);
    // The key is the template argument, not the dynamic type: the DerivedRecord is found under
    // BaseRecord and not under its own type, and a second BaseRecord entry is refused.
    data.AddCustomData<BaseRecord>(std::make_shared<DerivedRecord>());
    EXPECT_NE(data.GetCustomData<BaseRecord>(), nullptr);
    EXPECT_EQ(data.GetCustomData<DerivedRecord>(), nullptr);
    EXPECT_THROW(data.AddCustomData<BaseRecord>(std::make_shared<BaseRecord>()),
                 System::InvalidOperationException);
}

TEST(LevelSessionIdGenerator, NewIdsAreDistinctHyphenatedUuids) {
    LevelSessionIdGenerator generator;
    const std::string a = generator.GenerateNewId(), b = generator.GenerateNewId();
    EXPECT_NE(a, b);
    // Stops the test on a wrong length, since the checks below index into the string.
    ASSERT_EQ(a.size(), 36u);
    for (std::size_t at : {8u, 13u, 18u, 23u})
        EXPECT_EQ(a[at], '-');
    // The first digit of the third group is the UUID version, and 4 means randomly generated.
    EXPECT_EQ(a[14], '4');
    for (char ch : a)
        EXPECT_TRUE(ch == '-' || (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f')) << a;
}

} // namespace LevelSessionRunnerTest
