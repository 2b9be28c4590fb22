#pragma once

#include "core/json/Record.h"
#include "core/signed_prefs/LocalStorageJSONObject.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::UserSupport {

// The stored part of the support user.
struct UserDetails {
    std::optional<std::string> Name;
    std::optional<std::string> StoredMessage;
    bool PrefersTranslation = true;
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<UserDetails>& r);

class IUserStorageFactory {
public:
    virtual ~IUserStorageFactory() = default;
    virtual std::shared_ptr<KorvanePrefs::ILocalStorageObject<UserDetails>>
    GetStorage(const std::string& domain, const std::string& key) = 0;
};

// One signed store per domain and key, kept so repeated calls share it.
class UserStorageFactory final : public IUserStorageFactory {
public:
    std::shared_ptr<KorvanePrefs::ILocalStorageObject<UserDetails>>
    GetStorage(const std::string& domain, const std::string& key) override;

private:
    std::map<std::string, std::shared_ptr<KorvanePrefs::ILocalStorageObject<UserDetails>>> stores_;
};

// The support user of this device.
class User {
public:
    static constexpr const char* PLAYER_PREFS_DOMAIN = "UserSupport";
    static constexpr const char* PLAYER_PREFS_USER_KEY = "_User";

    User(std::shared_ptr<IUserStorageFactory> storageFactory, std::size_t maxNameLength);

    // Cut to the maximum only when read: the stored name keeps its full length.
    std::string GetName() const;
    void SetName(const std::string& name);
    // The back end knows the player by account, never by an address typed here.
    std::string GetEmail() const { return {}; }
    void SetEmail(const std::string&) {}
    bool GetPrefersTranslation() const { return details_.PrefersTranslation; }
    void SetPrefersTranslation(bool prefersTranslation);
    std::string GetStoredMessage() const { return details_.StoredMessage.value_or(""); }
    // Kept in memory; it is stored with the next save of the name or the translation choice.
    void SetStoredMessage(const std::string& message) { details_.StoredMessage = message; }
    // The values in memory stay until the next load.
    void Clear();

    std::string ToString() const { return "[KorvaneModules.UserSupport.User] Name: " + GetName(); }

private:
    void Save();

    std::shared_ptr<IUserStorageFactory> storageFactory_;
    std::size_t maxNameLength_;
    std::shared_ptr<KorvanePrefs::ILocalStorageObject<UserDetails>> storage_;
    UserDetails details_;
};

} // namespace KorvaneModules::UserSupport
