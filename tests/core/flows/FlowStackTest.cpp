/*
 * Checks the order in which a FlowStack calls its flows and raises Changed on push, pop, slow
 * transitions, failure and termination. The test flows append their callbacks to one shared event
 * list, and Take empties it, so an expectation covers just what happened since the previous Take.
 * A push calls into the flow at once, while the flow's routine advances on Frame or on the stack's
 * own Step, and ends after the test sets its done flag. The last test resolves the stack from a DI
 * container instead.
 */
#include "core/flows/FlowStack.h"

#include "core/di/DIContainer.h"
#include "core/fibers/Fiber.h"
#include "core/flows/FlowStackSystem.h"
#include "tests/core/fibers/FiberTestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace FlowStackTest {

namespace {

using namespace KorvaneModules::PuzzleGames::GameCore;
using Fibers::Fiber;
using Fibers::FiberBucket;
using Fibers::FiberCtrl;
using Fibers::Routine;
using Strings = std::vector<std::string>;

// What every test flow records: its name, when its routine runs, and the stack as it saw it.
struct FlowBody {
    virtual ~FlowBody() = default;
    std::string name;
    FiberTests::Events ev;
    // Not owned; only Note reads it, and only when asked for the stack state, so the stack must
    // still be alive at that point.
    const FlowStack* stack = nullptr;
    // Shared with the running routine, which keeps its own reference: the test sets it and the
    // routine sees it at its next advance.
    std::shared_ptr<bool> done = std::make_shared<bool>(false);
    bool throwInRun = false;

    // FlowBody and IFlow are separate bases of a test flow, so the cast goes sideways through the
    // complete object. A null flow gives "none".
    static std::string NameOf(const std::shared_ptr<IFlow>& flow) {
        auto* body = dynamic_cast<FlowBody*>(flow.get());
        return body ? body->name : "none";
    }
    // "A.Leave(B)", with the top and size of the stack at that moment when asked for.
    void Note(const std::string& what, const std::shared_ptr<IFlow>& other, bool withStack = false) {
        std::string text = name + "." + what + "(" + NameOf(other) + ")";
        if (withStack)
            text += " top=" + NameOf(stack->Top()) + " size=" + std::to_string(stack->TraverseStack().size());
        ev->push_back(text);
    }
    // A plain function and not a coroutine: the ".Run()" line and the throw happen right at the
    // call, while the lines of Main wait for the first advance of the returned routine.
    Routine Body() {
        ev->push_back(name + ".Run()");
        if (throwInRun) throw std::runtime_error("run failed");
        return Main(ev, name, done);
    }
    // Static with copied arguments, so the coroutine frame holds no pointer to the flow.
    static Routine Main(FiberTests::Events ev, std::string name, std::shared_ptr<bool> done) {
        ev->push_back(name + ".routine");
        while (!*done)
            co_yield nullptr;
        ev->push_back(name + ".end");
    }
    void Exit() { ev->push_back(name + ".OnExit"); }
};

struct NotifiedFlow : FlowBody, INotifiedFlow {
    Routine Run() override { return Body(); }
    void OnExit() override { Exit(); }
    void Enter(std::shared_ptr<IFlow> previousFlow) override { Note("Enter", previousFlow); }
    void Leave(std::shared_ptr<IFlow> nextFlow) override { Note("Leave", nextFlow, true); }
};

// Enter and leave routines that take `frames` frames each.
struct TransitionFlow : FlowBody, IFlowWithTransitions {
    int frames = 0;
    Routine Run() override { return Body(); }
    void OnExit() override { Exit(); }
    Routine Enter(std::shared_ptr<IFlow> oldFlow) override {
        Note("Enter", oldFlow);
        return Wait(ev, name + ".Enter done", frames);
    }
    Routine Leave(std::shared_ptr<IFlow> newFlow) override {
        Note("Leave", newFlow, true);
        return Wait(ev, name + ".Leave done", frames);
    }
    void LeaveInstantly() override { ev->push_back(name + ".LeaveInstantly"); }
    static Routine Wait(FiberTests::Events ev, std::string text, int frames) {
        for (int i = 0; i < frames; ++i)
            co_yield nullptr;
        ev->push_back(text);
    }
};

// Both notification kinds, each through its own part, as explicit implementations would be.
struct NotifiedPart : INotifiedFlow {
    void Enter(std::shared_ptr<IFlow> previousFlow) override { NotifiedEnter(previousFlow); }
    void Leave(std::shared_ptr<IFlow> nextFlow) override { NotifiedLeave(nextFlow); }
    virtual void NotifiedEnter(const std::shared_ptr<IFlow>& previousFlow) = 0;
    virtual void NotifiedLeave(const std::shared_ptr<IFlow>& nextFlow) = 0;
};
struct TransitionPart : IFlowWithTransitions {
    Routine Enter(std::shared_ptr<IFlow> oldFlow) override { return TransitionEnter(oldFlow); }
    Routine Leave(std::shared_ptr<IFlow> newFlow) override { return TransitionLeave(newFlow); }
    virtual Routine TransitionEnter(const std::shared_ptr<IFlow>& oldFlow) = 0;
    virtual Routine TransitionLeave(const std::shared_ptr<IFlow>& newFlow) = 0;
};
struct BothFlow : FlowBody, NotifiedPart, TransitionPart {
    Routine Run() override { return Body(); }
    void OnExit() override { Exit(); }
    void NotifiedEnter(const std::shared_ptr<IFlow>& previousFlow) override { Note("Enter", previousFlow); }
    void NotifiedLeave(const std::shared_ptr<IFlow>& nextFlow) override { Note("Leave", nextFlow); }
    // Logs under its own name so that a call would show up; the test expects neither transition
    // line, only the notified ones.
    Routine TransitionEnter(const std::shared_ptr<IFlow>& oldFlow) override {
        Note("TransitionEnter", oldFlow);
        return Routine();
    }
    Routine TransitionLeave(const std::shared_ptr<IFlow>& newFlow) override {
        Note("TransitionLeave", newFlow);
        return Routine();
    }
    void LeaveInstantly() override { ev->push_back(name + ".LeaveInstantly"); }
};

struct FlowStackTest : FiberTests::FiberTest {
    FiberTests::Events ev = FiberTests::NewEvents();
    // Declared after the events so that it goes first.
    std::unique_ptr<FlowStack> stack = std::make_unique<FlowStack>();
    // The handler receives the new top first and the old top second, so "Changed(B,A)" means B
    // replaced A. A missing flow reads "none".
    Engine::Subscription changed =
        stack->Changed().Subscribe([this](std::shared_ptr<IFlow> n, std::shared_ptr<IFlow> o) {
            ev->push_back("Changed(" + FlowBody::NameOf(n) + "," + FlowBody::NameOf(o) + ")");
        });

    // Unsubscribes before the stack goes, and drops the stack while the fixture's frame callbacks
    // are still installed; the base class restores the environment last.
    void TearDown() override {
        changed.Reset();
        stack.reset();
        FiberTest::TearDown();
    }

    template <class F> std::shared_ptr<F> Make(const std::string& name) {
        auto flow = std::make_shared<F>();
        flow->name = name;
        flow->ev = ev;
        flow->stack = stack.get();
        return flow;
    }
    Strings Take() { return std::exchange(*ev, {}); }
    // Advances the registered fibers by one frame, including those the stack runs for its flows.
    static void Frame() { FiberCtrl::ForceUpdate(); }
};

TEST_F(FlowStackTest, PushAppendsLeavesRaisesChangedEntersThenRunsAndPopGivesTheTopBack) {
    auto a = Make<NotifiedFlow>("A");
    auto b = Make<NotifiedFlow>("B");

    stack->Push(a);
    // The push goes as far as the call to Run; the routine it returned first advances in the next
    // frame.
    EXPECT_EQ(Take(), (Strings{"Changed(A,none)", "A.Enter(none)", "A.Run()"}));
    EXPECT_EQ(stack->Top(), a);
    Frame();
    EXPECT_EQ(Take(), Strings{"A.routine"});

    // B is already in the stack while A leaves, and A is still the top.
    stack->Push(b);
    EXPECT_EQ(Take(), (Strings{"A.Leave(B) top=A size=2", "Changed(B,A)", "B.Enter(A)", "B.Run()"}));
    EXPECT_EQ(stack->Top(), b);
    Frame();
    EXPECT_EQ(Take(), Strings{"B.routine"});

    *b->done = true;
    Frame();
    // One frame holds the whole pop. The routine ends and OnExit runs before the stack tells B to
    // leave; by then B is out of the list (size 1) but still reported as the top, and A enters
    // only after Changed.
    EXPECT_EQ(Take(),
              (Strings{"B.end", "B.OnExit", "B.Leave(A) top=B size=1", "Changed(A,B)", "A.Enter(B)"}));
    EXPECT_EQ(stack->Top(), a);
    EXPECT_EQ(stack->TraverseStack(), (std::vector<std::shared_ptr<IFlow>>{a}));

    // Popping the last flow: nothing enters.
    *a->done = true;
    Frame();
    EXPECT_EQ(Take(), (Strings{"A.end", "A.OnExit", "A.Leave(none) top=A size=0", "Changed(none,A)"}));
    EXPECT_EQ(stack->Top(), nullptr);
    EXPECT_TRUE(stack->TraverseStack().empty());
}

TEST_F(FlowStackTest, AFlowThatEndsAtOnceIsPushedAndPoppedInTwoStepsOfItsFiber) {
    auto a = Make<NotifiedFlow>("A");
    *a->done = true;
    stack->Push(a);
    EXPECT_EQ(Take(), (Strings{"Changed(A,none)", "A.Enter(none)", "A.Run()"}));
    EXPECT_FALSE(stack->FibersAreDone());

    // Steps the stack's fibers directly. The done flag was set beforehand, so this single advance
    // runs the routine to its end and pops the flow as well.
    stack->Step(); // the routine's first advance
    EXPECT_EQ(Take(),
              (Strings{"A.routine", "A.end", "A.OnExit", "A.Leave(none) top=A size=0", "Changed(none,A)"}));
    EXPECT_TRUE(stack->FibersAreDone());
    EXPECT_EQ(stack->Top(), nullptr);
}

TEST_F(FlowStackTest, AFlowThatEndsBelowTheTopIsOnlyRemoved) {
    auto a = Make<NotifiedFlow>("A");
    auto b = Make<NotifiedFlow>("B");
    auto c = Make<NotifiedFlow>("C");
    stack->Push(a);
    stack->Push(b);
    stack->Push(c);
    // Lets the three routines reach their waiting loops; the next Take throws the setup events
    // away so that only the end of B is compared.
    Frame();
    Take();

    *b->done = true;
    Frame();
    // C stays on top, so there is no Leave, no Changed and no Enter.
    EXPECT_EQ(Take(), (Strings{"B.end", "B.OnExit"}));
    EXPECT_EQ(stack->Top(), c);
    EXPECT_EQ(stack->TraverseStack(), (std::vector<std::shared_ptr<IFlow>>{a, c}));
}

TEST_F(FlowStackTest, AFlowOfBothKindsIsTreatedAsNotifiedOnly) {
    auto a = Make<BothFlow>("A");
    auto b = Make<NotifiedFlow>("B");
    stack->Push(a);
    stack->Push(b);
    *b->done = true;
    // The first advance of both routines: B is already marked done, so it starts, ends and is
    // popped within this one frame.
    Frame();
    EXPECT_EQ(Take(), (Strings{"Changed(A,none)", "A.Enter(none)", "A.Run()", "A.Leave(B)", "Changed(B,A)",
                               "B.Enter(A)", "B.Run()", "A.routine", "B.routine", "B.end", "B.OnExit",
                               "B.Leave(A) top=B size=1", "Changed(A,B)", "A.Enter(B)"}));

    stack->TerminateAll();
    // As a notified flow, A gets Leave with no next flow here, and not LeaveInstantly, although it
    // implements that too.
    EXPECT_EQ(Take(), (Strings{"A.Leave(none)", "A.OnExit"}));
}

TEST_F(FlowStackTest, WhileTheOldTopLeavesSlowlyTheNewFlowIsInTheStackButNotTop) {
    auto a = Make<TransitionFlow>("A");
    a->frames = 3;
    auto b = Make<NotifiedFlow>("B");
    stack->Push(a); // A's enter routine takes three frames too
    // The push itself reaches the first of the three yields, so two frames reach the other two and
    // the third frame finishes the enter routine and calls Run.
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_EQ(Take(), (Strings{"Changed(A,none)", "A.Enter(none)", "A.Enter done", "A.Run()"}));

    stack->Push(b);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(stack->Top(), a) << "frame " << i;
        EXPECT_TRUE(stack->IsFlowInStack<NotifiedFlow>());
        EXPECT_EQ(stack->TraverseStack().back(), b);
        Frame();
    }
    EXPECT_EQ(stack->Top(), b);
    // A's own routine gets its first advance while its leave routine is still counting. Changed
    // and B's Enter wait until the leave is done, three frames after the push.
    EXPECT_EQ(Take(), (Strings{"A.Leave(B) top=A size=2", "A.routine", "A.Leave done", "Changed(B,A)",
                               "B.Enter(A)", "B.Run()"}));
}

TEST_F(FlowStackTest, PushAndWaitYieldsAndEndsAtTheCallersFirstAdvanceAfterThePop) {
    auto b = Make<NotifiedFlow>("B");
    // This fiber is stepped by hand while Frame drives the flow, so the test can tell the pop
    // apart from the moment the caller notices it.
    Fiber caller(FiberBucket::Manual);
    caller.Start(stack->PushAndWait(b));

    EXPECT_TRUE(caller.Step()); // pushes B, and waits
    EXPECT_EQ(stack->Top(), b);
    Frame();
    EXPECT_TRUE(caller.Step());
    *b->done = true;
    Frame(); // B ends and is popped
    EXPECT_EQ(stack->Top(), nullptr);
    // The pop does not resume the caller; it learns of it at its own next step and ends there.
    EXPECT_FALSE(caller.Step());

    // Even a flow that ends at its first advance makes the caller wait once.
    auto c = Make<NotifiedFlow>("C");
    *c->done = true;
    // An ended fiber can be started again with a new routine.
    caller.Start(stack->PushAndWait(c));
    EXPECT_TRUE(caller.Step());
    stack->Step();
    EXPECT_FALSE(caller.Step());
}

TEST_F(FlowStackTest, TerminateAllLetsOnlyTheTopLeaveInstantlyThenEndsEveryFiberInPushOrder) {
    auto a = Make<NotifiedFlow>("A");
    auto b = Make<TransitionFlow>("B");
    stack->Push(a);
    stack->Push(b);
    Frame();
    Take();

    stack->TerminateAll();
    // A is below the top, so it gets no leave call, only its exit. Changed is not raised either,
    // even though the top becomes null.
    EXPECT_EQ(Take(), (Strings{"B.LeaveInstantly", "A.OnExit", "B.OnExit"}));
    EXPECT_EQ(stack->Top(), nullptr);
    EXPECT_TRUE(stack->TraverseStack().empty());
    EXPECT_TRUE(stack->FibersAreDone());
    // A fiber that survived the termination would log something in this frame.
    Frame();
    EXPECT_TRUE(ev->empty());

    // Empty: only the runner's fibers are terminated.
    stack->TerminateAll();
    EXPECT_TRUE(ev->empty());
}

TEST_F(FlowStackTest, FindReturnsTheLowestFlowOfTheType) {
    auto first = Make<NotifiedFlow>("A");
    auto second = Make<NotifiedFlow>("B");
    stack->Push(first);
    stack->Push(Make<TransitionFlow>("T"));
    stack->Push(second);
    // A and B are both of this type with T between them; the search finds A, the one pushed first,
    // and not the top. A type that is not in the stack gives null.
    EXPECT_EQ(stack->Find<NotifiedFlow>(), first);
    EXPECT_EQ(stack->Find<BothFlow>(), nullptr);
    EXPECT_TRUE(stack->IsFlowInStack<TransitionFlow>());
    EXPECT_FALSE(stack->IsFlowInStack<BothFlow>());
}

TEST_F(FlowStackTest, AFailureInThePushStepReachesTheCallerAndTheFlowStaysTop) {
    auto a = Make<NotifiedFlow>("A");
    a->throwInRun = true;
    // The throw comes out of Run, after Changed and Enter, and what the push did before it is not
    // undone: A stays in the list and on top.
    EXPECT_THROW(stack->Push(a), std::runtime_error);
    EXPECT_EQ(stack->Top(), a);
    EXPECT_EQ(stack->TraverseStack(), (std::vector<std::shared_ptr<IFlow>>{a}));
    Frame(); // the failed fiber was not registered
    // Taken after the extra frame, so it also shows that "A.routine" never ran.
    EXPECT_EQ(Take(), (Strings{"Changed(A,none)", "A.Enter(none)", "A.Run()"}));
}

TEST(FlowStackSystemTest, TheContainerOffersTheBuiltStack) {
    using namespace KorvaneModules;
    ReflectionUtilities::TypeRegistry registry;
    DI::RegisterDITypes(registry);
    Flows::RegisterFlowStackTypes(registry);
    // The container is fed just the types registered under this assembly name, so the name has to
    // match the one used at registration.
    const auto& types = registry.Assembly("com.zarozudidado.flows").Info()->Types();
    DI::DIContainer container(std::vector<const ReflectionUtilities::TypeInfo*>(types.begin(), types.end()),
                              std::nullopt, &registry);
    auto flowStack = container.Resolver().Resolve<IFlowStack>();
    ASSERT_TRUE(flowStack);
    EXPECT_TRUE(std::dynamic_pointer_cast<FlowStack>(flowStack));
    // Resolving twice gives the same object, so everyone who asks this container for the interface
    // shares one stack.
    EXPECT_EQ(container.Resolver().Resolve<IFlowStack>(), flowStack);
}

} // namespace

} // namespace FlowStackTest
