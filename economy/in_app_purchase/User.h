#pragma once

#include <memory>

namespace Korvane {
class IUserSettings;
}

namespace KorvaneModules::InAppPurchase {

// Whether the player has ever paid: the "iap" state of the save data, read each time.
class IUser {
public:
    virtual ~IUser() = default;
    virtual bool IsPayingUser() = 0;
    virtual void MarkAsPayingUser() = 0;
    virtual void MarkAsNotPayingUser() = 0;
};

class User final : public IUser {
public:
    explicit User(std::shared_ptr<Korvane::IUserSettings> userSettings)
        : userSettings_(std::move(userSettings)) {}
    bool IsPayingUser() override;
    void MarkAsPayingUser() override { Set(true); }
    void MarkAsNotPayingUser() override { Set(false); }

    // The flag as the save data holds it; false without the state.
    static bool ReadPayingUser(Korvane::IUserSettings& userSettings);

private:
    void Set(bool value);
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
};

} // namespace KorvaneModules::InAppPurchase
