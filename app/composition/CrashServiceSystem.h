#pragma once

#include "core/di/SystemComposition.h"
#include "services/analytics/CrashService.h"

#include <memory>

namespace KorvaneModules::CrashReporting {
class ICrashReporter;
}

namespace Code::BootStrapping {

// Tells analytics whether the previous run crashed, as the crash reporter knows it, in the session
// that keeps its marker; without a reporter the previous run counts as clean.
class EmbraceCrashService final : public KorvaneModules::Analytics::ICrashService {
public:
    explicit EmbraceCrashService(
        std::shared_ptr<KorvaneModules::CrashReporting::ICrashReporter> crashReporter)
        : crashReporter_(std::move(crashReporter)) {}
    bool DidCrashInLastSession() override;

private:
    std::shared_ptr<KorvaneModules::CrashReporting::ICrashReporter> crashReporter_;
};

class CrashServiceSystem final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit CrashServiceSystem(std::shared_ptr<KorvaneModules::CrashReporting::ICrashReporter> crashReporter)
        : crashService(std::make_shared<EmbraceCrashService>(std::move(crashReporter))) {}

    std::shared_ptr<KorvaneModules::Analytics::ICrashService> crashService;
};

} // namespace Code::BootStrapping
