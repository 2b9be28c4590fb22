/*
 * Passes each storage call straight to the signed player prefs, keeping no state of its own; flags
 * are stored there as the integers 1 and 0.
 */
#include "services/user_settings/Storage.h"

#include "core/signed_prefs/KorvanePlayerPrefs.h"

namespace Korvane {

void KorvanePlayerPrefsStorage::SetSecuredString(const std::string& key, const std::string& value) {
    KorvanePlayerPrefs::SetSecuredString(key, value);
}

std::string KorvanePlayerPrefsStorage::GetSecuredString(const std::string& key,
                                                        const std::string& defaultValue) {
    return KorvanePlayerPrefs::GetSecuredString(key, defaultValue);
}

bool KorvanePlayerPrefsStorage::Has(const std::string& key) {
    return KorvanePlayerPrefs::HasKey(key);
}

void KorvanePlayerPrefsStorage::Save() {
    KorvanePlayerPrefs::Save();
}

void KorvanePlayerPrefsStorage::SetBool(const std::string& key, bool value) {
    KorvanePlayerPrefs::SetInt(key, value ? 1 : 0);
}

// Only a stored 1 reads as true. The fallback is 0, so a flag that was never set is false.
bool KorvanePlayerPrefsStorage::GetBool(const std::string& key) {
    return KorvanePlayerPrefs::GetInt(key, 0) == 1;
}

} // namespace Korvane
