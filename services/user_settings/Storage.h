#pragma once

#include <string>

namespace Korvane {

// Everything the store keeps locally goes through this: signed texts and plain flags.
class IStorage {
public:
    virtual ~IStorage() = default;
    virtual void SetSecuredString(const std::string& key, const std::string& value) = 0;
    // The default for a missing or tampered text.
    virtual std::string GetSecuredString(const std::string& key, const std::string& defaultValue) = 0;
    virtual bool Has(const std::string& key) = 0;
    // Requests a flush of the store to disk.
    virtual void Save() = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
    virtual bool GetBool(const std::string& key) = 0;
};

// The signed player prefs, one to one.
class KorvanePlayerPrefsStorage final : public IStorage {
public:
    void SetSecuredString(const std::string& key, const std::string& value) override;
    std::string GetSecuredString(const std::string& key, const std::string& defaultValue) override;
    bool Has(const std::string& key) override;
    void Save() override;
    void SetBool(const std::string& key, bool value) override;
    bool GetBool(const std::string& key) override;
};

} // namespace Korvane
