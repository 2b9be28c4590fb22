#pragma once

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Routine.h"
#include "core/json/Value.h"
#include "foundation/runtime_tools/EngineWrappers.h"
#include "services/user_settings/UserSettingsManager.h"

#include <memory>
#include <string>

namespace Korvane {

// In the switch question Continue takes the other user's data; in the local-or-cloud question
// Continue takes the cloud data and Cancel keeps the local data.
enum class LoginPickResult : std::int32_t { Cancel = 0, Continue = 1 };

// The game's questions to the player; a routine that leaves the result untouched answers Cancel.
class IUserSettingsProvider {
public:
    using Hashtable = KorvaneModules::JSON::Hashtable;
    virtual ~IUserSettingsProvider() = default;
    virtual Fibers::Routine ShowApplicationQuitView() = 0;
    virtual Fibers::Routine
    ChooseUserSettingsForUserSwitch(std::string loggedInAccountType, Hashtable localPrivateSettings,
                                    Hashtable remotePrivateSettings,
                                    std::shared_ptr<Fibers::EnumeratorResult<LoginPickResult>> result) = 0;
    virtual Fibers::Routine
    ChooseLocalOrCloudUserSettings(Hashtable localPrivateSettings, Hashtable remotePrivateSettings,
                                   std::shared_ptr<Fibers::EnumeratorResult<LoginPickResult>> result) = 0;
};

// Applies the player's answers about a downloaded cloud document.
class IUserSettingsSelector {
public:
    using Hashtable = KorvaneModules::JSON::Hashtable;
    virtual ~IUserSettingsSelector() = default;
    virtual Fibers::Routine
    HandleSwitchingUser(std::string loggedInAccountType, Hashtable cloudUserSettings,
                        std::shared_ptr<Fibers::EnumeratorResult<LoginPickResult>> result) = 0;
    virtual Fibers::Routine
    HandleSelectingLocalOrCloud(Hashtable cloudUserSettings,
                                std::shared_ptr<Fibers::EnumeratorResult<LoginPickResult>> result) = 0;
};

// Taking the cloud data replaces both local halves with the version-converted cloud tables, caches
// the document as received, asks for a save and closes the app 1 s after the quit notice.
class UserSettingsSelector final : public IUserSettingsSelector {
public:
    static constexpr float QuitDelaySeconds = 1.0f;

    UserSettingsSelector(ILocalDataCache& localDataCache, ICloudDataCache& cloudDataCache,
                         std::shared_ptr<IUserStore> userStore,
                         std::shared_ptr<IUserSettingsProvider> userSettingsProvider,
                         std::shared_ptr<KorvaneModules::RuntimeTools::IEngineApplication> engineApplication,
                         UserSettingsInitializationData::VersionConverter versionConverter);
    Fibers::Routine
    HandleSwitchingUser(std::string loggedInAccountType, Hashtable cloudUserSettings,
                        std::shared_ptr<Fibers::EnumeratorResult<LoginPickResult>> result) override;
    Fibers::Routine
    HandleSelectingLocalOrCloud(Hashtable cloudUserSettings,
                                std::shared_ptr<Fibers::EnumeratorResult<LoginPickResult>> result) override;

private:
    Hashtable ConvertedCopy(const Hashtable& document);
    Fibers::Routine Apply(Hashtable cloudUserSettings, Hashtable converted, LoginPickResult answer);

    ILocalDataCache& localDataCache_;
    ICloudDataCache& cloudDataCache_;
    std::shared_ptr<IUserStore> userStore_;
    std::shared_ptr<IUserSettingsProvider> userSettingsProvider_;
    std::shared_ptr<KorvaneModules::RuntimeTools::IEngineApplication> engineApplication_;
    UserSettingsInitializationData::VersionConverter versionConverter_;
};

class IAnalyticsReporter;

// Reports each answer: "loginSwitchUser" or "loginCancelSwitchUser" with the document's user,
// "selectLocalOrCloudUserSettings" with "cloud" or "local".
class UserSettingsSelectorAnalyticsDecorator final : public IUserSettingsSelector {
public:
    UserSettingsSelectorAnalyticsDecorator(std::shared_ptr<IUserSettingsSelector> decoratee,
                                           std::shared_ptr<IAnalyticsReporter> analyticsReporter)
        : decoratee_(std::move(decoratee)), analyticsReporter_(std::move(analyticsReporter)) {}
    Fibers::Routine
    HandleSwitchingUser(std::string loggedInAccountType, Hashtable cloudUserSettings,
                        std::shared_ptr<Fibers::EnumeratorResult<LoginPickResult>> result) override;
    Fibers::Routine
    HandleSelectingLocalOrCloud(Hashtable cloudUserSettings,
                                std::shared_ptr<Fibers::EnumeratorResult<LoginPickResult>> result) override;

private:
    std::shared_ptr<IUserSettingsSelector> decoratee_;
    std::shared_ptr<IAnalyticsReporter> analyticsReporter_;
};

} // namespace Korvane
