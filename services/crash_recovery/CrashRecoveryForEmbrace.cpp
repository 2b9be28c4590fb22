#include "services/crash_recovery/CrashRecoveryForEmbrace.h"

#include "services/crash_recovery/CrashRecovery.h"

namespace KorvaneModules::CrashRecoveryForEmbrace {

using CrashReporting::MessageType;
using CrashReporting::Payload;

namespace {

Payload Of(const CrashRecovery::DownloadStarted& d) {
    Payload p;
    p["Platform"] = d.Platform;
    p["Revision"] = std::to_string(d.Revision);
    return p;
}
Payload Of(const CrashRecovery::DownloadCompleted& d) {
    Payload p;
    p["Platform"] = d.Platform;
    p["Revision"] = std::to_string(d.Revision);
    return p;
}
Payload Of(const CrashRecovery::DownloadFailed& d) {
    Payload p;
    p["Platform"] = d.Platform;
    p["Revision"] = std::to_string(d.Revision);
    p["StatusCode"] = std::to_string(d.StatusCode);
    p["Reason"] = d.Reason;
    return p;
}
template <class T> Payload OfPatch(const T& patch) {
    Payload p;
    // An absent text stays absent.
    if (patch.PatchId) p["PatchId"] = *patch.PatchId;
    if (patch.PatchName) p["PatchName"] = *patch.PatchName;
    return p;
}
Payload Of(const PatchedFailedPayload& f) {
    Payload p;
    p["ExceptionMessage"] = f.ExceptionMessage;
    p["ExceptionStackTrace"] = f.ExceptionStackTrace;
    p["PatchId"] = f.PatchId;
    p["PatchName"] = f.PatchName;
    return p;
}
Payload Of(const PatchRollbackFailedPayload& f) {
    Payload p;
    p["Assembly"] = f.Assembly;
    p["ExceptionMessage"] = f.ExceptionMessage;
    p["ExceptionStackTrace"] = f.ExceptionStackTrace;
    return p;
}

} // namespace

void CrashRecoveryLogToEmbrace::LogMessage(const std::string& message, MessageType type,
                                           const std::function<Payload()>& payload) {
    try {
        embrace_->LogMessage(TAG + message, type, payload ? payload() : Payload{});
    } catch (const std::exception& error) {
        embrace_->LogMessage(std::string("[CrashRecovery] Failed to log message: ") + error.what(),
                             MessageType::Error, Payload{});
    }
}

CrashRecoveryLogToEmbrace::CrashRecoveryLogToEmbrace(CrashRecovery::ICrashRecoveryApi& api,
                                                     std::shared_ptr<CrashReporting::IEmbrace> embrace)
    : embrace_(std::move(embrace)) {
    auto& e = api.DirectEvents();
    auto& s = subscriptions_;
    auto forward = [this](const char* message, MessageType type) {
        return
            [this, message, type](const auto& data) { LogMessage(message, type, [&] { return Of(data); }); };
    };
    auto forwardPatch = [this](const char* message) {
        return [this, message](const auto& data) {
            LogMessage(message, MessageType::Info, [&] { return OfPatch(data); });
        };
    };
    s.push_back(e.OnAssetBundleDownloadFailedNotMainTread().Subscribe(
        forward("AssetBundle download failed", MessageType::Warning)));
    s.push_back(e.OnAssetBundleDownloadCompletedNotMainTread().Subscribe(
        forward("AssetBundle download completed", MessageType::Info)));
    s.push_back(e.OnHashDownloadStarted().Subscribe(forward("Hash download started", MessageType::Info)));
    s.push_back(e.OnHashDownloadFailed().Subscribe(forward("Hash download failed", MessageType::Warning)));
    s.push_back(e.OnHashDownloadCompleted().Subscribe(forward("Hash download completed", MessageType::Info)));
    s.push_back(e.OnHashDownloadCompletedNoPatchAvailable().Subscribe(
        forward("Hash download completed, no patch available", MessageType::Info)));
    s.push_back(e.OnPatchFailed().Subscribe([this](const CrashRecovery::PatchFailed& f) {
        LogMessage("Patch failed", MessageType::Error, [&] {
            return Of(PatchedFailedPayload{f.Exception.Message, f.Exception.StackTrace,
                                           f.PatchId.value_or(""), f.PatchName.value_or("")});
        });
    }));
    s.push_back(e.OnPatchSuccess().Subscribe(forwardPatch("Patch succeeded")));
    s.push_back(e.OnPatchRollbackFailed().Subscribe([this](const CrashRecovery::PatchRollbackFailed& f) {
        LogMessage("Patch rollback failed", MessageType::Error, [&] {
            return Of(PatchRollbackFailedPayload{f.Assembly, f.Exception.Message, f.Exception.StackTrace});
        });
    }));
    s.push_back(e.OnPatchRollbackSuccess().Subscribe(
        [this] { LogMessage("Patch rollback success", MessageType::Info, nullptr); }));
    s.push_back(e.OnPatchDeleted().Subscribe(forwardPatch("Patch deleted")));
    s.push_back(e.OnPatchSaved().Subscribe(forwardPatch("Patch saved")));
}

CrashRecoverySessionProperties::CrashRecoverySessionProperties(
    CrashRecovery::ICrashRecoveryApi& api, std::shared_ptr<CrashReporting::IEmbrace> embrace)
    : embrace_(std::move(embrace)) {
    embrace_->SetSessionProperty(CURRENT_PATCH, NO_PATCH);
    embrace_->SetSessionProperty(CURRENT_PATCH_ID, NO_PATCH);
    auto& e = api.DirectEvents();
    subscriptions_.push_back(e.OnPatchSuccess().Subscribe([this](const CrashRecovery::PatchSuccess& p) {
        embrace_->SetSessionProperty(CURRENT_PATCH, p.PatchName.value_or(""));
    }));
    subscriptions_.push_back(e.OnPatchSuccess().Subscribe([this](const CrashRecovery::PatchSuccess& p) {
        embrace_->SetSessionProperty(CURRENT_PATCH_ID, p.PatchId.value_or(""));
    }));
    subscriptions_.push_back(e.OnPatchRollbackSuccess().Subscribe(
        [this] { embrace_->SetSessionProperty(CURRENT_PATCH, NO_PATCH); }));
    subscriptions_.push_back(e.OnPatchRollbackSuccess().Subscribe(
        [this] { embrace_->SetSessionProperty(CURRENT_PATCH_ID, NO_PATCH); }));
}

namespace {
struct Adapters {
    std::shared_ptr<CrashRecovery::ICrashRecoveryApi> api;
    std::unique_ptr<CrashRecoveryLogToEmbrace> log;
    std::unique_ptr<CrashRecoverySessionProperties> properties;
};
} // namespace

void CrashRecoveryForEmbrace::PreBootBuild(std::shared_ptr<CrashRecovery::ICrashRecoveryApi> crashRecoveryApi,
                                           std::shared_ptr<CrashReporting::IEmbrace> embrace) {
    if (!crashRecoveryApi || !embrace) return;
    // The adapters' subscriptions end with the process (one pre-boot composition per run); a
    // second composition in the same process (tests) replaces them.
    static Adapters adapters;
    adapters.properties.reset();
    adapters.log.reset();
    adapters.api = crashRecoveryApi;
    adapters.log = std::make_unique<CrashRecoveryLogToEmbrace>(*crashRecoveryApi, embrace);
    adapters.properties = std::make_unique<CrashRecoverySessionProperties>(*crashRecoveryApi, embrace);
}

} // namespace KorvaneModules::CrashRecoveryForEmbrace
