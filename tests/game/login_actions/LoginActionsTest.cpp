/*
 * Checks how registered actions are run when an account logs in or out. The fake account exposes
 * its two signals so that a test can raise them, and the actions write their names to a shared log
 * whose order is then compared.
 */
#include "game/login_actions/LoginActions.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace LoginActionsTest {

using namespace Client::LoginActions;

class Account final : public IAccountLoginEvents {
public:
    Engine::Signal<>& LoggedIn() override { return in; }
    Engine::Signal<>& LoggedOut() override { return out; }
    Engine::Signal<> in, out;
};

class Action final : public ILoginAction {
public:
    Action(std::string name, std::shared_ptr<std::vector<std::string>> log, bool throws = false)
        : name_(std::move(name)), log_(std::move(log)), throws_(throws) {}
    void Execute() override {
        // Logged before the throw, so a failing action still leaves proof that it was reached.
        log_->push_back(name_);
        if (throws_) throw std::runtime_error("broken");
    }

private:
    std::string name_;
    std::shared_ptr<std::vector<std::string>> log_;
    bool throws_;
};

TEST(LoginActionsTest, EveryActionRunsOncePerRegistrationOnEachLoginAndLogout) {
    auto account = std::make_shared<Account>();
    LoginListenerSystem system(account);
    auto log = std::make_shared<std::vector<std::string>>();
    account->in.Raise();
    EXPECT_TRUE(log->empty()) << "no actions: nothing happens";
    auto a = std::make_shared<Action>("a", log);
    system.loginActionRegistry->RegisterAction(a);
    system.loginActionRegistry->RegisterAction(std::make_shared<Action>("b", log));
    // The same object again: registrations are not merged, so it runs twice per event.
    system.loginActionRegistry->RegisterAction(a);
    account->in.Raise();
    account->out.Raise();
    // Registered as a, b, a: three entries from the login, then the same three from the logout.
    EXPECT_EQ(*log, (std::vector<std::string>{"a", "b", "a", "a", "b", "a"}));
}

TEST(LoginActionsTest, AnActionThatThrowsStopsTheWalkForThatEvent) {
    auto account = std::make_shared<Account>();
    LoginListenerSystem system(account);
    auto log = std::make_shared<std::vector<std::string>>();
    system.loginActionRegistry->RegisterAction(std::make_shared<Action>("broken", log, true));
    system.loginActionRegistry->RegisterAction(std::make_shared<Action>("after", log));
    // The exception passes out through Raise to whoever raised the signal, and "after" is not
    // reached.
    EXPECT_THROW(account->out.Raise(), std::runtime_error);
    EXPECT_EQ(*log, (std::vector<std::string>{"broken"}));
}

} // namespace LoginActionsTest
