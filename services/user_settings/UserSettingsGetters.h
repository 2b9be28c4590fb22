#pragma once

#include "services/user_settings/IUserSettings.h"

#include <memory>

namespace Korvane {

// One state class read through the store on every call: nothing is held, so a getter always
// serves the live state (also after a restore).
template <class T> class IUserSettingsGetter {
public:
    virtual ~IUserSettingsGetter() = default;
    virtual std::shared_ptr<T> Get() = 0;
};

template <class T> class UserSettingsGetter final : public IUserSettingsGetter<T> {
public:
    explicit UserSettingsGetter(std::shared_ptr<IUserSettings> userSettings)
        : userSettings_(std::move(userSettings)) {}
    std::shared_ptr<T> Get() override { return userSettings_->GetSettings<T>(); }

private:
    std::shared_ptr<IUserSettings> userSettings_;
};

class IUserSettingsGetterFactory {
public:
    virtual ~IUserSettingsGetterFactory() = default;
    // A new getter on each call.
    template <class T> std::shared_ptr<IUserSettingsGetter<T>> GetUserSettings() {
        return std::make_shared<UserSettingsGetter<T>>(UserSettings());
    }

protected:
    virtual std::shared_ptr<IUserSettings> UserSettings() = 0;
};

class UserSettingsGetterFactory final : public IUserSettingsGetterFactory {
public:
    explicit UserSettingsGetterFactory(std::shared_ptr<IUserSettings> userSettings)
        : userSettings_(std::move(userSettings)) {}

protected:
    std::shared_ptr<IUserSettings> UserSettings() override { return userSettings_; }

private:
    std::shared_ptr<IUserSettings> userSettings_;
};

} // namespace Korvane
