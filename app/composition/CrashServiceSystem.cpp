#include "app/composition/CrashServiceSystem.h"

#include "services/crash_reporting/CrashReporting.h"

namespace Code::BootStrapping {

bool EmbraceCrashService::DidCrashInLastSession() {
    // A session that cannot keep its marker leaves the count to the next start, which finds the
    // same marker: counted here too, one crash would count at every start on a read-only folder.
    return crashReporter_ != nullptr && crashReporter_->DidCrashInLastSession() &&
           crashReporter_->KeepsSessionMarker();
}

} // namespace Code::BootStrapping
