/*
 * Exercises the fiber life cycle, the controller with its pool, and the runner by comparing the
 * order of notes that routines and handlers write into a shared event list. An Update fiber takes
 * its first step when it is started and further ones from the controller's ForceUpdate; a Manual
 * fiber moves only when its holder steps it. Many tests therefore clear the list after starting
 * their fibers, to look at one pass alone. The later tests destroy, restart or terminate fibers
 * from inside their own steps, and check which fiber objects are reused.
 */
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/FiberRunner.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/player/Player.h"
#include "tests/core/fibers/FiberTestSupport.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace FiberCtrlTest {

using namespace Fibers;
using namespace FiberTests;

namespace {

// Writes one note per step, `yields` + 1 in all: 0 yields ends in the first step with "a1", and 2
// yields writes a1, a2 and a3, ending in the third step.
Routine Ticks(Events ev, std::string name, int yields) {
    ev->push_back(name + "1");
    for (int i = 2; i <= yields + 1; ++i) {
        co_yield nullptr;
        ev->push_back(name + std::to_string(i));
    }
}

// Handing over a handler does not cost a step, so the first step registers both and goes on into
// the nested Ticks, writing its first note. A normal end runs the exit handler alone; Terminate
// runs exit, then terminate.
Routine WithHandlers(Events ev, std::string name, int yields) {
    co_yield Fiber::OnExit{[ev, name] { ev->push_back(name + " exit"); }};
    co_yield Fiber::OnTerminate{[ev, name] { ev->push_back(name + " terminate"); }};
    co_yield Ticks(ev, name, yields);
}

Routine Idle() {
    for (;;)
        co_yield nullptr;
}

bool Registered(const Fiber& fiber) {
    const auto* list = FiberCtrl::instance().BucketList(FiberBucket::Update);
    // Exactly one entry: a fiber listed twice fails this as surely as one that is missing. The
    // list holds plain pointers to the fibers.
    return list != nullptr && std::count(list->begin(), list->end(), &fiber) == 1;
}

class FiberLifecycle : public FiberTest {};

TEST_F(FiberLifecycle, UpdateFiberEndingInItsFirstStepIsNotRegistered) {
    Events ev = NewEvents();
    Fiber fiber(Ticks(ev, "a", 0));
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(*ev, (std::vector<std::string>{"a1"}));
    EXPECT_FALSE(Registered(fiber));
    // The start trace is still there after the fiber has ended.
    ASSERT_TRUE(fiber.StartStackTrace().has_value());
    EXPECT_NE(fiber.StartStackTrace()->Where().line(), 0u);
}

TEST_F(FiberLifecycle, StartOnARunningFiberTerminatesTheOldStatesFirst) {
    Events ev = NewEvents();
    Fiber fiber(FiberBucket::Manual);
    fiber.Start(WithHandlers(ev, "old", 5));
    fiber.Step();
    ev->clear();
    fiber.Start(Ticks(ev, "new", 1));
    // Both handlers of the old routine have run before Start returns, and the new one has written
    // nothing, since a Manual fiber waits for a Step.
    EXPECT_EQ(*ev, (std::vector<std::string>{"old exit", "old terminate"}));
    // Only the new routine's state is left; the old routine and its nested Ticks are both gone.
    EXPECT_EQ(fiber.Count(), 1);
    fiber.Step();
    EXPECT_EQ(ev->back(), "new1");
}

// Start replaces the states of the fiber while this routine is still running on it, and runs its
// exit handler at once. The code then goes on to the next yield, after which it is not resumed.
Routine RestartsOwnFiber(Events ev, Fiber* fiber) {
    co_yield Fiber::OnExit{[ev] { ev->push_back("old exit"); }};
    ev->push_back("restarting");
    fiber->Start(Ticks(ev, "new", 1)); // destroys nothing that is running
    ev->push_back("old continues to its yield");
    co_yield nullptr;
    ev->push_back("never");
}

TEST_F(FiberLifecycle, RoutineRestartingItsOwnFiberKeepsItsFrameUntilTheStepReturns) {
    Events ev = NewEvents();
    Fiber fiber(FiberBucket::Manual);
    fiber.Start(RestartsOwnFiber(ev, &fiber));
    // True, since the new routine now waits on the fiber. It writes new1 in the second step and
    // new2 in the third, where it ends.
    EXPECT_TRUE(fiber.Step());
    EXPECT_EQ(*ev, (std::vector<std::string>{"restarting", "old exit", "old continues to its yield"}));
    EXPECT_TRUE(fiber.Step());
    EXPECT_FALSE(fiber.Step());
    EXPECT_EQ(*ev, (std::vector<std::string>{"restarting", "old exit", "old continues to its yield", "new1",
                                             "new2"}));
}

TEST_F(FiberLifecycle, TextForms) {
    Fiber fiber(FiberBucket::Manual);
    fiber.Start(Idle().Named("A"));
    fiber.Push(Idle().Named("B"));
    // Peek gives the top state, here B, so the handler line is printed after B in the text below.
    fiber.cor.Peek()->onExit = [] {};
    EXPECT_EQ(fiber.ToString(), " - 1: A \n     2: B \n onExit = handler\n");
    EXPECT_EQ(fiber.ToShortString(), "A B ");
    Fiber idle;
    EXPECT_EQ(idle.ToString(), " - ");
    // Unnamed routines print as their function.
    Fiber unnamed(FiberBucket::Manual);
    unnamed.Start(Idle());
    EXPECT_NE(unnamed.ToShortString().find("Idle"), std::string::npos);
}

TEST_F(FiberLifecycle, LogIsBuiltOnlyWhenWritten) {
    TestSupport::LogCapture logs;
    // The frame number is the prefix in square brackets of each logged line.
    frames.frameCount = 7;
    Fiber fiber(FiberBucket::Manual);
    fiber.Log();
    fiber.Start(Idle().Named("A"));
    // The part after "code:" names the routine, or says empty when the fiber has none.
    fiber.Log();
    EXPECT_EQ(logs.LinesWithCategory(), (std::vector<std::string>{"Fibers: [7] fiber: -   code:empty",
                                                                  "Fibers: [7] fiber: - 1: A \n  code:A"}));
}

class FiberControllerTest : public FiberTest {};

TEST_F(FiberControllerTest, StepsUpdateFibersInRegistrationOrder) {
    Events ev = NewEvents();
    Fiber a(Ticks(ev, "a", 1));
    Fiber b(Ticks(ev, "b", 2));
    ev->clear();
    FiberCtrl::ForceUpdate();
    EXPECT_EQ(*ev, (std::vector<std::string>{"a2", "b2"}));
    // An ended fiber is taken out in the same pass that ended it, and b behind it is still
    // stepped.
    EXPECT_FALSE(Registered(a));
    FiberCtrl::ForceUpdate();
    EXPECT_EQ(*ev, (std::vector<std::string>{"a2", "b2", "b3"}));
    // By now b has written b3 and ended, so this also shows that adding does not ask whether a
    // fiber still runs.
    FiberCtrl::AddFiber(b, FiberBucket::Update);
    FiberCtrl::AddFiber(b, FiberBucket::Update);
    EXPECT_TRUE(Registered(b)); // one entry however often it is added
}

// The slot is shared with the test, so the new fiber outlives this routine's frame.
Routine StartsAnother(Events ev, std::shared_ptr<std::unique_ptr<Fiber>> started) {
    co_yield nullptr;
    ev->push_back("starter");
    *started = std::make_unique<Fiber>(Ticks(ev, "c", 2));
    co_yield nullptr;
}

TEST_F(FiberControllerTest, FiberStartedDuringThePassIsSteppedAgainAfterTheOthers) {
    Events ev = NewEvents();
    auto started = std::make_shared<std::unique_ptr<Fiber>>();
    Fiber starter(StartsAnother(ev, started));
    Fiber other(Ticks(ev, "o", 3));
    ev->clear();
    FiberCtrl::ForceUpdate();
    // c1 is written while c is being started, inside the starter's step. c then stands at the end
    // of the bucket and the same pass reaches it, after o2, for c2.
    EXPECT_EQ(*ev, (std::vector<std::string>{"starter", "c1", "o2", "c2"}));
}

Routine FailsOnSecondStep(Events ev) {
    co_yield Fiber::OnExit{[ev] { ev->push_back("exit"); }};
    co_yield Fiber::OnTerminate{[ev] { ev->push_back("terminate"); }};
    // The first step, taken at construction, ends here with both handlers registered, so the throw
    // falls in the first ForceUpdate.
    co_yield nullptr;
    throw std::runtime_error("boom");
}

TEST_F(FiberControllerTest, FailureTerminatesTheFiberAndRaisesWithItsStartTrace) {
    Events ev = NewEvents();
    Fiber failing(FailsOnSecondStep(ev).Named("F"));
    Fiber after(Ticks(ev, "after", 5));
    ev->clear();
    try {
        FiberCtrl::ForceUpdate();
        FAIL() << "no failure raised";
    } catch (const FiberCtrl::FiberUnhandledException& e) {
        const std::string message = e.what();
        // Searching backwards from position 0 finds the text only there, so this tests that the
        // message begins with the start trace.
        EXPECT_EQ(message.rfind("\n" + failing.StartStackTrace()->ToString(), 0), 0u);
        // The text still lists F and its handler, although the fiber has been terminated by the
        // time the exception is caught.
        EXPECT_NE(message.find("\n ---FIBER INFO--- \n  - 1: F \n onExit = handler"), std::string::npos);
        EXPECT_THROW(std::rethrow_exception(e.InnerException()), std::runtime_error);
    }
    // Handlers ran; the fibers after it were not stepped in that pass.
    EXPECT_EQ(*ev, (std::vector<std::string>{"exit", "terminate"}));
    EXPECT_TRUE(failing.IsTerminated());
    // The exception cut the pass short before the ended fiber was taken out; the next pass removes
    // it and steps `after` for the first time since its start.
    EXPECT_TRUE(Registered(failing));
    FiberCtrl::ForceUpdate();
    EXPECT_FALSE(Registered(failing));
    EXPECT_EQ(ev->back(), "after2");
}

TEST_F(FiberControllerTest, DestroyedFiberLeavesTheBucket) {
    Events ev = NewEvents();
    auto a = std::make_unique<Fiber>(Ticks(ev, "a", 5));
    Fiber b(Ticks(ev, "b", 5));
    // The bucket holds a plain pointer, so the fiber must take itself out when destroyed or the
    // next pass would step freed memory.
    a.reset();
    ev->clear();
    FiberCtrl::ForceUpdate();
    EXPECT_EQ(*ev, (std::vector<std::string>{"b2"}));
}

// Stands for a view or a button that owns the fiber running its flow, as a member.
struct FiberOwner {
    Fiber fiber{FiberBucket::Update};
};
using OwnerSlot = std::shared_ptr<std::unique_ptr<FiberOwner>>;

// Drops its own owner at its step `at` (0: the first, inside Start), as a flow does that closes
// the view running it; the routine's frame outlives the step, the fiber does not.
Routine DropsItsOwner(Events ev, OwnerSlot owner, int at) {
    // With `at` 0 there is no yield, and the drop falls inside Start; with 1 the first step ends
    // here and the drop falls in the controller's pass.
    for (int i = 0; i < at; ++i)
        co_yield nullptr;
    ev->push_back("drop");
    // Destroys the fiber whose step is running this line. `ev` and `owner` live in the routine's
    // frame, so the next note is written only if that frame was kept.
    owner->reset();
    ev->push_back("after drop");
    co_yield nullptr;
    ev->push_back("never");
}

// Ends at its step `at`, and its exit handler drops the owner, as a flow whose end closes its view.
Routine EndsDroppingItsOwner(Events ev, OwnerSlot owner, int at) {
    // The handler holds its own copies of `ev` and the slot, so it does not depend on the fiber or
    // the routine once the owner is gone.
    co_yield Fiber::OnExit{[ev, owner] {
        ev->push_back("exit drops");
        owner->reset();
    }};
    for (int i = 0; i < at; ++i)
        co_yield nullptr;
    ev->push_back("ends");
}

TEST_F(FiberControllerTest, FiberWhoseOwnerGoesInItsOwnStepLeavesTheBucketAndThePassGoesOn) {
    using Make = Routine (*)(Events, OwnerSlot, int);
    struct Case {
        const char* name;
        Make routine;
        int at;
        std::vector<std::string> events;
    };
    // With step 0 the drop comes before `after` exists, so its notes come first. With step 1, b1
    // is written when `after` starts, then the first pass drops the owner and goes on to b2. The
    // second pass writes b3 in either case.
    const std::vector<Case> cases = {
        {"routine, first step", DropsItsOwner, 0, {"drop", "after drop", "b1", "b2", "b3"}},
        {"routine, bucket's step", DropsItsOwner, 1, {"b1", "drop", "after drop", "b2", "b3"}},
        {"exit handler, first step", EndsDroppingItsOwner, 0, {"ends", "exit drops", "b1", "b2", "b3"}},
        {"exit handler, bucket's step", EndsDroppingItsOwner, 1, {"b1", "ends", "exit drops", "b2", "b3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Events ev = NewEvents();
        auto owner = std::make_shared<std::unique_ptr<FiberOwner>>(std::make_unique<FiberOwner>());
        (*owner)->fiber.Start(c.routine(ev, owner, c.at));
        Fiber after(Ticks(ev, "b", 2));
        FiberCtrl::ForceUpdate();
        FiberCtrl::ForceUpdate();
        EXPECT_EQ(*owner, nullptr);
        EXPECT_EQ(*ev, c.events);
        // Empty on both counts: the dropped fiber took itself out, and `after` ended with b3 in
        // the second pass.
        EXPECT_TRUE(FiberCtrl::instance().BucketList(FiberBucket::Update)->empty());
    }
}

Routine DropsItsOwnerWhenTerminated(Events ev, OwnerSlot owner) {
    // Runs while Terminate is still on the stack of the fiber that this handler destroys, so
    // Terminate must not touch the fiber after the handler returns.
    co_yield Fiber::OnTerminate{[ev, owner] {
        ev->push_back("terminate drops");
        owner->reset();
    }};
    co_yield Fiber::OnExit{[ev] { ev->push_back("inner exit"); }};
    co_yield Idle();
}

TEST_F(FiberControllerTest, OwnerGoneInATerminateHandlerEndsTheTerminate) {
    Events ev = NewEvents();
    auto owner = std::make_shared<std::unique_ptr<FiberOwner>>(std::make_unique<FiberOwner>());
    (*owner)->fiber.Start(DropsItsOwnerWhenTerminated(ev, owner));
    (*owner)->fiber.Terminate();
    EXPECT_EQ(*owner, nullptr);
    // Exit comes before terminate, although the terminate handler was registered first.
    EXPECT_EQ(*ev, (std::vector<std::string>{"inner exit", "terminate drops"}));
    FiberCtrl::ForceUpdate();
    EXPECT_TRUE(FiberCtrl::instance().BucketList(FiberBucket::Update)->empty());
}

// Owners in one bucket whose flows, at seeded steps, close their own view, close another one
// (before or after them in the pass), open a new one or restart themselves: every owner that
// stands through a pass is stepped once in it, and none is stepped once gone.
struct OwnerChurn {
    std::vector<std::unique_ptr<FiberOwner>> owners;
    // Entry i belongs to owners[i], so both lists must grow and shrink together. `steps` and
    // `restarts` are indexed by id instead and keep the entries of owners that have gone.
    std::vector<int> ids; // beside owners
    std::vector<int> steps;
    std::vector<int> restarts;
    // The fixed seed gives the same sequence of closings, openings and restarts in each run, so a
    // failing pass can be repeated.
    std::mt19937 random{165};
    int nextId = 0;

    Routine Flow(int id) {
        for (;;) {
            ++steps[static_cast<std::size_t>(id)];
            // Looked up anew in each round, because closing an owner moves those behind it
            // forward.
            const std::size_t self = IndexOf(id);
            // Half of the draws, 4 to 7, do nothing, so that enough owners stand through a pass to
            // be counted.
            switch (random() % 8) {
            case 0:
                Drop(self);
                break;
            case 1:
                // Picks any owner but this one: with 4 owners and self at 2, the sum is 3, 4 or 5,
                // which wraps to 3, 0 or 1.
                if (owners.size() > 1) Drop((self + 1 + random() % (owners.size() - 1)) % owners.size());
                break;
            case 2:
                // Open runs the new flow's first step at once, and that may open another; the
                // limit stops such a chain at 24 owners.
                if (owners.size() < 24) Open();
                break;
            case 3:
                // Counted before the restart, since the new flow takes its first step inside Start
                // and may restart again from there.
                ++restarts[static_cast<std::size_t>(id)];
                Restart(self, id);
                // The new flow has taken this one's place and may already have closed the owner,
                // so `self` must not be used any more.
                co_return;
            default:
                break;
            }
            co_yield nullptr;
        }
    }
    // Starts the fiber running the caller anew.
    void Restart(std::size_t self, int id) { owners[self]->fiber.Start(Flow(id)); }
    // Gives ids.size() for an owner that is gone, which the test uses to skip it.
    std::size_t IndexOf(int id) const {
        return static_cast<std::size_t>(std::find(ids.begin(), ids.end(), id) - ids.begin());
    }
    void Drop(std::size_t index) {
        // Keeps the owner alive until both lists have lost their entry; its fiber is destroyed
        // when this leaves scope.
        std::unique_ptr<FiberOwner> gone = std::move(owners[index]);
        owners.erase(owners.begin() + static_cast<std::ptrdiff_t>(index));
        ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(index));
    }
    void Open() {
        const int id = nextId++;
        steps.push_back(0);
        restarts.push_back(0);
        owners.push_back(std::make_unique<FiberOwner>());
        ids.push_back(id);
        // Comes last because Start runs the flow's first step at once, and that step needs its
        // counters and its entry in `ids`.
        owners.back()->fiber.Start(Flow(id));
    }
};

TEST_F(FiberControllerTest, BucketSteppedWhileItsFlowsCloseTheirOwnAndOtherViews) {
    OwnerChurn churn;
    int passes = 0;
    int stood = 0;
    while (passes < 400) {
        // A loop on the current size, since a flow may close its own or another owner in its very
        // first step.
        while (churn.owners.size() < 6)
            churn.Open();
        // Copies, because the pass changes the lists. Owners opened during the pass are not in
        // `before` and so are not checked.
        const std::vector<int> before = churn.ids;
        const std::vector<int> stepsBefore = churn.steps;
        const std::vector<int> restartsBefore = churn.restarts;
        FiberCtrl::ForceUpdate();
        ++passes;
        for (int id : before) {
            if (churn.IndexOf(id) == churn.ids.size()) continue; // gone in the pass
            ++stood;
            // An owner that restarted once in the pass shows 2 steps: the one the pass gave it and
            // the first of its new routine.
            const auto at = static_cast<std::size_t>(id);
            // Once, and once more for each restart (a new routine's first step runs at once).
            EXPECT_EQ(churn.steps[at] - stepsBefore[at], 1 + churn.restarts[at] - restartsBefore[at])
                << "owner " << id << ", pass " << passes;
        }
    }
    // Guards against a run in which nearly every owner was skipped above and almost nothing was
    // compared; 1000 over 400 passes is 2.5 per pass.
    EXPECT_GT(stood, 1000); // the churn left owners standing through most passes
    churn.owners.clear();
    FiberCtrl::ForceUpdate();
    EXPECT_TRUE(FiberCtrl::instance().BucketList(FiberBucket::Update)->empty());
}

TEST_F(FiberControllerTest, TerminateAllLeavesThePoolAlone) {
    Events ev = NewEvents();
    Fiber a(WithHandlers(ev, "a", 5));
    FiberCtrl::Pool().Run(WithHandlers(ev, "p", 5), true);
    ev->clear();
    FiberCtrl::TerminateAll();
    EXPECT_EQ(*ev, (std::vector<std::string>{"a exit", "a terminate"}));
    EXPECT_TRUE(FiberCtrl::instance().BucketList(FiberBucket::Update)->empty());
    // The pool keeps its own list of running fibers, so p neither ran its handlers nor stopped.
    EXPECT_EQ(FiberCtrl::Pool().running.size, 1);
    EXPECT_FALSE(FiberCtrl::Pool().running[0]->IsTerminated());
}

TEST_F(FiberControllerTest, ShortStringAndString) {
    Fiber fiber(Idle().Named("A"));
    fiber.Push(Idle().Named("B"));
    EXPECT_EQ(FiberCtrl::ToShortStringStatic(), "Update:A B ");
    EXPECT_EQ(FiberCtrl::ToStringStatic(),
              "FiberCtrl:\nFiberPool: \nUpdate Bucket: \n - 1: A \n     2: B \n\n\n");
}

class FiberPoolTest : public FiberTest {};

TEST_F(FiberPoolTest, RunWithoutStepAdvancesAtThePoolsNextStep) {
    Events ev = NewEvents();
    auto& pool = FiberCtrl::Pool();
    pool.Run(Ticks(ev, "p", 0), false);
    EXPECT_TRUE(ev->empty());
    EXPECT_EQ(pool.running.size, 1);
    // The controller steps the pool as part of its pass. The routine ends in that step, and its
    // fiber moves from `running` to `available` in the same pass.
    FiberCtrl::ForceUpdate();
    EXPECT_EQ(*ev, (std::vector<std::string>{"p1"}));
    EXPECT_EQ(pool.running.size, 0);
    EXPECT_EQ(pool.available.size, 1);
}

TEST_F(FiberPoolTest, RunWithStepRecyclesAtOnceAndHandsTheSameFiberOut) {
    Events ev = NewEvents();
    auto& pool = FiberCtrl::Pool();
    pool.Run(Ticks(ev, "p", 0), true);
    EXPECT_EQ(*ev, (std::vector<std::string>{"p1"}));
    ASSERT_EQ(pool.available.size, 1);
    // Kept as a plain pointer to tell by address whether the pool hands out this very object
    // again.
    Fiber* recycled = pool.available[0].get();
    // Held, so the fresh fiber cannot be allocated at the recycled one's freed address.
    auto again = pool.AllocateFiber();
    EXPECT_EQ(again.get(), recycled);
    // The pool's only spare fiber is out by now, so this one has to be new.
    auto fresh = pool.AllocateFiber(FiberBucket::Update);
    EXPECT_NE(fresh.get(), recycled);
    EXPECT_EQ(fresh->bucket, FiberBucket::Update);
}

TEST_F(FiberPoolTest, ARunningFiberReleasedEarlyIsHandedOutOnce) {
    Events ev = NewEvents();
    auto& pool = FiberCtrl::Pool();
    pool.Run(WithHandlers(ev, "p", 5), true);
    // ReleaseFiber sets the pointer it is given to null, so the test passes a copy and leaves the
    // pool's own entry alone.
    std::shared_ptr<Fiber> fiber = pool.running[0];
    pool.ReleaseFiber(fiber);
    EXPECT_EQ(fiber, nullptr);
    FiberCtrl::ForceUpdate(); // the pool finds the released fiber ended
    EXPECT_EQ(pool.available.size, 1);
    auto first = pool.AllocateFiber();
    auto second = pool.AllocateFiber();
    // Adding the fiber once on release and again when the pass finds it ended would give both
    // callers the same object.
    EXPECT_NE(first, second);
    // Released twice by mistake: still one entry.
    std::shared_ptr<Fiber> again = first;
    pool.ReleaseFiber(first);
    pool.ReleaseFiber(again);
    EXPECT_EQ(pool.available.size, 1);
}

TEST_F(FiberPoolTest, AllocatedUpdateFiberReleasedLeavesTheController) {
    Events ev = NewEvents();
    auto& pool = FiberCtrl::Pool();
    auto fiber = pool.AllocateFiber(Ticks(ev, "u", 5));
    // Still valid after the release, because the pool keeps the object for reuse.
    Fiber* raw = fiber.get();
    EXPECT_TRUE(Registered(*raw));
    pool.ReleaseFiber(fiber);
    EXPECT_FALSE(Registered(*raw));
    // The recycled fiber takes the bucket of the new request, not the Update bucket it had before.
    auto reused = pool.AllocateFiber(Ticks(ev, "x", 5), FiberBucket::Manual);
    EXPECT_EQ(reused.get(), raw);
    ev->clear();
    FiberCtrl::ForceUpdate();
    EXPECT_TRUE(ev->empty()); // nobody but its owner steps a Manual fiber
}

TEST_F(FiberPoolTest, FailureInAPoolFiberIsWrapped) {
    Events ev = NewEvents();
    FiberCtrl::Pool().Run(FailsOnSecondStep(ev), true);
    EXPECT_THROW(FiberCtrl::ForceUpdate(), FiberCtrl::FiberUnhandledException);
    EXPECT_EQ(*ev, (std::vector<std::string>{"exit", "terminate"}));
    // Raises nothing, and afterwards the failed fiber is ready for reuse like one that ended
    // normally.
    FiberCtrl::ForceUpdate();
    EXPECT_EQ(FiberCtrl::Pool().available.size, 1);
}

class FiberRunnerTest : public FiberTest {};

TEST_F(FiberRunnerTest, RecyclesEndedFibers) {
    Events ev = NewEvents();
    FiberRunner runner(FiberBucket::Manual);
    EXPECT_TRUE(runner.IsDone());
    runner.Run(Ticks(ev, "a", 0), true);
    runner.Run(Ticks(ev, "b", 3), true);
    EXPECT_FALSE(runner.IsDone());
    // The routine of a has ended, but its fiber stays in `fibers` until a Step sorts it out.
    Fiber* ended = runner.fibers[0].get();
    runner.Step();
    ASSERT_EQ(runner.available.size(), 1u);
    EXPECT_EQ(runner.available[0].get(), ended);
    runner.Run(Ticks(ev, "c", 3));
    EXPECT_EQ(runner.fibers.back().get(), ended);
    // Empties the list of spare fibers as well; the runner can still be used afterwards, as the
    // next Run shows.
    runner.Terminate();
    EXPECT_TRUE(runner.fibers.empty());
    EXPECT_TRUE(runner.available.empty());
    runner.Run(Ticks(ev, "d", 3));
    EXPECT_NE(runner.fibers.back().get(), nullptr);
}

TEST_F(FiberRunnerTest, EndedFibersLeaveInOrderAndTheRunningKeepTheirs) {
    Events ev = NewEvents();
    FiberRunner runner(FiberBucket::Manual);
    // The first entry spells out std::pair because the bare braces after it cannot give the list
    // its element type.
    for (const auto& [name, ticks] : {std::pair{"a", 0}, {"b", 3}, {"c", 0}, {"d", 0}, {"e", 3}})
        runner.Run(Ticks(ev, name, ticks), true);
    // The order in which they were started, noted before Step splits them into two lists.
    std::vector<Fiber*> all;
    for (const auto& fiber : runner.fibers)
        all.push_back(fiber.get());
    runner.Step();
    ASSERT_EQ(runner.fibers.size(), 2u);
    EXPECT_EQ(runner.fibers[0].get(), all[1]);
    EXPECT_EQ(runner.fibers[1].get(), all[4]);
    ASSERT_EQ(runner.available.size(), 3u);
    EXPECT_EQ(runner.available[0].get(), all[0]);
    EXPECT_EQ(runner.available[1].get(), all[2]);
    EXPECT_EQ(runner.available[2].get(), all[3]);
    // The last one freed is the first one reused.
    runner.Run(Ticks(ev, "f", 3));
    EXPECT_EQ(runner.fibers.back().get(), all[3]);
    runner.Terminate();
}

// Running fibers ahead of the first finished one, or none finished at all: the pass that frees
// the finished ones starts where the first one stands.
TEST_F(FiberRunnerTest, EndedFibersBehindRunningOnesLeaveInOrder) {
    // Per fiber: the yields of its routine (0 ends in the first step, 3 keeps it running).
    const std::vector<std::vector<int>> layouts{{3, 3, 0, 3, 0}, {3, 3}, {3, 0}, {3}};
    // For {3, 3, 0, 3, 0} fibers 0, 1 and 3 stay and 2 and 4 are freed, each group in its starting
    // order. {3, 3} frees nothing and must leave the list as it was.
    for (const auto& layout : layouts) {
        SCOPED_TRACE(testing::PrintToString(layout));
        Events ev = NewEvents();
        FiberRunner runner(FiberBucket::Manual);
        std::vector<Fiber*> running;
        std::vector<Fiber*> ended;
        for (std::size_t i = 0; i < layout.size(); ++i) {
            runner.Run(Ticks(ev, std::to_string(i), layout[i]), true);
            (layout[i] == 0 ? ended : running).push_back(runner.fibers.back().get());
        }
        // The second step for the running ones; three yields last until the fourth, so none of
        // them ends here.
        runner.Step();
        std::vector<Fiber*> left;
        for (const auto& fiber : runner.fibers)
            left.push_back(fiber.get());
        std::vector<Fiber*> freed;
        for (const auto& fiber : runner.available)
            freed.push_back(fiber.get());
        EXPECT_EQ(left, running);
        EXPECT_EQ(freed, ended);
        runner.Terminate();
    }
}

// Boards come and go by the thousand, and a board's end terminates its runner first.
TEST_F(FiberRunnerTest, AGoneRunnersEndedFiberServesTheNextRunnerAsANewOne) {
    for (const bool terminatedFirst : {true, false}) {
        SCOPED_TRACE(terminatedFirst ? "terminated, then destroyed" : "destroyed");
        Events ev = NewEvents();
        Fiber* ended = nullptr;
        {
            FiberRunner gone(FiberBucket::Manual);
            gone.Run(WithHandlers(ev, "a", 0), true);
            gone.Step();
            ASSERT_EQ(gone.available.size(), 1u);
            // Used only for its address, to recognise the object when another runner hands it out.
            ended = gone.available[0].get();
            if (terminatedFirst) gone.Terminate();
        }
        FiberRunner next(FiberBucket::Manual);
        next.Run(WithHandlers(ev, "b", 1), true);
        ASSERT_EQ(next.fibers.back().get(), ended);
        // WithHandlers and its nested Ticks; a state left over from the earlier run would make it
        // more.
        EXPECT_EQ(ended->Count(), 2);
        next.Step();
        EXPECT_TRUE(next.IsDone());
        // The earlier run's handlers ran once, when it ended, and went with it.
        EXPECT_EQ(*ev, (std::vector<std::string>{"a1", "a exit", "b1", "b2", "b exit"}));
    }
}

TEST_F(FiberRunnerTest, OnlyEndedManualFibersOutliveTheirRunner) {
    Events ev = NewEvents();
    {
        FiberRunner update(FiberBucket::Update);
        update.Run(Ticks(ev, "u", 0));
        // Moves ended fibers to `available` without stepping the others; u ended when Run started
        // it.
        update.RecycleTerminated();
        ASSERT_EQ(update.available.size(), 1u);
        ASSERT_TRUE(update.available[0]->StartStackTrace().has_value());
        FiberRunner manual(FiberBucket::Manual);
        // Still running when its runner is destroyed at the end of this block.
        manual.Run(WithHandlers(ev, "m", 5), true);
    }
    FiberRunner next(FiberBucket::Manual);
    next.Run(Ticks(ev, "n", 1), true);
    const Fiber& fiber = *next.fibers.back();
    // Neither the controller's fiber (its start trace) nor the running one (its states) came back.
    EXPECT_EQ(fiber.bucket, FiberBucket::Manual);
    EXPECT_FALSE(fiber.StartStackTrace().has_value());
    EXPECT_EQ(fiber.Count(), 1);
    // No "m exit" or "m terminate": destroying a runner drops its running fibers without calling
    // their handlers, unlike Terminate.
    EXPECT_EQ(*ev, (std::vector<std::string>{"u1", "m1", "n1"}));
    next.Terminate();
}

TEST_F(FiberRunnerTest, ANewRunnerStartsWithNothingOfAGoneRunnersLists) {
    for (const FiberBucket bucket : {FiberBucket::Manual, FiberBucket::Update}) {
        SCOPED_TRACE(bucket == FiberBucket::Manual ? "manual" : "update");
        Events ev = NewEvents();
        {
            FiberRunner gone(bucket);
            gone.Run(Ticks(ev, "ended", 0), true);
            gone.Run(Ticks(ev, "running", 5), true);
            // Leaves one fiber in each list, so the runner is destroyed with both of them filled.
            gone.Step();
            ASSERT_EQ(gone.fibers.size(), 1u);
            ASSERT_EQ(gone.available.size(), 1u);
        }
        FiberRunner next(FiberBucket::Manual);
        EXPECT_TRUE(next.IsDone());
        next.Run(Ticks(ev, "a", 1), true);
        next.Run(Ticks(ev, "b", 0), true);
        // The fiber of b has ended but is still counted, since Run does not sort out ended fibers.
        EXPECT_EQ(next.fibers.size(), 2u);
        EXPECT_TRUE(next.available.empty());
        // Writes a2, which ends a, and frees both fibers in the same call.
        next.Step();
        // The ended one is kept for reuse alone; the gone runner's fibers never run again.
        EXPECT_EQ(next.fibers.size(), 0u);
        ASSERT_EQ(next.available.size(), 2u);
        EXPECT_TRUE(next.IsDone());
        // An update fiber also steps when it starts.
        std::vector<std::string> expected{"ended1", "running1", "running2"};
        if (bucket == FiberBucket::Update) expected.push_back("running3");
        expected.insert(expected.end(), {"a1", "b1", "a2"});
        EXPECT_EQ(*ev, expected);
    }
}

Routine TerminatesItsRunner(FiberRunner* runner) {
    co_yield nullptr;
    // Called from inside the runner's own Step, so the list being stepped is emptied under it and
    // Step has to cope with that on return.
    runner->Terminate(); // destroys the fiber running this routine, once its step returns
    co_yield nullptr;
}

TEST_F(FiberRunnerTest, RoutineTerminatingItsOwnRunnerIsSafe) {
    FiberRunner runner(FiberBucket::Manual);
    // Does not step yet: the first Step below reaches the first yield, and the second runs the
    // Terminate.
    runner.Run(TerminatesItsRunner(&runner));
    runner.Step();
    runner.Step();
    EXPECT_TRUE(runner.fibers.empty());
}

TEST(EnumeratorResultTest, UnsetReadsAsDefault) {
    // Nothing is assigned, so the value must start as false rather than undefined.
    EnumeratorResult<bool> result;
    EXPECT_FALSE(result);
    result.value = true;
    EXPECT_TRUE(static_cast<bool>(result));
}

} // namespace

namespace {

Routine WaitsThenNotes(Events ev, float seconds, bool click) {
    co_yield Fiber::Wait(seconds, click);
    ev->push_back("done");
}

// The engine loop drives the controller and the waits read the engine's clock and input.
TEST_F(FiberControllerTest, PlayerStepsTheControllerWithTheEngineClock) {
    // Replaces the test's hand-set frame values with the engine's own, so that time and input come
    // from the player.
    FiberEnvironment::Current() = FiberEnvironment::EngineDefaults();
    Engine::Player player;
    FiberCtrl::AttachTo(player);
    Events ev = NewEvents();
    Fiber timed(WaitsThenNotes(ev, 0.25f, false));
    // Far longer than the test runs, so only the tap can end this wait.
    Fiber clicked(WaitsThenNotes(ev, 100.0f, true));
    for (int i = 0; i < 3; ++i)
        player.Step(0.1);
    // Three frames of 0.1 s do not yet end the 0.25 s wait; the fourth does.
    EXPECT_TRUE(ev->empty());
    player.Step(0.1);
    EXPECT_EQ(*ev, (std::vector<std::string>{"done"}));
    // The tap is only queued here and reaches the waiting fiber in the next player step.
    Engine::Input::QueueTap(Engine::Vector2(1, 1));
    player.Step(0.1);
    EXPECT_EQ(*ev, (std::vector<std::string>{"done", "done"}));
    FiberCtrl::Detach();
    Fiber after(WaitsThenNotes(ev, 0.05f, false));
    player.Step(0.1);
    EXPECT_EQ(ev->size(), 2u); // no longer stepped by the player
}

} // namespace

} // namespace FiberCtrlTest
