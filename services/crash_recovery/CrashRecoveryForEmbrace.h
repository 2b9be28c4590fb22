#pragma once

#include "platform/engine/core/Signal.h"
#include "services/crash_reporting/CrashReporting.h"

#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::CrashRecovery {
class ICrashRecoveryApi;
}

namespace KorvaneModules::CrashRecoveryForEmbrace {

struct PatchedFailedPayload {
    std::string ExceptionMessage;
    std::string ExceptionStackTrace;
    std::string PatchId;
    std::string PatchName;
};

struct PatchRollbackFailedPayload {
    std::string Assembly;
    std::string ExceptionMessage;
    std::string ExceptionStackTrace;
};

// Forwards patch events to the crash reporter as messages.
class CrashRecoveryLogToEmbrace {
public:
    static constexpr const char* TAG = "[CrashRecovery] ";
    CrashRecoveryLogToEmbrace(CrashRecovery::ICrashRecoveryApi& crashRecoveryApi,
                              std::shared_ptr<CrashReporting::IEmbrace> embrace);

private:
    void LogMessage(const std::string& message, CrashReporting::MessageType type,
                    const std::function<CrashReporting::Payload()>& payload);

    std::shared_ptr<CrashReporting::IEmbrace> embrace_;
    std::vector<Engine::Subscription> subscriptions_;
};

// Keeps the crash reporter's session naming the patch in force.
class CrashRecoverySessionProperties {
public:
    static constexpr const char* CURRENT_PATCH = "Current Patch";
    static constexpr const char* CURRENT_PATCH_ID = "Current Patch Id";
    static constexpr const char* NO_PATCH = "No Patch";
    CrashRecoverySessionProperties(CrashRecovery::ICrashRecoveryApi& crashRecoveryApi,
                                   std::shared_ptr<CrashReporting::IEmbrace> embrace);

private:
    std::shared_ptr<CrashReporting::IEmbrace> embrace_;
    std::vector<Engine::Subscription> subscriptions_;
};

class CrashRecoveryForEmbrace {
public:
    // The two adapters live as long as the API they listen to.
    static void PreBootBuild(std::shared_ptr<CrashRecovery::ICrashRecoveryApi> crashRecoveryApi,
                             std::shared_ptr<CrashReporting::IEmbrace> embrace);
};

} // namespace KorvaneModules::CrashRecoveryForEmbrace
