#include "game/login_actions/LoginActions.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"

namespace Client::LoginActions {

LoginListener::LoginListener(IAccountLoginEvents& account, std::shared_ptr<LoginActionRegistry> registry)
    : registry_(std::move(registry)) {
    loggedIn_ = account.LoggedIn().Subscribe([this] { OnAccountChanged(); });
    loggedOut_ = account.LoggedOut().Subscribe([this] { OnAccountChanged(); });
}

void LoginListener::OnAccountChanged() {
    for (const auto& action : *registry_)
        action->Execute();
}

LoginListenerSystem::LoginListenerSystem(std::shared_ptr<IAccountLoginEvents> account)
    : account_(std::move(account)) {
    auto registry = std::make_shared<LoginActionRegistry>();
    loginActionRegistry = registry;
    listener_ = std::make_unique<LoginListener>(*account_, registry);
}

void RegisterLoginActionsTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName);
    package.Interface<IAccountLoginEvents>("Client.LoginActions.IAccountLoginEvents");
    package.Interface<ILoginActionRegistry>("Client.LoginActions.ILoginActionRegistry");
    package.Class<LoginListenerSystem>("Client.LoginActions.LoginListenerSystem")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IAccountLoginEvents>>({.Parameters = {"account"}})
        .Field("loginActionRegistry", &LoginListenerSystem::loginActionRegistry);
}

} // namespace Client::LoginActions
