// The step rules every package relies on: what each yielded kind costs and in which order the
// handlers run. One row per rule; "|" in the events marks the end of a step, T/F the value Step
// returned, X a step that raised.
#include "core/fibers/FiberHelper.h"
#include "core/fibers/FiberSpares.h"
#include "platform/engine/storage/AsyncOperation.h"
#include "tests/core/fibers/FiberTestSupport.h"

#include <functional>
#include <stdexcept>

namespace StepRulesTest {

// Table rows leave their trailing options out.
#pragma clang diagnostic ignored "-Wmissing-field-initializers"

using namespace Fibers;
using namespace FiberTests;

namespace {

// Parameters are taken by value because the coroutine frame keeps them until the first advance,
// which can come long after the call; a reference could dangle by then.
Routine Note(Events ev, std::string text) {
    ev->push_back(std::move(text));
    co_return;
}

// Logs `name`, yields nothing `yields` times logging each resume, then ends.
Routine Ticks(Events ev, std::string name, int yields) {
    // The number after the name is the count of advances: yields = 3 logs t1 to t4 over four
    // steps, and yields = 0 logs only the first and ends in the same advance.
    ev->push_back(name + "1");
    for (int i = 2; i <= yields + 1; ++i) {
        co_yield nullptr;
        ev->push_back(name + std::to_string(i));
    }
}

// The handler holds its own share of the event list, so it can still log while its routine is
// being popped or terminated.
OnExitHandler Say(Events ev, std::string text) {
    return [ev, text] { ev->push_back(text); };
}

// Registering a handler costs no step, so both yields and the end fall into the first Step, which
// returns false. A normal end calls the exit handler and leaves the terminate handler uncalled.
Routine OnExitThenOnTerminate(Events ev, Fiber*) {
    co_yield Fiber::OnExit{Say(ev, "exit")};
    co_yield Fiber::OnTerminate{Say(ev, "terminate")};
}

Routine ThreeNothings(Events ev, Fiber*) {
    co_yield Ticks(ev, "t", 3);
}

// Leaving for the nested routine calls "leave", its end calls "enter", and the parent then goes
// on, all in step 1 because Note never pauses. The closing null yield is what makes that step
// return true; step 2 only ends the routine.
Routine NestedEndsAtOnce(Events ev, Fiber*) {
    co_yield Fiber::OnLeave{Say(ev, "leave")};
    co_yield Fiber::OnEnter{Say(ev, "enter")};
    co_yield Note(ev, "sub");
    ev->push_back("after");
    co_yield nullptr;
}

// A routine has one exit handler at a time: the second registration replaces the first instead of
// adding to it.
Routine OnExitTwice(Events ev, Fiber*) {
    co_yield Fiber::OnExit{Say(ev, "first")};
    co_yield Fiber::OnExit{Say(ev, "second")};
}

Routine GotoTarget(Events ev) {
    ev->push_back("target");
    co_yield nullptr;
    ev->push_back("target-end");
}
// Goto ends this routine and puts the target in its place. In step 1 the child's exit handler
// runs, then the parent's enter handler although the parent is not resumed, then the target
// starts. In step 2 the target ends, so the parent's enter handler runs a second time and the
// parent resumes.
Routine GotoChild(Events ev) {
    co_yield Fiber::OnExit{Say(ev, "child-exit")};
    co_yield Fiber::Goto{GotoTarget(ev)};
    ev->push_back("child-after-goto"); // never
}
Routine GotoParent(Events ev, Fiber*) {
    co_yield Fiber::OnEnter{Say(ev, "parent-enter")};
    co_yield GotoChild(ev);
    ev->push_back("parent-resumed");
}

class TestRunnable : public IFiberRunnable {
public:
    explicit TestRunnable(Events ev) : ev_(std::move(ev)) {}
    // Run is a plain function that returns a coroutine, so "run" is logged at the call, while "r1"
    // waits for the first advance of the returned routine, one step later.
    Routine Run() override {
        ev_->push_back("run");
        return Ticks(ev_, "r", 1);
    }
    void OnExit() override { ev_->push_back("runnable-exit"); }

private:
    Events ev_;
};
// The runnable's OnExit runs once its routine has ended and before the parent resumes, all in step
// 3: "r2", "runnable-exit", "parent-after".
Routine YieldsRunnable(Events ev, Fiber*) {
    co_yield Fiber::OnLeave{Say(ev, "leave")};
    co_yield std::make_shared<TestRunnable>(ev);
    ev->push_back("parent-after");
}
// Here the runnable comes wrapped by FiberRunnableToEnumerator, and the step pattern is the same
// as for one yielded directly.
Routine StartsOnRunnable(Events ev, Fiber*) {
    co_yield Fiber::FiberRunnableToEnumerator(std::make_shared<TestRunnable>(ev));
}

// Completes the first time it is advanced. The row expects the first isDone call to report done
// already, so the step it still costs comes from yielding it and not from any waiting.
class DoneOperation : public Engine::AsyncOperation {
protected:
    void Advance() override { Complete(); }
};
Routine YieldsDoneOperation(Events ev, Fiber*) {
    auto op = std::make_shared<DoneOperation>();
    ev->push_back(op->isDone() ? "done" : "pending");
    co_yield op;
    ev->push_back("after");
}

// Stands in for an engine web request: done from its second poll.
struct PolledRequest {
    // Counts the isDone calls. The routine reads this field directly, because asking isDone again
    // would change the count. Step 1 only yields, step 2 polls and gets false, step 3 polls and
    // gets true, then logs "after 2" in that same step.
    int polls = 0;
    bool isDone() { return ++polls >= 2; }
};
Routine YieldsWebRequest(Events ev, Fiber*) {
    auto request = std::make_shared<PolledRequest>();
    co_yield request;
    ev->push_back("after " + std::to_string(request->polls));
}

// "after" is expected before the first step mark, which shows that the wait cost nothing; the null
// yield behind it is what makes step 1 return true.
Routine WaitZero(Events ev, Fiber*) {
    co_yield Fiber::Wait(0);
    ev->push_back("after");
    co_yield nullptr;
}
// Three frames of 0.1 s come nowhere near 10 s, so only the click set before step 3 can end this
// wait.
Routine WaitClick(Events ev, Fiber*) {
    co_yield Fiber::Wait(10, true);
    ev->push_back("after");
}
Routine WaitHeldTwice(Events ev, Fiber*) {
    // The fiber counts down this very object, so it must be a named variable yielded twice. With
    // 0.2 s frames the 0.3 s are used up at step 3; the second yield finds nothing left, and
    // "first" and "second" land in the same step.
    Fiber::Wait wait(0.3f);
    co_yield wait;
    ev->push_back("first");
    co_yield wait; // already counted down: ends at once
    ev->push_back("second");
}

Routine Never(Events ev) {
    ev->push_back("never");
    co_return;
}
// Terminate is called while the routine itself is running. The exit handler runs, Step returns
// false, and the routine yielded afterwards is dropped before its first advance, so "never" stays
// out of the log.
Routine TerminatesOwnFiber(Events ev, Fiber* fiber) {
    co_yield Fiber::OnExit{Say(ev, "exit")};
    ev->push_back("a");
    fiber->Terminate();
    co_yield Never(ev);
}

// Compares addresses, so a copy or another fiber would log "other".
Routine Detects(Events ev, Fiber* fiber) {
    co_yield Fiber::DetectFiber{[ev, fiber](Fiber& f) { ev->push_back(&f == fiber ? "detected" : "other"); }};
    ev->push_back("after");
    co_yield nullptr;
}

// Nothing follows the last yield, so its cost shows only in the third Step call, which ends the
// routine and returns false.
Routine YieldsOtherObject(Events ev, Fiber*) {
    co_yield 42;
    ev->push_back("after");
    co_yield std::string("text");
}

Routine Failing(Events ev) {
    ev->push_back("f");
    co_yield nullptr;
    throw std::runtime_error("boom");
}
// The child throws in step 2 and the exception leaves Step itself; it is not rethrown inside the
// parent. Step 3 then pops the failed child and resumes the parent as after a normal end.
Routine FailingChild(Events ev, Fiber*) {
    co_yield Failing(ev);
    ev->push_back("parent-after");
}

// Registers all four handlers before it yields, so they are in place whatever happens to the
// child. An empty Routine tests as false, and the routine then pauses on one null yield instead.
// Nesting the calls builds a stack with the outermost name at the bottom.
Routine Tagged(Events ev, std::string name, Routine child) {
    co_yield Fiber::OnEnter{Say(ev, name + " enter")};
    co_yield Fiber::OnExit{Say(ev, name + " exit")};
    co_yield Fiber::OnLeave{Say(ev, name + " leave")};
    co_yield Fiber::OnTerminate{Say(ev, name + " terminate")};
    if (child) {
        co_yield std::move(child);
    } else {
        co_yield nullptr;
    }
    ev->push_back(name + " end");
}
Routine ThreeTagged(Events ev, Fiber*) {
    co_yield Tagged(ev, "A", Tagged(ev, "B", Tagged(ev, "C", Routine())));
}

// Makes the end of r visible: "cont" is logged in the very step in which r finishes, so its place
// among the step marks tells how many steps r took.
Routine Then(Events ev, Routine r) {
    co_yield std::move(r);
    ev->push_back("cont");
}

// RunParallel advances all children and then yields, even when they have just ended. Here both end
// in step 2 and "cont" comes in step 3.
Routine ParallelTwo(Events ev, Fiber*) {
    co_yield Then(ev, FiberHelper::RunParallel(Ticks(ev, "a", 1), Ticks(ev, "b", 1)));
}
// RunSerial adds no step of its own between children: step 2 holds the end of a and the start of
// b, and step 3 holds the end of b and "cont".
Routine SerialTwo(Events ev, Fiber*) {
    co_yield Then(ev, FiberHelper::RunSerial(Ticks(ev, "a", 1), Ticks(ev, "b", 1)));
}
Routine ParallelInstant(Events ev, Fiber*) {
    co_yield Then(ev, FiberHelper::RunParallel(Ticks(ev, "a", 0), Ticks(ev, "b", 0)));
}
Routine SerialInstant(Events ev, Fiber*) {
    co_yield Then(ev, FiberHelper::RunSerial(Ticks(ev, "a", 0), Ticks(ev, "b", 0)));
}
// Even with no children the parallel helper yields once, whereas the serial one below ends in the
// first step.
Routine ParallelEmpty(Events ev, Fiber*) {
    co_yield Then(ev, FiberHelper::RunParallel(std::vector<Routine>{}));
}
Routine SerialEmpty(Events ev, Fiber*) {
    co_yield Then(ev, FiberHelper::RunSerial(std::vector<Routine>{}));
}
Routine WhileFalse(Events ev, Fiber*) {
    co_yield Then(ev, FiberHelper::RunWhile(Ticks(ev, "code", 1), [] { return false; }));
}
// The predicate is true for its first two calls, so two of the six advances of "code" happen and
// the third call stops it. The counter is shared so that copies of the predicate count together.
Routine WhileCounting(Events ev, Fiber*) {
    auto asked = std::make_shared<int>(0);
    co_yield Then(ev, FiberHelper::RunWhile(Ticks(ev, "code", 5), [asked] { return ++*asked <= 2; }));
}
// Two frames of 0.2 s leave 0.1 s of the half second, so a third is needed and the wait ends at
// step 4.
Routine HelperWaitHalf(Events ev, Fiber*) {
    co_yield Then(ev, FiberHelper::Wait(0.5f));
}
// The frame callback sets mouseHeld before step 1, so a button that is merely held ends the five
// seconds at once.
Routine HelperWaitMouse(Events ev, Fiber*) {
    co_yield Then(ev, FiberHelper::Wait(5, FiberHelper::WaitFlag::StopOnMouseDown));
}
// The row leaves frames.frameCount at 0 throughout, so the wait goes by its own advances: three
// that pause, then a fourth that ends it.
Routine Frames3(Events ev, Fiber*) {
    co_yield Then(ev, FiberHelper::WaitForFrames(3));
}
Routine Frames0(Events ev, Fiber*) {
    co_yield Then(ev, FiberHelper::WaitForFrames(0));
}
Routine Delayed(Events ev, Fiber*) {
    co_yield FiberHelper::RunDelayed(0.3f, Say(ev, "called"));
}
Routine DelayedRoutine(Events ev, Fiber*) {
    co_yield FiberHelper::RunDelayed(0.0f, Ticks(ev, "d", 1));
}
// The clock reads 0, 0.15 and 0.30 before steps 1 to 3, so 0.25 s have passed at step 3.
Routine Realtime(Events ev, Fiber*) {
    co_yield Then(ev, FiberHelper::WaitForRealtime(0.25f));
}

// One rule. The length of steps also sets how many times Step is called, so a row that expects too
// few letters stops early and fails on its events.
struct Row {
    const char* name;
    // Gets the fiber before it is started, for routines that act on their own fiber or compare
    // with it.
    std::function<Routine(Events, Fiber*)> make;
    std::string steps; // T, F or X per Step call
    std::vector<std::string> events;
    float deltaTime = 0.1f;
    int terminateAfter = 0;                      // terminate after this many steps (0: never)
    std::function<void(int, TestFrames&)> frame; // before step i (1-based)
};

// Rows are filled by position, so one that needs a later field such as frame has to spell out
// deltaTime and terminateAfter before it.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {"OnExit then OnTerminate then end: one step, exit only", OnExitThenOnTerminate, "F", {"exit", "|"}},
        {"three nothings", ThreeNothings, "TTTF", {"t1", "|", "t2", "|", "t3", "|", "t4", "|"}},
        {"nested routine ending at once continues the parent in the step",
         NestedEndsAtOnce,
         "TF",
         {"leave", "sub", "enter", "after", "|", "|"}},
        {"OnExit twice keeps the second", OnExitTwice, "F", {"second", "|"}},
        {"Goto runs exit, the enter below, then the new routine",
         GotoParent,
         "TF",
         {"child-exit", "parent-enter", "target", "|", "target-end", "parent-enter", "parent-resumed", "|"}},
        {"runnable runs its routine from the next step",
         YieldsRunnable,
         "TTF",
         {"leave", "run", "|", "r1", "|", "r2", "runnable-exit", "parent-after", "|"}},
        {"started on a runnable",
         StartsOnRunnable,
         "TTF",
         {"run", "|", "r1", "|", "r2", "runnable-exit", "|"}},
        {"done engine operation still costs a step", YieldsDoneOperation, "TF", {"done", "|", "after", "|"}},
        {"a web request is polled once per step, from the next",
         YieldsWebRequest,
         "TTF",
         {"|", "|", "after 2", "|"}},
        {"Wait(0) ends in its step", WaitZero, "TF", {"after", "|", "|"}},
        {"Wait with click ends on the click frame",
         WaitClick,
         "TTF",
         {"|", "|", "after", "|"},
         0.1f,
         0,
         [](int step, TestFrames& f) { f.click = step == 3; }},
        {"a held Wait counts down in place", WaitHeldTwice, "TTF", {"|", "|", "first", "second", "|"}, 0.2f},
        {"terminating its own fiber drops the yielded value", TerminatesOwnFiber, "F", {"a", "exit", "|"}},
        {"DetectFiber hands over the fiber within the step", Detects, "TF", {"detected", "after", "|", "|"}},
        {"any other object costs one step", YieldsOtherObject, "TTF", {"|", "after", "|", "|"}},
        {"a failure leaves the step; the next pops it",
         FailingChild,
         "TXF",
         {"f", "|", "|", "parent-after", "|"}},
        {"terminate runs handlers top down",
         ThreeTagged,
         "T",
         {"A leave", "B leave", "|", "C exit", "C terminate", "B enter", "B exit", "B terminate", "A enter",
          "A exit", "A terminate", "|T"},
         0.1f,
         1},
        {"RunParallel of two one-yield routines: third step",
         ParallelTwo,
         "TTF",
         {"a1", "b1", "|", "a2", "b2", "|", "cont", "|"}},
        {"RunSerial of two one-yield routines: third step",
         SerialTwo,
         "TTF",
         {"a1", "|", "a2", "b1", "|", "b2", "cont", "|"}},
        {"RunParallel of instant routines: second step",
         ParallelInstant,
         "TF",
         {"a1", "b1", "|", "cont", "|"}},
        {"RunSerial of instant routines: first step", SerialInstant, "F", {"a1", "b1", "cont", "|"}},
        {"RunParallel of nothing: second step", ParallelEmpty, "TF", {"|", "cont", "|"}},
        {"RunSerial of nothing: first step", SerialEmpty, "F", {"cont", "|"}},
        {"RunWhile false from the start never advances code", WhileFalse, "F", {"cont", "|"}},
        {"RunWhile asks before every step", WhileCounting, "TTF", {"code1", "|", "code2", "|", "cont", "|"}},
        {"FiberHelper.Wait(0.5) over 0.2 s frames",
         HelperWaitHalf,
         "TTTF",
         {"|", "|", "|", "cont", "|"},
         0.2f},
        {"FiberHelper.Wait with the mouse held",
         HelperWaitMouse,
         "F",
         {"cont", "|"},
         0.1f,
         0,
         [](int, TestFrames& f) { f.mouseHeld = true; }},
        {"WaitForFrames(3) ends at the fourth advance", Frames3, "TTTF", {"|", "|", "|", "cont", "|"}},
        {"WaitForFrames(0) ends at once", Frames0, "F", {"cont", "|"}},
        {"RunDelayed calls after the delay", Delayed, "TTF", {"|", "|", "called", "|"}, 0.2f},
        {"RunDelayed(0) runs the routine in the step", DelayedRoutine, "TF", {"d1", "|", "d2", "|"}},
        {"WaitForRealtime reads real time",
         Realtime,
         "TTF",
         {"|", "|", "cont", "|"},
         0.1f,
         0,
         [](int step, TestFrames& f) { f.realtime = 0.15f * static_cast<float>(step - 1); }},
    };
    return rows;
}

class StepRules : public FiberTest {};

TEST_F(StepRules, Conformance) {
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        // Clears the click, mouse and clock values that the previous row's callback may have left
        // behind.
        frames = TestFrames();
        frames.deltaTime = row.deltaTime;
        Events ev = NewEvents();
        std::string steps;
        {
            Fiber fiber(FiberBucket::Manual);
            fiber.Start(row.make(ev, &fiber));
            for (std::size_t i = 1; i <= row.steps.size(); ++i) {
                // Runs before the step, so the values it sets are already seen by that step.
                if (row.frame) row.frame(static_cast<int>(i), frames);
                try {
                    steps += fiber.Step() ? 'T' : 'F';
                } catch (const std::runtime_error&) {
                    steps += 'X';
                }
                // Added after a step that raised as well, which is why the failure row has two
                // marks in a row.
                ev->push_back("|");
                // Steps count from 1, so the default 0 never matches. The "|T" mark comes after
                // the call and closes the group of events that Terminate caused.
                if (row.terminateAfter == static_cast<int>(i)) {
                    fiber.Terminate();
                    ev->push_back("|T");
                }
            }
            EXPECT_EQ(steps, row.steps);
        }
        // Compared after the fiber has been destroyed, so an event logged by dropping it would
        // fail the row too.
        EXPECT_EQ(*ev, row.events);
    }
}

// Terminating the fiber that runs RunParallel terminates the children that still run, in
// collection order, with their handlers.
TEST_F(StepRules, TerminatingParallelTerminatesChildren) {
    Events ev = NewEvents();
    Fiber fiber(FiberBucket::Manual);
    fiber.Start(FiberHelper::RunParallel(Tagged(ev, "A", Routine()), Tagged(ev, "B", Ticks(ev, "b", 5)),
                                         Ticks(ev, "c", 0)));
    EXPECT_TRUE(fiber.Step());
    // A pauses on a null yield without leaving, so it logs nothing. B logs its leave because it
    // hands over to a nested routine, and c ends within this step.
    EXPECT_EQ(*ev, (std::vector<std::string>{"B leave", "b1", "c1"}));
    ev->clear();
    fiber.Terminate();
    EXPECT_TRUE(fiber.IsTerminated());
    // B is entered before it exits because its nested routine is popped first; A had nothing above
    // it, so it has no enter. The finished c adds nothing.
    EXPECT_EQ(*ev, (std::vector<std::string>{"A exit", "A terminate", "B enter", "B exit", "B terminate"}));
}

// The children of a parallel routine go back to the thread's spares once the routine is gone,
// blank, when they ended or were terminated; children still holding a routine are not kept.
TEST_F(StepRules, ParallelChildrenReturnToSparesOnlyBlank) {
    struct Case {
        const char* name;
        int stepsBeforeDrop; // -1: run to the end
        bool terminate;      // terminate the fiber before dropping it
        std::size_t kept;
    };
    const Case cases[] = {
        {"ended", -1, false, 2},
        {"terminated mid-run", 1, true, 2},
        {"dropped mid-run", 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Spares left on this thread by earlier tests or cases would be counted below, so they are
        // drained first.
        while (FiberSpares::Take() != nullptr) {
        }
        Events ev = NewEvents();
        {
            // The inner scope destroys the fiber, and with it the parallel routine that holds the
            // children, before the spares are counted.
            Fiber fiber(FiberBucket::Manual);
            fiber.Start(FiberHelper::RunParallel(Ticks(ev, "a", 2), Ticks(ev, "b", 3)));
            if (c.stepsBeforeDrop < 0) {
                while (fiber.Step()) {
                }
            } else {
                // After one step both children are still paused, with two and three yields to go
                // at the start, so dropping the fiber here drops children that hold routines.
                for (int i = 0; i < c.stepsBeforeDrop; ++i)
                    EXPECT_TRUE(fiber.Step());
            }
            if (c.terminate) fiber.Terminate();
        }
        std::vector<std::unique_ptr<Fiber>> kept;
        // Take hands over ownership, so the spares are empty again after this loop and the kept
        // fibers die with the vector.
        while (auto spare = FiberSpares::Take())
            kept.push_back(std::move(spare));
        ASSERT_EQ(kept.size(), c.kept);
        // A kept child runs a new routine from its start, like a new fiber.
        for (auto& spare : kept) {
            // A leftover routine or handler from the first use would show here as extra events or
            // a wrong step count: a routine with one yield must give true, then false, and log
            // just n1 and n2.
            EXPECT_TRUE(spare->IsTerminated());
            ev->clear();
            spare->Start(Ticks(ev, "n", 1));
            EXPECT_TRUE(spare->Step());
            EXPECT_FALSE(spare->Step());
            EXPECT_EQ(*ev, (std::vector<std::string>{"n1", "n2"}));
        }
    }
}

} // namespace

} // namespace StepRulesTest
