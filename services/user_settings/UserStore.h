#pragma once

#include "core/signed_prefs/ILocalStorageString.h"

#include <memory>
#include <optional>
#include <string>

namespace Korvane {

// Which cloud user the local data belongs to.
class IUserStore {
public:
    virtual ~IUserStore() = default;
    virtual void SetAttachedUserId(const std::string& userId) = 0;
    // None until first set.
    virtual std::optional<std::string> GetAttachedUserId() = 0;
};

// One record {"attachedUserId": id}, loaded once, saved at once on every change. An unreadable
// record reads as none.
class UserStore final : public IUserStore {
public:
    static constexpr const char* Domain = "UserSettings";
    static constexpr const char* Key = "Store";

    explicit UserStore(std::shared_ptr<KorvaneModules::KorvanePrefs::ILocalStorageString> record);
    void SetAttachedUserId(const std::string& userId) override;
    std::optional<std::string> GetAttachedUserId() override { return attachedUserId_; }

private:
    std::shared_ptr<KorvaneModules::KorvanePrefs::ILocalStorageString> record_;
    std::optional<std::string> attachedUserId_;
};

} // namespace Korvane
