#include "services/cloud/request/PersistedStateHandler.h"

namespace KorvaneModules::KorvaneCloud::RequestManagement {

void DescribeJson(KorvaneModules::JSON::RecordBuilder<PersistedState>& r) {
    r.Name("KorvaneModules.KorvaneCloud.RequestManagement.PersistedState")
        .Field("NonceSession", &PersistedState::NonceSession)
        .Field("NonceValue", &PersistedState::NonceValue)
        .Field("ServerTime", &PersistedState::ServerTime)
        .Field("ServerTimeReceived", &PersistedState::ServerTimeReceived);
}

PersistedStateHandler::PersistedStateHandler(
    std::shared_ptr<KorvanePrefs::ILocalStorageObject<PersistedState>> storage)
    : storage_(std::move(storage)), state_(storage_->Load()) {}

void PersistedStateHandler::SetServerTime(std::int32_t serverTime) {
    state_.ServerTime = serverTime;
    storage_->Save(state_);
}

void PersistedStateHandler::SetServerTimeReceived(std::int32_t serverTimeReceived) {
    state_.ServerTimeReceived = serverTimeReceived;
    storage_->Save(state_);
}

void PersistedStateHandler::SetNonceValue(const std::string& value) {
    state_.NonceValue = value;
    storage_->Save(state_);
}

void PersistedStateHandler::SetNonceSession(const std::string& session) {
    state_.NonceSession = session;
    storage_->Save(state_);
}

} // namespace KorvaneModules::KorvaneCloud::RequestManagement
