#pragma once

#include "core/json/Record.h"
#include "core/signed_prefs/LocalStorageJSONObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::KorvaneCloud::RequestManagement {

// The last nonce and server time received, kept across runs.
struct PersistedState {
    std::optional<std::string> NonceSession;
    std::optional<std::string> NonceValue;
    std::int32_t ServerTime = 0;
    std::int32_t ServerTimeReceived = 0;
};
void DescribeJson(KorvaneModules::JSON::RecordBuilder<PersistedState>& r);

class IPersistedStateHandler {
public:
    virtual ~IPersistedStateHandler() = default;
    virtual std::optional<std::string> GetNonceSession() = 0;
    // Empty text while none is stored.
    virtual std::string GetNonceValue() = 0;
    virtual std::int32_t GetServerTime() = 0;
    virtual void SetServerTime(std::int32_t serverTime) = 0;
    virtual void SetServerTimeReceived(std::int32_t serverTimeReceived) = 0;
    virtual void SetNonceValue(const std::string& value) = 0;
    virtual void SetNonceSession(const std::string& session) = 0;
};

class IServerInformation {
public:
    virtual ~IServerInformation() = default;
    virtual std::int32_t GetServerTime() = 0;
    virtual std::int32_t GetServerTimeReceived() = 0;
    virtual std::optional<std::string> GetNonceSession() = 0;
    virtual std::string GetNonceValue() = 0;
};

// Loaded once (a missing or tampered record reads as the initial one); saved whole on every change.
class PersistedStateHandler final : public IPersistedStateHandler, public IServerInformation {
public:
    explicit PersistedStateHandler(
        std::shared_ptr<KorvanePrefs::ILocalStorageObject<PersistedState>> storage);

    std::optional<std::string> GetNonceSession() override { return state_.NonceSession; }
    std::string GetNonceValue() override { return state_.NonceValue.value_or(""); }
    std::int32_t GetServerTime() override { return state_.ServerTime; }
    std::int32_t GetServerTimeReceived() override { return state_.ServerTimeReceived; }
    void SetServerTime(std::int32_t serverTime) override;
    void SetServerTimeReceived(std::int32_t serverTimeReceived) override;
    void SetNonceValue(const std::string& value) override;
    void SetNonceSession(const std::string& session) override;

private:
    std::shared_ptr<KorvanePrefs::ILocalStorageObject<PersistedState>> storage_;
    PersistedState state_;
};

} // namespace KorvaneModules::KorvaneCloud::RequestManagement
