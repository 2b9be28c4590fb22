#include "app/composition/CrashServiceSystem.h"

#include "services/crash_reporting/CrashReporting.h"

namespace Code::BootStrapping {

bool EmbraceCrashService::DidCrashInLastSession() {
    return crashReporter_ != nullptr && crashReporter_->DidCrashInLastSession();
}

} // namespace Code::BootStrapping
