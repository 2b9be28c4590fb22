#include "services/crash_recovery/CrashRecovery.h"

namespace KorvaneModules::CrashRecovery {

void CrashRecoveryApi::PreBootExecute() {
    executionStarted_.Raise();
    lastRunCrashed_ = crashService_ != nullptr && crashService_->DidCrashInLastSession();
    executionEnded_.Raise();
}

std::shared_ptr<ICrashRecoveryApi>
CrashRecoverySystemComposer::PreBootBuild(std::shared_ptr<ICrashService> crashService,
                                          ProjectData projectData) {
    return std::make_shared<CrashRecoveryApi>(std::move(crashService), std::move(projectData));
}

} // namespace KorvaneModules::CrashRecovery
