/*
 * Reads and writes the paying-user flag in the saved settings, fetching the state anew on each
 * call instead of keeping a copy.
 */
#include "economy/in_app_purchase/User.h"

#include "economy/in_app_purchase/InAppPurchaseRecords.h"
#include "services/user_settings/IUserSettings.h"

namespace KorvaneModules::InAppPurchase {

bool User::ReadPayingUser(Korvane::IUserSettings& userSettings) {
    auto state = userSettings.GetSettings<Data::PersistableState>();
    return state && state->IsPayingUser;
}

bool User::IsPayingUser() {
    return ReadPayingUser(*userSettings_);
}

void User::Set(bool value) {
    auto state = userSettings_->GetSettings<Data::PersistableState>();
    // Without the state, nothing is set and nothing is saved.
    if (!state) return;
    state->IsPayingUser = value;
    userSettings_->SaveLocalSettings();
}

} // namespace KorvaneModules::InAppPurchase
