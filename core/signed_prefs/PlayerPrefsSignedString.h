#pragma once

#include "core/signed_prefs/ILocalStorageString.h"

namespace KorvaneModules::KorvanePrefs {

// A signed text: a missing, too short or tampered entry loads as the empty text (a tampered one
// is removed on that load).
class PlayerPrefsSignedString : public ILocalStorageString {
public:
    PlayerPrefsSignedString(const std::string& domainNamespace, const std::string& key)
        : key(domainNamespace + key) {}
    void Save(const std::string& data) override;
    std::string Load() override;
    bool Exists() override;
    void Delete() override;

    const std::string key;
};

// A plain text under the same hashed key scheme.
class PlayerPrefsUnsignedString : public ILocalStorageString {
public:
    PlayerPrefsUnsignedString(const std::string& domainNamespace, const std::string& key)
        : key(domainNamespace + key) {}
    void Save(const std::string& data) override;
    std::string Load() override;
    bool Exists() override;
    void Delete() override;

    const std::string key;
};

} // namespace KorvaneModules::KorvanePrefs
