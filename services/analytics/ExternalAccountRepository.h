/*
 * Defines the contract for a player's external accounts and an implementation for a game that has
 * none. Queries answer directly, while login and the two logouts are routines that put their
 * outcome in a shared BoolBox. The caller creates the box, passes it in and reads it once the
 * routine has finished.
 */
#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::ExternalAccountsSynchronization {

// Default-constructed options ask for a logout everywhere and name no account type.
// ExternalAccountRepository ignores them.
struct LogoutOptions {
    bool LogoutEverywhere = true;
    std::optional<std::string> LogoutFromAccountType;
    // Defined in the .cpp, because the type is still incomplete here and cannot hold an inline
    // instance of itself.
    static const LogoutOptions Default;
};

} // namespace KorvaneModules::ExternalAccountsSynchronization

namespace KorvaneModules::Analytics {

// A player's account at an external (social) service.
struct ExternalUser {
    std::string Id;
    std::string DisplayName;
    std::string AccessToken;
    std::string AccountType;
    std::string FirstName;
    std::string LastName;
    std::string Email;
};

class IExternalAccount {
public:
    virtual ~IExternalAccount() = default;
    virtual std::string AccountType() = 0;
    virtual bool IsAccountSupportedOnPlatform() = 0;
};

using BoolBox = std::shared_ptr<Fibers::EnumeratorResult<bool>>;

// The registry of the player's external accounts and the current one among them.
class IExternalAccountRepository {
public:
    virtual ~IExternalAccountRepository() = default;
    virtual bool HasValidUser() = 0;
    virtual bool IsSessionValid() = 0;
    virtual bool IsAccountDetached() = 0;
    // Null stands for no current user, so check the pointer before reading it.
    virtual std::shared_ptr<ExternalUser> GetUser() = 0;
    // An empty optional, not an empty string, says that no account is logged in.
    virtual std::optional<std::string> GetLoggedInAccountType() = 0;
    virtual std::vector<ExternalUser> GetFriendsUsers() = 0;
    virtual bool AreAllInitialized() = 0;
    virtual bool IsAccountTypeSupported(const std::string& accountType) = 0;
    virtual bool IsAccountTypeEnabled(const std::string& accountType) = 0;
    virtual std::vector<std::shared_ptr<IExternalAccount>> GetRegisteredAccountTypes() = 0;
    // Both arguments are taken by value so that an implementation written as a coroutine owns them
    // across suspensions; a reference could dangle by the time it resumes.
    virtual Fibers::Routine PerformLogin(std::string accountType, BoolBox result) = 0;
    virtual Fibers::Routine PerformLogout(ExternalAccountsSynchronization::LogoutOptions options,
                                          BoolBox result) = 0;
    virtual Fibers::Routine PerformSilentLogout(ExternalAccountsSynchronization::LogoutOptions options,
                                                BoolBox result) = 0;
    // The reference points into the repository, so it is valid only as long as the repository
    // lives.
    virtual Engine::Signal<const std::string&>& AccountLoggedOut() = 0;
};

// No external account type exists in this game: there is never a current account, every login
// and logout answers false, and nothing is ever logged out by itself.
class ExternalAccountRepository final : public IExternalAccountRepository {
public:
    bool HasValidUser() override { return false; }
    bool IsSessionValid() override { return false; }
    bool IsAccountDetached() override { return false; }
    std::shared_ptr<ExternalUser> GetUser() override { return nullptr; }
    std::optional<std::string> GetLoggedInAccountType() override { return std::nullopt; }
    std::vector<ExternalUser> GetFriendsUsers() override { return {}; }
    // True even though no account exists: there is nothing to initialise, and a caller waiting for
    // this would otherwise never go on.
    bool AreAllInitialized() override { return true; }
    bool IsAccountTypeSupported(const std::string&) override { return false; }
    bool IsAccountTypeEnabled(const std::string&) override { return false; }
    std::vector<std::shared_ptr<IExternalAccount>> GetRegisteredAccountTypes() override { return {}; }
    Fibers::Routine PerformLogin(std::string accountType, BoolBox result) override;
    Fibers::Routine PerformLogout(ExternalAccountsSynchronization::LogoutOptions options,
                                  BoolBox result) override;
    Fibers::Routine PerformSilentLogout(ExternalAccountsSynchronization::LogoutOptions options,
                                        BoolBox result) override;
    Engine::Signal<const std::string&>& AccountLoggedOut() override { return accountLoggedOut_; }

private:
    // No method of this class raises it; it gives AccountLoggedOut a real object to return, so
    // callers can subscribe as usual.
    Engine::Signal<const std::string&> accountLoggedOut_;
};

} // namespace KorvaneModules::Analytics
