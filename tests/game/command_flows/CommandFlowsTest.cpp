/*
 * Exercises the flow that wraps a command needing internet, advancing it by hand one Step at a
 * time. The flow checks the connection, opens a spinner, advances the command and reports Done,
 * Cancelled, TimedOut or Offline through the outcome box. The internet helper, dialog, spinner and
 * command all write to one shared log, so a test can compare the order of what the player would
 * see. Time and cancellation change only when a test sets them.
 */
#include "game/command_flows/CommandFlows.h"

#include "core/fibers/Fiber.h"
#include "foundation/shared_view_controllers/SharedViewControllers.h"
#include "ui/shared_views/SharedViews.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace CommandFlowsTest {

using namespace KorvaneModules;
using namespace Client::CommandFlows;
using SharedViewControllers::BasicDialogResult;
using Log = std::vector<std::string>;

class Internet final : public SharedViewControllers::IInternetHelper {
public:
    explicit Internet(Log& log) : log_(log) {}
    bool HasInternet() const override { return online; }
    Fibers::Routine ShowNoInternetDialog(std::string header, std::string message,
                                         std::string button) override {
        log_.push_back("offline dialog: " + header + " / " + message + " / " + button);
        co_yield nullptr; // the player closes it a frame later
    }
    bool online = true;

private:
    Log& log_;
};

// Every way of opening the dialog ends in the four-argument ShowView, so each leaves one line of
// the same shape, with "-" for a missing button.
class Dialog final : public SharedViewControllers::IBasicDialogViewController {
public:
    explicit Dialog(Log& log) : log_(log) {}
    void ShowView(const std::string& header, const std::string& message,
                  const std::optional<std::string>& first,
                  const std::optional<std::string>& second) override {
        log_.push_back("dialog: " + header + " / " + message + " / " + first.value_or("-") + " / " +
                       second.value_or("-"));
    }
    void ShowView(const std::string& header, const std::string& message,
                  const std::string& button0) override {
        ShowView(header, message, button0, std::nullopt);
    }
    // The default label "Okay" differs from the "OK" the timeout test expects, so a flow that left
    // out its button text would show up in the log.
    void ShowView(const std::string& header, const std::string& message) override {
        ShowView(header, message, "Okay", std::nullopt);
    }
    // Stays open for one yield and logs its closing on the next resume. The result box is left
    // unwritten, so the flow has to finish without a chosen button.
    Fibers::Routine
    WaitForResultAndClose(std::shared_ptr<Fibers::EnumeratorResult<BasicDialogResult>>) override {
        co_yield nullptr;
        log_.push_back("dialog closed");
    }

private:
    Log& log_;
};

class Spinner final : public Client::SharedViewControllers::ICancelableSpinnerViewController {
public:
    explicit Spinner(Log& log) : log_(log) {}
    void ShowView(const std::string& message) override { log_.push_back("spinner: " + message); }
    // Not logged, so the exact log comparisons don't depend on message updates.
    void UpdateMessage(const std::string&) override {}
    void CloseView() override { log_.push_back("spinner closed"); }
    // The flow learns of a cancel only by asking here; setting the flag does nothing until the
    // next step.
    bool WasCanceled() const override { return canceled; }
    bool canceled = false;

private:
    Log& log_;
};

// Stands still unless a test moves it. Starting at 500 rather than 0 shows that the limit is
// measured from the flow's start: 500 + 100 gives 600.
class Clock final : public ICommandFlowClock {
public:
    double RealtimeSinceStartup() const override { return now; }
    double now = 500;
};

class CommandFlowsTest : public ::testing::Test {
protected:
    // The fibers free a terminated command's frame once the step in progress ends, so its end
    // is checked apart from the order of the views.
    Log Views() const {
        Log views;
        for (const std::string& line : log)
            if (line != "command gone") views.push_back(line);
        return views;
    }
    // A count rather than a flag, so a command that is never released (0) differs from one
    // released once (1).
    long Gone() const { return std::count(log.begin(), log.end(), std::string("command gone")); }

    // A command that counts its steps into the box and never ends on its own unless `steps` says.
    Fibers::Routine Counting(std::shared_ptr<Fibers::EnumeratorResult<int>> into, int steps) {
        // Lives in the coroutine's frame, so its destructor logs both when the command finishes
        // and when the frame is destroyed while suspended.
        struct Mark {
            Log& log;
            ~Mark() { log.push_back("command gone"); }
        } mark{log};
        // After the nth step the box holds n. With steps = 0 the loop is skipped and the command
        // ends in its first step without writing; a negative count runs until someone terminates
        // it.
        for (int i = 0; steps < 0 || i < steps; ++i) {
            into->value = i + 1;
            co_yield nullptr;
        }
    }
    // Only hands the flow to the fiber; nothing runs before the first Step. The command is passed
    // as a factory, so the flow can refuse to create it at all, as it must when offline.
    void Start(int steps) {
        fiber.Start(flows->RunInternetRequiredCommandFlow<int>(
            [this, steps](std::shared_ptr<Fibers::EnumeratorResult<int>> into) {
                return Counting(into, steps);
            },
            box, outcome));
    }

    // Declared first because the doubles keep references to it. Members are destroyed in reverse
    // order, so the fiber at the end goes before the log that a dying command still writes to.
    Log log;
    std::shared_ptr<Internet> internet = std::make_shared<Internet>(log);
    std::shared_ptr<Spinner> spinner = std::make_shared<Spinner>(log);
    std::shared_ptr<Clock> clock = std::make_shared<Clock>();
    std::shared_ptr<ICommandFlows> flows =
        std::make_shared<CommandFlows>(std::make_shared<InternetRequiredCommandFlow>(
            internet, std::make_shared<Dialog>(log), spinner, clock));
    std::shared_ptr<Fibers::EnumeratorResult<int>> box = std::make_shared<Fibers::EnumeratorResult<int>>();
    std::shared_ptr<Fibers::EnumeratorResult<CommandFlowOutcome>> outcome =
        std::make_shared<Fibers::EnumeratorResult<CommandFlowOutcome>>();
    // In the Manual bucket the tests themselves call Step, which lets them look at the state
    // between two steps.
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
};

TEST_F(CommandFlowsTest, OfflineShowsOneDialogAndNeverStartsTheCommand) {
    internet->online = false;
    // A value the command would overwrite with 1 on its first step, so finding 42 at the end
    // proves it never ran.
    box->value = 42;
    Start(-1);
    while (fiber.Step()) {
    }
    EXPECT_EQ(outcome->value, CommandFlowOutcome::Offline);
    EXPECT_EQ(box->value, 42) << "untouched";
    EXPECT_EQ(log,
              (Log{"offline dialog: No internet connection / Please check your internet connection and try "
                   "again. / OK"}));
}

TEST_F(CommandFlowsTest, ACommandDoneInItsFirstStepOpensAndClosesTheSpinnerInOneFrame) {
    Start(0);
    // False on the very first step means the whole flow, from spinner to outcome, fitted into one
    // step.
    EXPECT_FALSE(fiber.Step());
    EXPECT_EQ(outcome->value, CommandFlowOutcome::Done);
    EXPECT_EQ(log, (Log{"spinner: Please wait", "command gone", "spinner closed"}));
}

TEST_F(CommandFlowsTest, TheCommandAdvancesOnePerStepAndFinishes) {
    Start(3);
    for (int frame = 1; frame <= 3; ++frame) {
        ASSERT_TRUE(fiber.Step());
        EXPECT_EQ(box->value, frame);
    }
    // The fourth step leaves the command's loop after its three yields, so the flow ends there and
    // not on the step that wrote 3.
    EXPECT_FALSE(fiber.Step());
    EXPECT_EQ(outcome->value, CommandFlowOutcome::Done);
    EXPECT_EQ(log.back(), "spinner closed");
}

TEST_F(CommandFlowsTest, CancelStopsTheCommandAtOnceWithoutADialog) {
    Start(-1);
    ASSERT_TRUE(fiber.Step());
    // The step after this still advances the command, hence the 2 in the box below, and only then
    // ends the flow as cancelled.
    spinner->canceled = true;
    EXPECT_FALSE(fiber.Step());
    EXPECT_EQ(outcome->value, CommandFlowOutcome::Cancelled);
    EXPECT_EQ(box->value, 2) << "what the command wrote stays";
    EXPECT_EQ(Views(), (Log{"spinner: Please wait", "spinner closed"}));
    EXPECT_EQ(Gone(), 1);
}

TEST_F(CommandFlowsTest, TimesOutAtExactlyOneHundredSecondsOfRealTime) {
    Start(-1);
    ASSERT_TRUE(fiber.Step());
    // This makes 599.999, a thousandth short of the limit, and the flow must go on waiting.
    clock->now += 99.999;
    ASSERT_TRUE(fiber.Step());
    EXPECT_EQ(log.size(), 1u) << "still waiting";
    clock->now = 600; // exactly the limit
    // The step returns true although the outcome is already TimedOut, because the flow is now
    // waiting for the dialog to close.
    ASSERT_TRUE(fiber.Step());
    EXPECT_EQ(outcome->value, CommandFlowOutcome::TimedOut);
    EXPECT_EQ(Views(),
              (Log{"spinner: Please wait", "spinner closed",
                   "dialog: Lost connection / Something went wrong! Please try again later. / OK / -"}));
    EXPECT_EQ(Gone(), 1) << "terminated before the dialog's wait";
    // Remembered so that the step which closes the dialog can be shown not to have advanced the
    // command again.
    const int written = box->value;
    EXPECT_FALSE(fiber.Step());
    EXPECT_EQ(box->value, written) << "never stepped again";
    EXPECT_EQ(Views().back(), "spinner closed") << "closing again on the way out is harmless";
    EXPECT_EQ(Views()[Views().size() - 2], "dialog closed");
}

TEST_F(CommandFlowsTest, TerminatingTheFlowFromOutsideEndsTheCommandAndClosesTheSpinner) {
    Start(-1);
    ASSERT_TRUE(fiber.Step());
    // No step follows, so closing the spinner and releasing the command must both happen during
    // Terminate itself.
    fiber.Terminate();
    EXPECT_EQ(Views(), (Log{"spinner: Please wait", "spinner closed"}));
    EXPECT_EQ(Gone(), 1);
}

} // namespace CommandFlowsTest
