#pragma once

#include "core/signed_prefs/ILocalStorageString.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::Analytics {

// The id the back end gave this installation (it arrives in a response header of the first
// request that carries one).
class IInstallId {
public:
    virtual ~IInstallId() = default;
    // None while no id is stored.
    virtual std::optional<std::string> Get() = 0;
    // Stores the id for good and raises the value-set event.
    virtual void Set(const std::string& id) = 0;
    virtual bool IsSet() = 0;
    virtual Engine::Signal<const std::string&>& OnValueSet() = 0;
};

// Kept in one signed prefs entry, read on first use and then held in memory.
class InstallId final : public IInstallId {
public:
    static constexpr const char* Domain = "InstallId";
    static constexpr const char* Key = "Value";

    explicit InstallId(std::shared_ptr<KorvanePrefs::ILocalStorageString> storage);
    std::optional<std::string> Get() override;
    void Set(const std::string& id) override;
    bool IsSet() override;
    Engine::Signal<const std::string&>& OnValueSet() override { return valueSet_; }

private:
    std::shared_ptr<KorvanePrefs::ILocalStorageString> storage_;
    void EnsureLoaded();

    std::optional<std::string> value_;
    Engine::Signal<const std::string&> valueSet_;
};

} // namespace KorvaneModules::Analytics
