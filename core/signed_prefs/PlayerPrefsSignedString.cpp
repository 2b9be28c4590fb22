/*
 * Stores one text under one key of KorvanePlayerPrefs, with a class for the secured entry and a
 * class for the plain one. Every Save and Delete makes its change first and then calls
 * KorvanePlayerPrefs::Save, so a write is not left waiting for the caller to do that.
 */
#include "core/signed_prefs/PlayerPrefsSignedString.h"

#include "core/signed_prefs/KorvanePlayerPrefs.h"

namespace KorvaneModules::KorvanePrefs {

void PlayerPrefsSignedString::Save(const std::string& data) {
    KorvanePlayerPrefs::SetSecuredString(key, data);
    KorvanePlayerPrefs::Save();
}
std::string PlayerPrefsSignedString::Load() {
    return KorvanePlayerPrefs::GetSecuredString(key, "");
}
bool PlayerPrefsSignedString::Exists() {
    // Only the key is looked up, so an entry that exists here can still load as the fallback text.
    return KorvanePlayerPrefs::HasKey(key);
}
void PlayerPrefsSignedString::Delete() {
    KorvanePlayerPrefs::DeleteKey(key);
    KorvanePlayerPrefs::Save();
}

void PlayerPrefsUnsignedString::Save(const std::string& data) {
    KorvanePlayerPrefs::SetString(key, data);
    KorvanePlayerPrefs::Save();
}
std::string PlayerPrefsUnsignedString::Load() {
    return KorvanePlayerPrefs::GetString(key, "");
}
bool PlayerPrefsUnsignedString::Exists() {
    return KorvanePlayerPrefs::HasKey(key);
}
void PlayerPrefsUnsignedString::Delete() {
    KorvanePlayerPrefs::DeleteKey(key);
    KorvanePlayerPrefs::Save();
}

} // namespace KorvaneModules::KorvanePrefs
