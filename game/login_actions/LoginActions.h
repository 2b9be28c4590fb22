#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <vector>

namespace KorvaneModules::AccountModule {
class IAccount;
}

namespace Client::LoginActions {

// What the listener reads of the player's account: that it logged in or out.
class IAccountLoginEvents {
public:
    virtual ~IAccountLoginEvents() = default;
    virtual Engine::Signal<>& LoggedIn() = 0;
    virtual Engine::Signal<>& LoggedOut() = 0;
};

// State tied to the player's account that must be forgotten when the account changes.
class ILoginAction {
public:
    virtual ~ILoginAction() = default;
    virtual void Execute() = 0;
};

class ILoginActionRegistry {
public:
    virtual ~ILoginActionRegistry() = default;
    virtual void RegisterAction(std::shared_ptr<ILoginAction> action) = 0;
};

// In registration order; an action registered twice runs twice.
class LoginActionRegistry final : public ILoginActionRegistry {
public:
    void RegisterAction(std::shared_ptr<ILoginAction> action) override {
        actions_.push_back(std::move(action));
    }
    std::vector<std::shared_ptr<ILoginAction>>::const_iterator begin() const { return actions_.begin(); }
    std::vector<std::shared_ptr<ILoginAction>>::const_iterator end() const { return actions_.end(); }

private:
    std::vector<std::shared_ptr<ILoginAction>> actions_;
};

// Runs every registered action on each login and logout; an action that throws stops the walk.
class LoginListener final {
public:
    LoginListener(IAccountLoginEvents& account, std::shared_ptr<LoginActionRegistry> registry);

private:
    void OnAccountChanged();

    std::shared_ptr<LoginActionRegistry> registry_;
    Engine::Subscription loggedIn_, loggedOut_;
};

class LoginListenerSystem final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // As the container builds it, over the player's account.
    explicit LoginListenerSystem(std::shared_ptr<KorvaneModules::AccountModule::IAccount> account);
    explicit LoginListenerSystem(std::shared_ptr<IAccountLoginEvents> account);
    std::shared_ptr<ILoginActionRegistry> loginActionRegistry;

private:
    std::shared_ptr<IAccountLoginEvents> account_;
    std::unique_ptr<LoginListener> listener_;
};

void RegisterLoginActionsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::LoginActions
