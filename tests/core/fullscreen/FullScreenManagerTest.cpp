/*
 * Checks the order of a full-screen change by having fake owners, a fake transition and three
 * hooks append strings to one shared event list. The fixture wires these to a real manager, so a
 * test makes a change, empties the list with Take() and compares it with the expected sequence.
 * Changes that are routines run in a fiber stepped by hand, which also shows how many steps they
 * need, while instant changes finish inside the call. Later tests drive the console command
 * through its static fiber and resolve the manager from a container.
 */
#include "core/fullscreen/FullScreenManager.h"

#include "core/console/ConsoleCommand.h"
#include "core/di/DIContainer.h"
#include "core/fullscreen/FullScreenSystem.h"
#include "platform/system/Exceptions.h"
#include "tests/core/fibers/FiberTestSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace FullScreenManagerTest {

namespace {

using namespace KorvaneModules::PuzzleGames::GameCore;
using Fibers::Fiber;
using Fibers::FiberBucket;
using Fibers::FiberCtrl;
using Fibers::Routine;
using KorvaneModules::FullScreen::ConsoleCommands::FullScreenConsoleCommands;
using Strings = std::vector<std::string>;
using Owners = std::vector<std::shared_ptr<IFullScreenOwner>>;

// The parameters are taken by value because a coroutine copies them into its frame, where they
// outlive the caller's temporaries. With frames at 0 the loop never yields, so the routine adds
// nothing to the step count. An empty `last` records no second event.
Routine Record(FiberTests::Events ev, std::string first, std::string last, int frames) {
    ev->push_back(first);
    for (int i = 0; i < frames; ++i)
        co_yield nullptr;
    if (!last.empty()) ev->push_back(last);
}

// The lone co_return makes this a real coroutine that ends without yielding.
Routine EndAtOnce() {
    co_return;
}

Routine Fail(std::string message) {
    throw std::runtime_error(message);
    // Never reached, but its presence turns the function into a coroutine. The throw then happens
    // inside the routine's body; without this line Fail would be a plain function that throws
    // before returning a Routine.
    co_return;
}

struct Owner : IFullScreenOwner {
    std::string name;
    FiberTests::Events ev;
    // Set by a test to make the acquisition throw. The failing routine records nothing, so neither
    // ".acquire" nor ".acquired" shows up in the list.
    bool failAcquisition = false;
    Routine ScreenAcquired() override {
        if (failAcquisition) return Fail(name + " cannot acquire");
        return Record(ev, name + ".acquire", name + ".acquired", 0);
    }
    void ScreenLost() override { ev->push_back(name + ".lost"); }
    void ScreenReady() override { ev->push_back(name + ".ready"); }
};

// TransitionOut and TransitionIn are routines that a stepped change runs, while FullyOut is a
// plain call. An instant change reaches only FullyOut, so "out" and "in" are missing from its
// events.
struct Transition : IFullScreenTransition {
    FiberTests::Events ev;
    Routine TransitionOut() override { return Record(ev, "out", "", 0); }
    Routine TransitionIn() override { return Record(ev, "in", "", 0); }
    void FullyOut() override { ev->push_back("fullyOut"); }
};

struct FullScreenManagerTest : FiberTests::FiberTest {
    // Must stay declared before the owners: members are initialised in declaration order, and
    // MakeOwner copies this pointer into each owner.
    FiberTests::Events ev = FiberTests::NewEvents();
    std::shared_ptr<Transition> transition = std::make_shared<Transition>();
    std::shared_ptr<FullScreenManager> manager;
    std::shared_ptr<Owner> a = MakeOwner("A"), b = MakeOwner("B"), c = MakeOwner("C");
    // The mid-change hook looks this up when it runs, so a test can replace it after the
    // constructor has registered the hooks.
    std::function<void()> midChangeAction = [] {};

    FullScreenManagerTest() {
        transition->ev = ev;
        manager = std::make_shared<FullScreenManager>(transition);
        AddHook(manager->PreChange(), "pre", true);
        AddHook(manager->MidChange(), "mid", false);
        AddHook(manager->PostChange(), "post", false);
    }

    std::shared_ptr<Owner> MakeOwner(const std::string& name) {
        auto owner = std::make_shared<Owner>();
        owner->name = name;
        owner->ev = ev;
        return owner;
    }
    std::string NameOf(const std::shared_ptr<IFullScreenOwner>& owner) const {
        // dynamic_cast on a null pointer yields null, so an absent owner and an owner of another
        // type both read as "none".
        auto* o = dynamic_cast<Owner*>(owner.get());
        return o ? o->name : "none";
    }
    // "pre(A,B)"; the pre-change hook adds the stack size, the mid-change hook the top.
    void AddHook(IHookList<ChangeInfo>& list, std::string label, bool withSize) {
        list.Register(Hook<ChangeInfo>(this, [this, label, withSize](ChangeInfo info) {
            // The text is built while the hook function itself is called, so size and top show the
            // manager's state at that moment.
            std::string text =
                label + "(" + NameOf(info.PreviousOwner()) + "," + NameOf(info.NextOwner()) + ")";
            if (withSize) text += " size=" + std::to_string(manager->Stack().size());
            if (label == "mid") {
                text += " top=" + NameOf(manager->Top());
                // Runs before Record, so an action that throws leaves no "mid" entry in the list.
                midChangeAction();
            }
            return Record(ev, text, "", 0);
        }));
    }
    // Runs the change in a fiber of its own; returns the number of steps it took.
    static int RunToEnd(Routine change) {
        // A Manual fiber advances here only through the Step() calls below, which makes the count
        // exact.
        Fiber fiber(FiberBucket::Manual);
        fiber.Start(std::move(change));
        // Starts at 1 because the last Step(), the one that returns false, is also a step. A
        // change that never yields therefore gives 1.
        int steps = 1;
        while (fiber.Step())
            ++steps;
        return steps;
    }
    // Swaps the contents out and leaves an empty vector in the same shared object, so owners and
    // transition keep writing to the list the test reads.
    Strings Take() { return std::exchange(*ev, {}); }
};

TEST_F(FullScreenManagerTest, PushAndPopRunTheWholeChangeInOrder) {
    manager->PushInstantly(a);
    // Drops the events of the setup push, so the next comparison starts from an empty list.
    Take();

    EXPECT_EQ(RunToEnd(manager->Push(b)), 1);
    // The stack already holds B when the pre-change hook runs, hence size=2. A is told of its loss
    // only after the transition is out, B acquires between the mid-change hook and the way in, and
    // it is ready only after the post-change hook.
    EXPECT_EQ(Take(), (Strings{"pre(A,B) size=2", "out", "A.lost", "fullyOut", "mid(A,B) top=B", "B.acquire",
                               "B.acquired", "in", "post(A,B)", "B.ready"}));
    EXPECT_EQ(manager->Stack(), (Owners{a, b}));

    RunToEnd(manager->Pop());
    EXPECT_EQ(Take(), (Strings{"pre(B,A) size=1", "out", "B.lost", "fullyOut", "mid(B,A) top=A", "A.acquire",
                               "A.acquired", "in", "post(B,A)", "A.ready"}));
    EXPECT_EQ(manager->Top(), a);

    // The last owner: the transition still runs, nobody acquires.
    RunToEnd(manager->Pop());
    EXPECT_EQ(Take(), (Strings{"pre(A,none) size=0", "out", "A.lost", "fullyOut", "mid(A,none) top=none",
                               "in", "post(A,none)"}));
    EXPECT_EQ(manager->Top(), nullptr);

    // Popping an empty stack still gives a routine that can be run; it ends in its first step
    // without calling a hook or the transition.
    EXPECT_EQ(RunToEnd(manager->Pop()), 1);
    EXPECT_TRUE(ev->empty());
}

TEST_F(FullScreenManagerTest, ChangeToSameScreenSpendsOneStepWithTheScreenOut) {
    manager->PushInstantly(a);
    Take();
    bool sameObject = false;
    // The address of sameObject serves as the hook's key and the variable itself receives the
    // result. Comparing the pointers proves more than the names in the event text, which would
    // also match for two owners called "A".
    manager->MidChange().Register(Hook<ChangeInfo>(&sameObject, [&sameObject](ChangeInfo info) {
        sameObject = info.PreviousOwner() == info.NextOwner();
        return EndAtOnce();
    }));

    Fiber fiber(FiberBucket::Manual);
    fiber.Start(manager->ChangeToSameScreen());
    // True means the change is suspended. It has taken the screen from A and gives it back only in
    // the next step.
    EXPECT_TRUE(fiber.Step());
    EXPECT_EQ(Take(), (Strings{"pre(A,A) size=1", "out", "A.lost"}));
    EXPECT_FALSE(fiber.Step());
    EXPECT_EQ(Take(), (Strings{"fullyOut", "mid(A,A) top=A", "A.acquire", "A.acquired", "in", "post(A,A)",
                               "A.ready"}));
    EXPECT_TRUE(sameObject);
    EXPECT_EQ(manager->Stack(), (Owners{a}));
}

TEST_F(FullScreenManagerTest, ChangeToSameScreenWithoutAnOwnerRunsOnlyHooksAndTransition) {
    // One step, against two with an owner: the pause seen in the previous test is not spent when
    // there is nobody to lose the screen.
    EXPECT_EQ(RunToEnd(manager->ChangeToSameScreen()), 1);
    EXPECT_EQ(Take(), (Strings{"pre(none,none) size=0", "out", "fullyOut", "mid(none,none) top=none", "in",
                               "post(none,none)"}));
}

TEST_F(FullScreenManagerTest, InstantChangesRunNoHooksAndNoTransitionRoutines) {
    manager->PushInstantly(a);
    // FullyOut is called even for an instant change, before the new owner acquires. With no
    // previous owner there is no ".lost" entry.
    EXPECT_EQ(Take(), (Strings{"fullyOut", "A.acquire", "A.acquired", "A.ready"}));
    manager->PushInstantly(b);
    EXPECT_EQ(Take(), (Strings{"A.lost", "fullyOut", "B.acquire", "B.acquired", "B.ready"}));
    manager->PopInstantly();
    EXPECT_EQ(Take(), (Strings{"B.lost", "fullyOut", "A.acquire", "A.acquired", "A.ready"}));
    manager->PopInstantly();
    EXPECT_EQ(Take(), (Strings{"A.lost", "fullyOut"}));
    EXPECT_EQ(manager->Top(), nullptr);
    manager->PopInstantly();
    EXPECT_TRUE(ev->empty());
}

TEST_F(FullScreenManagerTest, AFailedInstantAcquisitionReachesTheCallerAndTheNextOneStillWorks) {
    b->failAcquisition = true;
    manager->PushInstantly(a);
    Take();
    EXPECT_THROW(manager->PushInstantly(b), std::runtime_error);
    // The stack is not rolled back: B stays on top although its acquisition threw, and A has
    // already lost the screen.
    EXPECT_EQ(manager->Top(), b);
    EXPECT_EQ(Take(), (Strings{"A.lost", "fullyOut"}));

    // Popping B tells it that the screen is lost even though it never finished acquiring, and A
    // then acquires as after any instant pop.
    manager->PopInstantly();
    EXPECT_EQ(Take(), (Strings{"B.lost", "fullyOut", "A.acquire", "A.acquired", "A.ready"}));
}

TEST_F(FullScreenManagerTest, AFailingHookStopsTheChangeAfterWhatWasDone) {
    manager->PushInstantly(a);
    Take();
    midChangeAction = [] { throw std::runtime_error("hook failed"); };
    Fiber fiber(FiberBucket::Manual);
    fiber.Start(manager->Push(b));
    // The exception passes through the manager's routine and the fiber to whoever calls Step().
    EXPECT_THROW(fiber.Step(), std::runtime_error);
    // Nothing is undone and nothing later runs: no acquisition, no way in, no post-change hook. B
    // remains on top.
    EXPECT_EQ(Take(), (Strings{"pre(A,B) size=2", "out", "A.lost", "fullyOut"}));
    EXPECT_EQ(manager->Top(), b);
}

TEST_F(FullScreenManagerTest, PreparingTheStackReplacesItAndTellsOnlyTheNewTopWhenImmediate) {
    manager->PushInstantly(c);
    Take();
    // The first element becomes the bottom and the last one the top. C is dropped without a
    // ".lost" event.
    manager->PrepareStackWithoutNotifications({a, b});
    EXPECT_EQ(manager->Stack(), (Owners{a, b}));
    EXPECT_EQ(manager->Top(), b);
    EXPECT_TRUE(ev->empty());

    // B leaves the top unannounced here too, C is placed below without an event, and FullyOut is
    // not called. Only A, the last element, goes through acquisition.
    manager->PrepareStackImmediately({c, a});
    EXPECT_EQ(Take(), (Strings{"A.acquire", "A.acquired", "A.ready"}));
    EXPECT_EQ(manager->Stack(), (Owners{c, a}));
}

TEST_F(FullScreenManagerTest, PreparingWithAnEmptyArrayEmptiesTheStackThenFailsKeepingTop) {
    const std::vector<std::function<void()>> prepares = {
        [this] { manager->PrepareStackWithoutNotifications({}); },
        [this] { manager->PrepareStackImmediately({}); },
    };
    for (const auto& prepare : prepares) {
        // Each pass starts from the same two owners, so B is the known top that must still be
        // there after the failure.
        manager->PrepareStackWithoutNotifications({a, b});
        try {
            prepare();
            ADD_FAILURE() << "no failure";
        } catch (const System::InvalidOperationException& e) {
            EXPECT_STREQ(e.what(), "Trying to call Last on an empty collection.");
        }
        // The old contents are gone by the time the exception arrives, while Top() still answers
        // B. Top() is therefore not computed from the stack on each call.
        EXPECT_TRUE(manager->Stack().empty());
        EXPECT_EQ(manager->Top(), b);
        EXPECT_TRUE(ev->empty());
    }
}

struct FullScreenConsoleCommandTest : FullScreenManagerTest {
    void TearDown() override {
        // The command's fiber and its injected manager are static and would carry over into the
        // next test. The fiber is ended first, then the manager is released, and the base class
        // cleans up last.
        FullScreenConsoleCommands::TransitionFiber().Terminate();
        FullScreenConsoleCommands::InjectDependencies(nullptr);
        FullScreenManagerTest::TearDown();
    }
};

TEST_F(FullScreenConsoleCommandTest, RunsAChangeToTheSameScreenInItsOwnFiberAndRestartsAnEarlierRun) {
    // Has to come before InjectDependencies, since it checks the command with no manager set.
    EXPECT_THROW(FullScreenConsoleCommands::ChangeToSameScreen(), System::NullReferenceException);

    manager->PushInstantly(a);
    Take();
    FullScreenConsoleCommands::InjectDependencies(manager);
    FullScreenConsoleCommands::ChangeToSameScreen(); // first step at once
    EXPECT_EQ(Take(), (Strings{"pre(A,A) size=1", "out", "A.lost"}));
    FullScreenConsoleCommands::ChangeToSameScreen(); // ends the first run
    // The second call starts again from the pre-change hook instead of continuing, so A is told
    // twice that it lost the screen with no acquisition in between.
    EXPECT_EQ(Take(), (Strings{"pre(A,A) size=1", "out", "A.lost"}));

    // The command's fiber is advanced by the general update, not by the test, and one update
    // completes the change.
    FiberCtrl::ForceUpdate();
    EXPECT_EQ(Take(), (Strings{"fullyOut", "mid(A,A) top=A", "A.acquire", "A.acquired", "in", "post(A,A)",
                               "A.ready"}));
    FiberCtrl::ForceUpdate();
    EXPECT_TRUE(ev->empty());
    EXPECT_TRUE(FullScreenConsoleCommands::TransitionFiber().IsTerminated());
}

TEST(FullScreenSystemTest, RegistersTheCommandAndTheContainerBuildsTheManagerOverTheTransition) {
    using namespace KorvaneModules;
    using namespace KorvaneModules::ReflectionUtilities;
    // A local registry, filled by the two calls below, keeps the lookups independent of what other
    // code has registered.
    TypeRegistry registry;
    DI::RegisterDITypes(registry);
    FullScreen::RegisterFullScreenTypes(registry);

    const TypeInfo* commands =
        registry.FindByFullName("KorvaneModules.FullScreen.ConsoleCommands.FullScreenConsoleCommands");
    ASSERT_NE(commands, nullptr);
    const MethodInfo* method =
        commands->GetMethod("ChangeToSameScreen", BindingFlags::Static | BindingFlags::Public);
    ASSERT_NE(method, nullptr);
    // The fatal assertions matter here: the lines after them index the attribute list and
    // dereference the pointers.
    ASSERT_EQ(method->Attributes().size(), 1u);
    const auto* command = method->Attributes()[0].As<RuntimeConsole::ConsoleCommand>();
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->commandContext, "FullScreenManager");
    EXPECT_EQ(command->commandName, "ChangeToSameScreen");
    EXPECT_EQ(command->commandDescription, "Triggers the transition to the same screen to trigger placements "
                                           "as if it was going in and out of a level");
    EXPECT_EQ(command->options, RuntimeConsole::ConsoleCommandOptions::CloseConsoleOnExecute);

    const auto& types = registry.Assembly("com.zarozudidado.fullscreen").Info()->Types();
    // The container is given just the types of the full-screen assembly, so the manager must be
    // resolvable from these plus the transition configured below.
    DI::DIContainer container(std::vector<const TypeInfo*>(types.begin(), types.end()), std::nullopt,
                              &registry);
    auto transition = std::make_shared<Transition>();
    transition->ev = FiberTests::NewEvents();
    // Bound before Resolve, because building the manager requires a transition.
    container.Configuration().ForAll().WhenInjecting<IFullScreenTransition>().UseObject(transition);
    auto manager = container.Resolver().Resolve<IFullScreenManager>();
    ASSERT_TRUE(manager);
    manager->PopInstantly(); // nothing on top: the transition is not asked
    auto owner = std::make_shared<Owner>();
    owner->ev = transition->ev;
    owner->name = "A";
    manager->PushInstantly(owner);
    // The list was not emptied since the pop, so the single "fullyOut" also proves that popping
    // the empty stack did not call the transition.
    EXPECT_EQ(*transition->ev, (Strings{"fullyOut", "A.acquire", "A.acquired", "A.ready"}));
}

} // namespace

} // namespace FullScreenManagerTest
