#include "liveops/home_screen_actions/HomeScreenActionsRunner.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "platform/engine/player/Player.h"
#include "platform/system/Exceptions.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace HomeScreenActionsRunnerTest {

using namespace KorvaneModules::HomeScreenActions;
using Fibers::Routine;
using Log = std::vector<std::string>;

template <class Base> class Action : public Base {
public:
    Action(std::string id, int frames, std::shared_ptr<Log> log)
        : id_(std::move(id)), frames_(frames), log_(std::move(log)) {}
    std::string Id() const override { return id_; }
    Routine Run() override {
        log_->push_back(id_);
        for (int i = 0; i < frames_; ++i)
            co_yield nullptr;
        log_->push_back(id_ + " done");
    }

private:
    std::string id_;
    int frames_;
    std::shared_ptr<Log> log_;
};
using PlainAction = Action<IHomeScreenAction>;
using FastAction = Action<IFastForwardableHomeScreenAction>;

class HomeScreenActionsRunnerTest : public ::testing::Test {
protected:
    HomeScreenActionsRunnerTest() {
        Fibers::FiberCtrl::AttachTo(player);
        completed =
            facade.HomeScreenActionsRunnerHandler()->OnActionCompleted().Subscribe([this] { ++completions; });
    }
    ~HomeScreenActionsRunnerTest() override {
        caller.Terminate();
        Fibers::FiberCtrl::Detach();
        Fibers::FiberCtrl::ResetInstance();
    }
    void Register(std::shared_ptr<IHomeScreenAction> action) {
        facade.HomeScreenActionsRegisterer().Register(std::move(action));
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            player.Step(0.02);
    }

    Engine::Player player;
    std::shared_ptr<Log> log = std::make_shared<Log>();
    HomeScreenActionsFacade facade;
    IHomeScreenActionsRunnerHandler& runner = *facade.HomeScreenActionsRunnerHandler();
    Fibers::Fiber caller;
    int completions = 0;
    Engine::Subscription completed;
};

TEST_F(HomeScreenActionsRunnerTest, ActionsRunOneAfterAnotherInTheFrameworkOrder) {
    Register(std::make_shared<PlainAction>("Trigger View Tutorials", 1, log));
    Register(std::make_shared<PlainAction>("Feature Activation", 0, log));
    Register(std::make_shared<PlainAction>("New App Version", 2, log));
    caller.Start(runner.Invoke());
    EXPECT_TRUE(runner.IsAnyActionRunning());
    Frames(5);
    EXPECT_EQ(*log, (Log{"Feature Activation", "Feature Activation done", "New App Version",
                         "New App Version done", "Trigger View Tutorials", "Trigger View Tutorials done"}));
    EXPECT_EQ(completions, 3);
    EXPECT_TRUE(caller.IsTerminated());
    EXPECT_FALSE(runner.IsAnyActionRunning());
}

TEST_F(HomeScreenActionsRunnerTest, ASecondIdIsRefusedByName) {
    Register(std::make_shared<PlainAction>("Placements", 0, log));
    try {
        Register(std::make_shared<PlainAction>("Placements", 0, log));
        FAIL() << "no error";
    } catch (const System::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "An action with ID: Placements is already registered!");
    }
}

TEST_F(HomeScreenActionsRunnerTest, TheActionsAdvanceOnlyWhileTheCallerIsStepped) {
    Register(std::make_shared<PlainAction>("Placements", 3, log));
    Fibers::Fiber manualCaller(Fibers::FiberBucket::Manual);
    manualCaller.Start(runner.Invoke());
    Frames(5);
    EXPECT_TRUE(log->empty());
    manualCaller.Step();
    EXPECT_EQ(*log, (Log{"Placements"}));
    Fibers::Fiber second;
    second.Start(runner.Invoke());
    EXPECT_TRUE(second.IsTerminated()) << "a run already in progress: the second call ends at once";
    manualCaller.Terminate();
    EXPECT_FALSE(runner.IsAnyActionRunning()) << "terminating the caller ends the run";
}

TEST_F(HomeScreenActionsRunnerTest, OnlyAFastForwardableActionCanBeInterruptedAndKillDropsTheQueue) {
    Register(std::make_shared<FastAction>("Pending Visual Rewards", 3, log));
    Register(std::make_shared<PlainAction>("Placements", 3, log));
    caller.Start(runner.Invoke());
    EXPECT_TRUE(runner.CanInterrupt());
    runner.Interrupt();
    EXPECT_FALSE(runner.IsAnyActionRunning());
    Frames(2);
    EXPECT_TRUE(caller.IsTerminated());
    EXPECT_EQ(*log, (Log{"Pending Visual Rewards"}));

    log->clear();
    caller.Start(runner.Invoke());
    Frames(4);
    EXPECT_EQ(log->back(), "Placements");
    EXPECT_FALSE(runner.CanInterrupt());
}

} // namespace HomeScreenActionsRunnerTest
