#pragma once

#include <string>

namespace KorvaneModules::KorvanePrefs {

// One stored text under a (domain, key) pair.
class ILocalStorageString {
public:
    virtual ~ILocalStorageString() = default;
    virtual void Save(const std::string& data) = 0;
    virtual std::string Load() = 0;
    virtual bool Exists() = 0;
    virtual void Delete() = 0;
};

} // namespace KorvaneModules::KorvanePrefs
