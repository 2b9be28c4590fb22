/*
 * Runs the registered login actions whenever the player's account logs in or out.
 * LoginListenerSystem creates the registry, publishes it as loginActionRegistry for others to add
 * actions to, and gives the same object to a LoginListener, which subscribes to both account
 * signals. Either signal leads to one walk over the registry as it stands at that moment.
 */
#include "game/login_actions/LoginActions.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "services/account/Account.h"

namespace Client::LoginActions {

LoginListener::LoginListener(IAccountLoginEvents& account, std::shared_ptr<LoginActionRegistry> registry)
    : registry_(std::move(registry)) {
    // Both signals share one handler, so the actions aren't told which of the two happened.
    loggedIn_ = account.LoggedIn().Subscribe([this] { OnAccountChanged(); });
    loggedOut_ = account.LoggedOut().Subscribe([this] { OnAccountChanged(); });
}

void LoginListener::OnAccountChanged() {
    for (const auto& action : *registry_)
        action->Execute();
}

namespace {

// Narrows the account to its two login signals. It shares ownership, so the account behind the
// returned references lives at least as long as this adapter.
class AccountLoginEvents final : public IAccountLoginEvents {
public:
    explicit AccountLoginEvents(std::shared_ptr<KorvaneModules::AccountModule::IAccount> account)
        : account_(std::move(account)) {}
    Engine::Signal<>& LoggedIn() override { return account_->LoggedIn(); }
    Engine::Signal<>& LoggedOut() override { return account_->LoggedOut(); }

private:
    std::shared_ptr<KorvaneModules::AccountModule::IAccount> account_;
};

} // namespace

// A null account stays null instead of being wrapped, which lets the null check in the other
// constructor skip the listener.
LoginListenerSystem::LoginListenerSystem(std::shared_ptr<KorvaneModules::AccountModule::IAccount> account)
    : LoginListenerSystem(account ? std::make_shared<AccountLoginEvents>(std::move(account)) : nullptr) {}

LoginListenerSystem::LoginListenerSystem(std::shared_ptr<IAccountLoginEvents> account)
    : account_(std::move(account)) {
    auto registry = std::make_shared<LoginActionRegistry>();
    // The field and the listener share this registry, so actions added after construction run too.
    loginActionRegistry = registry;
    // Without an account nothing logs in or out: the actions are kept and never run.
    if (account_) listener_ = std::make_unique<LoginListener>(*account_, registry);
}

void RegisterLoginActionsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName);
    package.Interface<IAccountLoginEvents>("Client.LoginActions.IAccountLoginEvents");
    package.Interface<ILoginActionRegistry>("Client.LoginActions.ILoginActionRegistry");
    package.Class<LoginListenerSystem>("Client.LoginActions.LoginListenerSystem")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<KorvaneModules::AccountModule::IAccount>>({.Parameters = {"account"}})
        .Field("loginActionRegistry", &LoginListenerSystem::loginActionRegistry);
}

} // namespace Client::LoginActions
