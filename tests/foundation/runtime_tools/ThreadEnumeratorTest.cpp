/*
 * Checks that work handed to a thread enumerator runs while its routine is advanced step by step.
 * Run returns a routine that does nothing until its first Advance; that call hands the work to a
 * pool thread, and later calls return true until the work has ended. The main-thread variant does
 * the work inside the first Advance instead. The tests hold work back with atomic flags, so they
 * can look at the routine while the work is certain to be unfinished. Stopping the pool is
 * permanent for a process, so that test runs in a child process.
 */
#include "foundation/runtime_tools/ThreadEnumerator.h"

#include "core/fibers/Fiber.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>
#include <vector>

namespace ThreadEnumeratorTest {

using namespace KorvaneModules::RuntimeTools;

namespace {

// The code shows that the very exception thrown by the work arrives, with its type and data, and
// not a general replacement.
struct WorkFailure : std::runtime_error {
    explicit WorkFailure(int code) : std::runtime_error("work failed"), code(code) {}
    int code;
};

// Advances until the routine ends; the work runs elsewhere, so this only yields the CPU.
int AdvanceToEnd(Fibers::Routine& routine) {
    int advances = 0;
    // A failure of the work is thrown by Advance and leaves this loop, so callers that expect one
    // need their own try block.
    while (routine.Advance()) {
        ++advances;
        std::this_thread::yield();
    }
    return advances;
}

} // namespace

TEST(ThreadEnumerator, WaitsWithoutBlockingUntilTheWorkEnds) {
    std::atomic<bool> release{false};
    std::atomic<bool> started{false};
    std::thread::id workerThread;
    int result = 0;
    auto enumerator = ThreadEnumeratorFactory().CreateThreadEnumerator();
    auto routine = enumerator->Run([&] {
        // Plain variables are enough here: the thread id and the result are read after the routine
        // has ended, when the worker no longer writes them.
        workerThread = std::this_thread::get_id();
        started = true;
        while (!release)
            std::this_thread::yield();
        result = 42;
    });
    EXPECT_FALSE(started.load()); // nothing runs before the first advance

    EXPECT_TRUE(routine.Advance());
    // Waits until the worker is really inside the job, so the advances below test running work and
    // not work that is still queued.
    while (!started)
        std::this_thread::yield();
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(routine.Advance()) << "must keep yielding while the work runs";

    // Must come after the checks above; the job cannot end before this, which makes them
    // independent of timing.
    release = true;
    AdvanceToEnd(routine);
    EXPECT_TRUE(routine.Done());
    EXPECT_EQ(result, 42);
    EXPECT_NE(workerThread, std::this_thread::get_id());
    EXPECT_FALSE(routine.Advance()); // an ended routine stays ended
}

TEST(ThreadEnumerator, FailureOfTheWorkIsRaisedInTheWaitingRoutine) {
    // The temporary enumerator is gone at the end of this statement, so the routine has to work
    // without it.
    auto routine = ThreadEnumerator().Run([] { throw WorkFailure(7); });
    try {
        AdvanceToEnd(routine);
        FAIL() << "expected the work's failure";
    } catch (const WorkFailure& failure) {
        EXPECT_EQ(failure.code, 7);
    }
    EXPECT_TRUE(routine.Done());

    // The pool is unaffected: the next job runs normally.
    bool ran = false;
    auto next = ThreadEnumerator().Run([&] { ran = true; });
    AdvanceToEnd(next);
    EXPECT_TRUE(ran);
}

TEST(ThreadEnumerator, RunsInsideAFiber) {
    std::atomic<bool> release{false};
    int value = 0;
    Fibers::Fiber fiber;
    // The job waits for the release flag, so the fiber cannot have ended after Start or after the
    // first Step.
    fiber.Start(ThreadEnumerator().Run([&] {
        while (!release)
            std::this_thread::yield();
        value = 5;
    }));
    EXPECT_FALSE(fiber.IsTerminated());
    fiber.Step();
    EXPECT_FALSE(fiber.IsTerminated());
    release = true;
    while (!fiber.IsTerminated()) {
        fiber.Step();
        std::this_thread::yield();
    }
    EXPECT_EQ(value, 5);
}

TEST(ThreadEnumeratorMainThread, RunsDuringTheFirstAdvance) {
    std::thread::id ranOn;
    auto routine = ThreadEnumeratorMainThread().Run([&] { ranOn = std::this_thread::get_id(); });
    // A default-constructed id stands for no thread, which shows that Run alone did not call the
    // work.
    EXPECT_EQ(ranOn, std::thread::id());
    EXPECT_FALSE(routine.Advance());
    EXPECT_EQ(ranOn, std::this_thread::get_id());

    auto failing = ThreadEnumeratorMainThread().Run([] { throw WorkFailure(1); });
    // No waiting is involved, so the failure comes straight out of the first Advance.
    EXPECT_THROW(failing.Advance(), WorkFailure);
}

// Ending the workers at teardown, in a process of its own: it ends them for good.
TEST(ThreadEnumeratorDeathTest, StoppingWaitsForWorkUnderWayDropsWhatWaitsAndRunsLaterWorkHere) {
    // This style starts the test program afresh for the child. A plain fork would copy the calling
    // thread alone, without any pool threads that already exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code is a sum of failed checks: 1 for not waiting, 2 for dropped jobs that ran, 4
    // for begun jobs left unfinished, 8 for later work on another thread. A code of 5 would mean
    // the first and third failed. Leaving through _Exit skips static destructors, so the checks
    // alone decide the code.
    EXPECT_EXIT(
        {
            constexpr int kJobs = 8; // more than the pool's workers (at most four)
            std::atomic<bool> release{false};
            std::atomic<int> started{0};
            std::atomic<int> finished{0};
            ThreadEnumerator enumerator;
            std::vector<Fibers::Routine> routines;
            for (int i = 0; i < kJobs; ++i) {
                routines.push_back(enumerator.Run([&] {
                    ++started;
                    while (!release)
                        std::this_thread::yield();
                    ++finished;
                }));
                // The first Advance is what queues the job. With eight jobs and at most four
                // workers, at least four are still waiting when the pool is stopped.
                routines.back().Advance();
            }
            while (started < 2)
                std::this_thread::yield();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::atomic<bool> stopped{false};
            std::thread stopper([&] {
                // Runs on a thread of its own because it blocks until the begun jobs end, and
                // those wait for the flag that the main thread sets later.
                StopWorkers();
                stopped = true;
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const bool waitedForWorkUnderWay = !stopped;
            release = true;
            stopper.join();
            const int begun = started;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const bool droppedStayDropped = started == begun && begun < kJobs;
            const bool begunEnded = finished == begun;

            std::thread::id ranOn;
            auto later = enumerator.Run([&] { ranOn = std::this_thread::get_id(); });
            const bool laterRanHere = !later.Advance() && ranOn == std::this_thread::get_id();
            std::_Exit((waitedForWorkUnderWay ? 0 : 1) | (droppedStayDropped ? 0 : 2) | (begunEnded ? 0 : 4) |
                       (laterRanHere ? 0 : 8));
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace ThreadEnumeratorTest
