/*
 * Asks the player what to do with a downloaded cloud document and carries out the answer. Both
 * selector methods follow one path: read the local private settings, convert a copy of the
 * document, let the provider fill the shared result, then hand its value to Apply, which changes
 * the caches only on Continue and then schedules the quit. The decorator wraps another selector
 * and reads the same result object after the inner routine, so it reports the answer that was
 * acted on.
 */
#include "services/user_settings/UserSettingsSelection.h"

#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberHelper.h"
#include "services/user_settings/UserSettingsCloudSynchronizer.h"

namespace Korvane {

namespace {

using KorvaneModules::JSON::Hashtable;
using KorvaneModules::JSON::Value;

// Returns a copy, so callers can change or move the table without touching the document. A missing
// key and a value that is not an object both give an empty table.
Hashtable Half(const Hashtable& document, const char* name) {
    if (const auto* half = document.Find(name))
        if (const auto* table = half->AsObject()) return *table;
    return {};
}

// Takes the application by value: the coroutine keeps its own shared_ptr, so the object stays
// alive through the wait even if the selector is gone by then.
Fibers::Routine QuitAfter(float seconds,
                          std::shared_ptr<KorvaneModules::RuntimeTools::IEngineApplication> application) {
    co_yield Fibers::FiberHelper::WaitForRealtime(seconds);
    if (application) application->Quit();
}

} // namespace

UserSettingsSelector::UserSettingsSelector(
    ILocalDataCache& localDataCache, ICloudDataCache& cloudDataCache, std::shared_ptr<IUserStore> userStore,
    std::shared_ptr<IUserSettingsProvider> userSettingsProvider,
    std::shared_ptr<KorvaneModules::RuntimeTools::IEngineApplication> engineApplication,
    UserSettingsInitializationData::VersionConverter versionConverter)
    : localDataCache_(localDataCache), cloudDataCache_(cloudDataCache), userStore_(std::move(userStore)),
      userSettingsProvider_(std::move(userSettingsProvider)),
      engineApplication_(std::move(engineApplication)), versionConverter_(std::move(versionConverter)) {}

// Works on a copy because Apply still needs the document as received. The converter gets two
// tables even when the document lacks one: with only privateSettings present it sees an empty
// publicSettings, and the copy ends up with both keys.
Hashtable UserSettingsSelector::ConvertedCopy(const Hashtable& document) {
    Hashtable copy = document;
    Hashtable privateSettings = Half(copy, "privateSettings");
    Hashtable publicSettings = Half(copy, "publicSettings");
    if (versionConverter_) versionConverter_(&privateSettings, &publicSettings);
    copy.Set("privateSettings", Value(std::move(privateSettings)));
    copy.Set("publicSettings", Value(std::move(publicSettings)));
    return copy;
}

Fibers::Routine
UserSettingsSelector::HandleSwitchingUser(std::string loggedInAccountType, Hashtable cloudUserSettings,
                                          std::shared_ptr<Fibers::EnumeratorResult<LoginPickResult>> result) {
    const Hashtable local = localDataCache_.GetPrivateSettings();
    Hashtable converted = ConvertedCopy(cloudUserSettings);
    // The player is asked about the converted private half, the same table that Apply stores on
    // Continue.
    co_yield userSettingsProvider_->ChooseUserSettingsForUserSwitch(
        std::move(loggedInAccountType), local, Half(converted, "privateSettings"), result);
    co_yield Apply(std::move(cloudUserSettings), std::move(converted), result->value);
}

Fibers::Routine UserSettingsSelector::HandleSelectingLocalOrCloud(
    Hashtable cloudUserSettings, std::shared_ptr<Fibers::EnumeratorResult<LoginPickResult>> result) {
    const Hashtable local = localDataCache_.GetPrivateSettings();
    Hashtable converted = ConvertedCopy(cloudUserSettings);
    co_yield userSettingsProvider_->ChooseLocalOrCloudUserSettings(local, Half(converted, "privateSettings"),
                                                                   result);
    co_yield Apply(std::move(cloudUserSettings), std::move(converted), result->value);
}

Fibers::Routine UserSettingsSelector::Apply(Hashtable cloudUserSettings, Hashtable converted,
                                            LoginPickResult answer) {
    // On any other answer both caches and the attached user id stay as they were.
    if (answer != LoginPickResult::Continue) co_return;
    cloudDataCache_.Set(cloudUserSettings);
    if (userStore_) userStore_->SetAttachedUserId(DocumentUserId(cloudUserSettings));
    const Hashtable privateSettings = Half(converted, "privateSettings");
    const Hashtable publicSettings = Half(converted, "publicSettings");
    localDataCache_.SetPrivateSettings(&privateSettings);
    localDataCache_.SetPublicSettings(&publicSettings);
    // Requested before the quit view is shown, so it does not wait for that view to finish.
    localDataCache_.Save();
    co_yield userSettingsProvider_->ShowApplicationQuitView();
    // The login flow goes on meanwhile; the app closes a second later.
    Fibers::FiberCtrl::Pool().Run(QuitAfter(QuitDelaySeconds, engineApplication_), false);
}

Fibers::Routine UserSettingsSelectorAnalyticsDecorator::HandleSwitchingUser(
    std::string loggedInAccountType, Hashtable cloudUserSettings,
    std::shared_ptr<Fibers::EnumeratorResult<LoginPickResult>> result) {
    // Read before the document is moved into the inner call; the moved-from table could not be
    // relied on for the id afterwards.
    const std::string userId = DocumentUserId(cloudUserSettings);
    co_yield decoratee_->HandleSwitchingUser(std::move(loggedInAccountType), std::move(cloudUserSettings),
                                             result);
    switch (result->value) {
    case LoginPickResult::Continue:
        analyticsReporter_->LogRestartGameAfterUserSwitchEvent(userId);
        break;
    case LoginPickResult::Cancel:
        analyticsReporter_->LogLoginCancelledEvent(userId);
        break;
    default:
        throw System::ArgumentOutOfRangeException("Unexpected login pick result");
    }
}

Fibers::Routine UserSettingsSelectorAnalyticsDecorator::HandleSelectingLocalOrCloud(
    Hashtable cloudUserSettings, std::shared_ptr<Fibers::EnumeratorResult<LoginPickResult>> result) {
    co_yield decoratee_->HandleSelectingLocalOrCloud(std::move(cloudUserSettings), result);
    switch (result->value) {
    case LoginPickResult::Continue:
        analyticsReporter_->LogUserPickedCloudUserSettingsEvent();
        break;
    case LoginPickResult::Cancel:
        // Logged as a pick, not as a cancelled login, because this question is between two sets of
        // data.
        analyticsReporter_->LogUserPickedLocalUserSettingsEvent();
        break;
    default:
        throw System::ArgumentOutOfRangeException("Unexpected login pick result");
    }
}

} // namespace Korvane
